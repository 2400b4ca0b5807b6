/*
 * Passes text on to whichever backend is set, and answers with a failure itself when there is
 * none.
 */
#include "platform/services/Clipboard.h"

#include <utility>

namespace pellora {

bool Clipboard::SetText(std::string_view text, std::string* why) {
    if (!_backend) {
        if (why) *why = "there is no clipboard here";
        return false;
    }
    return _backend->SetText(text, why);
}

// done must hold a function: calling an empty one throws.
void Clipboard::Share(std::string_view text, IClipboardBackend::ShareDone done) {
    if (!_backend) {
        done(IClipboardBackend::Shared::Failed, "there is no clipboard here");
        return;
    }
    _backend->Share(text, std::move(done));
}

}  // namespace pellora
