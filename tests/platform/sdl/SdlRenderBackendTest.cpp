// The desktop drawing, checked on a picture in memory with SDL's software renderer: no display
// needed. Slips caught here: a picture drawn upside down, a sprite cut from the wrong place in
// the atlas, clips that leak into the next batch, batches that reorder what lies on top, text
// placed off its anchor, and missing art that takes the frame (or the program) down with it.

#include <gtest/gtest.h>

#include <array>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSoftwareCanvas.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/OffscreenVideo.h"
#include "support/TestFiles.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

// Channels run from 0 to 1, alpha last. BACKGROUND is no primary colour and has three different
// channels, so a pixel that was merely cleared cannot pass for a drawn one, nor one with red and
// blue swapped for a cleared one. Its values fall on whole bytes, 51, 102 and 153 of 255.
constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
constexpr Color BACKGROUND{0.2f, 0.4f, 0.6f, 1};

// Corners lower-left, upper-left, upper-right, lower-right, the image upright.
DrawQuad Quad(Rect r, Color color, int texture = NO_TEXTURE, int clip = NO_CLIP) {
    // The two arrays go together index by index: corner 0, lower-left, takes uv (0, 1), and corner
    // 1, upper-left, takes (0, 0). Corners count y upward but uvs count it downward, and that is
    // why an upright image has v = 1 at its lower corners. The uvs span the named sprite, not the
    // whole atlas. Tests that turn a quad replace the corners and must keep this order, or the
    // image turns with them.
    DrawQuad q;
    q.texture = texture;
    q.corners = {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height},
                 Vec2{r.x + r.width, r.y}};
    q.uv = {Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}};
    q.color = color;
    q.clip = clip;
    return q;
}

// Each test that draws onto a canvas or window passes that target's own size here, since the
// expected rows are worked out from that height. Whatever is not set keeps the defaults of
// DrawList, among them the count and version of the static part, which one test fills in by
// itself.
DrawList Frame(int width, int height, Color clear = BACKGROUND) {
    DrawList list;
    list.screenWidth = width;
    list.screenHeight = height;
    list.clearColor = clear;
    return list;
}

// The default tolerance is about 5 of the 255 steps of a byte, room for the rounding of blends and
// samplers. Alpha is compared too, so the helpers that read a window's pixels set it to 1
// themselves. A NaN channel makes its comparison false and so counts as not near.
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

// Every pixel of the region (columns x0..x1, rows row0..row1, inclusive, rows from the top).
bool AllNear(const SdlSoftwareCanvas& c, int x0, int row0, int x1, int row1, Color expected) {
    // Both ends are included, so a single pixel is written with x0 equal to x1. A region with its
    // ends the wrong way round holds no pixel and gives true, so take care with the order. A
    // region reaching beyond the picture does not pass quietly, because Pixel throws there.
    for (int row = row0; row <= row1; ++row)
        for (int x = x0; x <= x1; ++x)
            if (!Near(c.Pixel(x, row), expected)) return false;
    return true;
}

// The smallest box around the pixels that pass the test, rows from the top.
struct Box {
    // The smallest values start at the top of int and the largest at -1, so the first pixel found
    // sets all four. With count 0 the sides are meaningless: width() and height() come out hugely
    // negative. Check count, or ask for a minimum size, before trusting an upper bound.
    int minX = std::numeric_limits<int>::max(), minRow = std::numeric_limits<int>::max();
    int maxX = -1, maxRow = -1;
    int count = 0;
    // The middle of the first and last column counted as numbers: columns 0 to 3 give 1.5.
    float centerX() const { return (minX + maxX) * 0.5f; }
    float centerRow() const { return (minRow + maxRow) * 0.5f; }
    // Both ends belong to the box, hence the one added: columns 0 to 3 are 4 wide.
    int width() const { return maxX - minX + 1; }
    int height() const { return maxRow - minRow + 1; }
};

// Looks at the whole picture and puts one box around everything that passes, whether or not it
// hangs together. One stray pixel far away therefore widens the box, and that is what lets the
// size checks catch drawing in the wrong place.
Box Find(const SdlSoftwareCanvas& c, const std::function<bool(Color)>& test) {
    Box box;
    for (int row = 0; row < c.height(); ++row)
        for (int x = 0; x < c.width(); ++x)
            if (test(c.Pixel(x, row))) {
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minRow = std::min(box.minRow, row);
                box.maxRow = std::max(box.maxRow, row);
                ++box.count;
            }
    return box;
}

// Made for green text on black: the half-covered pixels at the edges of glyphs count once they are
// more than 0.4 green, while blue shapes and white ones do not count at all. The box of a run is
// thus a little tighter than the outermost faint pixels.
bool Greenish(Color c) { return c.g > 0.4f && c.r < 0.3f && c.b < 0.3f; }

// Counts only lines of level Error whose text begins with the prefix: rfind with position 0 can
// match nowhere but at the start. Warnings, and errors that mention the prefix further on, are
// left out. The tests pass "Art:" or "Text:" to tell the two sources apart.
int CountErrors(const LogCapture& log, std::string_view prefix) {
    int n = 0;
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error && line.text.rfind(prefix, 0) == 0) ++n;
    return n;
}

// A tiny atlas of its own, 12 x 4 pixels: "split" (red top half, blue bottom half, as the image
// file counts), "green", and "white" (to tint).
class TestArt {
public:
    // Columns 0 to 3 become the split sprite, 4 to 7 the green one and 8 to 11 the white one, to
    // match the rects in the manifest below; change both together. The check is an EXPECT because
    // the ASSERT macros return from the function and cannot be used in a constructor.
    TestArt() {
        SdlSoftwareCanvas image(12, 4);
        for (int row = 0; row < 4; ++row)
            for (int x = 0; x < 12; ++x)
                image.SetPixel(x, row, x < 4 ? (row < 2 ? RED : BLUE) : x < 8 ? GREEN : Color::White());
        EXPECT_TRUE(image.SavePng(_folder.Path() / "atlas_0.png"));
        // Each rect is x, y, width and height in pixels of the image, y counted from the top. The
        // white sprite is given a rect of 4 x 3 but a size of 8 x 6 on purpose, so that a test can
        // tell which of the two SpriteSize answers with.
        WriteManifest(R"({"format": 1, "atlases": [{"file": "atlas_0.png", "width": 12, "height": 4}],
            "sprites": {
              "split": {"atlas": 0, "rect": [0, 0, 4, 4], "space": "world", "size": [1, 1], "pivot": [0.5, 0.5]},
              "green": {"atlas": 0, "rect": [4, 0, 4, 4], "space": "world", "size": [1, 1], "pivot": [0.5, 0.5]},
              "white": {"atlas": 0, "rect": [8, 0, 4, 3], "space": "ui", "size": [8, 6], "pivot": [0.5, 0.5]}}})");
    }
    // Public because the tests of broken art write a manifest of their own over the good one. They
    // do so before they build a backend on the folder.
    void WriteManifest(const std::string& json) { testfiles::Spit(_folder.Path() / "manifest.json", json); }
    const fs::path& Path() const { return _folder.Path(); }

private:
    // As a member with its own initialiser it exists before the constructor's body writes into it.
    // The tests declare their art ahead of the backend that reads it, so the folder outlasts the
    // backend.
    TemporaryFolder _folder{"pellora-art"};
};

// Plain shapes need neither art nor fonts: an empty folder stands in for both.
class PlainBackend {
public:
    // The same empty folder is passed as the place for art and for fonts. The canvas is only
    // borrowed: it owns the renderer and has to outlive this object, so tests declare it first.
    explicit PlainBackend(SdlSoftwareCanvas& canvas)
        : _backend(canvas.renderer(), _empty.Path(), _empty.Path()) {}
    SdlRenderBackend& operator*() { return _backend; }
    SdlRenderBackend* operator->() { return &_backend; }

private:
    LogCapture _quiet;  // the missing art is expected here
    TemporaryFolder _empty{"pellora-none"};
    // Has to stay the last member. Members are built in the order they are declared, so the log is
    // already being captured when the backend starts and the folder exists when its path is taken;
    // they are destroyed the other way round, backend first.
    SdlRenderBackend _backend;
};

// A quad from y to y + height must fill the rows from H - y - height to H - y - 1. For the wide
// band, y 1 and height 2 in a picture 16 high, that is rows 13 to 14, and x 2 with width 12 gives
// columns 2 to 13.
TEST(SdlRenderBackendShapes, QuadsLandWhereYUpSays) {
    struct Case {
        const char* name;
        Rect rect;
        int x0, row0, x1, row1;  // where it must show, rows from the top
    };
    const Case cases[] = {
        {"bottom-left", {0, 0, 4, 4}, 0, 12, 3, 15},
        {"top-right", {12, 12, 4, 4}, 12, 0, 15, 3},
        {"wide band low", {2, 1, 12, 2}, 2, 13, 13, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlSoftwareCanvas canvas(16, 16);
        PlainBackend backend(canvas);
        DrawList list = Frame(16, 16);
        list.AddQuad(DrawLayer::World, 0, Quad(c.rect, RED));
        backend->Draw(list);
        EXPECT_TRUE(AllNear(canvas, c.x0, c.row0, c.x1, c.row1, RED));
        const Box drawn = Find(canvas, [](Color p) { return Near(p, RED); });
        // AllNear has shown that the expected region is red; an equal count of red pixels in the
        // whole picture then leaves none outside it. For the wide band that is 12 x 2 = 24 pixels.
        EXPECT_EQ(drawn.count, (c.x1 - c.x0 + 1) * (c.row1 - c.row0 + 1)) << "nothing beyond the quad";
        // Picks a pixel in a corner away from the quad: the bottom-left quad is checked at (15,
        // 0), the top-right one at (0, 15).
        EXPECT_TRUE(Near(canvas.Pixel(c.x0 == 0 ? 15 : 0, c.row0 == 0 ? 15 : 0), BACKGROUND)) << "cleared";
    }
}

// Over black the ground adds nothing, so white at alpha 0.5 must come out as 0.5 itself. Drawn
// without blending it would be 1.
TEST(SdlRenderBackendShapes, ColoursBlendByTheirAlpha) {
    SdlSoftwareCanvas canvas(8, 8);
    PlainBackend backend(canvas);
    DrawList list = Frame(8, 8, Color::Black());
    list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 8, 8}, Color(1, 1, 1, 0.5f)));
    backend->Draw(list);
    const Color p = canvas.Pixel(4, 4);
    EXPECT_NEAR(p.r, 0.5f, 0.03f);
    EXPECT_NEAR(p.g, 0.5f, 0.03f);
}

