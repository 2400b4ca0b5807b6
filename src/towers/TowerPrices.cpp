/*
 * Passes price questions to TowersHelper together with a running count of Upgrade towers, so
 * quotes change as soon as one is built or sold: with two counted, the next costs 100 + 10 * 2 =
 * 120.
 */
#include "towers/TowerPrices.h"

#include <string>

#include "platform/core/Log.h"
#include "towers/TowersHelper.h"

namespace pellora {

int32_t TowerPrices::GetPrice(TowerTypes type, int32_t level) const {
    return TowersHelper::GetPrice(type, level, _upgradeTowersCount);
}

int32_t TowerPrices::GetSellPrice(TowerTypes type, int32_t level) const {
    return TowersHelper::GetSellPrice(type, level, _upgradeTowersCount);
}

void TowerPrices::UpgradeTowerBuilt() {
    _upgradeTowersCount += 1;
    Log::Info("UPGRADE TOWERS = " + std::to_string(_upgradeTowersCount));
}

void TowerPrices::UpgradeTowerSold() { _upgradeTowersCount -= 1; }

}  // namespace pellora
