#pragma once

// Windows for tests: SDL's offscreen video driver, which needs no display, drawing in software.
// The GPU path would load the system's GL libraries, which keep allocations for the life of the
// process that the leak checker of the sanitizer build reports.

#include <cstdlib>

namespace pellora::test {

inline bool UseOffscreenVideo() {
    return setenv("SDL_VIDEODRIVER", "offscreen", 1) == 0 &&
           setenv("SDL_RENDER_DRIVER", "software", 1) == 0 &&
           setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1) == 0;
}

}  // namespace pellora::test
