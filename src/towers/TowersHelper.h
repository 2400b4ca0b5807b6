#pragma once

// What each kind of tower does at each level and what it costs. Towers read their fighting values
// here whenever their level changes; prices depend on how many Upgrade towers stand on the field,
// which the scene's TowerPrices keeps. The tables are class-wide; an instance lives in the game
// scene and names the four tower templates.
//
// Only the first entry of the damage, range and fire-delay tables enters any value: damage grows
// with the level, range and rhythm do not. A price of 0 means the level cannot be bought, so the
// shooting towers are bought at level 1 and gain levels only from upgrade towers beside them.

#include <array>
#include <cstdint>
#include <string>

#include "platform/math/Vec.h"
#include "towers/TowerTemplateNames.h"
#include "vocabulary/Enums.h"

namespace pellora {

class TowersHelper {
public:
    // Names of the templates that build the four kinds (resolved by the template registry).
    std::string simpleTower{TowerTemplateNames::SIMPLE};
    std::string rocketTower{TowerTemplateNames::ROCKET};
    std::string laserTower{TowerTemplateNames::LASER};
    std::string energyTower{TowerTemplateNames::UPGRADE};

    static constexpr std::array<float, 5> SIMPLE_DAMAGES = {5, 10, 15, 20, 25};
    static constexpr std::array<float, 5> SIMPLE_RANGES = {1.5f, 1.5f, 1.5f, 1.5f, 1.5f};
    static constexpr std::array<float, 5> SIMPLE_FIRE_DELAYS = {0.3f, 0.3f, 0.3f, 0.3f, 0.3f};
    static constexpr std::array<int32_t, 5> SIMPLE_PRICES = {50, 0, 0, 0, 0};
    static constexpr std::array<float, 5> ROCKET_DAMAGES = {8, 16, 24, 32, 40};
    static constexpr std::array<float, 5> ROCKET_RANGES = {2.5f, 2.5f, 2.5f, 2.5f, 2.5f};
    static constexpr std::array<float, 5> ROCKET_FIRE_DELAYS = {1.5f, 1.5f, 1.5f, 1.5f, 1.5f};
    static constexpr std::array<int32_t, 5> ROCKET_PRICES = {50, 0, 0, 0, 0};
    static constexpr std::array<float, 5> LASER_DAMAGES = {25, 50, 75, 100, 125};
    static constexpr std::array<float, 5> LASER_RANGES = {3.5f, 3.5f, 3.5f, 3.5f, 3.5f};
    static constexpr std::array<float, 5> LASER_FIRE_DELAYS = {5, 5, 5, 5, 5};
    static constexpr std::array<int32_t, 5> LASER_PRICES = {50, 0, 0, 0, 0};
    // The Upgrade tower's tables.
    static constexpr std::array<float, 5> ENERGY_DAMAGES = {0, 0, 0, 0, 0};
    static constexpr std::array<float, 5> ENERGY_RANGES = {0, 0, 0, 0, 0};
    static constexpr std::array<float, 5> ENERGY_FIRE_DELAYS = {0, 0, 0, 0, 0};
    static constexpr std::array<int32_t, 5> ENERGY_PRICES = {100, 0, 0, 0, 0};

    static constexpr int32_t TOWER_MAX_LEVEL = 9;
    // Each Upgrade tower on the field raises the next one's price by this much.
    static constexpr int32_t UPGRADE_TOWER_PRICE_STEP = 10;

    // Kinds outside Simple..Upgrade give 0 everywhere.
    static float GetDamage(TowerTypes type, int32_t level);
    static float GetRange(TowerTypes type, int32_t level);
    static float GetFireDelay(TowerTypes type, int32_t level);
    static float GetSlowRatio(TowerTypes type, int32_t level);
    static int32_t GetLightsCount(TowerTypes type, int32_t level);
    // Ranges are squares: a range r reaches every point at most r away in x and in y.
    static bool IsDistanceCircle();
    // Level 1: the purchase price; a higher level: the price of upgrading to it; with that many
    // Upgrade towers on the field.
    static int32_t GetPrice(TowerTypes type, int32_t level, int32_t upgradeTowersCount);
    // Half of what the levels up to this one cost, rounded down to a multiple of 10.
    static int32_t GetSellPrice(TowerTypes type, int32_t level, int32_t upgradeTowersCount);
    // Footprint in cells (columns, rows); one cell for every kind.
    static Vec2Int GetSize(TowerTypes type);
    static int32_t MaxLevel();

    // Template name of a kind; empty for a kind without a template.
    const std::string& GetTowerPrefab(TowerTypes type) const;
};

}  // namespace pellora
