#include "platform/sdl/SdlAtlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/math/Vec.h"
#include "platform/storage/FileIO.h"

namespace pellora {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const PLAIN_SHAPES = "; sprites draw as plain shapes";

// Why a sprite record cannot be used, or empty when it can.
std::string CheckSprite(const json& record, size_t atlasCount, const std::vector<Vec2Int>& atlasSizes,
                        AtlasSprite& out, size_t& atlas) {
    if (!record.is_object()) return "not an object";
    const auto a = record.find("atlas");
    if (a == record.end() || !a->is_number_integer() || a->get<int64_t>() < 0 ||
        static_cast<uint64_t>(a->get<int64_t>()) >= atlasCount)
        return "\"atlas\" is not one of the manifest's atlases";
    atlas = static_cast<size_t>(a->get<int64_t>());
    const auto r = record.find("rect");
    if (r == record.end() || !r->is_array() || r->size() != 4) return "\"rect\" is not four numbers";
    float v[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!(*r)[i].is_number()) return "\"rect\" is not four numbers";
        v[i] = (*r)[i].get<float>();
        if (!std::isfinite(v[i])) return "\"rect\" is not four numbers";
    }
    out.x = v[0];
    out.y = v[1];
    out.width = v[2];
    out.height = v[3];
    if (out.width <= 0.0f || out.height <= 0.0f) return "\"rect\" has no area";
    const Vec2Int size = atlasSizes[atlas];
    // A size of zero: the image did not load, so there is nothing to check the rectangle against.
    if (size.x > 0 && (out.x < 0.0f || out.y < 0.0f || out.x + out.width > static_cast<float>(size.x) ||
                       out.y + out.height > static_cast<float>(size.y)))
        return "\"rect\" reaches outside its atlas image";
    return {};
}

// SDL's software renderer blends a sprite onto the window quickly only when both hold their
// colours in the same order; otherwise every pixel is taken apart and put together again, several
// times slower. So there the atlas is kept in the window's order (with alpha); the pixels are the
// same. Returns the surface to use; the one given is freed if it was replaced.
SDL_Surface* InDrawingOrder(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_RendererInfo info;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (!window || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return surface;
    Uint32 wanted = SDL_PIXELFORMAT_UNKNOWN;
    switch (SDL_GetWindowPixelFormat(window)) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888:
            wanted = SDL_PIXELFORMAT_ARGB8888;
            break;
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888:
            wanted = SDL_PIXELFORMAT_ABGR8888;
            break;
        case SDL_PIXELFORMAT_RGBX8888:
        case SDL_PIXELFORMAT_RGBA8888:
            wanted = SDL_PIXELFORMAT_RGBA8888;
            break;
        case SDL_PIXELFORMAT_BGRX8888:
        case SDL_PIXELFORMAT_BGRA8888:
            wanted = SDL_PIXELFORMAT_BGRA8888;
            break;
        default:
            return surface;
    }
    if (surface->format->format == wanted) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, wanted, 0);
    if (!converted) return surface;  // drawn as it is, only slower
    SDL_FreeSurface(surface);
    return converted;
}

// On the software renderer in a window the texture can be read where it lies (the backend draws
// turned sprites from it itself), so there it is made lockable; its pixels are the same.
SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_RendererInfo info;
    if (SDL_RenderGetWindow(renderer) && SDL_GetRendererInfo(renderer, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) && SDL_BYTESPERPIXEL(surface->format->format) == 4) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, surface->format->format,
                                                 SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
        if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) == 0)
            return texture;
        if (texture) SDL_DestroyTexture(texture);
    }
    return SDL_CreateTextureFromSurface(renderer, surface);
}

}  // namespace

SdlAtlas::SdlAtlas(SDL_Renderer* renderer, const fs::path& folder) { Load(renderer, folder); }

SdlAtlas::~SdlAtlas() {
    for (SDL_Texture* t : _textures)
        if (t) SDL_DestroyTexture(t);
    for (auto& [name, texture] : _ownTextures) SDL_DestroyTexture(texture);
}

void SdlAtlas::SetTextureSprite(const std::string& name, SDL_Texture* texture, int width, int height) {
    auto own = _ownTextures.find(name);
    if (own != _ownTextures.end()) {
        if (own->second != texture) SDL_DestroyTexture(own->second);
        own->second = texture;
    } else {
        _ownTextures.emplace(name, texture);
    }
    AtlasSprite& sprite = _sprites[name];
    sprite.texture = texture;
    sprite.x = 0.0f;
    sprite.y = 0.0f;
    sprite.width = static_cast<float>(width);
    sprite.height = static_cast<float>(height);
    sprite.atlasWidth = static_cast<float>(width > 0 ? width : 1);
    sprite.atlasHeight = static_cast<float>(height > 0 ? height : 1);
    _damaged.erase(name);
}

