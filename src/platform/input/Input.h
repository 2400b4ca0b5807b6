#pragma once

// The player's input as one frame sees it. At the start of every frame (the scene's Input phase)
// the events that arrived since the last frame are taken from the input source and latched, so
// every component reads the same state all frame: "went down this frame", "is held", "went up
// this frame", where the pointer is, which fingers touch the screen, which keys are pressed.
//
// Each frame takes at most one change of each control: a press and its release that arrive
// together (a quick click, or a script) become a down frame and an up frame, and a pointer move
// queued after a press waits for the next frame so the press happens where it was made. What a
// frame cannot take waits, in order, for the next one.
//
// Touch: the first finger down also drives the primary pointer (as on a phone). A mouse is no
// touch unless simulateTouchWithMouse is set, in which case a held primary button reads as
// finger 0.
//
// The wheel: the notches turned during the frame add up; a turn moves the pointer to where it was
// made first.
//
// Gamepads: the buttons of every connected pad read as one pad's (the game has one player); each
// button takes one change a frame, like a key. The sticks read where they are now.
//
// Game code reaches it with scene.Module<Input>(). It also delivers presses on colliders to
// IWorldPointerHandler components (see there); a press that the interface takes (the hit test the
// event system installs) reaches none of them.

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/InputEvent.h"
#include "platform/math/Vec.h"

namespace pellora {

class Scene;
class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// What the player last used: the prompts on screen name its buttons.
enum class InputDevice { Mouse, Touch, Keyboard, Gamepad };

struct Touch {
    int fingerId = -1;
    Vec2 position{};
    Vec2 deltaPosition{};  // movement since the last frame, in pixels
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    static constexpr int BUTTON_COUNT = 3;

    explicit Input(Scene& scene);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The source is shared: the backend that made it may keep pushing to it.
    void SetSource(std::shared_ptr<IInputSource> source) { _source = std::move(source); }
    IInputSource* source() const { return _source.get(); }

    // --- pointer (0 is the primary button; other numbers read as never pressed) ---
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Screen pixels, y up.
    Vec2 mousePosition() const { return _pointer; }
    Vec2 mousePositionDelta() const { return _pointer - _previousPointer; }
    // Wheel notches turned this frame (y up, away from the user).
    Vec2 mouseScrollDelta() const { return _scroll; }
    // Whether the primary pointer's current (or last) press was made with a finger rather than a
    // mouse, so aiming aids meant for fingers apply.
    bool pointerIsTouch() const { return _pressByTouch; }
    // Whether this frame's release of the primary button was a finger the system took away (a
    // gesture of its own, a call, the page going away) rather than lifted: what was being dragged
    // is called off, not dropped.
    bool pointerCancelled() const { return _pointerCancelled; }

    // --- touches, in the order the fingers went down ---
    int touchCount() const;
    // A touch with fingerId -1 and phase Canceled when there is no such touch.
    Touch GetTouch(int index) const;

    // --- keys, by name (KeyNames.h) ---
    bool GetKeyDown(std::string_view name) const;
    bool GetKey(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool anyKeyDown() const;

    // --- gamepads ---
    bool GetPadButtonDown(GamepadButton b) const { return Pad(b).down; }
    bool GetPadButton(GamepadButton b) const { return Pad(b).held; }
    bool GetPadButtonUp(GamepadButton b) const { return Pad(b).up; }
    float PadAxis(GamepadAxis axis) const;
    bool gamepadConnected() const { return !_pads.empty(); }
    InputDevice lastDevice() const { return _lastDevice; }

    // An event the game makes itself (the gamepad's pointer), taken with the next frame's.
    void Inject(InputEvent e);

    // --- world presses ---
    // Whether the interface would take a press at a screen point; the event system installs it.
    void SetInterfaceHitTest(std::function<bool(Vec2)> hitTest) { _interfaceHitTest = std::move(hitTest); }
    // Hands the press in progress to an object's world handlers: they hear its release (a drop of
    // something dragged out of the interface). Does nothing when no press is in progress.
    void CaptureWorldPress(GameObject* object);
    // The object whose handlers hear the current press's release; nullptr for none.
    GameObject* worldPressHolder() const { return _worldPress.Get(); }

    bool simulateMouseWithTouches = true;
    bool simulateTouchWithMouse = false;

    // Events waiting for a later frame (for tests and scripts that wait for input to drain).
    int pendingCount() const { return static_cast<int>(_pending.size()); }
    const std::deque<InputEvent>& pendingEvents() const { return _pending; }
    void DiscardPending() { _pending.clear(); }
    // Puts the pointer at a point as if it had been there all along (no movement this frame).
    void PlacePointer(Vec2 at) { _pointer = _previousPointer = at; }

    // Runs at the start of every frame; public so a tool can latch without ticking a scene.
    void Latch();

private:
    struct ButtonState {
        bool held = false, down = false, up = false;
    };
    struct FrameChanges;

    bool Apply(const InputEvent& e, FrameChanges& changed);  // false: the event waits
    void PointerButton(int button, bool pressed, Vec2 at);
    void DispatchWorldPointer();

    ButtonState Pad(GamepadButton b) const {
        const int i = static_cast<int>(b);
        return i >= 0 && i < GAMEPAD_BUTTON_COUNT ? _padButtons[static_cast<size_t>(i)] : ButtonState{};
    }
    void ReleasePad();

    Scene& _scene;
    int _systemId = 0;
    std::shared_ptr<IInputSource> _source;
    std::deque<InputEvent> _pending;
    std::vector<InputEvent> _polled;

    Vec2 _pointer{};
    Vec2 _previousPointer{};
    Vec2 _scroll{};
    bool _pressByTouch = false;
    std::function<bool(Vec2)> _interfaceHitTest;
    std::array<ButtonState, BUTTON_COUNT> _buttons{};
    std::map<std::string, ButtonState, std::less<>> _keys;
    bool _anyKeyDown = false;
    bool _pointerCancelled = false;

    std::vector<Touch> _touches;
    int _primaryFinger = -1;  // the finger that drives the pointer, -1 for none

    std::array<ButtonState, GAMEPAD_BUTTON_COUNT> _padButtons{};
    std::array<float, GAMEPAD_AXIS_COUNT> _padAxes{};
    std::vector<int> _pads;  // the connected pads, by the backend's number
    InputDevice _lastDevice = InputDevice::Mouse;

    Ref<GameObject> _worldPress;  // the collider object that took the current press
};

}  // namespace pellora
