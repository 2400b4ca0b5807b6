/*
 * Turns the object with the main camera each LateUpdate, always working from the starting offset
 * so that rounding errors don't add up.
 */
#include "platform/render/Upright.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace pellora {

void Upright::Start() {
    _offset = transform().localPosition();
    LateUpdate();
}

void Upright::LateUpdate() {
    const float view = Camera::ViewRotation(scene());
    Transform& t = transform();
    if (const Transform* parent = t.parent()) {
        // With the view at 90 and the parent at 30, this turns by 60; the parent adds the rest.
        const Vec2 offset = _offset.xy().Rotated(view - parent->rotation());
        t.SetLocalPosition({offset.x, offset.y, _offset.z});
    }
    t.SetRotation(view);
}

}  // namespace pellora