// Six vertices in pairs make four triangles, each new vertex joining the two before it. The band
// from y 2 to 6 covers rows 10 to 13 and is checked on rows 11 and 12 only, away from its edges. A
// strip read as separate triangles would leave gaps there.
TEST(SdlRenderBackendShapes, StripsFillTheirTriangles) {
    SdlSoftwareCanvas canvas(16, 16);
    PlainBackend backend(canvas);
    DrawList list = Frame(16, 16, Color::Black());
    // A band across the picture at y 2..6, left and right vertices in pairs.
    list.BeginStrip(DrawLayer::World, 0, NO_TEXTURE);
    for (Vec2 p : {Vec2{1, 2}, Vec2{1, 6}, Vec2{8, 2}, Vec2{8, 6}, Vec2{15, 2}, Vec2{15, 6}})
        list.AddStripVertex({p, GREEN, {}});
    // A lone triangle in the top half: its lower-left half only.
    list.BeginStrip(DrawLayer::World, 0, NO_TEXTURE);
    // A strip of its own, so that no triangle links it to the band. Its long side runs from (0,
    // 16) to (8, 8), where x + y is 16. The centre of pixel (1, 6) is at (1.5, 9.5), sum 11,
    // inside; that of pixel (6, 1) is at (6.5, 14.5), sum 21, outside.
    for (Vec2 p : {Vec2{0, 8}, Vec2{0, 16}, Vec2{8, 8}}) list.AddStripVertex({p, BLUE, {}});
    backend->Draw(list);

    EXPECT_TRUE(AllNear(canvas, 2, 11, 13, 12, GREEN)) << "both triangles of every pair of the band";
    EXPECT_TRUE(Near(canvas.Pixel(8, 8), Color::Black())) << "above the band";
    EXPECT_TRUE(Near(canvas.Pixel(1, 6), BLUE)) << "inside the triangle";
    EXPECT_TRUE(Near(canvas.Pixel(6, 1), Color::Black())) << "beyond its long side";
}

// Clips are given with y upward like the quads. In a picture 16 high the lower-left one, y 0 to 8,
// lets through rows 8 to 15, and the top one, y 12 to 16, rows 0 to 3. Each clipped quad would
// fill the whole picture, so only the clip can limit what shows.
TEST(SdlRenderBackendShapes, ClipsCutAndDoNotLeakIntoLaterShapes) {
    SdlSoftwareCanvas canvas(16, 16);
    PlainBackend backend(canvas);
    DrawList list = Frame(16, 16, Color::Black());
    const int lowerLeft = list.AddClip({0, 0, 8, 8});
    const int top = list.AddClip({8, 12, 8, 4});
    // A clip of no width must hide everything. If it were taken to mean no clip, the blue quad
    // that uses it would cover the red and green ones drawn before.
    const int empty = list.AddClip({0, 0, 0, 16});
    list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 16, 16}, RED, NO_TEXTURE, lowerLeft));
    list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 16, 16}, GREEN, NO_TEXTURE, top));
    list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 16, 16}, BLUE, NO_TEXTURE, empty));
    // Lies outside each of the three clips used before it, so it disappears if any of them stays
    // in force. Its y from 4 to 6 is rows 10 and 11.
    list.AddQuad(DrawLayer::World, 0, Quad({12, 4, 2, 2}, BLUE));  // no clip after clipped ones
    backend->Draw(list);

    EXPECT_TRUE(AllNear(canvas, 0, 8, 7, 15, RED)) << "the lower-left clip is the last rows' left half";
    EXPECT_TRUE(AllNear(canvas, 8, 0, 15, 3, GREEN)) << "the top clip is the first rows' right half";
    EXPECT_TRUE(Near(canvas.Pixel(3, 3), Color::Black())) << "outside every clip";
    EXPECT_TRUE(Near(canvas.Pixel(10, 8), Color::Black())) << "an empty clip shows nothing";
    EXPECT_TRUE(AllNear(canvas, 12, 10, 13, 11, BLUE)) << "an unclipped shape after clipped ones";
}

// Sprites of 4 x 4 pixels are drawn at 8 x 8, so the two halves of the split one meet between rows
// 3 and 4. The checks stay one pixel inside the quad and one pixel away from that seam, where a
// sampler may mix the neighbours.
TEST(SdlRenderBackendSprites, SamplesTheSpriteItsUvsName) {
    TestArt art;
    SdlSoftwareCanvas canvas(24, 8);
    LogCapture log;
    SdlRenderBackend backend(canvas.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
    DrawList list = Frame(24, 8, Color::Black());
    const int split = list.InternTexture("split");
    list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 8, 8}, Color::White(), split));
    // The uvs turn the image over by giving the lower-left corner the image's top-left, and the
    // flag is set to say the same. The two are kept in agreement, as Mirrored does further down.
    DrawQuad flipped = Quad({8, 0, 8, 8}, Color::White(), split);
    flipped.uv = {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};  // upside down
    flipped.flipY = true;
    list.AddQuad(DrawLayer::World, 0, flipped);
    list.AddQuad(DrawLayer::World, 0, Quad({16, 0, 8, 8}, Color(1, 1, 0, 1), list.InternTexture("white")));
    backend.Draw(list);

    EXPECT_TRUE(AllNear(canvas, 1, 1, 6, 2, RED)) << "the image's top half on top";
    EXPECT_TRUE(AllNear(canvas, 1, 5, 6, 6, BLUE));
    EXPECT_TRUE(AllNear(canvas, 9, 1, 14, 2, BLUE)) << "flipped by its uvs";
    EXPECT_TRUE(AllNear(canvas, 9, 5, 14, 6, RED));
    EXPECT_TRUE(AllNear(canvas, 17, 1, 22, 6, Color(1, 1, 0, 1))) << "white sprite tinted by the colour";
    EXPECT_EQ(CountErrors(log, "Art:"), 0);

    // The manifest says size 8 x 6 for this sprite and a rect of 4 x 3; the answer has to be the
    // rect. A name that is not in the manifest gives false.
    Vec2 size;
    EXPECT_TRUE(backend.SpriteSize("white", size));
    EXPECT_EQ(size, Vec2(4, 3)) << "pixels of its atlas rectangle";
    EXPECT_FALSE(backend.SpriteSize("nothing", size));
}

// The quads go plain, sprite, plain, clipped sprite, sprite. Gathering them by texture would save
// draws but put the blue quad under the green one or lose it, so only neighbours may be joined.
// The last two share a texture but not a clip: joined under the clip, the top strip would lose its
// right half; joined without it, the bottom strip would gain one.
TEST(SdlRenderBackendSprites, BatchesKeepBackToFrontOrder) {
    TestArt art;
    SdlSoftwareCanvas canvas(16, 16);
    LogCapture log;
    SdlRenderBackend backend(canvas.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
    DrawList list = Frame(16, 16, Color::Black());
    const int green = list.InternTexture("green");
    const int left = list.AddClip({0, 0, 8, 16});
    list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 16, 16}, RED));
    list.AddQuad(DrawLayer::World, 0, Quad({2, 2, 12, 12}, Color::White(), green));
    list.AddQuad(DrawLayer::World, 0, Quad({5, 5, 6, 6}, BLUE));
    list.AddQuad(DrawLayer::World, 0,
                 Quad({0, 0, 16, 2}, Color::White(), green, left));  // same texture, clipped
    list.AddQuad(DrawLayer::World, 0, Quad({0, 14, 16, 2}, Color::White(), green));
    backend.Draw(list);

    EXPECT_TRUE(Near(canvas.Pixel(0, 8), RED));
    EXPECT_TRUE(Near(canvas.Pixel(3, 8), GREEN));
    EXPECT_TRUE(Near(canvas.Pixel(8, 8), BLUE)) << "the plain quad after the sprite lies on top of it";
    EXPECT_TRUE(Near(canvas.Pixel(3, 15), GREEN));
    EXPECT_TRUE(Near(canvas.Pixel(12, 15), RED)) << "the clip of that batch only";
    EXPECT_TRUE(Near(canvas.Pixel(12, 0), GREEN));
}

// Two frames are drawn so that a report made per frame would be counted twice. The final count of
// one also shows that the id 57, when only one name was ever interned, adds no error under "Art:"
// and still draws its quad in its own colour.
TEST(SdlRenderBackendSprites, UnknownSpriteDrawsPlainAndIsReportedOnce) {
    TestArt art;
    SdlSoftwareCanvas canvas(8, 8);
    LogCapture log;
    SdlRenderBackend backend(canvas.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
    DrawList list = Frame(8, 8, Color::Black());
    list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 8, 8}, GREEN, list.InternTexture("tower_gone")));
    list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 2, 2}, BLUE, 57));  // an id the list never gave out
    backend.Draw(list);
    backend.Draw(list);
    EXPECT_TRUE(Near(canvas.Pixel(4, 4), GREEN));
    EXPECT_TRUE(Near(canvas.Pixel(0, 7), BLUE));
    EXPECT_EQ(log.Count("Art: there is no sprite \"tower_gone\" in the atlas; it draws as a plain shape"), 1);
    EXPECT_EQ(CountErrors(log, "Art:"), 1);
}

// Each case starts from good art and damages one thing before the backend is built. The quad names
// the green sprite but is coloured blue: a sprite drawn after all would be green times blue, which
// is black, so full blue proves the plain shape.
TEST(SdlRenderBackendSprites, BrokenArtIsReportedOnceAndShapesStillDraw) {
    struct Case {
        const char* name;
        std::function<void(TestArt&)> damage;
        const char* errorPart;
        // Tells whether SpriteSize still answers for the green sprite. When only the atlas image
        // is missing or refused, the record in the manifest is still good and its rect known; when
        // the manifest or the record itself is unusable, nothing is known.
        bool sizeStillKnown;
    };
    const Case cases[] = {
        {"no manifest", [](TestArt& a) { fs::remove(a.Path() / "manifest.json"); }, "no sprite manifest",
         false},
        {"manifest not JSON", [](TestArt& a) { a.WriteManifest("{\"atlases\": [ {"); }, "is not valid JSON",
         false},
        {"manifest without sprites", [](TestArt& a) { a.WriteManifest(R"({"atlases": []})"); }, "lacks",
         false},
        {"atlas image missing", [](TestArt& a) { fs::remove(a.Path() / "atlas_0.png"); }, "cannot load",
         true},
        {"atlas image damaged", [](TestArt& a) { testfiles::Spit(a.Path() / "atlas_0.png", "not a png"); },
         "cannot load", true},
        {"atlas outside the folder",
         [](TestArt& a) {
             // The path climbs out of the art folder, so the atlas entry is refused without the
             // image being used. The sprite's own record is in order, which is why its size is
             // still expected.
             a.WriteManifest(R"({"atlases": [{"file": "../atlas_0.png"}], "sprites": {"green":
                 {"atlas": 0, "rect": [4, 0, 4, 4]}}})");
         },
         "no usable \"file\"", true},
        {"rect outside the image",
         [](TestArt& a) {
             // Both records are bad, each in its own way: green ends at column 10 + 4 = 14 in an
             // image 12 wide, and split names atlas 3 where there is only one. They are reported
             // together, in one error that gives the count of 2.
             a.WriteManifest(R"({"atlases": [{"file": "atlas_0.png"}], "sprites": {"green":
                 {"atlas": 0, "rect": [10, 0, 4, 4]}, "split": {"atlas": 3, "rect": [0, 0, 4, 4]}}})");
         },
         "2 sprite record(s)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestArt art;
        c.damage(art);
        SdlSoftwareCanvas canvas(8, 8);
        LogCapture log;
        SdlRenderBackend backend(canvas.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
        DrawList list = Frame(8, 8, Color::Black());
        list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 8, 8}, BLUE, list.InternTexture("green")));
        backend.Draw(list);
        backend.Draw(list);
        EXPECT_TRUE(AllNear(canvas, 0, 0, 7, 7, BLUE)) << "the sprite in its plain colour";
        // An ASSERT, because the next line takes the first log line and there must be one. That
        // line is the first of any level, so the expected error also has to come before anything
        // else is logged.
        ASSERT_EQ(CountErrors(log, "Art:"), 1);
        EXPECT_NE(log.Lines().front().text.find(c.errorPart), std::string::npos) << log.Lines().front().text;
        Vec2 size;
        EXPECT_EQ(backend.SpriteSize("green", size), c.sizeStillKnown);
    }
}

