/*
 * Answers what a tower kind does and costs from constant tables. TablesOf maps a kind to its four
 * tables; damage, range and fire delay use the first entry, prices the entry of the level.
 * GetSellPrice adds up GetPrice over the levels, so buying and selling follow the same numbers.
 */
#include "towers/TowersHelper.h"

#include <algorithm>
#include <limits>

namespace pellora {

namespace {

struct TowerTables {
    const std::array<float, 5>* damages;
    const std::array<float, 5>* ranges;
    const std::array<float, 5>* fireDelays;
    const std::array<int32_t, 5>* prices;
};

// Tables of a kind, or nullptr for a number that is no kind.
const TowerTables* TablesOf(TowerTypes type) {
    // These statics hold only pointers to the class-wide arrays, so the address returned below
    // stays valid after the call.
    static const TowerTables simple{&TowersHelper::SIMPLE_DAMAGES, &TowersHelper::SIMPLE_RANGES,
                                    &TowersHelper::SIMPLE_FIRE_DELAYS, &TowersHelper::SIMPLE_PRICES};
    static const TowerTables rocket{&TowersHelper::ROCKET_DAMAGES, &TowersHelper::ROCKET_RANGES,
                                    &TowersHelper::ROCKET_FIRE_DELAYS, &TowersHelper::ROCKET_PRICES};
    static const TowerTables laser{&TowersHelper::LASER_DAMAGES, &TowersHelper::LASER_RANGES,
                                   &TowersHelper::LASER_FIRE_DELAYS, &TowersHelper::LASER_PRICES};
    static const TowerTables energy{&TowersHelper::ENERGY_DAMAGES, &TowersHelper::ENERGY_RANGES,
                                    &TowersHelper::ENERGY_FIRE_DELAYS, &TowersHelper::ENERGY_PRICES};
    switch (type) {
        case TowerTypes::Simple:
            return &simple;
        case TowerTypes::Rocket:
            return &rocket;
        case TowerTypes::Laser:
            return &laser;
        case TowerTypes::Upgrade:
            return &energy;
        default:
            return nullptr;
    }
}

const std::string& NoTemplate() {
    static const std::string none;
    return none;
}

}  // namespace

float TowersHelper::GetDamage(TowerTypes type, int32_t level) {
    const TowerTables* tables = TablesOf(type);
    // Linear in the level and not limited by the table length: a Rocket tower at level 3 gives 8 *
    // 3 = 24, at level 7 it gives 56.
    return tables ? (*tables->damages)[0] * static_cast<float>(level) : 0.0f;
}

float TowersHelper::GetRange(TowerTypes type, int32_t) {
    const TowerTables* tables = TablesOf(type);
    return tables ? (*tables->ranges)[0] : 0.0f;
}

float TowersHelper::GetFireDelay(TowerTypes type, int32_t) {
    const TowerTables* tables = TablesOf(type);
    return tables ? (*tables->fireDelays)[0] : 0.0f;
}

float TowersHelper::GetSlowRatio(TowerTypes, int32_t) { return 0.0f; }

int32_t TowersHelper::GetLightsCount(TowerTypes, int32_t) { return 0; }

bool TowersHelper::IsDistanceCircle() { return false; }

int32_t TowersHelper::GetPrice(TowerTypes type, int32_t level, int32_t upgradeTowersCount) {
    // Comes before the level check, so the level plays no part: with three Upgrade towers standing
    // the price is 100 + 10 * 3 = 130.
    if (type == TowerTypes::Upgrade) return ENERGY_PRICES[0] + UPGRADE_TOWER_PRICE_STEP * upgradeTowersCount;
    const TowerTables* tables = TablesOf(type);
    // No level below 1 exists to be bought; above the table nothing more can be bought.
    if (!tables || level < 1 || level > static_cast<int32_t>(tables->prices->size())) return 0;
    return (*tables->prices)[level - 1];
}

int32_t TowersHelper::GetSellPrice(TowerTypes type, int32_t level, int32_t upgradeTowersCount) {
    // What the levels 1..level cost. Past the price table only the Upgrade tower has a price, the
    // same at every level, so the sum never has to walk a huge level number.
    int64_t spent = 0;
    if (level >= 1) {
        if (type == TowerTypes::Upgrade) {
            // Uses the price at the current count, not the one once paid. Widened first, since a
            // large level times the price can exceed 32 bits.
            spent = static_cast<int64_t>(level) * GetPrice(type, 1, upgradeTowersCount);
        } else {
            // The cap of 5 is the table length, beyond which GetPrice returns 0. A Simple tower at
            // level 4 counts 50 + 0 + 0 + 0 = 50.
            for (int32_t l = 1; l <= std::min<int32_t>(level, 5); ++l)
                spent += GetPrice(type, l, upgradeTowersCount);
        }
    }
    // Integer division rounds down twice: 50 spent gives 25, then 20; an Upgrade tower priced at
    // 110 gives 55, then 50.
    const int64_t sell = (spent / 2) / 10 * 10;
    // Narrowed only after the clamp, so a huge level yields the largest int32_t instead of a
    // wrapped number.
    return static_cast<int32_t>(
        std::clamp<int64_t>(sell, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

Vec2Int TowersHelper::GetSize(TowerTypes) { return {1, 1}; }

int32_t TowersHelper::MaxLevel() { return TOWER_MAX_LEVEL; }

const std::string& TowersHelper::GetTowerPrefab(TowerTypes type) const {
    switch (type) {
        case TowerTypes::Simple:
            return simpleTower;
        case TowerTypes::Rocket:
            return rocketTower;
        case TowerTypes::Laser:
            return laserTower;
        case TowerTypes::Upgrade:
            return energyTower;
        default:
            return NoTemplate();
    }
}

}  // namespace pellora
