#pragma once

// Who hears what the level builder placed: the game controller, the demo behind the menu. The
// editor builds without one.

#include "platform/math/Vec.h"

namespace pellora {

class TowerController;

class ILevelBuilderDelegate {
public:
    virtual ~ILevelBuilderDelegate() = default;

    // The builder placed `tower` while building the level, on the cell gridPosition (row, column).
    virtual void TowerWasBuilt(TowerController* tower, Vec2Int gridPosition) = 0;
    // BuildLevel has placed everything.
    virtual void LevelBuildingFinished() = 0;
};

}  // namespace pellora
