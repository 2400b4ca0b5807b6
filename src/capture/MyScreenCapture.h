#pragma once

// A development aid: the S key saves what the screen shows as a PNG in the folder "Screens" of
// the working folder, named by the prefix and the local date and time ("screenshot_251223_101502.png").
// Two pictures in the same second share the name; the later one wins. Nothing in the game's rules
// reaches it; the game scene has it in developer mode only.

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/core/Component.h"

namespace pellora {

class MyScreenCapture : public Component {
public:
    static constexpr const char* FOLDER = "Screens";
    static constexpr const char* KEY = "S";

    std::string filenamePrefix = "screenshot";

    void Update() override;

    // Asks for the next frame as a picture; the file's name, or an empty path when no picture can
    // be had (no screen here, or the folder cannot be made), with the reason in the log.
    std::filesystem::path CaptureScreenshot();

    // "Screens/" + prefix + "_" + yyMMdd_HHmmss + ".png" for that local time.
    static std::filesystem::path FileName(const std::string& prefix, const std::tm& localTime);
};

}  // namespace pellora
