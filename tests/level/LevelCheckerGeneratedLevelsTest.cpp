/*
 * Tests the level generator from two sides. Small plans written here are laid out, and their
 * grids, routes and refusal messages are compared with values worked out by hand; the shipped
 * level files are compared byte for byte with what the generator makes from its fixed seed. Most
 * plan tests start from one shared small plan and change a few fields, so altering that plan
 * shifts the expected cells and messages of several tests. A change to the generator's output or
 * to its text form needs the shipped files written again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "level/LevelChecker.h"
#include "level/LevelJson.h"
#include "level/LevelReader.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelPlan.h"
#include "levelgen/LevelText.h"
#include "platform/storage/Resources.h"
#include "vocabulary/Constants.h"

namespace pellora {
namespace {

// A route begins with row,column, and a move is a direction with a number of cells. "1,0 R5 D2 L5"
// goes from (1, 0) to (1, 5), (3, 5) and (3, 0): 5 + 2 + 5 = 12 cells, the start not counted.
LevelPlan SmallPlan() {
    LevelPlan plan;
    plan.level = 7;
    plan.width = 7;
    plan.height = 5;
    plan.routes = {"1,0 R5 D2 L5"};
    plan.plots = 4;
    return plan;
}

TEST(GeneratedLevels, SameSeedSameTextAndTheShippedFilesAreWhatThePlansMake) {
    EXPECT_EQ(LevelFileText(LevelGenerator::GenerateLevel(12, 11)),
              LevelFileText(LevelGenerator::GenerateLevel(12, 11)));
    for (int32_t number : GameLevels()) {
        SCOPED_TRACE("level " + std::to_string(number));
        // Binary mode keeps the line ends as they are on disk; text mode would translate them on
        // Windows and spoil the byte comparison.
        std::ifstream in(Resources::Root() / "Levels" / (std::to_string(number) + ".json"), std::ios::binary);
        ASSERT_TRUE(in.good());
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), LevelFileText(LevelGenerator::GenerateLevel(number, LEVELGEN_SEED)));
    }
}

// What the player sees of the field is mostly roads, build cells and the ground between them:
// at most a fifth of any campaign field, and a tenth of the median one, is ground out of play.
TEST(GeneratedLevels, ShippedFieldsAreNoLargerThanTheirRoadsNeed) {
    std::vector<double> shares;
    for (int32_t number : GameLevels()) {
        SCOPED_TRACE("level " + std::to_string(number));
        const LevelData level = LevelReader::GetLevelData(number);
        EXPECT_EQ(LevelChecker::CheckLevelData(level), std::vector<std::string>{});
        const double share = LevelGenerator::GrassOutOfPlay(level);
        EXPECT_LE(share, 0.20);
        if (Constants::IsCampaignLevel(number)) shares.push_back(share);
        for (const TowerObject& tower : level.towers) {
            EXPECT_GE(static_cast<int32_t>(tower.type), 1);
            EXPECT_LE(static_cast<int32_t>(tower.type), Constants::GetTowerOpened(number));
        }
    }
    ASSERT_EQ(shares.size(), static_cast<size_t>(Constants::LEVELS_COUNT));
    // Only the element at size / 2 has to reach its sorted place, so a full sort is not needed.
    // With an even number of shares this is the upper of the two middle ones.
    std::nth_element(shares.begin(), shares.begin() + shares.size() / 2, shares.end());
    EXPECT_LE(shares[shares.size() / 2], 0.10);
}

TEST(GeneratedLevels, GroundOutOfPlayCountsGroundWithGroundAllAround) {
    struct Case {
        const char* what;
        std::vector<std::vector<int32_t>> field;
        double share;
    };
    // The share is taken of the whole field, not of its ground: the corner case has 14 ground
    // cells but divides by 15. Diagonal neighbours count too, which is why the corner build cell
    // has three.
    const Case cases[] = {
        {"all ground", {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}, 1.0},
        // An edge cell counts its neighbours inside the field only.
        {"a road across the middle", {{2, 2, 2}, {1, 1, 1}, {2, 2, 2}}, 0.0},
        // The build cell and its three neighbours are in play, the other eleven cells not.
        {"a build cell in a corner", {{0, 2, 2, 2, 2}, {2, 2, 2, 2, 2}, {2, 2, 2, 2, 2}}, 11.0 / 15.0},
        {"no ground", {{0, 1}, {1, 0}}, 0.0},
    };
    for (const Case& c : cases) {
        LevelData level;
        for (const auto& row : c.field) level.field.push_back({row});
        EXPECT_DOUBLE_EQ(LevelGenerator::GrassOutOfPlay(level), c.share) << c.what;
    }
}

TEST(GeneratedLevels, APlanIsLaidOutAsWritten) {
    LevelPlan plan = SmallPlan();
    plan.towers = {{{4, 3}, TowerTypes::Rocket}};
    const LevelData level = LevelGenerator::Generate(plan, 1);
    EXPECT_EQ(level.Width(), 7);
    EXPECT_EQ(level.Height(), 5);
    EXPECT_EQ(level.Get(1, 0), static_cast<int32_t>(BlockType::StartPoint1));
    EXPECT_EQ(level.path1.size(), 12u);
    EXPECT_EQ(level.path1.back(), (Vec2Int{3, 0}));
    EXPECT_EQ(level.Get(3, 0), static_cast<int32_t>(BlockType::EndPoint));
    EXPECT_EQ(level.towers, (std::vector<TowerObject>{{{4, 3}, TowerTypes::Rocket}}));
    // The four build cells added are the ones between the two stretches, reaching six road cells or more.
    int32_t between = 0;
    for (int32_t c = 1; c <= 4; ++c) between += level.Get(2, c) == 0;
    EXPECT_EQ(between, 4);
}

TEST(GeneratedLevels, RoadsCrossJoinAndTurnAsThePlanSays) {
    // Down, round and back across its own road: the crossing is walked twice.
    LevelPlan crossing = SmallPlan();
    crossing.width = 7;
    crossing.height = 7;
    // Down 4 from (0, 3) to (4, 3), right to (4, 5), up to (2, 5), then left 5 to (2, 0). The last
    // stretch meets the first at (2, 3), so that cell is in the route twice.
    crossing.routes = {"0,3 D4 R2 U2 L5"};
    crossing.plots = 0;
    crossing.cells = {{5, 5}};
    const LevelData crossed = LevelGenerator::Generate(crossing, 1);
    EXPECT_EQ(std::count(crossed.path1.begin(), crossed.path1.end(), Vec2Int{2, 3}), 2);

    // A second road that joins the first follows it to the end point.
    LevelPlan joined = SmallPlan();
    // U1 from (4, 4) lands on (3, 4), a cell of the first road, and J takes over the rest of that
    // road from there.
    joined.routes = {"1,0 R5 D2 L5", "4,4 U1 J"};
    const LevelData merged = LevelGenerator::Generate(joined, 1);
    EXPECT_EQ(merged.path2, (std::vector<Vec2Int>{{3, 4}, {3, 3}, {3, 2}, {3, 1}, {3, 0}}));

    // Turned: rows and columns swap, and every route cell with them.
    LevelPlan turned = SmallPlan();
    turned.turn = 4;
    const LevelData plain = LevelGenerator::Generate(SmallPlan(), 1);
    const LevelData swapped = LevelGenerator::Generate(turned, 1);
    EXPECT_EQ(swapped.Width(), plain.Height());
    EXPECT_EQ(swapped.Height(), plain.Width());
    ASSERT_EQ(swapped.path1.size(), plain.path1.size());
    for (size_t k = 0; k < plain.path1.size(); ++k)
        EXPECT_EQ(swapped.path1[k], (Vec2Int{plain.path1[k].y, plain.path1[k].x}));
}

TEST(GeneratedLevels, APlanItCannotLayOutIsRefusedWithTheLevelNamed) {
    struct Case {
        const char* what;
        void (*change)(LevelPlan&);
        const char* message;
    };
    // The field has columns 0 to 6, so R9 from column 0 first leaves it at column 7. Its 7 x 5 =
    // 35 cells cannot hold 40 build cells.
    const Case cases[] = {
        {"even width", [](LevelPlan& p) { p.width = 8; }, "odd by odd"},
        {"off the field", [](LevelPlan& p) { p.routes = {"1,0 R9"}; },
         "route 1 leaves the field at row 1, column 7"},
        {"onto a start",
         [](LevelPlan& p) {
             // Up 2 from (3, 6) gives (1, 6), and left 6 ends on (1, 0), where route 1 starts.
             p.routes = {"1,0 R5 D2 L5", "3,6 U2 L6"};
         },
         "runs onto a start point"},
        {"nowhere",
         [](LevelPlan& p) {
             p.routes = {"1,0 R5 D2 L5", "4,4 R1"};
         },
         "neither on the end point nor with J"},
        {"garden on the road",
         [](LevelPlan& p) {
             // The garden is given at (0, 0) but the message names (1, 0): a garden covers more
             // than the cell it is given by.
             p.gardens = {{0, 0}};
         },
         "garden on a road, at row 1, column 0"},
        {"too many build cells", [](LevelPlan& p) { p.plots = 40; }, "asks for 40 build cells"},
        {"unknown move", [](LevelPlan& p) { p.routes = {"1,0 X3"}; }, "unknown move 'X3'"},
    };
    for (const Case& c : cases) {
        LevelPlan plan = SmallPlan();
        c.change(plan);
        try {
            LevelGenerator::Generate(plan, 1);
            ADD_FAILURE() << c.what << ": generated";
        } catch (const LevelGenerationError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the very start, so this tests
            // a prefix. The 7 is the small plan's level number.
            EXPECT_EQ(message.rfind("level 7: ", 0), 0u) << c.what << ": " << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(GeneratedLevels, AsciiMapShowsTheField) {
    LevelData level(9, 9);
    for (auto& row : level.field) std::fill(row.cells.begin(), row.cells.end(), 2);
    level.field[4].cells = {10, 1, 1, 1, 1, 1, 1, 1, 20};
    level.field[3].cells[2] = 0;
    // This empty cell gets the laser below, so the map shows l here and the heading counts only
    // the cell in row 3 as free.
    level.field[5].cells[4] = 0;
    level.path1 = {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}};
    level.towers = {{{5, 4}, TowerTypes::Laser}};
    level.objects = {{Vec2(-3.0f, 3.1f), 1}};  // row 1, column 1
    EXPECT_EQ(AsciiMap(level, "tiny"),
              "tiny: 9 x 9, 1 free build cells, 1 towers, 1 decorations; routes 8\n"
              "  . . . . . . . . .\n"
              "  . * . . . . . . .\n"
              "  . . . . . . . . .\n"
              "  . . o . . . . . .\n"
              "  A # # # # # # # E\n"
              "  . . . . l . . . .\n"
              "  . . . . . . . . .\n"
              "  . . . . . . . . .\n"
              "  . . . . . . . . .\n");
}

}  // namespace
}  // namespace pellora
