#pragma once

// The levels of one bot run played in worker processes at once, their lines printed in the order
// of the levels exactly as one process playing them one after the other prints them (apart from
// each level's wall time).
//
// A run carries its progress from level to level, and a level's game hangs on that progress only
// through the crystal count it starts with (the rest is what it records: levels finished, stars,
// survival records). A worker plays a level ahead of its turn from the count the levels before it
// are expected to leave, and says for which starting counts its game would have been the same
// (every decision on the count compared it with a threshold). When the levels before it are done
// and the real count lies in that range, the game stands, its end count shifted by the
// difference; otherwise the level is played again from the real count. Levels on which the count
// decides nothing (no ability yet, or far from any threshold) are thus played once, at the same
// time as the others.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "bot/BotPlayer.h"

namespace pellora {

// Progress: the store's integers by key.
using BotProgress = std::map<std::string, int32_t, std::less<>>;

// One level played from a given progress, as a worker reports it.
struct BotLevelRun {
    int32_t level = 0;
    std::vector<std::string> lines;    // the wave lines (when asked) and the result line
    BotProgress start;                 // what the level was played from
    BotProgress end;                   // what it left
    int32_t startCrystals = 0;         // the count as the level took it (never below 0)
    int32_t sameFrom = 0, sameTo = 0;  // starting counts that play the same game
    bool ok = false;                   // false when the worker failed
};

// Plays the level from the progress in this process, with a store of its own.
BotLevelRun PlayBotLevelFrom(int32_t level, uint64_t seed, bool waves, BotStyle style,
                             const BotProgress& start);

// Whether a run stands for a level started from `actual`, and the progress it then leaves.
bool BotRunFits(const BotLevelRun& run, const BotProgress& actual);
BotProgress BotProgressAfter(const BotLevelRun& run, const BotProgress& actual);

struct BotWorkersReport {
    BotProgress end;   // the run's progress after its last level
    int replayed = 0;  // levels played a second time because their start was not the expected one
    bool failed = false;
};

// Plays the (playable) levels with at most `jobs` worker processes, starting from `start`, and
// writes every level's lines to out in level order as soon as they stand. `keep` is given the
// progress after each of them; when it answers false the run stops there (failed).
BotWorkersReport RunBotWorkers(const std::vector<int32_t>& levels, uint64_t seed, bool waves, BotStyle style,
                               int jobs, const BotProgress& start,
                               const std::function<bool(const BotProgress&)>& keep, std::ostream& out,
                               std::ostream& err);

// Processors this process may run on.
int AvailableCores();

}  // namespace pellora
