#pragma once

// The play command's options: LEVEL --script FILE|- [--data-dir DIR] [--seed N] [--dt SECONDS]
// [--dev] [--screen WxH].

#include <cstdint>
#include <optional>
#include <string>

#include "app/Command.h"

namespace pellora {

struct PlayOptions {
    int32_t level = 0;
    std::string script;  // a path, or "-" for standard input
    std::optional<std::string> dataDir;
    uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
    bool dev = false;
    int screenWidth = 1280;
    int screenHeight = 720;
    std::optional<std::string> language = std::nullopt;  // --lang
};

// The options after the command name; UsageError for a mistake.
PlayOptions ParsePlayOptions(CommandArgs args);

// How messages name the script: its path on one line, or "standard input".
std::string ScriptName(const PlayOptions& options);

}  // namespace pellora
