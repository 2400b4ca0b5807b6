/*
 * Turns a key press into a request for the next drawn frame: it makes the folder, names the file
 * by the local clock and hands both the path and a callback to the capture service. A returned
 * path means only that the request was accepted; the callback logs later whether the file was
 * written.
 */
#include "capture/MyScreenCapture.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/ScreenCapture.h"

namespace pellora {

void MyScreenCapture::Update() {
    if (scene().Module<Input>().GetKeyDown(KEY)) CaptureScreenshot();
}

std::filesystem::path MyScreenCapture::FileName(const std::string& prefix, const std::tm& localTime) {
    char stamp[32];
    // On a result of 0 the buffer's contents are unspecified, so it is emptied and the name
    // becomes "screenshot_.png".
    if (std::strftime(stamp, sizeof stamp, "%y%m%d_%H%M%S", &localTime) == 0) stamp[0] = '\0';
    return std::filesystem::path(FOLDER) / (prefix + "_" + stamp + ".png");
}

std::filesystem::path MyScreenCapture::CaptureScreenshot() {
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(FOLDER, error);
    if (error) {
        Log::Error(std::string("cannot make the folder ") + FOLDER +
                   " for screen pictures: " + error.message());
        return {};
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::filesystem::path file = FileName(filenamePrefix, local);
    std::string why;
    // Said once the file is there: the picture is taken when the next frame is drawn.
    auto done = [file](const std::filesystem::path& written) {
        if (!written.empty())
            Log::Info("Screen saved " + OneLine(written.string()));
        else
            Log::Error("Screen not saved: " + OneLine(file.string()) + " could not be written");
    };
    // The callback holds its own copy of the path, because it may run after this function has
    // returned.
    if (!scene().Module<ScreenCapture>().SaveNextFrame(file, &why, done)) {
        Log::Warning("Screen not saved: " + why);
        return {};
    }
    return file;
}

}  // namespace pellora
