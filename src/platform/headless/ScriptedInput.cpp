/*
 * Queues scripted input events until Poll hands them over in order, and remembers where pointer
 * and wheel events leave the pointer.
 */
#include "platform/headless/ScriptedInput.h"

namespace pellora {

void ScriptedInput::Push(InputEvent e) {
    switch (e.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
        case InputEventType::PointerMove:
        case InputEventType::Wheel:
            // Touch events take the default branch and leave this position alone.
            _pointer = e.position;
            break;
        default:
            break;
    }
    _queue.push_back(std::move(e));
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    for (auto& e : _queue) out.push_back(std::move(e));
    _queue.clear();
}

}  // namespace pellora
