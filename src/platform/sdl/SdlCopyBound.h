#pragma once

// A lower bound for what drawing a frame could cost on this renderer, for the benchmarks: the
// still layer as one copy of a picture of the screen's size, and every other sprite (each quad
// with an image) as a plain copy of one texture at its upright size, without turning, stretching
// or tint. Texts and lines are left out. What it shows is of no use; only its cost counts.

#include <string>

#include "platform/render/IRenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pellora {

class SdlRenderBackend;

class SdlCopyBound : public IRenderBackend {
public:
    // Side of the one texture every sprite is copied from (larger sprites are cut to it).
    static constexpr int SPRITES = 512;

    // sizes answers SpriteSize, so the frames laid out are the game's own.
    SdlCopyBound(SDL_Renderer* renderer, const SdlRenderBackend& sizes);
    ~SdlCopyBound() override;
    SdlCopyBound(const SdlCopyBound&) = delete;
    SdlCopyBound& operator=(const SdlCopyBound&) = delete;

    void Draw(const DrawList& list) override;
    bool SpriteSize(const std::string& sprite, Vec2& size) const override;

private:
    SDL_Renderer* _renderer;
    const SdlRenderBackend& _sizes;
    SDL_Texture* _sprites = nullptr;
    SDL_Texture* _still = nullptr;
};

}  // namespace pellora
