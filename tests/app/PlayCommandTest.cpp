/*
 * Runs whole games from small scripts of one JSON action per line and checks what the play command
 * prints. The script tests call ParsePlayScript directly; the others go through RunCommandLine,
 * which takes the script from a stream or a file and writes one JSON object per line. Play gathers
 * the exit code, the parsed lines and the error text, and With picks the values of one key out of
 * those lines. Tests with levels of their own redirect the shared Resources root and have to put
 * it back after their runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Cli.h"
#include "app/PlayCommand.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora {
namespace {

using Json = nlohmann::json;

// Level 1 opens under its tutorial overlay, which a tap closes once two seconds have passed.
const std::string TAP_TUTORIAL_AWAY = "{\"wait\": 2.1}\n{\"tap_screen\": [640, 360]}\n";

// What one run left behind. code starts at -1, so a result that was never filled in cannot pass
// for exit code 0. out keeps the raw text beside the parsed lines, because the repeatability test
// compares whole outputs.
struct PlayResult {
    int code = -1;
    std::vector<Json> lines;
    std::string out;
    std::string err;
};

// Runs `pellora3 play` in-process with the script on standard input and a data folder of its own.
PlayResult Play(const std::vector<std::string>& arguments, const std::string& script,
                const std::filesystem::path& dataDir) {
    std::vector<std::string> args = {"play"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // The caller's arguments stand right after the subcommand, with the level number first. These
    // are added behind them: the dash makes the run read the stream in, and the data folder keeps
    // saved progress apart from that of other tests.
    args.insert(args.end(), {"--script", "-", "--data-dir", dataDir.string()});
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    PlayResult r;
    r.code = RunCommandLine(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, text that is not JSON comes back as a discarded value. It is
        // then reported as a test failure and the remaining lines are still read, where a throw
        // would end the test at once.
        Json j = Json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
        EXPECT_TRUE(j.contains("t")) << line;
        r.lines.push_back(std::move(j));
    }
    return r;
}

// Keeps output order and skips lines without the key, so an event that never came gives an empty
// list. Only the value under the key is returned: t and the other members of the line are dropped.
std::vector<Json> With(const std::vector<Json>& lines, const std::string& key) {
    std::vector<Json> found;
    for (const Json& j : lines)
        if (j.contains(key)) found.push_back(j.at(key));
    return found;
}

// A file that cannot be opened gives an empty string and no error, so a caller that needs the text
// has to check for that.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// --- the script ---------------------------------------------------------------------------------------

TEST(PlayScript, ReadsEveryActionOfTheFormat) {
    // These are 15 lines with 14 actions: the blank second line gives none. One line ends in a
    // carriage return and a line feed, which must parse like the rest.
    std::istringstream script(
        "{\"wait\": 1.5}\n"
        "\n"
        "{\"frames\": 3}\n"
        "{\"tap\": [2, 5]}\n"
        "{\"tap_world\": [-1.5, 2]}\n"
        "{\"tap_screen\": [640, 360]}\n"
        "{\"press\": \"PauseButton\"}\n"
        "{\"drag\": \"TowerButton1\", \"to_world\": [0, -2]}\n"
        "{\"drag\": \"TowerButton2\", \"to_cell\": [3, 4]}\n"
        "{\"key\": \"Escape\"}\n"
        "{\"swipe\": [[640, 200], [600, 500.5]]}\n"
        "{\"frames\": 2, \"hold\": \"U\"}\n"
        "{\"state\": true}\r\n"
        "{\"wheel\": -2.5, \"at\": [10, 20]}\n"
        "{\"wheel\": 1}\n");
    const std::vector<PlayAction> actions = ParsePlayScript(script);
    ASSERT_EQ(actions.size(), 14u);
    using Kind = PlayAction::Kind;
    EXPECT_EQ(actions[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(actions[0].seconds, 1.5);
    EXPECT_EQ(actions[1].kind, Kind::Frames);
    EXPECT_EQ(actions[1].line, 3) << "lines count the blank one";
    EXPECT_EQ(actions[2].cell, (Vec2Int{2, 5}));
    EXPECT_EQ(actions[3].point, (Vec2{-1.5f, 2.0f}));
    EXPECT_EQ(actions[4].kind, Kind::TapScreen);
    EXPECT_EQ(actions[5].name, "PauseButton");
    // A drag fills either point or cell, and toCell says which one counts: to_world [0, -2] leaves
    // it false, to_cell [3, 4] sets it.
    EXPECT_FALSE(actions[6].toCell);
    EXPECT_EQ(actions[6].point, (Vec2{0.0f, -2.0f}));
    EXPECT_TRUE(actions[7].toCell);
    EXPECT_EQ(actions[7].cell, (Vec2Int{3, 4}));
    EXPECT_EQ(actions[8].name, "Escape");
    EXPECT_EQ(actions[9].kind, Kind::Swipe);
    // The first pair of a swipe goes into point, the second into to.
    EXPECT_EQ(actions[9].point, (Vec2{640.0f, 200.0f}));
    EXPECT_EQ(actions[9].to, (Vec2{600.0f, 500.5f}));
    // In this line frames is a member of hold and no action of its own, although it stands first
    // in the object. The result is one Hold of 2 frames, not a Frames action.
    EXPECT_EQ(actions[10].kind, Kind::Hold);
    EXPECT_EQ(actions[10].frames, 2);
    EXPECT_EQ(actions[11].kind, Kind::State);
    EXPECT_EQ(actions[12].kind, Kind::Wheel);
    EXPECT_FLOAT_EQ(actions[12].notches, -2.5f);
    EXPECT_TRUE(actions[12].at);
    EXPECT_EQ(actions[12].point, (Vec2{10.0f, 20.0f}));
    EXPECT_FALSE(actions[13].at) << "at the screen's centre";
}

TEST(PlayScript, ABadLineIsNamedWithItsNumberAndWhatIsWrong) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"{\"wait\": ", "not JSON"},
        {"[1, 2]", "an action is a JSON object"},
        {"{}", "empty action"},
        {"{\"jump\": 1}", "unknown action 'jump'"},
        {"{\"wait\": 1, \"frames\": 2}", "one action per line"},
        {"{\"wait\": -1}", "wait must be 0 to"},
        {"{\"wait\": \"soon\"}", "wait needs a number"},
        {"{\"frames\": 1.5}", "whole number of frames"},
        {"{\"frames\": -3}", "frames must be 0 to"},
        {"{\"tap\": [1]}", "two whole numbers"},
        {"{\"tap\": [1.5, 2]}", "two whole numbers"},
        {"{\"tap_world\": [1, \"x\"]}", "two numbers"},
        {"{\"tap_world\": [1e300, 0]}", "out of range"},
        {"{\"press\": \"\"}", "name of an object"},
        {"{\"press\": 3}", "name of an object"},
        {"{\"drag\": \"TowerButton1\"}", "drag needs one target"},
        {"{\"drag\": \"TowerButton1\", \"to_world\": [0, 0], \"to_cell\": [0, 0]}", "drag needs one target"},
        {"{\"key\": \"Hyper\"}", "unknown key 'Hyper'"},
        {"{\"swipe\": [[0, 0]]}", "swipe needs two screen points"},
        {"{\"hold\": \"U\"}", "hold needs \"frames\""},
        {"{\"state\": 1}", "state takes true"},
        {"{\"key\": \"U\", \"frames\": 3}", "one action per line"},
        {"{\"tap\": [1, 2], \"to_cell\": [0, 0]}", "unexpected member 'to_cell'"},
        {"{\"wheel\": \"in\"}", "wheel needs a number of notches"},
        {"{\"wheel\": 1e9}", "wheel needs a number of notches"},
        {"{\"wheel\": 1, \"at\": [0]}", "at needs two numbers"},
    };
    for (const auto& c : cases) {
        std::istringstream script(std::string("{\"frames\": 1}\n\n") + c.text + "\n{\"frames\": 1}\n");
        try {
            ParsePlayScript(script);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const PlayScriptError& e) {
            EXPECT_EQ(e.Line(), 3) << c.text;
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a test for a prefix. The same form is used for the messages further down.
            EXPECT_EQ(what.rfind("line 3: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.text << " -> " << what;
        }
    }
}

TEST(PlayScript, AScriptLongerThanTheBoundIsRefusedWithoutReadingOn) {
    const std::string line = "{\"frames\": 1}\n";  // 14 bytes
    struct Case {
        const char* name;
        std::string text;
        size_t bound;
        bool refused;
    };
    // Two lines of 14 bytes make 28: with the bound at 28 they pass, and a 29th byte is refused
    // even if it is only a space. The text of 1048576 bytes without a line break shows that the
    // bound also holds inside a line, not just between lines.
    const std::vector<Case> cases = {
        {"exactly at the bound", line + line, 2 * line.size(), false},
        {"one byte past it", line + line + " ", 2 * line.size(), true},
        {"one endless line", std::string(1 << 20, 'x'), 1000, true},
        {"a last line without its break", line + "{\"frames\": 2}", 1000, false},
    };
    for (const Case& c : cases) {
        std::istringstream script(c.text);
        if (c.refused) {
            EXPECT_THROW(ParsePlayScript(script, c.bound), PlayScriptSizeError) << c.name;
        } else {
            // Both accepted texts hold two actions, so this also shows that nothing was cut off at
            // the bound and that a last line without its break still counts.
            EXPECT_EQ(ParsePlayScript(script, c.bound).size(), 2u) << c.name;
        }
    }
    std::istringstream tooLong(std::string(2000, ' '));
    try {
        ParsePlayScript(tooLong, 1000);
    } catch (const PlayScriptSizeError& e) {
        EXPECT_STREQ(e.what(), "longer than 1000 bytes, more than any play script needs");
    }
}

// --- the command line ------------------------------------------------------------------------------------

TEST(PlayCommand, MistakesOnTheCommandLineAreOneLineAndExitCode2) {
    TemporaryFolder data;
    const std::vector<std::vector<std::string>> lines = {
        {"play"},
        {"play", "1"},
        {"play", "--script", "-"},
        {"play", "0", "--script", "-"},
        {"play", "1", "--script", "-", "--dt", "0"},
        {"play", "1", "--script", "-", "--dt", "fast"},
        {"play", "1", "--script", "-", "--seed", "-4"},
        {"play", "1", "--script", "-", "--frobnicate"},
        {"play", "1", "2", "--script", "-"},
        {"play", "1", "--script"},
        {"play", "1", "--script", (data.Path() / "no-such-script.jsonl").string()},
        {"play", "1", "--script", data.Path().string()},  // a folder
        {"play", "1", "--script", "/dev/zero"},           // endless, and not one line break
        {"play", "1", "--script", "-", "--screen", "big"},
        {"play", "1", "--script", "-", "--screen", "10x10"},
    };
    for (const auto& line : lines) {
        // These go to RunCommandLine directly, because Play would add a --script and a --data-dir
        // of its own and so hide the cases where the script is missing.
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(line, in, out, err), 2) << line.back();
        EXPECT_EQ(out.str(), "") << line.back();
        const std::string e = err.str();
        // One line break means one message and nothing after it, such as a usage text. Together
        // with the prefix below, it fixes the form of the error without fixing its words.
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_EQ(e.rfind("pellora3 play: ", 0), 0u) << e;
    }
}

TEST(PlayCommand, AWaitTooLongForTheStepIsRefusedBeforeAnythingRuns) {
    TemporaryFolder data;
    // At a microsecond a frame a day is 86 400 000 000 frames: more than an int holds.
    const PlayResult r = Play({"1", "--dt", "0.000001"}, "{\"frames\": 1}\n{\"wait\": 86400}\n", data.Path());
    // The first line of the script is valid and would fit, yet nothing is printed: the frame
    // counts of the whole script are checked against the step before the first action runs.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("pellora3 play: standard input, line 2: wait 86400 at --dt 1e-06 is ", 0), 0u)
        << r.err;
    EXPECT_NE(r.err.find("frames, more than the 20736000 a run may take"), std::string::npos) << r.err;

    // The same wait at the usual step fits.
    const PlayResult fits = Play({"2", "--dt", "1"}, "{\"wait\": 3}\n{\"state\": true}\n", data.Path());
    ASSERT_EQ(fits.code, 0) << fits.err;
    EXPECT_EQ(With(fits.lines, "state").size(), 1u);
}

TEST(PlayCommand, ABadScriptLineStopsBeforeAnythingRuns) {
    TemporaryFolder data;
    const PlayResult r = Play({"1"}, "{\"frames\": 2}\n{\"tap\": \"here\"}\n", data.Path());
    EXPECT_EQ(r.code, 2);
    // The first line is valid and could have run its 2 frames. Empty output shows that the whole
    // script is parsed before the game starts.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("standard input, line 2: tap needs two whole numbers"), std::string::npos) << r.err;
}

TEST(PlayCommand, PressingWhatIsNotThereIsAScriptErrorWithItsLine) {
    TemporaryFolder data;
    const PlayResult r =
        Play({"1"}, "{\"frames\": 2}\n{\"press\": \"NoSuchButton\"}\n{\"state\": true}\n", data.Path());
    // Whether an object is there can be told only while the game runs, so this error comes after
    // the first action has been played. It still ends with exit code 2, like an error found while
    // parsing, and carries the line number.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 2: no active object 'NoSuchButton'"), std::string::npos) << r.err;
    EXPECT_TRUE(With(r.lines, "state").empty()) << "nothing after the bad line runs";
}

TEST(PlayCommand, ALevelFileThatCannotBeReadIsNamedWithWhatIsWrong) {
    TemporaryFolder data, assets;
    std::filesystem::create_directories(assets.Path() / "Levels");
    // path1 is the number 7 where the other levels here hold a list of cells. The message has to
    // name both the file and that member, so that an author of levels can find the spot.
    std::ofstream(assets.Path() / "Levels" / "5.json") << "{\"field\": [{\"cells\": [0, 0]}], \"path1\": 7}";
    // The root is shared by the whole process. It is put back before the first check, since a root
    // left on the temporary folder would send later tests to a folder that is gone by then.
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(assets.Path());
    const PlayResult broken = Play({"5"}, "{\"frames\": 1}\n", data.Path());
    const PlayResult missing = Play({"6"}, "{\"frames\": 1}\n", data.Path());
    Resources::SetRoot(savedRoot);

    EXPECT_EQ(broken.code, 1);
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find("5.json"), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find("path1"), std::string::npos) << broken.err;
    EXPECT_EQ(std::count(broken.err.begin(), broken.err.end(), '\n'), 1) << broken.err;
    // The Levels folder exists but holds no level 6. A missing level and a broken one both end
    // with exit code 1, while mistakes in the script or on the command line end with 2.
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("Levels/6"), std::string::npos) << missing.err;
}

// A level the reader takes but that cannot be played: every problem on a line of its own, naming
// the file, and no game at all.
TEST(PlayCommand, ALevelWithProblemsIsNotPlayed) {
    TemporaryFolder data, assets;
    std::filesystem::create_directories(assets.Path() / "Levels");
    const std::filesystem::path file = assets.Path() / "Levels" / "7.json";
    // Two separate problems in a field of 3 by 3: no cell has code 20, and the tower stands at m_X
    // 9. m_X is the row and m_Y the column, which is why the message below says row 9, column 0.
    std::ofstream(file) << R"({"field": [{"cells": [10, 1, 1]}, {"cells": [0, 0, 0]}, {"cells": [0, 0, 0]}],
        "path1": [{"m_X": 0, "m_Y": 1}, {"m_X": 0, "m_Y": 2}], "path2": [], "path3": [], "path4": [],
        "objects": [], "towers": [{"position": {"m_X": 9, "m_Y": 0}, "type": 1}]})";
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(assets.Path());
    const PlayResult r = Play({"7"}, "{\"frames\": 1}\n{\"state\": true}\n", data.Path());
    Resources::SetRoot(savedRoot);

    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    const std::string at = "pellora3 play: " + file.string() + ": ";
    // The whole error text is compared, so the order of the problems is fixed too: the missing end
    // point first, then the tower. Each line repeats the command and the file.
    EXPECT_EQ(r.err, at + "no end point: one cell must have code 20\n" + at +
                         "tower 0 (row 9, column 0) is outside the level, which has 3 rows and 3 columns\n");
}

// --- a run
// ---------------------------------------------------------------------------------------------------

TEST(PlayCommand, AStateLineShowsTheTowersAndTheGold) {
    TemporaryFolder data;
    const PlayResult r = Play({"1"},
                              "{\"state\": true}\n" + TAP_TUTORIAL_AWAY +
                                  "{\"drag\": \"TowerButton1\", \"to_cell\": [2, 5]}\n"
                                  "{\"wait\": 1}\n"
                                  "{\"state\": true}\n",
                              data.Path());
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Json> states = With(r.lines, "state");
    // The first state is printed before any input, the second one second after the tower was
    // dropped.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["gold"], 100);
    EXPECT_EQ(states[0]["lives"], 20);
    EXPECT_EQ(states[0]["wave"], 0);
    EXPECT_EQ(states[0]["maxWave"], 10);
    EXPECT_EQ(states[0]["timeScale"], 1.0);
    EXPECT_EQ(states[0]["paused"], false);
    // screen is null even though the level has opened under its tutorial overlay. It takes a name
    // for the screens tested further down, pause and win.
    EXPECT_TRUE(states[0]["screen"].is_null());
    EXPECT_EQ(states[0]["towers"], Json::array());
    // The tower costs 50 of the opening 100. Placing this first tower is also what starts wave 1,
    // so the wave goes from 0 to 1 between the two states.
    EXPECT_EQ(states[1]["gold"], 50);
    EXPECT_EQ(states[1]["wave"], 1);
    EXPECT_EQ(states[1]["towers"], Json::parse(R"([{"cell": [2, 5], "type": "Simple", "level": 1}])"));
    EXPECT_GE(states[1]["enemies"].get<int>(), 1);
    // Compared with a list of exactly one, so a second wave starting within this short run would
    // fail the test as well.
    EXPECT_EQ(With(r.lines, "wave_started"), std::vector<Json>{1});
    const std::vector<Json> sounds = With(r.lines, "sound");
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), Json("tower_build")), sounds.end());
    EXPECT_EQ(With(r.lines, "analytics").front()["name"], "Level1");
}

TEST(PlayCommand, AStateLineShowsTheAnswerToARefusedMoveWhileItShows) {
    TemporaryFolder data;
    // Level 6: (1, 6) is road, (2, 6) a plot between the two long straights.
    const PlayResult r = Play({"6"},
                              "{\"state\": true}\n"
                              "{\"drag\": \"TowerButton1\", \"to_cell\": [1, 6]}\n"
                              "{\"state\": true}\n"
                              "{\"wait\": 3}\n"
                              "{\"drag\": \"TowerButton1\", \"to_cell\": [2, 6]}\n"
                              "{\"state\": true}\n",
                              data.Path());
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Json> states = With(r.lines, "state");
    // The states are the opening, the moment after the drop on the road, and the moment after the
    // drop on a plot. The wait of 3 seconds before the second drop gives the notice time to go.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(states[0]["notice"].is_null());
    ASSERT_TRUE(states[1]["notice"].is_string()) << "a drop on the road is answered";
    EXPECT_FALSE(states[1]["notice"].get<std::string>().empty());
    // The refused drop leaves all 100 gold. The accepted one below takes 50, so the same button
    // and the same tower are shown with and without payment.
    EXPECT_EQ(states[1]["gold"], 100);
    EXPECT_TRUE(states[2]["notice"].is_null()) << "the answer went, and a tower on a plot needs none";
    EXPECT_EQ(states[2]["gold"], 50);
}

TEST(PlayCommand, ALightningDropOnAnEmptyFieldIsRefusedAndCostsNothing) {
    TemporaryFolder data;
    // The crystals are written to the data folder before the run starts, because the game takes
    // its stock from there. Seeing 60 in the first state proves that it was read, and 60 in the
    // second that nothing was spent.
    Prefs(data.Path()).SetInt("CrystalsCount", 60);
    // Level 5 before its first wave: the road is empty. Its tutorial card goes first.
    const PlayResult r = Play({"5"},
                              TAP_TUTORIAL_AWAY +
                                  "{\"state\": true}\n"
                                  "{\"drag\": \"LightningButton\", \"to_world\": [0, 0]}\n"
                                  "{\"state\": true}\n",
                              data.Path());
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Json> states = With(r.lines, "state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["crystals"], 60);
    EXPECT_TRUE(states[0]["notice"].is_null());
    EXPECT_EQ(states[1]["crystals"], 60) << "a strike that would hit nothing is not paid";
    ASSERT_TRUE(states[1]["notice"].is_string()) << "and the player is told why nothing happened";
    EXPECT_FALSE(states[1]["notice"].get<std::string>().empty());
    const std::vector<Json> sounds = With(r.lines, "sound");
    // Without its sound the strike did not happen at all. An unchanged count alone would also fit
    // a strike that was given for nothing.
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), Json("big_lightning")), sounds.end());
}

TEST(PlayCommand, WaveLeftCountsTheRunningWaveDownAsItsEnemiesGo) {
    TemporaryFolder data;
    // Level 1's first wave sends 10; two towers beside the road kill them as they come.
    std::string script = TAP_TUTORIAL_AWAY + "{\"state\": true}\n" +
                         "{\"drag\": \"TowerButton1\", \"to_cell\": [2, 5]}\n"
                         "{\"wait\": 0.6}\n{\"state\": true}\n";
    // Steps shorter than the second between two waves, so the wait for the next one is seen.
    for (int i = 0; i < 120; ++i) script += "{\"wait\": 0.5}\n{\"state\": true}\n";
    // The loop adds 120 steps of half a second, which is 60 seconds of play and at most 122
    // states. The run may end before that, so the checks below ask for 3 states and otherwise go
    // only as far as there are any.
    const PlayResult r = Play({"1"}, script, data.Path());
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Json> states = With(r.lines, "state");
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[0]["wave_left"], 0) << "no wave runs before the first tower";
    EXPECT_EQ(states[1]["wave"], 1);
    // The count starts at the full size of the wave, shortly after the drop. It is measured
    // against the wave's 10 enemies and not against those on the road, which are checked as a
    // lower limit below.
    EXPECT_EQ(states[1]["wave_left"], 10);
    // While the first wave runs the count only falls, by the enemies killed or through.
    int previous = 10;
    // Starts at -1, so that the check for 0 after the loop fails if no further state of wave 1 was
    // seen, instead of passing on nothing.
    int lastInWaveOne = -1;
    // States 0 and 1 are checked above. The loop stops at the first state of another wave, because
    // the count starts anew there and would break the rule that it only falls.
    for (size_t i = 2; i < states.size() && states[i]["wave"] == 1; ++i) {
        const int left = states[i]["wave_left"].get<int>();
        EXPECT_LE(left, previous);
        EXPECT_GE(left, states[i]["enemies"].get<int>()) << "every enemy on the road is still to go";
        previous = left;
        lastInWaveOne = left;
    }
    EXPECT_EQ(lastInWaveOne, 0) << "the wave's last enemy gone, the count reads 0 until the next wave";
    bool sawWaveTwo = false;
    // A single state of wave 2 above 0 is enough, as that wave's count falls towards 0 in its
    // turn.
    for (const Json& state : states)
        if (state["wave"] == 2) sawWaveTwo = sawWaveTwo || state["wave_left"].get<int>() > 0;
    EXPECT_TRUE(sawWaveTwo) << "the next wave counts its own enemies";
}

// A level 9 wide and 41 high, its start point at the top, the road straight down column 4 with
// free cells beside it.
std::string TallLevel() {
    // Each row is built from its column numbers: 4 is the road, with code 10 in row 0, 20 in row
    // 40 and 1 between them; columns 3 and 5 get 0, the free cells; the rest get 2. Row 7, for
    // example, reads 2 2 2 0 1 0 2 2 2.
    Json level = Json::object();
    Json field = Json::array();
    for (int row = 0; row < 41; ++row) {
        Json cells = Json::array();
        for (int column = 0; column < 9; ++column) {
            const int code = column != 4 ? (column == 3 || column == 5 ? 0 : 2)
                             : row == 0  ? 10
                             : row == 40 ? 20
                                         : 1;
            cells.push_back(code);
        }
        field.push_back({{"cells", cells}});
    }
    level["field"] = field;
    Json path = Json::array();
    // The path leaves out the start cell in row 0 and includes the end cell in row 40, which makes
    // 40 entries. m_X is the row here as well, and m_Y stays at column 4.
    for (int row = 1; row <= 40; ++row) path.push_back({{"m_X", row}, {"m_Y", 4}});
    level["path1"] = path;
    for (const char* empty : {"path2", "path3", "path4", "objects", "towers"}) level[empty] = Json::array();
    return level.dump();
}

TEST(PlayCommand, ASwipePansTheCameraOverTheField) {
    // 41 rows are too many to show whole at 1280x720: the camera opens on the start point at the
    // top, and pulling the field up shows the rows further down.
    TemporaryFolder data, assets;
    std::filesystem::create_directories(assets.Path() / "Levels");
    std::ofstream(assets.Path() / "Levels" / "15.json") << TallLevel();
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(assets.Path());
    const std::string state = "{\"state\": true}\n";
    const PlayResult still = Play({"15"}, state, data.Path());
    // Same level, same data folder and same state line as the run before it, so a difference
    // between the two views can only come from the swipe.
    const PlayResult panned = Play({"15"}, "{\"swipe\": [[640, 200], [640, 500]]}\n" + state, data.Path());
    Resources::SetRoot(savedRoot);

    ASSERT_EQ(still.code, 0) << still.err;
    ASSERT_EQ(panned.code, 0) << panned.err;
    // view is the part of the world on show, as left, bottom, right and top edge. World y grows
    // upwards, so row 0 lies at the high end.
    const Json before = With(still.lines, "state").at(0)["view"];
    const Json after = With(panned.lines, "state").at(0)["view"];
    // The level is centred on 0, so 41 rows reach from -20.5 to 20.5. A top edge at 20.5 or above
    // shows row 0 in full.
    EXPECT_GE(before[3].get<double>(), 20.5) << "the top row is in view at the start";
    // The swipe takes the pointer from y 200 to y 500 and the field goes with it, so the bottom
    // edge of the view has to drop, here by more than 2 cells.
    EXPECT_LT(after[1].get<double>(), before[1].get<double>() - 2.0) << "the view moved down the level";
    EXPECT_NEAR(after[2].get<double>() - after[0].get<double>(),
                before[2].get<double>() - before[0].get<double>(), 1e-3)
        << "panning does not zoom";
}

TEST(PlayCommand, TheViewShowsTheFramingAndTheWheelZooms) {
    TemporaryFolder data;
    const std::string script =
        "{\"state\": true}\n{\"wheel\": 3, \"at\": [700, 400]}\n{\"state\": true}\n{\"wheel\": "
        "-50}\n{\"state\": true}\n";
    for (const char* screen : {"1280x720", "540x960"}) {
        SCOPED_TRACE(screen);
        const PlayResult r = Play({"40", "--screen", screen}, script, data.Path());
        ASSERT_EQ(r.code, 0) << r.err;
        const auto states = With(r.lines, "state");
        ASSERT_EQ(states.size(), 3u);
        const Json opening = states[0]["view"];
        // Level 40 is 13 x 11: the whole of it is in the opening view.
        EXPECT_LE(opening[0].get<double>(), -6.5);
        EXPECT_LE(opening[1].get<double>(), -5.5);
        EXPECT_GE(opening[2].get<double>(), 6.5);
        EXPECT_GE(opening[3].get<double>(), 5.5);
        const double width = opening[2].get<double>() - opening[0].get<double>();
        const double zoomed = states[1]["view"][2].get<double>() - states[1]["view"][0].get<double>();
        EXPECT_LT(zoomed, width * 0.8) << "three notches in";
        // Fifty notches out after three in go far past the start, so the zoom has to stop at the
        // opening view. Exact equality also means that no shift is left over from zooming at the
        // point (700, 400).
        EXPECT_EQ(states[2]["view"], opening) << "all the way out is the opening view again";
        // A cell on the screen: the screen's width over the world's width it shows (turned on
        // the tall screen, where the world's height runs across it).
        const bool tall = std::string(screen) == "540x960";
        const double across = tall ? opening[3].get<double>() - opening[1].get<double>() : width;
        // If the view were 16 units wide on the 1280 pixel screen, a cell would take 1280 / 16 =
        // 80 pixels. On the tall screen the 540 pixels are divided by the view's height instead.
        EXPECT_NEAR(states[0]["cell_px"].get<double>(), (tall ? 540.0 : 1280.0) / across, 0.01);
        // 1.25 is 1 / 0.8, so this asks of the pixels per cell what the width check above asks of
        // the view.
        EXPECT_GT(states[1]["cell_px"].get<double>(), states[0]["cell_px"].get<double>() * 1.25);
    }
}

// to_screen is the camera's own map: the corners of the view land on the corners of the screen,
// zoomed or not; hud lists what the interface shows, on the screen and off the level's centre.
TEST(PlayCommand, TheStateLineMapsTheWorldToTheScreenAndListsTheHud) {
    TemporaryFolder data;
    const std::string script = "{\"state\": true}\n{\"wheel\": 2, \"at\": [300, 300]}\n{\"state\": true}\n";
    for (const auto& [screen, width, height] :
         {std::tuple{"1280x720", 1280.0, 720.0}, std::tuple{"540x960", 540.0, 960.0}}) {
        SCOPED_TRACE(screen);
        const PlayResult r = Play({"40", "--screen", screen}, script, data.Path());
        ASSERT_EQ(r.code, 0) << r.err;
        const auto states = With(r.lines, "state");
        ASSERT_EQ(states.size(), 2u);
        for (const Json& state : states) {
            // The six numbers are two rows of three: screen x is m[0] * x + m[1] * y + m[2], and
            // screen y is the same with m[3] to m[5]. The third number of each row is where the
            // world's origin lands, which the interface check below takes as the level's centre.
            const Json& m = state["to_screen"];
            ASSERT_EQ(m.size(), 6u);
            auto map = [&](double x, double y) {
                return std::pair{m[0].get<double>() * x + m[1].get<double>() * y + m[2].get<double>(),
                                 m[3].get<double>() * x + m[4].get<double>() * y + m[5].get<double>()};
            };
            // The view's corners land on the screen's corners, in whatever order the camera's
            // turn puts them (the tall screen shows the level turned a quarter).
            const Json& view = state["view"];
            std::vector<std::pair<double, double>> corners;
            // Indices 0 and 2 are the view's x edges, 1 and 3 its y edges, so the two loops go
            // through all four corners.
            for (int cx : {0, 2})
                for (int cy : {1, 3}) {
                    const auto p = map(view[cx].get<double>(), view[cy].get<double>());
                    // Rounded to whole pixels so that the lists can be compared exactly: 1279.9998
                    // becomes 1280, and a -0.0 still equals 0.0.
                    corners.emplace_back(std::round(p.first), std::round(p.second));
                }
            // Sorts by x and then by y, the order in which screenCorners is written. A turned
            // camera yields the same four points in another order, which must not count as a
            // difference.
            std::sort(corners.begin(), corners.end());
            const std::vector<std::pair<double, double>> screenCorners = {
                {0.0, 0.0}, {0.0, height}, {width, 0.0}, {width, height}};
            EXPECT_EQ(corners, screenCorners);
            // m[0] and m[3] together are the step on the screen for one unit along world x, so the
            // length of that step is the size of a cell. Taking the length works for both screens:
            // unturned the step lies in m[0], after a quarter turn in m[3].
            EXPECT_NEAR(std::hypot(m[0].get<double>(), m[3].get<double>()), state["cell_px"].get<double>(),
                        1e-3);
        }
        const Json& hud = states[0]["hud"];
        ASSERT_GE(hud.size(), 12u) << "counters, title, corner buttons, the bar, the ability, the hint";
        const auto centre =
            std::pair{states[0]["to_screen"][2].get<double>(), states[0]["to_screen"][5].get<double>()};
        for (const Json& rect : hud) {
            // A rectangle is given by its low x, low y, high x and high y in screen pixels. Half a
            // pixel of slack is allowed at the edges of the screen, and a rectangle without width
            // or height is refused.
            ASSERT_EQ(rect.size(), 4u);
            EXPECT_GE(rect[0].get<double>(), -0.5) << rect;
            EXPECT_GE(rect[1].get<double>(), -0.5) << rect;
            EXPECT_LE(rect[2].get<double>(), width + 0.5) << rect;
            EXPECT_LE(rect[3].get<double>(), height + 0.5) << rect;
            EXPECT_LT(rect[0].get<double>(), rect[2].get<double>());
            EXPECT_LT(rect[1].get<double>(), rect[3].get<double>());
            // Both ranges have to contain the centre. A bar along the bottom may well span its x,
            // and a button at the side its y, without lying over it.
            const bool overCentre =
                rect[0].get<double>() < centre.first && centre.first < rect[2].get<double>() &&
                rect[1].get<double>() < centre.second && centre.second < rect[3].get<double>();
            EXPECT_FALSE(overCentre) << rect << " lies over the level's centre";
        }
        EXPECT_GT(states[1]["cell_px"].get<double>(), states[0]["cell_px"].get<double>() * 1.2)
            << "zoomed in, a unit takes more pixels";
    }
}

TEST(PlayCommand, TheGoldKeyNeedsDev) {
    TemporaryFolder data;
    const std::string script = "{\"hold\": \"U\", \"frames\": 10}\n{\"state\": true}\n";
    const PlayResult player = Play({"1"}, script, data.Path());
    const PlayResult developer = Play({"1", "--dev"}, script, data.Path());
    ASSERT_EQ(player.code, 0) << player.err;
    ASSERT_EQ(developer.code, 0) << developer.err;
    // Both runs get the same script and the same data folder. Ten frames of the held key add 2000
    // gold with --dev, from 100 to 2100, and nothing without it.
    EXPECT_EQ(With(player.lines, "state").at(0)["gold"], 100);
    EXPECT_EQ(With(developer.lines, "state").at(0)["gold"], 2100);
    // Changes of gold are also printed as events of their own, and the last of them has to agree
    // with the state line.
    EXPECT_EQ(With(developer.lines, "gold").back(), 2100);
}

TEST(PlayCommand, TheSameScriptAndSeedPlayTheSameGame) {
    // Two folders, so that nothing the first run saves can change how the second one plays.
    TemporaryFolder first, second;
    const std::string script =
        TAP_TUTORIAL_AWAY +
        "{\"drag\": \"TowerButton1\", \"to_cell\": [2, 5]}\n{\"wait\": 20}\n{\"state\": true}\n";
    const PlayResult a = Play({"1", "--seed", "7"}, script, first.Path());
    const PlayResult b = Play({"1", "--seed", "7"}, script, second.Path());
    ASSERT_EQ(a.code, 0) << a.err;
    // The raw text is compared, times and order of events included, so a part of the game that
    // ignored the seed and changed an event would show up here.
    EXPECT_EQ(a.out, b.out);
}

TEST(PlayCommand, LeavingForTheMenuReportsTheFailureAndEndsTheRun) {
    TemporaryFolder data;
    const PlayResult r = Play({"1"},
                              TAP_TUTORIAL_AWAY +
                                  "{\"press\": \"PauseButton\"}\n"
                                  "{\"state\": true}\n"
                                  "{\"press\": \"PauseMenuButton\"}\n"
                                  "{\"wait\": 3}\n"
                                  "{\"state\": true}\n",
                              data.Path());
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Json> states = With(r.lines, "state");
    // The script asks for a state once more after leaving, and no line comes for it. Loading the
    // menu is a normal end for a run, so the exit code stays 0.
    ASSERT_EQ(states.size(), 1u) << "the run ends when the menu is loaded";
    EXPECT_EQ(states[0]["paused"], true);
    EXPECT_EQ(states[0]["screen"], "pause");
    EXPECT_EQ(states[0]["timeScale"], 0.0);
    const std::vector<Json> analytics = With(r.lines, "analytics");
    ASSERT_EQ(analytics.size(), 2u);
    // The second line is the failure. No tower was built, so no wave had started and all 20 lives
    // are left, which gives the wave 0 and lives 20 expected here.
    EXPECT_EQ(analytics[1], Json::parse(R"({"event": "level_fail", "name": "Level1",
                                            "parameters": {"wave": 0, "lives": 20}})"));
    // The scenes in the order they were loaded: 1 when the level opens, 0 for the menu.
    EXPECT_EQ(With(r.lines, "scene"), (std::vector<Json>{1, 0}));
}

TEST(PlayCommand, TheCommittedScriptWinsLevelOne) {
    TemporaryFolder data;
    const std::string script =
        ReadFile(std::filesystem::path(PELLORA_TEST_DATA_DIR) / "scripts" / "win_level1.jsonl");
    // ReadFile returns empty text for a file it cannot open. Stopping here names that cause, where
    // a run on an empty script would fail later in a less telling way.
    ASSERT_FALSE(script.empty());
    const PlayResult r = Play({"1"}, script, data.Path());
    ASSERT_EQ(r.code, 0) << r.err;

    // All ten waves, once each and in order. A wave that was skipped or started twice would fail
    // the comparison.
    EXPECT_EQ(With(r.lines, "wave_started"), (std::vector<Json>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    const std::vector<Json> wins = With(r.lines, "win");
    ASSERT_EQ(wins.size(), 1u) << r.out;
    EXPECT_EQ(wins[0]["level"], 1);
    EXPECT_EQ(wins[0]["wave"], 0);
    // The number of stars is left open, as long as there is at least one. What counts is that the
    // win event, the prefs event and the stored file agree on it, so the value is kept for the
    // checks below.
    const int stars = wins[0]["stars"].get<int>();
    EXPECT_GE(stars, 1);
    EXPECT_TRUE(With(r.lines, "loss").empty());

    const std::vector<Json> prefs = With(r.lines, "prefs");
    EXPECT_NE(std::find(prefs.begin(), prefs.end(), Json::parse(R"({"key": "LevelFinished", "value": 1})")),
              prefs.end())
        << r.out;
    EXPECT_NE(std::find(prefs.begin(), prefs.end(), Json{{"key", "LevelStars1"}, {"value", stars}}),
              prefs.end());
    const std::vector<Json> analytics = With(r.lines, "analytics");
    ASSERT_GE(analytics.size(), 2u);
    EXPECT_EQ(analytics.back()["event"], "level_complete");

    // The progress really is on disk, where the next run finds it.
    Prefs stored(data.Path());
    // This Prefs object was made after the run from the same folder, so it can know these values
    // only from what was saved there.
    EXPECT_EQ(stored.GetInt("LevelFinished"), 1);
    EXPECT_EQ(stored.GetInt("LevelStars1"), stars);
    const std::vector<Json> states = With(r.lines, "state");
    ASSERT_FALSE(states.empty());
    // The last state is taken with the win screen open and game time stopped, so winning does not
    // end the run as loading the menu does.
    EXPECT_EQ(states.back()["screen"], "win");
    EXPECT_EQ(states.back()["timeScale"], 0.0);
}

}  // namespace
}  // namespace pellora
