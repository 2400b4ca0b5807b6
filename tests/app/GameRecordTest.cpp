// Records of games played in a window (SDL's offscreen driver, input through SDL's own event
// queue), replayed headless: the same events at the same game times, every check equal, and a
// record changed by one input found out at the step where the game went another way.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WindowHand.h"
#include "app/Cli.h"
#include "app/GameFrame.h"
#include "app/PlayEvents.h"
#include "app/ReplayCommand.h"
#include "app/WindowGame.h"
#include "app/replay/GameRecorder.h"
#include "app/replay/ReplayFolder.h"
#include "app/replay/ReplayRecord.h"
#include "content/menu/MenuScene.h"
#include "content/ui/GameHud.h"
#include "platform/services/Services.h"
#include "platform/storage/TemporaryFolder.h"
#include "platform/ui/Text.h"
#include "support/OffscreenVideo.h"
#include "support/RecordedBotGame.h"
#include "ui/NoticeLine.h"
#include "ui/UiText.h"

namespace pellora {
namespace {

using test::WindowHand;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of the level's own events, which both runs must print alike.
std::vector<std::string> GameLines(const std::string& text) {
    static const char* const KEYS[] = {"wave_started", "enemy_dead", "enemy_gone", "gold",
                                       "lives",        "win",        "loss"};
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_object()) continue;
        for (const char* key : KEYS)
            if (json.contains(key)) out.push_back(line);
    }
    return out;
}

size_t Count(const std::vector<std::string>& lines, const std::string& key) {
    size_t n = 0;
    for (const std::string& line : lines) n += line.find("\"" + key + "\"") != std::string::npos;
    return n;
}

class GameRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::UseOffscreenVideo());
        options.level = 12;
        options.windowWidth = 800;
        options.windowHeight = 480;
        options.mute = true;
        options.seed = 7;
        options.dataDir = data.Path();
    }

    // Builds three towers (on plots of level 12: two in the row above the end, one in a garden) and
    // lets the level run for a while; what the window's game printed.
    std::string PlayInWindow(int frames) {
        std::ostringstream printed;
        WindowGame game(options);
        PlayEvents events(game.scene(), Services::Current().GetPrefs(), printed);
        WindowHand hand(game);
        EXPECT_TRUE(hand.Frames(30));
        // A hover over the field between the drags: thinned in the record, harmless to the game.
        for (int i = 0; i < 20; ++i) {
            hand.Move(Vec2{300.0f + 5.0f * static_cast<float>(i), 200.0f}, false);
            EXPECT_TRUE(hand.Frames(1));
        }
        EXPECT_TRUE(hand.BuildOnPlot(0));
        EXPECT_TRUE(hand.BuildOnPlot(1));
        EXPECT_TRUE(hand.Frames(300));
        EXPECT_TRUE(hand.BuildOnPlot(2));
        EXPECT_TRUE(hand.Frames(frames));
        return printed.str();
    }

    std::filesystem::path OnlyRecord() {
        const std::vector<std::filesystem::path> records = ReplayFolder::List(ReplayFolder::In(data.Path()));
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? std::filesystem::path() : records.front();
    }

    TemporaryFolder data;
    GameOptions options;
};

TEST_F(GameRecordTest, WindowGameReplaysHeadlessWithTheSameEvents) {
    const std::string printed = PlayInWindow(2400);
    const std::vector<std::string> window = GameLines(printed);
    ASSERT_GE(Count(window, "wave_started"), 2u);
    ASSERT_GE(Count(window, "enemy_dead"), 3u);

    const ReplayRecord record = ReadReplay(OnlyRecord());
    EXPECT_EQ(record.start.level, 12);
    EXPECT_EQ(record.start.screenWidth, 800);
    EXPECT_EQ(record.End(), nullptr);  // the window closed in the middle: the level may resume
    size_t checks = 0;
    for (const ReplayLine& line : record.lines) checks += line.kind == ReplayLine::Kind::Check;
    EXPECT_GE(checks, 8u);

    std::ostringstream out, err;
    ASSERT_EQ(RunReplay(record, false, out, err), 0) << err.str();
    EXPECT_EQ(GameLines(out.str()), window);
    const std::string last = out.str().substr(out.str().rfind("{\"result\""));
    const auto result = nlohmann::json::parse(last).at("result");
    EXPECT_EQ(result.at("verified"), true) << last;
    EXPECT_EQ(result.at("outcome"), "unfinished");
    EXPECT_EQ(result.at("level"), 12);
}

