/*
 * Collects a frame's drawing records in per-kind arrays, with a command list that points into them
 * by index. Adding a record stores it and appends its command; Sort then reorders only the
 * commands, so the indices stay good. Strips and texts refer in turn to ranges of the shared
 * vertex and character arrays. The comparison methods let a caller detect that a frame, or its
 * static start, has not changed.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <tuple>

namespace pellora {

// Screen size and clear colour stay as they were, and so do the texture tables. Sequence numbers
// start again at 0, so an identical frame gets identical commands and SamePicture can match it.
void DrawList::Clear() {
    commands.clear();
    quads.clear();
    strips.clear();
    vertices.clear();
    texts.clear();
    clips.clear();
    textChars.clear();
    culled = 0;
    staticCount = 0;
    staticVersion = 0;
    glow = {};
    _nextSequence = 0;
}

void DrawList::AssignRecords(const DrawList& other) {
    screenWidth = other.screenWidth;
    screenHeight = other.screenHeight;
    clearColor = other.clearColor;
    glow = other.glow;
    commands = other.commands;
    quads = other.quads;
    strips = other.strips;
    vertices = other.vertices;
    texts = other.texts;
    clips = other.clips;
    textChars = other.textChars;
    culled = other.culled;
    staticCount = other.staticCount;
    staticVersion = other.staticVersion;
}

// An id is the name's position in _textureNames, so names must not be removed or reordered while
// ids are in use.
int DrawList::InternTexture(const std::string& name) {
    if (name.empty()) return NO_TEXTURE;
    auto it = _textureIds.find(name);
    if (it != _textureIds.end()) return it->second;
    int id = static_cast<int>(_textureNames.size());
    _textureNames.push_back(name);
    _textureIds.emplace(name, id);
    return id;
}

const std::string& DrawList::TextureName(int id) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (id < 0 || id >= textureCount()) return none;
    return _textureNames[static_cast<size_t>(id)];
}

int DrawList::AddClip(Rect rect) {
    clips.push_back(rect);
    return static_cast<int>(clips.size()) - 1;
}

void DrawList::AddCommand(DrawKind kind, DrawLayer layer, int order, size_t index, bool isStatic) {
    commands.push_back({kind, layer, order, _nextSequence++, static_cast<uint32_t>(index), isStatic});
}

void DrawList::AddQuad(DrawLayer layer, int order, const DrawQuad& quad, bool isStatic) {
    quads.push_back(quad);
    AddCommand(DrawKind::Quad, layer, order, quads.size() - 1, isStatic);
}

// The strip starts at the present end of the shared array: after 6 vertices, the next begins at 6.
// Its vertices must all be added before another strip is opened, since the range has to be
// contiguous.
void DrawList::BeginStrip(DrawLayer layer, int order, int texture, int clip) {
    DrawStrip strip;
    strip.texture = texture;
    strip.firstVertex = static_cast<uint32_t>(vertices.size());
    strip.clip = clip;
    strips.push_back(strip);
    AddCommand(DrawKind::Strip, layer, order, strips.size() - 1);
}

void DrawList::AddStripVertex(const StripVertex& v) {
    if (strips.empty()) return;  // no strip open: nothing to attach it to
    vertices.push_back(v);
    ++strips.back().vertexCount;
}

void DrawList::AddText(DrawLayer layer, int order, std::string_view text, DrawText run) {
    // Offset and length are set here, whatever the caller's run held; its other fields are kept.
    run.textOffset = static_cast<uint32_t>(textChars.size());
    run.textLength = static_cast<uint32_t>(text.size());
    textChars.append(text);
    texts.push_back(run);
    AddCommand(DrawKind::Text, layer, order, texts.size() - 1);
}

std::string_view DrawList::TextOf(const DrawText& run) const {
    // substr throws for a start beyond the end, while it shortens an overlong length by itself.
    if (run.textOffset > textChars.size()) return {};
    return std::string_view(textChars).substr(run.textOffset, run.textLength);
}

std::span<const StripVertex> DrawList::VerticesOf(const DrawStrip& strip) const {
    if (strip.firstVertex > vertices.size()) return {};
    // A range that runs over is cut short: with 10 vertices, first 8 and count 4 yields 2.
    size_t count = std::min<size_t>(strip.vertexCount, vertices.size() - strip.firstVertex);
    return std::span<const StripVertex>(vertices).subspan(strip.firstVertex, count);
}

void DrawList::Sort() {
    // Sequences are unique, so the order is total and the same on every run.
    std::sort(commands.begin(), commands.end(), [](const DrawCommand& a, const DrawCommand& b) {
        return std::tie(a.layer, a.order, a.sequence) < std::tie(b.layer, b.order, b.sequence);
    });
}

// Meaningful only after Sort, because it counts from the front of the commands as they stand and
// stops at the first that does not qualify.
uint32_t DrawList::LeadingStaticCount() const {
    uint32_t count = 0;
    for (const DrawCommand& command : commands) {
        if (!command.isStatic || command.kind != DrawKind::Quad || command.index >= quads.size()) break;
        ++count;
    }
    return count;
}

// The count should come from LeadingStaticCount, since the commands are looked up among the quads.
// Quads are compared by content, so the same quad at a different index still matches.
bool DrawList::SameStaticLayer(const DrawList& other, uint32_t count) const {
    if (screenWidth != other.screenWidth || screenHeight != other.screenHeight ||
        !(clearColor == other.clearColor))
        return false;
    if (commands.size() < count || other.commands.size() < count) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const DrawCommand& a = commands[i];
        const DrawCommand& b = other.commands[i];
        if (a.kind != b.kind || a.index >= quads.size() || b.index >= other.quads.size()) return false;
        if (!(quads[a.index] == other.quads[b.index])) return false;
    }
    return true;
}

// culled, staticCount and staticVersion are left out because they do not change what is drawn. The
// test is strict the other way: commands must agree in sequence and index too, so the same picture
// added in another order counts as different.
bool DrawList::SamePicture(const DrawList& other) const {
    return screenWidth == other.screenWidth && screenHeight == other.screenHeight &&
           clearColor == other.clearColor && glow == other.glow && commands == other.commands &&
           quads == other.quads && strips == other.strips && vertices == other.vertices &&
           texts == other.texts && clips == other.clips && textChars == other.textChars;
}

}  // namespace pellora