// Spoiled records are mixed in among good ones, and the test asks that the frame gets through them
// to the last quad. The huge green quad hides whatever the two quads before it leave, so what they
// draw is not fixed here, only that they stop nothing.
TEST(SdlRenderBackendShapes, DamagedRecordsAreSkippedNotFollowed) {
    SdlSoftwareCanvas canvas(16, 16);
    PlainBackend backend(canvas);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    DrawList list = Frame(16, 16, Color::Black());
    list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 16, 16}, RED, NO_TEXTURE, 7));  // clip it never had
    list.AddQuad(DrawLayer::World, 0, Quad({nan, 0, 16, 16}, BLUE));
    list.AddQuad(DrawLayer::World, 0, Quad({-1e30f, -1e30f, 2e30f, 2e30f}, GREEN));
    // Drawn after the green quad and large enough to cover it. As the lower-left pixel must still
    // be green, a clip with a NaN side cannot be treated as if there were no clip.
    list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 16, 16}, BLUE, NO_TEXTURE, list.AddClip({nan, 0, 4, 4})));
    DrawText run;
    run.size = 12;
    list.AddText(DrawLayer::World, 0, "", run);
    // The stored record is changed after AddText has put it into the list, because only there can
    // it be made to point past the characters. The size is a normal 12, so it is not the size that
    // makes the run unusable.
    list.texts.back().textOffset = 1000;  // past the characters
    list.texts.back().textLength = 50;
    list.BeginStrip(DrawLayer::World, 0, NO_TEXTURE);
    list.AddStripVertex({{0, 0}, BLUE, {}});
    // One vertex exists while the strip claims 1000. Following the count would read far beyond the
    // end of the vertices.
    list.strips.back().vertexCount = 1000;  // runs past the vertices
    // These two are pushed straight into the commands without adding any quad or text to go with
    // them, which the Add methods would not do. The numbers lie far beyond the few records in the
    // list.
    list.commands.push_back({DrawKind::Quad, DrawLayer::World, 0, 999, 4000});
    list.commands.push_back({DrawKind::Text, DrawLayer::World, 0, 1000, 4001});
    list.AddQuad(DrawLayer::World, 0, Quad({12, 12, 4, 4}, Color::White()));
    backend->Draw(list);

    EXPECT_TRUE(Near(canvas.Pixel(0, 15), GREEN)) << "a huge quad still covers the screen";
    EXPECT_TRUE(AllNear(canvas, 12, 0, 15, 3, Color::White()))
        << "and the records after the damaged ones draw";
}

// Text: coarse checks of where the pixels of a run land, with the system's font.
class SdlRenderBackendText : public testing::Test {
protected:
    static constexpr int W = 240;
    static constexpr int H = 120;

    // Draws one run alone on black and returns the box of its pixels. The colour given in the run
    // is replaced by green, because Greenish looks for that; the run is a copy, so the caller's
    // stays as it was. Backend and canvas are shared by the calls of one test, and each frame
    // clears what the last one left.
    Box DrawRun(const std::string& text, DrawText run) {
        DrawList list = Frame(W, H, Color::Black());
        run.color = GREEN;
        list.AddText(DrawLayer::ScreenCanvas, 0, text, run);
        backend.Draw(list);
        return Find(canvas, Greenish);
    }
    static DrawText Run(Vec2 at, TextAnchor alignment, float size = 20) {
        DrawText run;
        run.position = at;
        run.alignment = alignment;
        run.size = size;
        return run;
    }

    // The order of these members matters: the backend, last, takes its renderer from the canvas
    // and its path from the folder, and the log must be capturing before it starts. The art folder
    // is empty, so tests count only errors that begin with "Text:". A new fixture is made for each
    // test, so no rendered text carries over from one to the next.
    SdlSoftwareCanvas canvas{W, H};
    LogCapture log;
    TemporaryFolder noArt{"pellora-none"};
    SdlRenderBackend backend{canvas.renderer(), noArt.Path(), SdlRenderBackend::DefaultFontDir()};
};

TEST_F(SdlRenderBackendText, SitsOnItsAnchorAsAligned) {
    // The anchor at (120, 60) y up is column 120, row 60.
    struct Case {
        TextAnchor alignment;
        float shareX, shareY;  // where the anchor lies in the block, from its top-left
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},      {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          {TextAnchor::LowerRight, 1, 1},     {TextAnchor::UpperCenter, 0.5f, 0},
                          {TextAnchor::MiddleRight, 1, 0.5f}, {TextAnchor::LowerLeft, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const Box box = DrawRun("Pellora", Run({120, 60}, c.alignment));
        // Stops this test when nothing was drawn, since the sides of an empty box mean nothing to
        // the checks below.
        ASSERT_GT(box.count, 30);
        EXPECT_GT(box.width(), 40);
        EXPECT_LT(box.width(), 120);
        EXPECT_GT(box.height(), 8);
        EXPECT_LE(box.height(), 22) << "a line is about its size tall";
        // The glyphs' box sits a little inside the line's box; allow for the side bearings and
        // the space above the capitals and below the baseline.
        EXPECT_NEAR(box.minX + c.shareX * box.width(), 120.0f, 5.0f);
        // Uses the line's size of 20 and not the height of the box, which is shorter than the line
        // and depends on the letters. For LowerLeft the share is 1, so the topmost pixel is
        // expected near row 40 and the anchor, at row 60, at the foot of the line.
        EXPECT_NEAR(box.minRow + c.shareY * 20.0f, 60.0f, 7.0f);
    }
    EXPECT_EQ(CountErrors(log, "Text:"), 0);
}

TEST_F(SdlRenderBackendText, LinesWrapAndTurn) {
    const Box one = DrawRun("alpha beta gamma", Run({10, 100}, TextAnchor::UpperLeft));
    EXPECT_GT(one.width(), 100);
    EXPECT_LE(one.height(), 22);

    // At 70 wide each of the three words needs a line of its own. One line is at most 22 rows
    // high, checked just above, and two of them stay near 40, so a height above 40 asks for the
    // third.
    DrawText wrapped = Run({10, 100}, TextAnchor::UpperLeft);
    wrapped.maxWidth = 70;
    const Box w = DrawRun("alpha beta gamma", wrapped);
    EXPECT_LE(w.width(), 71) << "wrapped at its width";
    EXPECT_GT(w.height(), 2 * 20) << "three lines";

    // Neither word has a place to break, and at size 10 each is many times wider than 30. The run
    // starts at the top of the picture and must fill more than 100 of its 120 rows. One pixel
    // beyond the width is allowed for the edge of a glyph.
    DrawText narrow = Run({10, H}, TextAnchor::UpperLeft, 10);
    narrow.maxWidth = 30;
    const Box broken = DrawRun(std::string(40, 'm') + " " + std::string(30, 'w'), narrow);
    EXPECT_LE(broken.width(), 31) << "a word longer than the width is broken";
    EXPECT_GT(broken.height(), H - 20) << "into lines enough to fill the picture";

    const Box lines = DrawRun("alpha\nbeta", Run({10, 100}, TextAnchor::UpperLeft));
    EXPECT_GT(lines.height(), 30);
    // The first line stays where it is and only the second moves down, so the box grows by the
    // added gap alone. At size 20 at least 16 more rows are asked for than with the default
    // spacing.
    DrawText spaced = Run({10, 100}, TextAnchor::UpperLeft);
    spaced.lineSpacing = 2.0f;
    EXPECT_GT(DrawRun("alpha\nbeta", spaced).height(), lines.height() + 15) << "line spacing";

    // The anchor at y 10 is row 110. Turned by 90 degrees the text climbs from there: its lowest
    // pixel must still be at row 100 or below, its highest above row 50. Turned the other way it
    // would leave the picture at the bottom.
    DrawText turned = Run({120, 10}, TextAnchor::UpperLeft);
    turned.rotation = 90;  // counter-clockwise: the text reads upward from its anchor
    const Box up = DrawRun("alpha beta", turned);
    EXPECT_GT(up.height(), up.width() * 2);
    EXPECT_LT(up.minRow, 110 - 60) << "above the anchor";
    EXPECT_GE(up.maxRow, 100);
}

TEST_F(SdlRenderBackendText, DrawsCyrillicInItsColour) {
    DrawText run = Run({120, 60}, TextAnchor::MiddleCenter, 24);
    run.bold = true;
    const Box box = DrawRun("Привет, мир", run);
    EXPECT_GT(box.count, 50);
    // Searches the box for the greenest pixel, which should lie in the middle of a stroke where
    // the glyph covers it fully. If no text was drawn, the box's bounds are the wrong way round,
    // the loops do nothing and the colour stays black, so the check fails as it should.
    Color brightest = Color::Black();
    for (int row = box.minRow; row <= box.maxRow; ++row)
        for (int x = box.minX; x <= box.maxX; ++x)
            if (canvas.Pixel(x, row).g > brightest.g) brightest = canvas.Pixel(x, row);
    EXPECT_TRUE(Near(brightest, GREEN, 0.05f)) << "glyph cores in the run's colour, no dark fringe";
}

// The clip ends at x 40, so column 39 is the last that may show. The text starts at x 10 and, at
// size 30, runs well past the clip, so without it the box would reach much further right. The
// count makes sure the clip did not remove the whole run.
TEST_F(SdlRenderBackendText, ClipCutsText) {
    DrawList list = Frame(W, H, Color::Black());
    DrawText run = Run({10, 60}, TextAnchor::MiddleLeft, 30);
    run.color = GREEN;
    run.clip = list.AddClip({0, 0, 40, H});
    list.AddText(DrawLayer::ScreenCanvas, 0, "wide wide wide", run);
    backend.Draw(list);
    const Box box = Find(canvas, Greenish);
    EXPECT_GT(box.count, 10);
    EXPECT_LE(box.maxX, 39);
}

TEST_F(SdlRenderBackendText, AbsurdRunsAreSkipped) {
    // NaN makes every comparison false, so a test of the form "too small or too large" lets it
    // through. That is why it gets cases of its own next to the huge and tiny values.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    DrawList list = Frame(W, H, Color::Black());
    // Starts each time from a good run and lets the caller spoil it, so each run is wrong only in
    // what its line names. They are blue, which Greenish ignores: what they draw, if anything, is
    // not checked, only that the good run after them lands in its place.
    auto add = [&](std::function<void(DrawText&)> spoil) {
        DrawText run = Run({10, 100}, TextAnchor::UpperLeft);
        run.color = BLUE;
        spoil(run);
        list.AddText(DrawLayer::ScreenCanvas, 0, "broken", run);
    };
    add([&](DrawText& r) { r.size = nan; });
    add([](DrawText& r) { r.size = 1e30f; });
    add([](DrawText& r) { r.size = 0.01f; });
    add([](DrawText& r) { r.position = {-1e30f, 1e30f}; });
    add([&](DrawText& r) { r.rotation = nan; });
    add([&](DrawText& r) {
        r.maxWidth = nan;
        r.lineSpacing = -3;
    });
    add([](DrawText& r) { r.alignment = static_cast<TextAnchor>(9); });  // past the last one
    DrawText fine = Run({120, 60}, TextAnchor::MiddleCenter);
    fine.color = GREEN;
    list.AddText(DrawLayer::ScreenCanvas, 0, "fine", fine);
    backend.Draw(list);
    const Box box = Find(canvas, Greenish);
    EXPECT_GT(box.count, 20) << "the run after the broken ones";
    EXPECT_NEAR(box.centerX(), 120.0f, 6.0f);
}

// Twenty different strings need twenty rendered textures, one each, counted after a single frame.
// That they overlap at one position does not matter.
TEST_F(SdlRenderBackendText, RenderedRunsAreKeptWhileUsedAndThenDropped) {
    DrawList list = Frame(W, H, Color::Black());
    for (int i = 0; i < 20; ++i) {
        DrawText run = Run({10, 100}, TextAnchor::UpperLeft, 10);
        list.AddText(DrawLayer::ScreenCanvas, 0, "label " + std::to_string(i), run);
    }
    backend.Draw(list);
    EXPECT_EQ(backend.cachedTextCount(), 20u);

    // A fading label changes only its colour: still the one texture.
    DrawList fading = Frame(W, H, Color::Black());
    DrawText run = Run({10, 100}, TextAnchor::UpperLeft, 10);
    fading.AddText(DrawLayer::ScreenCanvas, 0, "label 0", run);
    for (int frame = 0; frame < 400; ++frame) {
        // The alpha goes from 1 down to 1 - 399 / 500, about 0.2, and so never reaches 0, where a
        // run might rightly be left out. The list is changed in place, so text, size and position
        // stay the same through all 400 frames, long enough for the other nineteen to be dropped.
        fading.texts[0].color.a = 1.0f - static_cast<float>(frame) / 500.0f;
        backend.Draw(fading);
    }
    EXPECT_EQ(backend.cachedTextCount(), 1u) << "unused runs dropped, the one in use kept";

    // Six hundred different strings in one frame go past the limit of 512. Dropping only what has
    // been unused for some frames would not be enough here, as every one of them is in use in this
    // very frame.
    DrawList many = Frame(W, H, Color::Black());
    for (int i = 0; i < 600; ++i)
        many.AddText(DrawLayer::ScreenCanvas, 0, std::to_string(i), Run({10, 100}, TextAnchor::UpperLeft, 6));
    backend.Draw(many);
    EXPECT_LE(backend.cachedTextCount(), 512u) << "bounded even within one frame";
}

// The plain and the bold font count separately, so an empty folder gives 2 errors however many
// runs and frames are drawn. With only the bold one missing there is 1 error, and bold text must
// still appear.
TEST(SdlRenderBackendFonts, MissingOrDamagedFontsAreReportedOnce) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        int errors;
        bool boldDraws;
    };
    const fs::path system = SdlRenderBackend::DefaultFontDir();
    const Case cases[] = {
        {"no fonts", [](const fs::path&) {}, 2, false},
        {"damaged fonts",
         [](const fs::path& dir) {
             testfiles::Spit(dir / "DejaVuSans.ttf", "not a font");
             // Long enough to be more than a scrap of a file, yet with nothing in it that makes a
             // font. Together with the short text above it covers two ways of being damaged.
             testfiles::Spit(dir / "DejaVuSans-Bold.ttf", std::string(4096, '\0'));
         },
         2, false},
        {"no bold font",
         [&](const fs::path& dir) { fs::copy_file(system / "DejaVuSans.ttf", dir / "DejaVuSans.ttf"); }, 1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder fonts("pellora-fonts");
        c.prepare(fonts.Path());
        TestArt art;
        SdlSoftwareCanvas canvas(120, 40);
        LogCapture log;
        // The art folder here is a good one, so the fonts are the only thing wrong in this test.
        SdlRenderBackend backend(canvas.renderer(), art.Path(), fonts.Path());
        DrawList list = Frame(120, 40, Color::Black());
        DrawText run;
        run.position = {4, 36};
        run.size = 16;
        run.color = GREEN;
        run.bold = true;
        list.AddText(DrawLayer::ScreenCanvas, 0, "Bold", run);
        run.bold = false;
        run.position = {60, 36};
        list.AddText(DrawLayer::ScreenCanvas, 0, "Plain", run);
        list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 4, 4}, BLUE));
        backend.Draw(list);
        backend.Draw(list);
        EXPECT_EQ(CountErrors(log, "Text:"), c.errors);
        EXPECT_TRUE(Near(canvas.Pixel(1, 38), BLUE)) << "shapes draw without fonts";
        // The bold run starts at x 4 and the plain one at x 60, so a first green column below 50
        // can only come from the bold run. When no text is drawn the count is 0 and the comparison
        // gives false, as the first two cases expect.
        const Box bold = Find(canvas, [](Color p) { return p.g > 0.4f; });
        EXPECT_EQ(bold.count > 0 && bold.minX < 50, c.boldDraws);
    }
}

