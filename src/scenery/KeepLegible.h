#pragma once

// Keeps a small world-space mark (a tower's level badge) readable however far the camera is
// zoomed out: the object is scaled up so that its height never falls below a number of screen
// pixels, and back to its own size when the view is close enough.

#include "platform/core/Component.h"

namespace pellora {

class KeepLegible : public Component {
public:
    KeepLegible() = default;
    KeepLegible(float worldHeight_, float minimumPixels_)
        : worldHeight(worldHeight_), minimumPixels(minimumPixels_) {}

    float worldHeight = 0.3f;  // the mark's height at scale 1, in world units
    float minimumPixels = 16.0f;

    // The scale that gives worldHeight at least minimumPixels at that many world units per pixel.
    static float ScaleFor(float worldHeight, float minimumPixels, float worldUnitsPerPixel);

protected:
    void LateUpdate() override;
};

}  // namespace pellora
