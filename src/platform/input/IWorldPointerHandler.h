#pragma once

// Presses on things in the level rather than on the interface: a component that implements this,
// on an object with a 2D collider, hears the primary pointer going down over the collider, and
// then the release that ends that press wherever the pointer is by then (the field's input area
// needs the release of a tower dragged in from a button). The interface above does not shield
// these objects: a handler that cares asks the EventSystem whether the pointer is over the UI.
// When colliders of several handlers overlap, the one nearest the camera (lowest z) takes the
// press; at equal z the one registered first.

namespace pellora {

class IWorldPointerHandler {
public:
    virtual ~IWorldPointerHandler() = default;
    virtual void OnWorldPointerDown() {}
    virtual void OnWorldPointerUp() {}
};

}  // namespace pellora
