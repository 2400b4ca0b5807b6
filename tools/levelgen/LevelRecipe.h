#pragma once

// What the level generator is asked to make for one level: the size of the field, how many start
// points, how long and how winding the roads are, and how many and how good the build cells are.
// Every knob of the campaign's difficulty curve is set in RecipeFor (LevelRecipe.cpp) and nowhere
// else, so that balancing levels means editing one table.

#include <cstdint>
#include <vector>

namespace pellora {

struct LevelRecipe {
    int32_t level = 0;

    // Field size in cells; both odd, so that the cells lie on whole world units.
    int32_t width = 15;
    int32_t height = 11;

    // Start points (1 to 4). Route 1 runs from start point 1 to the end point; every other route
    // winds in from its own start point and joins a road already laid.
    int32_t startPoints = 1;
    // Cells of path1, end point included (a route holds at most 40).
    int32_t routeMin = 26;
    int32_t routeMax = 34;
    // Cells a joining route walks on its own before it meets the other road.
    int32_t sideRouteMin = 5;
    // Most cells it may walk on its own (the thirty-wave levels keep it short: the defence stands
    // on the shared road).
    int32_t sideRouteMax = 40;
    // Shortest whole walk of such a further route, its share of the road it joins counted in (0:
    // any): a short one would bring its waves past only a few towers.
    int32_t sideRouteTotalMin = 0;
    // Further routes meet route 1 as near its start as they can, so that one defence stands on
    // every road (the thirty-wave levels, where each strong enemy must fall on its one walk).
    bool joinEarly = false;
    // Route 1 is chosen for the places where one long-range tower reaches the most road, rather
    // than for how much of the field it crosses.
    bool compactRoad = false;
    // Length of the straight stretches between two bends.
    int32_t straightMin = 2;
    int32_t straightMax = 6;
    // Whether the end point sits on the edge of the field (the enemies leave the screen) or inside.
    bool endOnBorder = true;

    // Empty cells (code 0) the player may build on, pre-placed towers not counted.
    int32_t buildCells = 14;
    // Share of the build cells given at the best places: inside bends and between two stretches of
    // road, where one tower reaches four cells of road or more.
    float goodShare = 0.5f;
    // Share of the road left with no build cell beside it, so that some stretches are out of reach
    // of the short-range tower.
    float bareShare = 0.2f;
    // Square blocks of build cells (grown out of a good cell away from the road), where an
    // Upgrade tower can raise several others. They count towards buildCells.
    int32_t clusters = 0;
    // Edge of those blocks: 2, or 3 so that an Upgrade tower in the middle raises eight towers.
    int32_t clusterSize = 2;

    // Towers that stand on the field when the level starts, on build cells of their own.
    int32_t towers = 0;
    // Tower kinds the level opens (1 Simple to 4 Upgrade); pre-placed towers use these only.
    int32_t towerKinds = 4;

    // Decoration records ("objects") on the ground away from the road.
    int32_t decorations = 6;

    // Which of the level's layouts this is: another number draws another layout from the same
    // recipe (see LAYOUT_VARIANTS in LevelRecipe.cpp).
    int32_t variant = 0;
};

// The seed that made the shipped level files.
inline constexpr uint64_t LEVELGEN_SEED = 3;

LevelRecipe RecipeFor(int32_t level);

// Every level the game reads: 1 to 100, then 1001 to 1020.
std::vector<int32_t> GameLevels();

}  // namespace pellora
