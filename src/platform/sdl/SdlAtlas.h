#pragma once

// The sprite atlases the art tool makes at build time: manifest.json names every sprite's
// rectangle (pixels from the image's top-left) in one of the atlas PNGs. Loaded once, up front.
// Whatever is missing or damaged is reported once, in the log, and the game keeps going: a sprite
// whose image failed still has its size, and the backend draws it as a plain shape.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace pellora {

struct AtlasSprite {
    SDL_Texture* texture = nullptr;  // nullptr when the atlas image could not be loaded
    float x = 0.0f;                  // the rectangle, pixels from the atlas's top-left
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float atlasWidth = 1.0f;  // the atlas image's size, to turn pixels into texture coordinates
    float atlasHeight = 1.0f;
};

class SdlAtlas {
public:
    SdlAtlas(SDL_Renderer* renderer, const std::filesystem::path& folder);
    ~SdlAtlas();
    SdlAtlas(const SdlAtlas&) = delete;
    SdlAtlas& operator=(const SdlAtlas&) = delete;

    // nullptr when the manifest has no such sprite (or there is no manifest).
    const AtlasSprite* Find(const std::string& name) const;
    // Whether a manifest was read at all; without one every sprite is unknown and nobody needs
    // telling about each of them again.
    bool loaded() const { return _loaded; }
    // Whether the manifest has a record of that name that was damaged (and already reported).
    bool Damaged(const std::string& name) const { return _damaged.count(name) > 0; }
    // Shows a whole texture under that name, replacing (and freeing) the texture a previous call
    // gave it. The atlas owns the texture from then on. A sprite's record stays at one address,
    // so lookups kept from earlier frames see the new picture.
    void SetTextureSprite(const std::string& name, SDL_Texture* texture, int width, int height);

private:
    void Load(SDL_Renderer* renderer, const std::filesystem::path& folder);

    std::vector<SDL_Texture*> _textures;
    std::unordered_map<std::string, AtlasSprite> _sprites;
    std::unordered_set<std::string> _damaged;
    std::unordered_map<std::string, SDL_Texture*> _ownTextures;  // by SetTextureSprite
    bool _loaded = false;
};

}  // namespace pellora