// Reads the width and height of a PNG's header: the file is a PNG, whoever reads it.
bool PngSize(const fs::path& file, uint32_t& width, uint32_t& height) {
    // A PNG starts with 8 signature bytes, then the first chunk: 4 bytes of length, the type IHDR
    // at 12, width at 16 and height at 20. The least size is therefore 24 bytes, and it is tested
    // first, because the later comparisons and reads rely on it. On false the two results are left
    // untouched.
    const std::string bytes = testfiles::Slurp(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    // PNG numbers have their highest byte first: 0, 0, 0, 20 gives 20, and 0, 0, 1, 4 gives 260.
    // Without the cast to unsigned char a byte of 0x80 or more could turn negative and fill the
    // upper bits with ones.
    auto be = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    width = be(16);
    height = be(20);
    return true;
}

// The file is named atlas_0.png so that a second backend can load it as art and the picture can be
// checked through a round trip. The red quad, y 0 to 5 in a picture 10 high, is rows 5 to 9; a
// frame saved upside down would come back with it in rows 0 to 4.
TEST(SdlRenderBackendFrames, SavedFrameIsAPictureOfTheFrame) {
    TemporaryFolder out("pellora-frames");
    SdlSoftwareCanvas canvas(20, 10);
    PlainBackend backend(canvas);
    DrawList list = Frame(20, 10, Color::Black());
    list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 10, 5}, RED));
    backend->Draw(list);
    ASSERT_TRUE(backend->SaveFrame(out.Path() / "atlas_0.png"));
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(PngSize(out.Path() / "atlas_0.png", w, h));
    EXPECT_EQ(w, 20u);
    EXPECT_EQ(h, 10u);
    // Nothing may be left under the .part name once the save has succeeded.
    EXPECT_FALSE(fs::exists(out.Path() / "atlas_0.png.part"));

    // Read back as an atlas: the red corner is where it was drawn.
    testfiles::Spit(
        out.Path() / "manifest.json",
        R"({"atlases": [{"file": "atlas_0.png"}], "sprites": {"frame": {"atlas": 0, "rect": [0, 0, 20, 10]}}})");
    SdlSoftwareCanvas again(20, 10);
    LogCapture log;
    SdlRenderBackend reader(again.renderer(), out.Path(), SdlRenderBackend::DefaultFontDir());
    // Cleared to white and drawn in white, so a sprite that failed to load would leave the picture
    // white. Neither the red nor the black region could then pass.
    DrawList show = Frame(20, 10, Color::White());
    show.AddQuad(DrawLayer::World, 0, Quad({0, 0, 20, 10}, Color::White(), show.InternTexture("frame")));
    reader.Draw(show);
    // Inside the edges: where texels meet, the software sampler may round either way.
    EXPECT_TRUE(AllNear(again, 1, 6, 8, 8, RED));
    EXPECT_TRUE(AllNear(again, 11, 1, 18, 3, Color::Black()));
    EXPECT_EQ(CountErrors(log, "Art:"), 0);
}

TEST(SdlRenderBackendFrames, CaptureAtTheNextFrameAndFailuresSaySo) {
    TemporaryFolder out("pellora-frames");
    SdlSoftwareCanvas canvas(8, 8);
    PlainBackend backend(canvas);
    DrawList list = Frame(8, 8);
    const fs::path shot = out.Path() / "shot.png";

    // Only asks for a capture. The file is written by the next Draw, and until then
    // lastCaptureSaved is empty, which differs from false: nothing was tried yet.
    backend->SetCaptureNextFrame(shot);
    EXPECT_FALSE(backend->lastCaptureSaved().has_value());
    backend->Draw(list);
    // Compares whole optionals, so an empty one simply fails the check and is never dereferenced.
    EXPECT_EQ(backend->lastCaptureSaved(), std::optional<bool>(true));
    uint32_t w = 0, h = 0;
    EXPECT_TRUE(PngSize(shot, w, h));
    // Taken away so that its presence after another frame could only mean a second capture.
    fs::remove(shot);
    backend->Draw(list);
    EXPECT_FALSE(fs::exists(shot)) << "once, not every frame";

    // Opened only now, on top of the capture that PlainBackend holds for its missing art, so that
    // it collects just the errors from here on.
    LogCapture log;
    // A file where the folder should be.
    std::ofstream(out.Path() / "blocker") << "x";
    const fs::path nowhere = out.Path() / "blocker" / "shot.png";
    EXPECT_FALSE(backend->SaveFrame(nowhere));
    backend->SetCaptureNextFrame(nowhere);
    backend->Draw(list);
    EXPECT_EQ(backend->lastCaptureSaved(), std::optional<bool>(false));
    // One error comes from the direct SaveFrame and one from the capture made by Draw, both for
    // the same path. The message has to name the folder that could not be made, not the picture.
    EXPECT_EQ(CountErrors(log, "Cannot save the frame: cannot create the folder \"" +
                                   (out.Path() / "blocker").string() + "\""),
              2);

    // A picture already there is not replaced: the next one gets a number.
    std::ofstream(shot) << "earlier";
    // The earlier file at this path was removed above and has been put back with other content, so
    // the name is taken. The second argument returns the path really used, which callers need
    // because it can differ from the one they asked for.
    fs::path written;
    ASSERT_TRUE(backend->SaveFrame(shot, &written));
    EXPECT_EQ(written, out.Path() / "shot-2.png");
    EXPECT_TRUE(PngSize(written, w, h));
}

