#pragma once

// What towers cost in the running scene. The tables are TowersHelper's; every Upgrade tower on
// the field makes the next one dearer, and that count belongs to the scene that loaded: one per
// loaded scene (scene.SceneModule<TowerPrices>()), so a new level starts with none.

#include <cstdint>

#include "vocabulary/Enums.h"

namespace pellora {

class Scene;

class TowerPrices {
public:
    explicit TowerPrices(Scene&) {}

    // Level 1: the purchase price; a higher level: the price of upgrading to it.
    int32_t GetPrice(TowerTypes type, int32_t level) const;
    // Half of what the levels up to this one cost, rounded down to a multiple of 10.
    int32_t GetSellPrice(TowerTypes type, int32_t level) const;

    // An Upgrade tower was bought or placed with the level; logged with the new count.
    void UpgradeTowerBuilt();
    // One was sold: the prices are those of the field without it.
    void UpgradeTowerSold();
    int32_t GetUpgradeTowersCount() const { return _upgradeTowersCount; }

private:
    int32_t _upgradeTowersCount = 0;
};

}  // namespace pellora
