#pragma once

// pellora3 bot LEVEL...|all|campaign|survival [--seed N] [--data-dir DIR] [--waves]
//                                             [--player expert|beginner] [--jobs N]
//
// The built-in player plays each level headless, through the same pointer gestures a player
// makes, and prints one JSON line per level:
//   {"level": 12, "won": true, "stars": 3, "lives": 20, "wave": 15, "maxWave": 15, "gold": 340,
//    "gameSeconds": 512.3, "wallMs": 420}
// "wave" is the wave the level ended on (a survival level's record). The levels are played in the
// order given with one progress, as a player goes through the campaign: crystals collected on one
// level are there for the next. That progress starts empty in a fresh folder that is removed
// afterwards, or lives in the folder given with --data-dir.
//
// --waves adds, before each level's line, one line per wave as it began, for tuning:
//   {"level": 12, "wave": 5, "gold": 40, "livesLost": 0, "towers": [3, 1, 0, 1], "levels": 6}
// "towers" counts the standing Simple, Rocket, Laser and Upgrade towers, "levels" sums the levels
// of the shooting ones, and "livesLost" is what that wave's enemies took.
//
// --jobs N plays the levels in up to N worker processes at once (default: one per processor the
// process may use; 1 plays them all in this process). The lines come in the same order and say
// the same (apart from "wallMs") as when the levels are played one after the other: see
// BotWorkers.h for how the progress that carries over is kept.
// --player beginner plays as a plain player would (bot/BeginnerStyle.h) instead of the planning
// expert.
//
// Exit code 0 when every level was played (won or not), 2 for a mistake in the arguments.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Command.h"
#include "bot/BotPlayer.h"

namespace pellora {

class HeadlessSession;

struct BotOptions {
    std::vector<int32_t> levels;  // in the order given
    std::optional<std::string> dataDir;
    uint64_t seed = 1;
    bool waves = false;
    std::optional<int32_t> jobs;  // worker processes; the processors available when not given
    BotStyle player = BotStyle::Expert;
};

// The options after the command name; UsageError for a mistake.
BotOptions ParseBotOptions(CommandArgs args);

// Plays one level with the progress kept in dataDir.
// progressKept, when given, hears whether the level's progress is on disk (the store said why not).
// player chooses the style (the planning expert unless said).
// inspect, when given, sees the session as the level ended.
using BotLevelInspector = std::function<void(HeadlessSession& session, const BotResult& result)>;
BotResult RunBotLevel(int32_t level, uint64_t seed, const std::filesystem::path& dataDir,
                      bool* progressKept = nullptr, BotStyle player = BotStyle::Expert,
                      const BotLevelInspector& inspect = {});

// The JSON line of one wave of a level (without the line end).
std::string BotWaveLine(int32_t level, const BotWaveRecord& wave);

// The JSON line of a result (without the line end), with the wall time in milliseconds.
std::string BotResultLine(const BotResult& result, int64_t wallMs);

int RunBotCommand(CommandArgs args, CommandIo& io);

}  // namespace pellora
