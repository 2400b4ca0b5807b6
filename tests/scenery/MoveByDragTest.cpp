#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenery/MoveByDrag.h"

namespace pellora {
namespace {

// The camera shows 10 units of height on the 1280 x 720 default screen: 72 pixels per unit.
constexpr float PX = 72.0f;
constexpr float EPS = 1e-3f;

struct PanScene {
    explicit PanScene(bool withButtonBar = false) {
        GameObject* cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject->transform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>()->orthographicSize = 5.0f;
        pan = cameraObject->AddComponent<MoveByDrag>();
        camera = cameraObject;
        if (withButtonBar) {
            // A bar along the bottom 100 pixels, as the tower buttons are.
            GameObject* canvas = scene.CreateGameObject("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* bar = scene.CreateGameObject("ButtonBar", &canvas->transform());
            auto* rect = bar->AddComponent<RectTransform>();
            rect->SetAnchors({0, 0}, {1, 0});
            rect->pivot = {0.5f, 0.0f};
            rect->sizeDelta = {0, 100};
            bar->AddComponent<Image>();
        }
        runner.Frames(1);
    }
    Vec2 Position() const { return camera->transform().position().xy(); }

    Scene scene;
    HeadlessRunner runner{scene};
    InputDriver input{scene, runner};
    GameObject* camera = nullptr;
    MoveByDrag* pan = nullptr;
};

void ExpectAt(const PanScene& s, Vec2 expected) {
    EXPECT_NEAR(s.Position().x, expected.x, EPS);
    EXPECT_NEAR(s.Position().y, expected.y, EPS);
    EXPECT_EQ(s.camera->transform().position().z, -10.0f) << "panning never changes the camera's depth";
}

// --- following a drag ---------------------------------------------------------------------------------

TEST(MoveByDrag, FieldStaysUnderTheFinger) {
    struct Case {
        Vec2 from, to;
        float speed;
        bool touch;
    };
    const Case cases[] = {
        {{640, 360}, {640 + PX, 360}, 1.0f, false},  // one unit right: camera one unit left
        {{300, 500}, {300 - 2 * PX, 500 + PX}, 1.0f, false},
        {{640, 360}, {640, 360 - 3 * PX}, 1.0f, true},   // a finger on a phone
        {{900, 200}, {900 + PX, 200 + PX}, 2.0f, true},  // speed scales the movement
        {{640, 360}, {640 + PX, 360}, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.touch ? "touch" : "mouse") + " speed " + std::to_string(c.speed));
        PanScene s;
        s.pan->speed = c.speed;
        if (c.touch) {
            s.input.script().TouchBegin(0, c.from);
            s.input.Frames(1);
            for (int i = 1; i <= 8; ++i) {
                s.input.script().TouchMove(0, c.from + (c.to - c.from) * (static_cast<float>(i) / 8.0f));
                s.input.Frames(1);
            }
            s.input.script().TouchEnd(0, c.to);
            s.input.Frames(1);
        } else {
            s.input.Drag(c.from, c.to, 8);
        }
        ExpectAt(s, (c.from - c.to) * (c.speed / PX));
    }
}

TEST(MoveByDrag, EveryPixelCountsAndAPressAloneMovesNothing) {
    PanScene s(true);
    s.scene.Module<EventSystem>().SetPixelDragThreshold(10);
    // The pointer rests far away, then presses: the jump to the press is no drag.
    s.input.Move({50, 700});
    s.input.Frames(1);
    s.input.Click({640, 360});
    ExpectAt(s, {0, 0});
    // A movement smaller than the interface's drag threshold still pans: the field follows at once.
    s.input.Drag({640, 360}, {645, 360}, 1);
    ExpectAt(s, {-5.0f / PX, 0});
}

TEST(MoveByDrag, DragThatStartsOnTheInterfaceNeverPans) {
    PanScene s(true);
    s.input.Drag({640, 50}, {640 + 3 * PX, 400}, 10);
    ExpectAt(s, {0, 0});
    EXPECT_TRUE(s.pan->IsTouchCollidedWithUI());
    // The next press, on the field, pans again.
    s.input.Drag({640, 400}, {640 - PX, 400}, 4);
    ExpectAt(s, {1, 0});
    EXPECT_FALSE(s.pan->IsTouchCollidedWithUI());
    // Dragging from the field over the bar keeps panning: only where the press began counts.
    s.input.Drag({640, 400}, {640, 400 - 5 * PX}, 5);
    ExpectAt(s, {1, 5});
}

TEST(MoveByDrag, BoundsHoldTheCameraCentreInside) {
    // A level of 15 columns and 11 rows: bounds (-7, -5) to (7, 5).
    PanScene s;
    s.pan->SetBounds({-(15 / 2), -(11 / 2)}, {15 / 2, 11 / 2});
    ASSERT_TRUE(s.pan->HasBounds());
    EXPECT_EQ(s.pan->GetBoundsBottomLeft(), (Vec2{-7, -5}));
    EXPECT_EQ(s.pan->GetBoundsTopRight(), (Vec2{7, 5}));
    for (int i = 0; i < 3; ++i) s.input.Drag({1200, 360}, {100, 360}, 10);  // about 46 units to the right
    ExpectAt(s, {7, 0});
    for (int i = 0; i < 2; ++i) s.input.Drag({640, 700}, {640, 20}, 10);  // about 19 units up
    ExpectAt(s, {7, 5});
    s.input.Drag({100, 20}, {100 + 3 * PX, 20 + 2 * PX}, 6);  // back inside
    ExpectAt(s, {4, 3});
    for (int i = 0; i < 3; ++i) s.input.Drag({100, 20}, {1200, 700}, 10);
    ExpectAt(s, {-7, -5});
}

TEST(MoveByDrag, WithoutBoundsTheCameraGoesAnywhere) {
    PanScene s;
    for (int i = 0; i < 3; ++i) s.input.Drag({1200, 360}, {100, 360}, 10);
    ExpectAt(s, {3 * 1100 / PX, 0});
}

// --- scrolling at the edges while something is dragged
// ------------------------------------------------------

TEST(MoveByDrag, PointerNearAnEdgeScrollsTwoUnitsPerSecond) {
    struct Case {
        const char* where;
        Vec2 fraction;  // of the screen: 0 at the left and bottom
        float speed;
        Vec2 expected;  // after one second of game time
    };
    const Case cases[] = {
        {"left", {0.10f, 0.5f}, 1.0f, {-2, 0}},
        {"right", {0.90f, 0.5f}, 1.0f, {2, 0}},
        {"top", {0.5f, 0.80f}, 1.0f, {0, 2}},
        {"top left corner", {0.10f, 0.80f}, 1.0f, {-2, 2}},
        {"top right corner", {0.95f, 0.95f}, 1.0f, {2, 2}},
        {"middle", {0.5f, 0.5f}, 1.0f, {0, 0}},
        {"just inside the side zones", {0.18f, 0.65f}, 1.0f, {0, 0}},
        {"right at double speed", {0.90f, 0.5f}, 2.0f, {4, 0}},
        {"bottom, straight from the button bar", {0.5f, 0.05f}, 1.0f, {0, 0}},
        // The first tower buttons lie in the left zone: a drag starting there does not scroll.
        {"left, still over the button bar", {0.05f, 0.1f}, 1.0f, {0, 0}},
        {"right, still over the button bar", {0.95f, 0.15f}, 1.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        PanScene s;
        s.pan->speed = c.speed;
        s.pan->SetActive(false);
        s.input.Move({c.fraction.x * 1280.0f, c.fraction.y * 720.0f});
        s.input.Frames(1);
        s.runner.GameSeconds(MoveByDrag::EDGE_REST_SECONDS);
        const Vec2 start = s.Position();
        s.runner.GameSeconds(1.0);
        EXPECT_NEAR(s.Position().x - start.x, c.expected.x, 0.05f);
        EXPECT_NEAR(s.Position().y - start.y, c.expected.y, 0.05f);
    }
}

TEST(MoveByDrag, EdgeScrollingWaitsUntilThePointerHasRestedAtTheEdge) {
    PanScene s;
    s.pan->SetActive(false);
    s.input.Move({640, 400});
    s.input.Frames(1);
    // Passing through the right zone on the way to a plot near it moves nothing.
    s.input.Move({1200, 400});
    s.runner.GameSeconds(MoveByDrag::EDGE_REST_SECONDS * 0.75);
    s.input.Move({900, 400});
    s.input.Frames(1);
    ExpectAt(s, {0, 0});
    // Back into it, then across to the left zone: the rest starts again there.
    s.input.Move({1200, 400});
    s.runner.GameSeconds(MoveByDrag::EDGE_REST_SECONDS * 0.75);
    s.input.Move({60, 400});
    s.runner.GameSeconds(MoveByDrag::EDGE_REST_SECONDS * 0.75);
    ExpectAt(s, {0, 0});
    // Held there, it scrolls once the rest is over.
    s.runner.GameSeconds(MoveByDrag::EDGE_REST_SECONDS * 0.5 + 1.0);
    EXPECT_NEAR(s.Position().x, -2.0f * (1.0f + MoveByDrag::EDGE_REST_SECONDS * 0.25f), 0.05f);
}

TEST(MoveByDrag, BottomScrollsOnlyAfterThePointerLeftTheStartArea) {
    PanScene s;
    s.pan->SetActive(false);
    s.input.Move({640, 30});  // bottom 10 %, where drags start
    s.runner.GameSeconds(0.5);
    ExpectAt(s, {0, 0});
    EXPECT_FALSE(s.pan->HasLeftStartDragArea());
    s.input.Move({640, 0.3f * 720});  // above a fifth of the height
    s.input.Frames(1);
    EXPECT_TRUE(s.pan->HasLeftStartDragArea());
    s.input.Move({640, 30});
    s.input.Frames(1);
    s.runner.GameSeconds(MoveByDrag::EDGE_REST_SECONDS);
    const float y = s.Position().y;
    s.runner.GameSeconds(1.0);
    EXPECT_NEAR(s.Position().y - y, -2.0f, 0.05f);
    // Once out of the bar the side zones work down there too.
    s.input.Move({30, 100});
    s.input.Frames(1);
    s.runner.GameSeconds(MoveByDrag::EDGE_REST_SECONDS);
    const float x = s.Position().x;
    s.runner.GameSeconds(1.0);
    EXPECT_NEAR(s.Position().x - x, -2.0f, 0.05f);
    // The next drag starts afresh.
    s.pan->SetActive(true);
    s.pan->SetActive(false);
    EXPECT_FALSE(s.pan->HasLeftStartDragArea());
    const float again = s.Position().y;
    s.runner.GameSeconds(0.5);
    EXPECT_NEAR(s.Position().y, again, EPS);
}

TEST(MoveByDrag, EdgeScrollingStopsAtTheBoundsAndIgnoresDrags) {
    PanScene s;
    s.pan->SetBounds({-1, -1}, {1, 1});
    s.pan->SetActive(false);
    s.input.Move({1270, 710});
    s.runner.GameSeconds(3.0);
    ExpectAt(s, {1, 1});
    // While a tower is dragged, the press does not pan the field.
    s.input.Drag({640, 360}, {640 + 2 * PX, 360}, 4);
    ExpectAt(s, {1, 1});
}

TEST(MoveByDrag, MoveByVectorUsesSpeedAndStartLogsTheScreen) {
    LogCapture log;
    PanScene s;
    EXPECT_TRUE(log.Contains("Camera = 1280 720"));
    s.pan->speed = 3.0f;
    s.pan->MoveByVector({1.0f, -0.5f});
    ExpectAt(s, {3.0f, -1.5f});
}

}  // namespace
}  // namespace pellora
