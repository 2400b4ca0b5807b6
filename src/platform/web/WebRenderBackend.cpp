/*
 * Turns one frame's draw list into calls to the web page. Draw visits the commands in order: quads
 * and strips append triangles to one shared vertex buffer, while text goes to the page directly.
 * Begin sends the buffer whenever the atlas page or clip changes, and Draw sends it before each
 * text run and at the end, so the painting order is kept. The helpers read _list and _height,
 * which Draw sets first, so they work only during a Draw call.
 */
#include "platform/web/WebRenderBackend.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/web/WebPage.h"

namespace pellora {

namespace {

// Far beyond any screen; keeps a shape flung off to infinity from upsetting the rasteriser.
constexpr float COORDINATE_LIMIT = 1.0e6f;

// NaN fails both comparisons and comes back unchanged, so callers test for finite values first.
float Limit(float v) {
    return v < -COORDINATE_LIMIT ? -COORDINATE_LIMIT : v > COORDINATE_LIMIT ? COORDINATE_LIMIT : v;
}

uint32_t Channel(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    // Rounds to the nearest step: 0.5 becomes 127.5 and then 128.
    return v >= 1.0f ? 255u : static_cast<uint32_t>(std::lround(v * 255.0f));
}

// r, g, b, a in memory order on a little-endian machine (WebAssembly is one).
uint32_t Rgba(const Color& c) {
    // Opaque red (1, 0, 0, 1) gives 0xFF0000FF, which lies in memory as FF 00 00 FF.
    return Channel(c.r) | (Channel(c.g) << 8) | (Channel(c.b) << 16) | (Channel(c.a) << 24);
}

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The edges map to the centres of the sprite's outer pixels: WebGL filters, and sampling at the
// very edge would mix in the atlas neighbour and draw seams between tiles.
Vec2 TexCoord(const WebSprite* sprite, Vec2 uv) {
    if (!sprite) return {0.0f, 0.0f};
    auto along = [](float start, float length, float t) {
        // A sprite starting at pixel 10 with length 4 maps t = 0 to 10.5 and t = 1 to 13.5.
        return length > 1.0f ? start + 0.5f + t * (length - 1.0f) : start + t * length;
    };
    return {along(sprite->x, sprite->width, uv.x) / sprite->pageWidth,
            along(sprite->y, sprite->height, uv.y) / sprite->pageHeight};
}

// A width of -1 stands for no clipping. An empty box keeps that same -1, so callers must test the
// empty flag before they use the numbers.
struct ClipBox {
    int x = 0, y = 0, width = -1, height = -1;
    bool empty = false;
};

// A y-up clip of the list as canvas pixels, y down.
ClipBox ClipOf(const DrawList& list, int clip, float height) {
    ClipBox box;
    if (clip < 0 || static_cast<size_t>(clip) >= list.clips.size()) return box;
    const Rect& r = list.clips[static_cast<size_t>(clip)];
    // A clip that is not finite hides its shapes rather than letting them draw unclipped.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) {
        box.empty = true;
        return box;
    }
    // The edges are rounded, not the width, so two clips that share an edge still meet exactly.
    // With x 10.4 and width 5.3 the edges are 10 and 16, a width of 6.
    const int x0 = static_cast<int>(std::lround(Limit(r.x))),
              x1 = static_cast<int>(std::lround(Limit(r.x + r.width)));
    // The rectangle's upper edge becomes the smaller y. On a 600 high canvas, y 100 with height 50
    // gives y0 = 450 and y1 = 500.
    const int y0 = static_cast<int>(std::lround(Limit(height - (r.y + r.height))));
    const int y1 = static_cast<int>(std::lround(Limit(height - r.y)));
    if (x1 <= x0 || y1 <= y0) {
        box.empty = true;
        return box;
    }
    box.x = x0;
    box.y = y0;
    box.width = x1 - x0;
    box.height = y1 - y0;
    return box;
}

}  // namespace

WebRenderBackend::WebRenderBackend(const std::filesystem::path& artDir) : _atlas(artDir) {}

bool WebRenderBackend::SpriteSize(const std::string& sprite, Vec2& size) const {
    const WebSprite* s = _atlas.Find(sprite);
    if (!s) return false;
    size = {s->width, s->height};
    return true;
}

// Looks a sprite up once per texture id and keeps the result, null included, so a missing sprite
// is not searched for and logged again every frame. The name is compared on each call because
// another list may use the same id for a different sprite.
const WebSprite* WebRenderBackend::Resolve(const DrawList& list, int texture) {
    if (texture < 0) return nullptr;
    const std::string& name = list.TextureName(texture);
    // Empty names must leave here: an empty entry in _slotNames marks a slot that has not been
    // looked up yet.
    if (name.empty()) return nullptr;
    const size_t id = static_cast<size_t>(texture);
    if (id >= _slots.size()) {
        _slots.resize(id + 1, nullptr);
        _slotNames.resize(id + 1);
    }
    if (_slotNames[id] != name) {
        _slotNames[id] = name;
        _slots[id] = _atlas.Find(name);
        if (!_slots[id] && _atlas.loaded())
            Log::Error("Art: there is no sprite \"" + name + "\" in the atlas; it draws as a plain shape");
    }
    return _slots[id];
}

