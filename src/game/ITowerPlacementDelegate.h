#pragma once

// What the tower placement asks of the level it works for: the gold to pay with, and word that
// the player has bought or upgraded a tower (which starts the game).

#include <cstdint>

namespace pellora {

class ITowerPlacementDelegate {
public:
    virtual ~ITowerPlacementDelegate() = default;

    virtual int32_t GetGold() = 0;
    // Adds value (negative: pays) to the gold and shows it.
    virtual void ChangeGold(int32_t value) = 0;
    // A tower was bought or upgraded.
    virtual void TowerBoughtOrUpgraded() = 0;
};

}  // namespace pellora
