#pragma once

// Saving what the screen shows to a PNG file, for development pictures. A scene module:
// scene.Module<ScreenCapture>().SaveNextFrame(path). The backend that draws the frames writes the
// file once the next frame is drawn (the desktop renderer); without one, as in headless runs,
// there is no screen and the request is refused with a reason.

#include <filesystem>
#include <functional>
#include <string>

namespace pellora {

class Scene;

class IScreenCaptureBackend {
public:
    virtual ~IScreenCaptureBackend() = default;
    // The next frame drawn goes to this file as well as to the screen; done then hears whether
    // the file was written.
    virtual void SaveNextFrame(const std::filesystem::path& png, std::function<void(bool)> done) = 0;
};

class ScreenCapture {
public:
    explicit ScreenCapture(Scene&) {}

    // The backend must outlive the scene's use of it (or be set back to nullptr first).
    void SetBackend(IScreenCaptureBackend* backend) { _backend = backend; }

    // False, with the reason in `why`, when nothing draws frames here. Otherwise done (when set)
    // is called once the next frame has been drawn, with whether the file was written.
    bool SaveNextFrame(const std::filesystem::path& png, std::string* why = nullptr,
                       std::function<void(bool)> done = {});

private:
    IScreenCaptureBackend* _backend = nullptr;
};

}  // namespace pellora
