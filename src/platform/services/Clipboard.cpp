/*
 * Forwards text to the current backend and returns its answer; without one it refuses, filling why
 * if given.
 */
#include "platform/services/Clipboard.h"

namespace pellora {

bool Clipboard::SetText(std::string_view text, std::string* why) {
    if (!_backend) {
        if (why) *why = "there is no clipboard here";
        return false;
    }
    return _backend->SetText(text, why);
}

}  // namespace pellora
