#include "platform/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/sdl/SdlAtlas.h"
#include "platform/sdl/SdlBlend.h"
#include "platform/sdl/SdlColor.h"
#include "platform/sdl/SdlScaledCopies.h"
#include "platform/sdl/SdlText.h"
#include "platform/storage/Resources.h"

namespace pellora {

namespace fs = std::filesystem;

namespace {

// Coordinates are held within these, far beyond any screen. SDL's software rasteriser computes
// triangle areas in 32-bit fixed point and draws nothing (or garbage) once a triangle spans some
// 23000 pixels, so there the limit is tighter; it bends only shapes reaching that far off screen.
constexpr float COORDINATE_LIMIT = 1.0e6f;
constexpr float SOFTWARE_COORDINATE_LIMIT = 8192.0f;
// Side in pixels of the pieces large textured quads are cut into on the software renderer.
constexpr float SOFTWARE_TEXTURED_TILE = 256.0f;
// SDL turns a copy in a picture of its own as large as the copy: larger turned quads than this
// go as triangles.
constexpr float MAX_TURNED_COPY_SIDE = 1024.0f;

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// An upright rectangle showing its whole image: lower-left, upper-left, upper-right, lower-right
// as the list gives them, unturned; the image the right way up or mirrored (told in flipX, flipY).
bool UprightRectangle(const DrawQuad& q, bool& flipX, bool& flipY) {
    const auto& c = q.corners;
    if (!(c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y && c[0].x < c[2].x &&
          c[0].y < c[1].y))
        return false;
    flipX = q.uv[0].x == 1.0f;
    flipY = q.uv[0].y == 0.0f;
    const float left = flipX ? 1.0f : 0.0f, right = 1.0f - left;
    const float bottom = flipY ? 0.0f : 1.0f, top = 1.0f - bottom;
    return q.uv[0] == Vec2{left, bottom} && q.uv[1] == Vec2{left, top} && q.uv[2] == Vec2{right, top} &&
           q.uv[3] == Vec2{right, bottom};
}

// A turned rectangle showing its whole image unflipped: its centre, its sides and the turn in
// degrees counter-clockwise (y up). Corners come from a transform's floats, so they need only
// lie within a small share of a pixel of a true rectangle's.
struct Turned {
    Vec2 centre;
    float width = 0.0f;
    float height = 0.0f;
    float degrees = 0.0f;
};

bool TurnedRectangle(const DrawQuad& q, Turned& out) {
    if (!(q.uv[0] == Vec2{0, 1} && q.uv[1] == Vec2{0, 0} && q.uv[2] == Vec2{1, 0} && q.uv[3] == Vec2{1, 1}))
        return false;
    const auto& c = q.corners;
    const Vec2 across = c[3] - c[0], up = c[1] - c[0];
    const float width = across.Magnitude(), height = up.Magnitude();
    if (!(width >= 1.0f && height >= 1.0f)) return false;
    constexpr float SLACK = 0.01f;  // of a pixel, at the far corner and across the sides
    const Vec2 far = c[0] + across + up;
    const float cross = across.x * up.y - across.y * up.x;  // > 0: not mirrored
    const float dot = across.x * up.x + across.y * up.y;
    if ((c[2] - far).Magnitude() > SLACK || cross <= 0.0f || std::fabs(dot) > SLACK * std::max(width, height))
        return false;
    out.centre = c[0] + (across + up) * 0.5f;
    out.width = width;
    out.height = height;
    out.degrees = std::atan2(across.y, across.x) * (180.0f / 3.14159265358979f);
    return true;
}

SDL_FPoint TexCoord(const AtlasSprite* sprite, Vec2 uv, bool inset) {
    if (!sprite) return {0.0f, 0.0f};
    // uv counts within the sprite's own image, from its top-left, as the atlas rectangle does.
    // On a renderer that filters, the edges map to the centres of the sprite's outer pixels:
    // filtering at the very edge would mix in the atlas neighbour's pixels and draw a seam
    // between tiles laid side by side. (SDL's software renderer samples the nearest pixel and
    // takes whole-pixel rectangles; there the exact edges are right.)
    auto along = [inset](float start, float length, float t) {
        return inset && length > 1.0f ? start + 0.5f + t * (length - 1.0f) : start + t * length;
    };
    return {along(sprite->x, sprite->width, uv.x) / sprite->atlasWidth,
            along(sprite->y, sprite->height, uv.y) / sprite->atlasHeight};
}

}  // namespace

fs::path SdlRenderBackend::DefaultArtDir() { return Resources::Root() / "art"; }

fs::path SdlRenderBackend::DefaultFontDir() { return fs::path(PELLORA_FONT_DIR); }

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, const fs::path& artDir, const fs::path& fontDir)
    : _renderer(renderer), _coordinateLimit(COORDINATE_LIMIT) {
    if (!_renderer) Log::Error("Drawing: there is no renderer; frames are not drawn");
    SDL_RendererInfo info;
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        _coordinateLimit = SOFTWARE_COORDINATE_LIMIT;
        _insetTexels = false;
        _software = true;
    }
    _atlas = std::make_unique<SdlAtlas>(renderer, artDir);
    _text = std::make_unique<SdlText>(renderer, fontDir, Resources::Root() / "fonts");
    _scaledCopies = std::make_unique<SdlScaledCopies>(renderer);
    _turnedCopies = std::make_unique<SdlTurnedCopies>();
}

