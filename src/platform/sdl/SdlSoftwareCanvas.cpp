/*
 * Draws into a 32-bit RGBA surface in memory through SDL's software renderer and gives access to
 * single pixels and a PNG of the result. The renderer and the direct pixel access share one
 * surface, and the renderer may still hold queued drawing. Pixel, SetPixel and SavePng therefore
 * flush the renderer before they touch the surface.
 */
#include "platform/sdl/SdlSoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/sdl/SdlWindow.h"

namespace pellora {

namespace {

constexpr int MAX_SIDE = 16384;

// Maps 0 to 1 onto 0 to 255, rounding to the nearest step: 0.5 becomes 127.5 and then 128. The
// negated test also sends NaN to 0, which must not reach lround.
Uint8 Channel(float v) {
    if (!(v > 0.0f)) return 0;
    return v >= 1.0f ? 255 : static_cast<Uint8>(std::lround(v * 255.0f));
}

}  // namespace

SdlSoftwareCanvas::SdlSoftwareCanvas(int width, int height) : _width(width), _height(height) {
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE)
        throw SdlError("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels cannot be drawn (1 to " + std::to_string(MAX_SIDE) + " a side)");
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!_surface) throw SdlError(std::string("cannot make a picture in memory: ") + SDL_GetError());
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        // The destructor does not run when a constructor throws, so the surface is freed by hand.
        // The reason is copied first, since a later SDL call may replace the error text.
        const std::string why = SDL_GetError();
        SDL_FreeSurface(_surface);
        throw SdlError("cannot draw on a picture in memory: " + why);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlSoftwareCanvas::~SdlSoftwareCanvas() {
    // The renderer draws on the surface, so it has to go first.
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

Color SdlSoftwareCanvas::Pixel(int x, int row) const {
    if (x < 0 || row < 0 || x >= _width || row >= _height)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(row) +
                                ") is outside the " + std::to_string(_width) + " x " +
                                std::to_string(_height) + " picture");
    // SDL queues drawing; whatever is queued must reach the pixels first.
    SDL_RenderFlush(_renderer);
    SDL_LockSurface(_surface);
    // Rows are pitch bytes apart, which may be more than width * 4. With a pitch of 40, pixel (3,
    // 2) starts at byte 2 * 40 + 3 * 4 = 92.
    const auto* p = static_cast<const Uint8*>(_surface->pixels) +
                    static_cast<ptrdiff_t>(row) * _surface->pitch + static_cast<ptrdiff_t>(x) * 4;
    Uint32 value;
    SDL_memcpy(&value, p, sizeof value);
    SDL_UnlockSurface(_surface);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, _surface->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Replaces the pixel, alpha included, without blending. Channels outside 0 to 1 are clamped.
void SdlSoftwareCanvas::SetPixel(int x, int row, Color color) {
    if (x < 0 || row < 0 || x >= _width || row >= _height)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(row) +
                                ") is outside the " + std::to_string(_width) + " x " +
                                std::to_string(_height) + " picture");
    // Drawing queued before this call must land first, or it would later cover the pixel set here.
    SDL_RenderFlush(_renderer);
    const Uint32 value =
        SDL_MapRGBA(_surface->format, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_LockSurface(_surface);
    auto* p = static_cast<Uint8*>(_surface->pixels) + static_cast<ptrdiff_t>(row) * _surface->pitch +
              static_cast<ptrdiff_t>(x) * 4;
    SDL_memcpy(p, &value, sizeof value);
    SDL_UnlockSurface(_surface);
}

bool SdlSoftwareCanvas::SavePng(const std::filesystem::path& png) const {
    SDL_RenderFlush(_renderer);
    if (IMG_SavePNG(_surface, png.string().c_str()) != 0) {
        Log::Error("Cannot save the picture as \"" + png.string() + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace pellora
