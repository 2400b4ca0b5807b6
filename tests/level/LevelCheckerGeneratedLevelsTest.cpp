#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "level/LevelChecker.h"
#include "level/LevelJson.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelRecipe.h"
#include "levelgen/LevelText.h"
#include "platform/storage/Resources.h"
#include "vocabulary/Constants.h"

namespace pellora {
namespace {

int32_t StartPoints(const LevelData& level) {
    int32_t starts = 0;
    for (const auto& row : level.field)
        for (int32_t code : row.cells) starts += code >= 10 && code <= 13;
    return starts;
}

int32_t FreeBuildCells(const LevelData& level) {
    int32_t free = 0;
    for (int32_t r = 0; r < level.Height(); ++r)
        for (int32_t c = 0; c < level.Width(); ++c) {
            bool taken = false;
            for (const TowerObject& tower : level.towers) taken = taken || tower.position == Vec2Int{r, c};
            free += level.Get(r, c) == 0 && !taken;
        }
    return free;
}

TEST(GeneratedLevels, SameSeedSameTextOtherSeedOtherLevel) {
    for (int32_t level : {2, 10, 57, 99, 1013}) {
        const std::string first = LevelFileText(LevelGenerator::GenerateLevel(level, 11));
        EXPECT_EQ(LevelFileText(LevelGenerator::GenerateLevel(level, 11)), first) << "level " << level;
        EXPECT_NE(LevelFileText(LevelGenerator::GenerateLevel(level, 12)), first) << "level " << level;
    }
    // Levels draw their own numbers: one level's layout does not depend on which others were made.
    EXPECT_NE(LevelFileText(LevelGenerator::GenerateLevel(20, 11)),
              LevelFileText(LevelGenerator::GenerateLevel(21, 11)));
}

// Every level the game has, as the shipped seed makes it: it passes the checker, its file reads
// back to the same record, and it keeps the promises the campaign makes.
TEST(GeneratedLevels, EveryLevelPassesAndKeepsItsRecipe) {
    for (int32_t number : GameLevels()) {
        SCOPED_TRACE("level " + std::to_string(number));
        const LevelRecipe recipe = RecipeFor(number);
        const LevelData level = LevelGenerator::GenerateLevel(number, LEVELGEN_SEED);
        EXPECT_EQ(LevelChecker::CheckLevelData(level), std::vector<std::string>{});
        EXPECT_EQ(LevelDataFromJsonText(LevelFileText(level), "generated"), level);

        EXPECT_EQ(level.Width(), recipe.width);
        EXPECT_EQ(level.Height(), recipe.height);
        EXPECT_EQ(StartPoints(level), recipe.startPoints);
        EXPECT_GE(level.path1.size(), static_cast<size_t>(recipe.routeMin));
        EXPECT_LE(level.path1.size(), static_cast<size_t>(recipe.routeMax));
        EXPECT_GE(FreeBuildCells(level), recipe.buildCells * 3 / 4);
        EXPECT_LE(FreeBuildCells(level), recipe.buildCells);
        EXPECT_EQ(level.towers.size(), static_cast<size_t>(recipe.towers));
        for (const TowerObject& tower : level.towers) {
            EXPECT_GE(static_cast<int32_t>(tower.type), 1);
            EXPECT_LE(static_cast<int32_t>(tower.type), Constants::GetTowerOpened(number));
        }
        EXPECT_FALSE(level.objects.empty());
    }
}

// A variant is another layout of the same recipe: as sound as the first, the same kind of field,
// and the same again when drawn again.
TEST(GeneratedLevels, AVariantIsAnotherLayoutOfTheSameRecipe) {
    for (int32_t number : {12, 57, 81, 1007}) {
        SCOPED_TRACE("level " + std::to_string(number));
        const LevelData first = LevelGenerator::GenerateLevel(number, LEVELGEN_SEED, 0);
        const LevelData other = LevelGenerator::GenerateLevel(number, LEVELGEN_SEED, 3);
        EXPECT_EQ(LevelChecker::CheckLevelData(other), std::vector<std::string>{});
        EXPECT_NE(LevelFileText(other), LevelFileText(first));
        EXPECT_EQ(LevelFileText(LevelGenerator::GenerateLevel(number, LEVELGEN_SEED, 3)),
                  LevelFileText(other));
        EXPECT_EQ(other.Width(), first.Width());
        EXPECT_EQ(other.Height(), first.Height());
        EXPECT_EQ(StartPoints(other), StartPoints(first));
    }
}

// The level files the game ships are what the generator makes of their recipes (but for the ones
// drawn by hand): a recipe changed without the files written again would leave the balance report, and
// every test of a recipe, about levels nobody plays.
// Levels drawn by hand (in the editor) instead of generated.
const std::set<int32_t> HAND_DRAWN_LEVELS = {1};

TEST(GeneratedLevels, TheShippedFilesAreWhatTheRecipesMake) {
    for (int32_t number : GameLevels()) {
        if (HAND_DRAWN_LEVELS.contains(number)) continue;
        SCOPED_TRACE("level " + std::to_string(number));
        std::ifstream in(Resources::Root() / "Levels" / (std::to_string(number) + ".json"), std::ios::binary);
        ASSERT_TRUE(in.good());
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), LevelFileText(LevelGenerator::GenerateLevel(number, LEVELGEN_SEED)));
    }
}

TEST(GeneratedLevels, CampaignRecipesKeepTheirPromises) {
    for (int32_t level = 1; level <= 5; ++level) EXPECT_EQ(RecipeFor(level).startPoints, 1) << level;
    // Every wave comes from all start points at once there.
    EXPECT_GE(RecipeFor(10).startPoints, 2);
    EXPECT_GE(RecipeFor(30).startPoints, 2);
    for (int32_t level : GameLevels()) {
        const LevelRecipe recipe = RecipeFor(level);
        EXPECT_EQ(recipe.width % 2, 1) << level;
        EXPECT_EQ(recipe.height % 2, 1) << level;
        EXPECT_LE(recipe.routeMax, Constants::MAX_LEVEL_MOVE_POINTS_COUNT) << level;
        EXPECT_LE(recipe.routeMin, recipe.routeMax) << level;
    }
}

TEST(GeneratedLevels, ARecipeItCannotMakeIsRefusedWithTheLevelNamed) {
    LevelRecipe evenWidth = RecipeFor(12);
    evenWidth.width = 16;
    LevelRecipe fiveStarts = RecipeFor(12);
    fiveStarts.startPoints = 5;
    for (const LevelRecipe& recipe : {evenWidth, fiveStarts}) {
        try {
            LevelGenerator::Generate(recipe, 1);
            ADD_FAILURE() << "generated";
        } catch (const LevelGenerationError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("level 12: ", 0), 0u) << error.what();
        }
    }
}

TEST(GeneratedLevels, AsciiMapShowsTheField) {
    LevelData level(9, 9);
    for (auto& row : level.field) std::fill(row.cells.begin(), row.cells.end(), 2);
    level.field[4].cells = {10, 1, 1, 1, 1, 1, 1, 1, 20};
    level.field[3].cells[2] = 0;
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