// A null renderer must be accepted by the constructor, by Draw and by SaveFrame. Saving reports
// failure by returning false, and the log says why nothing appears.
TEST(SdlRenderBackendFrames, NoRendererDrawsNothingAndSaysSo) {
    LogCapture log;
    TemporaryFolder out("pellora-frames");
    SdlRenderBackend backend(nullptr, out.Path(), out.Path());
    DrawList list = Frame(8, 8);
    list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 8, 8}, RED));
    backend.Draw(list);
    EXPECT_FALSE(backend.SaveFrame(out.Path() / "x.png"));
    EXPECT_TRUE(log.Contains("Drawing: there is no renderer; frames are not drawn"));
}

// Every pixel of both pictures alike, within a rounding of the channels.
int PixelsApart(const SdlSoftwareCanvas& a, const SdlSoftwareCanvas& b, float tolerance = 2.5f / 255.0f) {
    // The size is taken from the first picture, so both must be equally large: a smaller second
    // one makes Pixel throw, and the rest of a larger one would go unseen. The default tolerance
    // lets a channel differ by 2 steps of 255 but not by 3.
    int apart = 0;
    for (int row = 0; row < a.height(); ++row)
        for (int x = 0; x < a.width(); ++x)
            apart += Near(a.Pixel(x, row), b.Pixel(x, row), tolerance) ? 0 : 1;
    return apart;
}

