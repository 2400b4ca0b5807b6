// The game's own options are read before any window opens: a mistake is one clear line, never a
// window of the wrong size or a level that does not exist.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ArgParse.h"
#include "app/EditorCommand.h"
#include "app/GameOptions.h"
#include "app/WindowGame.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora {
namespace {

// Lets UsageError through: the tests of mistakes catch it, and in the other tests it would end the
// test as a failure.
GameOptions Parse(const std::vector<std::string>& args) { return ParseGameOptions(CommandArgs(args)); }

TEST(GameOptions, EveryOptionIsRead) {
    // The level, window size, seed and verbose values differ from what the empty command line
    // gives below, so an ignored option would show.
    const GameOptions o = Parse({"--level", "1007", "--window", "800x600", "--fullscreen", "--data-dir",
                                 "/tmp/p3", "--lang", "ru", "--mute", "--dev", "--seed", "42", "--verbose"});
    EXPECT_EQ(o.level, 1007);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/p3"));
    EXPECT_EQ(o.language, "ru");
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.dev);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.verbose);

    // Level and seed stay empty when not given, which keeps "no choice" apart from a number; the
    // window size falls back to 1280x720.
    const GameOptions none = Parse({});
    EXPECT_FALSE(none.verbose);
    EXPECT_FALSE(none.level.has_value());
    EXPECT_EQ(none.windowWidth, 1280);
    EXPECT_EQ(none.windowHeight, 720);
    EXPECT_FALSE(none.seed.has_value());
}

// The game needs --verbose to go from Warning to Info, while the editor is at Info with or without
// it.
TEST(GameOptions, InfoLinesReachStderrWithVerboseAndInTheEditor) {
    EXPECT_EQ(StderrLevelFor(Parse({})), LogLevel::Warning);
    EXPECT_EQ(StderrLevelFor(Parse({"--verbose"})), LogLevel::Info);
    const std::vector<std::string> edit{"12"}, editVerbose{"--verbose"};
    EXPECT_EQ(StderrLevelFor(ParseEditorOptions(CommandArgs(edit))), LogLevel::Info);
    EXPECT_EQ(StderrLevelFor(ParseEditorOptions(CommandArgs(editVerbose))), LogLevel::Info);
}

TEST(GameOptions, MistakesNameWhatIsWrong) {
    struct Case {
        // Needs at least one entry, because the trace below calls front().
        std::vector<std::string> args;
        const char* message;  // part of the one-line message
    };
    // A size with a missing half, such as "800x", gets the message about the form, while
    // "-800x600" is read as two numbers and fails on the range. Level 101 lies just past the last
    // campaign level. "EN" shows that language codes must match in case.
    const std::vector<Case> cases = {
        {{"--level", "101"}, "101"},
        {{"--level", "0"}, "0"},
        {{"--level"}, "needs a value"},
        {{"--window", "800"}, "such as 1280x720"},
        {{"--window", "800x"}, "such as 1280x720"},
        {{"--window", "x600"}, "such as 1280x720"},
        {{"--window", "-800x600"}, "320 to 16384"},
        {{"--window", "100x100"}, "320 to 16384"},
        {{"--window", "99999x600"}, "320 to 16384"},
        {{"--lang", "xx"}, "one of en, ru, de, fr, es, pt, it, pl, tr, zh, ja, ko, not 'xx'"},
        {{"--lang", "EN"}, "not 'EN'"},
        {{"--data-dir", ""}, "needs a folder"},
        {{"--seed", "-1"}, "-1"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"play"}, "unknown command 'play'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        try {
            Parse(c.args);
            // Reached only when Parse returned. ADD_FAILURE does not leave the loop, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace pellora

namespace pellora {
namespace {

TEST(GameOptionsLevelFile, ALevelFileIsReadBeforeAnyWindowOpens) {
    const std::string good = std::string(PELLORA_TEST_DATA_DIR) + "/Levels/2.json";
    // A level file and a level number may be given together, and neither replaces the other.
    const GameOptions o =
        ParseGameOptions(CommandArgs(std::vector<std::string>{"--level-file", good, "--level", "7"}));
    EXPECT_EQ(o.levelFile, std::filesystem::path(good));
    EXPECT_EQ(o.level, 7);

    struct Case {
        std::string file;
        std::string start;  // the message begins so and names the file
    };
    const std::string missing = std::string(PELLORA_TEST_DATA_DIR) + "/Levels/none.json";
    // Lives until the end of the test, so the broken file is still there when the loop parses it.
    TemporaryFolder folder;
    const std::string broken = (folder.Path() / "broken.json").string();
    // The text stops inside the cells array, so the file exists but is not valid JSON. Without the
    // assertion, a failed write would turn this case into a second missing file.
    ASSERT_TRUE(FileIO::WriteAtomically(broken, "{ \"field\": [ {\"cells\": [1, 2").ok);
    // The missing file's message is fixed up to and including its path; for the broken one only
    // the option's name in front is, and the check for the path covers the rest.
    for (const Case& c : std::vector<Case>{{missing, "--level-file: there is no file " + missing},
                                           {broken, "--level-file: "}}) {
        SCOPED_TRACE(c.file);
        try {
            ParseGameOptions(CommandArgs(std::vector<std::string>{"--level-file", c.file}));
            ADD_FAILURE() << "taken";
        } catch (const UsageError& e) {
            const std::string message = e.what();
            // rfind with position 0 can match only at the very start, so 0 means the message
            // begins with c.start.
            EXPECT_EQ(message.rfind(c.start, 0), 0u) << message;
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace pellora
