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
    // The next frame drawn goes to a new file of this name (or, when it is taken, a numbered one
    // beside it) as well as to the screen; done then hears the file written, or an empty path.
    using Done = std::function<void(const std::filesystem::path& written)>;
    virtual void SaveNextFrame(const std::filesystem::path& png, Done done) = 0;
};

class ScreenCapture {
public:
    explicit ScreenCapture(Scene&) {}

    // The backend must outlive the scene's use of it (or be set back to nullptr first).
    void SetBackend(IScreenCaptureBackend* backend) { _backend = backend; }

    // False, with the reason in `why`, when nothing draws frames here. Otherwise done (when set)
    // is called once the next frame has been drawn, with the file written or an empty path.
    bool SaveNextFrame(const std::filesystem::path& png, std::string* why = nullptr,
                       IScreenCaptureBackend::Done done = {});

private:
    IScreenCaptureBackend* _backend = nullptr;
};

}  // namespace pellora
