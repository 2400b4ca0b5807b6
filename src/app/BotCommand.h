#pragma once

// pellora3 bot LEVEL...|all|campaign|survival [--seed N] [--data-dir DIR]
//
// The built-in player plays each level headless, through the same pointer gestures a player
// makes, and prints one JSON line per level:
//   {"level": 12, "won": true, "stars": 3, "lives": 20, "wave": 15, "maxWave": 15, "gold": 340,
//    "gameSeconds": 512.3, "wallMs": 420}
// "wave" is the wave the level ended on (a survival level's record). Every level starts from a
// fresh, empty data folder, so no level's crystals or progress change the next one. With
// --data-dir every level uses that folder instead, one after the other: crystals collected on one
// level are then there for the next, as for a player going through the campaign.
//
// Exit code 0 when every level was played (won or not), 2 for a mistake in the arguments.

#include <cstdint>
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
};

// The options after the command name; UsageError for a mistake.
BotOptions ParseBotOptions(CommandArgs args);

// Plays one level; dataDir empty means a fresh temporary data folder.
BotResult RunBotLevel(int32_t level, uint64_t seed, const std::optional<std::string>& dataDir);

// The JSON line of a result (without the line end), with the wall time in milliseconds.
std::string BotResultLine(const BotResult& result, int64_t wallMs);

int RunBotCommand(CommandArgs args, CommandIo& io);

}  // namespace pellora
