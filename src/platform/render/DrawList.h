#pragma once

// One frame's picture as plain records, for whichever backend draws it (the desktop window, a web
// canvas, nothing at all). Everything is already placed: positions are screen pixels with y up
// from the bottom edge ((0, 0) is the bottom-left corner, (screenWidth, screenHeight) the
// top-right), colours carry their final alpha (canvas groups and tints multiplied in), and
// `commands` is in drawing order, back to front. A backend walks the commands, looks each record
// up in its own array and draws it; it needs no scene, no camera and no layout.
//
// Order: the world's renderers first (sprites, lines, world texts, by sortingOrder), then the
// world-space canvases (panels standing in the level, over everything in it), then the
// screen-space canvases by their sortingOrder. Within a layer and order, what was created first is
// drawn first; within a canvas, parents before children and earlier siblings before later ones.
//
// Sprites are named; the list turns names into small stable ids (TextureName) so records stay
// plain numbers and a backend can cache what it loaded by id. Ids survive Clear.
//
// The static layer: the first staticCount commands are the part of the field that does not move
// (ground, road, plots), under everything else. staticVersion changes whenever they would draw
// differently (the view moved, a cell changed), so a backend may draw them once into a picture
// of its own and put that down each frame until the version changes. A backend that does not
// keep one simply draws every command.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/render/TextMesh.h"

namespace pellora {

enum class DrawLayer : uint8_t { World, WorldCanvas, ScreenCanvas };
enum class DrawKind : uint8_t { Quad, Strip, Text };

inline constexpr int NO_TEXTURE = -1;  // a plain shape in its colour
inline constexpr int NO_CLIP = -1;

// A textured (or plain) quadrilateral. Corners are the image's lower-left, upper-left, upper-right
// and lower-right, wherever rotation and scale took them; draw it as the triangles (0, 1, 2) and
// (0, 2, 3). uv gives each corner's place in the image with (0, 0) its top-left and (1, 1) its
// bottom-right, as image files and most drawing interfaces count; flips are already in the uvs
// and the flags only say so.
struct DrawQuad {
    int texture = NO_TEXTURE;
    std::array<Vec2, 4> corners{};
    std::array<Vec2, 4> uv{};
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int clip = NO_CLIP;  // index into DrawList::clips

    bool operator==(const DrawQuad&) const = default;
};

struct StripVertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // u runs 0..1 along the whole line, v is 0 on its left edge and 1 on its right

    bool operator==(const StripVertex&) const = default;
};

// A triangle strip: vertices [firstVertex, firstVertex + vertexCount) of DrawList::vertices, in
// pairs across the line (left, right, left, right, ...): triangle k is vertices k, k+1, k+2.
struct DrawStrip {
    int texture = NO_TEXTURE;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    int clip = NO_CLIP;

    bool operator==(const DrawStrip&) const = default;
};

// A run of text. position is the anchor point; alignment says which point of the text block lies
// there (UpperLeft: the block's top-left corner, MiddleCenter: its centre). size is the height of
// a line in pixels; rotation is in degrees, counter-clockwise. maxWidth > 0 asks the backend to
// wrap lines at that many pixels (interface labels); 0 leaves lines as they are. Lines are
// separated by '\n'.
struct DrawText {
    uint32_t textOffset = 0;  // into DrawList::textChars
    uint32_t textLength = 0;
    Vec2 position{};
    float size = 0.0f;
    float rotation = 0.0f;
    float maxWidth = 0.0f;
    float lineSpacing = 1.0f;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    int clip = NO_CLIP;

    bool operator==(const DrawText&) const = default;
};

struct DrawCommand {
    DrawKind kind = DrawKind::Quad;
    DrawLayer layer = DrawLayer::World;
    int order = 0;          // sortingOrder of the renderer, or of the canvas that holds the element
    uint32_t sequence = 0;  // breaks ties: the order the records were added
    uint32_t index = 0;     // into quads, strips or texts, by kind
    bool isStatic = false;  // from a renderer of the field that does not move

