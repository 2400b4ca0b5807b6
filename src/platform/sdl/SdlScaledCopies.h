#pragma once

// Sprites kept ready as they are shown, for SDL's software renderer: at the size shown and
// mirrored. That renderer stretches (and mirrors) a sprite into a scratch picture on every copy
// and only then blends the scratch in; the stretch costs more than the blend. The treetops,
// clouds and interface buttons are shown alike frame after frame, so each is stretched once, by
// the same stretch, and only blended from then on: the pixels are the same. The tint stays with
// the copy, so it blends as it did. A look is kept only once it was asked for on two frames
// running, so sprites that grow or shrink (explosions, pop-ins) make none; what goes unused for a
// while is dropped, and the whole stays under a budget of pixels.
//
// SDL blends a tinted copy with its slowest blitter, taking the tint apart again on every pixel of
// every frame. For blending by hand onto the window a copy also keeps its pixels with the tint
// baked in (Tinted), made again only when the tint changes.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace pellora {

class SdlScaledCopies {
public:
    // A copy unused for this many frames is dropped.
    static constexpr uint32_t UNUSED_FRAMES = 120;
    // At most this many pixels are kept in all (some 32 MB).
    static constexpr int64_t MAX_PIXELS = 8 * 1024 * 1024;

    // How a sprite is shown: the part (x, y, width, height) of its texture, the size shown and
    // the mirrorings.
    struct Look {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, width = 0, height = 0;
        int shownWidth = 0, shownHeight = 0;
        bool flipX = false, flipY = false;
        bool operator==(const Look&) const = default;
    };

    explicit SdlScaledCopies(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlScaledCopies();
    SdlScaledCopies(const SdlScaledCopies&) = delete;
    SdlScaledCopies& operator=(const SdlScaledCopies&) = delete;

    // A texture of the sprite as shown, to be copied unscaled (with the tint set on it); nullptr
    // when there is none (yet). The renderer's target is the same afterwards, but its clip may be
    // cleared.
    // atOnce makes it on first sight (for looks that do not change from frame to frame).
    SDL_Texture* Find(const Look& look, bool atOnce = false);
    // The pixels of the copy Find gave for this look, shownWidth a row, with the tint applied
    // as SDL applies it before its blend: each holds 255 minus its tinted alpha in the top byte and
    // below it the tinted colour times that alpha, each product divided by 255 rounded down. So
    // SDL's blend of the tinted copy is, a channel at a time, the held colour plus what lies
    // beneath times the held rest, divided by 255 rounded down. nullptr when the copy is not kept,
    // is not in ARGB8888, cannot be read or the budget is spent; SDL must blend it then.
    const uint32_t* Tinted(const Look& look, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Ages the copies; once per frame.
    void EndFrame();
    // The renderer lost its textures' contents: everything is made again.
    void Clear();
    // Copies kept now, and those of them that also hold a tint baked in.
    size_t count() const;
    size_t tintedCount() const;

private:
    struct LookHash {
        size_t operator()(const Look& k) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;  // nullptr: asked for once so far, or none could be made
        uint32_t lastUsed = 0;
        int64_t pixels = 0;
        std::vector<uint32_t> tinted;  // see Tinted; empty until asked for
        uint32_t tint = 0;             // the tint baked into it, as 0xRRGGBBAA
    };

    SDL_Texture* Make(const Look& look);

    SDL_Renderer* _renderer = nullptr;
    uint32_t _frame = 1;
    int64_t _pixels = 0;
    bool _failed = false;  // the renderer cannot draw into pictures: never tried again
    std::unordered_map<Look, Copy, LookHash> _copies;
    std::vector<uint32_t> _scratch;
};

}  // namespace pellora
