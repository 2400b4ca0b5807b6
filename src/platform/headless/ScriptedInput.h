#pragma once

// The headless backend's input source: a queue of scripted events that the next frame's latch
// takes (Input spreads them over as many frames as it needs: one press or release per frame).

#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace pellora {

class ScriptedInput : public IInputSource {
public:
    void Push(InputEvent e);
    void Press(Vec2 screen, int button = 0) { Push(InputEvent::PointerDown(screen, button)); }
    void Move(Vec2 screen) { Push(InputEvent::PointerMove(screen)); }
    void Release(Vec2 screen, int button = 0) { Push(InputEvent::PointerUp(screen, button)); }
    void KeyDown(std::string name) { Push(InputEvent::KeyDown(std::move(name))); }
    void KeyUp(std::string name) { Push(InputEvent::KeyUp(std::move(name))); }
    void TouchBegin(int finger, Vec2 screen) { Push(InputEvent::TouchBegin(finger, screen)); }
    void TouchMove(int finger, Vec2 screen) { Push(InputEvent::TouchMove(finger, screen)); }
    void TouchEnd(int finger, Vec2 screen) { Push(InputEvent::TouchEnd(finger, screen)); }
    void TouchCancel(int finger, Vec2 screen) { Push(InputEvent::TouchCancel(finger, screen)); }
    // Turns the wheel by that many notches (y up) with the pointer at screen.
    void Wheel(Vec2 screen, Vec2 notches) { Push(InputEvent::Wheel(screen, notches)); }

    // Where the last scripted pointer event put the pointer.
    Vec2 pointer() const { return _pointer; }
    int queued() const { return static_cast<int>(_queue.size()); }

    void Poll(std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent> _queue;
    Vec2 _pointer{};
};

}  // namespace pellora
