#pragma once

// Follows the main camera by a share of its movement, after the camera has moved for the frame:
// a factor of 1 keeps the object fixed on screen, 0 fixes it in the world, values between read as
// far away and values below 0 as nearer to the eye than the field.

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

class ParallaxObject : public Component {
public:
    static constexpr float DEFAULT_FACTOR = 0.8f;

    void SetParallaxFactor(float value) { _parallaxFactor = value; }
    float GetParallaxFactor() const { return _parallaxFactor; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool _hasCamera = false;
    Vec3 _cameraPreviousPosition{};
    float _parallaxFactor = DEFAULT_FACTOR;
};

}  // namespace pellora
