#pragma once

// One thing the player did, as a backend reports it: a pointer button, a pointer movement, a
// turn of the mouse wheel, a key, a finger on a touch screen, a gamepad's button, stick or
// arrival, or the window switched between full screen and a window by the window's own key. Positions are
// screen pixels with y up from the bottom edge (backends whose windows count y downward flip it before
// reporting).

#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace pellora {

// A gamepad's buttons in the standard layout (A at the bottom of the four face buttons); the
// triggers count as buttons, pressed past half-way.
enum class GamepadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
};
inline constexpr int GAMEPAD_BUTTON_COUNT = 14;
// The two sticks, each -1 to 1 with y up (a stick pushed forward reads positive).
enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY };
inline constexpr int GAMEPAD_AXIS_COUNT = 4;

enum class InputEventType {
    PointerDown,
    PointerUp,
    PointerMove,
    KeyDown,
    KeyUp,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    Wheel,
    FullScreenChanged,
    GamepadDown,
    GamepadUp,
    GamepadAxisMoved,
    GamepadAdded,
    GamepadRemoved
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position{};          // pointer and touch events
    int button = 0;           // pointer buttons: 0 primary, 1 secondary, 2 middle
    int fingerId = 0;         // touch events
    std::string key;          // key events: a name from KeyNames.h
    Vec2 scroll{};            // wheel events: notches, y up (away from the user), x right
    bool fullScreen = false;  // FullScreenChanged: what the window is now
    float value = 0.0f;       // GamepadAxisMoved: where the stick is (button is the axis)
    // Made by the game itself from another device (the gamepad's pointer): it does not make the
    // pointer the device last used.
    bool synthetic = false;

    static InputEvent PointerDown(Vec2 p, int button = 0) {
        return {InputEventType::PointerDown, p, button, 0, {}};
    }
    static InputEvent PointerUp(Vec2 p, int button = 0) {
        return {InputEventType::PointerUp, p, button, 0, {}};
    }
    static InputEvent PointerMove(Vec2 p) { return {InputEventType::PointerMove, p, 0, 0, {}}; }
    static InputEvent KeyDown(std::string name) {
        return {InputEventType::KeyDown, {}, 0, 0, std::move(name)};
    }
    static InputEvent KeyUp(std::string name) { return {InputEventType::KeyUp, {}, 0, 0, std::move(name)}; }
    static InputEvent TouchBegin(int finger, Vec2 p) {
        return {InputEventType::TouchBegin, p, 0, finger, {}};
    }
    static InputEvent TouchMove(int finger, Vec2 p) { return {InputEventType::TouchMove, p, 0, finger, {}}; }
    static InputEvent TouchEnd(int finger, Vec2 p) { return {InputEventType::TouchEnd, p, 0, finger, {}}; }
    static InputEvent TouchCancel(int finger, Vec2 p) {
        return {InputEventType::TouchCancel, p, 0, finger, {}};
    }
    // p is where the pointer is while the wheel turns.
    static InputEvent Wheel(Vec2 p, Vec2 notches) {
        InputEvent e{InputEventType::Wheel, p, 0, 0, {}};
        e.scroll = notches;
        return e;
    }
    static InputEvent GamepadDown(GamepadButton b) {
        return {InputEventType::GamepadDown, {}, static_cast<int>(b), 0, {}};
    }
    static InputEvent GamepadUp(GamepadButton b) {
        return {InputEventType::GamepadUp, {}, static_cast<int>(b), 0, {}};
    }
    static InputEvent GamepadAxisMoved(GamepadAxis axis, float value) {
        InputEvent e{InputEventType::GamepadAxisMoved, {}, static_cast<int>(axis), 0, {}};
        e.value = value;
        return e;
    }
    // fingerId tells the pads apart: the backend's number for the pad.
    static InputEvent GamepadAdded(int pad) { return {InputEventType::GamepadAdded, {}, 0, pad, {}}; }
    static InputEvent GamepadRemoved(int pad) { return {InputEventType::GamepadRemoved, {}, 0, pad, {}}; }
    static InputEvent FullScreenChanged(bool fullScreen) {
        InputEvent e{InputEventType::FullScreenChanged, {}, 0, 0, {}};
        e.fullScreen = fullScreen;
        return e;
    }
};

// Where the frame's events come from: the desktop backend's event pump, or the headless
// backend's script. Input asks once per frame, at the start of the frame.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Appends every event that arrived since the last call, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace pellora
