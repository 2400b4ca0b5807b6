/*
 * Turns a tower's head and kicks it back on a shot. Start stores the animator and the rest
 * position, Update spins the head while _rotating is set and flips direction whenever a random
 * countdown runs out, and Shot displaces the head and schedules BringBack to undo it.
 */
#include "towers/TowerHeadController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"

namespace pellora {

float TowerHeadController::NextDirectionTime() { return random().Range(3.0f, 8.0f); }

void TowerHeadController::Start() {
    _animator = GetComponent<Animator>();
    if (_rotating) {
        _rotateLeft = random().Value() < 0.5f;
        _changeDirectionTime = NextDirectionTime();
    }
    // Kept relative to the tower, so the recoil always returns the head onto its tower.
    if (_recoil) _startPosition = transform().localPosition();
}

void TowerHeadController::Update() {
    if (!_rotating) return;
    const float dt = time().deltaTime();
    Transform& tr = transform();
    tr.SetLocalRotation(tr.localRotation() + dt * (_rotateLeft ? -IDLE_ROTATION_SPEED : IDLE_ROTATION_SPEED));
    _changeDirectionTime -= dt;
    if (_changeDirectionTime <= 0.0f) {
        _rotateLeft = !_rotateLeft;
        _changeDirectionTime = NextDirectionTime();
    }
}

void TowerHeadController::RotateTo(float angle) { transform().SetLocalRotation(angle); }

void TowerHeadController::Shot() {
    if (Animator* animator = _animator.Get()) animator->SetTrigger("shot");
    if (_recoil) {
        transform().Translate(transform().up() * -RECOIL_DISTANCE);
        Invoke("BringBack", RECOIL_TIME, [this] { BringBack(); });
    }
}

// Sets the stored position instead of moving back by the recoil distance, so several shots within
// one RECOIL_TIME cannot add up to a drift. Start takes that position only if SetRecoil came
// first.
void TowerHeadController::BringBack() { transform().SetLocalPosition(_startPosition); }

}  // namespace pellora
