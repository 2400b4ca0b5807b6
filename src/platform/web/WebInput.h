#pragma once

// The page's pointer, touch and key events as the scene's input. The page calls the exported
// pellora_web_* functions (see WebInput.cpp) with positions already in canvas pixels, y up; a
// finger stays a finger, so the game treats it as touch (the finger offset applies), and a mouse
// stays a pointer. Events wait in the source until the scene's next frame asks for them.

#include <deque>
#include <memory>
#include <vector>

#include "platform/input/InputEvent.h"

namespace pellora {

class WebEventSource : public IInputSource {
public:
    // The source the page's events go to (one page, one game); created on first use.
    static std::shared_ptr<WebEventSource> Shared();

    void Push(InputEvent event);
    void Poll(std::vector<InputEvent>& out) override;

    // A page that is not drawn for a while (a hidden tab) still gets events; these are kept.
    static constexpr size_t MAX_PENDING = 1024;

private:
    std::deque<InputEvent> _events;
};

}  // namespace pellora
