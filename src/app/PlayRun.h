#pragma once

// The play command's run: the game scene headless on the level, the script's actions performed
// through the headless pointer, and one JSON line printed for everything that happens.

#include <iosfwd>
#include <vector>

#include "app/PlayOptions.h"
#include "app/PlayScript.h"

namespace pellora {

// Runs a parsed script on a level and prints the JSON lines to out; the exit code. Used by the
// command and by tests that want the run in-process.
int RunPlay(const PlayOptions& options, const std::vector<PlayAction>& actions, std::ostream& out,
            std::ostream& err);

}  // namespace pellora
