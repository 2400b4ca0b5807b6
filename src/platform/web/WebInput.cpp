#include "platform/web/WebInput.h"

#include <cmath>
#include <iterator>
#include <string>

#include "platform/input/KeyNames.h"

namespace pellora {

std::shared_ptr<WebEventSource> WebEventSource::Shared() {
    static std::shared_ptr<WebEventSource> s_source = std::make_shared<WebEventSource>();
    return s_source;
}

void WebEventSource::Push(InputEvent event) {
    // Oldest first out: a stalled game drops what is stale, never what just happened.
    if (_events.size() >= MAX_PENDING) _events.pop_front();
    _events.push_back(std::move(event));
}

void WebEventSource::Poll(std::vector<InputEvent>& out) {
    for (InputEvent& e : _events) out.push_back(std::move(e));
    _events.clear();
}

}  // namespace pellora

// Called by the page (web/pellora.js). Kinds: 0 down, 1 move, 2 up, 3 cancel (touch only).
extern "C" {

void pellora_web_pointer(int kind, int button, float x, float y) {
    using pellora::InputEvent;
    if (!std::isfinite(x) || !std::isfinite(y) || button < 0 || button > 2) return;
    const pellora::Vec2 at{x, y};
    auto& source = *pellora::WebEventSource::Shared();
    if (kind == 0)
        source.Push(InputEvent::PointerDown(at, button));
    else if (kind == 1)
        source.Push(InputEvent::PointerMove(at));
    else if (kind == 2)
        source.Push(InputEvent::PointerUp(at, button));
}

void pellora_web_touch(int kind, int finger, float x, float y) {
    using pellora::InputEvent;
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const pellora::Vec2 at{x, y};
    auto& source = *pellora::WebEventSource::Shared();
    if (kind == 0)
        source.Push(InputEvent::TouchBegin(finger, at));
    else if (kind == 1)
        source.Push(InputEvent::TouchMove(finger, at));
    else if (kind == 2)
        source.Push(InputEvent::TouchEnd(finger, at));
    else if (kind == 3)
        source.Push(InputEvent::TouchCancel(finger, at));
}

// The page went into full screen (1) or out of it (0), by the game's request or the browser's own.
void pellora_web_full_screen(int on) {
    pellora::WebEventSource::Shared()->Push(pellora::InputEvent::FullScreenChanged(on != 0));
}

// name: one of the engine's key names; the page translates the browser's codes.
// A gamepad through the page's Gamepad API, in its standard layout. Kinds: 0 button down, 1 button
// up (index: the standard button number), 2 a stick moved (index: the standard axis, value -1..1
// with y down as the page reports it), 3 a pad connected, 4 one gone (index: the pad's number).
void pellora_web_gamepad(int kind, int index, float value) {
    using pellora::GamepadAxis;
    using pellora::GamepadButton;
    using pellora::InputEvent;
    auto& source = *pellora::WebEventSource::Shared();
    if (kind == 3) return source.Push(InputEvent::GamepadAdded(index));
    if (kind == 4) return source.Push(InputEvent::GamepadRemoved(index));
    if (kind == 2) {
        if (!std::isfinite(value) || index < 0 || index > 3) return;
        constexpr GamepadAxis AXES[] = {GamepadAxis::LeftX, GamepadAxis::LeftY, GamepadAxis::RightX,
                                        GamepadAxis::RightY};
        // The page counts y down, the engine up.
        return source.Push(InputEvent::GamepadAxisMoved(AXES[index], index % 2 == 1 ? -value : value));
    }
    constexpr int NONE = -1;
    constexpr int BUTTONS[] = {int(GamepadButton::A),
                               int(GamepadButton::B),
                               int(GamepadButton::X),
                               int(GamepadButton::Y),
                               int(GamepadButton::LeftShoulder),
                               int(GamepadButton::RightShoulder),
                               int(GamepadButton::LeftTrigger),
                               int(GamepadButton::RightTrigger),
                               int(GamepadButton::Back),
                               int(GamepadButton::Start),
                               NONE,
                               NONE,
                               int(GamepadButton::DPadUp),
                               int(GamepadButton::DPadDown),
                               int(GamepadButton::DPadLeft),
                               int(GamepadButton::DPadRight)};
    if (index < 0 || index >= static_cast<int>(std::size(BUTTONS)) || BUTTONS[index] == NONE) return;
    const auto button = static_cast<GamepadButton>(BUTTONS[index]);
    if (kind == 0) source.Push(InputEvent::GamepadDown(button));
    if (kind == 1) source.Push(InputEvent::GamepadUp(button));
}

void pellora_web_key(int down, const char* name) {
    using pellora::InputEvent;
    if (!name || !pellora::KeyNames::IsKnown(name)) return;
    auto& source = *pellora::WebEventSource::Shared();
    source.Push(down ? InputEvent::KeyDown(name) : InputEvent::KeyUp(name));
}
}
