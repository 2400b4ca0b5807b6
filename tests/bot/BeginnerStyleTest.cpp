#include <gtest/gtest.h>

#include "bot/BeginnerStyle.h"

namespace pellora {
namespace {

// A 5 x 7 field: a road along row 2 from column 0 to 6; plots in row 1 (beside the road) and in
// row 4 (two cells away, out of the short-range tower's reach).
BeginnerField Field(int32_t kindsOpened) {
    BeginnerField field;
    field.rows = 5;
    field.columns = 7;
    field.routes = {{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}};
    field.free.assign(35, false);
    for (int32_t c = 0; c < 7; ++c) {
        field.free[static_cast<size_t>(1 * 7 + c)] = true;
        field.free[static_cast<size_t>(4 * 7 + c)] = true;
    }
    field.kindsOpened = kindsOpened;
    return field;
}

TEST(BeginnerStyle, BuildsAMixOnThePlotsThatReachMostRoad) {
    struct Case {
        const char* what;
        int32_t kindsOpened;
        std::array<int32_t, 3> standing;
        TowerTypes kind;
    };
    const Case cases[] = {
        {"only the Simple tower", 1, {5, 0, 0}, TowerTypes::Simple},
        {"the kind with fewest standing", 3, {2, 1, 2}, TowerTypes::Rocket},
        {"the earlier kind among equals", 3, {1, 1, 1}, TowerTypes::Simple},
        // The Upgrade tower is never built, however many shooters stand.
        {"no Upgrade tower", 4, {3, 3, 3}, TowerTypes::Simple},
    };
    for (const Case& c : cases) {
        BeginnerField field = Field(c.kindsOpened);
        field.standing = c.standing;
        const std::optional<BeginnerMove> move = NextBeginnerTower(field);
        ASSERT_TRUE(move) << c.what;
        EXPECT_EQ(move->kind, c.kind) << c.what;
        // Beside the road, away from its ends, where the range holds most of it.
        EXPECT_EQ(move->cell.x, 1) << c.what;
        EXPECT_GE(move->cell.y, 1) << c.what;
        EXPECT_LE(move->cell.y, 5) << c.what;
    }
}

TEST(BeginnerStyle, LeavesOutAKindThatReachesNoRoadAndStopsWhenNothingDoes) {
    BeginnerField field = Field(3);
    for (int32_t c = 0; c < 7; ++c) field.free[static_cast<size_t>(1 * 7 + c)] = false;
    // Only the far row is left: the Simple tower reaches nothing from there, the Rocket does.
    field.standing = {0, 1, 1};
    const std::optional<BeginnerMove> move = NextBeginnerTower(field);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, TowerTypes::Rocket);
    EXPECT_EQ(move->cell.x, 4);

    field.kindsOpened = 1;
    EXPECT_EQ(NextBeginnerTower(field), std::nullopt);
}

}  // namespace
}  // namespace pellora
