#pragma once

// A development aid for store pictures and icons: TakeScreenshot() draws what the main camera and
// the interface show into an off-screen picture of the chosen size, optionally with a transparent
// background where nothing is drawn, and writes it as a PNG named by the prefix and the local date
// and time into folder under the base folder (the application's data folder unless set). Nothing
// in the game's rules reaches it; `pellora3 screenshot` and development scenes call it.
//
// The settings are cleaned before use: the folder loses leading and trailing '/', and each
// character that cannot stand in a path (in the prefix: in a file name) becomes '_'.

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace pellora {

class Screenshot : public Component {
public:
    int width = 1024;
    int height = 512;
    std::string folder = "Screenshots";
    std::string filenamePrefix = "screenshot";
    bool ensureTransparentBackground = false;
    // Where folder lies; empty for the application's data folder.
    std::filesystem::path baseFolder;

    // The file written (a taken name gets a number: see FileIO::CreateNew), or an empty path with
    // the reason in why, or in the log when why is not asked for.
    std::filesystem::path TakeScreenshot(std::string* why = nullptr);

    static std::string CleanFolder(std::string_view folder);
    static std::string CleanFileName(std::string_view name);
    // prefix + "_" + yyMMdd_HHmmss + ".png" for that local time.
    static std::string FileName(const std::string& prefix, const std::tm& localTime);
};

}  // namespace pellora