SdlRenderBackend::~SdlRenderBackend() {
    if (_staticTexture) SDL_DestroyTexture(_staticTexture);
}

size_t SdlRenderBackend::cachedTextCount() const { return _text->cachedCount(); }

size_t SdlRenderBackend::scaledCopyCount() const { return _scaledCopies->count(); }
size_t SdlRenderBackend::tintedCopyCount() const { return _scaledCopies->tintedCount(); }

bool SdlRenderBackend::SpriteSize(const std::string& sprite, Vec2& size) const {
    const AtlasSprite* s = _atlas->Find(sprite);
    if (!s) return false;
    size = {s->width, s->height};
    return true;
}

void SdlRenderBackend::SetCaptureNextFrame(const fs::path& png) {
    _capture = png;
    _lastCaptureSaved.reset();
}

const AtlasSprite* SdlRenderBackend::Resolve(const DrawList& list, int texture) {
    if (texture < 0) return nullptr;
    const std::string& name = list.TextureName(texture);
    if (name.empty()) return nullptr;  // an id the list never gave out: a plain shape
    const size_t id = static_cast<size_t>(texture);
    if (id >= _slots.size()) _slots.resize(id + 1);
    SpriteSlot& slot = _slots[id];
    // Ids are the list's; checking the name keeps the slot right should another list come along.
    if (slot.resolved && slot.name == name) return slot.sprite;
    slot.name = name;
    slot.sprite = _atlas->Find(name);
    slot.resolved = true;
    // Without a manifest, or with a damaged record, the one error about that says it all.
    if (!slot.sprite && _atlas->loaded() && !_atlas->Damaged(name) && _reportedSprites.insert(name).second)
        Log::Error("Art: there is no sprite \"" + name + "\" in the atlas; it draws as a plain shape");
    return slot.sprite;
}

