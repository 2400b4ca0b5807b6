#pragma once

// One enemy, for one of its lives. Enemies are pooled: the object a bullet or a bolt follows is
// switched off when it dies and may be switched on again for a new life at a start point. A
// projectile that kept following the object would fly across the field and hit the newcomer, so
// the target counts as lost from the moment the life it was aimed at ends. A life is over when the
// object is off, or when its walked distance went down (a new life starts again from 0).

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class GameObject;
class EnemyController;

class EnemyTarget {
public:
    void Set(GameObject* object);
    void Reset();

    // Whether a target is held (it may already be lost; Follow tells).
    bool IsSet() const { return static_cast<bool>(_object); }
    // The object while the targeted life goes on, else nullptr: a lost target is dropped for good.
    // `position` gets the object's position when it is still where that life was (alive, or lying
    // where it died); it is left alone when the object has moved on to a new life.
    GameObject* Follow(Vec3* position = nullptr);
    // The enemy component of a target still in its life, else nullptr.
    EnemyController* Controller();
    GameObject* object() const { return _object.Get(); }

private:
    Ref<GameObject> _object;
    Ref<EnemyController> _controller;
    float _lastPassedDistance = 0.0f;
};

}  // namespace pellora
