#pragma once

// What the level builder writes into: the cell codes of the level, by grid position (row, column).

#include <cstdint>

#include "platform/math/Vec.h"

namespace pellora {

class ILevelGridGeneratable {
public:
    virtual ~ILevelGridGeneratable() = default;

    // Makes a grid of size.y rows by size.x columns, every cell coded 1 (road) until written.
    virtual void GenerateGrid(Vec2Int size) = 0;
    // Codes the cell 0 (free ground).
    virtual void ClearCell(Vec2Int position) = 0;
    virtual void FillCell(Vec2Int position, int32_t type) = 0;
};

}  // namespace pellora