bool SdlRenderBackend::ClipRect(int clip, SDL_Rect& out) const {
    const Rect& r = _list->clips[static_cast<size_t>(clip)];
    // A broken rectangle holds nothing.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return false;
    // y up to y down: the rectangle's top edge is the renderer's first row.
    const float left = Limit(r.x), right = Limit(r.x + r.width);
    const float top = Limit(static_cast<float>(_screenHeight) - (r.y + r.height));
    const float bottom = Limit(static_cast<float>(_screenHeight) - r.y);
    const int x0 = static_cast<int>(std::lround(left)), x1 = static_cast<int>(std::lround(right));
    const int y0 = static_cast<int>(std::lround(top)), y1 = static_cast<int>(std::lround(bottom));
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void SdlRenderBackend::SetClip(int clip) {
    if (clip == _currentClip) return;
    _currentClip = clip;
    _clipEmpty = false;
    if (clip == NO_CLIP) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // No area: nothing inside it shows. SDL would take an empty rectangle as "no clip" on some
    // renderers, so such batches are skipped instead.
    SDL_Rect rect;
    if (!ClipRect(clip, rect)) {
        _clipEmpty = true;
        return;
    }
    SDL_RenderSetClipRect(_renderer, &rect);
}

bool SdlRenderBackend::WhollyShown(const SDL_FRect& to, int clip) const {
    SDL_Rect shown{0, 0, _screenWidth, _screenHeight};
    if (clip != NO_CLIP) {
        SDL_Rect cut;
        if (!ClipRect(clip, cut) || !SDL_IntersectRect(&shown, &cut, &shown)) return false;
    }
    return to.x >= static_cast<float>(shown.x) && to.y >= static_cast<float>(shown.y) &&
           to.x + to.w <= static_cast<float>(shown.x + shown.w) &&
           to.y + to.h <= static_cast<float>(shown.y + shown.h);
}

int SdlRenderBackend::ClipOf(int clip) const {
    return clip >= 0 && static_cast<size_t>(clip) < _list->clips.size() ? clip : NO_CLIP;
}

void SdlRenderBackend::Begin(SDL_Texture* texture, int clip) {
    if (texture == _batchTexture && clip == _batchClip) return;
    Flush();
    _batchTexture = texture;
    _batchClip = clip;
}

void SdlRenderBackend::Flush() {
    if (_indices.empty()) return;
    SetClip(_batchClip);
    if (!_clipEmpty &&
        SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size())) != 0 &&
        !_reportedDrawFailure) {
        Log::Error(std::string("Drawing: the renderer refused shapes: ") + SDL_GetError());
        _reportedDrawFailure = true;
    }
    _vertices.clear();
    _indices.clear();
}

void SdlRenderBackend::AddQuad(const DrawQuad& quad) {
    for (size_t i = 0; i < 4; ++i)
        if (!Finite(quad.corners[i]) || !Finite(quad.uv[i])) return;
    const AtlasSprite* sprite = Resolve(*_list, quad.texture);
    SDL_Texture* texture = sprite ? sprite->texture : nullptr;
    if (!texture) sprite = nullptr;  // its image did not load: the plain colour, not a texture's corner
    bool flipX = false, flipY = false;
    if (_software && _copyRectangles && UprightRectangle(quad, flipX, flipY)) {
        CopyRectangle(quad, texture, sprite, flipX, flipY);
        return;
    }
    Turned turned;
    if (_software && _copyRectangles && texture && TurnedRectangle(quad, turned) &&
        CopyTurned(quad, turned.centre, {turned.width, turned.height}, turned.degrees, texture, sprite))
        return;
    Begin(texture, ClipOf(quad.clip));
    const SDL_Color color = ToSdl(quad.color);
    const float height = static_cast<float>(_screenHeight);
    // The software rasteriser samples large textured triangles wrongly (its fixed-point steps
    // overflow and it reads past the texture: a full-screen picture comes out half noise), so
    // there big textured quads go as a grid of small ones.
    int steps = 1;
    if (texture && !_insetTexels) {
        float extent = 0.0f;
        for (size_t i = 0; i < 4; ++i)
            extent = std::max(extent, (quad.corners[i] - quad.corners[(i + 1) % 4]).Magnitude());
        steps = std::clamp(static_cast<int>(std::ceil(extent / SOFTWARE_TEXTURED_TILE)), 1, 64);
    }
    // Bilinear over the corners (0 to 1 is one edge, 3 to 2 the opposite one).
    auto at = [](const std::array<Vec2, 4>& c, float u, float v) {
        const Vec2 a = c[0] + (c[1] - c[0]) * u;
        const Vec2 b = c[3] + (c[2] - c[3]) * u;
        return a + (b - a) * v;
    };
    const float step = 1.0f / static_cast<float>(steps);
    for (int j = 0; j < steps; ++j) {
        for (int i = 0; i < steps; ++i) {
            const float u0 = i * step, u1 = (i + 1) * step, v0 = j * step, v1 = (j + 1) * step;
            const std::array<Vec2, 4> cell{Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
            const int base = static_cast<int>(_vertices.size());
            for (const Vec2& k : cell) {
                const Vec2 p = at(quad.corners, k.x, k.y);
                _vertices.push_back(SDL_Vertex{{Limit(p.x), Limit(height - p.y)},
                                               color,
                                               TexCoord(sprite, at(quad.uv, k.x, k.y), _insetTexels)});
            }
            for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + k);
        }
    }
}

