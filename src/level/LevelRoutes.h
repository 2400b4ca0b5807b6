#pragma once

// World layout of a level and the routes built from its record. The level is centred on the
// world origin; the builder and the routes share this arithmetic so that markers and move points
// land on the same cell centres.

#include <cstdint>
#include <memory>
#include <vector>

#include "level/LevelData.h"
#include "level/PathFinder.h"
#include "platform/math/Vec.h"

namespace pellora {

// Top-left corner of a level of that many columns and rows: (width * -0.5, height * 0.5).
Vec2 LevelPositionOf(int32_t width, int32_t height);

// Centre of the cell (row, column) of a level whose top-left corner is levelPosition.
Vec3 CellCentre(Vec2 levelPosition, Vec2Int gridPosition);

// One route per non-empty path, logging "Routes = n". The count decides how many paths are read,
// always from path1 on: a level with only path2 filled gets one route, built from the empty path1.
// Shared because the spawners and every enemy they send hold the same route.
// std::out_of_range, naming the path, when a path has more cells than a route holds.
std::vector<std::shared_ptr<PathFinder>> BuildLevelRoutes(const LevelData& levelData, Vec2 levelPosition);

}  // namespace pellora
