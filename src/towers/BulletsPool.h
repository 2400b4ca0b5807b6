#pragma once

// The shared pool of projectiles (bullets and tower lightnings), one list per tower kind. A pooled
// object is free exactly when it is switched off: its own hit switches it off. The pool only
// references the objects; they live in the game scene. The instance outlives scenes, so the game
// scene empties it when it starts.

#include <map>
#include <memory>
#include <vector>

#include "game/Enums.h"
#include "platform/core/Ref.h"

namespace pellora {

class GameObject;

class BulletsPool {
public:
    static BulletsPool& Instance();

    // Forgets every object (those of an earlier scene are gone with it).
    void Reset();
    // The first free object of the kind, in the order they were added, or nullptr. It is not
    // switched on here: the caller does that.
    GameObject* GetBullet(TowerTypes towerType) const;
    void AddToPool(GameObject* bullet, TowerTypes towerType);
    // Objects held for the kind (free or flying), for diagnostics and tests.
    int Count(TowerTypes towerType) const;

private:
    BulletsPool() = default;
    static std::unique_ptr<BulletsPool> _instance;
    // Made on the first AddToPool.
    std::unique_ptr<std::map<TowerTypes, std::vector<Ref<GameObject>>>> _pool;
};

}  // namespace pellora
