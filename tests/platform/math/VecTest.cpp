/*
 * Checks that a step longer than the remaining distance stops on the target, and that log text
 * gives floats two decimals but integers none.
 */
#include <gtest/gtest.h>

#include "platform/math/Vec.h"

namespace pellora {
namespace {

TEST(Vec, MoveTowardsStopsAtTarget) {
    EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {1, 0, 0}, 5.0f), Vec3(1, 0, 0));
    Vec3 half = Vec3::MoveTowards({0, 0, 0}, {2, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(half.x, 0.5f);
}

TEST(Vec, TextFormUsedInLogLines) {
    EXPECT_EQ(ToString(Vec2(-7.5f, 5.5f)), "(-7.50, 5.50)");
    EXPECT_EQ(ToString(Vec2Int(3, 12)), "(3, 12)");
}

}  // namespace
}  // namespace pellora
