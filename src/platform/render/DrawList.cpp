#include "platform/render/DrawList.h"

#include <algorithm>
#include <tuple>

namespace pellora {

void DrawList::Clear() {
    commands.clear();
    quads.clear();
    strips.clear();
    vertices.clear();
    texts.clear();
    clips.clear();
    textChars.clear();
    culled = 0;
    glow = {};
    _nextSequence = 0;
}

int DrawList::InternTexture(const std::string& name) {
    if (name.empty())
        return NO_TEXTURE;
    auto it = _textureIds.find(name);
    if (it != _textureIds.end())
        return it->second;
    int id = static_cast<int>(_textureNames.size());
    _textureNames.push_back(name);
    _textureIds.emplace(name, id);
    return id;
}

const std::string& DrawList::TextureName(int id) const {
    static const std::string none;
    if (id < 0 || id >= textureCount())
        return none;
    return _textureNames[static_cast<size_t>(id)];
}

int DrawList::AddClip(Rect rect) {
    clips.push_back(rect);
    return static_cast<int>(clips.size()) - 1;
}

void DrawList::AddCommand(DrawKind kind, DrawLayer layer, int order, size_t index) {
    commands.push_back({kind, layer, order, _nextSequence++, static_cast<uint32_t>(index)});
}

void DrawList::AddQuad(DrawLayer layer, int order, const DrawQuad& quad) {
    quads.push_back(quad);
    AddCommand(DrawKind::Quad, layer, order, quads.size() - 1);
}

void DrawList::BeginStrip(DrawLayer layer, int order, int texture, int clip) {
    DrawStrip strip;
    strip.texture = texture;
    strip.firstVertex = static_cast<uint32_t>(vertices.size());
    strip.clip = clip;
    strips.push_back(strip);
    AddCommand(DrawKind::Strip, layer, order, strips.size() - 1);
}

void DrawList::AddStripVertex(const StripVertex& v) {
    if (strips.empty())
        return;  // no strip open: nothing to attach it to
    vertices.push_back(v);
    ++strips.back().vertexCount;
}

void DrawList::AddText(DrawLayer layer, int order, std::string_view text, DrawText run) {
    run.textOffset = static_cast<uint32_t>(textChars.size());
    run.textLength = static_cast<uint32_t>(text.size());
    textChars.append(text);
    texts.push_back(run);
    AddCommand(DrawKind::Text, layer, order, texts.size() - 1);
}

std::string_view DrawList::TextOf(const DrawText& run) const {
    if (run.textOffset > textChars.size())
        return {};
    return std::string_view(textChars).substr(run.textOffset, run.textLength);
}

std::span<const StripVertex> DrawList::VerticesOf(const DrawStrip& strip) const {
    if (strip.firstVertex > vertices.size())
        return {};
    size_t count = std::min<size_t>(strip.vertexCount, vertices.size() - strip.firstVertex);
    return std::span<const StripVertex>(vertices).subspan(strip.firstVertex, count);
}

void DrawList::Sort() {
    // Sequences are unique, so the order is total and the same on every run.
    std::sort(commands.begin(), commands.end(), [](const DrawCommand& a, const DrawCommand& b) {
        return std::tie(a.layer, a.order, a.sequence) < std::tie(b.layer, b.order, b.sequence);
    });
}

}  // namespace pellora
