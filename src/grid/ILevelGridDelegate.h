#pragma once

// Who hears the taps and drops the level grid resolves: the game controller, the level editor.

#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

class ILevelGridDelegate {
public:
    virtual ~ILevelGridDelegate() = default;

    // A usable cell was pressed, or a dragged tower was dropped where it may stand. cellPosition is
    // the cell's world centre (z 0), clickPosition the world point that was resolved, gridPosition
    // the cell (row, column) and type its code.
    virtual void GridClicked(Vec3 cellPosition, Vec3 clickPosition, Vec2Int gridPosition, BlockType type) = 0;
    // A press or a drop that landed on no usable cell.
    virtual void GridClickedOutside() = 0;
    // A dragged tower was let go over the field where it may not stand, aimed at the cell (row,
    // column), which may lie outside the level; GridClickedOutside follows.
    virtual void GridDropRefused(Vec2Int /*gridPosition*/) {}
    // Whether nothing of the delegate's stands on the cell (row, column).
    virtual bool IsCellEmpty(Vec2Int gridPosition) = 0;
};

}  // namespace pellora
