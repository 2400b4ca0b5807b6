#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include <string>

namespace pellora {

bool SdlClipboard::SetText(std::string_view text, std::string* why) {
    // SDL takes a C string: text with a NUL inside would be cut short there.
    if (text.find('\0') != std::string_view::npos) {
        if (why) *why = "the text holds a NUL character";
        return false;
    }
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        if (why) *why = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace pellora
