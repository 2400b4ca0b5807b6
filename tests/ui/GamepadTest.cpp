#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "app/HeadlessSession.h"
#include "content/LevelSnapshot.h"
#include "content/menu/MenuScene.h"
#include "menu/MenuSceneFixture.h"
#include "platform/core/Scene.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/input/Input.h"
#include "platform/sdl/SdlGamepads.h"
#include "platform/services/TestServices.h"
#include "platform/storage/TemporaryFolder.h"
#include "platform/ui/RectTransform.h"
#include "ui/GamepadPointer.h"
#include "ui/UiText.h"

namespace pellora {
namespace {

using B = GamepadButton;

// A press and a release of a pad button, a frame each, and a frame for what they caused.
void Tap(ScriptedInput& pad, std::function<void(int)> frames, B button) {
    pad.Push(InputEvent::GamepadDown(button));
    frames(1);
    pad.Push(InputEvent::GamepadUp(button));
    frames(3);
}

// --- the engine: buttons, sticks, arrival and departure --------------------------------------------

TEST(GamepadInput, ButtonsHaveEdgesSticksReadAsTheyAreAndTheLastPadGoneLetsGo) {
    Scene scene;
    auto source = std::make_shared<ScriptedInput>();
    Input& in = scene.Module<Input>();
    in.SetSource(source);
    EXPECT_FALSE(in.gamepadConnected());
    source->Push(InputEvent::GamepadAdded(7));
    source->Push(InputEvent::GamepadDown(B::A));
    source->Push(InputEvent::GamepadAxisMoved(GamepadAxis::LeftY, 0.8f));
    in.Latch();
    EXPECT_TRUE(in.gamepadConnected());
    EXPECT_TRUE(in.GetPadButtonDown(B::A));
    EXPECT_TRUE(in.GetPadButton(B::A));
    EXPECT_FLOAT_EQ(in.PadAxis(GamepadAxis::LeftY), 0.8f);
    EXPECT_EQ(in.lastDevice(), InputDevice::Gamepad);
    in.Latch();
    EXPECT_FALSE(in.GetPadButtonDown(B::A)) << "down for one frame only";
    EXPECT_TRUE(in.GetPadButton(B::A));

    // A mouse takes over; the game's own pointer moves do not count as the mouse.
    in.Inject(InputEvent::PointerMove({5, 5}));
    in.Latch();
    EXPECT_EQ(in.lastDevice(), InputDevice::Gamepad);
    source->Push(InputEvent::PointerMove({9, 9}));
    in.Latch();
    EXPECT_EQ(in.lastDevice(), InputDevice::Mouse);

    // A stick beyond its range or not a number reads in range; the pad pulled out lets go.
    source->Push(InputEvent::GamepadAxisMoved(GamepadAxis::RightX, 7.0f));
    source->Push(InputEvent::GamepadAxisMoved(GamepadAxis::RightY, std::nanf("")));
    in.Latch();
    EXPECT_FLOAT_EQ(in.PadAxis(GamepadAxis::RightX), 1.0f);
    EXPECT_FLOAT_EQ(in.PadAxis(GamepadAxis::RightY), 0.0f);
    source->Push(InputEvent::GamepadRemoved(7));
    in.Latch();
    EXPECT_FALSE(in.gamepadConnected());
    EXPECT_TRUE(in.GetPadButtonUp(B::A));
    EXPECT_FALSE(in.GetPadButton(B::A));
    EXPECT_FLOAT_EQ(in.PadAxis(GamepadAxis::LeftY), 0.0f);
}

// SDL's controller events as the desktop reports them, in the engine's standard layout.
TEST(GamepadInput, TheDesktopMapsSdlsControllerEvents) {
    struct Case {
        SDL_Event event;
        std::vector<InputEventType> types;
        int button;
        float value;
    };
    auto button = [](Uint32 type, Uint8 b) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = b;
        return e;
    };
    auto axis = [](Uint8 a, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = a;
        e.caxis.value = v;
        return e;
    };
    const std::vector<Case> cases = {
        {button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
         {InputEventType::GamepadDown},
         int(B::A),
         0},
        {button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
         {InputEventType::GamepadUp},
         int(B::DPadLeft),
         0},
        {button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
         {InputEventType::GamepadDown},
         int(B::Start),
         0},
        {button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE), {}, 0, 0},
        // SDL counts a stick's y down; the engine up.
        {axis(SDL_CONTROLLER_AXIS_LEFTY, -32768),
         {InputEventType::GamepadAxisMoved},
         int(GamepadAxis::LeftY),
         1.0f},
        {axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767),
         {InputEventType::GamepadAxisMoved},
         int(GamepadAxis::RightX),
         1.0f},
        {axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000),
         {InputEventType::GamepadDown},
         int(B::RightTrigger),
         0},
        {axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1000), {InputEventType::GamepadUp}, int(B::LeftTrigger), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.type);
        const std::vector<InputEvent> out = SdlGamepads::Translate(c.event);
        ASSERT_EQ(out.size(), c.types.size());
        if (out.empty()) continue;
        EXPECT_EQ(out[0].type, c.types[0]);
        EXPECT_EQ(out[0].button, c.button);
        EXPECT_FLOAT_EQ(out[0].value, c.value);
    }
}

