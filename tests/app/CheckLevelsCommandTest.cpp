/*
 * Runs the check-levels command in-process through RunCommandLine and compares its exit code,
 * stdout and stderr with exact expected text. CheckLevels captures all three in a CommandRun, and
 * Lines splits stdout where a test looks at single lines. Exit code 0 stands for a folder without
 * problems, 1 for problems found and 2 for bad arguments. The folders checked are the broken test
 * data, temporary folders filled by the test, or Levels under the resources root, which
 * ResourcesAt swaps for one test and then puts back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora {
namespace {

struct CommandRun {
    // No test expects -1, so a code that was never set cannot pass for a real result.
    int code = -1;
    std::string out;
    std::string err;
};

// Takes the arguments by value, so putting the command name in front leaves the caller's list
// alone.
CommandRun CheckLevels(std::vector<std::string> args) {
    args.insert(args.begin(), "check-levels");
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    CommandRun run;
    run.code = RunCommandLine(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// A final newline adds no empty entry, and empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

const std::filesystem::path BROKEN = std::filesystem::path(PELLORA_TEST_DATA_DIR) / "broken_levels";

// Replaces a file already at the target, where copy_file would otherwise throw. Other failures
// still throw and so fail the test.
void Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

// Points the game's resources at a folder of the test's own for as long as it lives.
class ResourcesAt {
public:
    // The old root is read in the initializer list, before the body replaces it; read later, it
    // would already be the new one.
    explicit ResourcesAt(const std::filesystem::path& root) : _previous(Resources::Root()) {
        Resources::SetRoot(root);
    }
    ~ResourcesAt() { Resources::SetRoot(_previous); }

private:
    std::filesystem::path _previous;
};

TEST(CheckLevelsCommand, NamesEveryFileAndWhatIsWrongWithIt) {
    CommandRun run = CheckLevels({BROKEN.string()});
    EXPECT_EQ(run.code, 1);
    const std::string dir = BROKEN.string() + "/";
    // The order is checked too: levels come by number, 3 before 1004, though "1004.json" sorts
    // first as text, and names that are no level come last. 101 falls in the gap between 100 and
    // 1001.
    EXPECT_EQ(
        Lines(run.out),
        (std::vector<std::string>{
            dir + "3.json: path1 cell 5 (row 4, column 4) is not next to cell 4 (row 2, column 4): each step "
                  "goes to the cell above, below, left or right",
            dir + "3.json: tower 0 (row 1, column 2) stands on code 1 (Road): towers stand on empty cells "
                  "(code 0)",
            dir +
                "1004.json: not valid JSON at byte 301 (line 8, column 21): syntax error while parsing value "
                "- unexpected end of input; expected '[', '{', or a literal",
            dir + "101.json: not a level file: the game reads level N from N.json (campaign levels are 1 to "
                  "100, survival levels 1001 to 1020)",
            dir + "notes.txt: not a level file: the game reads level N from N.json (campaign levels are 1 to "
                  "100, survival levels 1001 to 1020)",
        }));
    // 3.json has two problems, so five lines come from four files. The sound 2.json in the same
    // folder gets no line and is not counted.
    EXPECT_EQ(run.err, "pellora3 check-levels: 5 problems in 4 files\n");
}

// Files that are no level text at all: each is one line, at once. A FIFO was once opened and
// waited on for ever; a file larger than any level was read whole before anything was said.
TEST(CheckLevelsCommand, OddFilesAreOneLineEachAndNeverWaitedOn) {
    TemporaryFolder folder;
    // Nothing opens this FIFO for writing, so a plain blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo((folder.Path() / "12.json").c_str(), 0600), 0);
    // A folder with a level's name adds no line of its own: the count below stays at two.
    std::filesystem::create_directory(folder.Path() / "13.json");
    {
        // 5 << 20 is 5242880 spaces, past the limit of 4194304 bytes. The inner block closes the
        // stream, so the file has its full size before the command looks at it.
        std::ofstream big(folder.Path() / "14.json");
        big << "{\"field\": [";
        big << std::string(5 << 20, ' ');
    }
    CommandRun run = CheckLevels({folder.Path().string()});
    EXPECT_EQ(run.code, 1);
    const std::string dir = folder.Path().string() + "/";
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0],
              dir + "12.json: cannot be read: \"" + dir + "12.json\" is a FIFO, not a regular file");
    EXPECT_EQ(lines[1], dir + "14.json: cannot be read: \"" + dir +
                            "14.json\" is larger than the 4194304 bytes it may have");
}

TEST(CheckLevelsCommand, AFolderOfSoundLevelsPasses) {
    TemporaryFolder folder;
    Copy(BROKEN / "2.json", folder.Path() / "2.json");
    // The same content must pass under a campaign number and under a survival number.
    Copy(BROKEN / "2.json", folder.Path() / "1017.json");
    CommandRun run = CheckLevels({folder.Path().string()});
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out, "checked 2 level files in " + folder.Path().string() + ": no problems\n");
    EXPECT_EQ(run.err, "");
}

// Only the game's own folder must hold every level; any other folder may hold a few.
TEST(CheckLevelsCommand, TheGamesOwnFolderMustHoldEveryLevel) {
    TemporaryFolder root;
    std::filesystem::create_directory(root.Path() / "Levels");
    Copy(BROKEN / "2.json", root.Path() / "Levels" / "2.json");
    // Declared after root and so destroyed before it: the old resources root is back before the
    // temporary folder goes.
    ResourcesAt resources(root.Path());

    // The second round names the same folder with an extra "." in its path: it must still be
    // recognised as the game's own, and the messages keep the spelling given.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{(root.Path() / "." / "Levels").string()}}) {
        CommandRun run = CheckLevels(args);
        EXPECT_EQ(run.code, 1);
        std::vector<std::string> lines = Lines(run.out);
        // 100 campaign and 20 survival levels make 120; only 2.json is there, so 119 are missing
        // and level 3 follows level 1.
        ASSERT_EQ(lines.size(), 119u);
        const std::string dir =
            (args.empty() ? (root.Path() / "Levels") : std::filesystem::path(args[0])).string();
        EXPECT_EQ(lines.front(),
                  dir + "/1.json: missing: the game has campaign level 1 and reads it from this file");
        EXPECT_EQ(lines[1],
                  dir + "/3.json: missing: the game has campaign level 3 and reads it from this file");
        EXPECT_EQ(lines.back(),
                  dir + "/1020.json: missing: the game has survival level 1020 and reads it from this file");
    }

    TemporaryFolder elsewhere;
    Copy(BROKEN / "2.json", elsewhere.Path() / "2.json");
    EXPECT_EQ(CheckLevels({elsewhere.Path().string()}).code, 0);
}

// Reads the resources root that the test program runs with, so it relies on ResourcesAt having
// restored it.
TEST(CheckLevelsCommand, TheShippedLevelsPass) {
    CommandRun run = CheckLevels({});
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out,
              "checked 120 level files in " + (Resources::Root() / "Levels").string() + ": no problems\n");
}

TEST(CheckLevelsCommand, BadArgumentsAreOneLineAndExitTwo) {
    TemporaryFolder folder;
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // passed where a folder is expected.
    std::ofstream(folder.Path() / "2.json") << "{}";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{(folder.Path() / "missing").string()},
         "pellora3 check-levels: '" + (folder.Path() / "missing").string() +
             "' is not a folder of level files\n"},
        {{(folder.Path() / "2.json").string()},
         "pellora3 check-levels: '" + (folder.Path() / "2.json").string() +
             "' is not a folder of level files\n"},
        {{"--ascii"}, "pellora3 check-levels: unknown option '--ascii'\n"},
        {{folder.Path().string(), "more"}, "pellora3 check-levels: unexpected argument 'more'\n"},
    };
    for (const Case& c : cases) {
        CommandRun run = CheckLevels(c.args);
        EXPECT_EQ(run.code, 2) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace pellora
