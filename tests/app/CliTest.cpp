/*
 * Checks the command line at two depths. RunInProcess calls RunCommandLine with string streams,
 * which is quick and covers most cases; RunBinary starts the built program through the shell and
 * reads its output back from files. Both return a CliResult, so the same checks fit either. The
 * rule behind the tests is 0 for success, 1 for output that cannot be written and 2 for a mistake
 * in the arguments, which leaves stdout empty and puts exactly one line on stderr. The ArgParse
 * tests cover the helpers for numbers, printable text and options.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ArgParse.h"
#include "app/Cli.h"
#include "app/Command.h"
#include "platform/services/Version.h"

namespace pellora {
namespace {

struct CliResult {
    // RunBinary also gives -1 when the program did not exit normally, for example when a signal
    // ended it.
    int code = -1;
    std::string out;
    std::string err;
};

CliResult RunInProcess(const std::vector<std::string>& args) {
    // Empty, so a command that reads its input meets the end at once instead of waiting.
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    CliResult result;
    result.code = RunCommandLine(args, in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// Exactly one line, newline-terminated: what the command line promises for every mistake.
::testing::AssertionResult IsOneLine(const std::string& text) {
    // The empty test must come first, as back() on an empty string is undefined. Both other tests
    // are needed: "a\nb" has one break but not at the end, "a\nb\n" ends well but has two.
    if (text.empty() || text.back() != '\n' || std::count(text.begin(), text.end(), '\n') != 1) {
        return ::testing::AssertionFailure() << "not one line: [" << text << "]";
    }
    return ::testing::AssertionSuccess();
}

// The order matters here: the list is compared element by element with the members as they stand
// in the output.
const std::vector<std::string> WAVE_MEMBERS = {
    "number", "type", "enemiesCount", "defaultEnemiesCount", "enemyHealth", "enemyPrice", "enemyDamage"};

TEST(CliWaves, LevelOnePrintsItsTenWavesInMemberOrder) {
    CliResult r = RunInProcess({"waves", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // ordered_json keeps members in the order of the text. The plain json type sorts them by name,
    // which would hide the order this test is about.
    const auto waves = nlohmann::ordered_json::parse(r.out);
    ASSERT_TRUE(waves.is_array());
    // Stops the test if the count is wrong, since waves[9] is read further down.
    ASSERT_EQ(waves.size(), 10u);
    for (size_t i = 0; i < waves.size(); ++i) {
        std::vector<std::string> members;
        for (const auto& item : waves[i].items()) members.push_back(item.key());
        EXPECT_EQ(members, WAVE_MEMBERS) << "wave " << i + 1;
        // Numbers count from 1, the array from 0: waves[0] has number 1.
        EXPECT_EQ(waves[i]["number"], i + 1);
    }
    const auto& last = waves[9];
    EXPECT_EQ(last["type"], 4);  // StrongSlow, as its number
    EXPECT_EQ(last["enemiesCount"], 1);
    EXPECT_EQ(last["defaultEnemiesCount"], 10);
    EXPECT_EQ(last["enemyHealth"], 47);
    EXPECT_EQ(last["enemyPrice"], 50);
    EXPECT_EQ(last["enemyDamage"], 5);
}

TEST(CliWaves, SurvivalLevelPrintsAHundredWaves) {
    CliResult r = RunInProcess({"waves", "1001"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto waves = nlohmann::json::parse(r.out);
    ASSERT_EQ(waves.size(), 100u);
    // Index 99 is the hundredth wave, the last one.
    EXPECT_EQ(waves[99]["enemyHealth"], 20193);
    EXPECT_EQ(waves[99]["enemyPrice"], 66);
}

TEST(CliWaves, BadLevelIsOneLineNamingTheRangesAndExitTwo) {
    // Covers the edges of both ranges (0, 101, 1000, 1021), a number too big for 32 bits, and text
    // that a loose parser would take: spaces, a plus sign, trailing letters, hexadecimal and
    // exponents. "-5" and "-" must be answered as bad levels, not as unknown options.
    const std::vector<std::string> levels = {"0", "abc", "12x", "99999999999", "-5",   "101", "1000", "1021",
                                             "",  " 5",  "+5",  "5 ",          "0x10", "1e3", "-"};
    for (const std::string& level : levels) {
        CliResult r = RunInProcess({"waves", level});
        EXPECT_EQ(r.code, 2) << "[" << level << "]";
        EXPECT_EQ(r.out, "") << "[" << level << "]";
        EXPECT_TRUE(IsOneLine(r.err)) << "[" << level << "]";
        EXPECT_NE(r.err.find("1 to 100"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("1001 to 1020"), std::string::npos) << r.err;
        // The message shows the level as Printable renders it, so the search uses the same form.
        EXPECT_NE(r.err.find(Printable(level)), std::string::npos)
            << "does not name [" << level << "]: " << r.err;
    }
}

TEST(CliWaves, ArgumentMistakes) {
    // In turn: no level, one argument too many, and an unknown option in its long and short form.
    const std::vector<std::vector<std::string>> lines = {
        {"waves"},
        {"waves", "1", "2"},
        {"waves", "--level"},
        {"waves", "-x"},
    };
    for (const auto& line : lines) {
        CliResult r = RunInProcess(line);
        EXPECT_EQ(r.code, 2) << line.size();
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(IsOneLine(r.err));
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with the command's name and does not search the rest.
        EXPECT_EQ(r.err.rfind("pellora3 waves: ", 0), 0u) << r.err;
    }
}

TEST(CliWaves, TypedControlCharactersDoNotReachTheTerminal) {
    // Holds an escape sequence that clears a terminal, a line break and a carriage return. Echoed
    // as typed, it would act on the screen or split the message; the break is caught by IsOneLine,
    // the other two by the searches below.
    CliResult r = RunInProcess({"waves", "\x1b[2J\nrm -rf /\r"});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(IsOneLine(r.err));
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.err.find('\r'), std::string::npos);
}

TEST(CliWaves, OutputThatCannotBeWrittenIsAFailure) {
    std::istringstream in;
    // A stream without a buffer is in the bad state from the start. The command has to look at the
    // stream's state after writing to notice; err is a separate stream, so the message still gets
    // out.
    std::ostream broken(nullptr);  // every write fails
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine({"waves", "1"}, in, broken, err), 1);
    EXPECT_TRUE(IsOneLine(err.str()));
}

TEST(CliTop, HelpListsEveryCommandAndVersionNamesTheProgram) {
    for (const char* flag : {"--help", "-h"}) {
        CliResult r = RunInProcess({flag});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        // Goes through the command table itself, so a command added there is checked here without
        // a change to this test.
        for (const Command& command : Commands()) {
            EXPECT_NE(r.out.find(std::string(command.name)), std::string::npos) << command.name;
        }
        EXPECT_NE(r.out.find("--version"), std::string::npos);
        EXPECT_NE(r.out.find("--level N"), std::string::npos);
    }
    CliResult v = RunInProcess({"--version"});
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.out, std::string("pellora3 ") + PELLORA_VERSION + "\n");

    CliResult waveHelp = RunInProcess({"waves", "--help"});
    EXPECT_EQ(waveHelp.code, 0);
    EXPECT_EQ(waveHelp.out.rfind("usage: pellora3 waves LEVEL", 0), 0u) << waveHelp.out;
}

TEST(CliTop, MistakesAreOneLineAndExitTwo) {
    // Beyond plain unknown names, this has an option without its value, an empty name, a good
    // option followed by a bad one, and a known command in capitals, since names are matched by
    // case.
    const std::vector<std::vector<std::string>> lines = {
        {"frobnicate"}, {"--bogus"}, {"--level"}, {""}, {"--seed", "1", "--nope"}, {"WAVES", "1"},
    };
    for (const auto& line : lines) {
        CliResult r = RunInProcess(line);
        EXPECT_EQ(r.code, 2) << line.front();
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(IsOneLine(r.err)) << line.front();
    }
}

TEST(CliTop, CommandsNotInThisBuildSaySo) {
    for (const Command& command : Commands()) {
        // A command whose run is empty is listed but cannot be run; only those are tried here.
        if (command.run) continue;
        CliResult r = RunInProcess({std::string(command.name)});
        EXPECT_EQ(r.code, 2) << command.name;
        EXPECT_TRUE(IsOneLine(r.err)) << command.name;
        EXPECT_NE(r.err.find("not in this build"), std::string::npos) << r.err;
    }
}

TEST(ArgParse, Int32IsStrict) {
    // The result is an optional, and an empty one equals no number, so these lines also check that
    // the text was accepted.
    EXPECT_EQ(ParseInt32("0"), 0);
    EXPECT_EQ(ParseInt32("1020"), 1020);
    // Leading zeros do not switch to octal.
    EXPECT_EQ(ParseInt32("007"), 7);
    EXPECT_EQ(ParseInt32("-5"), -5);
    EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
    EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
    // The whole text must be the number: nothing before or after it, no plus sign, and nothing one
    // past either limit, as 2147483648 and -2147483649 are.
    for (const char* text :
         {"", "-", "+1", " 1", "1 ", "2147483648", "-2147483649", "0x10", "1e3", "1.0", "--1"}) {
        EXPECT_FALSE(ParseInt32(text).has_value()) << "[" << text << "]";
    }
}

TEST(ArgParse, PrintableTextIsShortAndClean) {
    EXPECT_EQ(Printable("abc"), "abc");
    // Line break, tab and the delete character (0x7f) each become one question mark, so the length
    // stays the same.
    EXPECT_EQ(Printable("a\nb\tc\x7f"), "a?b?c?");
    const std::string longText(100, 'x');
    // At most 40 bytes are kept, and the dots come on top of them.
    EXPECT_EQ(Printable(longText), std::string(40, 'x') + "...");
    // A cut never leaves half of a two-byte character ("é" is C3 A9).
    std::string accents;
    // 30 characters of two bytes each make 60 bytes, well over the 40 that are kept.
    for (int i = 0; i < 30; ++i) accents += "\xC3\xA9";
    EXPECT_EQ(Printable(accents), accents.substr(0, 40) + "...");              // 20 whole characters
    EXPECT_EQ(Printable("x" + accents), "x" + accents.substr(0, 38) + "...");  // 19 and a half: the half goes
    EXPECT_TRUE(LooksLikeOption("--x"));
    EXPECT_TRUE(LooksLikeOption("-h"));
    // A lone dash and a dash before digits count as values. That lets a negative number reach the
    // check for its value and be named there.
    EXPECT_FALSE(LooksLikeOption("-"));
    EXPECT_FALSE(LooksLikeOption("-12"));
    EXPECT_FALSE(LooksLikeOption("12"));
}

// The built program, for what only a process shows: exit codes and the split of stdout and stderr.
CliResult RunBinary(const std::string& arguments) {
    // Together with the process id this gives each call a folder of its own, also when several
    // test processes run at the same time.
    static int counter = 0;
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) /
        ("pellora_cli_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    // The paths are in single quotes so that spaces in them survive, and must not contain such a
    // quote themselves. The arguments are left bare for the shell to split: "waves 1" arrives as
    // two. Input comes from /dev/null, so nothing waits for a keyboard.
    const std::string command = std::string("'") + PELLORA_BINARY + "' " + arguments + " >'" +
                                (dir / "out").string() + "' 2>'" + (dir / "err").string() + "' </dev/null";
    const int status = std::system(command.c_str());
    CliResult result;
    // system returns a wait status, not the exit code; the code can be taken from it only after a
    // normal exit.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto read = [](const std::filesystem::path& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    // system has waited for the program to end, so both files are complete. They must be read
    // before the folder is removed.
    result.out = read(dir / "out");
    result.err = read(dir / "err");
    std::filesystem::remove_all(dir);
    return result;
}

TEST(CliProgram, WaveTablesAndExitCodes) {
    CliResult one = RunBinary("waves 1");
    ASSERT_EQ(one.code, 0) << one.err;
    EXPECT_EQ(nlohmann::json::parse(one.out).size(), 10u);

    CliResult survival = RunBinary("waves 1001");
    ASSERT_EQ(survival.code, 0) << survival.err;
    EXPECT_EQ(nlohmann::json::parse(survival.out).size(), 100u);

    for (const char* level : {"0", "abc"}) {
        CliResult bad = RunBinary(std::string("waves ") + level);
        EXPECT_EQ(bad.code, 2) << level;
        EXPECT_EQ(bad.out, "");
        EXPECT_TRUE(IsOneLine(bad.err)) << level;
    }

    CliResult version = RunBinary("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("pellora3 ") + PELLORA_VERSION + "\n");
}

TEST(CliProgram, FullDiskIsReportedNotSwallowed) {
    // /dev/full is a Linux device on which every write fails as if the disk were full. Systems
    // without it skip the test.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // Buffered output may fail only when it is flushed, so the program has to check after that to
    // notice. stderr is thrown away, as only the exit code is tested.
    const std::string command = std::string("'") + PELLORA_BINARY + "' waves 1001 >/dev/full 2>/dev/null";
    const int status = std::system(command.c_str());
    // WEXITSTATUS means something only after a normal exit, hence the ASSERT.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace pellora
