/*
 * Keeps a stretched, mirrored copy of a sprite for each look that lasts, so the stretch is paid
 * for once. Find looks a look up and lets Make draw it into a temporary target, read it back,
 * mirror it and load it into a streaming texture. Tinted works on a copy that Find has already
 * made and bakes one tint into its pixels. Both charge what they keep to the shared budget in
 * _pixels. EndFrame advances _frame, which tells a repeated look from a new one and shows which
 * entries have gone stale.
 */
#include "platform/sdl/SdlScaledCopies.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/sdl/SdlBlend.h"

namespace pellora {

// Folds every field that operator== compares into one value, so equal looks hash alike. The two
// mirrorings share one number from 0 to 3: flipX alone gives 1, flipY alone 2, both 3.
size_t SdlScaledCopies::LookHash::operator()(const Look& k) const {
    size_t h = std::hash<const void*>{}(k.texture);
    for (int v :
         {k.x, k.y, k.width, k.height, k.shownWidth, k.shownHeight, (k.flipX ? 1 : 0) | (k.flipY ? 2 : 0)})
        h ^= static_cast<size_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

SdlScaledCopies::~SdlScaledCopies() { Clear(); }

size_t SdlScaledCopies::count() const {
    size_t n = 0;
    for (const auto& [look, copy] : _copies) n += copy.texture ? 1 : 0;
    return n;
}

size_t SdlScaledCopies::tintedCount() const {
    size_t n = 0;
    for (const auto& [look, copy] : _copies) n += copy.tinted.empty() ? 0 : 1;
    return n;
}

// Forgets the looks as well as the textures, so a look has to prove itself again unless Find is
// called with atOnce. _failed is left as it is.
void SdlScaledCopies::Clear() {
    for (auto& [look, copy] : _copies)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    _copies.clear();
    _pixels = 0;
}

// Returns nullptr for an empty source or shown size, and for everything once _failed is set.
// Otherwise a look passes through two stages: an entry without a texture, then one with it.
SDL_Texture* SdlScaledCopies::Find(const Look& look, bool atOnce) {
    if (!_renderer || !look.texture || _failed || look.width <= 0 || look.height <= 0 ||
        look.shownWidth <= 0 || look.shownHeight <= 0)
        return nullptr;
    auto it = _copies.find(look);
    if (it == _copies.end()) {
        // The entry is stored before any picture exists, stamped with this frame. That stamp lets
        // a later call see that the look has come back; a second call in the same frame does not
        // count.
        it = _copies.emplace(look, Copy{nullptr, _frame, 0, {}, 0}).first;
        if (!atOnce) return nullptr;
    }
    Copy& copy = it->second;
    // The same look again on a later frame: it is likely to stay.
    if (!copy.texture && (copy.lastUsed != _frame || atOnce)) {
        // Only the shown size is charged: a 64 x 64 part shown at 100 x 50 costs 5000 pixels. When
        // the budget is full or Make fails nothing is charged, and a later frame may try again.
        const int64_t pixels = static_cast<int64_t>(look.shownWidth) * look.shownHeight;
        if (_pixels + pixels <= MAX_PIXELS && (copy.texture = Make(look))) {
            copy.pixels = pixels;
            _pixels += pixels;
        }
    }
    copy.lastUsed = _frame;
    return copy.texture;
}

SDL_Texture* SdlScaledCopies::Make(const Look& look) {
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    // The scratch buffer holds one uint32_t per pixel and rows are passed as w * 4 bytes, so
    // formats of any other pixel size are turned away.
    if (SDL_QueryTexture(look.texture, &format, nullptr, nullptr, nullptr) != 0 ||
        SDL_BYTESPERPIXEL(format) != 4)
        return nullptr;
    const int w = look.shownWidth, h = look.shownHeight;
    SDL_Texture* target = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    // A renderer that cannot draw into a texture will not learn to, so _failed stops further
    // attempts and the warning is logged once.
    if (!target || SDL_SetRenderTarget(_renderer, target) != 0) {
        Log::Warning(std::string("Drawing: sprites cannot be kept as shown (") + SDL_GetError() +
                     "); they are prepared on every copy");
        if (target) SDL_DestroyTexture(target);
        _failed = true;
        return nullptr;
    }
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    // Stretched as the renderer does it on each copy, untinted and without the blend.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // The source texture belongs to the caller and may carry a tint and blend mode. They are saved
    // here and put back after the copy, so the kept pixels are neutral and the caller's settings
    // survive.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(look.texture, &blend);
    SDL_GetTextureColorMod(look.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(look.texture, &a);
    SDL_SetTextureBlendMode(look.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(look.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(look.texture, 255);
    const SDL_Rect from{look.x, look.y, look.width, look.height};
    SDL_RenderCopy(_renderer, look.texture, &from, nullptr);
    SDL_SetTextureBlendMode(look.texture, blend);
    SDL_SetTextureColorMod(look.texture, r, g, b);
    SDL_SetTextureAlphaMod(look.texture, a);
    // Read back and mirrored here; a plain texture is also what the renderer copies from most
    // simply.
    _scratch.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // Must come before the target is switched back, because SDL reads from whichever target is
    // current.
    const bool read = SDL_RenderReadPixels(_renderer, nullptr, format, _scratch.data(), w * 4) == 0;
    SDL_SetRenderTarget(_renderer, previous);
    SDL_DestroyTexture(target);
    if (!read) return nullptr;
    // Where a row of the picture starts among the scratch pixels.
    auto rowStart = [this, w](int row) { return _scratch.begin() + static_cast<ptrdiff_t>(row) * w; };
    if (look.flipX)
        for (int row = 0; row < h; ++row) std::reverse(rowStart(row), rowStart(row + 1));
    // Swapping stops at the middle; going over all rows would swap each pair back. With h = 5,
    // rows 0 and 4 and rows 1 and 3 change places and row 2 stays.
    if (look.flipY)
        for (int row = 0; row < h / 2; ++row)
            std::swap_ranges(rowStart(row), rowStart(row + 1), rowStart(h - 1 - row));
    // Streaming, so that its pixels can be read again to bake a tint in.
    SDL_Texture* made = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!made) return nullptr;
    if (SDL_UpdateTexture(made, nullptr, _scratch.data(), w * 4) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

// The result points into the entry's own buffer: asking for the same look with another tint
// overwrites it, and dropping the entry frees it.
const uint32_t* SdlScaledCopies::Tinted(const Look& look, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto it = _copies.find(look);
    if (it == _copies.end() || !it->second.texture) return nullptr;
    Copy& copy = it->second;
    // Red 255, green 128, blue 0 and alpha 64 pack to 0xFF800040, so one comparison tells whether
    // the baked pixels still fit.
    const uint32_t tint = (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | a;
    if (!copy.tinted.empty() && copy.tint == tint) return copy.tinted.data();
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(copy.texture, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || w != look.shownWidth || h != look.shownHeight)
        return nullptr;
    const int64_t pixels = static_cast<int64_t>(w) * h;
    // Baked pixels are charged on the first bake only. A new tint reuses the buffer, so it needs
    // no further room.
    if (copy.tinted.empty() && _pixels + pixels > MAX_PIXELS) return nullptr;
    void* locked = nullptr;
    int pitch = 0;
    // On the software renderer this is the copy's own picture, not a buffer to fill.
    if (SDL_LockTexture(copy.texture, nullptr, &locked, &pitch) != 0) return nullptr;
    // Charged only after the lock has succeeded, so a failed lock leaves the budget untouched.
    if (copy.tinted.empty()) {
        _pixels += pixels;
        copy.pixels += pixels;
    }
    copy.tinted.resize(static_cast<size_t>(pixels));
    copy.tint = tint;
    const auto* rows = static_cast<const Uint8*>(locked);
    for (int y = 0; y < h; ++y) {
        // The pitch is in bytes and may exceed w * 4, while the baked rows lie packed with w
        // pixels each.
        const auto* from = reinterpret_cast<const uint32_t*>(rows + static_cast<ptrdiff_t>(y) * pitch);
        uint32_t* to = copy.tinted.data() + static_cast<ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x) to[x] = TintedBlendSource(from[x], r, g, b, a);
    }
    SDL_UnlockTexture(copy.texture);
    return copy.tinted.data();
}

void SdlScaledCopies::EndFrame() {
    // Sweeping on every 32nd frame keeps the cost low, so a copy goes when it has been unused for
    // 121 to 152 frames. One last used on frame 8 has an age of exactly 120 on frame 128, stays,
    // and goes on frame 160.
    ++_frame;
    if (_frame % 32 != 0) return;
    for (auto it = _copies.begin(); it != _copies.end();) {
        if (_frame - it->second.lastUsed > UNUSED_FRAMES) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // Holds the texture's pixels plus any baked ones, so both shares return to the budget
            // together.
            _pixels -= it->second.pixels;
            it = _copies.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pellora
