// SdlRenderBackend's drawing straight onto the window's pixels, on the software renderer: plain
// fills and kept tinted copies blended a row at a time, and turned sprites sampled by hand, all
// with SdlBlend's one blend, byte for byte SDL's own.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/SdlAtlas.h"
#include "platform/sdl/SdlBlend.h"
#include "platform/sdl/SdlColor.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlScaledCopies.h"

namespace pellora {

bool SdlRenderBackend::BlendFillOnWindow(const SDL_FRect& to, int clip, SDL_Color color) {
    SDL_Surface* surface = WindowPicture();
    if (!surface) return false;
    // The renderer's own cut: whole pixels, the picture, the clip.
    SDL_Rect area{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w),
                  static_cast<int>(to.h)};
    if (!CutToWindow(area, *surface, clip)) return true;
    SDL_RenderFlush(_renderer);  // what came before lies under it
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    // SDL's blend of a plain colour, a channel at a time: the colour times its alpha plus what
    // lies there times the rest, each divided by 255 rounded down, as the renderer does it.
    const std::vector<Uint32> row(static_cast<size_t>(area.w),
                                  BlendSource(color.r, color.g, color.b, color.a));
    auto* rows = static_cast<Uint8*>(surface->pixels);
    for (int y = area.y; y < area.y + area.h; ++y)
        BlendOver(reinterpret_cast<Uint32*>(rows + static_cast<ptrdiff_t>(y) * surface->pitch) + area.x,
                  row.data(), area.w);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

bool SdlRenderBackend::BlendKeptOnWindow(const SdlScaledCopies::Look& look, const SDL_FRect& to, int clip,
                                         SDL_Color color) {
    SDL_Surface* surface = WindowPicture();
    if (!surface) return false;
    const SDL_Rect whole{static_cast<int>(to.x), static_cast<int>(to.y), look.shownWidth, look.shownHeight};
    if (whole.w != static_cast<int>(to.w) || whole.h != static_cast<int>(to.h)) return false;
    SDL_Rect area = whole;
    if (!CutToWindow(area, *surface, clip)) return true;
    const uint32_t* tinted = _scaledCopies->Tinted(look, color.r, color.g, color.b, color.a);
    if (!tinted) return false;
    SDL_RenderFlush(_renderer);  // what came before lies under it
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    auto* rows = static_cast<Uint8*>(surface->pixels);
    for (int y = area.y; y < area.y + area.h; ++y)
        BlendOver(reinterpret_cast<Uint32*>(rows + static_cast<ptrdiff_t>(y) * surface->pitch) + area.x,
                  tinted + static_cast<ptrdiff_t>(y - whole.y) * whole.w + (area.x - whole.x), area.w);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

bool SdlRenderBackend::CutToWindow(SDL_Rect& area, const SDL_Surface& window, int clip) const {
    const SDL_Rect picture{0, 0, window.w, window.h};
    if (!SDL_IntersectRect(&area, &picture, &area)) return false;
    if (clip == NO_CLIP) return true;
    SDL_Rect cut;
    return ClipRect(clip, cut) && SDL_IntersectRect(&area, &cut, &area);
}

SDL_Surface* SdlRenderBackend::WindowPicture() const {
    if (!_software || !_drawOnWindowDirectly || SDL_GetRenderTarget(_renderer)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888) return nullptr;
    SDL_Rect viewport;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetViewport(_renderer, &viewport);
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    if (viewport.x != 0 || viewport.y != 0 || scaleX != 1.0f || scaleY != 1.0f) return nullptr;
    return surface;
}

bool SdlRenderBackend::DrawTurnedOnWindow(const DrawQuad& quad, SDL_Texture* texture,
                                          const AtlasSprite* sprite) {
    SDL_Surface* surface = WindowPicture();
    Uint32 format = 0;
    int access = 0;
    if (!surface || SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    // The screen in the renderer's pixels, y down: the image's top-left corner, and its edges
    // along its width and its height.
    const float height = static_cast<float>(_screenHeight);
    auto down = [height](Vec2 p) { return Vec2{p.x, height - p.y}; };
    const Vec2 origin = down(quad.corners[1]);
    const Vec2 across = down(quad.corners[2]) - origin, along = down(quad.corners[0]) - origin;
    const float acrossSq = across.x * across.x + across.y * across.y;
    const float alongSq = along.x * along.x + along.y * along.y;
    if (!(acrossSq >= 1.0f && alongSq >= 1.0f)) return false;
    // Where it lands, within the picture and the clip.
    float loX = origin.x, hiX = origin.x, loY = origin.y, hiY = origin.y;
    for (const Vec2& c : quad.corners) {
        const Vec2 p = down(c);
        loX = std::min(loX, p.x);
        hiX = std::max(hiX, p.x);
        loY = std::min(loY, p.y);
        hiY = std::max(hiY, p.y);
    }
    SDL_Rect area{static_cast<int>(std::floor(loX)), static_cast<int>(std::floor(loY)), 0, 0};
    area.w = static_cast<int>(std::ceil(hiX)) - area.x + 1;
    area.h = static_cast<int>(std::ceil(hiY)) - area.y + 1;
    if (!CutToWindow(area, *surface, _currentClip)) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(_renderer);  // what came before lies under it
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    const SDL_Color tint = ToSdl(quad.color);
    // A large one from its kept copy at the nearest step of the turn: only the blend is left.
    const SdlTurnedCopies::Copy* kept = nullptr;
    const Vec2 centre = origin + (across + along) * 0.5f;
    if (_keepTurnedCopies) {
        const float turn = std::atan2(-across.y, across.x) * (180.0f / 3.14159265358979f);
        const SdlTurnedCopies::Image image{pixels,
                                           pitch,
                                           static_cast<int>(sprite->x),
                                           static_cast<int>(sprite->y),
                                           static_cast<int>(sprite->width),
                                           static_cast<int>(sprite->height)};
        kept = _turnedCopies->Find(texture, image, static_cast<int>(std::lround(std::sqrt(acrossSq))),
                                   static_cast<int>(std::lround(std::sqrt(alongSq))),
                                   SdlTurnedCopies::StepOf(turn));
    }
    if (kept) {
        const int left = static_cast<int>(std::lround(centre.x - 0.5f * static_cast<float>(kept->width)));
        const int top = static_cast<int>(std::lround(centre.y - 0.5f * static_cast<float>(kept->height)));
        SDL_Rect shown{left, top, kept->width, kept->height};
        if (CutToWindow(shown, *surface, _currentClip)) {
            auto* rows = static_cast<Uint8*>(surface->pixels);
            for (int y = shown.y; y < shown.y + shown.h; ++y) {
                Uint32* out = reinterpret_cast<Uint32*>(rows + static_cast<ptrdiff_t>(y) * surface->pitch);
                const size_t row = static_cast<size_t>(y - top);
                const Uint32* in = kept->pixels.data() + row * static_cast<size_t>(kept->width);
                const int from = shown.x - left, to = shown.x + shown.w - left;
                for (uint32_t r = kept->rowRuns[row]; r < kept->rowRuns[row + 1]; ++r) {
                    const int start = std::max<int>(kept->runs[r].first, from);
                    const int end = std::min<int>(kept->runs[r].first + kept->runs[r].second, to);
                    for (int x = start; x < end; ++x) {
                        const Uint32 s = in[x];
                        if (((s >> 24) * tint.a) / 255u == 0) continue;
                        out[left + x] =
                            BlendPixel(out[left + x], TintedBlendSource(s, tint.r, tint.g, tint.b, tint.a));
                    }
                }
            }
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        SDL_UnlockTexture(texture);
        return true;
    }
    // Each pixel centre's place in the image (0 to 1 along both sides), sampled at the nearest
    // pixel as the triangles are, tinted, then blended as SDL blends a tinted copy: the one blend
    // of SdlBlend, as for every hand blend onto the window.
    const int spriteX = static_cast<int>(sprite->x), spriteY = static_cast<int>(sprite->y);
    const int spriteW = static_cast<int>(sprite->width), spriteH = static_cast<int>(sprite->height);
    const Vec2 stepU = across / acrossSq, stepV = along / alongSq;
    const auto* image = static_cast<const Uint8*>(pixels);
    auto* rows = static_cast<Uint8*>(surface->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint32* out = reinterpret_cast<Uint32*>(rows + static_cast<ptrdiff_t>(y) * surface->pitch);
        const Vec2 first{static_cast<float>(area.x) + 0.5f - origin.x,
                         static_cast<float>(y) + 0.5f - origin.y};
        float u = first.x * stepU.x + first.y * stepU.y, v = first.x * stepV.x + first.y * stepV.y;
        for (int x = area.x; x < area.x + area.w; ++x, u += stepU.x, v += stepV.x) {
            if (!(u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f)) continue;
            const int sx = std::min(static_cast<int>(u * static_cast<float>(spriteW)), spriteW - 1);
            const int sy = std::min(static_cast<int>(v * static_cast<float>(spriteH)), spriteH - 1);
            const Uint32 s = reinterpret_cast<const Uint32*>(image + static_cast<ptrdiff_t>(spriteY + sy) *
                                                                         pitch)[spriteX + sx];
            if (((s >> 24) * tint.a) / 255u == 0) continue;
            out[x] = BlendPixel(out[x], TintedBlendSource(s, tint.r, tint.g, tint.b, tint.a));
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace pellora
