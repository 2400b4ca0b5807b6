#pragma once

// The game's colours as SDL takes them: each channel 0 to 255, rounded to the nearest.

#include <SDL.h>

#include <cmath>

#include "platform/math/Vec.h"

namespace pellora {

inline Uint8 Channel(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    return v >= 1.0f ? 255 : static_cast<Uint8>(std::lround(v * 255.0f));
}

inline SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

}  // namespace pellora