TEST_F(GameRecordTest, VerifyFindsAChangedRecordAndNamesTheStep) {
    PlayInWindow(900);
    const std::filesystem::path file = OnlyRecord();
    const std::string text = ReadAll(file);

    // A release of a drag (a tower's drop), moved: the last one to another cell, the first one
    // (which starts the waves) many steps later.
    struct Found {
        size_t start, end;
        nlohmann::json line;
    };
    auto lineAt = [&](size_t at) {
        const size_t start = text.rfind('\n', at) + 1;
        const size_t end = text.find('\n', at);
        return Found{start, end, nlohmann::json::parse(text.substr(start, end - start))};
    };
    ASSERT_NE(text.find("\"up\":"), std::string::npos);
    const Found last = lineAt(text.rfind("\"up\":"));
    const Found first = lineAt(text.find("\"up\":"));
    nlohmann::json otherCell = last.line;
    otherCell["up"][0] = last.line["up"][0].get<double>() + 150.0;
    const std::string otherCellText = text.substr(0, last.start) + otherCell.dump() + text.substr(last.end);
    nlohmann::json later = first.line;
    later["s"] = first.line["s"].get<int64_t>() + 200;
    // Later than the lines after it: the drop must come after them too.
    std::string laterText = text.substr(0, first.start) + text.substr(first.end + 1);
    {
        // Put it back just before the first line past its new step.
        std::istringstream in(laterText);
        std::string rebuilt, line;
        bool placed = false;
        while (std::getline(in, line)) {
            const auto json = nlohmann::json::parse(line);
            if (!placed && json.contains("s") && json["s"].get<int64_t>() > later["s"].get<int64_t>()) {
                rebuilt += later.dump() + "\n";
                placed = true;
            }
            rebuilt += line + "\n";
        }
        laterText = rebuilt;
    }

    struct Case {
        const char* name;
        std::string text;
        int code;
    };
    const Case cases[] = {
        {"as written", text, 0},
        {"the drop on another cell", otherCellText, 1},
        {"the drop 200 steps later", laterText, 1},
        {"a line that is not JSON",
         text.substr(0, first.start) + "{\"s\": 5, \"move\n" + text.substr(first.start), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path changed = data.Path() / "changed.jsonl";
        std::ofstream(changed, std::ios::binary) << c.text;
        std::istringstream in;
        std::ostringstream out, err;
        const int code = RunCommandLine({"replay", changed.string(), "--verify"}, in, out, err);
        EXPECT_EQ(code, c.code) << out.str() << err.str();
        if (c.code == 0) {
            EXPECT_EQ(out.str().find("wave_started"), std::string::npos) << "--verify prints the result only";
            EXPECT_NE(out.str().find("\"verified\":true"), std::string::npos) << out.str();
        } else if (c.name != std::string("a line that is not JSON")) {
            EXPECT_NE(err.str().find("step "), std::string::npos) << err.str();
            EXPECT_NE(out.str().find("\"verified\":false"), std::string::npos) << out.str();
        } else {
            EXPECT_NE(err.str().find("not JSON"), std::string::npos) << err.str();
        }
    }

    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"replay", (data.Path() / "missing.jsonl").string(), "--verify"}, in, out, err),
              2);
    EXPECT_NE(err.str().find("no such file"), std::string::npos) << err.str();
    EXPECT_EQ(RunCommandLine({"replay", file.string(), "--bogus"}, in, out, err), 2);
}

nlohmann::json CheckJson(const LevelCheck& c) {
    return {{"hash", c.hash},         {"gold", c.gold},       {"lives", c.lives},  {"wave", c.wave},
            {"crystals", c.crystals}, {"enemies", c.enemies}, {"towers", c.towers}};
}

