/*
 * Draws a frame as bare texture copies: one opaque copy over the whole output, then one upright,
 * unscaled, blended copy for each textured quad after the list's static part, then the present.
 * The constructor makes both textures once, and Draw reuses them whatever sprite a quad names.
 */
#include "platform/sdl/SdlCopyBound.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/SdlRenderBackend.h"

namespace pellora {

SdlCopyBound::SdlCopyBound(SDL_Renderer* renderer, const SdlRenderBackend& sizes)
    : _renderer(renderer), _sizes(sizes) {
    _sprites =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, SPRITES, SPRITES);
    if (_sprites) {
        // Half see-through, as sprites' edges are: every pixel blends.
        const std::vector<Uint32> pixels(static_cast<size_t>(SPRITES) * SPRITES, 0x80C08040u);
        SDL_UpdateTexture(_sprites, nullptr, pixels.data(), SPRITES * 4);
        SDL_SetTextureBlendMode(_sprites, SDL_BLENDMODE_BLEND);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // At least 1 by 1, since SDL refuses an empty texture and both sizes stay 0 if the query
    // fails.
    _still = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, std::max(w, 1),
                               std::max(h, 1));
    if (_still) SDL_SetTextureBlendMode(_still, SDL_BLENDMODE_NONE);
}

// Must run before the renderer is destroyed, as SDL frees a renderer's textures with it.
SdlCopyBound::~SdlCopyBound() {
    if (_sprites) SDL_DestroyTexture(_sprites);
    if (_still) SDL_DestroyTexture(_still);
}

bool SdlCopyBound::SpriteSize(const std::string& sprite, Vec2& size) const {
    return _sizes.SpriteSize(sprite, size);
}

void SdlCopyBound::Draw(const DrawList& list) {
    SDL_RenderCopy(_renderer, _still, nullptr, nullptr);
    const float height = static_cast<float>(list.screenHeight);
    // A static count beyond the list's end is clamped, leaving no quads to copy.
    for (size_t i = std::min<size_t>(list.staticCount, list.commands.size()); i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind != DrawKind::Quad) continue;
        const DrawQuad& q = list.quads[c.index];
        if (q.texture == NO_TEXTURE) continue;
        // Edge lengths, so a turned quad keeps its size though its copy is upright.
        const float w = (q.corners[3] - q.corners[0]).Magnitude(),
                    h = (q.corners[1] - q.corners[0]).Magnitude();
        const int iw = std::min(static_cast<int>(w), SPRITES), ih = std::min(static_cast<int>(h), SPRITES);
        if (iw <= 0 || ih <= 0) continue;
        const Vec2 centre = (q.corners[0] + q.corners[2]) * 0.5f;
        const SDL_Rect from{0, 0, iw, ih};
        // The list's y runs upward, SDL's downward: height 600, centre y 100 and ih 20 give top
        // 490.
        const SDL_Rect to{static_cast<int>(centre.x - 0.5f * static_cast<float>(iw)),
                          static_cast<int>(height - centre.y - 0.5f * static_cast<float>(ih)), iw, ih};
        SDL_RenderCopy(_renderer, _sprites, &from, &to);
    }
    SDL_RenderPresent(_renderer);
}

}  // namespace pellora
