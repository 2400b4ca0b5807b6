#pragma once

// The desktop's clipboard, for what the game hands the player to paste elsewhere (the share
// text). A scene module: scene.Module<Clipboard>().SetText(text). The window's backend puts the
// text on the system clipboard; without one, as in headless runs, the request is refused with a
// reason.

#include <string>
#include <string_view>

namespace pellora {

class Scene;

class IClipboardBackend {
public:
    virtual ~IClipboardBackend() = default;
    // False, with the reason in why, when the text did not reach the clipboard.
    virtual bool SetText(std::string_view text, std::string* why) = 0;
};

class Clipboard {
public:
    explicit Clipboard(Scene&) {}

    // The backend must outlive the scene's use of it (or be set back to nullptr first).
    void SetBackend(IClipboardBackend* backend) { _backend = backend; }

    bool SetText(std::string_view text, std::string* why = nullptr);

private:
    IClipboardBackend* _backend = nullptr;
};

}  // namespace pellora
