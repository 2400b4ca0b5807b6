/*
 * Turns a queue of input events into per-frame state. Latch clears the previous frame's edges,
 * appends newly polled events to those still waiting, and feeds them to Apply from the front until
 * one has to wait. Apply updates buttons, keys, touches and pads, with FrameChanges recording what
 * has already changed in this frame. DispatchWorldPointer then turns the primary button's edge
 * into handler calls, and _worldPress links a press to its release. The getters only read the
 * latched state, so their answers hold until the next Latch, apart from direct calls such as
 * PlacePointer.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/IWorldPointerHandler.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace pellora {

namespace {

template <typename T>
bool Contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

bool Listening(const Component* c) { return c->isActiveAndEnabled() && !c->IsDestroying(); }

// Returns a separate list, so Send can walk it while a handler changes the object's components. A
// handler that is added or enabled during the calls is not in the list and misses this event.
std::vector<Component*> WorldHandlers(GameObject& o) {
    std::vector<Component*> out;
    for (auto& c : o.components())
        if (c->As<IWorldPointerHandler>() && Listening(c.get())) out.push_back(c.get());
    return out;
}

// A handler may switch off or destroy the ones after it: each is asked again just before its call.
template <typename F>
void Send(GameObject& o, F call) {
    for (Component* c : WorldHandlers(o))
        if (Listening(c)) call(*c->As<IWorldPointerHandler>());
}

}  // namespace

// What has already changed in the frame being latched.
struct Input::FrameChanges {
    bool pointer = false;  // a pointer button went down or up: the pointer stays put from now on
    std::vector<std::string> keys;
    std::vector<int> fingers;  // began or ended
    std::vector<int> padButtons;
};

Input::Input(Scene& scene) : _scene(scene) {
    _systemId = scene.AddSystem(FramePhase::Input, [this](Scene&) { Latch(); });
}

// The registered system captures this object's address, so it has to be removed before the object
// goes away.
Input::~Input() { _scene.RemoveSystem(_systemId); }

bool Input::GetMouseButtonDown(int b) const {
    return b >= 0 && b < BUTTON_COUNT && _buttons[static_cast<size_t>(b)].down;
}
bool Input::GetMouseButton(int b) const {
    return b >= 0 && b < BUTTON_COUNT && _buttons[static_cast<size_t>(b)].held;
}
bool Input::GetMouseButtonUp(int b) const {
    return b >= 0 && b < BUTTON_COUNT && _buttons[static_cast<size_t>(b)].up;
}

int Input::touchCount() const {
    // Real touches take precedence: the simulated finger exists only while this list is empty.
    if (!_touches.empty()) return static_cast<int>(_touches.size());
    // The release frame counts too, otherwise the simulated finger would vanish before anyone
    // could read its Ended phase.
    if (simulateTouchWithMouse && (_buttons[0].held || _buttons[0].up)) return 1;
    return 0;
}

Touch Input::GetTouch(int index) const {
    if (index >= 0 && index < static_cast<int>(_touches.size())) return _touches[static_cast<size_t>(index)];
    if (index == 0 && _touches.empty() && simulateTouchWithMouse && (_buttons[0].held || _buttons[0].up)) {
        Touch t;
        t.fingerId = 0;
        t.position = _pointer;
        t.deltaPosition = mousePositionDelta();
        if (_buttons[0].down) {
            t.phase = TouchPhase::Began;
        } else if (_buttons[0].up) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        return t;
    }
    return Touch{};
}

bool Input::GetKeyDown(std::string_view name) const {
    // Uses find so that asking about a key adds no entry; the map's transparent comparison takes
    // the string_view without building a string. A missing key reads as not down, held or up.
    auto it = _keys.find(name);
    return it != _keys.end() && it->second.down;
}

bool Input::GetKey(std::string_view name) const {
    auto it = _keys.find(name);
    return it != _keys.end() && it->second.held;
}

bool Input::GetKeyUp(std::string_view name) const {
    auto it = _keys.find(name);
    return it != _keys.end() && it->second.up;
}

bool Input::anyKeyDown() const { return _anyKeyDown; }

float Input::PadAxis(GamepadAxis axis) const {
    const int i = static_cast<int>(axis);
    return i >= 0 && i < GAMEPAD_AXIS_COUNT ? _padAxes[static_cast<size_t>(i)] : 0.0f;
}

void Input::Inject(InputEvent e) {
    // The mark keeps the event from changing _lastDevice. It joins the queue at once, ahead of
    // whatever the source delivers at the next Latch.
    e.synthetic = true;
    _pending.push_back(std::move(e));
}

// The last pad gone: what it held is let go, and its sticks rest.
void Input::ReleasePad() {
    for (auto& b : _padButtons) {
        // Only buttons that were held get an up edge; the others were already released.
        if (b.held) b.up = true;
        b.held = false;
    }
    _padAxes = {};
}

// The order matters: old edges are cleared first, then events are applied, and world handlers are
// called last, when the frame's state is complete.
void Input::Latch() {
    // Last frame's edges are over.
    for (auto& b : _buttons) b.down = b.up = false;
    for (auto& b : _padButtons) b.down = b.up = false;
    for (auto it = _keys.begin(); it != _keys.end();) {
        // A key released last frame has had its one frame with up set, so its entry goes. The map
        // therefore holds just the keys that are down or were released this frame.
        if (!it->second.held) {
            it = _keys.erase(it);
        } else {
            it->second.down = it->second.up = false;
            ++it;
        }
    }
    _anyKeyDown = false;
    _pointerCancelled = false;
    // Finished touches stay readable for one frame. They must go before the loop below, which
    // would otherwise turn them into Stationary touches that no later event ends.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Taken before any event is applied, so mousePositionDelta() covers all of this frame's
    // movement.
    _previousPointer = _pointer;
    _scroll = {};

    if (_source) {
        _polled.clear();
        _source->Poll(_polled);
        // New events go behind the waiting ones, which keeps the order of arrival across frames.
        for (auto& e : _polled) _pending.push_back(std::move(e));
    }
    // The first event that must wait also holds back everything behind it, even for other
    // controls. With A down, A up, B down queued, this frame takes A down and the next takes A up
    // and B down.
    FrameChanges changed;
    while (!_pending.empty() && Apply(_pending.front(), changed)) _pending.pop_front();
    DispatchWorldPointer();
}

// The index is not checked here: Apply checks it for mouse events, and touches pass 0. The held
// flag lasts until the opposite change, while down and up last until the next Latch.
void Input::PointerButton(int button, bool pressed, Vec2 at) {
    _pointer = at;
    ButtonState& b = _buttons[static_cast<size_t>(button)];
    b.held = pressed;
    (pressed ? b.down : b.up) = true;
}

// True means the event is finished with, including when it was ignored; false leaves it at the
// front of the queue. Events that can have no effect must therefore return true, or they would
// block the queue for good.
bool Input::Apply(const InputEvent& e, FrameChanges& changed) {
    // Releases do not count as using a device, and neither do injected events.
    if (!e.synthetic) {
        switch (e.type) {
            case InputEventType::PointerDown:
            case InputEventType::PointerMove:
            case InputEventType::Wheel:
                _lastDevice = InputDevice::Mouse;
                break;
            case InputEventType::KeyDown:
                _lastDevice = InputDevice::Keyboard;
                break;
            case InputEventType::TouchBegin:
                _lastDevice = InputDevice::Touch;
                break;
            case InputEventType::GamepadDown:
                _lastDevice = InputDevice::Gamepad;
                break;
            case InputEventType::GamepadAxisMoved:
                // A stick has to pass half its range to count: a drift of 0.3 changes nothing,
                // while -0.8 selects the gamepad.
                if (std::fabs(e.value) > 0.5f) _lastDevice = InputDevice::Gamepad;
                break;
            default:
                break;
        }
    }
    switch (e.type) {
        case InputEventType::GamepadAdded:
            // The pad's number travels in fingerId, and a pad announced twice is listed once.
            if (!Contains(_pads, e.fingerId)) _pads.push_back(e.fingerId);
            return true;
        case InputEventType::GamepadRemoved:
            std::erase(_pads, e.fingerId);
            if (_pads.empty()) ReleasePad();
            return true;
        case InputEventType::GamepadAxisMoved:
            // The axis index travels in button. A value of 1.7 is stored as 1; NaN is replaced by
            // 0 because clamp would let it through. Axes have no edges, so a later value in the
            // same frame simply replaces the earlier one.
            if (e.button >= 0 && e.button < GAMEPAD_AXIS_COUNT)
                _padAxes[static_cast<size_t>(e.button)] =
                    std::isfinite(e.value) ? std::clamp(e.value, -1.0f, 1.0f) : 0.0f;
            return true;
        case InputEventType::GamepadDown:
        case InputEventType::GamepadUp: {
            if (e.button < 0 || e.button >= GAMEPAD_BUTTON_COUNT) return true;
            const bool press = e.type == InputEventType::GamepadDown;
            ButtonState& b = _padButtons[static_cast<size_t>(e.button)];
            // This comes before the waiting test, so an event that changes nothing is dropped
            // instead of holding up the queue.
            if (b.held == press) return true;
            if (Contains(changed.padButtons, e.button)) return false;
            b.held = press;
            (press ? b.down : b.up) = true;
            changed.padButtons.push_back(e.button);
            return true;
        }
        case InputEventType::FullScreenChanged:
            _scene.Module<Screen>().ReportFullScreen(e.fullScreen);
            return true;
        case InputEventType::PointerMove:
            if (changed.pointer) return false;
            _pointer = e.position;
            return true;

        case InputEventType::Wheel:
            if (changed.pointer) return false;
            _pointer = e.position;
            // Two turns of one notch in a frame add up to two. After a button change a turn waits,
            // because it also moves the pointer.
            _scroll += e.scroll;
            return true;

        case InputEventType::PointerDown:
        case InputEventType::PointerUp: {
            if (e.button < 0 || e.button >= BUTTON_COUNT) return true;  // a button the game has no use for
            bool press = e.type == InputEventType::PointerDown;
            if (_buttons[static_cast<size_t>(e.button)].held == press) return true;  // nothing changes
            // One flag serves all mouse buttons, unlike the per-key list below: left and right
            // pressed together arrive in two successive frames, since each change carries its own
            // pointer position.
            if (changed.pointer) return false;
            if (press && e.button == 0) _pressByTouch = false;
            PointerButton(e.button, press, e.position);
            changed.pointer = true;
            return true;
        }

        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            bool press = e.type == InputEventType::KeyDown;
            // Looked up without inserting, so the release of an unknown key leaves no entry
            // behind.
            auto it = _keys.find(e.key);
            bool held = it != _keys.end() && it->second.held;
            if (held == press) return true;  // auto-repeat, or the release of a key pressed before we looked
            if (Contains(changed.keys, e.key)) return false;
            ButtonState& k = _keys[e.key];
            k.held = press;
            (press ? k.down : k.up) = true;
            if (press) _anyKeyDown = true;
            changed.keys.push_back(e.key);
            return true;
        }

        case InputEventType::TouchBegin: {
            auto it = std::find_if(_touches.begin(), _touches.end(),
                                   [&](const Touch& t) { return t.fingerId == e.fingerId; });
            // A finger that ended this frame may come back next frame; one still down cannot begin again.
            if (it != _touches.end() && it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled)
                return true;
            if (Contains(changed.fingers, e.fingerId)) return false;
            // A finger becomes primary only as it goes down, with no other primary finger and the
            // primary button free. If fingers 0 and 1 are down and 0 lifts, 1 does not take over;
            // the next finger to go down does.
            bool primary = simulateMouseWithTouches && _primaryFinger < 0 && !_buttons[0].held;
            // Tested before the touch is recorded, so a waiting event leaves no half-applied state
            // and can be tried again whole.
            if (primary && changed.pointer) return false;
            _touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            changed.fingers.push_back(e.fingerId);
            if (primary) {
                _primaryFinger = e.fingerId;
                _pressByTouch = true;
                PointerButton(0, true, e.position);
                changed.pointer = true;
            }
            return true;
        }

        case InputEventType::TouchMove:
        case InputEventType::TouchEnd:
        case InputEventType::TouchCancel: {
            auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) {
                return t.fingerId == e.fingerId && t.phase != TouchPhase::Ended &&
                       t.phase != TouchPhase::Canceled;
            });
            if (it == _touches.end()) return true;  // a finger we never saw go down
            // A finger that began this frame keeps its starting position and Began phase until the
            // next frame; its move or end waits.
            if (Contains(changed.fingers, e.fingerId)) return false;
            bool primary = e.fingerId == _primaryFinger;
            if (primary && changed.pointer) return false;
            // Must come before the position is overwritten. Moves within a frame add up: from x 10
            // to 14 and then 20 gives 4 + 6 = 10.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            if (e.type == InputEventType::TouchMove) {
                it->phase = TouchPhase::Moved;
                if (primary) _pointer = e.position;
                return true;
            }
            it->phase = e.type == InputEventType::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            changed.fingers.push_back(e.fingerId);
            if (primary) {
                // Frees the role for the next finger that goes down.
                _primaryFinger = -1;
                _pointerCancelled = e.type == InputEventType::TouchCancel;
                PointerButton(0, false, e.position);
                changed.pointer = true;
            }
            return true;
        }
    }
    return true;
}

void Input::CaptureWorldPress(GameObject* object) {
    // Without a held button no release would follow to end the capture. A successful capture
    // replaces the earlier holder, whose handlers then do not hear the release.
    if (!_buttons[0].held) return;
    _worldPress = object;
}

void Input::DispatchWorldPointer() {
    if (GetMouseButtonDown(0)) {
        // Cleared before the early returns below, so a press that reaches no object also has no
        // one to hear its release.
        _worldPress.Reset();
        // What lies behind a button or a panel is not pressed through it.
        if (_interfaceHitTest && _interfaceHitTest(_pointer)) return;
        Camera* camera = Camera::main(_scene);
        Physics2D* physics = _scene.FindModule<Physics2D>();
        if (!camera || !physics) return;
        Vec2 world = camera->ScreenToWorldPoint(_pointer).xy();
        GameObject* best = nullptr;
        float bestZ = 0.0f;
        for (Collider2D* c : physics->OverlapPoint(world)) {
            GameObject& o = c->gameObject();
            // An object without a listening handler is passed over, so it does not block one
            // behind it.
            if (WorldHandlers(o).empty()) continue;
            float z = o.transform().position().z;
            // The strict comparison keeps the earlier object on a tie: with z values 2, 1, 1 the
            // second one wins.
            if (!best || z < bestZ) {
                best = &o;
                bestZ = z;
            }
        }
        if (!best) return;
        // Stored before the handlers run, so worldPressHolder() is already right inside them and a
        // handler may pass the press on with CaptureWorldPress.
        _worldPress = best;
        Send(*best, [](IWorldPointerHandler& h) { h.OnWorldPointerDown(); });
    } else if (GetMouseButtonUp(0)) {
        GameObject* pressed = _worldPress.Get();
        // Let go before the calls, so handlers see no holder during the release.
        _worldPress.Reset();
        if (!pressed) return;
        // Handlers are collected anew: one enabled during the hold hears the release without
        // having heard the press, and one disabled meanwhile hears nothing.
        Send(*pressed, [](IWorldPointerHandler& h) { h.OnWorldPointerUp(); });
    }
}

}  // namespace pellora
