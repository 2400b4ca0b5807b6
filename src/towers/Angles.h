#pragma once

// Headings of towers' heads and of projectiles: degrees about the screen axis, counter-clockwise
// positive, measured from the world up axis (a sprite's nose points up when unrotated).

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vec.h"

namespace pellora::Angles {

// Signed angle from the world up axis (0, 1) to `direction`, in (-180, 180]; 0 for a zero vector.
inline float SignedAngleFromUp(Vec2 direction) {
    if (direction.x == 0.0f && direction.y == 0.0f) return 0.0f;
    return std::atan2(-direction.x, direction.y) * Mathf::Rad2Deg;
}

}  // namespace pellora::Angles
