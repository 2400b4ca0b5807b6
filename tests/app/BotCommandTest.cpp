/*
 * Drives the bot command through RunCommandLine inside the test process and checks its exit code,
 * its JSON lines, its error text and the progress it leaves. Bot() is the shared way in: the tests
 * of the command pass it arguments and examine the BotRun it returns. Where stored progress
 * matters, the run gets a temporary data folder, which is opened with Prefs once the run is over.
 * The BotWorkers and BotOptions tests call their functions directly and play no level.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ArgParse.h"
#include "app/BotCommand.h"
#include "app/BotWorkers.h"
#include "app/Cli.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora {
namespace {

using Json = nlohmann::ordered_json;

// What one run left behind: the exit code, standard output parsed line by line in the order
// printed, and the error text as it came. The code starts at -1, so a BotRun that was never filled
// does not look like a success.
struct BotRun {
    int code = -1;
    std::vector<Json> lines;
    std::string err;
};

// Takes the arguments by value because it puts "bot" in front of them, as the command line would
// have it. The input stream is empty, and output and errors go to separate streams, so a message
// among the results shows up as a line that is not JSON.
BotRun Bot(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "bot");
    std::istringstream in;
    std::ostringstream out, err;
    BotRun r;
    r.code = RunCommandLine(arguments, in, out, err);
    r.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, a bad line gives a discarded value instead of throwing, so
        // the check below can show the line itself and the rest are still read.
        Json j = Json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
        r.lines.push_back(std::move(j));
    }
    return r;
}

TEST(BotCommand, WinsTheFirstLevelAndTheFirstWithTwoRoadsAtOnce) {
    // Level 1 opens under the tutorial overlay with the Simple tower only; level 10 sends every
    // wave down both of its roads at once with all four kinds open.
    const BotRun r = Bot({"1", "10", "--seed", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u);
    // Json here is ordered_json, which keeps keys as they were written. Comparing the vectors
    // therefore pins the names, their order and the absence of extra keys.
    const std::vector<std::string> keys = {"level",   "won",  "stars",       "lives", "wave",
                                           "maxWave", "gold", "gameSeconds", "wallMs"};
    for (size_t i = 0; i < r.lines.size(); ++i) {
        const Json& line = r.lines[i];
        std::vector<std::string> found;
        for (const auto& [key, value] : line.items()) found.push_back(key);
        EXPECT_EQ(found, keys) << line;
        EXPECT_EQ(line["level"], i == 0 ? 1 : 10);
        EXPECT_EQ(line["won"], true) << line;
        EXPECT_GE(line["stars"].get<int>(), 1) << line;
        EXPECT_LE(line["stars"].get<int>(), 3) << line;
        EXPECT_GT(line["lives"].get<int>(), 0) << line;
        // A won level has been played to its last wave, so the two numbers must meet.
        EXPECT_EQ(line["wave"], line["maxWave"]) << line;
        EXPECT_GE(line["gold"].get<int>(), 0) << line;
        // Ten or twenty waves take minutes of game time, however fast the bot plays.
        EXPECT_GT(line["gameSeconds"].get<double>(), 60.0) << line;
        EXPECT_GE(line["wallMs"].get<int>(), 0) << line;
    }
}

TEST(BotCommand, TheSameSeedPlaysTheSameGame) {
    const BotRun a = Bot({"2", "--seed", "5"});
    const BotRun b = Bot({"2", "--seed", "5"});
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    ASSERT_EQ(a.lines.size(), 1u);
    ASSERT_EQ(b.lines.size(), 1u);
    Json first = a.lines[0], second = b.lines[0];
    // wallMs is real time and differs from run to run, so it is dropped before the lines are
    // compared. gameSeconds stays in, as game time must repeat with the seed.
    first.erase("wallMs");
    second.erase("wallMs");
    EXPECT_EQ(first, second);
}

TEST(BotCommand, ADataFolderKeepsTheProgressOfTheLevelsPlayed) {
    TemporaryFolder data;
    const BotRun r = Bot({"1", "--data-dir", data.Path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    ASSERT_EQ(r.lines[0]["won"], true);
    // The win went through the game's own result handling into the progress store.
    Prefs prefs(data.Path());
    const auto& values = prefs.Values();
    // Stops the test here if the key is missing, because at() below would throw.
    ASSERT_TRUE(values.contains("LevelFinished"));
    EXPECT_EQ(values.at("LevelFinished"), 1);
    EXPECT_EQ(values.at("LevelStars1"), r.lines[0]["stars"].get<int>());
}

// Progress the run was asked to keep and could not: the store says so once, the run exits 1. In
// place of prefs.json something that is no file (a FIFO would once hang the run for ever), or a
// data folder that cannot be made, where every save of the level fails.
TEST(BotCommand, ProgressThatCannotBeKeptIsSaidOnceAndFailsTheRun) {
    TemporaryFolder tmp;
    // Creates prefs.json itself as a folder, since create_directories makes each part of the path.
    std::filesystem::create_directories(tmp.Path() / "folder" / "prefs.json");
    // A plain file under this name makes "file/data" impossible to create, as its parent is no
    // folder.
    std::ofstream(tmp.Path() / "file") << "in the way";
    struct Case {
        const char* name;
        std::filesystem::path dataDir;
        size_t resultLines;  // the bot stops before the first level when nothing can be saved
        const char* says;
    };
    std::filesystem::create_directories(tmp.Path() / "withfifo");
    // mkfifo makes only the last part of its path, so the folder around it is created first.
    ASSERT_EQ(::mkfifo((tmp.Path() / "withfifo" / "prefs.json").c_str(), 0600), 0);
    // Two levels are asked for in each case, so a count of 1 also shows that the run gave no
    // result for the second level once saving had failed.
    const Case cases[] = {
        {"a FIFO as prefs.json", tmp.Path() / "withfifo", 0, "is a FIFO, not a regular file"},
        {"a folder as prefs.json", tmp.Path() / "folder", 0, "is a folder, not a regular file"},
        {"a file in place of the folder", tmp.Path() / "file" / "data", 1, "cannot create the folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the run, so the count below holds this run's messages
        // alone.
        LogCapture log;
        const BotRun r = Bot({"1", "2", "--data-dir", c.dataDir.string()});
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_EQ(r.lines.size(), c.resultLines);
        size_t errors = 0;
        // Adds 1 for each line at Warning or above. Lesser lines may be there in any number
        // without upsetting the "said once" check.
        for (const LogLine& line : log.Lines()) errors += line.level >= LogLevel::Warning;
        EXPECT_EQ(errors, 1u);
        EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(),
                                [&](const LogLine& l) { return l.text.find(c.says) != std::string::npos; }));
    }
}

TEST(BotCommand, TheWaveTraceAccountsForEveryLifeLost) {
    // Level 5 is the first with every kind of wave; each wave's line comes before the level's.
    const BotRun r = Bot({"5", "--seed", "1", "--waves"});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_FALSE(r.lines.empty());
    const Json& result = r.lines.back();
    ASSERT_TRUE(result.contains("won")) << result;
    const int waves = result["wave"].get<int>();
    // One line for each wave reached and one for the result. The loop below indexes by wave
    // number, so a wrong count has to end the test here.
    ASSERT_EQ(r.lines.size(), static_cast<size_t>(waves) + 1);
    int livesLost = 0;
    for (int n = 1; n <= waves; ++n) {
        const Json& line = r.lines[static_cast<size_t>(n - 1)];
        EXPECT_EQ(line["level"], 5) << line;
        EXPECT_EQ(line["wave"], n) << line;
        EXPECT_GE(line["gold"].get<int>(), 0) << line;
        ASSERT_EQ(line["towers"].size(), 4u) << line;
        int shooting = 0;
        // Sums the first three of the four tower counts. The fourth is left out, as those towers
        // do not shoot.
        for (int k = 0; k < 3; ++k) shooting += line["towers"][static_cast<size_t>(k)].get<int>();
        // The first wave waits for the first tower; a shooting tower is at level 1 at least.
        EXPECT_GE(shooting, 1) << line;
        EXPECT_GE(line["levels"].get<int>(), shooting) << line;
        EXPECT_GE(line["healthLeft"].get<double>(), 0.0) << line;
        EXPECT_LE(line["healthLeft"].get<double>(), 1.0) << line;
        livesLost += line["livesLost"].get<int>();
    }
    // Every life the level took went to one of its waves.
    EXPECT_EQ(livesLost, 20 - result["lives"].get<int>()) << result;
}

TEST(BotCommand, ALevelWithProblemsIsReportedAndTheOthersStillPlayed) {
    TemporaryFolder data, assets;
    std::filesystem::create_directories(assets.Path() / "Levels");
    // Level 1 as shipped; level 2 with its end point drawn over, so no route can end.
    std::filesystem::copy_file(Resources::Root() / "Levels" / "1.json", assets.Path() / "Levels" / "1.json");
    Json level2 = Json::parse(std::ifstream(Resources::Root() / "Levels" / "2.json"));
    // Replaces every cell with code 20, so no end point is left however many the level had.
    for (Json& row : level2["field"])
        for (Json& cell : row["cells"])
            if (cell == 20) cell = 1;
    const std::filesystem::path file = assets.Path() / "Levels" / "2.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the bot reads it.
    std::ofstream(file) << level2.dump();
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(assets.Path());
    // The broken level comes first, so a result for level 1 proves that the run went on after the
    // problem.
    const BotRun r = Bot({"2", "1", "--data-dir", data.Path().string()});
    // Restored before the checks, because a failing ASSERT leaves the test at once and would hand
    // the altered root to the tests after it.
    Resources::SetRoot(savedRoot);

    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0]["level"], 1);
    EXPECT_EQ(r.lines[0]["won"], true);
    // rfind from position 0 can match only at the very start, so this asks that the error text
    // begin with the message.
    EXPECT_EQ(
        r.err.rfind("pellora3 bot: " + file.string() + ": no end point: one cell must have code 20\n", 0), 0u)
        << r.err;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.rfind("pellora3 bot: " + file.string() + ": ", 0), 0u) << line;
}

TEST(BotCommand, WorkersPrintWhatOneProcessPrintsAndLeaveTheSameProgress) {
    // Levels 4 to 7 played ahead in workers, from progress that starts empty, just under the
    // lightning's price, and just under the count at which the bot strikes ordinary enemies too:
    // the crystals carried from level to level decide the later games there.
    const std::optional<int32_t> starts[] = {std::nullopt, 24, 299};
    for (const std::optional<int32_t>& crystals : starts) {
        SCOPED_TRACE(crystals ? std::to_string(*crystals) : "empty");
        std::vector<Json> lines[2];
        BotProgress left[2];
        // The first pass plays with one job and is the yardstick for the second, with three. Each
        // pass has its own data folder, so the second does not start from the progress of the
        // first.
        for (int pass = 0; pass < 2; ++pass) {
            TemporaryFolder data;
            if (crystals) Prefs(data.Path()).SetInt("CrystalsCount", *crystals);
            BotRun r = Bot({"4", "5", "6", "7", "--waves", "--data-dir", data.Path().string(), "--jobs",
                            pass == 0 ? "1" : "3"});
            ASSERT_EQ(r.code, 0) << r.err;
            for (Json& line : r.lines) line.erase("wallMs");
            lines[pass] = r.lines;
            const Prefs prefs(data.Path());
            // Copied out, because the temporary folder and the store opened on it end with this
            // pass.
            left[pass] = BotProgress(prefs.Values().begin(), prefs.Values().end());
        }
        // More than one line per level means the wave traces are there too, so the comparison
        // covers the course of the games and not just their results.
        EXPECT_GT(lines[0].size(), 4u);
        // Compares order as well: games played ahead must still be printed in the order the levels
        // were asked for.
        EXPECT_EQ(lines[1], lines[0]);
        EXPECT_EQ(left[1], left[0]);
    }
}

TEST(BotWorkers, AGamePlayedAheadStandsOnlyWithinItsRangeAndShiftsTheCount) {
    // Played from 30 crystals, same game for 25..48, left 36 and level 5's records.
    BotLevelRun run;
    run.ok = true;
    run.start = {{"CrystalsCount", 30}, {"LevelFinished", 3}};
    run.end = {{"CrystalsCount", 36}, {"LevelFinished", 5}, {"LevelStars5", 2}};
    run.startCrystals = 30;
    // Both bounds belong to the range: the cases below accept 25 and 48 and refuse 24 and 49.
    run.sameFrom = 25;
    run.sameTo = 48;
    struct Case {
        BotProgress actual;
        bool fits;
        BotProgress after;
    };
    // The game gained 36 - 30 = 6 crystals, and that gain is added to the actual count: 25 becomes
    // 31 and 48 becomes 54. Records keep the higher value, so 3 stars are not lowered to 2, nor
    // LevelFinished 9 to 5.
    const Case cases[] = {
        {{{"CrystalsCount", 30}, {"LevelFinished", 4}},
         true,
         {{"CrystalsCount", 36}, {"LevelFinished", 5}, {"LevelStars5", 2}}},
        {{{"CrystalsCount", 25}, {"LevelFinished", 4}, {"LevelStars5", 3}},
         true,
         {{"CrystalsCount", 31}, {"LevelFinished", 5}, {"LevelStars5", 3}}},
        {{{"CrystalsCount", 48}, {"LevelFinished", 9}},
         true,
         {{"CrystalsCount", 54}, {"LevelFinished", 9}, {"LevelStars5", 2}}},
        {{{"CrystalsCount", 24}}, false, {}},
        {{{"CrystalsCount", 49}}, false, {}},
        {{}, false, {}},  // no count stored: none
    };
    for (const Case& c : cases) {
        const std::string shown = Json(c.actual).dump();
        EXPECT_EQ(BotRunFits(run, c.actual), c.fits) << shown;
        // The progress afterwards has a meaning only for a game that fits; the other cases leave
        // it empty.
        if (c.fits) {
            EXPECT_EQ(BotProgressAfter(run, c.actual), c.after) << shown;
        }
    }
    // 30 is the very count the game was played from, so nothing but the cleared flag can turn it
    // down.
    run.ok = false;
    EXPECT_FALSE(BotRunFits(run, {{"CrystalsCount", 30}})) << "a failed worker's game never stands";
}

TEST(BotCommand, ABadCommandLineExitsWithTwoAndSaysWhy) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // 0, 101, 1000 and 1021 lie just outside the two level ranges, 1 to 100 and 1001 to 1020. In
    // "5 101" the good level comes first, and still nothing may be played: the whole line is
    // checked before any game starts.
    const std::vector<Case> cases = {
        {{}, "missing LEVEL"},
        {{"0"}, "0"},
        {{"101"}, "101"},
        {{"1000"}, "1000"},
        {{"1021"}, "1021"},
        {{"-3"}, "-3"},
        {{"ten"}, "ten"},
        {{"5", "101"}, "101"},
        {{"1", "--seed"}, "--seed needs a value"},
        {{"1", "--seed", "-1"}, "--seed needs a whole number"},
        {{"1", "--data-dir", ""}, "--data-dir needs a folder"},
        {{"1", "--fast"}, "unknown option"},
        {{"1", "--jobs"}, "--jobs needs a value"},
        {{"1", "--jobs", "0"}, "--jobs needs a whole number from 1"},
        {{"1", "--jobs", "two"}, "--jobs needs a whole number from 1"},
        {{"1", "--player"}, "--player needs a value"},
        {{"1", "--player", "novice"}, "--player is expert or beginner, not 'novice'"},
    };
    for (const Case& c : cases) {
        const BotRun r = Bot(c.arguments);
        std::string shown;
        for (const std::string& a : c.arguments) shown += a + " ";
        EXPECT_EQ(r.code, ExitCode::Usage) << shown;
        EXPECT_TRUE(r.lines.empty()) << shown << "played something";
        // Looks for a part of the error text, so the wording around it can change without breaking
        // the case.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << ": " << r.err;
    }
}

TEST(BotOptions, NamesOfLevelSetsExpandInOrder) {
    auto levels = [](std::vector<std::string> args) { return ParseBotOptions(args).levels; };
    const std::vector<int32_t> campaign = levels({"campaign"});
    ASSERT_EQ(campaign.size(), 100u);
    EXPECT_EQ(campaign.front(), 1);
    EXPECT_EQ(campaign.back(), 100);
    const std::vector<int32_t> survival = levels({"survival"});
    ASSERT_EQ(survival.size(), 20u);
    EXPECT_EQ(survival.front(), 1001);
    EXPECT_EQ(survival.back(), 1020);
    const std::vector<int32_t> all = levels({"all"});
    ASSERT_EQ(all.size(), 120u);
    // Indexes 99 and 100 are the seam where the campaign ends and survival begins.
    EXPECT_EQ(all[99], 100);
    EXPECT_EQ(all[100], 1001);
    // Levels given by number keep the order they were typed in and are not sorted.
    EXPECT_EQ(levels({"7", "1003", "2"}), (std::vector<int32_t>{7, 1003, 2}));
    const BotOptions options =
        ParseBotOptions(std::vector<std::string>{"4", "--seed", "9", "--data-dir", "d"});
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(options.dataDir, std::optional<std::string>("d"));
    // Neither --waves nor --player was given above, so this and the Expert check below pin the
    // defaults.
    EXPECT_FALSE(options.waves);
    EXPECT_TRUE(ParseBotOptions(std::vector<std::string>{"4", "--waves"}).waves);
    EXPECT_EQ(options.player, BotStyle::Expert);
    EXPECT_EQ(ParseBotOptions(std::vector<std::string>{"4", "--player", "beginner"}).player,
              BotStyle::Beginner);
}

}  // namespace
}  // namespace pellora