    bool operator==(const DrawCommand&) const = default;
};

struct GlowSettings {
    bool on = false;
    float threshold = 0.0f;
    float intensity = 0.0f;
    float radius = 0.0f;  // pixels

    bool operator==(const GlowSettings&) const = default;
};

class DrawList {
public:
    int screenWidth = 0;
    int screenHeight = 0;
    Color clearColor = Color::Black();
    GlowSettings glow;

    std::vector<DrawCommand> commands;
    std::vector<DrawQuad> quads;
    std::vector<DrawStrip> strips;
    std::vector<StripVertex> vertices;
    std::vector<DrawText> texts;
    std::vector<Rect> clips;  // scissor rectangles in screen pixels, y up
    std::string textChars;
    // Records dropped this frame because nothing of them was on screen or inside their clip.
    int culled = 0;
    // See the static layer above; a staticCount of 0 means there is none.
    uint32_t staticCount = 0;
    uint64_t staticVersion = 0;

    // Empties the frame, keeping the memory and the texture ids.
    void Clear();
    // Takes every record of other (and its static layer), keeping this list's memory; texture
    // ids stay other's numbers, names are not copied. For keeping a frame to compare with.
    void AssignRecords(const DrawList& other);

    // The id of a sprite name, made on first sight; an empty name is NO_TEXTURE.
    int InternTexture(const std::string& name);
    // The name behind an id; empty for NO_TEXTURE or an id this list never gave out.
    const std::string& TextureName(int id) const;
    int textureCount() const { return static_cast<int>(_textureNames.size()); }

    int AddClip(Rect rect);
    void AddQuad(DrawLayer layer, int order, const DrawQuad& quad, bool isStatic = false);
    // Opens a strip; AddStripVertex appends to the strip opened last.
    void BeginStrip(DrawLayer layer, int order, int texture, int clip = NO_CLIP);
    void AddStripVertex(const StripVertex& v);
    void AddText(DrawLayer layer, int order, std::string_view text, DrawText run);

    std::string_view TextOf(const DrawText& run) const;
    std::span<const StripVertex> VerticesOf(const DrawStrip& strip) const;
    // Hands the commands [begin, end) in order to the backend's three handlers, skipping any
    // whose index lies outside its table: the one walk every backend draws by.
    template <class OnQuad, class OnStrip, class OnText>
    void VisitCommands(size_t begin, size_t end, OnQuad&& onQuad, OnStrip&& onStrip, OnText&& onText) const {
        end = std::min(end, commands.size());
        for (size_t i = begin; i < end; ++i) {
            const DrawCommand& command = commands[i];
            switch (command.kind) {
                case DrawKind::Quad:
                    if (command.index < quads.size()) onQuad(quads[command.index]);
                    break;
                case DrawKind::Strip:
                    if (command.index < strips.size()) onStrip(strips[command.index]);
                    break;
                case DrawKind::Text:
                    if (command.index < texts.size()) onText(texts[command.index]);
                    break;
            }
        }
    }

    // Puts commands in drawing order: layer, then order, then the order they were added.
    void Sort();
    // How many commands, from the first, are static quads: the run a static layer can hold.
    // Anything else sorted in between ends the run, so the layer never changes what lies on top.
    uint32_t LeadingStaticCount() const;
    // Whether the first count commands of both lists draw the same (their records, the size of the
    // screen and the background colour alike). Both lists must number textures alike: a list and
    // an earlier copy of itself do.
    bool SameStaticLayer(const DrawList& other, uint32_t count) const;
    // Whether both lists draw the same picture, every record alike; the same condition on texture ids.
    bool SamePicture(const DrawList& other) const;

private:
    void AddCommand(DrawKind kind, DrawLayer layer, int order, size_t index, bool isStatic = false);

    uint32_t _nextSequence = 0;
    std::vector<std::string> _textureNames;
    std::unordered_map<std::string, int> _textureIds;
};

}  // namespace pellora
