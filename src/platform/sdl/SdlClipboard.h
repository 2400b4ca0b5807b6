#pragma once

// The system clipboard through SDL. It needs SDL's video subsystem, which the window starts.

#include "platform/services/Clipboard.h"

namespace pellora {

class SdlClipboard : public IClipboardBackend {
public:
    bool SetText(std::string_view text, std::string* why) override;
};

}  // namespace pellora
