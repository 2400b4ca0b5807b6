#pragma once

// The browser's drawing: each frame's DrawList handed to the page's WebGL module (web/pellora.js).
// Shapes become triangles in canvas pixels (y down, as WebGL's viewport is set up there) with
// their atlas coordinates and colour; consecutive shapes on the same atlas page and clip go over
// as one batch. Text runs go over as they are: the page lays them out and draws them from a glyph
// cache filled with the canvas's own text drawing, so no font travels with the game.
//
// The atlas is the one the art tool made (manifest.json + atlas_N.png in the packed files); the
// page decodes the pages itself. Until a page has arrived its shapes are skipped for the frame.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/IRenderBackend.h"
#include "platform/web/WebAtlas.h"

namespace pellora {

class WebRenderBackend : public IRenderBackend {
public:
    explicit WebRenderBackend(const std::filesystem::path& artDir);

    void Draw(const DrawList& list) override;
    bool SpriteSize(const std::string& sprite, Vec2& size) const override;

    // One corner of a triangle as the page's shader reads it: 20 bytes.
    struct Vertex {
        float x, y, u, v;
        uint32_t rgba;  // bytes r, g, b, a in memory order
    };

private:
    const WebSprite* Resolve(const DrawList& list, int texture);
    void Begin(int page, int clip);
    void Flush();
    void AddQuad(const DrawQuad& quad);
    void AddStrip(const DrawStrip& strip);
    void AddText(const DrawText& run, std::string_view text);

    WebAtlas _atlas;
    std::vector<const WebSprite*> _slots;  // by the list's texture id
    std::vector<std::string> _slotNames;
    std::vector<Vertex> _vertices;
    int _batchPage = -1;
    int _batchClip = NO_CLIP;
    const DrawList* _list = nullptr;
    float _height = 0.0f;
};

}  // namespace pellora
