#pragma once

// Who hears about the end of an enemy's life: the game controller in a level, the demo behind the
// menu. Every life ends with exactly one of the two calls.

#include <cstdint>

#include "platform/math/Vec.h"

namespace pellora {

class IEnemyDelegate {
public:
    virtual ~IEnemyDelegate() = default;

    // Killed at `position` (world); the kill pays `price` gold.
    virtual void EnemyDead(Vec3 position, int32_t price) = 0;
    // Got through; costs `damage` lives.
    virtual void EnemyGone(int32_t damage) = 0;
};

}  // namespace pellora
