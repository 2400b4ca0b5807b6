#pragma once

// pellora3 screenshot LEVEL --size WxH --out DIR [--transparent]: the level as it opens, drawn
// without a window into a picture of that size and written as a PNG into DIR, for store pictures
// and for looking at the game in tests. Progress is not touched: the game runs on a data folder of
// its own that goes when the command ends.

#include <cstdint>
#include <filesystem>

#include "app/Command.h"

namespace pellora {

struct ScreenshotOptions {
    int32_t level = 0;
    int width = 1024;
    int height = 512;
    std::filesystem::path out;
    bool transparent = false;
};

inline constexpr int MAX_SCREENSHOT_EDGE = 8192;

// Throws UsageError for a wrong or missing argument.
ScreenshotOptions ParseScreenshotOptions(CommandArgs args);

int RunScreenshotCommand(CommandArgs args, CommandIo& io);

}  // namespace pellora
