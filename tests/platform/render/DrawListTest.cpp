/*
 * Checks the list of draw commands that a scene turns into each frame: quads for sprites and
 * images, strips for lines, and runs of text, all in screen pixels with y upward. The tests set up
 * objects, build the list and compare corners, colours, order and clipping with values worked out
 * by hand. A command holds a kind and an index into the array for that kind, so drawing order is
 * read from the commands and shapes from the arrays. Building needs no backend; one is attached
 * only to check the path through a whole frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/draw/RenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlowEffect.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace pellora {
namespace {

// The usual tolerance, in pixels for positions.
constexpr float EPS = 1e-3f;

void ExpectNear(Vec2 got, Vec2 want, float eps = EPS) {
    EXPECT_NEAR(got.x, want.x, eps) << "got (" << got.x << ", " << got.y << ")";
    EXPECT_NEAR(got.y, want.y, eps) << "got (" << got.x << ", " << got.y << ")";
}

// 1000 x 500 pixels, the camera at the origin showing 10 units of height: 50 pixels a unit, the
// world origin at pixel (500, 250).
struct DrawListFixture : ::testing::Test {
    Scene scene;
    Camera* camera = nullptr;
    RenderSystem* render = nullptr;

    void SetUp() override {
        scene.Module<Screen>().SetResolution(1000, 500);
        GameObject* o = scene.CreateGameObject("Main Camera");
        // Tagged as the main camera, the one through which the world part of the list is seen.
        o->SetTag(Camera::MAIN_CAMERA_TAG);
        o->transform().SetPosition({0, 0, -10});
        camera = o->AddComponent<Camera>();
        camera->orthographicSize = 5.0f;
        render = &scene.Module<RenderSystem>();
    }

    // The name serves as object name and texture name alike, so a sequence of commands can be
    // compared as plain words. The position is local, which is the world position when there is no
    // parent. One unit square is 50 pixels here.
    SpriteRenderer* Sprite(const std::string& name, Vec3 at, int order = 0, Transform* parent = nullptr) {
        GameObject* o = scene.CreateGameObject(name, parent);
        o->transform().SetLocalPosition(at);
        return o->AddComponent<SpriteRenderer>(name, Vec2{1, 1}, order);
    }

    // Gives a reference, not a copy. The tests finish reading one list before they build the next,
    // and new tests should do the same.
    const DrawList& Build() { return render->BuildDrawList(); }

    // What the commands draw, in order: the sprite's name, "line", or the text itself.
    static std::vector<std::string> Sequence(const DrawList& list) {
        std::vector<std::string> out;
        for (const DrawCommand& c : list.commands) {
            // The index means a different array for each kind, so it must not be used before the
            // kind is known.
            switch (c.kind) {
                case DrawKind::Quad:
                    out.push_back(list.TextureName(list.quads[c.index].texture));
                    break;
                case DrawKind::Strip:
                    out.push_back("line");
                    break;
                case DrawKind::Text:
                    out.push_back(std::string(list.TextOf(list.texts[c.index])));
                    break;
            }
        }
        return out;
    }

    // Finds the first quad with this texture, or null when nothing was drawn with it. The pointer
    // leads into the list's own array and lasts no longer than that array does.
    static const DrawQuad* QuadNamed(const DrawList& list, const std::string& name) {
        for (const DrawQuad& q : list.quads)
            if (list.TextureName(q.texture) == name) return &q;
        return nullptr;
    }
};

// --- sprites -----------------------------------------------------------------------------------

TEST_F(DrawListFixture, SpriteCornersLandOnScreenPixelsWithYUpScaledByTheCamera) {
    struct Case {
        const char* what;
        Vec3 position;
        Vec2 size;
        Vec3 scale;
        float rotation;
        float orthographicSize;
        // Expected corners in the order of the quad's own: lower left, upper left, upper right,
        // lower right, named as the image sees them before any turn.
        Vec2 ll, ul, ur, lr;
    } cases[] = {
        {"one cell up and right of centre",
         {2, 1, 0},
         {1, 1},
         {1, 1, 1},
         0,
         5,
         {575, 275},
         {575, 325},
         {625, 325},
         {625, 275}},
        {"size times object scale",
         {0, 0, 0},
         {1, 2},
         {2, 1, 1},
         0,
         5,
         {450, 200},
         {450, 300},
         {550, 300},
         {550, 200}},
        {"a closer camera magnifies",
         {1, 0, 0},
         {1, 1},
         {1, 1, 1},
         0,
         2.5f,
         {550, 200},
         {550, 300},
         {650, 300},
         {650, 200}},
        // A quarter turn counter-clockwise: the image's lower-left corner swings to the bottom right.
        {"rotated 90 degrees",
         {0, 0, 0},
         {2, 1},
         {1, 1, 1},
         90,
         5,
         {525, 200},
         {475, 200},
         {475, 300},
         {525, 300}},
    };
    // One sprite serves all cases. Each case sets size, position, scale, rotation and zoom, so
    // nothing carries over from the one before.
    SpriteRenderer* sprite = Sprite("s", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sprite->size = c.size;
        sprite->transform().SetLocalPosition(c.position);
        sprite->transform().SetLocalScale(c.scale);
        sprite->transform().SetLocalRotation(c.rotation);
        camera->orthographicSize = c.orthographicSize;
        const DrawList& list = Build();
        ASSERT_EQ(list.quads.size(), 1u);
        const DrawQuad& q = list.quads[0];
        // In the first case the centre is (500 + 2 * 50, 250 + 50) = (600, 300), and half a unit
        // is 25 pixels, which gives 575..625 by 275..325. With size 2.5 the view is 5 units high,
        // so a unit becomes 100 pixels. In the turned case the image's lower left (-1, -0.5)
        // becomes (0.5, -1), pixel (525, 200).
        ExpectNear(q.corners[0], c.ll);
        ExpectNear(q.corners[1], c.ul);
        ExpectNear(q.corners[2], c.ur);
        ExpectNear(q.corners[3], c.lr);
        EXPECT_EQ(list.TextureName(q.texture), "s");
        EXPECT_EQ(list.screenWidth, 1000);
        EXPECT_EQ(list.screenHeight, 500);
    }
}

TEST_F(DrawListFixture, SpriteUnderTurnedScaledParentMatchesTheCameraThroughAMovedTurnedCamera) {
    // Moved and turned so that a step left out, or done in the wrong order, shows in the corners.
    camera->transform().SetPosition({1.5f, -0.5f, -10});
    camera->transform().SetRotation(30.0f);
    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetPosition({-1, 2, 0});
    parent->transform().SetLocalRotation(45.0f);
    parent->transform().SetLocalScale({2, 0.5f, 1});
    SpriteRenderer* sprite = Sprite("child", {1, 1, 0}, 0, &parent->transform());
    sprite->transform().SetLocalRotation(-20.0f);
    sprite->transform().SetLocalScale({1.5f, 1.5f, 1});
    sprite->size = {1.2f, 0.8f};

    const DrawList& list = Build();
    ASSERT_EQ(list.quads.size(), 1u);
    // Parent scale is not uniform and the parent is turned, so what the engine calls the world
    // scale is only the product of the scales: build the expected corners the same way.
    const Transform& t = sprite->transform();
    // The scales multiply to (2 * 1.5, 0.5 * 1.5) = (3, 0.75), and the turns add up to 45 - 20 =
    // 25 degrees.
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    float r = t.rotation() * 3.14159265f / 180.0f;
    // Half of the 1.2 x 0.8 size in each direction, in the corner order of a quad.
    const Vec2 local[4] = {{-0.6f, -0.4f}, {-0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, -0.4f}};
    for (int i = 0; i < 4; ++i) {
        // Scale first, then turn, then move. Turning before an uneven scale would shear the
        // rectangle.
        Vec2 l{local[i].x * s.x, local[i].y * s.y};
        Vec3 world{p.x + l.x * std::cos(r) - l.y * std::sin(r), p.y + l.x * std::sin(r) + l.y * std::cos(r),
                   0};
        // The tolerance is wider than usual because both sides go through several roundings of
        // sines and cosines.
        ExpectNear(list.quads[0].corners[i], camera->WorldToScreenPoint(world).xy(), 2e-3f);
    }
}

TEST_F(DrawListFixture, FlipsMirrorTheTextureCoordinatesNotTheCorners) {
    struct Case {
        bool flipX, flipY;
        Vec2 ll, ur;
    } cases[] = {{false, false, {0, 1}, {1, 0}},
                 {true, false, {1, 1}, {0, 0}},
                 {false, true, {0, 0}, {1, 1}},
                 {true, true, {1, 0}, {0, 1}}};
    SpriteRenderer* sprite = Sprite("s", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flipX) + std::to_string(c.flipY));
        sprite->flipX = c.flipX;
        sprite->flipY = c.flipY;
        const DrawList& list = Build();
        ASSERT_EQ(list.quads.size(), 1u);
        const DrawQuad& q = list.quads[0];
        ExpectNear(q.uv[0], c.ll);
        ExpectNear(q.uv[2], c.ur);
        // Half of 50 pixels left of and below the centre (500, 250), whatever the flips.
        ExpectNear(q.corners[0], {475, 225});
        EXPECT_EQ(q.flipX, c.flipX);
        EXPECT_EQ(q.flipY, c.flipY);
    }
}

TEST_F(DrawListFixture, OnlyActiveEnabledVisibleRenderersAreDrawn) {
    // The one that must remain. What follows is kept out for a different reason each time, and the
    // exact comparison below names any that slips through.
    Sprite("shown", {});
    Sprite("inactive", {})->gameObject().SetActive(false);
    Sprite("disabled", {})->SetEnabled(false);
    GameObject* off = scene.CreateGameObject("offParent");
    Sprite("underInactiveParent", {}, 0, &off->transform());
    off->SetActive(false);
    SpriteRenderer* doomed = Sprite("destroying", {});
    // No frame runs after this, so an object marked for destruction has to be left out at once.
    scene.Destroy(&doomed->gameObject());
    Sprite("transparent", {})->color.a = 0.0f;
    Sprite("", {});  // no sprite named: nothing to show
    LineRenderer* line = scene.CreateGameObject("line")->AddComponent<LineRenderer>();
    line->points = {{0, 0, 0}, {1, 0, 0}};
    line->SetEnabled(false);
    TextMesh* label = scene.CreateGameObject("label")->AddComponent<TextMesh>();
    label->text = "hidden";
    label->gameObject().SetActive(false);
    Canvas* ui = CreateCanvas(scene, "UI");
    CreateImage(scene, "img", &ui->transform(), "disabledImage")->SetEnabled(false);
    CreateImage(scene, "img", &ui->transform(), "inactiveImage")->gameObject().SetActive(false);

    EXPECT_EQ(Sequence(Build()), std::vector<std::string>{"shown"});

    camera->SetEnabled(false);
    const DrawList& noCamera = Build();
    EXPECT_TRUE(noCamera.commands.empty()) << "no camera, no world";
    // The clear colour normally comes from the camera, so without one the list falls back to
    // black.
    EXPECT_EQ(noCamera.clearColor, Color::Black());
}

TEST_F(DrawListFixture, WorldSortsBySortingOrderThenCreationThenWorldPanelsThenScreenCanvases) {
    Canvas* hudLate = nullptr;
    Canvas* popup = CreateCanvas(scene, "Popup");
    // Created first but ordered last, so creation order alone would put it in the wrong place.
    popup->sortingOrder = 10;
    CreateImage(scene, "p", &popup->transform(), "popup");
    Sprite("a5", {}, 5);
    Sprite("b1", {}, 1);
    Sprite("c5", {}, 5);
    Sprite("d1", {}, 1);
    LineRenderer* line = scene.CreateGameObject("line")->AddComponent<LineRenderer>();
    line->points = {{0, 0, 0}, {1, 0, 0}};
    line->sortingOrder = 3;
    TextMesh* label = scene.CreateGameObject("label")->AddComponent<TextMesh>();
    label->text = "label5";
    // The same order as two of the sprites: sprites, lines and texts share one sorting, and the
    // label comes after both because it was created after them.
    label->sortingOrder = 5;
    Canvas* panel = CreateCanvas(scene, "Panel", RenderMode::WorldSpace);
    panel->sortingOrder = -100;  // still over the world: it is a panel standing in the level
    panel->transform().SetLocalScale({0.01f, 0.01f, 1});
    CreateImage(scene, "w", &panel->transform(), "worldPanel");
    Canvas* overlay = CreateCanvas(scene, "Overlay");  // the popup's order: after it, as created later
    overlay->sortingOrder = 10;
    CreateImage(scene, "o", &overlay->transform(), "overlay");
    // Created last with the default order, which places it below the canvases of order 10.
    hudLate = CreateCanvas(scene, "Hud");
    // Within a canvas the tree is walked parent first, then its children, then the next sibling.
    // The child of this image is therefore drawn before "hudSibling".
    Image* back = CreateImage(scene, "back", &hudLate->transform(), "hudBack");
    CreateImage(scene, "front", &back->transform(), "hudChild");
    CreateImage(scene, "sibling", &hudLate->transform(), "hudSibling");

    // World objects go by order 1, 3, 5 and then by creation. The world panel follows in spite of
    // its order of -100, because the layer is compared before the order.
    const std::vector<std::string> want{"b1",       "d1",         "line",       "a5",
                                        "c5",       "label5",     "worldPanel", "hudBack",
                                        "hudChild", "hudSibling", "popup",      "overlay"};
    EXPECT_EQ(Sequence(Build()), want);
    EXPECT_EQ(Sequence(Build()), want) << "the same scene gives the same order every frame";
    const DrawList& list = Build();
    EXPECT_EQ(list.commands.front().layer, DrawLayer::World);
    // Six world commands come first, so index 6 is the panel.
    EXPECT_EQ(list.commands[6].layer, DrawLayer::WorldCanvas);
    EXPECT_EQ(list.commands.back().layer, DrawLayer::ScreenCanvas);
    EXPECT_EQ(list.commands.back().order, 10);
}

TEST_F(DrawListFixture, OverrideSortingCanvasDrawsAsItsOwnBatch) {
    Canvas* root = CreateCanvas(scene, "Root");
    CreateImage(scene, "a", &root->transform(), "rootFirst");
    Canvas* inner = scene.Build([&] {
        Canvas* c = CreateUIObject(scene, "Inner", &root->transform())->AddComponent<Canvas>();
        // With this set the inner canvas leaves its place in the tree and is sorted by its own
        // order. At 5 it comes after the whole root canvas, even after an image created later.
        c->overrideSorting = true;
        c->sortingOrder = 5;
        return c;
    });
    CreateImage(scene, "b", &inner->transform(), "innerImage");
    CreateImage(scene, "c", &root->transform(), "rootLast");
    EXPECT_EQ(Sequence(Build()), (std::vector<std::string>{"rootFirst", "rootLast", "innerImage"}));
    // Without the override its order of 5 no longer matters, and its image goes back between its
    // siblings.
    inner->overrideSorting = false;
    EXPECT_EQ(Sequence(Build()), (std::vector<std::string>{"rootFirst", "innerImage", "rootLast"}));
}

// --- lines -------------------------------------------------------------------------------------

TEST_F(DrawListFixture, ClosedThreePointLineIsAStripWithMiteredJoinsBackToItsStart) {
    // A right triangle, 0.2 units wide: 10 pixels, 5 each side. Points in pixels: A (500, 250),
    // B (600, 250), C (600, 350).
    LineRenderer* line = scene.CreateGameObject("line")->AddComponent<LineRenderer>();
    line->points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    line->SetWidth(0.2f);
    line->loop = true;
    const DrawList& list = Build();
    // One line gives one strip, however many points it has.
    ASSERT_EQ(list.strips.size(), 1u);
    auto v = list.VerticesOf(list.strips[0]);
    ASSERT_EQ(v.size(), 8u) << "a pair per point and the first pair again";
    ExpectNear(v[6].position, v[0].position);
    ExpectNear(v[7].position, v[1].position);
    // The first coordinate runs along the line from 0 to 1, the second across it from one edge to
    // the other.
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(v[6].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 0.0f);
    EXPECT_FLOAT_EQ(v[1].uv.y, 1.0f);
    // The right-angle corner at B: the offset edges meet on the diagonal, sqrt(2) half widths out.
    ExpectNear(v[2].position, {595, 255});
    // Even vertices lie to the left of the direction of travel, odd ones to the right. Going right
    // and then up, the left side is the inside of the corner.
    ExpectNear(v[3].position, {605, 245});
    // Every join lies exactly half a width from both edges it joins (no join here is sharp
    // enough to be cut).
    const Vec2 pts[3] = {{500, 250}, {600, 250}, {600, 350}};
    // Distance to the endless line through a and b, by the cross product with its unit direction.
    // A distance to the segment would be wrong here, since the tip of a join lies beyond the end
    // of both edges.
    auto distanceToLine = [](Vec2 p, Vec2 a, Vec2 b) {
        Vec2 d = (b - a).Normalized();
        Vec2 r = p - a;
        return std::fabs(r.x * d.y - r.y * d.x);
    };
    for (int i = 0; i < 3; ++i) {
        // The neighbours wrap round because the line is closed. Adding 2 instead of taking away 1
        // keeps the index from going below zero.
        Vec2 prev = pts[(i + 2) % 3], here = pts[i], next = pts[(i + 1) % 3];
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE("point " + std::to_string(i) + " side " + std::to_string(side));
            Vec2 p = v[static_cast<size_t>(2 * i + side)].position;
            // The corners at A and C are 45 degrees, so their joins reach 5 / sin(22.5), about 13
            // pixels, from the point, and still lie 5 pixels from each edge.
            EXPECT_NEAR(distanceToLine(p, prev, here), 5.0f, 1e-2f);
            EXPECT_NEAR(distanceToLine(p, here, next), 5.0f, 1e-2f);
        }
    }

    // An open line has no closing pair, so three points give six vertices, and its ends have one
    // neighbour each to take a direction from.
    line->loop = false;
    const DrawList& open = Build();
    auto w = open.VerticesOf(open.strips[0]);
    ASSERT_EQ(w.size(), 6u);
    ExpectNear(w[0].position, {500, 255});  // square ends, across the first segment
    ExpectNear(w[1].position, {500, 245});
    ExpectNear(w[4].position, {595, 350});  // and across the last
    ExpectNear(w[5].position, {605, 350});
}

TEST_F(DrawListFixture, LineWidthAndColourRunAlongItsLengthAndRepeatedPointsAreHarmless) {
    GameObject* o = scene.CreateGameObject("line");
    o->transform().SetPosition({1, 1, 0});
    LineRenderer* line = o->AddComponent<LineRenderer>();
    // The object at (1, 1) is pixel (550, 300), so the points land at x = 550, 600, 600 and 700.
    line->useWorldSpace = false;  // local to the object, one unit up and right
    line->points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 0};
    const DrawList& list = Build();
    ASSERT_EQ(list.strips.size(), 1u);
    auto v = list.VerticesOf(list.strips[0]);
    ASSERT_EQ(v.size(), 6u) << "the repeated point is one point";
    for (const StripVertex& x : v) {
        // A segment of no length has no direction, and dividing by that length would spread values
        // that are not finite into the joins.
        ASSERT_TRUE(std::isfinite(x.position.x) && std::isfinite(x.position.y));
    }
    // A third of the way along: a width of 0.2 + 0.4 / 3 units, in pixels, split across the line.
    float half = (0.2f + 0.4f / 3.0f) * 50.0f * 0.5f;
    ExpectNear(v[2].position, {600, 300 + half});
    ExpectNear(v[3].position, {600, 300 - half});
    // Red and alpha both fall from 1 to 0 along the line, so a third of the way they stand at 2/3.
    // The measure is length, 1 of 3 units, and not the number of points.
    EXPECT_NEAR(v[2].color.r, 2.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(v[2].color.a, 2.0f / 3.0f, 1e-4f);
    // The end is 0.6 units or 30 pixels wide, and the odd vertex is the lower one, 15 below the
    // line.
    ExpectNear(v[5].position, {700, 300 - 15});

    // Both points fall together, so once repeats are dropped too few are left for a segment.
    line->points = {{0, 0, 0}, {0, 0, 0}};
    EXPECT_TRUE(Build().strips.empty()) << "a line of one point has no direction to draw";
}

// --- interface -----------------------------------------------------------------------------------

TEST_F(DrawListFixture, ScreenCanvasImageSitsAtItsRectInPortraitAndLandscape) {
    Canvas* ui = CreateCanvas(scene, "UI");
    ui->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ui->referenceResolution = {1080, 1920};
    // A match of 1 scales by height alone: the factor is screen height / 1920, whatever the width.
    ui->matchWidthOrHeight = 1.0f;
    Image* pause = CreateImage(scene, "Pause", &ui->transform(), "pause");
    RectTransform* r = pause->rectTransform();
    // Anchors and pivot at the top right corner, so the offset of -20, -20 is the gap between that
    // corner and the button's.
    r->anchorMin = r->anchorMax = r->pivot = {1, 1};
    r->anchoredPosition = {-20, -20};
    r->sizeDelta = {100, 100};
    Image* bar = CreateImage(scene, "Bar", &ui->transform(), "bar");
    RectTransform* b = bar->rectTransform();
    b->anchorMin = {0, 0};
    b->anchorMax = {1, 0};
    b->pivot = {0.5f, 0};
    // The anchors span the parent's width, so 0 means as wide as the parent; only the height is a
    // size of its own.
    b->sizeDelta = {0, 200};

    struct Case {
        int w, h;
        Vec2 pauseLo, pauseHi, barHi;
    } cases[] = {
        {1080, 1920, {960, 1800}, {1060, 1900}, {1080, 200}},
        {1920, 1080, {1852.5f, 1012.5f}, {1908.75f, 1068.75f}, {1920, 112.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        scene.Module<Screen>().SetResolution(c.w, c.h);
        const DrawList& list = Build();
        const DrawQuad* p = QuadNamed(list, "pause");
        const DrawQuad* q = QuadNamed(list, "bar");
        ASSERT_TRUE(p && q);
        ExpectNear(p->corners[0], c.pauseLo, 1e-2f);
        ExpectNear(p->corners[2], c.pauseHi, 1e-2f);
        ExpectNear(p->corners[1], {c.pauseLo.x, c.pauseHi.y}, 1e-2f);
        ExpectNear(q->corners[0], {0, 0}, 1e-2f);
        ExpectNear(q->corners[2], c.barHi, 1e-2f);
        // The same rectangle as the layout reports it. What is drawn and what is asked of the
        // layout have to agree.
        Rect engine = r->GetScreenRect();
        ExpectNear(p->corners[0], engine.min(), 1e-2f);
        ExpectNear(p->corners[2], engine.max(), 1e-2f);
        EXPECT_EQ(p->clip, NO_CLIP);
    }
}

TEST_F(DrawListFixture, WorldSpacePanelIsSeenThroughTheCamera) {
    Canvas* panel = CreateCanvas(scene, "Panel", RenderMode::WorldSpace);
    panel->transform().SetPosition({2, 1, 0});
    panel->transform().SetLocalScale({0.01f, 0.01f, 1});  // 100 canvas units to a cell
    CreateImage(scene, "bg", &panel->transform(), "panel");
    const DrawList& list = Build();
    ASSERT_EQ(list.quads.size(), 1u);
    // The panel's centre is pixel (600, 300). Its image is 100 canvas units wide by default, which
    // is one world unit or 50 pixels.
    ExpectNear(list.quads[0].corners[0], {575, 275});
    ExpectNear(list.quads[0].corners[2], {625, 325});
}

TEST_F(DrawListFixture, CanvasGroupAlphaMultipliesDownTheTreeAndTintsApply) {
    Canvas* ui = CreateCanvas(scene, "UI");
    GameObject* panel = CreateUIObject(scene, "Panel", &ui->transform());
    CanvasGroup* outer = panel->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    GameObject* inner = CreateUIObject(scene, "Inner", &panel->transform());
    CanvasGroup* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* nested = CreateImage(scene, "nested", &inner->transform(), "nested");
    nested->color = {1, 1, 1, 0.8f};
    Image* tinted = CreateImage(scene, "tinted", &panel->transform(), "tinted");
    tinted->color = {1, 0.5f, 1, 1};
    // The tint multiplies the colour channel by channel: green becomes 0.5 * 0.5 = 0.25 and alpha
    // 1 * 0.5, before the group's alpha is applied.
    tinted->SetTint({0.5f, 0.5f, 0.5f, 0.5f});
    Text* label = CreateText(scene, "label", &inner->transform(), "x");

    struct Case {
        const char* what;
        float outerAlpha;
        bool innerIgnoresParents;
        bool innerEnabled;
        float nestedAlpha;  // < 0: not drawn
        float tintedAlpha;
    } cases[] = {
        {"groups multiply", 0.5f, false, true, 0.2f, 0.25f},
        {"a group that ignores its parents", 0.5f, true, true, 0.4f, 0.25f},
        {"a switched-off group counts for nothing", 0.5f, false, false, 0.4f, 0.25f},
        {"a group faded out hides all below", 0.0f, false, true, -1, -1},
        {"unless a group below ignores it", 0.0f, true, true, 0.4f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three settings are written in each case, so the order of the cases does not matter.
        outer->alpha = c.outerAlpha;
        innerGroup->ignoreParentGroups = c.innerIgnoresParents;
        innerGroup->SetEnabled(c.innerEnabled);
        const DrawList& list = Build();
        const DrawQuad* n = QuadNamed(list, "nested");
        const DrawQuad* t = QuadNamed(list, "tinted");
        // A graphic faded out completely is left out of the list rather than drawn with alpha 0.
        if (c.nestedAlpha < 0) {
            EXPECT_EQ(n, nullptr);
        } else {
            ASSERT_NE(n, nullptr);
            EXPECT_NEAR(n->color.a, c.nestedAlpha, 1e-5f);
            EXPECT_NEAR(n->color.a, nested->drawColor().a, 1e-5f) << "as the graphic itself says";
            // The label stands beside the nested image under the same groups, so it appears
            // whenever that image does.
            ASSERT_EQ(list.texts.size(), 1u);
            EXPECT_NEAR(list.texts[0].color.a, label->drawColor().a, 1e-5f);
        }
        if (c.tintedAlpha < 0) {
            EXPECT_EQ(t, nullptr);
        } else {
            ASSERT_NE(t, nullptr);
            EXPECT_NEAR(t->color.a, c.tintedAlpha, 1e-5f);
            // The same in each case that draws it: group alpha changes alpha and leaves the colour
            // channels alone.
            EXPECT_NEAR(t->color.g, 0.25f, 1e-5f);
        }
    }
}

TEST_F(DrawListFixture, TextRunsCarryTheirAnchorPointPixelSizeAndLook) {
    Canvas* ui = CreateCanvas(scene, "UI");
    // Two pixels to a canvas unit. The 100 x 40 rectangle becomes 200 x 80 pixels around (500,
    // 250), that is 400..600 by 210..290, and the font size of 20 becomes 40.
    ui->constantScaleFactor = 2.0f;
    Text* t = CreateText(scene, "price", &ui->transform(), "120");
    t->rectTransform()->sizeDelta = {100, 40};
    t->fontSize = 20;
    t->bold = true;
    t->color = {1, 1, 0, 1};
    struct Case {
        TextAnchor alignment;
        Vec2 at;
    } cases[] = {{TextAnchor::UpperLeft, {400, 290}},
                 {TextAnchor::MiddleCenter, {500, 250}},
                 {TextAnchor::LowerRight, {600, 210}}};
    for (const Case& c : cases) {
        t->alignment = c.alignment;
        const DrawList& list = Build();
        ASSERT_EQ(list.texts.size(), 1u);
        const DrawText& run = list.texts[0];
        EXPECT_EQ(list.TextOf(run), "120");
        ExpectNear(run.position, c.at);
        EXPECT_FLOAT_EQ(run.size, 40.0f);
        EXPECT_FLOAT_EQ(run.maxWidth, 200.0f);
        EXPECT_NEAR(run.rotation, 0.0f, 1e-4f);
        EXPECT_EQ(run.alignment, c.alignment);
        EXPECT_TRUE(run.bold);
        EXPECT_EQ(run.color, (Color{1, 1, 0, 1}));
    }

    GameObject* o = scene.CreateGameObject("level");
    o->transform().SetPosition({2, -1, 0});
    o->transform().SetLocalRotation(90.0f);
    TextMesh* mesh = o->AddComponent<TextMesh>();
    mesh->text = "3";
    // In world units: 0.4 * 50 = 20 pixels.
    mesh->characterSize = 0.4f;
    camera->transform().SetRotation(30.0f);
    const DrawList& list = Build();
    ASSERT_EQ(list.texts.size(), 2u);
    // World commands come before the interface, so the first command is the level's text. Going
    // through its index avoids relying on the order of the text array.
    const DrawText& world = list.texts[list.commands.front().index];
    EXPECT_EQ(list.TextOf(world), "3");
    ExpectNear(world.position, camera->WorldToScreenPoint({2, -1, 0}).xy());
    EXPECT_FLOAT_EQ(world.size, 20.0f);
    // 90 degrees for the object less 30 for the camera.
    EXPECT_NEAR(world.rotation, 60.0f, 1e-4f) << "turned with the object, against the camera";
    EXPECT_EQ(world.alignment, TextAnchor::MiddleCenter);
    // World text has no rectangle to wrap in, and 0 stands for no limit.
    EXPECT_FLOAT_EQ(world.maxWidth, 0.0f);
}

// --- culling and clipping ------------------------------------------------------------------------

TEST_F(DrawListFixture, WhatLiesWhollyOffScreenIsCulled) {
    // The view spans x -10..10 and y -5..5.
    Sprite("inside", {0, 0, 0});
    // Half a unit to each side: this one begins at 9.9, just inside the edge at 10, and the next
    // at 10.1, just outside. The one below ends at -5.1, under the edge at -5.
    Sprite("straddlesRightEdge", {10.4f, 0, 0});
    Sprite("pastRightEdge", {10.6f, 0, 0});
    Sprite("belowBottom", {0, -5.6f, 0});
    SpriteRenderer* collapsed = Sprite("collapsed", {0, 0, 0});
    // In the middle of the view, but with no area to show.
    collapsed->transform().SetLocalScale({0, 0, 1});
    LineRenderer* farLine = scene.CreateGameObject("far")->AddComponent<LineRenderer>();
    farLine->points = {{20, 20, 0}, {30, 20, 0}};
    TextMesh* farText = scene.CreateGameObject("farText")->AddComponent<TextMesh>();
    farText->text = "far";
    farText->transform().SetPosition({0, 40, 0});
    TextMesh* edgeText = scene.CreateGameObject("edgeText")->AddComponent<TextMesh>();
    edgeText->text = "edge";
    edgeText->transform().SetPosition({10.5f, 0, 0});  // centred on the edge: half of it shows

    const DrawList& list = Build();
    EXPECT_EQ(Sequence(list), (std::vector<std::string>{"inside", "straddlesRightEdge", "edge"}));
    // Two sprites past the edges, the collapsed one, the far line and the far text.
    EXPECT_EQ(list.culled, 5);

    camera->transform().SetPosition({20, 0, -10});  // the camera moves: the right ones come into view
    // The view is now 10..30 across. The sprite at the origin drops out, while the line at y = 20
    // and the text at y = 40 are still above it.
    EXPECT_EQ(Sequence(Build()), (std::vector<std::string>{"straddlesRightEdge", "pastRightEdge", "edge"}));
}

TEST_F(DrawListFixture, RectMaskClipsToItsScreenRectAndCullsWhatFallsOutside) {
    Canvas* ui = CreateCanvas(scene, "UI");
    Image* window = CreateImage(scene, "window", &ui->transform(), "window");
    window->rectTransform()->sizeDelta = {200, 100};  // pixels 400..600 x 200..300
    window->gameObject().AddComponent<RectMask>();
    Image* row = CreateImage(scene, "row", &window->transform(), "rowInside");
    // Covers 500..600 by 200..300, which lies fully within the window.
    row->rectTransform()->anchoredPosition = {50, 0};
    Image* gone = CreateImage(scene, "gone", &window->transform(), "rowOutside");
    // Moved up 200 pixels it covers 400..500 in y, clear of the window's top at 300.
    gone->rectTransform()->anchoredPosition = {0, 200};
    GameObject* innerWindow = CreateUIObject(scene, "inner", &window->transform());
    innerWindow->GetComponent<RectTransform>()->anchoredPosition = {100, 0};  // 550..650 x 200..300
    innerWindow->AddComponent<RectMask>();
    // Centred on x = 600 and so cut in half by the window's right edge: the inner mask reaches
    // 650, but the part shared with the window is 550..600.
    CreateImage(scene, "deep", &innerWindow->transform(), "deep");

    const DrawList& list = Build();
    EXPECT_EQ(Sequence(list), (std::vector<std::string>{"window", "rowInside", "deep"}));
    const DrawQuad* w = QuadNamed(list, "window");
    const DrawQuad* r = QuadNamed(list, "rowInside");
    const DrawQuad* d = QuadNamed(list, "deep");
    ASSERT_TRUE(w && r && d);
    EXPECT_EQ(w->clip, NO_CLIP) << "a mask clips what is below it, not itself";
    // Asserted rather than expected, since the clip is used as an index on the next line.
    ASSERT_NE(r->clip, NO_CLIP);
    EXPECT_EQ(list.clips[static_cast<size_t>(r->clip)], Rect(400, 200, 200, 100));
    ASSERT_NE(d->clip, NO_CLIP);
    EXPECT_EQ(list.clips[static_cast<size_t>(d->clip)], Rect(550, 200, 50, 100)) << "nested masks intersect";
    // Only "rowOutside" was dropped; what a mask hides altogether counts as culled just like what
    // lies off the screen.
    EXPECT_EQ(list.culled, 1);

    window->GetComponent<RectMask>()->SetEnabled(false);
    // All four images are back, the row above the window included.
    EXPECT_EQ(Sequence(Build()).size(), 4u) << "a switched-off mask clips nothing";
}

// --- the frame -------------------------------------------------------------------------------------

TEST_F(DrawListFixture, BackendGetsTheListEachFrameWithClearColourAndGlow) {
    Sprite("s", {});
    // A tick alone does not build the list; that work is done for a backend.
    scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(render->drawList().commands.empty()) << "no backend, nothing built";

    NullRenderBackend backend;
    // Handed over as a plain pointer, so the test keeps ownership.
    render->SetBackend(&backend);
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    GlowEffect* glow = camera->gameObject().AddComponent<GlowEffect>();
    glow->radius = 9.0f;
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(backend.frames(), 1);
    // The list that was drawn stays readable after the tick, so the frame can be inspected
    // afterwards.
    EXPECT_EQ(render->drawList().commands.size(), 1u);
    EXPECT_EQ(render->drawList().clearColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(render->drawList().glow.on);
    EXPECT_FLOAT_EQ(render->drawList().glow.radius, 9.0f);

    // Changes the glow alone: the frame is still passed on, with the effect marked as off.
    glow->SetOn(false);
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(backend.frames(), 2);
    EXPECT_FALSE(render->drawList().glow.on);
    // The backend is a local and is destroyed before the fixture's scene, so it has to be detached
    // while it still exists.
    render->SetBackend(nullptr);
}

TEST(DrawListRecords, TextureIdsAreStableAndOutOfRangeLookupsAreSafe) {
    DrawList list;
    int a = list.InternTexture("enemyNormal");
    // Two names get two ids, and asking again for a known name gives the id it already has.
    int b = list.InternTexture("towerBase");
    EXPECT_NE(a, b);
    EXPECT_EQ(list.InternTexture("enemyNormal"), a);
    EXPECT_EQ(list.InternTexture(""), NO_TEXTURE);
    // Something has to be in the list, or the check after Clear would prove nothing.
    list.AddQuad(DrawLayer::World, 0, DrawQuad{});
    list.AddText(DrawLayer::World, 0, "hi", DrawText{});
    list.Clear();
    EXPECT_TRUE(list.commands.empty() && list.quads.empty() && list.texts.empty() && list.textChars.empty());
    // Clear empties the frame's records but keeps the table of names, so an id held from an
    // earlier frame still means the same texture.
    EXPECT_EQ(list.InternTexture("towerBase"), b) << "ids outlive the frame";
    EXPECT_EQ(list.TextureName(a), "enemyNormal");
    EXPECT_EQ(list.TextureName(NO_TEXTURE), "");
    // An id that was never given out yields an empty name instead of reading past the table.
    EXPECT_EQ(list.TextureName(99), "");
    DrawText bad;
    // The list holds no characters after Clear, so this range lies wholly outside. The strip below
    // is out of range in the same way, and both lookups answer with something empty.
    bad.textOffset = 1000;
    bad.textLength = 5;
    EXPECT_EQ(list.TextOf(bad), "");
    DrawStrip badStrip;
    badStrip.firstVertex = 3;
    badStrip.vertexCount = 10;
    EXPECT_TRUE(list.VerticesOf(badStrip).empty());
}

}  // namespace
}  // namespace pellora
