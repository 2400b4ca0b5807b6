#pragma once

// The shared pool of projectiles (bullets and tower lightnings), one list per tower kind. A pooled
// object is free exactly when it is switched off: its own hit switches it off. The pool only
// references the objects; they live in the scene. One per loaded scene
// (scene.SceneModule<BulletsPool>()): it goes with the objects it lists.

#include <map>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "vocabulary/Enums.h"

namespace pellora {

class GameObject;
class Scene;

class BulletsPool {
public:
    explicit BulletsPool(Scene&) {}

    // The first free object of the kind, in the order they were added, or nullptr. It is not
    // switched on here: the caller does that.
    GameObject* GetBullet(TowerTypes towerType) const;
    void AddToPool(GameObject* bullet, TowerTypes towerType);
    // Objects held for the kind (free or flying), for diagnostics and tests.
    int Count(TowerTypes towerType) const;

private:
    // Made on the first AddToPool.
    std::unique_ptr<std::map<TowerTypes, std::vector<Ref<GameObject>>>> _pool;
};

}  // namespace pellora