void SdlRenderBackend::CopyRectangle(const DrawQuad& quad, SDL_Texture* texture, const AtlasSprite* sprite,
                                     bool flipX, bool flipY) {
    Flush();
    // The pixels the renderer's triangles would fill: from the one each edge starts in.
    const float height = static_cast<float>(_screenHeight);
    const float x0 = std::floor(Limit(quad.corners[0].x)), x1 = std::floor(Limit(quad.corners[2].x));
    const float y0 = std::floor(Limit(height - quad.corners[1].y)),
                y1 = std::floor(Limit(height - quad.corners[0].y));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_FRect to{x0, y0, x1 - x0, y1 - y0};
    const SDL_Color color = ToSdl(quad.color);
    const int clip = ClipOf(quad.clip);
    const bool mirrored = texture && (flipX || flipY);
    SDL_Texture* prepared = nullptr;
    SdlScaledCopies::Look look;
    SDL_Rect from{};
    if (texture) {
        from = {static_cast<int>(sprite->x), static_cast<int>(sprite->y), static_cast<int>(sprite->width),
                static_cast<int>(sprite->height)};
        const bool plain =
            to.w == static_cast<float>(from.w) && to.h == static_cast<float>(from.h) && !mirrored;
        // A copy cut by the edge or the clip stretches only the part that shows; a prepared one
        // would be cut from the whole and differ from it by a pixel here and there. Mirrored
        // copies are cut from the whole either way.
        if (_keepScaledCopies && !plain && (mirrored || WhollyShown(to, clip))) {
            look.texture = texture;
            look.x = from.x;
            look.y = from.y;
            look.width = from.w;
            look.height = from.h;
            look.shownWidth = static_cast<int>(to.w);
            look.shownHeight = static_cast<int>(to.h);
            look.flipX = flipX;
            look.flipY = flipY;
            // Only the still scenery is mirrored: a copy made at once shows it alike from the
            // first frame on (SDL's own mirroring smooths it a little differently).
            prepared = _scaledCopies->Find(look, mirrored);
            _currentClip = NO_CLIP_SET;  // preparing one may have drawn elsewhere
        }
    }
    SetClip(clip);
    if (_clipEmpty) return;
    if (!texture) {
        if (color.a == 255 || !BlendFillOnWindow(to, clip, color)) {
            SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(_renderer, &to);
        }
        return;
    }
    if (prepared) {
        // Untinted, SDL's blend is the fast one; a tinted one is blended here when it can be.
        const bool tinted = (color.r & color.g & color.b & color.a) != 255;
        if (tinted && BlendKeptOnWindow(look, to, clip, color)) return;
        // Its own picture: the tint can stay on it.
        SDL_SetTextureColorMod(prepared, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(prepared, color.a);
        SDL_RenderCopyF(_renderer, prepared, nullptr, &to);
        return;
    }
    // The renderer takes the tint with the copy; the texture goes back untinted for the batches.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (mirrored) {
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(_renderer, texture, &from, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    } else {
        SDL_RenderCopyF(_renderer, texture, &from, &to);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

bool SdlRenderBackend::CopyTurned(const DrawQuad& quad, Vec2 centre, Vec2 size, float degrees,
                                  SDL_Texture* texture, const AtlasSprite* sprite) {
    const float height = static_cast<float>(_screenHeight);
    const float reach = 0.5f * (size.x + size.y);
    // Far off the screen the triangles' bent coordinates stay the safer way.
    if (size.x > MAX_TURNED_COPY_SIDE || size.y > MAX_TURNED_COPY_SIDE ||
        std::fabs(centre.x) + reach > _coordinateLimit ||
        std::fabs(height - centre.y) + reach > _coordinateLimit)
        return false;
    Flush();
    SetClip(ClipOf(quad.clip));
    if (_clipEmpty) return true;
    if (DrawTurnedOnWindow(quad, texture, sprite)) return true;
    const SDL_FRect to{centre.x - 0.5f * size.x, height - centre.y - 0.5f * size.y, size.x, size.y};
    const SDL_Rect from{static_cast<int>(sprite->x), static_cast<int>(sprite->y),
                        static_cast<int>(sprite->width), static_cast<int>(sprite->height)};
    const SDL_Color color = ToSdl(quad.color);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // Sampled at the nearest pixel, as the triangles it stands in for are.
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scaleMode);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // SDL turns clockwise on a screen counted downward: the same turn as counter-clockwise, y up.
    SDL_RenderCopyExF(_renderer, texture, &from, &to, -static_cast<double>(degrees), nullptr, SDL_FLIP_NONE);
    SDL_SetTextureScaleMode(texture, scaleMode);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlRenderBackend::AddStrip(const DrawStrip& strip) {
    const std::span<const StripVertex> vertices = _list->VerticesOf(strip);
    if (vertices.size() < 3) return;
    for (const StripVertex& v : vertices)
        if (!Finite(v.position) || !Finite(v.uv)) return;
    const AtlasSprite* sprite = Resolve(*_list, strip.texture);
    SDL_Texture* texture = sprite ? sprite->texture : nullptr;
    if (!texture) sprite = nullptr;
    Begin(texture, ClipOf(strip.clip));
    const int base = static_cast<int>(_vertices.size());
    const float height = static_cast<float>(_screenHeight);
    for (const StripVertex& v : vertices)
        _vertices.push_back(SDL_Vertex{{Limit(v.position.x), Limit(height - v.position.y)},
                                       ToSdl(v.color),
                                       TexCoord(sprite, v.uv, _insetTexels)});
    // The strip as a list: triangle k is vertices k, k+1, k+2.
    const int count = static_cast<int>(vertices.size());
    for (int k = 0; k + 2 < count; ++k) {
        _indices.push_back(base + k);
        _indices.push_back(base + k + 1);
        _indices.push_back(base + k + 2);
    }
}

void SdlRenderBackend::DrawCommands(const DrawList& list, size_t begin, size_t end) {
    _vertices.clear();
    _indices.clear();
    _batchTexture = nullptr;
    _batchClip = NO_CLIP;
    list.VisitCommands(
        begin, end, [this](const DrawQuad& quad) { AddQuad(quad); },
        [this](const DrawStrip& strip) { AddStrip(strip); },
        [this, &list](const DrawText& run) {
            Flush();  // what came before lies under the text
            SetClip(ClipOf(run.clip));
            if (!_clipEmpty) _text->Draw(run, list.TextOf(run), _screenHeight);
        });
    Flush();
    SDL_RenderSetClipRect(_renderer, nullptr);
    _currentClip = NO_CLIP;
    _clipEmpty = false;
}

void SdlRenderBackend::DrawWholeList(const DrawList& list, int height) {
    _list = &list;
    _screenWidth = list.screenWidth;
    _screenHeight = height;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _currentClip = NO_CLIP;
    _clipEmpty = false;
    Clear(list);
    DrawCommands(list, 0, list.commands.size());
    _list = nullptr;
}

void SdlRenderBackend::Clear(const DrawList& list) {
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
}

bool SdlRenderBackend::StaticLayerReady(const DrawList& list, int width, int height) {
    if (!_staticTexture || _staticWidth != width || _staticHeight != height) {
        if (_staticTexture) SDL_DestroyTexture(_staticTexture);
        _staticTexture = nullptr;
        _staticVersion = 0;
        if (_staticUnavailable) return false;
        // The picture's own format, so putting the layer down is a plain copy.
        Uint32 format = SDL_PIXELFORMAT_RGBA32;
        if (SDL_Window* window = SDL_RenderGetWindow(_renderer)) {
            const Uint32 windowFormat = SDL_GetWindowPixelFormat(window);
            if (windowFormat != SDL_PIXELFORMAT_UNKNOWN) format = windowFormat;
        }
        _staticTexture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!_staticTexture) {
            Log::Warning(std::string("Drawing: no picture for the still part of the field (") +
                         SDL_GetError() + "); it is drawn every frame");
            _staticUnavailable = true;
            return false;
        }
        SDL_SetTextureBlendMode(_staticTexture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(_staticTexture, SDL_ScaleModeNearest);
        _staticWidth = width;
        _staticHeight = height;
    }
    if (list.staticVersion == _staticVersion) return true;
    if (SDL_SetRenderTarget(_renderer, _staticTexture) != 0) {
        Log::Warning(std::string("Drawing: cannot draw the still part of the field apart (") +
                     SDL_GetError() + "); it is drawn every frame");
        _staticUnavailable = true;
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _currentClip = NO_CLIP;
    Clear(list);
    DrawCommands(list, 0, list.staticCount);
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _staticVersion = list.staticVersion;
    ++_staticRedraws;
    return true;
}

void SdlRenderBackend::Draw(const DrawList& list) {
    if (!_renderer) return;
    _list = &list;
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight);
    _screenWidth = list.screenWidth > 0 ? list.screenWidth : outputWidth;
    _screenHeight = list.screenHeight > 0 ? list.screenHeight : outputHeight;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _currentClip = NO_CLIP;
    _clipEmpty = false;

    // The still part of the field from its own picture, unless it changes frame after frame (the
    // view being dragged): then drawing it into that picture first would only add a copy.
    const size_t staticCount = std::min<size_t>(list.staticCount, list.commands.size());
    const bool changed = staticCount > 0 && list.staticVersion != _lastSeenStaticVersion;
    const bool moving = changed && _staticChangedLastFrame;
    _staticChangedLastFrame = changed;
    _lastSeenStaticVersion = list.staticVersion;
    size_t first = 0;
    if (staticCount > 0 && !moving && outputWidth > 0 && outputHeight > 0 &&
        StaticLayerReady(list, outputWidth, outputHeight)) {
        // An opaque copy over the whole picture: it takes the place of clearing.
        SDL_RenderCopy(_renderer, _staticTexture, nullptr, nullptr);
        first = staticCount;
    } else {
        Clear(list);
    }
    DrawCommands(list, first, list.commands.size());
    _list = nullptr;
    _lastDrawn = &list;
    // An accelerated renderer's picture is undefined after presenting: read it now.
    if (_capture) {
        fs::path written;
        _lastCaptureSaved = SaveFrame(*_capture, &written);
        _capture.reset();
        if (auto done = std::move(_captureDone)) {
            _captureDone = nullptr;
            done(written);
        }
    }
    SDL_RenderPresent(_renderer);
    _text->EndFrame();
    _scaledCopies->EndFrame();
    _turnedCopies->EndFrame();
    ++_framesDrawn;
}

void SdlRenderBackend::ForgetStaticLayer() {
    _staticVersion = 0;
    _scaledCopies->Clear();
    _turnedCopies->Clear();
}

}  // namespace pellora
