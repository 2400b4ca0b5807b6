#pragma once

// The turning part on top of a tower: spins slowly while idle, turns to the target, and plays the
// shot animation and a small recoil.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class Animator;

class TowerHeadController : public Component {
public:
    static constexpr float IDLE_ROTATION_SPEED = 45.0f;  // degrees per second
    static constexpr float RECOIL_DISTANCE = 0.03f;
    static constexpr float RECOIL_TIME = 0.12f;

    // --- values the template sets ---------------------------------------------------------------
    void SetRotating(bool rotating) { _rotating = rotating; }
    void SetRecoil(bool recoil) { _recoil = recoil; }

    // Aiming overrides the idle spin, which goes on from the aimed angle.
    void RotateTo(float angle);
    void Shot();
    void BringBack();
    void SetLevel(int32_t level) { _level = level; }
    int32_t GetLevel() const { return _level; }
    bool IsRotatingLeft() const { return _rotateLeft; }

protected:
    void Start() override;
    void Update() override;

private:
    float NextDirectionTime();

    bool _rotating = false;
    bool _recoil = false;
    int32_t _level = 1;
    Ref<Animator> _animator;
    float _changeDirectionTime = 0.0f;
    bool _rotateLeft = false;
    Vec3 _startPosition{};  // local position at start; the recoil returns here
};

}  // namespace pellora
