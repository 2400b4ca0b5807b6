/*
 * Converts between screen pixels and world units and picks the camera a scene is seen through. The
 * resolution is read from the scene's Screen on each call, so a resize takes effect at once. Both
 * point conversions share the scale from worldUnitsPerPixel, which keeps them inverse to each
 * other; orthographicSize must not be 0, as WorldToScreenPoint divides by that scale.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace pellora {

void Screen::SetResolution(int width, int height) {
    _width = width < 1 ? 1 : width;
    _height = height < 1 ? 1 : height;
}

// NaN already fails the comparison; the finite test is there for infinity, which would pass it.
void Screen::SetDpi(float dpi) { _dpi = dpi > 0.0f && std::isfinite(dpi) ? dpi : DEFAULT_DPI; }

int Camera::pixelWidth() const { return scene().Module<Screen>().width(); }
int Camera::pixelHeight() const { return scene().Module<Screen>().height(); }
float Camera::dpi() const { return scene().Module<Screen>().dpi(); }

float Camera::aspect() const {
    const Screen& s = scene().Module<Screen>();
    return static_cast<float>(s.width()) / static_cast<float>(s.height());
}

float Camera::worldUnitsPerPixel() const {
    // A size of 5 on 720 pixels gives 10 / 720, about 0.0139 units.
    return 2.0f * orthographicSize / static_cast<float>(pixelHeight());
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    const Screen& s = scene().Module<Screen>();
    float unit = worldUnitsPerPixel();
    Vec2 fromCentre{(screenPoint.x - static_cast<float>(s.width()) * 0.5f) * unit,
                    (screenPoint.y - static_cast<float>(s.height()) * 0.5f) * unit};
    Vec3 eye = transform().position();
    // The offset turns about the view's centre, so it is rotated before the eye's position is
    // added.
    Vec2 world = eye.xy() + fromCentre.Rotated(transform().rotation());
    return {world.x, world.y, eye.z + screenPoint.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const Screen& s = scene().Module<Screen>();
    float unit = worldUnitsPerPixel();
    Vec3 eye = transform().position();
    // Undoes ScreenToWorldPoint in reverse order: first the position, then the rotation.
    Vec2 fromCentre = (worldPoint - eye).xy().Rotated(-transform().rotation());
    return {fromCentre.x / unit + static_cast<float>(s.width()) * 0.5f,
            fromCentre.y / unit + static_cast<float>(s.height()) * 0.5f, worldPoint.z - eye.z};
}

Camera* Camera::main(Scene& scene) {
    for (GameObject* o : scene.TaggedObjects(MAIN_CAMERA_TAG)) {
        if (!o->activeInHierarchy() || o->IsDestroying()) continue;
        for (Camera* c : o->GetComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    }
    // Reached only when no tagged object holds a usable camera.
    for (Camera* c : scene.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && !c->IsDestroying()) return c;
    return nullptr;
}

float Camera::ViewRotation(Scene& scene) {
    const Camera* camera = main(scene);
    return camera ? camera->transform().rotation() : 0.0f;
}

}  // namespace pellora
