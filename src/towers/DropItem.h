#pragma once

// A crystal left on the field by a killed enemy. A tap on it (the pointer going down over its
// collider) tells the delegate and removes the item. Items that are never tapped stay until the
// scene ends.

#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/input/IWorldPointerHandler.h"
#include "towers/IDropItemDelegate.h"

namespace pellora {

class DropItem : public Component, public IWorldPointerHandler {
public:
    // Set by whoever makes the item. A delegate that is a scene component is dropped when it is
    // destroyed; the tap then only removes the item.
    InterfaceRef<IDropItemDelegate> Delegate;

    // The tap: logs, tells the delegate, destroys the item. A second tap in the same frame (the
    // item is already on its way out) collects nothing.
    void OnWorldPointerDown() override;

    bool IsCollected() const { return _collected; }

private:
    bool _collected = false;
};

}  // namespace pellora
