// The plans of every level, world by world. Each world opens a few road shapes of its own, brings a
// new one every two to four levels (the tutorial card tells the player when) and ends on a set piece
// that combines them. A field is only as large as its roads, build cells and a margin need.
//
// Routes are walks: "ROW,COLUMN" is the start marker, then straight stretches (R9: nine cells to
// the right). Lengths in the comments count the route's cells, the end point included.

#include <map>
#include <stdexcept>

#include "levelgen/LevelPlan.h"
#include "vocabulary/Constants.h"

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
// Three stretches three cells apart: room for gardens, where an Upgrade tower in the middle
// raises eight shooters that all reach the road (40 cells, 13 x 11; gardens at (2,1), (2,4),
// (2,7), (6,2), (6,5), (6,8)).
const Routes WIDE = {"1,0 R11 D4 L10 D4 R11"};
// The same, with a second road from the top that joins the first at once (40 and 35 cells).
const Routes WIDE_TWO = {"1,0 R11 D4 L10 D4 R11", "0,6 D1 J"};
// And a third from the right edge (28 cells).
const Routes WIDE_THREE = {"1,0 R11 D4 L10 D4 R11", "0,6 D1 J", "3,12 L1 J"};
// A large ring with a garden in each inner corner, (2,2), (2,8), (6,2) and (6,8) (34 cells, 13 x 11).
const Routes BIG_RING = {"5,0 R1 U4 R10 D8 L10 D1"};
// Two straights eight rows apart: the middle rows reach neither road but by the Laser; gardens
// there at (4,1), (4,4), (4,7), (4,10) (38 cells, 17 x 11).
const Routes FAR_LANES = {"1,0 R15 D8 L15"};
// The terraces, with a second road from the top joining the first (40 and 33 cells, 15 x 9).
const Routes TERRACES_TWO = {"1,0 R13 D4 L12 D2 R9", "0,7 D1 J"};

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
    // that crosses itself, two roads, standing towers, gardens, far build cells and a late merge.
    {1, 11, 7, &HAIRPIN, 14},
    {2, 9, 9, &HORSESHOE, 18},
    {3, 9, 9, &SPIRAL, 24},
    {4, 11, 9, &RING, 20, 0, {{3, 4}}},
    {5, 11, 9, &SNAKE, 30},
    {6, 17, 5, &GAUNTLET, 20},
    {7, 11, 7, &HAIRPIN, 22, 0, {}, {}, 3},
    {8, 11, 9, &CROSSING, 20},
    {9, 11, 9, &COMB, 20},
    {10, 13, 11, &SPLIT, 40},
    {11, 9, 9, &SPIRAL, 16, 0, {}, {{{2, 2}, S}, {{4, 4}, R}}, 1},
    {12, 15, 9, &TERRACES, 14, 0, {{2, 2}, {2, 7}}},
    {13, 11, 9, &SNAKE, 16, 0, {}, {{{2, 4}, S}, {{6, 5}, R}}, 2},
    {14, 17, 9, &FAR_FIELD, 14, 11, {}, {{{4, 4}, L}, {{4, 9}, L}}},
    {15, 13, 11, &LATE_MERGE, 30},
    {16, 11, 9, &CROSSING, 19, 0, {}, {}, 1},
    {17, 11, 9, &COMB, 16, 0, {}, {{{4, 2}, R}}, 2},
    {18, 13, 9, &HOOK, 16, 0, {{3, 8}}},
    {19, 11, 11, &PRETZEL, 16, 5, {{5, 5}}},
    {20, 13, 11, &LATE_MERGE, 56, 0, {}, {{{2, 2}, R}, {{2, 10}, R}, {{4, 6}, L}, {{6, 6}, L}, {{8, 6}, L}}, 2},

    // ---- World 2: the dunes. Roads that never meet, three roads, crowded forts, far lanes,
    // and every wave down two roads at once.
    {21, 11, 9, &SNAKE, 30, 0, {}, {}, 1},
    {22, 13, 11, &SPLIT, 56, 0, {}, {{{4, 3}, L}, {{4, 9}, L}}, 2},
    {23, 17, 5, &GAUNTLET, 34, 0, {}, {{{2, 7}, R}}, 1},
    {24, 11, 9, &TRIDENT, 34},
    {25, 11, 9, &CROSSING, 18, 0, {}, {{{1, 6}, L}, {{4, 4}, R}, {{6, 2}, S}, {{4, 7}, L}}, 2},
    {26, 15, 9, &TERRACES, 30, 0, {{2, 2}, {2, 9}}, {}, 1},
    {27, 11, 11, &PRETZEL, 34, 5, {{5, 5}}, {}, 1},
    {28, 17, 9, &FAR_FIELD, 24, 13, {}, {}, 2},
    {29, 13, 11, &CASCADE, 40, 4, {{1, 8}}},
    {30, 13, 11, &WIDE_TWO, 40, 0, {{2, 1}, {2, 7}, {6, 5}}, {{{3, 4}, L}}},
    {31, 11, 9, &COMB, 20, 0, {}, {{{2, 2}, R}, {{5, 6}, L}, {{3, 8}, L}}, 1},
    {32, 13, 9, &HOOK, 36, 0, {{3, 8}}, {}, 1},
    {33, 9, 9, &SPIRAL, 30, 0, {}, {}, 6},
    {34, 13, 11, &LATE_MERGE, 56, 0, {}, {{{4, 6}, L}}, 1},
    {35, 11, 9, &RING, 30, 0, {{3, 4}}, {{{0, 5}, L}}, 2},
    {36, 11, 9, &TRIDENT, 36, 0, {}, {}, 2},
    {37, 11, 9, &SNAKE, 26, 0, {}, {{{4, 3}, R}, {{4, 7}, R}}, 3},
    {38, 15, 9, &TERRACES, 30, 0, {{2, 2}, {2, 6}, {2, 10}}, {}, 2},
    {39, 13, 11, &BIG_RING, 30, 0, {{2, 2}, {2, 8}, {6, 2}, {6, 8}}},
    {40, 13, 11, &WIDE_THREE, 36, 0, {{2, 1}, {2, 7}, {6, 2}, {6, 8}}, {{{3, 5}, L}, {{7, 6}, L}}},

    // ---- World 3: the marsh. Thirty waves: wide gaps and gardens for the Upgrade towers.
    {41, 13, 11, &WIDE, 30, 0, {{2, 1}, {2, 7}, {6, 5}}},
    {42, 15, 9, &TERRACES, 26, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 2},
    {43, 13, 11, &BIG_RING, 30, 0, {{2, 2}, {2, 8}, {6, 2}, {6, 8}}, {}, 1},
    {44, 11, 11, &PRETZEL, 36, 5, {{5, 5}}, {}, 3},
    {45, 17, 9, &FAR_FIELD, 24, 0, {{2, 1}, {2, 5}, {2, 9}, {4, 3}, {4, 7}, {4, 11}}, {}, 0},
    {46, 13, 11, &WIDE_TWO, 30, 0, {{2, 1}, {2, 7}, {6, 2}, {6, 8}}, {}, 1},
    {47, 13, 9, &HOOK, 36, 0, {{3, 8}}, {}, 2},
    {48, 17, 9, &FAR_FIELD, 24, 0, {{2, 1}, {2, 5}, {2, 9}, {4, 3}, {4, 7}, {4, 11}}},
    {49, 15, 9, &TERRACES_TWO, 26, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 1},
    {50, 13, 11, &WIDE_THREE, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {{{0, 2}, L}}, 2},
    {51, 11, 9, &CROSSING, 36, 0, {}, {}, 3},
    {52, 13, 11, &WIDE, 30, 0, {{2, 1}, {2, 4}, {6, 5}, {6, 8}}, {}, 3},
    {53, 13, 11, &BIG_RING, 36, 0, {{2, 2}, {2, 8}, {6, 2}, {6, 8}}, {{{5, 5}, L}, {{5, 7}, L}}, 2},
    {54, 11, 11, &PRETZEL, 36, 5, {{5, 5}}, {}, 2},
    {55, 13, 11, &WIDE_TWO, 30, 0, {{2, 4}, {2, 7}, {6, 2}, {6, 5}}, {}, 2},
    {56, 17, 9, &FAR_FIELD, 24, 0, {{2, 1}, {2, 5}, {2, 9}, {4, 3}, {4, 7}, {4, 11}}, {{{0, 8}, L}}, 1},
    {57, 13, 9, &HOOK, 34, 0, {{3, 8}}, {{{0, 5}, R}, {{8, 10}, L}}, 3},
    {58, 15, 9, &TERRACES, 26, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 3},
    {59, 13, 11, &WIDE_THREE, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {}, 1},
    {60, 15, 9, &TERRACES_TWO, 26, 0, {{2, 1}, {2, 5}, {2, 9}}, {{{0, 4}, R}, {{8, 2}, L}}, 2},

    // ---- World 4: the frost. Forts with few build cells, far lanes and three roads.
    {61, 13, 11, &WIDE, 26, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 5}}, {}, 1},
    {62, 13, 11, &WIDE, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {{{0, 8}, L}}, 3},
    {63, 17, 9, &FAR_FIELD, 24, 0, {{2, 1}, {2, 5}, {2, 9}, {4, 3}, {4, 7}, {4, 11}}, {}, 2},
    {64, 11, 11, &PRETZEL, 36, 5, {{5, 5}}, {}, 1},
    {65, 13, 11, &WIDE_TWO, 30, 0, {{2, 1}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {}, 3},
    {66, 15, 9, &TERRACES, 26, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 1},
    {67, 13, 9, &HOOK, 36, 0, {{3, 8}}, {}, 1},
    {68, 17, 9, &FAR_FIELD, 24, 0, {{2, 1}, {2, 5}, {2, 9}, {4, 3}, {4, 7}, {4, 11}}, {{{3, 14}, L}, {{5, 14}, L}}, 3},
    {69, 13, 11, &WIDE_THREE, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {}, 3},
    {70, 15, 9, &TERRACES_TWO, 24, 0, {{2, 1}, {2, 5}, {2, 9}}, {{{4, 12}, L}}, 3},
    {71, 13, 11, &WIDE, 20, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {{{0, 3}, L}, {{10, 9}, L}}, 2},
    {72, 15, 9, &TERRACES, 26, 0, {{2, 1}, {2, 5}, {2, 9}}, {{{8, 6}, L}}, 2},
    {73, 11, 11, &PRETZEL, 36, 5, {{5, 5}}, {}, 2},
    {74, 13, 11, &WIDE_TWO, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {}, 1},
    {75, 17, 9, &FAR_FIELD, 24, 0, {{2, 1}, {2, 5}, {2, 9}, {4, 3}, {4, 7}, {4, 11}}, {{{8, 6}, L}}, 3},
    {76, 15, 9, &TERRACES, 24, 0, {{2, 1}, {2, 5}, {2, 9}}, {{{0, 6}, L}}, 2},
    {77, 13, 9, &HOOK, 34, 0, {{3, 8}}, {}, 3},
    {78, 13, 11, &WIDE_THREE, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {}, 2},
    {79, 13, 11, &WIDE, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {{{0, 5}, L}}, 1},
    {80, 15, 9, &TERRACES_TWO, 24, 0, {{2, 1}, {2, 5}, {2, 9}}, {{{8, 4}, L}, {{8, 10}, L}}},

    // ---- World 5: the ashes. Everything at once, and the last stand.
    {81, 13, 11, &WIDE_TWO, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {}, 2},
    {82, 11, 11, &PRETZEL, 36, 5, {{5, 5}}, {}, 3},
    {83, 17, 9, &FAR_FIELD, 24, 0, {{2, 1}, {2, 5}, {2, 9}, {4, 3}, {4, 7}, {4, 11}}, {{{0, 8}, L}}, 0},
    {84, 13, 11, &WIDE, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {}, 3},
    {85, 15, 9, &TERRACES, 26, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 1},
    {86, 15, 9, &TERRACES_TWO, 26, 0, {{2, 1}, {2, 5}, {2, 9}}, {{{8, 4}, L}}, 1},
    {87, 13, 11, &WIDE_THREE, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {}, 1},
    {88, 13, 9, &HOOK, 36, 0, {{3, 8}}, {}, 1},
    {89, 15, 9, &TERRACES_TWO, 26, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 2},
    {90, 13, 11, &WIDE_TWO, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {{{0, 2}, L}}, 3},
    {91, 11, 11, &PRETZEL, 36, 5, {{5, 5}}, {}, 2},
    {92, 17, 9, &FAR_FIELD, 24, 0, {{2, 1}, {2, 5}, {2, 9}, {4, 3}, {4, 7}, {4, 11}}, {{{3, 14}, L}, {{5, 14}, L}}, 1},
    {93, 13, 11, &WIDE, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}},
    {94, 13, 11, &WIDE_TWO, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {{{10, 6}, L}}, 2},
    {95, 15, 9, &TERRACES, 26, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 3},
    {96, 13, 11, &WIDE_THREE, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {}, 2},
    {97, 13, 9, &HOOK, 36, 0, {{3, 8}}, {{{0, 5}, L}}, 2},
    {98, 15, 9, &TERRACES_TWO, 26, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 3},
    // The level behind the main menu: three roads full of enemies and a few towers that shoot.
    {99, 13, 11, &WIDE_THREE, 30, 0, {{2, 1}, {2, 7}, {6, 5}}, {{{3, 5}, L}, {{7, 3}, R}, {{7, 9}, R}, {{2, 10}, S}}},
    {100, 13, 11, &WIDE_THREE, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {{{0, 4}, L}, {{10, 8}, L}}, 3},

    // ---- Survival: a hundred waves on each of twenty fields.
    {1001, 11, 9, &SNAKE, 34},
    {1002, 13, 11, &LATE_MERGE, 50},
    {1003, 15, 9, &TERRACES, 30, 0, {{2, 1}, {2, 5}, {2, 9}}},
    {1004, 11, 11, &PRETZEL, 36, 5, {{5, 5}}},
    {1005, 13, 11, &CASCADE, 40, 4, {{1, 8}}},
    {1006, 17, 11, &FAR_LANES, 30, 0, {{4, 1}, {4, 4}, {4, 7}, {4, 10}}},
    {1007, 11, 9, &COMB, 32},
    {1008, 11, 9, &TRIDENT, 36},
    {1009, 11, 9, &CROSSING, 34},
    {1010, 13, 11, &SPLIT, 54},
    {1011, 13, 9, &HOOK, 36, 0, {{3, 8}}},
    {1012, 13, 11, &BIG_RING, 30, 0, {{2, 2}, {2, 8}, {6, 2}, {6, 8}}},
    {1013, 17, 5, &GAUNTLET, 34},
    {1014, 9, 9, &SPIRAL, 28},
    {1015, 13, 11, &WIDE, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}},
    {1016, 13, 11, &WIDE_TWO, 30, 0, {{2, 1}, {2, 7}, {6, 2}, {6, 8}}, {}, 2},
    {1017, 15, 9, &TERRACES_TWO, 26, 0, {{2, 1}, {2, 5}, {2, 9}}, {}, 3},
    {1018, 17, 9, &FAR_FIELD, 24, 13, {}, {}, 1},
    {1019, 11, 9, &RING, 30, 0, {{3, 4}}, {}, 1},
    {1020, 13, 11, &WIDE_THREE, 30, 0, {{2, 1}, {2, 4}, {2, 7}, {6, 2}, {6, 5}, {6, 8}}, {}, 2},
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
        throw std::out_of_range("no plan for level " + std::to_string(level) + ": " +
                                Constants::LevelRangesText());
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
