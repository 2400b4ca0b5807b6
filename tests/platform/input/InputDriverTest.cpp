/*
 * Checks the driver that plays a user in headless runs: it finds objects on the screen by name,
 * then clicks, drags or presses keys while running the frames each gesture needs. A gesture
 * changes the input state, the frames carry it to the interface, and a probe on the button notes
 * the events that arrive. Counting frames matters as much as the events, because recorded steps
 * rely on how long a gesture takes. The last test swaps the runner for callbacks, so that a run
 * can end halfway through a gesture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObjects.h"

namespace pellora {
namespace {

// What a drag button hears, and every key frame it sees.
class Probe : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    // Events in the order they arrived, so one comparison checks both their number and their
    // sequence.
    std::vector<std::string> heard;
    std::vector<Vec2> dragged;
    // Frame numbers rather than a count, so a test can tell in which frame the press was seen and
    // that it was seen once.
    std::vector<int64_t> escapeFrames;
    void OnPointerDown(PointerEventData&) override { heard.push_back("down"); }
    void OnDrag(PointerEventData& d) override {
        heard.push_back("drag");
        dragged.push_back(d.position);
    }
    void OnPointerUp(PointerEventData&) override { heard.push_back("up"); }

protected:
    void Update() override {
        // GetKeyDown is true in the frame of the press alone; a key merely held would not add
        // further entries.
        if (scene().Module<Input>().GetKeyDown("Escape")) escapeFrames.push_back(time().frameCount());
    }
};

struct DriverFixture : ::testing::Test {
    Scene scene;
    HeadlessRunner runner{scene};
    // Built from the scene and the runner, so it has to stay below both.
    InputDriver input{scene, runner};
    Camera* camera = nullptr;

    void SetUp() override {
        scene.Module<Screen>().SetResolution(800, 600);
        GameObject* cam = scene.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // Size 3 is half the view height: 6 units over 600 pixels. With the camera at the origin,
        // world (0, 0) is pixel (400, 300).
        camera->orthographicSize = 3;  // 100 px per unit
    }
};

TEST_F(DriverFixture, FindsInterfaceElementsAndLevelObjectsOnTheScreen) {
    Canvas* hud = CreateCanvas(scene, "Hud");
    Button* pause = CreateButton(scene, "PauseButton", &hud->transform());
    auto* r = pause->GetComponent<RectTransform>();
    // Anchored and pivoted at the top right corner, the 80 x 60 button covers 720..800 by
    // 540..600, so its centre is (760, 570).
    r->SetAnchors({1, 1}, {1, 1});
    r->pivot = {1, 1};
    r->sizeDelta = {80, 60};
    GameObject* crystal = scene.CreateGameObject("Crystal");
    // 1.5 units right and 2 down from the centre: 400 + 150 and 300 - 200, pixel (550, 100).
    crystal->transform().SetPosition({1.5f, -2, -1});
    Canvas* panel = CreateCanvas(scene, "TowerPanel", RenderMode::WorldSpace);
    panel->transform().SetPosition({-2, 1, 0});
    // At this scale 100 canvas units make one world unit. The panel stands at (-2, 1), which is
    // pixel (200, 400), and its button sits in the middle of it.
    panel->transform().SetLocalScale({0.01f, 0.01f, 1});
    CreateButton(scene, "SellButton", &panel->transform());

    struct Case {
        const char* name;
        Vec2 at;
    } cases[] = {{"PauseButton", {760, 570}}, {"Crystal", {550, 100}}, {"SellButton", {200, 400}}};
    for (const Case& c : cases) {
        auto at = input.ObjectScreenPoint(c.name);
        ASSERT_TRUE(at.has_value()) << c.name << ": " << input.lastError();
        EXPECT_NEAR(at->x, c.at.x, 1e-3f) << c.name;
        EXPECT_NEAR(at->y, c.at.y, 1e-3f) << c.name;
    }

    crystal->SetActive(false);
    EXPECT_FALSE(input.ObjectScreenPoint("Crystal").has_value());
    EXPECT_EQ(input.lastError(), "no active object named \"Crystal\"");
    EXPECT_FALSE(input.ClickObject("NoSuchButton"));
    EXPECT_EQ(input.lastError(), "no active object named \"NoSuchButton\"");
    EXPECT_EQ(runner.frames(), 0) << "a failed gesture does not tick";

    // Without a camera a world position has no pixel, while a screen canvas is laid out in pixels
    // already.
    camera->gameObject().SetActive(false);
    EXPECT_FALSE(input.ClickWorld({0, 0, 0}));
    EXPECT_EQ(input.lastError(), "no active camera to see the level through");
    EXPECT_FALSE(input.ObjectScreenPoint("SellButton").has_value()) << "a world panel needs a camera too";
    EXPECT_TRUE(input.ObjectScreenPoint("PauseButton").has_value()) << "the screen's interface does not";
}

TEST_F(DriverFixture, GesturesTickTheFramesTheyNeed) {
    Canvas* hud = CreateCanvas(scene, "Hud");
    int clicks = 0;
    Button* buy = CreateButton(scene, "BuyButton", &hud->transform());
    buy->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(input.ClickObject("BuyButton"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(runner.frames(), 2) << "a frame with the press, a frame with the release";

    // A tower button dragged onto the field in four moves.
    auto* probe = buy->gameObject().AddComponent<Probe>();
    // World (2, 2) is pixel (400 + 200, 300 + 200). The six frames are one for the press, four for
    // the moves and one for the release.
    ASSERT_TRUE(input.DragObjectToWorld("BuyButton", {2, 2, 0}, 4));
    EXPECT_EQ(runner.frames(), 2 + 6);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"down", "drag", "drag", "drag", "drag", "up"}));
    EXPECT_EQ(probe->dragged.back(), Vec2(600, 500));
    EXPECT_EQ(scene.Module<Input>().mousePosition(), Vec2(600, 500));
    EXPECT_EQ(clicks, 1) << "released over the field, not over the button";

    input.PressKey("Escape");
    // Eight frames have run so far, so the key goes down in the ninth.
    EXPECT_EQ(probe->escapeFrames, (std::vector<int64_t>{9}));
    EXPECT_FALSE(scene.Module<Input>().GetKey("Escape"));
}

// The one pointer every headless run drives: the same drag with a mouse and with a finger is heard
// alike by the element, and the finger reads as a touch on the way.
TEST_F(DriverFixture, ADragIsHeardAlikeWithAMouseAndAFinger) {
    for (PointerKind kind : {PointerKind::Mouse, PointerKind::Finger}) {
        SCOPED_TRACE(kind == PointerKind::Mouse ? "mouse" : "finger");
        // Hides the fixture's scene on purpose of the loop: each pointer kind gets a fresh scene,
        // with frame counts from zero and no input left over.
        Scene scene;
        HeadlessRunner runner{scene};
        InputDriver driver{scene, runner};
        driver.SetPointer(kind);
        scene.Module<Screen>().SetResolution(800, 600);
        Canvas* hud = CreateCanvas(scene, "Hud");
        Button* button = CreateButton(scene, "TowerButton", &hud->transform());
        auto* probe = button->gameObject().AddComponent<Probe>();
        const Vec2 from = driver.ObjectScreenPoint("TowerButton").value();
        const Vec2 to = from + Vec2(300, 200);

        bool touching = false;
        // Presses and moves but does not let go, which leaves a moment to look at the touch while
        // it is still down.
        driver.PressAndMove(
            from, [&]() { return to; }, 3);
        touching = scene.Module<Input>().touchCount() == 1;
        driver.Release(to);
        // Release alone adds no frame to the count; this one delivers the "up".
        driver.Frames(1);

        EXPECT_EQ(touching, kind == PointerKind::Finger);
        EXPECT_EQ(runner.frames(), 1 + 3 + 1);
        EXPECT_EQ(probe->heard, (std::vector<std::string>{"down", "drag", "drag", "drag", "up"}));
        EXPECT_EQ(probe->dragged.back(), to);
        EXPECT_EQ(scene.Module<Input>().mousePosition(), to) << "a finger drives the primary pointer too";
    }
}

// A run that ends in the middle of a drag (the level is won while a tower is carried) stops the
// gesture where it is: no frame is run after the end, and nothing is released.
TEST(InputDriverRun, AGestureStopsOnceTheRunHasEnded) {
    Scene scene;
    HeadlessRunner runner{scene};
    // Shared by both callbacks below through references: the first raises it, the second reads it
    // to decide whether the run is over.
    int framesRun = 0;
    InputDriver driver{scene,
                       [&](int frames) {
                           // Counts frame by frame, so the end is noticed at exactly the fourth
                           // frame.
                           for (int i = 0; i < frames; ++i) runner.Frames(1), ++framesRun;
                       },
                       [&]() { return framesRun >= 4; }};
    int asked = 0;
    // The target is asked again for each step, since it may move during a drag. The count of
    // askings therefore equals the steps taken.
    driver.Drag({10, 10}, [&]() {
        ++asked;
        return Vec2(100, 100);
    });
    EXPECT_EQ(framesRun, 4) << "the press frame and three of the twelve steps";
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(scene.Module<Input>().GetMouseButton(0)) << "still held: the run ended, nobody let go";
}

}  // namespace
}  // namespace pellora
