#pragma once

// The options of the game itself (pellora3 with no command), read strictly: a wrong value is a
// UsageError naming it, before any window opens.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Command.h"

namespace pellora {

struct GameOptions {
    // --level N: start that level directly instead of the main menu.
    std::optional<int32_t> level;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> language;
    bool mute = false;
    bool dev = false;
    // --verbose: the log's info lines reach stderr (the editor shows them anyway).
    bool verbose = false;
    std::optional<uint64_t> seed;
    // The level editor instead of the game (pellora3 editor); level is then the one to edit.
    bool editor = false;
    bool help = false;
    bool version = false;
};

// Smallest and largest window edge --window accepts, in pixels.
inline constexpr int MIN_WINDOW_EDGE = 320;
inline constexpr int MAX_WINDOW_EDGE = 16384;

// Throws UsageError for an unknown option, a missing value or a value out of range.
GameOptions ParseGameOptions(CommandArgs args);

}  // namespace pellora