const AtlasSprite* SdlAtlas::Find(const std::string& name) const {
    const auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
}

namespace {

// Read through the storage layer, which opens nothing but regular files and never waits on one;
// nullptr with the reason in SDL's error.
SDL_Surface* LoadPicture(const fs::path& file) {
    std::string bytes, error;
    switch (FileIO::ReadText(file, bytes, error)) {
        case ReadStatus::Missing:
            SDL_SetError("there is no such file");
            return nullptr;
        case ReadStatus::Failed:
            SDL_SetError("%s", error.c_str());
            return nullptr;
        case ReadStatus::Ok:
            break;
    }
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = in ? IMG_Load_RW(in, 1) : nullptr;
    if (!surface && in) SDL_SetError("%s", IMG_GetError());
    return surface;
}

}  // namespace

void SdlAtlas::Load(SDL_Renderer* renderer, const fs::path& folder) {
    const fs::path manifestPath = folder / "manifest.json";
    std::string text, error;
    const ReadStatus status = FileIO::ReadText(manifestPath, text, error);
    if (status == ReadStatus::Missing) {
        Log::Error("Art: no sprite manifest at \"" + manifestPath.string() + "\"" + PLAIN_SHAPES);
        return;
    }
    if (status == ReadStatus::Failed) {
        Log::Error("Art: " + error + PLAIN_SHAPES);
        return;
    }
    const json manifest = json::parse(text, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) {
        Log::Error("Art: \"" + manifestPath.string() + "\" is not valid JSON" + PLAIN_SHAPES);
        return;
    }
    const auto atlases = manifest.find("atlases");
    const auto sprites = manifest.find("sprites");
    if (atlases == manifest.end() || !atlases->is_array() || sprites == manifest.end() ||
        !sprites->is_object()) {
        Log::Error("Art: \"" + manifestPath.string() + "\" lacks its \"atlases\" list or \"sprites\" table" +
                   PLAIN_SHAPES);
        return;
    }
    _loaded = true;

    std::vector<Vec2Int> sizes;
    for (const json& entry : *atlases) {
        SDL_Texture* texture = nullptr;
        Vec2Int size{0, 0};
        const auto file = entry.is_object() ? entry.find("file") : entry.end();
        // Only a plain file name beside the manifest: the manifest is data and does not get to
        // point the game at other folders.
        const fs::path name =
            (file != entry.end() && file->is_string()) ? fs::path(file->get<std::string>()) : fs::path();
        if (name.empty() || name != name.filename() || name == "." || name == "..") {
            Log::Error("Art: atlas " + std::to_string(sizes.size()) + " in \"" + manifestPath.string() +
                       "\" has no usable \"file\"; its sprites draw as plain shapes");
        } else if (!renderer) {
            // Nothing to make textures on; the sizes still serve SpriteSize.
        } else if (SDL_Surface* surface = LoadPicture(folder / name)) {
            size = {surface->w, surface->h};
            surface = InDrawingOrder(renderer, surface);
            texture = TextureOf(renderer, surface);
            SDL_FreeSurface(surface);
            if (!texture) {
                Log::Error("Art: cannot make a texture of \"" + (folder / name).string() +
                           "\": " + SDL_GetError() + "; its sprites draw as plain shapes");
                size = {0, 0};
            } else {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            }
        } else {
            Log::Error("Art: cannot load \"" + OneLine((folder / name).string()) + "\": " + SDL_GetError() +
                       "; its sprites draw as plain shapes");
        }
        _textures.push_back(texture);
        sizes.push_back(size);
    }

    int damaged = 0;
    std::string firstDamage;
    for (const auto& [name, record] : sprites->items()) {
        AtlasSprite sprite;
        size_t atlas = 0;
        const std::string why = CheckSprite(record, _textures.size(), sizes, sprite, atlas);
        if (!why.empty()) {
            _damaged.insert(name);
            if (damaged++ == 0) firstDamage.append("\"").append(name).append("\": ").append(why);
            continue;
        }
        sprite.texture = _textures[atlas];
        if (sizes[atlas].x > 0) {
            sprite.atlasWidth = static_cast<float>(sizes[atlas].x);
            sprite.atlasHeight = static_cast<float>(sizes[atlas].y);
        }
        _sprites.emplace(name, sprite);
    }
    if (damaged > 0)
        Log::Error("Art: " + std::to_string(damaged) + " sprite record(s) in \"" + manifestPath.string() +
                   "\" are damaged and draw as plain shapes (first " + firstDamage + ")");
}

}  // namespace pellora