// Rectangles the software renderer copies must cover the pixels its triangles would, wherever
// their edges fall between pixels, tinted and see-through alike.
TEST(SdlRenderBackendSprites, CopiedRectanglesCoverWhatTrianglesWould) {
    TestArt art;
    LogCapture log;
    const Color halfRed(1, 0, 0, 0.5f);
    struct Case {
        const char* what;
        Rect rect;
        Color color;
        const char* sprite;  // nullptr: a plain shape
    };
    // The edges are chosen around pixel centres. From 2.3 to 11.7 the centres of columns 2 to 11
    // are covered. A left edge at 1.5 passes exactly through the centres of column 1, so both ways
    // of drawing must settle the tie alike. Several are see-through, where a pixel drawn twice
    // would show.
    const std::vector<Case> cases = {
        {"whole pixels", {2, 3, 10, 6}, RED, nullptr},
        {"edges inside pixels", {2.3f, 3.7f, 9.4f, 5.5f}, RED, nullptr},
        {"edges just short of the next pixel", {2.99f, 3.01f, 9.98f, 6.5f}, halfRed, nullptr},
        {"half a pixel everywhere", {1.5f, 2.5f, 11.5f, 7.5f}, halfRed, nullptr},
        {"a sprite of one colour", {2.4f, 1.6f, 12.2f, 9.1f}, Color::White(), "green"},
        {"a tinted, see-through sprite", {0.5f, 0.5f, 7.3f, 5.2f}, Color(1, 1, 0, 0.6f), "white"},
        {"partly off the picture", {-3.2f, 10.4f, 8.0f, 9.0f}, RED, nullptr},
    };
    for (const Case& c : cases) {
        SdlSoftwareCanvas copied(16, 14), filled(16, 14);
        SdlRenderBackend copies(copied.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
        SdlRenderBackend triangles(filled.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
        // The only difference between the two backends: this one must send rectangles through the
        // triangles as well. Both get the very same list, on pictures of the same size.
        triangles.SetCopyRectangles(false);
        DrawList list = Frame(16, 14, BACKGROUND);
        const int texture = c.sprite ? list.InternTexture(c.sprite) : NO_TEXTURE;
        list.AddQuad(DrawLayer::World, 0, Quad({0, 0, 16, 14}, Color(0.1f, 0.1f, 0.1f, 1)));
        list.AddQuad(DrawLayer::World, 0, Quad(c.rect, c.color, texture));
        copies.Draw(list);
        triangles.Draw(list);
        EXPECT_EQ(PixelsApart(copied, filled), 0) << c.what;
    }
    EXPECT_EQ(CountErrors(log, "Art:"), 0);
}

// Turned sprites the software renderer copies land where its triangles would, the right way
// round: the two pictures differ at most along the edges, where the two ways round differently,
// and the image's top half lies on the side its turned top points to.
TEST(SdlRenderBackendSprites, CopiedTurnedSpritesMatchWhatTrianglesWould) {
    TestArt art;
    LogCapture log;
    constexpr int SIDE = 48;
    struct Case {
        const char* what;
        float degrees;  // counter-clockwise
        Vec2 size;
        Color color;
        const char* sprite;
        bool againstTriangles;  // SDL's triangles draw an exact quarter turn of an image unturned
    };
    const std::vector<Case> cases = {
        {"a little turned", 10, {28, 12}, Color::White(), "split", true},
        {"a quarter turn", 90, {28, 12}, Color::White(), "split", false},
        {"turned the other way", -35, {28, 12}, Color::White(), "split", true},
        {"almost upside down", 170, {20, 20}, Color::White(), "split", true},
        {"tinted and see-through", 60, {24, 10}, Color(1, 1, 0, 0.6f), "white", true},
    };
    for (const Case& c : cases) {
        SdlSoftwareCanvas copied(SIDE, SIDE), filled(SIDE, SIDE);
        SdlRenderBackend copies(copied.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
        SdlRenderBackend triangles(filled.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
        triangles.SetCopyRectangles(false);
        DrawList list = Frame(SIDE, SIDE, BACKGROUND);
        // The unit square only supplies colour, texture and uvs; its corners are replaced below.
        DrawQuad quad = Quad({0, 0, 1, 1}, c.color, list.InternTexture(c.sprite));
        const float turn = c.degrees * 3.14159265f / 180.0f;
        // Unit vectors along the sprite's width and towards its top. At 90 degrees across is (0,
        // 1) and up is (-1, 0), so the image's top faces left.
        const Vec2 across{std::cos(turn), std::sin(turn)}, up{-std::sin(turn), std::cos(turn)};
        const Vec2 centre{24.3f, 23.6f};
        const Vec2 a = across * (c.size.x * 0.5f), u = up * (c.size.y * 0.5f);
        // In the order Quad uses: lower-left, upper-left, upper-right, lower-right as seen by the
        // unturned sprite. The uvs set there therefore still fit.
        quad.corners = {centre - a - u, centre - a + u, centre + a + u, centre + a - u};
        list.AddQuad(DrawLayer::World, 0, quad);
        copies.Draw(list);
        triangles.Draw(list);
        // Along the outline the two may round either way, up to a pixel each side of it.
        const int outline = static_cast<int>(2.0f * (c.size.x + c.size.y));
        if (c.againstTriangles) {
            EXPECT_LE(PixelsApart(copied, filled), outline * 3 / 2) << c.what;
        }
        // Takes a point with y upward to the pixel that holds it. In a picture 48 high, y 23.6
        // lies in the 23rd step from the bottom counting from 0, which is row 24.
        auto at = [&](Vec2 p) {
            const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
            return copied.Pixel(x, SIDE - 1 - y);
        };
        if (std::string(c.sprite) == "split") {
            // Halfway from the centre to the top edge lies the middle of the red half, far from
            // seam and outline. At 90 degrees up is to the left, so the point is (24.3 - 3, 23.6),
            // in column 21. The comparison with the triangles alone would not say which way round
            // is right.
            EXPECT_TRUE(Near(at(centre + u * 0.5f), RED)) << c.what;
            EXPECT_TRUE(Near(at(centre - u * 0.5f), BLUE)) << c.what;
        } else {
            EXPECT_FALSE(Near(at(centre), BACKGROUND)) << c.what;
        }
    }
    EXPECT_EQ(CountErrors(log, "Art:"), 0);
}

// The still part of the field from its own picture: drawn into it only when its version changes,
// put down whole each frame (nothing of the frame before shows through), the same picture as
// without it.
TEST(SdlRenderBackendFrames, StaticLayerIsDrawnOnceAndShowsWhatDrawingItAllWould) {
    constexpr int W = 24, H = 16;
    // Builds one frame: three ground quads side by side and one more shape marked static by the
    // last argument, then the red mover without the mark. The static ones are added first because
    // only a run of them at the front of the list can be counted as the still part.
    auto build = [](uint64_t version, float groundShift, float moverX) {
        DrawList list = Frame(W, H, BACKGROUND);
        for (int i = 0; i < 3; ++i)
            list.AddQuad(DrawLayer::World, 0, Quad({groundShift + i * 8.0f, 0, 8, 10}, i % 2 ? GREEN : BLUE),
                         true);
        DrawQuad turned = Quad({4, 11, 6, 4}, Color(1, 1, 1, 0.7f));
        // Exchanges the lower-left and upper-right corners. The shape covers the same pixels, but
        // its corners no longer come in the upright order.
        std::swap(turned.corners[0], turned.corners[2]);  // not upright: through the triangles
        list.AddQuad(DrawLayer::World, 0, turned, true);
        list.AddQuad(DrawLayer::World, 5, Quad({moverX, 2, 4, 4}, RED));
        list.staticCount = list.LeadingStaticCount();
        list.staticVersion = version;
        return list;
    };
    SdlSoftwareCanvas layered(W, H), plain(W, H);
    PlainBackend withLayer(layered);
    PlainBackend without(plain);
    // Draws the same frame with the layer and without and returns how many pixels differ. The list
    // is taken by value because its static count is set to 0 for the second drawing, which makes
    // that backend draw everything afresh.
    auto same = [&](DrawList list) {
        withLayer->Draw(list);
        list.staticCount = 0;
        without->Draw(list);
        return PixelsApart(layered, plain);
    };
    struct Step {
        const char* what;
        uint64_t version;
        float groundShift;
        float moverX;
        int redraws;  // of the layer's picture, in all, after the frame
    };
    // The total rises at version 1 and again at version 2, after frames that stood still. Versions
    // 3 and 4 each follow a change in the frame just before, so a new picture would be wasted and
    // the total stays at 2. When version 4 comes a second time the view has settled and the total
    // becomes 3. A ground shifted left also uncovers the right edge, where the background must
    // show.
    const std::vector<Step> steps = {
        {"the first frame", 1, 0, 2, 1},
        {"something moved on top", 1, 0, 12, 1},
        {"and again", 1, 0, 18, 1},
        {"the view moved", 2, -1, 18, 2},
        {"it goes on moving: drawn directly", 3, -2, 18, 2},
        {"and on", 4, -3, 18, 2},
        {"it stopped: into the picture again", 4, -3, 10, 3},
        {"still", 4, -3, 10, 3},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(same(build(step.version, step.groundShift, step.moverX)), 0) << step.what;
        EXPECT_EQ(withLayer->staticLayerRedraws(), step.redraws) << step.what;
    }
    // Row 12 is y 3, inside the mover's place in the first frame, x 2 to 6. The ground there is
    // the first quad, blue, now from -3 to 5.
    EXPECT_TRUE(Near(layered.Pixel(3, 12), BLUE)) << "the red square moved away leaves no trace";

    // The version stays the same as in the frame before, so the fourth redraw can only come from
    // the layer having been forgotten.
    withLayer->ForgetStaticLayer();
    EXPECT_EQ(same(build(4, -3, 10)), 0);
    EXPECT_EQ(withLayer->staticLayerRedraws(), 4) << "the renderer lost it: drawn again";
}

// An atlas whose one sprite, "patch" (16 x 12), changes colour and opacity from pixel to pixel,
// so that a stretch, a tint or a mirroring done wrong shows.
class PatchArt {
public:
    // Red grows along the columns, green along the rows, and blue follows neither. The first two
    // columns are fully clear while the last two are not, so left and right cannot be confused.
    // Elsewhere alpha takes five values from 0.3 to 1: pixel (2, 0) has 0.3 + 0.7 * 2 / 4 = 0.65.
    PatchArt() {
        SdlSoftwareCanvas image(PATCH_W, PATCH_H);
        for (int row = 0; row < PATCH_H; ++row)
            for (int x = 0; x < PATCH_W; ++x)
                image.SetPixel(x, row,
                               Color(x / 15.0f, row / 11.0f, ((x * 7 + row * 3) % 16) / 15.0f,
                                     x < 2 ? 0.0f : 0.3f + 0.7f * ((x + row) % 5) / 4.0f));
        EXPECT_TRUE(image.SavePng(_folder.Path() / "atlas_0.png"));
        // The 16 and 12 written here have to follow PATCH_W and PATCH_H by hand.
        testfiles::Spit(_folder.Path() / "manifest.json",
                        R"({"format": 1, "atlases": [{"file": "atlas_0.png", "width": 16, "height": 12}],
            "sprites": {"patch": {"atlas": 0, "rect": [0, 0, 16, 12], "space": "world", "size": [1, 1],
                                  "pivot": [0.5, 0.5]}}})");
    }
    const fs::path& Path() const { return _folder.Path(); }
    static constexpr int PATCH_W = 16, PATCH_H = 12;

private:
    TemporaryFolder _folder{"pellora-patch"};
};

// Turns the uvs over and sets the flags to match, so the two always say the same. Expects uvs
// between 0 and 1 and an unmirrored quad: the flags are set, not toggled, so a second call would
// leave them out of step with the uvs.
DrawQuad Mirrored(DrawQuad q, bool flipX, bool flipY) {
    for (Vec2& uv : q.uv) {
        if (flipX) uv.x = 1.0f - uv.x;
        if (flipY) uv.y = 1.0f - uv.y;
    }
    q.flipX = flipX;
    q.flipY = flipY;
    return q;
}

// Sprites shown alike frame after frame are stretched once and then only blended: the picture is
// the one stretching each copy afresh gives, from the first frame on.
TEST(SdlRenderBackendSprites, SpritesKeptAsShownLookAsPreparedEachTime) {
    PatchArt art;
    LogCapture log;
    constexpr int W = 64, H = 48;
    struct Case {
        const char* what;
        Rect rect;
        Color color;
        bool clipped;
        size_t kept;  // copies once it was shown twice
    };
    // The clip reaches from 10.5 to 30.5 across and 6.2 to 36.2 up. The rectangle from 13 to 28
    // and 8 to 33 lies wholly inside and may be kept; the one from 2 to 42 is cut, and only its
    // visible part is stretched. At 16 x 12 the sprite is shown pixel for pixel, so a copy would
    // gain nothing.
    const std::vector<Case> cases = {
        {"stretched", {3.2f, 4.7f, 37.0f, 29.0f}, Color::White(), false, 1},
        {"shrunk", {20, 9, 9, 7}, Color::White(), false, 1},
        {"stretched, tinted and see-through", {5, 3, 50, 40}, Color(1, 0.5f, 0.2f, 0.6f), false, 1},
        {"at its own size: nothing to prepare", {30, 20, 16, 12}, Color(1, 1, 1, 0.45f), false, 0},
        {"stretched inside a clip", {13, 8, 15, 25}, Color(0.8f, 1, 1, 0.9f), true, 1},
        {"stretched and cut by the clip: stretched afresh", {2, 2, 40, 40}, Color(0.8f, 1, 1, 0.9f), true, 0},
        {"stretched and cut by the edge: stretched afresh", {-5.5f, 30, 40, 40}, Color::White(), false, 0},
    };
    for (const Case& c : cases) {
        SdlSoftwareCanvas kept(W, H), afresh(W, H);
        SdlRenderBackend keeping(kept.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
        SdlRenderBackend preparing(afresh.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
        preparing.SetKeepScaledCopies(false);
        DrawList list = Frame(W, H, BACKGROUND);
        const int clip = c.clipped ? list.AddClip({10.5f, 6.2f, 20.0f, 30.0f}) : NO_CLIP;
        list.AddQuad(DrawLayer::World, 0, Quad(c.rect, c.color, list.InternTexture("patch"), clip));
        preparing.Draw(list);
        // Compares each of three frames and not just the last, because the way of drawing changes
        // on the way: the copy comes into use only once the sprite has been shown alike. That
        // change must not be visible.
        for (int frame = 1; frame <= 3; ++frame) {
            keeping.Draw(list);
            EXPECT_EQ(PixelsApart(kept, afresh), 0) << c.what << ", frame " << frame;
        }
        EXPECT_EQ(keeping.scaledCopyCount(), c.kept) << c.what;
        EXPECT_EQ(preparing.scaledCopyCount(), 0u) << c.what;
    }
    EXPECT_EQ(CountErrors(log, "Art:"), 0);
}

// A mirrored upright sprite is kept as shown from its first frame, the mirror image of the
// unmirrored one pixel for pixel, in its own place.
TEST(SdlRenderBackendSprites, MirroredSpritesKeptAsShownAreMirrorImages) {
    PatchArt art;
    LogCapture log;
    constexpr int W = 60, H = 44;
    const Rect rect{6, 5, 45, 33};
    const Color tint(1, 0.9f, 0.7f, 0.8f);
    struct Case {
        const char* what;
        bool flipX, flipY;
    };
    const std::vector<Case> cases = {
        {"left to right", true, false}, {"upside down", false, true}, {"both ways", true, true}};
    for (const Case& c : cases) {
        SdlSoftwareCanvas upright(W, H), mirrored(W, H);
        SdlRenderBackend straight(upright.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
        SdlRenderBackend flipped(mirrored.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
        // Both frames have one flat background. Over a ground that varied, see-through pixels
        // would differ from their mirror images even when the sprite was right.
        DrawList plain = Frame(W, H, BACKGROUND), turned = Frame(W, H, BACKGROUND);
        plain.AddQuad(DrawLayer::World, 0, Quad(rect, tint, plain.InternTexture("patch")));
        turned.AddQuad(DrawLayer::World, 0,
                       Mirrored(Quad(rect, tint, turned.InternTexture("patch")), c.flipX, c.flipY));
        straight.Draw(plain);
        flipped.Draw(turned);
        // One frame has been drawn, so the copy must already be there. Without this the comparison
        // could pass on some other way of drawing.
        ASSERT_EQ(flipped.scaledCopyCount(), 1u) << c.what;
        // Rows from the top: the rectangle covers rows H - 38 .. H - 6, columns 6 .. 50.
        const int x0 = 6, x1 = 50, row0 = H - 38, row1 = H - 6;
        int apart = 0;
        for (int row = row0; row <= row1; ++row)
            for (int x = x0; x <= x1; ++x) {
                // Counts from the opposite edge of the rectangle: column 6 is compared with 6 + 50
                // - 6 = 50, and column 28 with itself.
                const int mx = c.flipX ? x0 + x1 - x : x, mrow = c.flipY ? row0 + row1 - row : row;
                apart += Near(mirrored.Pixel(x, row), upright.Pixel(mx, mrow), 1.5f / 255.0f) ? 0 : 1;
            }
        EXPECT_EQ(apart, 0) << c.what;
        EXPECT_TRUE(Near(mirrored.Pixel(x0 - 1, row0), BACKGROUND)) << c.what << ": it stays in its place";
        EXPECT_TRUE(Near(mirrored.Pixel(x1 + 1, row1), BACKGROUND)) << c.what;
    }
    EXPECT_EQ(CountErrors(log, "Art:"), 0);
}

// What changes size every frame makes no copies, and copies no longer shown are dropped.
TEST(SdlRenderBackendSprites, OnlyLastingLooksAreKept) {
    PatchArt art;
    SdlSoftwareCanvas canvas(64, 64);
    SdlRenderBackend backend(canvas.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
    // The side grows from 10 to 39 by one pixel a frame, so no size comes twice and no copy would
    // ever be used again.
    for (int frame = 0; frame < 30; ++frame) {
        DrawList list = Frame(64, 64, BACKGROUND);
        const float side = 10.0f + static_cast<float>(frame);
        list.AddQuad(DrawLayer::World, 0,
                     Quad({2, 2, side, side}, Color::White(), list.InternTexture("patch")));
        backend.Draw(list);
    }
    EXPECT_EQ(backend.scaledCopyCount(), 0u) << "a growing sprite";
    DrawList still = Frame(64, 64, BACKGROUND);
    still.AddQuad(DrawLayer::World, 0, Quad({2, 2, 40, 30}, Color::White(), still.InternTexture("patch")));
    backend.Draw(still);
    backend.Draw(still);
    EXPECT_EQ(backend.scaledCopyCount(), 1u) << "a sprite shown alike";
    const DrawList empty = Frame(64, 64, BACKGROUND);
    // Frames without the sprite are what makes its copy age; 200 of them must be enough to drop
    // it.
    for (uint32_t frame = 0; frame < 200; ++frame) backend.Draw(empty);
    EXPECT_EQ(backend.scaledCopyCount(), 0u) << "no longer shown";
}

// In a window the atlas is held in the window's order of colours: the sprites' colours must come
// out as they are, on the screen and off it.
TEST(SdlRenderBackendSprites, ColoursSurviveTheWindowsOrder) {
    // Comes before the window is made, and is an ASSERT because the rest of the test cannot run
    // without video.
    ASSERT_TRUE(test::UseOffscreenVideo());
    TestArt art;
    LogCapture log;
    SdlWindowOptions options;
    options.width = 16;
    options.height = 16;
    SdlWindow window(options);
    SdlRenderBackend backend(window.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
    DrawList list = Frame(16, 16, Color::Black());
    list.AddQuad(DrawLayer::World, 0, Quad({0, 8, 8, 8}, Color::White(), list.InternTexture("split")));
    list.AddQuad(DrawLayer::World, 0, Quad({8, 0, 8, 8}, Color(1, 1, 1, 0.5f), list.InternTexture("green")));
    backend.Draw(list);
    std::vector<uint8_t> rgba(16 * 16 * 4);
    // Asks SDL for the bytes in the order red, green, blue, alpha whatever order the window itself
    // uses. A swap of red and blue made while drawing therefore shows up in the checks as the
    // split sprite's halves changing colour.
    ASSERT_EQ(SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 16 * 4),
              0);
    // Four bytes a pixel, rows from the top. Alpha is set to 1 instead of being read, because Near
    // compares it and the window's own alpha says nothing about the colours.
    auto at = [&](int x, int row) {
        const uint8_t* p = &rgba[static_cast<size_t>(row * 16 + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f);
    };
    EXPECT_TRUE(Near(at(3, 1), RED)) << "the sprite's top";
    EXPECT_TRUE(Near(at(3, 6), BLUE)) << "its bottom";
    EXPECT_TRUE(Near(at(12, 12), Color(0, 0.5f, 0, 1))) << "half green over black";
    RgbaImage image;
    // The offscreen picture is made from the same list. The index (1 * 16 + 3) * 4 = 76 is the red
    // byte of the pixel checked above as (3, 1), and 78 is its blue byte.
    ASSERT_TRUE(backend.RenderOffscreen(list, image, nullptr));
    EXPECT_EQ(image.rgba[(1 * 16 + 3) * 4 + 0], 255) << "red off the screen too";
    EXPECT_EQ(image.rgba[(1 * 16 + 3) * 4 + 2], 0);
    EXPECT_EQ(CountErrors(log, "Art:"), 0);
}

// See-through plain rectangles on the window are blended by the backend itself: the pixels must
// be exactly those SDL's own blend gives, over every shade beneath, inside clips and cut by the
// window's edge.
TEST(SdlRenderBackendShapes, ShadesBlendedOnTheWindowAreSdlsOwnBlend) {
    ASSERT_TRUE(test::UseOffscreenVideo());
    PatchArt art;
    LogCapture log;
    constexpr int W = 96, H = 64;
    SdlWindowOptions options;
    options.width = W;
    options.height = H;
    SdlWindow window(options);
    SdlRenderBackend backend(window.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
    struct Case {
        const char* what;
        Rect rect;
        Color color;
        bool clipped;
    };
    const std::vector<Case> cases = {
        {"the menu's shade over everything", {0, 0, W, H}, Color(0, 0, 0, 0.3f), false},
        {"a coloured, nearly clear panel", {10.4f, 5.6f, 50, 30}, Color(0.9f, 0.4f, 0.1f, 0.05f), false},
        {"nearly opaque", {20, 10, 60, 40}, Color(0.2f, 0.7f, 1.0f, 0.97f), false},
        {"inside a clip", {0, 0, W, H}, Color(1, 1, 1, 0.5f), true},
        {"cut by the window's edge", {-30, 40, 200, 50}, Color(0.3f, 0.3f, 0.6f, 0.6f), false},
    };
    // Draws the list on the one window, by hand or through SDL, and returns its bytes. Each frame
    // starts by clearing, so the second picture does not rest on the first.
    auto picture = [&](const DrawList& list, bool direct) {
        backend.SetDrawOnWindowDirectly(direct);
        backend.Draw(list);
        std::vector<uint8_t> rgba(W * H * 4);
        EXPECT_EQ(
            SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), W * 4), 0);
        return rgba;
    };
    for (const Case& c : cases) {
        DrawList list = Frame(W, H, BACKGROUND);
        // Every shade of every channel beneath: the patch stretched over the window, twice over.
        list.AddQuad(DrawLayer::World, 0, Quad({0, 0, W, H}, Color::White(), list.InternTexture("patch")));
        list.AddQuad(DrawLayer::World, 0, Quad({5, 3, 40, 50}, Color::White(), list.InternTexture("patch")));
        const int clip = c.clipped ? list.AddClip({12.3f, 8.8f, 40, 30}) : NO_CLIP;
        list.AddQuad(DrawLayer::ScreenCanvas, 0, Quad(c.rect, c.color, NO_TEXTURE, clip));
        list.AddQuad(DrawLayer::ScreenCanvas, 0, Quad({70, 50, 10, 10}, RED));  // drawn after it, on top
        const std::vector<uint8_t> own = picture(list, true), sdls = picture(list, false);
        int apart = 0;
        // Compares byte by byte with no tolerance, unlike the tests against triangles: the two
        // ways must round alike, not merely look alike.
        for (size_t i = 0; i < own.size(); ++i) apart += own[i] != sdls[i] ? 1 : 0;
        EXPECT_EQ(apart, 0) << c.what;
        // The red square covers y 50 to 60, and row 64 - 55 = 9 is y 54, inside it, as is column
        // 75. Were the shade blended by hand before or after its turn in SDL's queue of draws, the
        // order on the screen could change; this square, drawn last, has to be pure red.
        EXPECT_EQ(own[((H - 55) * W + 75) * 4], 255) << c.what << ": what follows lies on top";
    }
    EXPECT_EQ(CountErrors(log, "Art:"), 0);
}

// Art for blending by hand: "ramp" holds every alpha, one a column, over colours that differ
// along both sides.
class RampArt {
public:
    // The factors 7 and 3 are odd and so share no divisor with 256: along a row each colour
    // channel takes all 256 values once, while alpha is simply the column. Pixel (2, 1) has red 14
    // + 37 = 51, green 6 + 91 = 97, blue 266 - 256 = 10 and alpha 2.
    RampArt() {
        SdlSoftwareCanvas image(RAMP_W, RAMP_H);
        for (int row = 0; row < RAMP_H; ++row)
            for (int x = 0; x < RAMP_W; ++x)
                image.SetPixel(x, row,
                               Color(((x * 7 + row * 37) % 256) / 255.0f, ((x * 3 + row * 91) % 256) / 255.0f,
                                     ((255 - x + row * 13) % 256) / 255.0f, x / 255.0f));
        EXPECT_TRUE(image.SavePng(_folder.Path() / "atlas_0.png"));
        testfiles::Spit(_folder.Path() / "manifest.json",
                        R"({"format": 1, "atlases": [{"file": "atlas_0.png", "width": 256, "height": 8}],
            "sprites": {"ramp": {"atlas": 0, "rect": [0, 0, 256, 8], "space": "world", "size": [1, 1],
                                 "pivot": [0.5, 0.5]}}})");
    }
    const fs::path& Path() const { return _folder.Path(); }
    static constexpr int RAMP_W = 256, RAMP_H = 8;

private:
    TemporaryFolder _folder{"pellora-ramp"};
};

// Tinted sprites kept as shown are blended onto the window by the backend with the tint baked
// in: the pixels must be exactly those of SDL's own tinted blend of the same copy, frame after
// frame, also once the tint changes, inside clips and cut by the window's edge.
TEST(SdlRenderBackendSprites, TintedKeptCopiesOnTheWindowAreSdlsOwnBlend) {
    ASSERT_TRUE(test::UseOffscreenVideo());
    RampArt art;
    LogCapture log;
    constexpr int W = 420, H = 64;
    SdlWindowOptions options;
    options.width = W;
    options.height = H;
    SdlWindow window(options);
    const Color card = Color::Hex(0x142030, 0.72f);
    struct Case {
        const char* what;
        Rect rect;
        bool flipX;
        std::vector<Color> tints;  // one a frame
        bool clipped;
    };
    const std::vector<Case> cases = {
        {"the menu's card", {7, 5, 400, 50}, false, {card, card, card, card}, false},
        {"coloured, opaque",
         {3, 2, 384, 40},
         false,
         {Color(0.9f, 0.3f, 0.6f, 1), Color(0.9f, 0.3f, 0.6f, 1), Color(0.9f, 0.3f, 0.6f, 1)},
         false},
        {"see-through only",
         {3, 2, 384, 40},
         false,
         {Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0.5f)},
         false},
        {"the tint changing",
         {10, 8, 300, 30},
         false,
         {card, card, Color(1, 0.8f, 0.2f, 0.3f), Color(1, 0.8f, 0.2f, 0.3f), Color(0.1f, 1, 1, 0.95f), card},
         false},
        {"shrunk", {50, 20, 170, 6}, false, {card, card, card}, false},
        {"mirrored, inside a clip", {5, 5, 400, 50}, true, {card, card, card}, true},
        {"mirrored, cut by the window's edge", {-100, 30, 400, 50}, true, {card, card, card}, false},
    };
    for (const Case& c : cases) {
        // A new backend for each case, so that the count of tinted copies at the end belongs to
        // this case alone. The window is shared.
        SdlRenderBackend backend(window.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
        auto picture = [&](const DrawList& list, bool direct) {
            backend.SetDrawOnWindowDirectly(direct);
            backend.Draw(list);
            std::vector<uint8_t> rgba(W * H * 4);
            EXPECT_EQ(
                SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), W * 4),
                0);
            return rgba;
        };
        // Each turn draws its list twice, first by hand and then through SDL, with the same
        // backend. A sprite has therefore been shown alike twice by the end of the first turn, and
        // the hand blend of a kept copy can be at work from the second on.
        for (size_t frame = 0; frame < c.tints.size(); ++frame) {
            DrawList list = Frame(W, H, BACKGROUND);
            // Every shade beneath: the ramp stretched over the window, untinted.
            list.AddQuad(DrawLayer::World, 0, Quad({0, 0, W, H}, Color::White(), list.InternTexture("ramp")));
            const int clip = c.clipped ? list.AddClip({40.3f, 8.8f, 200, 30}) : NO_CLIP;
            list.AddQuad(
                DrawLayer::ScreenCanvas, 0,
                Mirrored(Quad(c.rect, c.tints[frame], list.InternTexture("ramp"), clip), c.flipX, false));
            // Starts at x 410, to the right of the sprite in each case, so it tests the order of
            // drawing by lying over the stretched ramp. Row 64 - 53 = 11 is y 52, inside its 50 to
            // 56.
            list.AddQuad(DrawLayer::ScreenCanvas, 0, Quad({410, 50, 6, 6}, RED));  // drawn after it, on top
            const std::vector<uint8_t> own = picture(list, true), sdls = picture(list, false);
            int apart = 0;
            for (size_t i = 0; i < own.size(); ++i) apart += own[i] != sdls[i] ? 1 : 0;
            EXPECT_EQ(apart, 0) << c.what << ", frame " << frame;
            EXPECT_EQ(own[((H - 53) * W + 413) * 4], 255) << c.what << ": what follows lies on top";
        }
        // Still one in the case where the tint changes several times: the copy for a new tint
        // takes the place of the old one instead of joining it. The ramp used as ground has no
        // tint and is not counted.
        EXPECT_EQ(backend.tintedCopyCount(), 1u) << c.what << ": blended by hand";
    }
    EXPECT_EQ(CountErrors(log, "Art:"), 0);
}

// Turned sprites drawn straight onto the window's pixels land where the triangles would, the right
// way round and tinted alike: the two differ at most along their edges.
TEST(SdlRenderBackendSprites, TurnedSpritesOnTheWindowMatchWhatTrianglesWould) {
    ASSERT_TRUE(test::UseOffscreenVideo());
    TestArt art;
    LogCapture log;
    constexpr int SIDE = 48;
    SdlWindowOptions options;
    options.width = SIDE;
    options.height = SIDE;
    SdlWindow window(options);
    SdlRenderBackend backend(window.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
    struct Case {
        const char* what;
        float degrees;  // counter-clockwise
        Vec2 size;
        Vec2 centre;
        Color color;
        const char* sprite;
    };
    const std::vector<Case> cases = {
        {"a little turned", 10, {28, 12}, {24.3f, 23.6f}, Color::White(), "split"},
        {"turned the other way", -35, {28, 12}, {24.3f, 23.6f}, Color::White(), "split"},
        {"almost upside down", 170, {20, 20}, {24.3f, 23.6f}, Color::White(), "split"},
        {"tinted and see-through", 60, {24, 10}, {24.3f, 23.6f}, Color(1, 1, 0, 0.6f), "white"},
        {"cut by the window's edge", 25, {30, 14}, {4.0f, 40.0f}, Color(1, 1, 1, 0.8f), "split"},
    };
    // With triangles true the copying of rectangles is switched off, so the same backend and
    // window give both pictures. The setting is made anew on every call and does not carry over.
    auto picture = [&](const DrawList& list, bool triangles) {
        backend.SetCopyRectangles(!triangles);
        backend.Draw(list);
        std::vector<uint8_t> rgba(SIDE * SIDE * 4);
        EXPECT_EQ(
            SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), SIDE * 4),
            0);
        return rgba;
    };
    for (const Case& c : cases) {
        DrawList list = Frame(SIDE, SIDE, BACKGROUND);
        DrawQuad quad = Quad({0, 0, 1, 1}, c.color, list.InternTexture(c.sprite));
        const float turn = c.degrees * 3.14159265f / 180.0f;
        const Vec2 across{std::cos(turn), std::sin(turn)}, up{-std::sin(turn), std::cos(turn)};
        const Vec2 a = across * (c.size.x * 0.5f), u = up * (c.size.y * 0.5f);
        quad.corners = {c.centre - a - u, c.centre - a + u, c.centre + a + u, c.centre + a - u};
        list.AddQuad(DrawLayer::World, 0, quad);
        const std::vector<uint8_t> own = picture(list, false), filled = picture(list, true);
        auto pixel = [&](const std::vector<uint8_t>& p, int x, int row) {
            const uint8_t* q = &p[static_cast<size_t>(row * SIDE + x) * 4];
            return Color(q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f, 1.0f);
        };
        int apart = 0;
        for (int row = 0; row < SIDE; ++row)
            for (int x = 0; x < SIDE; ++x) apart += Near(pixel(own, x, row), pixel(filled, x, row)) ? 0 : 1;
        // Along the outline, and the line between the split sprite's halves, the two may round
        // either way, up to a pixel each side of it.
        const bool split = std::string(c.sprite) == "split";
        // The split sprite has one more line where rounding may differ, the seam between its
        // halves, as long as the sprite is wide. For 28 x 12 that makes 80 + 28 = 108, and up to
        // 162 pixels may differ.
        const int edges = static_cast<int>(2.0f * (c.size.x + c.size.y) + (split ? c.size.x : 0.0f));
        EXPECT_LE(apart, edges * 3 / 2) << c.what;
        auto at = [&](Vec2 p) {
            const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
            return pixel(own, x, SIDE - 1 - y);
        };
        if (std::string(c.sprite) == "split") {
            // The wide tolerance is for the case with alpha 0.8: over the background, red comes
            // out as about (0.84, 0.08, 0.12), still far from blue. In that case the probe at the
            // top is near (2.5, 43.2), inside the window although the sprite is cut.
            EXPECT_TRUE(Near(at(c.centre + u * 0.5f), RED, 0.25f)) << c.what;
            EXPECT_TRUE(Near(at(c.centre - u * 0.5f), BLUE, 0.25f)) << c.what;
        } else {
            EXPECT_TRUE(Near(at(c.centre), pixel(filled, static_cast<int>(c.centre.x),
                                                 SIDE - 1 - static_cast<int>(c.centre.y))))
                << c.what;
        }
    }
    EXPECT_EQ(CountErrors(log, "Art:"), 0);
}

// Inside a turned sprite drawn straight onto the window every pixel is the one blend of every
// hand blend, SDL's own: exactly what SDL's copy of the same tinted image gives over the same
// ground, for any alpha and any shade beneath.
TEST(SdlRenderBackendSprites, TurnedSpritesOnTheWindowBlendExactlyAsSdlsCopies) {
    ASSERT_TRUE(test::UseOffscreenVideo());
    TestArt art;
    constexpr int SIDE = 48;
    SdlWindowOptions options;
    options.width = SIDE;
    options.height = SIDE;
    SdlWindow window(options);
    SdlRenderBackend backend(window.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
    // Returns the colour of the one pixel at column 24, row 24, deep inside both shapes, as raw
    // bytes without a tolerance. The sprite is a single colour, so it makes no difference which of
    // its pixels is sampled there, and only the blend can make the results differ.
    auto centre = [&](const DrawList& list, bool direct) {
        backend.SetDrawOnWindowDirectly(direct);
        backend.Draw(list);
        std::vector<uint8_t> rgba(SIDE * SIDE * 4);
        EXPECT_EQ(
            SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), SIDE * 4),
            0);
        const uint8_t* p = &rgba[static_cast<size_t>((SIDE / 2) * SIDE + SIDE / 2) * 4];
        return std::array<uint8_t, 3>{p[0], p[1], p[2]};
    };
    const Color grounds[] = {BACKGROUND, Color(0.9f, 0.05f, 0.5f, 1), Color(0.51f, 0.52f, 0.53f, 1)};
    const Color tints[] = {Color(1, 1, 0, 0.6f), Color(0.3f, 0.8f, 1, 0.25f), Color(1, 1, 1, 0.5f),
                           Color(0.7f, 0.2f, 0.9f, 0.9f)};
    for (const Color& ground : grounds) {
        for (const Color& tint : tints) {
            SCOPED_TRACE(testing::Message() << "ground " << ground.r << " tint alpha " << tint.a);
            DrawList turned = Frame(SIDE, SIDE, ground);
            DrawQuad quad = Quad({0, 0, 1, 1}, tint, turned.InternTexture("white"));
            const float turn = 20.0f * 3.14159265f / 180.0f;
            // Half the side along each direction, 12 of 24, so the turned square and the upright
            // one below have the same centre and size.
            const Vec2 across{std::cos(turn) * 12.0f, std::sin(turn) * 12.0f};
            const Vec2 up{-std::sin(turn) * 12.0f, std::cos(turn) * 12.0f};
            const Vec2 middle{24.0f, 24.0f};
            quad.corners = {middle - across - up, middle - across + up, middle + across + up,
                            middle + across - up};
            turned.AddQuad(DrawLayer::World, 0, quad);
            DrawList upright = Frame(SIDE, SIDE, ground);
            upright.AddQuad(DrawLayer::World, 0,
                            Quad({12, 12, 24, 24}, tint, upright.InternTexture("white")));
            EXPECT_EQ(centre(turned, true), centre(upright, false));
        }
    }
}

TEST(SdlSoftwareCanvasSize, RefusesPicturesOfNoSize) {
    // No width, a negative height and a width far too large must each end in an exception and not
    // in an unusable canvas. The extra parentheses around the canvas are needed because the macro
    // would otherwise split its arguments at the comma between w and h.
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{100000, 10}})
        EXPECT_THROW((SdlSoftwareCanvas{w, h}), std::runtime_error);
    SdlSoftwareCanvas canvas(4, 4);
    // Columns run from 0 to 3, so 4 is the first one outside. The tests rely on this: a wrong
    // coordinate ends in an exception instead of a made-up colour.
    EXPECT_THROW(canvas.Pixel(4, 0), std::out_of_range);
}

// Large turned sprites come from copies kept at steps of the turn: one copy serves every turn
// near its step, frame after frame, another step makes another, and the picture is the one
// sampling the sprite afresh gives but for its edges (the turn and the place differ by under a
// step and half a pixel).
TEST(SdlRenderBackendSprites, LargeTurnedSpritesComeFromCopiesKeptAtStepsOfTheTurn) {
    ASSERT_TRUE(test::UseOffscreenVideo());
    PatchArt art;
    LogCapture log;
    constexpr int W = 200, H = 160;
    SdlWindowOptions options;
    options.width = W;
    options.height = H;
    // A window for each backend, so both pictures of a step can be read after both have drawn.
    SdlWindow keptWindow(options), freshWindow(options);
    SdlRenderBackend kept(keptWindow.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
    SdlRenderBackend fresh(freshWindow.renderer(), art.Path(), SdlRenderBackend::DefaultFontDir());
    fresh.SetKeepTurnedCopies(false);
    auto frame = [](float degrees, float alpha) {
        DrawList list = Frame(W, H, BACKGROUND);
        DrawQuad q = Quad({36, 30, 128, 100}, Color(1, 1, 1, alpha), list.InternTexture("patch"));
        const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
        const Vec2 centre{100, 80};
        // Turns each corner counter-clockwise about (100, 80), the middle of the rectangle: 36 +
        // 128 / 2 and 30 + 100 / 2. The order of the corners stays, so the uvs still fit.
        for (Vec2& p : q.corners) {
            const Vec2 d = p - centre;
            p = centre + Vec2{c * d.x - s * d.y, s * d.x + c * d.y};
        }
        list.AddQuad(DrawLayer::World, 0, q);
        return list;
    };
    auto pixels = [](SdlWindow& window) {
        std::vector<uint8_t> rgba(W * H * 4);
        EXPECT_EQ(
            SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), W * 4), 0);
        return rgba;
    };
    struct Step {
        float degrees, alpha;
        size_t copies;  // kept after the frame
    };
    // 33.75 and 34.5 degrees share a step (5.625 degrees each); 50 does not.
    const Step steps[] = {{33.75f, 1.0f, 1}, {34.5f, 0.6f, 1}, {33.75f, 0.3f, 1}, {50.0f, 1.0f, 2}};
    for (const Step& step : steps) {
        const DrawList list = frame(step.degrees, step.alpha);
        kept.Draw(list);
        fresh.Draw(list);
        EXPECT_EQ(kept.turnedCopyCount(), step.copies) << step.degrees;
        EXPECT_EQ(fresh.turnedCopyCount(), 0u);
        const std::vector<uint8_t> a = pixels(keptWindow), b = pixels(freshWindow);
        int far = 0, covered = 0;
        // For each pixel the largest difference of its three colours decides: more than 40 of 255
        // counts as far apart. A pixel counts as covered when it differs from the first one, the
        // top-left corner, which the sprite does not reach and which therefore shows the ground.
        for (size_t i = 0; i < a.size(); i += 4) {
            int most = 0;
            for (size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(int(a[i + k]) - int(b[i + k])));
            far += most > 40 ? 1 : 0;
            covered += b[i] != b[0] || b[i + 1] != b[1] || b[i + 2] != b[2] ? 1 : 0;
        }
        // The sprite is 128 x 100 = 12800 pixels, and the patch's two clear columns of 16 take
        // away about an eighth, so well over 8000 should remain. The check also keeps the limit
        // below meaningful: with nothing covered, an eighth of it would be 0.
        EXPECT_GT(covered, 8000) << step.degrees << ": the sprite shows";
        EXPECT_LT(far, covered / 8) << step.degrees << ": " << far << " of " << covered
                                    << " pixels far apart";
    }
    EXPECT_EQ(CountErrors(log, "Art:"), 0);
}

}  // namespace
}  // namespace pellora
