// The editor's command line: a level to open or none, the window and data folder, nothing else.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ArgParse.h"
#include "app/EditorCommand.h"

namespace pellora {
namespace {

// Takes only what follows the command name, so an empty list is the editor started with nothing. A
// UsageError passes through to the test.
GameOptions Parse(const std::vector<std::string>& args) { return ParseEditorOptions(CommandArgs(args)); }

TEST(EditorOptions, ALevelOrABlankOneWithTheWindowAndDataFolder) {
    const GameOptions blank = Parse({});
    EXPECT_TRUE(blank.editor);
    // No level is an empty optional rather than a number, which is how a blank level is told from
    // a level to open.
    EXPECT_FALSE(blank.level.has_value());
    const GameOptions twelve = Parse({"12", "--window", "900x700", "--data-dir", "/tmp/e"});
    EXPECT_EQ(twelve.level, 12);
    EXPECT_EQ(twelve.windowWidth, 900);
    EXPECT_EQ(twelve.dataDir, std::filesystem::path("/tmp/e"));
    EXPECT_EQ(Parse({"1020"}).level, 1020);
}

TEST(EditorOptions, WhatTheEditorHasNoUseForIsAMistake) {
    // Numbers just outside the campaign range, a word, two levels, then options. ParseGameOptions
    // takes --level, --dev, --seed and --fullscreen; here a level is given without an option and
    // the others are refused.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"0"},
                                                                                      {"101"},
                                                                                      {"twelve"},
                                                                                      {"12", "13"},
                                                                                      {"--level", "12"},
                                                                                      {"--dev"},
                                                                                      {"--seed", "3"},
                                                                                      {"--fullscreen"}}) {
        SCOPED_TRACE(args.front());
        EXPECT_THROW(Parse(args), UsageError);
    }
}

TEST(EditorOptions, ABlankLevelOfAnySizeSavedWhereAsked) {
    const GameOptions sized = Parse({"--size", "9x7", "--out", "/tmp/mine.json"});
    // The optional is dereferenced next, so an empty one has to stop the test here.
    ASSERT_TRUE(sized.blankSize.has_value());
    // Columns first, then rows: 9x7 is 9 wide and 7 high.
    EXPECT_EQ(*sized.blankSize, std::make_pair(9, 7));
    EXPECT_EQ(sized.outFile, std::filesystem::path("/tmp/mine.json"));
    // Unlike --size, --out also goes with a level that is opened.
    EXPECT_EQ(Parse({"12", "--out", "twelve.json"}).outFile, std::filesystem::path("twelve.json"));

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The shape of the value is judged before its limits: "9" and "9xseven" get the example, while
    // 2x7 and 9x61 read well and fail on an edge outside 3 to 60, one on each side.
    for (const Case& c : std::vector<Case>{
             {{"--size", "9"}, "--size needs columns x rows such as 15x11, not '9'"},
             {{"--size", "9xseven"}, "--size needs columns x rows such as 15x11, not '9xseven'"},
             {{"--size", "2x7"}, "--size edges must be 3 to 60 cells, not '2x7'"},
             {{"--size", "9x61"}, "--size edges must be 3 to 60 cells, not '9x61'"},
             {{"--size"}, "option --size needs a value (WxH)"},
             {{"--out", ""}, "--out needs a file"},
             {{"12", "--size", "9x7"}, "--size is for a blank level, not with a level to edit"},
             {{"--level-file", "x.json"}, ""}}) {
        SCOPED_TRACE(c.args.front());
        try {
            Parse(c.args);
            // Reached only if Parse returned without throwing.
            ADD_FAILURE() << "taken";
        } catch (const UsageError& e) {
            // An empty message means that only the refusal counts, not its wording.
            if (!c.message.empty()) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        }
    }
}

}  // namespace
}  // namespace pellora
