/*
 * Checks the rules a route keeps for its numbered points, then how the paths of a level turn into
 * such routes. Points are numbered 1 to 40: reading outside the filled range settles on the
 * nearest end, while storing outside the capacity throws. The level tests rest on one conversion,
 * in which the column gives x, the row gives y, and y falls as rows grow.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/LevelRoutes.h"
#include "level/PathFinder.h"
#include "platform/core/Log.h"

namespace pellora {
namespace {

const Vec3 P{1.0f, 2.0f, 0.0f};
const Vec3 Q{1.0f, 5.0f, 0.0f};

TEST(PathFinder, TwoPointRouteAnswersEveryRead) {
    PathFinder route;
    route.AddMovePoint(P, 1);
    route.AddMovePoint(Q, 2);
    EXPECT_EQ(route.GetMovePoint(1), P);
    EXPECT_EQ(route.GetMovePoint(2), Q);
    EXPECT_EQ(route.GetMovePoint(5), Q);  // beyond the end: the last point
    EXPECT_EQ(route.GetMovePoint(0), P);  // before the start: the first point, not a read outside
    EXPECT_FALSE(route.IsLastMovePoint(1));
    EXPECT_TRUE(route.IsLastMovePoint(2));
    EXPECT_TRUE(route.IsLastMovePoint(3));
    // The direction is the last point minus the one before it and is not scaled to unit length:
    // here (0, 3, 0).
    EXPECT_EQ(route.GetLastMoveDirection(), Q - P);
}

TEST(PathFinder, OnePointRouteHasNoDirection) {
    PathFinder route;
    route.AddMovePoint(P, 1);
    EXPECT_EQ(route.GetLastMoveDirection(), Vec3());
    EXPECT_TRUE(route.IsLastMovePoint(1));
    // A number counts as last when it is at or above MaxNumber. 0 is below 1 here, yet on an empty
    // route 0 equals MaxNumber and is last.
    EXPECT_FALSE(route.IsLastMovePoint(0));
    EXPECT_EQ(route.GetMovePoint(0), P);
}

TEST(PathFinder, PointsAddedOutOfOrderLeaveGapsAtTheOrigin) {
    PathFinder route;
    route.AddMovePoint(Q, 3);
    EXPECT_EQ(route.GetMovePoint(1), Vec3());
    EXPECT_EQ(route.GetMovePoint(3), Q);
    EXPECT_EQ(route.MaxNumber(), 3);
    route.AddMovePoint(P, 1);  // a lower number does not shorten the route
    EXPECT_EQ(route.MaxNumber(), 3);
    EXPECT_EQ(route.GetMovePoint(1), P);
    route.AddMovePoint(P, 3);  // storing a number again replaces the point
    // Point 2 was not stored and reads as the origin, so the direction is P - (0, 0, 0) = P.
    EXPECT_EQ(route.GetLastMoveDirection(), P);
}

TEST(PathFinder, EmptyRouteRefusesToGiveAPoint) {
    PathFinder route;
    EXPECT_EQ(route.MaxNumber(), 0);
    EXPECT_EQ(route.GetLastMoveDirection(), Vec3());
    EXPECT_TRUE(route.IsLastMovePoint(0));
    try {
        route.GetMovePoint(1);
        FAIL() << "an empty route gave a point";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "move point 1 asked of a route that has no move points");
    }
}

TEST(PathFinder, PointNumbersOutsideTheCapacityAreRefused) {
    // 0 and 41 are the values just outside the range on either side.
    for (int32_t number : {0, -1, 41, 1000}) {
        SCOPED_TRACE(number);
        PathFinder route;
        try {
            route.AddMovePoint(P, number);
            ADD_FAILURE() << "point stored";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()),
                      "move point number " + std::to_string(number) + " is outside 1 to 40");
        }
        EXPECT_EQ(route.MaxNumber(), 0);  // a refused point leaves the route as it was
    }
    PathFinder full;
    for (int32_t n = 1; n <= 40; ++n) full.AddMovePoint(Vec3(static_cast<float>(n), 0.0f, 0.0f), n);
    EXPECT_EQ(full.GetMovePoint(40), Vec3(40.0f, 0.0f, 0.0f));
    EXPECT_TRUE(full.IsLastMovePoint(40));
    EXPECT_EQ(full.GetLastMoveDirection(), Vec3(1.0f, 0.0f, 0.0f));
}

TEST(LevelRoutes, LevelIsCentredOnTheOrigin) {
    // The result is the top left corner, (-width / 2, height / 2), with cells of size 1.
    EXPECT_EQ(LevelPositionOf(16, 10), Vec2(-8.0f, 5.0f));
    EXPECT_EQ(LevelPositionOf(15, 11), Vec2(-7.5f, 5.5f));
    Vec2 even = LevelPositionOf(16, 10);
    // A centre is x = left + column + 0.5 and y = top - row - 0.5. For {9, 15} that is -8 + 15.5 =
    // 7.5 and 5 - 9.5 = -4.5.
    EXPECT_EQ(CellCentre(even, {0, 0}), Vec3(-7.5f, 4.5f, 0.0f));
    EXPECT_EQ(CellCentre(even, {9, 15}), Vec3(7.5f, -4.5f, 0.0f));
    EXPECT_EQ(CellCentre(LevelPositionOf(15, 11), {3, 12}), Vec3(5.0f, 2.0f, 0.0f));
}

TEST(LevelRoutes, EachPathBecomesARouteOfCellCentres) {
    LevelData level(16, 10);
    level.path1 = {{0, 3}, {1, 3}, {2, 3}};
    level.path2 = {{9, 15}, {9, 14}};
    level.path3 = {{5, 0}};
    LogCapture log;
    auto routes = BuildLevelRoutes(level, LevelPositionOf(16, 10));
    EXPECT_TRUE(log.Contains("Routes = 3"));
    ASSERT_EQ(routes.size(), 3u);
    EXPECT_EQ(routes[0]->GetMovePoint(1), Vec3(-4.5f, 4.5f, 0.0f));  // row 0, column 3
    EXPECT_EQ(routes[0]->GetMovePoint(3), Vec3(-4.5f, 2.5f, 0.0f));
    EXPECT_EQ(routes[0]->MaxNumber(), 3);
    EXPECT_EQ(routes[0]->GetLastMoveDirection(), Vec3(0.0f, -1.0f, 0.0f));  // walking down the screen
    EXPECT_EQ(routes[1]->GetMovePoint(1), Vec3(7.5f, -4.5f, 0.0f));
    EXPECT_EQ(routes[1]->GetLastMoveDirection(), Vec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(routes[2]->MaxNumber(), 1);
    EXPECT_EQ(routes[2]->GetMovePoint(1), Vec3(-7.5f, -0.5f, 0.0f));
}

TEST(LevelRoutes, CountDecidesHowManyPathsAreReadFromPath1On) {
    LevelData level(16, 10);
    // The five cells let MaxNumber tell which path was read: 5 would mean path2, 0 means path1.
    // The number of paths with cells sets the route count, but reading starts at path1.
    level.path2 = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
    LogCapture log;
    auto routes = BuildLevelRoutes(level, LevelPositionOf(16, 10));
    EXPECT_TRUE(log.Contains("Routes = 1"));
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0]->MaxNumber(), 0);  // built from the empty path1, so it has no points

    log.Clear();
    EXPECT_TRUE(BuildLevelRoutes(LevelData(16, 10), LevelPositionOf(16, 10)).empty());
    EXPECT_TRUE(log.Contains("Routes = 0"));
}

TEST(LevelRoutes, PathLongerThanARouteIsRefusedByName) {
    LevelData level(50, 1);
    // path1 needs a cell: with path2 alone the count would be 1, path1 would be the one read, and
    // the long path2 would not be reached.
    level.path1 = {{0, 0}};
    // Columns 0 to 40 make 41 cells, one over the capacity, and the field width of 50 keeps them
    // inside the level.
    for (int32_t c = 0; c < 41; ++c) level.path2.push_back({0, c});
    try {
        BuildLevelRoutes(level, LevelPositionOf(50, 1));
        FAIL() << "routes built";
    } catch (const std::out_of_range& e) {
        // The message gives the path and its length, whereas AddMovePoint's own would speak of
        // move point number 41.
        EXPECT_STREQ(e.what(), "path2 has 41 cells, a route holds at most 40");
    }
    // One cell fewer is exactly the capacity and has to be accepted. Index 1 is the route of
    // path2.
    level.path2.pop_back();
    EXPECT_EQ(BuildLevelRoutes(level, LevelPositionOf(50, 1))[1]->MaxNumber(), 40);
}

}  // namespace
}  // namespace pellora
