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
    // The accepted press ended without the pointer ever moving off as a drag (after
    // ButtonDeselected): the player tapped the button, and may not know it is to be dragged.
    virtual void ButtonTapped(int32_t /*number*/) {}
    // A press on the button was refused (not interactable): the receiver may say why.
    virtual void ButtonRefused(int32_t /*number*/) {}
    // The accepted press was called off (Escape, the other mouse button) before its release:
    // nothing is to happen at the point of release, which the button no longer reports.
    virtual void ButtonCancelled(int32_t /*number*/) {}
};

}  // namespace pellora
