#pragma once

// pellora3 bot LEVEL...|all|campaign|survival [--seed N] [--data-dir DIR] [--waves]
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
// Exit code 0 when every level was played (won or not), 2 for a mistake in the arguments.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Command.h"
#include "bot/BotPlayer.h"

namespace pellora {

struct BotOptions {
    std::vector<int32_t> levels;  // in the order given
    std::optional<std::string> dataDir;
    uint64_t seed = 1;
    bool waves = false;
};

// The options after the command name; UsageError for a mistake.
BotOptions ParseBotOptions(CommandArgs args);

// Plays one level with the progress kept in dataDir.
// progressKept, when given, hears whether the level's progress is on disk (the store said why not).
BotResult RunBotLevel(int32_t level, uint64_t seed, const std::filesystem::path& dataDir,
                      bool* progressKept = nullptr);

// The JSON line of one wave of a level (without the line end).
std::string BotWaveLine(int32_t level, const BotWaveRecord& wave);

// The JSON line of a result (without the line end), with the wall time in milliseconds.
std::string BotResultLine(const BotResult& result, int64_t wallMs);

int RunBotCommand(CommandArgs args, CommandIo& io);

}  // namespace pellora
