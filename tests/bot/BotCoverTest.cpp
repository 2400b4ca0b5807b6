// What the bot believes a tower reaches decides where it builds; a reach it overrates is gold
// spent on a tower that never fires.

#include <gtest/gtest.h>

#include <vector>

#include "bot/BotPlanner.h"
#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {
namespace {

// A straight road along one row, from column `from` to column `to`.
std::vector<Vec2Int> RowRoad(int32_t row, int32_t from, int32_t to) {
    std::vector<Vec2Int> road;
    // Both ends are included: RowRoad(0, 0, 10) has 11 cells, a walk of 10 from the first centre
    // to the last. If from is greater than to, the road is empty.
    for (int32_t c = from; c <= to; ++c) road.push_back({row, c});
    return road;
}

struct CoverCase {
    const char* what;
    TowerTypes kind;
    Vec2Int cell;
    std::vector<Vec2Int> road;
    double cover;
};

TEST(BotCover, IsTheLengthOfTheWalkInsideTheSquareRange) {
    // A Simple tower at {1, 5} reaches 1.5 in rows and in columns. Row 0 is 1 away, so the walk
    // counts from column 3.5 to 6.5, which is 3. At {1, 1} the reach would begin at column -0.5,
    // but the road begins at 0, so 2.5 is left.
    const std::vector<CoverCase> cases = {
        {"short range beside a straight road: 1.5 either way",
         TowerTypes::Simple,
         {1, 5},
         RowRoad(0, 0, 10),
         3.0},
        {"short range two rows off: never in reach", TowerTypes::Simple, {2, 5}, RowRoad(0, 0, 10), 0.0},
        {"rocket two rows off: 2.5 either way", TowerTypes::Rocket, {2, 5}, RowRoad(0, 0, 10), 5.0},
        {"rocket three rows off: never in reach", TowerTypes::Rocket, {3, 5}, RowRoad(0, 0, 10), 0.0},
        {"laser three rows off: 3.5 either way", TowerTypes::Laser, {3, 5}, RowRoad(0, 0, 10), 7.0},
        {"laser four rows off: never in reach", TowerTypes::Laser, {4, 5}, RowRoad(0, 0, 10), 0.0},
        {"the road ends in reach", TowerTypes::Simple, {1, 1}, RowRoad(0, 0, 10), 2.5},
        {"a road coming straight at the tower reaches it halfway into the next cell",
         TowerTypes::Simple,
         {0, 3},
         {{5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}},
         1.5},
        {"a bend around the tower: both stretches count",
         TowerTypes::Simple,
         {1, 1},
         {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}},
         4.0},
        {"the upgrade tower reaches nothing", TowerTypes::Upgrade, {1, 5}, RowRoad(0, 0, 10), 0.0},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The tolerance is there for floating-point rounding only; a wrong half cell would miss by
        // far more.
        EXPECT_NEAR(BotPlanner::Cover(c.kind, c.cell, c.road), c.cover, 1e-9);
    }
}

}  // namespace
}  // namespace pellora
