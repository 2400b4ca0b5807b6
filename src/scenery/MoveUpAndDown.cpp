/*
 * Moves an object's local height by a speed whose acceleration reverses after each crossing of the
 * start height.
 */
#include "scenery/MoveUpAndDown.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "scenery/SceneryRandom.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {

void MoveUpAndDown::Start() {
    // The cap is taken once, so a later change of acceleration alters only how fast the speed
    // turns.
    _maxSpeed = _acceleration;
    _startY = transform().localPosition().y;
    _speed = scene().Module<SceneryRandom>().random().Range(-_maxSpeed, _maxSpeed);
    _movingUp = _speed > 0.0f;
}

void MoveUpAndDown::Update() {
    const float dt = time().deltaTime();
    Vec3 p = transform().localPosition();
    if (PlayerSettings::ReducedMotion()) {  // held still where it rests
        if (p.y != _startY) transform().SetLocalPosition(Vec3(p.x, _startY, p.z));
        return;
    }
    if (_movingUp) {
        if (_speed < _maxSpeed) _speed = std::min(_speed + _acceleration * dt, _maxSpeed);
        // Only the acceleration turns here; the speed is still upward. From 0.2, at an
        // acceleration of 0.2, it takes a second to reach zero, rising about 0.1 further.
        if (p.y > _startY) _movingUp = false;
    } else {
        if (_speed > -_maxSpeed) _speed = std::max(_speed - _acceleration * dt, -_maxSpeed);
        if (p.y < _startY) _movingUp = true;
    }
    p.y += _speed * dt;
    transform().SetLocalPosition(p);
}

}  // namespace pellora
