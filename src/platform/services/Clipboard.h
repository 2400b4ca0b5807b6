#pragma once

// The clipboard, for what the game hands the player to paste elsewhere (the share text), and on
// a phone the system's share sheet. A scene module: scene.Module<Clipboard>().SetText(text). The
// window's backend puts the text on the system clipboard, the browser's tries the share sheet
// first; without one, as in headless runs, the request is refused with a reason.

#include <functional>
#include <string>
#include <string_view>

namespace pellora {

class Scene;

class IClipboardBackend {
public:
    virtual ~IClipboardBackend() = default;
    // False, with the reason in why, when the text did not reach the clipboard.
    virtual bool SetText(std::string_view text, std::string* why) = 0;

    // How handing a text on ended.
    enum class Shared { Sheet, Copied, Cancelled, Failed };
    using ShareDone = std::function<void(Shared outcome, const std::string& why)>;
    // Hands the text on the way the system does best: a phone's share sheet where there is one,
    // else the clipboard. done is called once, maybe in a later frame. A desktop has no sheet:
    // the clipboard, at once.
    virtual void Share(std::string_view text, ShareDone done) {
        std::string why;
        const bool copied = SetText(text, &why);
        done(copied ? Shared::Copied : Shared::Failed, why);
    }
};

class Clipboard {
public:
    explicit Clipboard(Scene&) {}

    // The backend must outlive the scene's use of it (or be set back to nullptr first).
    void SetBackend(IClipboardBackend* backend) { _backend = backend; }

    bool SetText(std::string_view text, std::string* why = nullptr);
    // The share sheet or the clipboard (see IClipboardBackend::Share); without a backend, Failed.
    void Share(std::string_view text, IClipboardBackend::ShareDone done);

private:
    IClipboardBackend* _backend = nullptr;
};

}  // namespace pellora
