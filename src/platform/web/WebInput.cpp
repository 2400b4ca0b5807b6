#include "platform/web/WebInput.h"

#include <cmath>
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
void pellora_web_key(int down, const char* name) {
    using pellora::InputEvent;
    if (!name || !pellora::KeyNames::IsKnown(name)) return;
    auto& source = *pellora::WebEventSource::Shared();
    source.Push(down ? InputEvent::KeyDown(name) : InputEvent::KeyUp(name));
}
}
