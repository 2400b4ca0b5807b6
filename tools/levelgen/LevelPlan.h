#pragma once

// What a level is made of, as its designer wrote it down: the field's size, the roads as walks of
// straight stretches, where the 3 x 3 gardens and the towers standing at the start go, and how many
// more build cells the generator may add by the road (the best places first) or far from it.
// The plans of every level are in LevelPlans.cpp, world by world; the generator (LevelGenerator.h)
// turns a plan into a level file and checks it.

#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelData.h"

namespace pellora {

struct LevelPlan {
    int32_t level = 0;
    // Field size in cells; both odd, so that the cells lie on whole world units.
    int32_t width = 11;
    int32_t height = 9;
    // One walk per start point, "ROW,COLUMN MOVES": the start marker's cell, then straight
    // stretches such as "R9" (nine cells to the right; U, D and L likewise). Route 1 ends on the end
    // point. A further route ends on the end point too, or with "J" on a cell of an earlier route,
    // whose walk it then follows to the end. A walk may cross itself or another road where both go
    // straight.
    std::vector<std::string> routes;
    // Build cells the generator adds beside the roads, where a tower reaches most road first.
    int32_t plots = 0;
    // Build cells it adds two or three cells away from every road: reached only by the long-range
    // towers.
    int32_t farPlots = 0;
    // Top-left cells of 3 x 3 blocks of build cells, for an Upgrade tower among shooters.
    std::vector<Vec2Int> gardens;
    // Towers that stand on the field at the start (each on a build cell of its own).
    std::vector<TowerObject> towers;
    // Single build cells placed by hand.
    std::vector<Vec2Int> cells;
    // Mirrors and turns the finished level: bit 1 mirrors left-right, bit 2 top-bottom, bit 4 swaps
    // rows and columns.
    int32_t turn = 0;
    int32_t decorations = 6;
};

// The plan of a level (1 to 100, 1001 to 1020); std::out_of_range for any other number.
const LevelPlan& PlanFor(int32_t level);

// Every level the game reads: 1 to 100, then 1001 to 1020.
std::vector<int32_t> GameLevels();

// The seed that made the shipped level files (tie-breaks between equal places and decorations).
inline constexpr uint64_t LEVELGEN_SEED = 3;

}  // namespace pellora
