#pragma once

// Who hears a press-and-drag on a DragButton: the interface for the tower bar, the abilities
// controller for the ability buttons. The drop itself is not reported here: whoever owns the
// field (the grid) receives the release.

#include <cstdint>

#include "platform/math/Vec.h"

namespace pellora {

class IDragButtonsDelegate {
public:
    virtual ~IDragButtonsDelegate() = default;

    // The pointer moved while a press is held; position is the world point under it.
    virtual void DragMovedTo(Vec2 position) = 0;
    // A press on the button with that number was accepted.
    virtual void ButtonSelected(int32_t number) = 0;
    // That press ended.
    virtual void ButtonDeselected(int32_t number) = 0;
};

}  // namespace pellora
