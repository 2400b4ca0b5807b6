#pragma once

// Told when a tower has been built on a grid position (row, column).

#include "platform/math/Vec.h"

namespace pellora {

class TowerController;

class ITowersKeeper {
public:
    virtual ~ITowersKeeper() = default;
    virtual void TowerWasBuilt(TowerController* tower, Vec2Int arrayIndex) = 0;
};

}  // namespace pellora
