// The plans of every level, world by world. Each world opens a few road shapes of its own, brings a
// new one every two to four levels (the tutorial card tells the player when) and ends on a set piece
// that combines them. A field is only as large as its roads, build cells and a margin need.
//
// Routes are walks: "ROW,COLUMN" is the start marker, then straight stretches (R9: nine cells to
// the right). Lengths in the comments count the route's cells, the end point included.

#include <map>
#include <stdexcept>

#include "vocabulary/Constants.h"
#include "levelgen/LevelPlan.h"

namespace pellora {

namespace {

using Routes = std::vector<std::string>;

// ---- road shapes ----

// Three straight stretches and two bends: the first lessons (30 cells, 11 x 7).
const Routes HAIRPIN = {"1,0 R9 D2 L8 D2 R9"};
// Down, across and back up into the middle of the field (25 cells, 9 x 9).
const Routes HORSESHOE = {"0,1 D7 R6 U6 L3 D3"};
// Round and round to the end point in the middle (31 cells, 9 x 9).
const Routes SPIRAL = {"1,0 R7 D6 L6 U4 R4 D2 L2"};
// A ring around a 3 x 3 garden at (3,4) (27 cells, 11 x 9).
const Routes RING = {"4,0 R1 U3 R8 D6 L8 D1"};
// Four stretches across the field, a build row between each two (40 cells, 11 x 9).
const Routes SNAKE = {"1,0 R9 D2 L8 D2 R8 D2 L9"};
// Two long straights: splash damage pays (32 cells, 17 x 5).
const Routes GAUNTLET = {"1,0 R15 D2 L15"};
// Down the middle, round, and back across its own road (34 cells, 11 x 9).
const Routes CROSSING = {"0,5 D5 R4 U3 L8 D5 R9"};
// Tight columns one cell apart (39 cells, 11 x 9).
const Routes COMB = {"0,1 D7 R2 U6 R2 D6 R2 U6 R2 D6"};
// Two roads that never share a cell, down the two halves to one end point (30 and 30, 13 x 11).
const Routes SPLIT = {"1,0 R5 D2 L4 D2 R4 D2 L4 D2 R5", "1,12 L5 D2 R4 D2 L4 D2 R4 D2 L5"};
// The same halves, meeting one cell before the end (31 and 31, 13 x 11).
const Routes LATE_MERGE = {"1,0 R5 D2 L4 D2 R4 D2 L4 D2 R5 D1", "1,12 L5 D2 R4 D2 L4 D2 R4 D2 L5 J"};
// Two wide terraces with room for gardens between them (40 cells, 15 x 9).
const Routes TERRACES = {"1,0 R13 D4 L12 D2 R9"};
// Three lanes apart: far build cells in the middle reach two of them (36 cells, 17 x 9).
const Routes FAR_FIELD = {"1,0 R15 D6 L15"};
// Along the top, down the side and hooking back (34 cells, 13 x 9).
const Routes HOOK = {"1,0 R11 D6 L4 U3 L3 D3 L4"};
// Two crossings: down, round, back across itself and across again (40 cells, 11 x 11).
const Routes PRETZEL = {"0,3 D9 R6 U6 L8 U2 R9"};
// One road winding down the field and two more that join it from the side and the corner
// (37, 28 and 33 cells, 11 x 9).
const Routes TRIDENT = {"0,5 D2 L4 D2 R8 D2 L8 D2 R9", "2,10 L3 D2 J", "0,1 D2 J"};
// Stairs down to the right and back along the bottom, a second road climbing up from the left to
// the top of the stairs (32 and 34 cells, 13 x 11; a garden fits above the stairs at (1,8)).
const Routes CASCADE = {"1,0 R3 D2 R3 D2 R3 D2 R3 D2 L12", "7,0 R2 U2 R1 U2 J"};

struct PlanDraft {
    int32_t level;
    int32_t width, height;
    const Routes* routes;
    int32_t plots;
    int32_t farPlots = 0;
    std::vector<Vec2Int> gardens = {};
    std::vector<TowerObject> towers = {};
    int32_t turn = 0;
};

constexpr TowerTypes S = TowerTypes::Simple;
constexpr TowerTypes R = TowerTypes::Rocket;
constexpr TowerTypes L = TowerTypes::Laser;

// clang-format off
const PlanDraft DRAFTS[] = {
    // ---- World 1: the meadow. The four towers and the lightning, then long straights, a road
    // that crosses itself, two roads at once, standing towers, gardens and far build cells.
    {1, 11, 7, &HAIRPIN, 9},
    {2, 9, 9, &HORSESHOE, 10},
    {3, 9, 9, &SPIRAL, 16},
    {4, 11, 9, &RING, 10, 0, {{3, 4}}},
    {5, 11, 9, &SNAKE, 18},
    {6, 17, 5, &GAUNTLET, 16},
    {7, 11, 7, &HAIRPIN, 16, 0, {}, {}, 3},
    {8, 11, 9, &CROSSING, 18},
    {9, 11, 9, &COMB, 18},
    {10, 13, 11, &SPLIT, 30},
    {11, 9, 9, &SPIRAL, 14, 0, {}, {{{2, 2}, S}, {{4, 4}, R}}, 1},
    {12, 15, 9, &TERRACES, 10, 0, {{2, 2}, {2, 7}}},
    {13, 11, 9, &SNAKE, 16, 0, {}, {{{2, 4}, S}, {{6, 5}, R}}, 2},
    {14, 17, 9, &FAR_FIELD, 8, 13},
    {15, 13, 11, &LATE_MERGE, 26},
    {16, 11, 9, &CROSSING, 20, 0, {}, {}, 1},
    {17, 11, 9, &COMB, 12, 0, {}, {}, 2},
    {18, 13, 9, &HOOK, 18, 0, {{3, 8}}},
    {19, 11, 11, &PRETZEL, 18, 0, {{5, 5}}},
    {20, 13, 11, &LATE_MERGE, 24, 0, {}, {{{2, 2}, R}, {{2, 10}, R}}, 2},

    // ---- World 2: the dunes. Roads apart, forts to hold, three roads, far lanes.
    {21, 11, 9, &SNAKE, 20, 0, {}, {}, 1},
    {22, 13, 11, &SPLIT, 30, 0, {}, {}, 2},
    {23, 17, 5, &GAUNTLET, 18, 0, {}, {}, 1},
    {24, 11, 9, &TRIDENT, 26},
    {25, 11, 9, &CROSSING, 14, 0, {}, {{{1, 6}, L}, {{4, 4}, R}, {{6, 2}, S}}, 2},
    {26, 15, 9, &TERRACES, 12, 0, {{2, 2}, {2, 9}}, {}, 1},
    {27, 11, 11, &PRETZEL, 20, 0, {{5, 5}}, {}, 1},
    {28, 17, 9, &FAR_FIELD, 10, 13, {}, {}, 2},
    {29, 13, 11, &CASCADE, 26, 4, {{1, 8}}},
    {30, 13, 11, &SPLIT, 34, 0, {}, {}, 1},
    {31, 11, 9, &COMB, 14, 0, {}, {{{2, 2}, R}, {{5, 6}, L}}, 1},
    {32, 13, 9, &HOOK, 20, 0, {{3, 8}}, {}, 1},
    {33, 9, 9, &SPIRAL, 18, 0, {}, {}, 6},
    {34, 13, 11, &LATE_MERGE, 28, 0, {}, {}, 1},
    {35, 11, 9, &RING, 16, 0, {{3, 4}}, {{{0, 5}, L}}, 2},
    {36, 11, 9, &TRIDENT, 28, 0, {}, {}, 2},
    {37, 11, 9, &SNAKE, 16, 0, {}, {{{4, 3}, R}, {{4, 7}, R}}, 3},
    {38, 15, 9, &TERRACES, 14, 0, {{2, 2}, {2, 6}, {2, 10}}, {}, 2},
    {39, 11, 11, &PRETZEL, 22, 0, {{5, 5}}, {}, 2},
    {40, 13, 11, &CASCADE, 30, 4, {{1, 8}}, {{{3, 8}, L}}, 1},

    // ---- World 3: the marsh. Thirty waves: gardens for the Upgrade towers from here on.
    {41, 15, 9, &TERRACES, 16, 0, {{2, 1}, {2, 5}, {2, 9}}},
    {42, 11, 9, &SNAKE, 24, 0, {}, {}, 2},
    {43, 13, 11, &SPLIT, 34, 0, {}, {}, 3},
    {44, 11, 11, &PRETZEL, 24, 0, {{5, 5}}, {}, 3},
    {45, 17, 9, &FAR_FIELD, 14, 13},
    {46, 13, 9, &HOOK, 24, 0, {{3, 8}}, {}, 2},
    {47, 11, 9, &TRIDENT, 30, 0, {}, {}, 1},
    {48, 11, 9, &CROSSING, 24, 0, {}, {}, 3},
    {49, 13, 11, &CASCADE, 30, 4, {{1, 8}}, {}, 2},
    {50, 15, 9, &TERRACES, 18, 0, {{2, 1}, {2, 5}, {2, 9}}, {{{7, 12}, L}}, 1},
    {51, 11, 9, &COMB, 24, 0, {}, {}, 3},
    {52, 13, 11, &LATE_MERGE, 34, 0, {}, {}, 2},
    {53, 11, 9, &RING, 22, 0, {{3, 4}}, {}, 1},
    {54, 17, 5, &GAUNTLET, 22, 0, {}, {}, 2},
    {55, 13, 11, &SPLIT, 36},
    {56, 11, 11, &PRETZEL, 26, 0, {{5, 5}}},
    {57, 13, 9, &HOOK, 24, 0, {{3, 8}}, {{{0, 5}, R}, {{8, 10}, L}}, 3},
    {58, 11, 9, &SNAKE, 26, 0, {}, {}, 3},
    {59, 11, 9, &TRIDENT, 32, 0, {}, {}, 3},
    {60, 15, 9, &TERRACES, 20, 0, {{2, 1}, {2, 5}, {2, 9}}, {{{0, 4}, R}, {{8, 2}, L}}, 2},

    // ---- World 4: the frost. Fewer build cells than gold: choices, not filling.
    {61, 11, 9, &SNAKE, 22, 0, {}, {}, 1},
    {62, 13, 11, &CASCADE, 30, 4, {{1, 8}}, {}, 3},
    {63, 17, 9, &FAR_FIELD, 12, 13, {}, {}, 1},
    {64, 11, 11, &PRETZEL, 22, 0, {{5, 5}}, {}, 2},
    {65, 13, 11, &LATE_MERGE, 30, 0, {}, {}, 3},
    {66, 15, 9, &TERRACES, 16, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 3},
    {67, 11, 9, &CROSSING, 22, 0, {}, {}, 2},
    {68, 13, 11, &SPLIT, 32, 0, {}, {}, 1},
    {69, 13, 9, &HOOK, 22, 0, {{3, 8}}},
    {70, 11, 9, &TRIDENT, 30, 0, {}, {{{5, 6}, L}}, 2},
    {71, 11, 9, &COMB, 22, 0, {}, {}, 1},
    {72, 11, 9, &RING, 20, 0, {{3, 4}}, {}, 3},
    {73, 13, 11, &CASCADE, 30, 4, {{1, 8}}, {}, 1},
    {74, 11, 9, &SNAKE, 22, 0, {}, {{{4, 5}, L}}, 2},
    {75, 11, 9, &TRIDENT, 30, 0, {}, {}, 3},
    {76, 17, 5, &GAUNTLET, 22, 0, {}, {}, 3},
    {77, 11, 11, &PRETZEL, 22, 0, {{5, 5}}, {}, 1},
    {78, 13, 11, &LATE_MERGE, 30},
    {79, 15, 9, &TERRACES, 16, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 2},
    {80, 13, 11, &SPLIT, 32, 0, {}, {{{4, 6}, L}, {{8, 6}, L}}, 2},

    // ---- World 5: the ashes. Everything at once, and the last stand.
    {81, 13, 11, &CASCADE, 32, 4, {{1, 8}}},
    {82, 11, 9, &SNAKE, 24, 0, {}, {}, 3},
    {83, 11, 11, &PRETZEL, 24, 0, {{5, 5}}, {}, 3},
    {84, 11, 9, &TRIDENT, 32, 0, {}, {}, 1},
    {85, 15, 9, &TERRACES, 18, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 1},
    {86, 13, 11, &SPLIT, 34, 0, {}, {}, 2},
    {87, 11, 9, &CROSSING, 24, 0, {}, {}, 1},
    {88, 13, 9, &HOOK, 24, 0, {{3, 8}}, {}, 1},
    {89, 17, 9, &FAR_FIELD, 14, 13, {}, {}, 3},
    {90, 13, 11, &LATE_MERGE, 32, 0, {}, {}, 2},
    {91, 11, 9, &COMB, 24, 0, {}, {}, 2},
    {92, 13, 11, &CASCADE, 32, 4, {{1, 8}}, {}, 2},
    {93, 11, 9, &RING, 22, 0, {{3, 4}}},
    {94, 11, 9, &TRIDENT, 32, 0, {}, {}, 2},
    {95, 15, 9, &TERRACES, 18, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 3},
    {96, 11, 11, &PRETZEL, 24, 0, {{5, 5}}, {}, 2},
    {97, 13, 11, &SPLIT, 34, 0, {}, {}, 3},
    {98, 11, 9, &SNAKE, 26},
    {99, 11, 9, &TRIDENT, 30, 0, {}, {{{5, 5}, L}, {{3, 4}, R}, {{7, 4}, R}, {{1, 7}, S}}},
    {100, 13, 11, &LATE_MERGE, 34, 0, {}, {{{5, 6}, L}}, 3},

    // ---- Survival: a hundred waves on each of twenty fields.
    {1001, 11, 9, &SNAKE, 30},
    {1002, 13, 11, &LATE_MERGE, 40},
    {1003, 15, 9, &TERRACES, 22, 0, {{2, 1}, {2, 5}, {2, 9}}},
    {1004, 11, 11, &PRETZEL, 30, 0, {{5, 5}}},
    {1005, 13, 11, &CASCADE, 36, 4, {{1, 8}}},
    {1006, 17, 9, &FAR_FIELD, 16, 13},
    {1007, 11, 9, &COMB, 28},
    {1008, 11, 9, &TRIDENT, 36},
    {1009, 11, 9, &CROSSING, 28},
    {1010, 13, 11, &SPLIT, 40},
    {1011, 13, 9, &HOOK, 28, 0, {{3, 8}}},
    {1012, 11, 9, &RING, 26, 0, {{3, 4}}},
    {1013, 17, 5, &GAUNTLET, 26},
    {1014, 9, 9, &SPIRAL, 22},
    {1015, 11, 9, &SNAKE, 30, 0, {}, {}, 3},
    {1016, 13, 11, &LATE_MERGE, 40, 0, {}, {}, 2},
    {1017, 15, 9, &TERRACES, 22, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 3},
    {1018, 11, 11, &PRETZEL, 30, 0, {{5, 5}}, {}, 3},
    {1019, 13, 11, &CASCADE, 36, 4, {{1, 8}}, {}, 1},
    {1020, 11, 9, &TRIDENT, 36, 0, {}, {}, 2},
};
// clang-format on

std::map<int32_t, LevelPlan> MakePlans() {
    std::map<int32_t, LevelPlan> plans;
    for (const PlanDraft& draft : DRAFTS) {
        LevelPlan plan;
        plan.level = draft.level;
        plan.width = draft.width;
        plan.height = draft.height;
        plan.routes = *draft.routes;
        plan.plots = draft.plots;
        plan.farPlots = draft.farPlots;
        plan.gardens = draft.gardens;
        plan.towers = draft.towers;
        plan.turn = draft.turn;
        plan.decorations = 4 + draft.level % 4;
        plans.emplace(draft.level, std::move(plan));
    }
    return plans;
}

}  // namespace

const LevelPlan& PlanFor(int32_t level) {
    static const std::map<int32_t, LevelPlan> plans = MakePlans();
    auto it = plans.find(level);
    if (it == plans.end())
        throw std::out_of_range("no plan for level " + std::to_string(level) + ": " + Constants::LevelRangesText());
    return it->second;
}

std::vector<int32_t> GameLevels() {
    std::vector<int32_t> levels;
    for (int32_t level = 1; level <= Constants::LEVELS_COUNT; ++level) levels.push_back(level);
    for (int32_t n = 1; n <= Constants::SURVIVAL_LEVELS_COUNT; ++n)
        levels.push_back(Constants::SURVIVAL_LEVEL_BASE + n);
    return levels;
}

}  // namespace pellora
