#pragma once

// One wave of a level, as the wave builder hands it to the spawners. A plain value: copied, never shared.

#include <cstdint>

#include "vocabulary/Enums.h"

namespace pellora {

struct Wave {
    int32_t number = 0;                // counted from 1
    int32_t enemiesCount = 0;          // enemies each spawner sends
    int32_t defaultEnemiesCount = 10;  // size of an ordinary wave, carried along unchanged
    int32_t enemyHealth = 0;           // base health, before the enemy kind's multiplier
    int32_t enemyPrice = 0;            // gold per kill
    int32_t enemyDamage = 0;           // lives lost per enemy that gets through
    WaveType type = WaveType::Normal;

    bool operator==(const Wave&) const = default;
};

}  // namespace pellora
