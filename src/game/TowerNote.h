#pragma once

// The lines the selected tower's panel adds under its stats, from the upgrade rule: a shooter
// says where its level comes from and how far it reaches; the Upgrade tower says what it gives
// and what buying up its own level does and does not change, with its sell value after, before
// the player pays.

#include <cstdint>
#include <string>

#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

class TowerController;
class TowerPrices;
class TowersKeeper;

struct TowerNote {
    // Shooter: its level and the Upgrade towers beside it; range in cells.
    static std::string Shooter(int32_t level, int32_t upgradeTowersBeside, float range);
    // Upgrade tower: how many towers it raises now; the price of its own next level (0 or less:
    // none to buy) and what it would sell for after that.
    static std::string Upgrade(int32_t towersRaised, int32_t upgradePrice, int32_t sellAfter);
    // The note of a tower in the registry, read from it and the prices; upgradePrice as the panel
    // shows it. Empty for a tower the registry does not hold.
    static std::string For(const TowerController& tower, const TowersKeeper& keeper,
                           const TowerPrices& prices, int32_t upgradePrice);
};

}  // namespace pellora
