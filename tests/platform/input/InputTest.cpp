/*
 * Checks how queued input events become the state that a frame sees. A ScriptedInput holds the
 * events; at the start of a tick Input takes some of them and fixes pointer, key and touch state
 * for the whole frame. No control may change twice in one frame, so a fast press and release
 * spread over two. The last part sends presses into the level, where the nearest handler under the
 * pointer takes the press and also gets its release.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/input/IWorldPointerHandler.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

namespace pellora {
namespace {

// A scene with input fed by a script.
struct Rig {
    // The scene is declared first because input is a reference to a module inside it. The script
    // is shared with Input, so a test can go on pushing events after handing it over.
    Scene scene;
    Input& input = scene.Module<Input>();
    std::shared_ptr<ScriptedInput> script = std::make_shared<ScriptedInput>();
    Rig() { input.SetSource(script); }

    // Ticks one frame and tells its pointer and key state in a few words, e.g. "down(10,20) U-down".
    std::string Frame() {
        // The tick comes first: events pushed before this call are taken in by it, and the text
        // below describes their effect.
        scene.Tick(1.0f / 60.0f);
        std::ostringstream out;
        Vec2 p = input.mousePosition();
        std::string at =
            "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
        if (input.GetMouseButtonDown(0)) out << "down" << at << " ";
        if (input.GetMouseButtonUp(0)) out << "up" << at << " ";
        // The button also counts as pressed in its first frame. Leaving that frame out makes it
        // read "down" instead of "down" and "held" together.
        if (input.GetMouseButton(0) && !input.GetMouseButtonDown(0)) out << "held" << at << " ";
        for (const char* k : {"U", "Escape"}) {
            if (input.GetKeyDown(k)) out << k << "-down ";
            if (input.GetKeyUp(k)) out << k << "-up ";
        }
        std::string s = out.str();
        // Takes off the space after the last word. The check is needed because pop_back on an
        // empty string is undefined.
        if (!s.empty()) s.pop_back();
        return s;
    }
};

TEST(InputLatch, PressIsDownOnlyInItsFirstFrameAndUpOnlyInTheReleaseFrame) {
    Rig rig;
    rig.script->Press({10, 20});
    EXPECT_EQ(rig.Frame(), "down(10,20)");
    EXPECT_TRUE(rig.input.GetMouseButton(0));
    EXPECT_EQ(rig.Frame(), "held(10,20)");
    rig.script->Move({30, 40});
    EXPECT_EQ(rig.Frame(), "held(30,40)");
    // From (10, 20) to (30, 40), the movement since the frame before; it falls back to zero once a
    // frame brings no move.
    EXPECT_EQ(rig.input.mousePositionDelta(), Vec2(20, 20));
    rig.script->Release({30, 40});
    EXPECT_EQ(rig.Frame(), "up(30,40)");
    EXPECT_FALSE(rig.input.GetMouseButton(0));
    EXPECT_EQ(rig.Frame(), "");
    EXPECT_EQ(rig.input.mousePositionDelta(), Vec2(0, 0));
    EXPECT_FALSE(rig.input.GetMouseButton(7)) << "buttons the game does not know read as never pressed";
}

TEST(InputLatch, EventsQueuedTogetherAreSpreadSoEachFrameSeesOneChangePerControl) {
    using E = InputEvent;
    // All events of a row are queued before its first frame. A frame takes them from the front
    // until one would change a control that has already changed in it; that event and those behind
    // it wait. For a press, a release and U, frame one takes the press, and frame two takes the
    // release and U together. Moves before a press share its frame, while moves after it wait, so
    // the press keeps its own position.
    struct Case {
        const char* name;
        std::vector<InputEvent> events;
        std::vector<std::string> frames;
    } cases[] = {
        {"a quick click", {E::PointerDown({5, 5}), E::PointerUp({5, 5})}, {"down(5,5)", "up(5,5)", ""}},
        {"a press happens where it was made",
         {E::PointerDown({1, 1}), E::PointerMove({2, 2}), E::PointerMove({3, 3}), E::PointerUp({3, 3})},
         {"down(1,1)", "up(3,3)", ""}},
        {"a move before the press goes with it",
         {E::PointerMove({7, 8}), E::PointerDown({7, 8}), E::PointerUp({9, 9})},
         {"down(7,8)", "up(9,9)"}},
        {"a key tapped twice",
         {E::KeyDown("U"), E::KeyUp("U"), E::KeyDown("U"), E::KeyUp("U")},
         {"U-down", "U-up", "U-down", "U-up", ""}},
        {"different controls share a frame",
         {E::PointerDown({4, 4}), E::KeyDown("Escape"), E::KeyUp("Escape")},
         {"down(4,4) Escape-down", "held(4,4) Escape-up"}},
        {"order is kept: a key waits behind the click before it",
         {E::PointerDown({1, 1}), E::PointerUp({1, 1}), E::KeyDown("U")},
         {"down(1,1)", "up(1,1) U-down"}},
        {"auto-repeat and stray releases change nothing",
         {E::KeyUp("U"), E::KeyDown("U"), E::KeyDown("U"), E::KeyDown("U")},
         {"U-down", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row, so no key or button stays down from the row before.
        Rig rig;
        for (const auto& e : c.events) rig.script->Push(e);
        std::vector<std::string> seen;
        // Runs as many frames as the row lists. A closing "" in a row shows that the frame after
        // the last change is quiet.
        for (size_t i = 0; i < c.frames.size(); ++i) seen.push_back(rig.Frame());
        EXPECT_EQ(seen, c.frames);
        // Repeated downs and stray releases must be used up too, not just ignored and left in the
        // queue.
        EXPECT_EQ(rig.input.pendingCount(), 0);
    }
}

// Reads the input in Update, and on one frame pushes an event of its own.
class Reader : public Component {
public:
    Reader(Input* input, ScriptedInput* script) : _input(input), _script(script) {}
    std::vector<bool> escapeDown;
    // Compared with a count that starts at 1, so -1 means no push at all.
    int pushOnFrame = -1;

protected:
    void Update() override {
        // Read before the push, and once per frame, so index n holds what frame n + 1 saw.
        escapeDown.push_back(_input->GetKeyDown("Escape"));
        if (static_cast<int>(escapeDown.size()) == pushOnFrame) _script->KeyDown("Escape");
    }

private:
    Input* _input;
    ScriptedInput* _script;
};

TEST(InputLatch, EverythingInAFrameSeesTheStateLatchedAtItsStart) {
    Rig rig;
    auto* first = rig.scene.CreateGameObject("first")->AddComponent<Reader>(&rig.input, rig.script.get());
    auto* second = rig.scene.CreateGameObject("second")->AddComponent<Reader>(&rig.input, rig.script.get());
    first->pushOnFrame = 2;  // a key arriving in the middle of frame 2...
    for (int i = 0; i < 4; ++i) rig.scene.Tick(0.02f);
    // The push comes in frame 2, so index 2, frame 3, is the first to see it, and the down state
    // is gone in frame 4. If events took effect at once, a component updated later in frame 2
    // would already read true, and the two lists would differ.
    EXPECT_EQ(first->escapeDown, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(second->escapeDown, first->escapeDown) << "...is seen by nobody until frame 3";
}

TEST(InputTouch, FirstFingerDrivesThePointerAndReportsItsMovement) {
    Rig rig;
    // Finger 3 is listed at index 0: GetTouch takes a position in the list, not a finger's id.
    rig.script->TouchBegin(3, {100, 100});
    rig.Frame();
    ASSERT_EQ(rig.input.touchCount(), 1);
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(rig.input.GetTouch(0).fingerId, 3);
    EXPECT_TRUE(rig.input.GetMouseButtonDown(0));

    // Two moves fall into one frame and are added up: from (100, 100) to (120, 90) makes (20,
    // -10). Moves change no pressed state, so they need not be spread over frames.
    rig.script->TouchMove(3, {110, 95});
    rig.script->TouchMove(3, {120, 90});
    rig.script->TouchBegin(4, {500, 500});  // a second finger: a touch, but not the pointer
    rig.Frame();
    ASSERT_EQ(rig.input.touchCount(), 2);
    Touch t = rig.input.GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, Vec2(20, -10)) << "the whole frame's movement";
    EXPECT_EQ(rig.input.mousePosition(), Vec2(120, 90));
    EXPECT_EQ(rig.input.GetTouch(1).phase, TouchPhase::Began);

    // No new events: the finger is still listed, now as stationary with no movement.
    rig.Frame();
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(rig.input.GetTouch(0).deltaPosition, Vec2(0, 0));

    // A lifted finger stays listed for the frame in which it ends, so that its end can be seen. It
    // leaves in the next frame, and finger 4 moves down to index 0.
    rig.script->TouchEnd(3, {120, 90});
    rig.Frame();
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(rig.input.GetMouseButtonUp(0));
    rig.Frame();
    EXPECT_EQ(rig.input.touchCount(), 1);
    EXPECT_EQ(rig.input.GetTouch(0).fingerId, 4);
    EXPECT_FALSE(rig.input.GetMouseButton(0)) << "the second finger does not take over the pointer";
    EXPECT_EQ(rig.input.GetTouch(5).fingerId, -1) << "asking past the end gives an empty touch";
}

TEST(InputTouch, AMouseIsNoTouchUnlessAskedToPlayOne) {
    Rig rig;
    rig.script->Press({10, 10});
    rig.Frame();
    EXPECT_EQ(rig.input.touchCount(), 0);

    // Takes effect without a tick: the press already latched in this frame now reads as a touch
    // that has just begun.
    rig.input.simulateTouchWithMouse = true;
    EXPECT_EQ(rig.input.touchCount(), 1);
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Began);
    rig.script->Move({14, 7});
    rig.Frame();
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Moved);
    // (14, 7) less (10, 10). The y axis keeps its sign, so a move down gives a negative value.
    EXPECT_EQ(rig.input.GetTouch(0).deltaPosition, Vec2(4, -3));
    rig.script->Release({14, 7});
    rig.Frame();
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Ended);
    // As with a real finger, the ended touch is gone one frame later.
    rig.Frame();
    EXPECT_EQ(rig.input.touchCount(), 0);
}

TEST(InputKeys, NamesScriptsMayUse) {
    for (const char* k : {"Escape", "U", "J", "S", "LeftShift", "Space", "1", "Z"})
        EXPECT_TRUE(KeyNames::IsKnown(k)) << k;
    // Names are matched with their case, a shift key must name its side, and the empty name is
    // refused.
    for (const char* k : {"", "escape", "Shift", "AA"}) EXPECT_FALSE(KeyNames::IsKnown(k)) << k;
}

// Notes the world presses it hears.
class FieldArea : public Component, public IWorldPointerHandler {
public:
    std::vector<std::string> heard;
    void OnWorldPointerDown() override { heard.push_back("down"); }
    void OnWorldPointerUp() override { heard.push_back("up"); }
};

struct WorldPressFixture : ::testing::Test {
    Rig rig;
    Camera* camera = nullptr;
    void SetUp() override {
        GameObject* cam = rig.scene.CreateGameObject("cam");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        // The camera's size is left at its default, and the scale noted below depends on it.
        camera = cam->AddComponent<Camera>();
        rig.scene.Module<Screen>().SetResolution(1000, 1000);  // 10 x 10 units: 100 px per unit
    }
    // Puts a box collider and a handler on one object: the collider is what the press hits, the
    // handler is what hears it. The box is centred on the given point.
    FieldArea* Area(const char* name, Vec3 at, Vec2 size) {
        GameObject* o = rig.scene.CreateGameObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider2D>(size);
        return o->AddComponent<FieldArea>();
    }
    // Lets the tests be written in world units. It works on the camera component directly, so it
    // can still be used after the camera's object is switched off.
    Vec2 ScreenAt(Vec2 world) { return camera->WorldToScreenPoint(world).xy(); }
};

TEST_F(WorldPressFixture, PressOnAColliderAndItsReleaseAnywhere) {
    FieldArea* field = Area("field", {0, 0, 0}, {6, 6});
    // The field reaches 3 units from its centre in each direction, so (1, 1) is on it, while (4.5,
    // 4.5) is off it but still on the screen.
    rig.script->Press(ScreenAt({1, 1}));
    rig.Frame();
    EXPECT_EQ(field->heard, (std::vector<std::string>{"down"}));
    rig.script->Move(ScreenAt({4.5f, 4.5f}));
    rig.Frame();
    rig.script->Release(ScreenAt({4.5f, 4.5f}));  // off the field: the drop still belongs to it
    rig.Frame();
    EXPECT_EQ(field->heard, (std::vector<std::string>{"down", "up"}));

    // Pressed outside and released inside. Both events are queued at once, so two frames are
    // needed to play them.
    rig.script->Press(ScreenAt({4, -4}));
    rig.script->Release(ScreenAt({0, 0}));
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(field->heard.size(), 2u) << "a press that began off the field is not the field's";
}

TEST_F(WorldPressFixture, TheHandlerNearestTheCameraTakesThePress) {
    FieldArea* field = Area("field", {0, 0, 0}, {6, 6});
    // One unit nearer to the camera at z -10 than the field: 9 against 10. It covers 0.5 to 1.5 on
    // both axes, so the press at (1, 1) lies over both.
    FieldArea* item = Area("crystal", {1, 1, -1}, {1, 1});
    GameObject* plain = rig.scene.CreateGameObject("enemy");  // a collider without a handler is no obstacle
    // Nearer to the camera than the field at the point (-1, -1). The press there must look past it
    // to the first collider that has a handler.
    plain->transform().SetPosition({-1, -1, -5});
    plain->AddComponent<CircleCollider2D>(0.5f);

    rig.script->Press(ScreenAt({1, 1}));
    rig.script->Release(ScreenAt({1, 1}));
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(item->heard, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(field->heard.empty());

    // Left held on purpose: its release comes further down, after the camera has gone.
    rig.script->Press(ScreenAt({-1, -1}));
    rig.Frame();
    EXPECT_EQ(field->heard, (std::vector<std::string>{"down"}));

    item->gameObject().SetActive(false);
    camera->gameObject().SetActive(false);
    // The release still reaches the field, because it goes to whoever took the press and needs no
    // new look through the camera. The press after it does need one, so it finds nothing, even
    // though (0, 0) is on the field.
    rig.script->Release(ScreenAt({-1, -1}));
    rig.script->Press(ScreenAt({0, 0}));
    // Two frames, since the release and the new press change the same button.
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(field->heard, (std::vector<std::string>{"down", "up"}))
        << "with no camera nothing in the level is pressed";
}

}  // namespace
}  // namespace pellora