// Has to run before a shape's vertices are added, or they would join a batch with the wrong page
// or clip.
void WebRenderBackend::Begin(int page, int clip) {
    if (page == _batchPage && clip == _batchClip) return;
    // The flush reads the old page and clip, so it comes before they are replaced.
    Flush();
    _batchPage = page;
    _batchClip = clip;
}

void WebRenderBackend::Flush() {
    if (_vertices.empty()) return;
    const ClipBox box = ClipOf(*_list, _batchClip, _height);
    if (!box.empty)
        WebPage::DrawTriangles(_batchPage, box.x, box.y, box.width, box.height, _vertices.data(),
                               static_cast<int>(_vertices.size()));
    // Vertices under an empty clip are dropped here without being sent.
    _vertices.clear();
}

void WebRenderBackend::AddQuad(const DrawQuad& quad) {
    // One bad corner drops the whole quad, before it can touch the current batch.
    for (size_t i = 0; i < 4; ++i)
        if (!Finite(quad.corners[i]) || !Finite(quad.uv[i])) return;
    const WebSprite* sprite = Resolve(*_list, quad.texture);
    Begin(sprite ? sprite->page : -1, quad.clip);
    const uint32_t color = Rgba(quad.color);
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (size_t k : {0, 1, 2, 0, 2, 3}) {
        const Vec2 p = quad.corners[k];
        const Vec2 t = TexCoord(sprite, quad.uv[k]);
        _vertices.push_back({Limit(p.x), Limit(_height - p.y), t.x, t.y, color});
    }
}

void WebRenderBackend::AddStrip(const DrawStrip& strip) {
    const std::span<const StripVertex> vertices = _list->VerticesOf(strip);
    if (vertices.size() < 3) return;
    for (const StripVertex& v : vertices)
        if (!Finite(v.position) || !Finite(v.uv)) return;
    const WebSprite* sprite = Resolve(*_list, strip.texture);
    Begin(sprite ? sprite->page : -1, strip.clip);
    // The strip as a list: triangle k is vertices k, k+1, k+2.
    for (size_t k = 0; k + 2 < vertices.size(); ++k) {
        // Five vertices make three triangles, so nine entries. The order is not swapped for odd k,
        // so every second triangle winds the other way.
        for (size_t j = k; j < k + 3; ++j) {
            const StripVertex& v = vertices[j];
            const Vec2 t = TexCoord(sprite, v.uv);
            _vertices.push_back(
                {Limit(v.position.x), Limit(_height - v.position.y), t.x, t.y, Rgba(v.color)});
        }
    }
}

void WebRenderBackend::AddText(const DrawText& run, std::string_view text) {
    // Without a usable position or size the run is dropped; a bad rotation, width limit or line
    // spacing below only falls back to a default.
    if (text.empty() || !Finite(run.position) || !std::isfinite(run.size) || run.size <= 0.0f) return;
    const ClipBox box = ClipOf(*_list, run.clip, _height);
    if (box.empty) return;
    WebPage::TextRun out;
    out.x = Limit(run.position.x);
    out.y = Limit(_height - run.position.y);
    out.size = run.size;
    out.rotation = std::isfinite(run.rotation) ? run.rotation : 0.0f;
    out.maxWidth = std::isfinite(run.maxWidth) ? run.maxWidth : 0.0f;
    out.lineSpacing = std::isfinite(run.lineSpacing) ? run.lineSpacing : 1.0f;
    out.rgba = Rgba(run.color);
    out.alignment = static_cast<int>(run.alignment);
    out.bold = run.bold;
    // Text carries its own clip, since it does not go through the batch.
    out.clipX = box.x;
    out.clipY = box.y;
    out.clipWidth = box.width;
    out.clipHeight = box.height;
    WebPage::DrawText(text, out);
}

void WebRenderBackend::Draw(const DrawList& list) {
    _list = &list;
    const int width = list.screenWidth > 0 ? list.screenWidth : WebPage::CanvasWidth();
    const int height = list.screenHeight > 0 ? list.screenHeight : WebPage::CanvasHeight();
    // Must be set before any command is visited, as every flip from y up to y down uses it.
    _height = static_cast<float>(height);
    WebPage::BeginFrame(width, height, Rgba(list.clearColor));
    _vertices.clear();
    _batchPage = -1;
    _batchClip = NO_CLIP;
    list.VisitCommands(
        0, list.commands.size(), [this](const DrawQuad& quad) { AddQuad(quad); },
        [this](const DrawStrip& strip) { AddStrip(strip); },
        [this, &list](const DrawText& run) {
            Flush();  // what came before lies under the text
            AddText(run, list.TextOf(run));
        });
    // The last batch is still waiting in the buffer, as only a later change would have sent it.
    Flush();
    WebPage::EndFrame();
    // The list belongs to the caller, so no pointer to it is kept after the frame.
    _list = nullptr;
}

}  // namespace pellora
