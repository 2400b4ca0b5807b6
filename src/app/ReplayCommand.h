#pragma once

// pellora3 replay FILE [--verify] [--watch]
//
// Plays a game's record (replays/ in the data folder) headless: the same event lines as play,
// then a last line {"result": {...}} with the level, how it ended, the stars, lives, gold, waves
// and game time. With --verify only that line, and exit code 1 unless the record replays to its
// end with every check of the level's state equal (the message names the first step that
// differs). --watch plays it in a window at four steps a frame instead. Exit code 2 for a wrong
// argument or a missing file, 1 for a record that cannot be read or is refused.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/Command.h"

namespace pellora {

struct ReplayRecord;

struct ReplayOptions {
    std::string file;
    bool verify = false;
    bool watch = false;
};

// The options after the command name; UsageError for a mistake.
ReplayOptions ParseReplayOptions(CommandArgs args);

// Replays a record headless into out, in a data folder of its own; the exit code.
int RunReplay(const ReplayRecord& record, bool verify, std::ostream& out, std::ostream& err);

int RunReplayCommand(CommandArgs args, CommandIo& io);

}  // namespace pellora
