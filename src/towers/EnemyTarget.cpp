/*
 * Holds an enemy together with the distance it had walked when last seen, and lets go of both once
 * that life is over.
 */
#include "towers/EnemyTarget.h"

#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"

namespace pellora {

void EnemyTarget::Set(GameObject* object) {
    _object = object;
    EnemyController* enemy = object ? object->GetComponent<EnemyController>() : nullptr;
    _controller = enemy;
    _lastPassedDistance = enemy ? enemy->GetPassedDistance() : 0.0f;
}

void EnemyTarget::Reset() {
    _object.Reset();
    _controller.Reset();
    _lastPassedDistance = 0.0f;
}

GameObject* EnemyTarget::Follow(Vec3* position) {
    GameObject* object = _object.Get();
    if (!object) return nullptr;
    EnemyController* enemy = _controller.Get();
    // Last seen at 7.5 and now at 0.3 means the pooled object has started again.
    if (enemy && enemy->GetPassedDistance() < _lastPassedDistance) {
        // Already walking a new life: neither its place nor its health belong to this target.
        Reset();
        return nullptr;
    }
    // Written before the active check, so the caller still learns where an enemy that was just
    // switched off fell.
    if (position) *position = object->transform().position();
    if (!object->activeInHierarchy()) {
        Reset();
        return nullptr;
    }
    if (enemy) _lastPassedDistance = enemy->GetPassedDistance();
    return object;
}

EnemyController* EnemyTarget::Controller() { return Follow() ? _controller.Get() : nullptr; }

}  // namespace pellora
