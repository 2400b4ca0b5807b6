#pragma once

// Bobs its object around the height it started at: the vertical speed swings between plus and
// minus the acceleration (in units per second) and turns round smoothly each time the object
// passes its start height. The phase is random, so several bobbing objects do not move as one.

#include "platform/core/Component.h"

namespace pellora {

class MoveUpAndDown : public Component {
public:
    static constexpr float DEFAULT_ACCELERATION = 0.2f;

    void SetAcceleration(float value) { _acceleration = value; }
    float GetSpeed() const { return _speed; }
    float GetMaxSpeed() const { return _maxSpeed; }
    float GetStartY() const { return _startY; }
    bool IsMovingUp() const { return _movingUp; }

protected:
    void Start() override;
    void Update() override;

private:
    float _acceleration = DEFAULT_ACCELERATION;
    float _startY = 0.0f;
    bool _movingUp = false;
    float _speed = 0.0f;
    float _maxSpeed = DEFAULT_ACCELERATION;
};

}  // namespace pellora