// The prompts name the press the player last made: a finger taps, a mouse clicks, a pad presses A.
TEST(GamepadInput, PromptsNameThePadsButtonWhileItIsTheLastDeviceUsed) {
    TestServices services;
    Scene scene;
    auto source = std::make_shared<ScriptedInput>();
    Input& in = scene.Module<Input>();
    in.SetSource(source);
    struct Case {
        std::vector<InputEvent> events;
        const char* prompt;
    };
    const std::vector<Case> cases = {
        {{InputEvent::PointerMove({1, 1})}, "Click to continue"},
        {{InputEvent::GamepadAdded(0), InputEvent::GamepadDown(B::A)}, "Press A to continue"},
        {{InputEvent::TouchBegin(1, {2, 2})}, "Tap to continue"},
        {{InputEvent::TouchEnd(1, {2, 2}), InputEvent::GamepadUp(B::A), InputEvent::GamepadDown(B::B)},
         "Press A to continue"},
        {{InputEvent::GamepadRemoved(0)}, "Tap to continue"},
    };
    for (const Case& c : cases) {
        for (const InputEvent& e : c.events) source->Push(e);
        in.Latch();
        in.Latch();
        EXPECT_EQ(UiText::LocalisedForDevice("tap_to_continue", in), c.prompt);
    }
}

// --- the game with a pad ---------------------------------------------------------------------------

struct PadGame : ::testing::Test {
    TemporaryFolder data;
    HeadlessSession session{HeadlessSessionOptions{.level = 7, .dataDir = data.Path()}};
    ScriptedInput* pad = nullptr;

    void SetUp() override {
        session.Start();
        session.Tick(2);
        pad = &session.input().script();
        pad->Push(InputEvent::GamepadAdded(0));
        session.Tick(1);
    }
    void Frames(int n) { session.Tick(n); }
    void Press(B button) {
        Tap(
            *pad, [this](int n) { Frames(n); }, button);
    }
    GamepadPointer* Pointer() { return session.scene().FindObjectOfType<GamepadPointer>(); }
    Rect ScreenRect(std::string_view name) {
        GameObject* o = session.scene().Find(name);
        return o ? o->GetComponent<RectTransform>()->GetScreenRect() : Rect{};
    }
};

// The shoulder button goes to a tower button, A picks the tower up, the d-pad carries it to the
// plot above and A builds it there; B carries the next one back unbuilt. Start pauses, B resumes.
TEST_F(PadGame, AShoulderAPlotAndABuildATowerAndBTakesItBack) {
    const LevelSnapshot before = ReadLevelSnapshot(session.scene());
    Press(B::RightShoulder);
    ASSERT_NE(Pointer(), nullptr);
    EXPECT_TRUE(Pointer()->Shown());
    EXPECT_TRUE(ScreenRect("TowerButton1").Contains(Pointer()->Position()));
    GameObject* ring = session.scene().Find("GamepadFocus");
    ASSERT_NE(ring, nullptr) << "the focus frame shows around the tower button";

    Press(B::A);
    EXPECT_TRUE(Pointer()->Carrying());
    Press(B::DPadUp);
    Press(B::DPadUp);
    Press(B::A);
    Frames(5);
    const LevelSnapshot built = ReadLevelSnapshot(session.scene());
    ASSERT_EQ(built.towers.size(), before.towers.size() + 1) << built.notice;
    EXPECT_LT(built.gold, before.gold);

    Press(B::RightShoulder);
    Press(B::A);
    Press(B::DPadUp);
    Press(B::B);
    Frames(5);
    const LevelSnapshot taken = ReadLevelSnapshot(session.scene());
    EXPECT_EQ(taken.towers.size(), built.towers.size()) << "B takes the tower back unbuilt";
    EXPECT_EQ(taken.gold, built.gold);
    EXPECT_FALSE(Pointer()->Carrying());

    Press(B::Start);
    EXPECT_TRUE(ReadLevelSnapshot(session.scene()).paused);
    Press(B::B);
    EXPECT_FALSE(ReadLevelSnapshot(session.scene()).paused);

    // A mouse move hides the gamepad's pointer; the next pad button shows it again.
    session.input().script().Push(InputEvent::PointerMove({100, 100}));
    Frames(2);
    EXPECT_FALSE(Pointer()->Shown());
    EXPECT_FALSE(session.scene().Find("GamepadPointer"));
    Press(B::DPadRight);
    EXPECT_TRUE(Pointer()->Shown());
}

}  // namespace

// --- the menu with a pad ---------------------------------------------------------------------------

namespace menutest {
namespace {

using PadMenu = MenuSceneTest;

// Up from the screen's middle is the Play button; A opens the level list, the d-pad walks its
// buttons, and B goes back to the main page.
TEST_F(PadMenu, TheDPadWalksTheButtonsAndAPressesTheOneInFocus) {
    OpenMenu();
    ScriptedInput& pad = input->script();
    auto frames = [this](int n) { runner->Frames(n); };
    pad.Push(InputEvent::GamepadAdded(0));
    frames(1);
    Tap(pad, frames, GamepadButton::DPadUp);
    GamepadPointer* pointer = scene->FindObjectOfType<GamepadPointer>();
    ASSERT_NE(pointer, nullptr);
    const Rect play =
        scene->Find(MenuSceneNames::START_BUTTON)->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_TRUE(play.Contains(pointer->Position())) << pointer->Position() << " " << play;
    Tap(pad, frames, GamepadButton::A);
    frames(30);
    ASSERT_NE(Selection(), nullptr);
    EXPECT_TRUE(Selection()->gameObject().activeInHierarchy());

    Tap(pad, frames, GamepadButton::DPadDown);
    const Vec2 first = pointer->Position();
    Tap(pad, frames, GamepadButton::DPadRight);
    EXPECT_GT(pointer->Position().x, first.x) << "to the next button on the right";
    Tap(pad, frames, GamepadButton::B);
    frames(30);
    EXPECT_FALSE(Selection()->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace menutest
}  // namespace pellora
