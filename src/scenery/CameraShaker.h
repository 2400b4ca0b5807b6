#pragma once

// Shakes the camera on its object for a moment (an enemy got through). Each frame of a shake the
// camera jumps to a random point within the shake amount of where it belongs; when the shake has
// run out it goes back. A movable camera is shaken by offsets that are undone at the end, so a pan
// the player makes meanwhile is kept; a fixed camera is shaken about its local origin and put back
// where it was. Only a scene that is drawn shakes.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class Scene;

class CameraShaker : public Component {
public:
    static constexpr float SHAKE_TIME = 0.4f;
    static constexpr float DEFAULT_SHAKE_AMOUNT = 0.05f;
    static constexpr float DEFAULT_DECREASE_FACTOR = 1.0f;

    // The running scene's shaker (a module of the scene keeps it), or nullptr.
    static CameraShaker* Of(Scene& scene);
    // Shakes the running scene's camera, when there is a shaker.
    static void Shake(Scene& scene);

    // Nothing shakes for a player who asked for reduced motion.
    void ShakeInstance();
    void SetMovableCamera(bool movable) { _movableCamera = movable; }
    void SetShakeAmount(float amount) { _shakeAmount = amount; }
    float GetRemainingShake() const { return _shake; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetCameraInitialPosition();

    bool _movableCamera = false;
    float _shake = 0.0f;
    float _shakeAmount = DEFAULT_SHAKE_AMOUNT;
    float _decreaseFactor = DEFAULT_DECREASE_FACTOR;
    Vec3 _cameraDefaultPosition{};
    Vec2 _cameraDeltaPosition{};
};

}  // namespace pellora
