/*
 * Reads level files from the test data folder by number, follows one of them through to its
 * routes, and checks the errors for a damaged file, an absent one and text handed in directly. The
 * fixture points the shared Resources root at the test data while a test runs, and the lookups by
 * number depend on it.
 */
#include <gtest/gtest.h>

#include "level/LevelReader.h"
#include "level/LevelRoutes.h"
#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace pellora {
namespace {

// Level files of tests/data/Levels: 3 is a hand-indented 16 x 10 level with two routes, 12 is a
// compact file whose last row is one cell short.
class LevelReaderTest : public ::testing::Test {
protected:
    // The member initializer runs before the body, so the old root is saved before SetRoot
    // replaces it. Without the restore in the destructor, later tests would inherit this folder.
    LevelReaderTest() : _previousRoot(Resources::Root()) { Resources::SetRoot(PELLORA_TEST_DATA_DIR); }
    ~LevelReaderTest() override { Resources::SetRoot(_previousRoot); }

private:
    std::filesystem::path _previousRoot;
};

TEST_F(LevelReaderTest, ReadsALevelFileByNumber) {
    LogCapture log;
    LevelData level = LevelReader::GetLevelData(3);
    EXPECT_TRUE(log.Contains("Starting level 3"));

    ASSERT_EQ(level.Height(), 10);
    EXPECT_EQ(level.Width(), 16);
    EXPECT_EQ(level.Get(0, 3), static_cast<int32_t>(BlockType::StartPoint1));
    EXPECT_EQ(level.Get(9, 8), static_cast<int32_t>(BlockType::StartPoint2));
    EXPECT_EQ(level.Get(4, 12), static_cast<int32_t>(BlockType::EndPoint));
    EXPECT_EQ(level.Get(4, 15), 0);
    // From (0, 3) to (4, 12) is 4 rows and 9 columns, 13 steps, hence 14 cells with both ends
    // counted.
    ASSERT_EQ(level.path1.size(), 14u);
    EXPECT_EQ(level.path1.front(), Vec2Int(0, 3));  // row 0, column 3: the start point
    EXPECT_EQ(level.path1.back(), Vec2Int(4, 12));
    EXPECT_EQ(level.path2.size(), 10u);
    EXPECT_TRUE(level.path3.empty());
    ASSERT_EQ(level.towers.size(), 1u);
    EXPECT_EQ(level.towers[0].position, Vec2Int(2, 5));
    EXPECT_EQ(level.towers[0].type, TowerTypes::Simple);
    ASSERT_EQ(level.objects.size(), 1u);
    EXPECT_EQ(level.objects[0].position, Vec2(-6.5f, -3.25f));

    // The same file routed: start point 1 walks from its own cell towards the end point.
    auto routes = BuildLevelRoutes(level, LevelPositionOf(level.Width(), level.Height()));
    EXPECT_TRUE(log.Contains("Routes = 2"));
    ASSERT_EQ(routes.size(), 2u);
    // The top left corner is (-8, 5), so row 0, column 3 gives x = -8 + 3 + 0.5 = -4.5 and y = 5 -
    // 0.5 = 4.5. Move points count from 1, which makes 14 the last cell.
    EXPECT_EQ(routes[0]->GetMovePoint(1), Vec3(-4.5f, 4.5f, 0.0f));
    EXPECT_EQ(routes[0]->GetMovePoint(14), Vec3(4.5f, 0.5f, 0.0f));
    EXPECT_EQ(routes[1]->GetMovePoint(1), Vec3(0.5f, -4.5f, 0.0f));
    EXPECT_EQ(routes[0]->GetLastMoveDirection(), Vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(LevelReaderTest, DamagedFileNamesTheLevelAndTheRow) {
    try {
        LevelReader::GetLevelData(12);
        FAIL() << "read without an error";
    } catch (const LevelFormatError& e) {
        EXPECT_STREQ(e.what(), "Levels/12: row 3 has 14 cells, row 0 has 15");
    }
}

TEST_F(LevelReaderTest, MissingLevelIsAResourceErrorNamingIt) {
    try {
        LevelReader::GetLevelData(404);
        FAIL() << "read without an error";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Levels/404"), std::string::npos) << e.what();
    }
    EXPECT_THROW(LevelReader::GetLevelData(-1), ResourceError);
}

// Needs no fixture, as the text is passed in. The suite name differs from the fixture's because
// GoogleTest does not allow TEST and TEST_F in one suite.
TEST(LevelReader, TextFromElsewhereIsNamedByItsSource) {
    EXPECT_EQ(LevelReader::ResourceName(1005), "Levels/1005");
    try {
        // The later members are absent too; the error names path1, the first of them.
        LevelReader::ReadLevelText(R"({"field":[{"cells":[1]}]})", "/tmp/levels/40.json");
        FAIL() << "read without an error";
    } catch (const LevelFormatError& e) {
        EXPECT_STREQ(e.what(), R"(/tmp/levels/40.json: member "path1" is missing)");
    }
}

}  // namespace
}  // namespace pellora
