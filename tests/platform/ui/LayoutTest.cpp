/*
 * Checks where UI elements land on the screen, in pixels with y growing upward, for screen-scaled,
 * constant-scale and world-space canvases. The usual path is to set a resolution, create a canvas,
 * build elements under it with Element, then compare GetScreenRect with hand-worked rectangles
 * through ExpectRect. Rectangles are mostly read straight after a field, transform or resolution
 * changes, so the layout must answer with current values and not those of the last frame.
 * Scene::Tick runs only where a test depends on a frame having passed: before a re-parenting and
 * before a component's Start.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObjects.h"

namespace pellora {
namespace {

// The tolerance is a hundredth of a pixel, enough to absorb float rounding in the scale factors.
// Each check prints the whole rectangle, because one wrong edge says little without the others.
// Failures are reported at these lines whoever calls, so looping tests add SCOPED_TRACE to name
// the case.
void ExpectRect(const Rect& got, const Rect& want, float eps = 0.01f) {
    EXPECT_NEAR(got.x, want.x, eps) << got;
    EXPECT_NEAR(got.y, want.y, eps) << got;
    EXPECT_NEAR(got.width, want.width, eps) << got;
    EXPECT_NEAR(got.height, want.height, eps) << got;
}

// Position and size are in canvas units, not pixels. Where the two anchors coincide on an axis,
// size is the element's extent; where they differ, it is added to the span between them, so -40
// over full anchors means the parent's extent less 40.
RectTransform* Element(Scene& scene, const char* name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax,
                       Vec2 pivot, Vec2 position, Vec2 size) {
    auto* r = CreateUIObject(scene, name, parent)->GetComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

// The expected factor is (w / 1080)^(1 - match) * (h / 1920)^match. For 2160x1920 at match 0.5 the
// ratios are 2 and 1, which gives the square root of 2, 1.4142; a plain average would give 1.5.
TEST(CanvasScale, ScaleWithScreenSizeBlendsWidthAndHeightOnALogScale) {
    struct Case {
        int w, h;
        float match;
        float factor;
    } cases[] = {
        {1080, 1920, 0.0f, 1.0f},    {540, 960, 0.5f, 0.5f},   {1920, 1080, 0.0f, 1.7778f},
        {1920, 1080, 1.0f, 0.5625f}, {1920, 1080, 0.5f, 1.0f}, {2160, 1920, 0.5f, 1.4142f},
        {1920, 1080, 7.0f, 0.5625f},  // a match past 1 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        // A fresh scene for each case keeps the previous canvas and resolution from leaking into
        // this one.
        Scene scene;
        scene.Module<Screen>().SetResolution(c.w, c.h);
        Canvas* canvas = CreateCanvas(scene, "UI");
        canvas->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        canvas->referenceResolution = {1080, 1920};
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-3f);
        // Whatever the factor, the canvas covers the screen exactly: at 0.5 a 540x960 screen is
        // 1080x1920 units, which is 540x960 pixels again.
        Rect whole = canvas->rectTransform()->GetScreenRect();
        ExpectRect(whole, {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)});
    }
    Scene scene;
    // The scale mode is left alone here, so this also pins that a new canvas uses its constant
    // factor.
    Canvas* fixed = CreateCanvas(scene, "UI");
    fixed->constantScaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(fixed->scaleFactor(), 2.0f);
    fixed->referenceResolution = {0, 0};
    fixed->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    EXPECT_FLOAT_EQ(fixed->scaleFactor(), 1.0f) << "a broken reference resolution does not divide by zero";
}

// One layout, matched to the screen height, seen on a phone held both ways.
TEST(RectLayout, AnchorsKeepElementsInPlaceInPortraitAndLandscape) {
    Scene scene;
    Canvas* canvas = CreateCanvas(scene, "UI");
    canvas->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 1.0f;
    Transform* root = &canvas->transform();
    // The x anchors span the canvas and the x size is 0, so the bar is as wide as the canvas at
    // any shape.
    RectTransform* bar = Element(scene, "BottomBar", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200});
    RectTransform* pause = Element(scene, "Pause", root, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100});
    RectTransform* panel =
        Element(scene, "Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {600, 400});
    RectTransform* label =
        Element(scene, "Label", &panel->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {200, 50});
    // Both axes stretch over the 600x400 panel and lose 40 units, 20 on each side, which leaves
    // 560x360.
    RectTransform* inset =
        Element(scene, "Inset", &panel->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});

    // Expected values are in pixels. Landscape label: the panel's centre is at 960, 540 + 100 *
    // 0.5625 = 596.25 and its left edge at 960 - 168.75 = 791.25; the label starts 10 units (5.625
    // px) further in, at 796.875, and is centred on 596.25, so its bottom is at 582.1875.
    struct Case {
        const char* name;
        int w, h;
        Rect bar, pause, label, inset;
    } cases[] = {
        {"portrait",
         1080,
         1920,
         {0, 0, 1080, 200},
         {960, 1800, 100, 100},
         {250, 1035, 200, 50},
         {260, 880, 560, 360}},
        // Canvas units are 0.5625 px here and the canvas is 3413.3 units wide.
        {"landscape",
         1920,
         1080,
         {0, 0, 1920, 112.5f},
         {1852.5f, 1012.5f, 56.25f, 56.25f},
         {796.875f, 582.1875f, 112.5f, 28.125f},
         {802.5f, 495, 315, 202.5f}},
    };
    for (int round = 0; round < 2; ++round) {  // and back again: nothing is left over from the other shape
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Only the resolution changes, with no frame run afterwards, so the same elements must
            // give the new rectangles at once.
            scene.Module<Screen>().SetResolution(c.w, c.h);
            ExpectRect(bar->GetScreenRect(), c.bar);
            ExpectRect(pause->GetScreenRect(), c.pause);
            ExpectRect(label->GetScreenRect(), c.label);
            ExpectRect(inset->GetScreenRect(), c.inset);
        }
    }
}

// The canvas keeps its default scaling, under which one canvas unit is one pixel on this 1000x800
// screen, so anchored positions can be read as pixels.
struct FlatCanvas : ::testing::Test {
    Scene scene;
    Canvas* canvas = nullptr;
    void SetUp() override {
        scene.Module<Screen>().SetResolution(1000, 800);
        canvas = CreateCanvas(scene, "UI");
    }
};

TEST_F(FlatCanvas, TransformScaleAndHandMovesApplyToTheElement) {
    RectTransform* button = Element(scene, "Button", &canvas->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f},
                                    {0, 100}, {100, 100});
    // The anchor point is 500, 0 and the pivot sits 100 above it, so the centre is at 500, 100.
    ExpectRect(button->GetScreenRect(), {450, 50, 100, 100});
    // A pressed button shrinks about its pivot.
    button->transform().SetLocalScale({0.8f, 0.8f, 1});
    ExpectRect(button->GetScreenRect(), {460, 60, 80, 80});
    button->transform().SetLocalScale({1, 1, 1});

    // Moving the object by hand moves the element and is kept as its anchored position.
    Vec3 local = button->transform().localPosition();
    // The local position is measured from the parent's pivot and not from the anchor, so the test
    // adds an offset to it; the anchored y goes from 100 to 155.
    button->transform().SetLocalPosition(local + Vec3(0, 55, 0));
    ExpectRect(button->GetScreenRect(), {450, 105, 100, 100});
    EXPECT_NEAR(button->anchoredPosition.y, 155.0f, 1e-4f);
    button->transform().SetPosition({100, 700, 0});  // in screen pixels, for a screen-space canvas
    ExpectRect(button->GetScreenRect(), {50, 650, 100, 100});

    // Re-parenting with the world position kept leaves it where it was on the screen...
    RectTransform* panel =
        Element(scene, "Panel", &canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 300});
    // The panel must have its place, 700..1000 by 500..800, before the next step, which works out
    // the button's new local values from it.
    scene.Tick(1.0f / 60.0f);  // a frame lays the new panel out
    // The button's anchor point is now the panel's bottom centre, 850, 500, so staying at 100, 700
    // makes its anchored position -750, 200.
    button->transform().SetParent(&panel->transform(), true);
    ExpectRect(button->GetScreenRect(), {50, 650, 100, 100});
    panel->anchoredPosition = {-50, 0};  // ...and from then on it moves with its new parent
    ExpectRect(button->GetScreenRect(), {0, 650, 100, 100});
    // Re-parenting that keeps the local values keeps the anchored position, now measured from
    // the new parent's anchor point (the bottom centre of the canvas, at 500, 0).
    Vec2 anchored = button->anchoredPosition;
    // With -750, 200 kept, the centre lands at -250, 200 and the rectangle starts at -300, 150,
    // off the screen; nothing clamps it.
    button->transform().SetParent(&canvas->transform(), false);
    ExpectRect(button->GetScreenRect(), {500 + anchored.x - 50, anchored.y - 50, 100, 100});
    EXPECT_EQ(button->anchoredPosition, anchored);
}

TEST_F(FlatCanvas, AnElementWithoutRectParentSitsAtTheParentsOrigin) {
    GameObject* group = scene.CreateGameObject("Group", &canvas->transform());
    // Measured from the canvas centre at 500, 400, this puts the group at 400, 400, and the
    // child's 40x20 is centred there.
    group->transform().SetLocalPosition({-100, 0, 0});
    RectTransform* child =
        Element(scene, "Child", &group->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {40, 20});
    // Stretching anchors stretch over nothing: only the size delta is left.
    ExpectRect(child->GetScreenRect(), {380, 390, 40, 20});
}

// Notes where its object is when it starts, as a panel recording its halves' places does.
class PlaceAtStart : public Component {
public:
    // Starts at a value no layout here produces, so a Start that never ran cannot pass for a
    // placed element.
    Vec3 seen{-1, -1, -1};

protected:
    void Start() override { seen = transform().localPosition(); }
};

TEST_F(FlatCanvas, ElementsArePlacedBeforeTheirComponentsStart) {
    // The panel is built without a parent and goes under the canvas only through Instantiate, so
    // its parts need placing after that and before the first Start.
    Template panelTemplate = [](Scene& s) {
        GameObject* panel = CreateUIObject(s, "Panel");
        panel->GetComponent<RectTransform>()->sizeDelta = {300, 300};
        RectTransform* top =
            Element(s, "TopHalf", &panel->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {300, 100});
        top->gameObject().AddComponent<PlaceAtStart>();
        return panel;
    };
    GameObject* panel = scene.Instantiate(panelTemplate, &canvas->transform());
    scene.Tick(1.0f / 60.0f);
    // The panel's top edge is 150 above its centre and the half hangs 10 below that edge, with its
    // pivot on its own top: 150 - 10 = 140. An element not yet laid out would not report this.
    EXPECT_EQ(panel->transform().Find("TopHalf")->gameObject().GetComponent<PlaceAtStart>()->seen,
              Vec3(0, 140, 0));
}

TEST(WorldCanvasLayout, PanelsInTheLevelAreSeenThroughTheCamera) {
    Scene scene;
    scene.Module<Screen>().SetResolution(1000, 1000);
    GameObject* cam = scene.CreateGameObject("cam");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    // The half height of 5 units makes the view 10 units tall over 1000 px.
    cam->AddComponent<Camera>()->orthographicSize = 5;  // 100 px per unit

    Canvas* canvas = CreateCanvas(scene, "TowerPanel", RenderMode::WorldSpace);
    RectTransform* r = canvas->rectTransform();
    r->sizeDelta = {200, 100};
    canvas->transform().SetPosition({2, 3, 0});
    // At 0.01 the 200x100 canvas measures 2x1 world units, so its own units happen to match pixels
    // under this camera.
    canvas->transform().SetLocalScale({0.01f, 0.01f, 1});
    RectTransform* top =
        Element(scene, "Top", &canvas->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40});

    // Corner 0 is the bottom left and corner 2 the top right, in world units: the centre 2, 3 less
    // and plus half of 2x1.
    auto corners = r->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(corners[0].y, 2.5f, 1e-5f);
    EXPECT_NEAR(corners[2].x, 3.0f, 1e-5f);
    EXPECT_NEAR(corners[2].y, 3.5f, 1e-5f);
    // World 1, 2.5 is seen from a camera at 0, 0, the middle of the screen: 500 + 100 and 500 +
    // 250.
    ExpectRect(r->GetScreenRect(), {600, 750, 200, 100});
    ExpectRect(top->GetScreenRect(), {600, 810, 200, 40});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);

    cam->transform().SetPosition({2, 3, -10});  // the view follows the camera
    ExpectRect(r->GetScreenRect(), {400, 450, 200, 100});
    // With no active main camera there is nothing to project through, and the result is an empty
    // rectangle, not the last one seen.
    cam->SetActive(false);
    ExpectRect(r->GetScreenRect(), {0, 0, 0, 0});
}

}  // namespace
}  // namespace pellora
