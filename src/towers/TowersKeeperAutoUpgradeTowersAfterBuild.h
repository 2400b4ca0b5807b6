#pragma once

// The registry the game uses: after every change it recomputes every tower's level from the
// upgrade towers around it. A tower is at level 1 plus the number of upgrade towers on its eight
// neighbouring cells (diagonals included), at most the maximum level; upgrade towers do not raise
// one another, and they draw a line to each neighbour they raise.

#include <vector>

#include "towers/TowersKeeper.h"

namespace pellora {

class TowersKeeperAutoUpgradeTowersAfterBuild : public TowersKeeper {
public:
    explicit TowersKeeperAutoUpgradeTowersAfterBuild(Vec2Int levelSize) : TowersKeeper(levelSize) {}

    void UpdateTowers() override;

private:
    std::vector<int> _levels;  // one entry per cell, row by row
};

}  // namespace pellora