// The game killed with SIGKILL in the middle of a level, right after a write of its record, comes
// back on the main menu with the offer to resume; resumed, the level is exactly where that write
// left it, paused, and the record goes on as one game that replays whole.
TEST_F(GameRecordTest, KilledGameResumesAtItsLastFlushedStep) {
    constexpr int REPORTS_BEFORE_KILL = 25;
    int report[2], go[2];
    ASSERT_EQ(pipe(report), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game to kill: after every frame in which its record was written, it says where the
        // level stands and waits for a word to go on.
        close(report[0]);
        close(go[1]);
        WindowGame game(options);
        bool flushed = false;
        game.frame().recorder().SetFlushListener([&](int64_t) { flushed = true; });
        WindowHand hand(game);
        hand.SetAfterFrame([&] {
            if (!flushed) return;
            flushed = false;
            nlohmann::json line = CheckJson(CheckLevel(game.scene()));
            line["step"] = game.frame().recorder().NextStep() - 1;
            const std::string text = line.dump() + "\n";
            if (write(report[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(4);
            char word = 0;
            if (read(go[0], &word, 1) != 1) _exit(5);
        });
        hand.Frames(30);
        hand.BuildOnPlot(0);
        hand.BuildOnPlot(1);
        hand.Frames(200);
        hand.BuildOnPlot(2);
        hand.Frames(100000);
        _exit(6);  // never reached: the parent kills it first
    }
    close(report[1]);
    close(go[0]);
    FILE* reports = fdopen(report[0], "r");
    ASSERT_NE(reports, nullptr);
    std::string last;
    char buffer[512];
    for (int n = 0; n < REPORTS_BEFORE_KILL && std::fgets(buffer, sizeof buffer, reports); ++n) {
        last = buffer;
        if (n + 1 < REPORTS_BEFORE_KILL) {
            ASSERT_EQ(write(go[1], "g", 1), 1);
        }
    }
    // Killed while it waits just after a write: the record on disk ends at that step.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::fclose(reports);
    close(go[1]);
    ASSERT_FALSE(last.empty());
    const nlohmann::json before = nlohmann::json::parse(last);
    ASSERT_GE(before.at("wave").get<int>(), 1) << last;
    ASSERT_GT(before.at("towers").get<int>(), 1) << last;

    const std::filesystem::path file = OnlyRecord();
    const ReplayRecord killed = ReadReplay(file);
    EXPECT_EQ(killed.LastStep(), before.at("step").get<int64_t>());
    std::ostringstream out, err;
    ASSERT_EQ(RunReplay(killed, true, out, err), 0) << err.str();

    // Started again: the main menu asks, and Resume puts the level back where it stood.
    options.level.reset();
    {
        WindowGame game(options);
        WindowHand hand(game);
        ASSERT_TRUE(hand.Frames(2));
        GameObject* prompt = game.scene().Find(MenuSceneNames::RESUME_PROMPT);
        ASSERT_NE(prompt, nullptr);
        GameObject* message = UiText::FindInChildren(*prompt, "MessageText");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetComponent<Text>()->text,
                  "Resume level 12, wave " + std::to_string(killed.LastCheck()->check.wave) + "?");
        ASSERT_TRUE(hand.Click(hand.ElementCentre(MenuSceneNames::RESUME_LEVEL_BUTTON)));
        ASSERT_TRUE(hand.Frames(1));
        ASSERT_EQ(game.scene().activeSceneIndex(), GAME_SCENE_INDEX);
        nlohmann::json expected = before;
        expected.erase("step");
        EXPECT_EQ(CheckJson(CheckLevel(game.scene())), expected);
        EXPECT_NE(game.scene().Find(GameHudNames::PAUSE_PANEL), nullptr) << "the resumed level waits, paused";
        // Played on from there: press Resume on the pause panel and build once more.
        ASSERT_TRUE(hand.Click(hand.ElementCentre("ResumeButton")));
        ASSERT_TRUE(hand.Frames(120));
        ASSERT_TRUE(hand.BuildOnPlot(3));
        ASSERT_TRUE(hand.Frames(600));
    }
    const ReplayRecord resumed = ReadReplay(file);
    EXPECT_GT(resumed.LastStep(), killed.LastStep() + 600);
    std::ostringstream again, againErr;
    EXPECT_EQ(RunReplay(resumed, true, again, againErr), 0) << againErr.str() << again.str();
}

// What the main menu does with the last record: no offer for a finished or let-go level, and a
// record the game cannot rebuild is refused with a notice and set aside, never half played.
TEST_F(GameRecordTest, ResumeOfferDiscardAndRefusal) {
    PlayInWindow(400);
    const std::filesystem::path file = OnlyRecord();
    const std::string text = ReadAll(file);
    options.level.reset();

    struct Case {
        const char* name;
        std::string record;
        bool offered;
        std::string_view press;
        bool refused;  // Resume ends on the menu, the record set aside
    };
    std::string otherVersion = text;
    const size_t version = otherVersion.find("\"version\":\"") + 11;
    otherVersion.insert(version, "0.0.0-other-");
    // A gold figure no replay reaches: the check fails at its step.
    std::string badCheck = text;
    const size_t gold = badCheck.find("\"gold\":");
    ASSERT_NE(gold, std::string::npos);
    badCheck.insert(gold + 7, "9");
    const Case cases[] = {
        {"unfinished, let go", text, true, MenuSceneNames::DISCARD_LEVEL_BUTTON, false},
        {"made by another version", otherVersion, true, MenuSceneNames::RESUME_LEVEL_BUTTON, true},
        {"a check it does not replay to", badCheck, true, MenuSceneNames::RESUME_LEVEL_BUTTON, true},
        {"won", text + "{\"s\":100000,\"end\":\"win\",\"stars\":3,\"wave\":2}\n", false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(ReplayFolder::In(data.Path()));
        std::filesystem::create_directories(ReplayFolder::In(data.Path()));
        std::ofstream(file, std::ios::binary) << c.record;
        {
            WindowGame game(options);
            WindowHand hand(game);
            ASSERT_TRUE(hand.Frames(2));
            ASSERT_EQ(game.scene().Find(MenuSceneNames::RESUME_PROMPT) != nullptr, c.offered);
            if (!c.offered) continue;
            ASSERT_TRUE(hand.Click(hand.ElementCentre(c.press)));
            ASSERT_TRUE(hand.Frames(2));
            EXPECT_EQ(game.scene().Find(MenuSceneNames::RESUME_PROMPT), nullptr);
            if (c.press == MenuSceneNames::DISCARD_LEVEL_BUTTON) {
                EXPECT_EQ(game.scene().activeSceneIndex(), MENU_SCENE_INDEX);
                EXPECT_EQ(ReadReplay(file).End()->end, "left");
            } else if (c.refused) {
                EXPECT_EQ(game.scene().activeSceneIndex(), MENU_SCENE_INDEX);
                const NoticeLine* notice = NoticeLine::Find(game.scene());
                ASSERT_NE(notice, nullptr);
                EXPECT_NE(notice->ShownText().find("cannot be restored"), std::string::npos)
                    << notice->ShownText();
                EXPECT_FALSE(std::filesystem::exists(file));
                EXPECT_TRUE(std::filesystem::exists(file.string() + ReplayFolder::ASIDE_SUFFIX));
            }
        }
        // Asked once: the next start offers nothing.
        WindowGame next(options);
        WindowHand hand(next);
        ASSERT_TRUE(hand.Frames(2));
        EXPECT_EQ(next.scene().Find(MenuSceneNames::RESUME_PROMPT), nullptr);
    }
}

// The win screen's "Watch replay" plays the level again from its record at four steps a frame:
// the player's presses do nothing meanwhile, the player's progress is left as it was, nothing new
// is recorded, and the watch ends where the record does, on the same screen.
TEST_F(GameRecordTest, WatchReplayFromTheWinScreen) {
    options.dev = true;  // J shows the win screen
    WindowGame game(options);
    WindowHand hand(game);
    ASSERT_TRUE(hand.Frames(30));
    ASSERT_TRUE(hand.BuildOnPlot(0));
    ASSERT_TRUE(hand.Frames(400));
    ASSERT_TRUE(hand.Key(SDLK_j));
    ASSERT_TRUE(hand.Frames(60));
    ASSERT_NE(game.scene().Find(GameHudNames::WIN_SCREEN), nullptr);
    const auto progress = Services::Current().GetPrefs().Values();
    const int64_t played = game.frame().recorder().NextStep();

    ASSERT_TRUE(hand.Click(hand.ElementCentre(GameHudNames::WIN_WATCH_REPLAY_BUTTON)));
    ASSERT_TRUE(hand.Frames(1));
    ASSERT_TRUE(game.frame().Watching());
    EXPECT_EQ(game.scene().Find(GameHudNames::WIN_SCREEN), nullptr) << "the level starts over";
    EXPECT_EQ(NoticeLine::Find(game.scene())->ShownText(), "Replay ×4");
    const int64_t before = game.frame().recorder().StepsRun();
    // The player's press on the pause button is not the record's.
    ASSERT_TRUE(hand.Click(hand.ElementCentre("PauseButton")));
    ASSERT_TRUE(hand.Frames(8));
    EXPECT_EQ(game.frame().recorder().StepsRun() - before, 10 * GameFrame::WATCH_SPEED);
    EXPECT_EQ(game.scene().Find(GameHudNames::PAUSE_PANEL), nullptr);

    ASSERT_TRUE(hand.Frames(static_cast<int>(played / GameFrame::WATCH_SPEED) + 10));
    EXPECT_FALSE(game.frame().Watching());
    EXPECT_NE(game.scene().Find(GameHudNames::WIN_SCREEN), nullptr) << "the record ends on its win screen";
    EXPECT_EQ(Services::Current().GetPrefs().Values(), progress);
    EXPECT_EQ(ReplayFolder::List(ReplayFolder::In(data.Path())).size(), 1u);
}

// Restart from the pause panel ends the level's record as left, in the state the level was in, and
// starts a record of its own for the new game; the left one replays whole.
TEST_F(GameRecordTest, ARestartEndsTheRecordAsLeftAndItReplays) {
    {
        WindowGame game(options);
        WindowHand hand(game);
        ASSERT_TRUE(hand.Frames(30));
        ASSERT_TRUE(hand.BuildOnPlot(0));
        ASSERT_TRUE(hand.Frames(400));
        ASSERT_TRUE(hand.Click(hand.ElementCentre("PauseButton")));
        ASSERT_TRUE(hand.Frames(5));
        ASSERT_TRUE(hand.Click(hand.ElementCentre(GameHudNames::PAUSE_RESTART_BUTTON)));
        ASSERT_TRUE(hand.Frames(60));
    }
    const std::vector<std::filesystem::path> records = ReplayFolder::List(ReplayFolder::In(data.Path()));
    ASSERT_EQ(records.size(), 2u);
    const ReplayRecord left = ReadReplay(records.back());
    ASSERT_NE(left.End(), nullptr);
    EXPECT_EQ(left.End()->end, "left");
    EXPECT_EQ(left.End()->check.towers, 1);
    EXPECT_EQ(ReadReplay(records.front()).End(), nullptr);
    std::ostringstream out, err;
    EXPECT_EQ(RunReplay(left, true, out, err), 0) << err.str() << out.str();
}

// A level played to its win (by the built-in player, at its fast speed) ends its record with the
// win, and the record replays to the same stars, lives and gold.
TEST(GameRecord, AWonLevelEndsItsRecordAndReplaysToTheSameResult) {
    const TemporaryFolder data;
    const test::RecordedBotGame game = test::PlayRecordedBotGame(2, 1, data.Path());
    ASSERT_TRUE(game.result.won);
    const ReplayRecord record = ReadReplay(game.file);
    ASSERT_NE(record.End(), nullptr);
    EXPECT_EQ(record.End()->end, "win");
    EXPECT_EQ(record.End()->stars, game.result.stars);
    std::ostringstream out, err;
    ASSERT_EQ(RunReplay(record, true, out, err), 0) << err.str();
    const auto result = nlohmann::json::parse(out.str()).at("result");
    EXPECT_EQ(result.at("outcome"), "win");
    EXPECT_EQ(result.at("won"), true);
    EXPECT_EQ(result.at("stars"), game.result.stars);
    EXPECT_EQ(result.at("lives"), game.result.lives);
    EXPECT_EQ(result.at("gold"), game.result.gold);
    EXPECT_EQ(result.at("waves"), game.result.wave);
}

}  // namespace
}  // namespace pellora
