/*
 * Checks the conversion between a LevelData record and its JSON text in both directions. One small
 * record is compared with a text spelled out by hand; another is turned into a JSON tree, damaged
 * in one place and read back to see which message comes out. The reader is given a source name
 * such as "Levels/7", and the expected messages start with it. Refused texts raise
 * LevelFormatError, while misuse of the record itself raises standard exceptions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/LevelJson.h"
#include "platform/core/Log.h"

namespace pellora {
namespace {

// Two rows, two routes, a decoration and a tower: small enough to spell out the exact text.
LevelData SmallLevel() {
    LevelData level;
    level.field = {CellsRow{{10, 1, 20}}, CellsRow{{2, 0, 231}}};
    level.path1 = {{0, 0}, {0, 1}, {0, 2}};
    level.path2 = {{2, 9}};
    // 1.5 and -0.25 are exact in binary but 0.1f is not: widened to double it would print as
    // 0.10000000149011612, so the expected 0.1 shows that the writer prints at float precision.
    level.objects = {LevelObject{{1.5f, -0.25f}, 7}, LevelObject{{0.1f, -2.0f}, 0}};
    level.towers = {TowerObject{{4, 7}, TowerTypes::Rocket}};
    return level;
}

constexpr const char* SMALL_LEVEL_TEXT =
    R"({"field":[{"cells":[10,1,20]},{"cells":[2,0,231]}],)"
    R"("path1":[{"m_X":0,"m_Y":0},{"m_X":0,"m_Y":1},{"m_X":0,"m_Y":2}],"path2":[{"m_X":2,"m_Y":9}],)"
    R"("path3":[],"path4":[],)"
    R"("objects":[{"position":{"x":1.5,"y":-0.25},"type":7},{"position":{"x":0.1,"y":-2.0},"type":0}],)"
    R"("towers":[{"position":{"m_X":4,"m_Y":7},"type":2}]})";

TEST(LevelJson, WritesTheExactCompactText) {
    // Member order, m_X before m_Y (row, then column), enumerations as integers, floats in their
    // shortest form, no whitespace: the text the editor produces.
    EXPECT_EQ(LevelDataToJsonText(SmallLevel()), SMALL_LEVEL_TEXT);
}

// A round trip alone would pass if writer and reader shared a mistake, such as swapping m_X and
// m_Y both ways. Reading the hand-written text and checking single fields closes that gap.
TEST(LevelJson, ReadsBackWhatItWrites) {
    LevelData level = SmallLevel();
    EXPECT_EQ(LevelDataFromJsonText(LevelDataToJsonText(level), "test"), level);
    // Indented text, as a designer might save it by hand, reads the same.
    EXPECT_EQ(LevelDataFromJsonText(LevelDataToJson(level).dump(4), "test"), level);
    // The literal text reads into the record field by field (not only "whatever we wrote").
    LevelData read = LevelDataFromJsonText(SMALL_LEVEL_TEXT, "test");
    EXPECT_EQ(read.path2.front(), Vec2Int(2, 9));
    EXPECT_EQ(read.towers.front().type, TowerTypes::Rocket);
    EXPECT_EQ(read.objects[1].position, Vec2(0.1f, -2.0f));
    EXPECT_EQ(read.Get(1, 2), 231);
}

// The constructor takes columns first, then rows: (15, 11) gives 11 rows of 15 zero cells. The
// expected text also fixes that empty lists are written as [] instead of being dropped.
TEST(LevelJson, BlankRecordHasEmptyListsInFileOrder) {
    LevelData level(15, 11);
    ASSERT_EQ(level.Height(), 11);
    EXPECT_EQ(level.Width(), 15);
    // Parentheses matter here: braces would make a vector of the two elements 15 and 0.
    for (const auto& row : level.field) EXPECT_EQ(row.cells, std::vector<int32_t>(15, 0));

    std::string text = LevelDataToJsonText(level);
    std::string row = R"({"cells":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})";
    std::string rows = row;
    for (int i = 1; i < 11; ++i) rows += "," + row;
    EXPECT_EQ(text, R"({"field":[)" + rows +
                        R"(],"path1":[],"path2":[],"path3":[],"path4":[],"objects":[],"towers":[]})");
    EXPECT_EQ(LevelDataFromJsonText(text, "test"), level);
}

// SmallLevel has rows 0 and 1 and columns 0 to 2, so row 2 and column 3 are the first indices past
// the end. Path numbers follow the member names path1 to path4, hence 5 is refused.
TEST(LevelJson, RecordHelpersGuardTheirArguments) {
    LevelData level = SmallLevel();
    EXPECT_EQ(level.Get(0, 2), 20);
    EXPECT_THROW(level.Get(2, 0), std::out_of_range);
    EXPECT_THROW(level.Get(0, 3), std::out_of_range);
    EXPECT_THROW(level.Get(-1, 0), std::out_of_range);
    EXPECT_THROW(level.Path(5), std::out_of_range);
    EXPECT_THROW(LevelData(-1, 3), std::invalid_argument);
    EXPECT_EQ(LevelData().Width(), 0);

    level.objects[0].position.x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(LevelDataToJsonText(level), std::invalid_argument);  // would be written as null
}

// A well-formed level of 4 rows of 15 cells to break one thing at a time.
OrderedJson GoodLevel() {
    // The cases below index into this record, so it needs field row 3, path1 cell 1, object 0 and
    // tower 0.
    LevelData level(15, 4);
    level.path1 = {{0, 0}, {0, 1}};
    level.objects = {LevelObject{{1.0f, 2.0f}, 3}};
    level.towers = {TowerObject{{1, 1}, TowerTypes::Laser}};
    return LevelDataToJson(level);
}

// One way to damage a good level. breakIt changes the JSON tree in place, and message is the
// complete text the error must carry.
struct BrokenLevelCase {
    const char* name;
    std::function<void(OrderedJson&)> breakIt;
    const char* message;
};

// Each case applies one change to a fresh GoodLevel and sends the result through the text reader.
// Row 0 sets the width the other rows are measured against: removing one of the 15 cells of row 3
// reports 14 against 15. The size limit comes before that comparison, since a row 0 of 61 cells
// above rows of 15 is reported as too large and not as uneven.
TEST(LevelJson, ShapeErrorsNameTheLevelAndWhatIsWrong) {
    // The out-of-range numbers are valid JSON that the record cannot hold: 3000000000 is above the
    // int32_t maximum of 2147483647, and 1e39 fits a double but is above the largest float, about
    // 3.4e38.
    const BrokenLevelCase cases[] = {
        {"missing path", [](OrderedJson& j) { j.erase("path2"); }, R"(Levels/7: member "path2" is missing)"},
        {"missing field", [](OrderedJson& j) { j.erase("field"); }, R"(Levels/7: member "field" is missing)"},
        {"short row", [](OrderedJson& j) { j["field"][3]["cells"].erase(0); },
         "Levels/7: row 3 has 14 cells, row 0 has 15"},
        {"long row", [](OrderedJson& j) { j["field"][1]["cells"].push_back(0); },
         "Levels/7: row 1 has 16 cells, row 0 has 15"},
        {"no rows", [](OrderedJson& j) { j["field"] = OrderedJson::array(); },
         R"(Levels/7: member "field" has no rows)"},
        {"empty rows", [](OrderedJson& j) { j["field"] = OrderedJson::parse(R"([{"cells":[]}])"); },
         "Levels/7: row 0 has no cells"},
        {"towers not a list", [](OrderedJson& j) { j["towers"] = OrderedJson::object(); },
         R"(Levels/7: member "towers" must be an array, found an object)"},
        {"field not a list", [](OrderedJson& j) { j["field"] = 3; },
         R"(Levels/7: member "field" must be an array, found 3)"},
        {"row not a record", [](OrderedJson& j) { j["field"][2] = OrderedJson::array(); },
         "Levels/7: row 2 must be an object, found an array"},
        {"row without cells", [](OrderedJson& j) { j["field"][2].erase("cells"); },
         R"(Levels/7: row 2: member "cells" is missing)"},
        {"text cell", [](OrderedJson& j) { j["field"][1]["cells"][2] = "x"; },
         "Levels/7: row 1 cell 2 must be an integer, found a string"},
        {"fractional cell", [](OrderedJson& j) { j["field"][1]["cells"][2] = 1.5; },
         "Levels/7: row 1 cell 2 must be an integer, found 1.5"},
        {"huge cell", [](OrderedJson& j) { j["field"][1]["cells"][2] = 3000000000u; },
         "Levels/7: row 1 cell 2 must be an integer from -2147483648 to 2147483647, found 3000000000"},
        {"very negative cell", [](OrderedJson& j) { j["field"][0]["cells"][0] = -3000000000ll; },
         "Levels/7: row 0 cell 0 must be an integer from -2147483648 to 2147483647, found -3000000000"},
        {"route cell without column", [](OrderedJson& j) { j["path1"][1].erase("m_Y"); },
         R"(Levels/7: path1 cell 1: member "m_Y" is missing)"},
        {"route cell not a pair", [](OrderedJson& j) { j["path1"][0] = 5; },
         "Levels/7: path1 cell 0 must be an object, found 5"},
        {"tower kind as text", [](OrderedJson& j) { j["towers"][0]["type"] = "Laser"; },
         R"(Levels/7: tower 0: member "type" must be an integer, found a string)"},
        {"tower without position", [](OrderedJson& j) { j["towers"][0].erase("position"); },
         R"(Levels/7: tower 0: member "position" is missing)"},
        {"tower row null", [](OrderedJson& j) { j["towers"][0]["position"]["m_X"] = nullptr; },
         R"(Levels/7: tower 0 position: member "m_X" must be an integer, found null)"},
        {"decoration position as list",
         [](OrderedJson& j) {
             // The braces become a JSON array of two numbers, because a list turns into an object
             // only when its entries are pairs that start with a string.
             j["objects"][0]["position"] = {1, 2};
         },
         R"(Levels/7: object 0: member "position" must be an object, found an array)"},
        {"decoration x not a number", [](OrderedJson& j) { j["objects"][0]["position"]["x"] = true; },
         R"(Levels/7: object 0 position: member "x" must be a number, found true)"},
        {"decoration x beyond float", [](OrderedJson& j) { j["objects"][0]["position"]["y"] = 1e39; },
         R"(Levels/7: object 0 position: member "y" is too large, found 1e+39)"},
        {"decoration without type", [](OrderedJson& j) { j["objects"][0].erase("type"); },
         R"(Levels/7: object 0: member "type" is missing)"},
        {"not a record", [](OrderedJson& j) { j = OrderedJson::array(); },
         "Levels/7: the level must be a JSON object, found an array"},
        // Larger than the editor makes them: refused before a cell is read.
        {"too many rows",
         [](OrderedJson& j) {
             while (j["field"].size() < 9999) j["field"].push_back(j["field"][0]);
         },
         "Levels/7: the level is 15 columns by 9999 rows: a level is at most 60 by 60, as the editor makes "
         "them"},
        {"row 0 too long",
         [](OrderedJson& j) {
             while (j["field"][0]["cells"].size() < 61) j["field"][0]["cells"].push_back(0);
         },
         "Levels/7: the level is 61 columns by 4 rows: a level is at most 60 by 60, as the editor makes "
         "them"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderedJson json = GoodLevel();
        c.breakIt(json);
        // If the read returns, the failure is recorded without leaving the loop, so the remaining
        // cases still run. An exception of another type is not caught here and fails the test.
        try {
            LevelDataFromJsonText(json.dump(), "Levels/7");
            ADD_FAILURE() << "read without an error";
        } catch (const LevelFormatError& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.Source(), "Levels/7");
        }
    }
}

struct BadTextCase {
    const char* name;
    std::string text;
    const char* message;  // exact, or the start of it when the parser's own words follow
    bool wholeMessage;
};

TEST(LevelJson, TextThatIsNotJsonNamesWhereTheParserStopped) {
    const BadTextCase cases[] = {
        {"second line", "{\n\"field\": ]",
         "Levels/9: not valid JSON at byte 12 (line 2, column 10): syntax error", false},
        {"cut short", LevelDataToJsonText(LevelData(3, 2)).substr(0, 30),
         "Levels/9: not valid JSON at byte 31 (line 1, column 31): ", false},
        {"empty file", "", "Levels/9: not valid JSON at byte 1 (line 1, column 1): ", false},
        {"number overflow", R"({"field":1e400})", "Levels/9: not valid JSON: number overflow parsing '1e400'",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LevelDataFromJsonText(c.text, "Levels/9");
            ADD_FAILURE() << "read without an error";
        } catch (const LevelFormatError& e) {
            std::string what = e.what();
            if (c.wholeMessage) {
                EXPECT_EQ(what, c.message);
            } else {
                // With start 0, rfind can match only at the beginning, so this asks whether the
                // message starts with the expected text. The size check then makes sure that
                // something follows it.
                EXPECT_EQ(what.rfind(c.message, 0), 0u) << what;
                EXPECT_GT(what.size(), std::string(c.message).size()) << "the parser's reason is missing";
            }
        }
    }
}

// What a message quotes of a text is cut short: a string without its closing quote would
// otherwise be quoted whole, and a text longer than any level is refused unread.
TEST(LevelJson, MessagesQuoteOnlyABoundedPieceOfTheText) {
    const std::string unterminated = "{\"field\": \"" + std::string(1000000, 'x');
    // The spaces alone reach MAX_TEXT_BYTES, so the characters around them push the text over the
    // limit. Quotes and braces are closed, so the syntax gives no reason to refuse it.
    const std::string oversized =
        R"({"field":[],"objects":")" + std::string(LevelData::MAX_TEXT_BYTES, ' ') + "\"}";
    for (const std::string* text : {&unterminated, &oversized}) {
        try {
            LevelDataFromJsonText(*text, "Levels/9");
            ADD_FAILURE() << "read without an error";
        } catch (const LevelFormatError& e) {
            const std::string what = e.what();
            EXPECT_LT(what.size(), 300u) << what.substr(0, 300);
            EXPECT_EQ(what.find('\n'), std::string::npos);
        }
    }
}

// The brackets balance, so only the depth is unusual. A reader that called itself once per level
// could run out of stack, which would end the whole test program instead of raising an exception.
TEST(LevelJson, DeeplyNestedTextIsRefusedWithoutCrashing) {
    std::string text(200000, '[');
    text += std::string(200000, ']');
    EXPECT_THROW(LevelDataFromJsonText(text, "Levels/9"), LevelFormatError);
}

TEST(LevelJson, UnknownMembersAreIgnoredWithAWarning) {
    OrderedJson json = GoodLevel();
    json["author"] = "someone";
    json["towers"][0]["level"] = 3;
    json["path1"][0]["z"] = 0;
    LogCapture log;
    LevelData read = LevelDataFromJsonText(json.dump(), "Levels/7");
    // Comparing with a read of the untouched level shows that the extra members, placed in the
    // level, a tower and a route cell, leave no trace in the record.
    EXPECT_EQ(read, LevelDataFromJson(GoodLevel(), "Levels/7"));
    EXPECT_TRUE(log.Contains(R"(Levels/7: unknown member "author" ignored)"));
    EXPECT_TRUE(log.Contains(R"(Levels/7: tower 0: unknown member "level" ignored)"));
    EXPECT_TRUE(log.Contains(R"(Levels/7: path1 cell 0: unknown member "z" ignored)"));
}

TEST(LevelJson, AnyTowerKindNumberIsCarried) {
    // Whether a kind exists is for the level checker; the format keeps what the file says.
    OrderedJson json = GoodLevel();
    json["towers"][0]["type"] = 5;
    LevelData read = LevelDataFromJson(json, "Levels/7");
    EXPECT_EQ(static_cast<int32_t>(read.towers[0].type), 5);
    EXPECT_EQ(LevelDataToJson(read)["towers"][0]["type"], 5);
}

}  // namespace
}  // namespace pellora
