/*
 * Rescales its object in the late update, from the main camera's current zoom.
 */
#include "scenery/KeepLegible.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace pellora {

float KeepLegible::ScaleFor(float worldHeight, float minimumPixels, float worldUnitsPerPixel) {
    if (worldHeight <= 0.0f || worldUnitsPerPixel <= 0.0f) return 1.0f;
    // At 0.3 units high and 16 pixels, 0.05 units per pixel gives 0.8 / 0.3, about 2.67; 0.01
    // gives 0.53, raised to 1.
    return std::max(1.0f, minimumPixels * worldUnitsPerPixel / worldHeight);
}

void KeepLegible::LateUpdate() {
    const Camera* camera = Camera::main(scene());
    if (!camera) return;
    const float scale = ScaleFor(worldHeight, minimumPixels, camera->worldUnitsPerPixel());
    if (transform().localScale().x != scale) transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace pellora
