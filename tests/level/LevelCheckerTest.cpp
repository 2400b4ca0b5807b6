/*
 * Tests the level checker by its exact reports. One sound level is kept as JSON text; each fault
 * is made in a fresh copy of it, either in the text or in the parsed record, and the returned
 * problem lines are compared in full and in order. Other tests cover extreme numbers, empty and
 * oversized fields, the limit on the report's length, the file names accepted as levels, and the
 * shipped level folder. Since the expected lines quote rows, columns and route positions of the
 * sound level, changing that level means working out most of them again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "level/LevelChecker.h"
#include "level/LevelJson.h"
#include "platform/storage/Resources.h"
#include "vocabulary/Constants.h"

namespace pellora {
namespace {

// A sound level, 9 x 7: start point 1 on the left edge, one route of eleven cells to the end
// point on the right edge, seven empty cells to build on, one of them with a tower.
//
//      0  1  2  3  4  5  6  7  8
//   0  .  .  .  .  .  .  .  .  .
//   1  A  #  #  #  #  .  .  .  .
//   2  .  s  o  o  #  o  .  .  .
//   3  .  .  .  o  #  o  .  .  .
//   4  .  .  .  o  #  #  #  #  E
//   5  .  .  .  .  .  .  .  .  .
//   6  .  .  .  .  .  .  .  .  .
constexpr const char* SOUND_LEVEL = R"({
  "field": [
    {"cells": [ 2,  2,  2,  2,  2,  2,  2,  2,  2]},
    {"cells": [10,  1,  1,  1,  1,  2,  2,  2,  2]},
    {"cells": [ 2,  0,  0,  0,  1,  0,  2,  2,  2]},
    {"cells": [ 2,  2,  2,  0,  1,  0,  2,  2,  2]},
    {"cells": [ 2,  2,  2,  0,  1,  1,  1,  1, 20]},
    {"cells": [ 2,  2,  2,  2,  2,  2,  2,  2,  2]},
    {"cells": [ 2,  2,  2,  2,  2,  2,  2,  2,  2]}
  ],
  "path1": [{"m_X": 1, "m_Y": 1}, {"m_X": 1, "m_Y": 2}, {"m_X": 1, "m_Y": 3}, {"m_X": 1, "m_Y": 4},
            {"m_X": 2, "m_Y": 4}, {"m_X": 3, "m_Y": 4}, {"m_X": 4, "m_Y": 4}, {"m_X": 4, "m_Y": 5},
            {"m_X": 4, "m_Y": 6}, {"m_X": 4, "m_Y": 7}, {"m_X": 4, "m_Y": 8}],
  "path2": [], "path3": [], "path4": [],
  "objects": [{"position": {"x": -2.5, "y": -2.25}, "type": 3}],
  "towers": [{"position": {"m_X": 2, "m_Y": 1}, "type": 1}]
})";

// Parses the text anew on each call, so a test may change its record freely. In positions m_X is
// the row and m_Y the column, here and in the Vec2Int values below: {2, 4} is row 2, column 4.
LevelData SoundLevel() { return LevelDataFromJsonText(SOUND_LEVEL, "sound"); }

// Takes the row first, then the column, and stores the code as its plain number. The cell must lie
// inside the level; nothing here tests the indexes.
void SetCell(LevelData& level, int32_t row, int32_t column, BlockType code) {
    level.field[row].cells[column] = static_cast<int32_t>(code);
}

TEST(LevelChecker, SoundLevelHasNoProblem) {
    EXPECT_EQ(LevelChecker::CheckLevelText(SOUND_LEVEL, "sound"), std::vector<std::string>{});
}

// Texts the reader cannot take: the checker passes on the reader's words, without the file name
// (the folder check puts that in front).
struct TextCase {
    const char* name;
    std::string text;
    std::string problem;
    bool whole;  // the problem is this text exactly, not only its beginning
};

// Replaces the first match only, and the match must be exact down to the spaces. If the fixture no
// longer holds the text, the test fails with that reason, instead of leaving the reader to wonder
// why an unchanged level gave no problem. ADD_FAILURE is used because it may stand in a function
// that returns a value.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at == std::string::npos)
        ADD_FAILURE() << "fixture has no '" << from << "'";
    else
        text.replace(at, from.size(), to);
    return text;
}

TEST(LevelChecker, TextThatIsNoLevelRecordGivesTheReadersProblem) {
    // The cut-off text is 11 bytes long, so the parser notices the end at byte 12, one past the
    // last. What follows that prefix is left open, while the other two messages are compared
    // whole. The shortened row is row 3 of the fixture, with one of its leading 2s taken out.
    const std::vector<TextCase> cases = {
        {"not JSON", "{\"field\": [", "not valid JSON at byte 12 (line 1, column 12): ", false},
        {"member missing", Replaced(SOUND_LEVEL, R"("path2": [], )", ""), "member \"path2\" is missing",
         true},
        {"row too short",
         Replaced(SOUND_LEVEL, "[ 2,  2,  2,  0,  1,  0,  2,  2,  2]", "[2, 2, 0, 1, 0, 2, 2, 2]"),
         "row 3 has 8 cells, row 0 has 9", true},
    };
    for (const TextCase& c : cases) {
        std::vector<std::string> problems = LevelChecker::CheckLevelText(c.text, "broken");
        // Must stop here when the count is wrong, as the lines below read problems[0].
        ASSERT_EQ(problems.size(), 1u) << c.name;
        if (c.whole)
            EXPECT_EQ(problems[0], c.problem) << c.name;
        else
            EXPECT_EQ(problems[0].substr(0, c.problem.size()), c.problem) << c.name;
    }
}

// One fault each, made in the sound level, and every line the checker says about it.
struct DataCase {
    const char* name;
    std::function<void(LevelData&)> breakIt;
    std::vector<std::string> problems;
};

// Comparing whole lists also proves what is not reported: a fault must bring no line beyond those
// given. Several cases therefore make a second change that keeps the level sound in every other
// respect, and where one fault has unavoidable consequences, the lines for these are listed too.
TEST(LevelChecker, EachKindOfFaultIsReportedWithItsPlace) {
    const std::vector<DataCase> cases = {
        {"rows of unequal length (a record made in code)",
         [](LevelData& l) { l.field[5].cells.push_back(2); },
         {"row 5 has 10 cells, row 0 has 9"}},
        {"even width",
         [](LevelData& l) {
             // Every row grows by one ground cell, so the rows stay equal in length and only the
             // even width, 10, is left to report.
             for (auto& row : l.field) row.cells.push_back(2);
         },
         {"the level is 10 columns wide: width and height must be odd, or the build cursor sits half a cell "
          "off the "
          "cells"}},
        {"even height",
         [](LevelData& l) { l.field.pop_back(); },
         {"the level is 6 rows high: width and height must be odd, or the build cursor sits half a cell off "
          "the "
          "cells"}},
        {"unknown cell code",
         [](LevelData& l) { l.field[6].cells[2] = 7; },
         {"row 6, column 2 holds the unknown cell code 7"}},
        {"a start code without a start point number",
         [](LevelData& l) { l.field[0].cells[8] = 15; },
         {"row 0, column 8 holds the unknown cell code 15"}},
        {"tower drawn into the grid",
         [](LevelData& l) { SetCell(l, 5, 0, BlockType::TowerFrost1); },
         {"row 5, column 0 holds the tower code 231 (TowerFrost1): the game refuses towers drawn into the "
          "grid; "
          "list it under \"towers\" on an empty cell"}},
        {"route longer than a route holds",
         [](LevelData& l) {
             // A 43 x 3 level: one straight road of 42 cells.
             l = LevelData(43, 3);
             // Filling with 0 leaves cells to build on, and 43 and 3 are both odd, so the length
             // is the only fault. The route runs from column 1 to column 42, the end point: 42
             // cells, two over the limit.
             for (auto& row : l.field) std::fill(row.cells.begin(), row.cells.end(), 0);
             SetCell(l, 1, 0, BlockType::StartPoint1);
             for (int32_t c = 1; c < 42; ++c) SetCell(l, 1, c, BlockType::Road);
             SetCell(l, 1, 42, BlockType::EndPoint);
             for (int32_t c = 1; c <= 42; ++c) l.path1.push_back({1, c});
         },
         {"path1 has 42 cells: a route holds at most 40"}},
        {"route leaves the grid",
         [](LevelData& l) {
             // Column 9 is the first one outside, as the columns are 0 to 8. The extra cell breaks
             // the step into it and the step out of it, which gives two lines besides the one
             // about its place. No line speaks of its code, since there is no cell to read.
             l.path1.insert(l.path1.begin() + 7, Vec2Int{4, 9});
         },
         {"path1 cell 7 (row 4, column 9) is outside the level, which has 7 rows and 9 columns",
          "path1 cell 7 (row 4, column 9) is not next to cell 6 (row 4, column 4): each step goes to the "
          "cell above, "
          "below, left or right",
          "path1 cell 8 (row 4, column 5) is not next to cell 7 (row 4, column 9): each step goes to the "
          "cell above, "
          "below, left or right"}},
        {"route skips a cell",
         [](LevelData& l) { l.path1.erase(l.path1.begin() + 5); },
         {"path1 cell 5 (row 4, column 4) is not next to cell 4 (row 2, column 4): each step goes to the "
          "cell above, "
          "below, left or right"}},
        {"route cuts a corner diagonally",
         [](LevelData& l) { l.path1.erase(l.path1.begin() + 3); },
         {"path1 cell 3 (row 2, column 4) is not next to cell 2 (row 1, column 3): each step goes to the "
          "cell above, "
          "below, left or right"}},
        {"route repeats a cell",
         [](LevelData& l) {
             // The doubled cell is followed by (1, 3), still its neighbour, so the repeat is the
             // only thing to report and not a gap as well.
             l.path1.insert(l.path1.begin() + 2, Vec2Int{1, 2});
         },
         {"path1 cell 2 (row 1, column 2) repeats cell 1"}},
        {"route runs over ground",
         [](LevelData& l) { SetCell(l, 3, 4, BlockType::PlaceToBuild); },
         {"path1 cell 5 (row 3, column 4) is off the road: that cell has code 2 (PlaceToBuild)"}},
        {"route runs over a build cell",
         [](LevelData& l) { SetCell(l, 4, 6, BlockType::None); },
         {"path1 cell 8 (row 4, column 6) is off the road: that cell has code 0 (None)"}},
        {"route runs over the end point before its end",
         [](LevelData& l) {
             // Moves the end point from (4, 8) to (4, 6), which is cell 8 of the route. Cutting
             // the route to nine cells keeps 0 to 8; stepping to (4, 7) and back then makes it
             // finish on the end point by valid steps, so only the early pass over it is reported.
             SetCell(l, 4, 8, BlockType::Road);
             SetCell(l, 4, 6, BlockType::EndPoint);
             l.path1.resize(9);  // ... (4, 6), then back off the end point
             l.path1.push_back({4, 7});
             l.path1.push_back({4, 6});
         },
         {"path1 cell 8 (row 4, column 6) is the end point but the path goes on: enemies start leaving as "
          "soon as "
          "they touch it"}},
        {"route does not reach the end point",
         [](LevelData& l) { l.path1.pop_back(); },
         {"path1 ends at row 4, column 7, not on the end point (row 4, column 8)"}},
        {"route begins away from its start point",
         [](LevelData& l) { l.path1.erase(l.path1.begin()); },
         {"path1 cell 0 (row 1, column 2) is not next to start point 1 (row 1, column 0)"}},
        {"route begins on its start point",
         [](LevelData& l) {
             // The old first cell moves to position 1 and is still next to this one, so no broken
             // step is reported.
             l.path1.insert(l.path1.begin(), Vec2Int{1, 0});
         },
         {"path1 starts on start point 1 itself (row 1, column 0): its first cell must be the road cell next "
          "to the "
          "start point, or the start marker points away from the road"}},
        {"start point without its route",
         [](LevelData& l) { SetCell(l, 6, 4, BlockType::StartPoint2); },
         {"start point 2 (code 11) at row 6, column 4 has no route: path2 is empty"}},
        {"route without its start point",
         [](LevelData& l) { l.path2 = l.path1; },
         {"path2 has no start point: no cell has code 11"}},
        {"routes not filled from path1 upward",
         [](LevelData& l) { std::swap(l.path1, l.path2); },
         {"path1 is empty but path2 is filled: routes fill path1 upward, and the game reads only path1",
          "start point 1 (code 10) at row 1, column 0 has no route: path1 is empty",
          "path2 has no start point: no cell has code 11"}},
        {"no start point",
         [](LevelData& l) {
             // The route is emptied along with the start point; if it stayed, path1 would be
             // reported as having no start point.
             SetCell(l, 1, 0, BlockType::Road);
             l.path1.clear();
         },
         {"no start point: start points are the codes 10 to 13"}},
        {"start point drawn twice",
         [](LevelData& l) { SetCell(l, 0, 1, BlockType::StartPoint1); },
         {"start point 1 (code 10) is drawn 2 times (row 0, column 1; row 1, column 0): each start point is "
          "one cell"}},
        {"no end point",
         [](LevelData& l) { SetCell(l, 4, 8, BlockType::Road); },
         {"no end point: one cell must have code 20"}},
        {"two end points",
         [](LevelData& l) { SetCell(l, 6, 8, BlockType::EndPoint); },
         {"more than one end point (row 4, column 8; row 6, column 8): a level has one"}},
        {"tower outside the grid",
         [](LevelData& l) {
             // Rows are 0 to 6, so row 7 is the first one outside.
             l.towers[0].position = {7, 1};
         },
         {"tower 0 (row 7, column 1) is outside the level, which has 7 rows and 9 columns"}},
        {"tower on the road",
         [](LevelData& l) {
             l.towers[0].position = {1, 2};
         },
         {"tower 0 (row 1, column 2) stands on code 1 (Road): towers stand on empty cells (code 0)"}},
        {"tower on ground",
         [](LevelData& l) {
             l.towers[0].position = {0, 0};
         },
         {"tower 0 (row 0, column 0) stands on code 2 (PlaceToBuild): towers stand on empty cells (code 0)"}},
        {"tower of a kind that does not exist",
         [](LevelData& l) { l.towers[0].type = static_cast<TowerTypes>(5); },
         {"tower 0 (row 2, column 1) is of kind 5: tower kinds are 1 (Simple), 2 (Rocket), 3 (Laser) and 4 "
          "(Upgrade)"}},
        {"tower of kind None",
         [](LevelData& l) { l.towers[0].type = TowerTypes::None; },
         {"tower 0 (row 2, column 1) is of kind 0: tower kinds are 1 (Simple), 2 (Rocket), 3 (Laser) and 4 "
          "(Upgrade)"}},
        {"two towers on one cell",
         [](LevelData& l) {
             l.towers.push_back({{2, 1}, TowerTypes::Laser});
         },
         {"tower 1 (row 2, column 1) stands on the same cell as tower 0"}},
        {"no empty cell at all",
         [](LevelData& l) {
             // Turns all empty cells into ground. The tower has to go too, or it would be reported
             // as standing on code 2.
             for (auto& row : l.field) std::replace(row.cells.begin(), row.cells.end(), 0, 2);
             l.towers.clear();
         },
         {"no cell to build on: towers are built on empty cells (code 0), and the level has none"}},
        {"every empty cell already has a tower",
         [](LevelData& l) {
             // The sound level has seven empty cells and its own tower stands on (2, 1); these are
             // the other six.
             for (Vec2Int p :
                  {Vec2Int{2, 2}, Vec2Int{2, 3}, Vec2Int{3, 3}, Vec2Int{4, 3}, Vec2Int{2, 5}, Vec2Int{3, 5}})
                 l.towers.push_back({p, TowerTypes::Rocket});
         },
         {"no cell to build on: every empty cell (code 0) already has a tower"}},
    };
    for (const DataCase& c : cases) {
        // Parsed again for each case, so that no fault carries over into the next one.
        LevelData level = SoundLevel();
        c.breakIt(level);
        EXPECT_EQ(LevelChecker::CheckLevelData(level), c.problems) << c.name;
    }
}

// Edited files can hold any 32-bit number; the distance between two such cells does not fit one.
TEST(LevelChecker, CellsAtTheEndsOfTheIntRangeAreOutsideAndNotNeighbours) {
    constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    LevelData level = SoundLevel();
    // The first cell is sound, so the start point gives no line. Between cells 0 and 1 and between
    // 1 and 2 the distances are huge: MAX - MIN is 4294967295, which in 32 bits would wrap to -1
    // and look like a single step. Cells 2 and 3 really are neighbours, one column apart, so cell
    // 3 is reported only as outside and as the wrong place to end.
    level.path1 = {{1, 1}, {MAX, MIN}, {MIN, MAX}, {MIN, MAX - 1}};
    level.towers[0].position = {MIN, MIN};
    const std::string size = ", which has 7 rows and 9 columns";
    EXPECT_EQ(
        LevelChecker::CheckLevelData(level),
        (std::vector<std::string>{
            "path1 cell 1 (row 2147483647, column -2147483648) is outside the level" + size,
            "path1 cell 1 (row 2147483647, column -2147483648) is not next to cell 0 (row 1, column 1): each "
            "step goes to the cell above, below, left or right",
            "path1 cell 2 (row -2147483648, column 2147483647) is outside the level" + size,
            "path1 cell 2 (row -2147483648, column 2147483647) is not next to cell 1 (row 2147483647, column "
            "-2147483648): each step goes to the cell above, below, left or right",
            "path1 cell 3 (row -2147483648, column 2147483646) is outside the level" + size,
            "path1 ends at row -2147483648, column 2147483646, not on the end point (row 4, column 8)",
            "tower 0 (row -2147483648, column -2147483648) is outside the level" + size,
        }));
}

TEST(LevelChecker, AFieldWithoutRowsOrCellsStopsAtThat) {
    // A record made without a size has no rows. The second one has three rows of width 0, yet only
    // row 0 is named: the check ends at the first of these faults, before any cell is looked at.
    LevelData noRows;
    EXPECT_EQ(LevelChecker::CheckLevelData(noRows), std::vector<std::string>{"the level has no rows"});
    LevelData noCells(0, 3);
    EXPECT_EQ(LevelChecker::CheckLevelData(noCells), std::vector<std::string>{"row 0 has no cells"});
}

// A field larger than the editor makes stops at that one line; a level wrong in every cell is
// reported by its first hundred problems and a count of the rest.
TEST(LevelChecker, ItsWorkAndItsReportStayBounded) {
    // Each size is odd by odd and breaks the limit in just one direction, so the limit is tested
    // for width and height separately. Here x is passed as the width and y as the height, unlike
    // in cell positions.
    for (Vec2Int size : {Vec2Int{61, 3}, Vec2Int{3, 61}, Vec2Int{9999, 1}}) {
        const std::vector<std::string> problems = LevelChecker::CheckLevelData(LevelData(size.x, size.y));
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_TRUE(problems[0].ends_with("a level is at most 60 by 60, as the editor makes them"))
            << problems[0];
    }
    // 59 is the largest odd size within the limit of 60, so this is the largest field that still
    // has its cells checked.
    LevelData unknown(59, 59);
    for (CellsRow& row : unknown.field)
        for (int32_t& cell : row.cells) cell = 77;
    const std::vector<std::string> problems = LevelChecker::CheckLevelData(unknown);
    // One hundred problems and the closing count make 101 lines. The cells give 59 x 59 = 3481
    // problems and the missing end point, start point and build cells three more, 3484 together;
    // less the hundred printed, 3384 are left for the last line.
    ASSERT_EQ(problems.size(), 101u);
    EXPECT_EQ(problems.front(), "row 0, column 0 holds the unknown cell code 77");
    // 59 x 59 unknown codes, no end point, no start point, nowhere to build: 3485 more.
    EXPECT_EQ(problems.back(), "and 3384 more problems like these");
}

TEST(LevelChecker, SeveralRoutesMayShareTheRoadToTheEndPoint) {
    // Start point 2 below the road of route 1 joins it at (4, 6); start point 1 walks as before.
    LevelData level = SoundLevel();
    SetCell(level, 6, 6, BlockType::StartPoint2);
    // This cell was ground; without the change path2 would be reported as off the road at its
    // first cell.
    SetCell(level, 5, 6, BlockType::Road);
    level.path2 = {{5, 6}, {4, 6}, {4, 7}, {4, 8}};
    EXPECT_EQ(LevelChecker::CheckLevelData(level), std::vector<std::string>{});
}

TEST(LevelChecker, FileNamesTheGameReads) {
    struct NameCase {
        const char* name;
        // Empty when the name is not one of a level.
        std::optional<int32_t> level;
    };
    // The names are taken at the ends of both ranges, 1 to 100 and 1001 to 1020, and just outside
    // them. 012.json is refused although 12 is in range, because each level has one spelling only;
    // the extension must be in lower case and end the name. The last number does not fit 32 bits
    // and must give no level instead of a wrapped one.
    const std::vector<NameCase> cases = {
        {"1.json", 1},
        {"100.json", 100},
        {"1001.json", 1001},
        {"1020.json", 1020},
        {"0.json", std::nullopt},
        {"101.json", std::nullopt},
        {"1000.json", std::nullopt},
        {"1021.json", std::nullopt},
        {"012.json", std::nullopt},
        {"12.JSON", std::nullopt},
        {"12.json.bak", std::nullopt},
        {".json", std::nullopt},
        {"new.json", std::nullopt},
        {"-3.json", std::nullopt},
        {"99999999999.json", std::nullopt},
    };
    for (const NameCase& c : cases) EXPECT_EQ(LevelChecker::LevelOfFileName(c.name), c.level) << c.name;
}

// The level files the game ships, every one of them, and none missing.
TEST(LevelChecker, ShippedLevelsPass) {
    LevelFolderReport report = LevelChecker::CheckFolder(Resources::Root() / "Levels", true);
    for (const LevelProblem& problem : report.problems)
        ADD_FAILURE() << problem.file << ": " << problem.message;
    // Without the count, a folder in which no level file was found could pass just by having no
    // problem to report.
    EXPECT_EQ(report.levelFilesChecked, Constants::LEVELS_COUNT + Constants::SURVIVAL_LEVELS_COUNT);
}

}  // namespace
}  // namespace pellora
