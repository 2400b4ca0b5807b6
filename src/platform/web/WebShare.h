#pragma once

// The browser's clipboard and share sheet behind the engine's Clipboard: the page tries the
// system's share sheet (navigator.share) and then the clipboard, and says through the exported
// pellora_web_share_done how it ended; the game hears it then.

#include <string>
#include <string_view>

#include "platform/services/Clipboard.h"

namespace pellora {

class WebShare : public IClipboardBackend {
public:
    // The one the page's answers go to; created on first use.
    static WebShare& Shared();

    // The page's clipboard is asynchronous and asked through Share: a bare copy is refused.
    bool SetText(std::string_view text, std::string* why) override;
    void Share(std::string_view text, ShareDone done) override;
    // The page's answer: 0 the sheet, 1 the clipboard, 2 the player closed the sheet, 3 neither.
    void Answer(int outcome);

private:
    ShareDone _pending;
};

}  // namespace pellora
