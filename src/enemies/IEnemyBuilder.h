#pragma once

// Makes the enemies a spawner sends: reuses a pooled one or creates a new one.

#include <cstdint>

#include "enemies/IEnemyDelegate.h"
#include "vocabulary/Enums.h"

namespace pellora {

class GameObject;

class IEnemyBuilder {
public:
    virtual ~IEnemyBuilder() = default;

    // The enemy's object, switched on and set up for a new life; nullptr when the type has no template.
    virtual GameObject* CreateEnemy(EnemyType type, int32_t health, int32_t price,
                                    IEnemyDelegate* enemyDelegate) = 0;
};

}  // namespace pellora
