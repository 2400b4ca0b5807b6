#pragma once

// The waves of one level, worked out from the level number alone. Enemy health follows the
// economy: the gold a player can have by the start of a wave, divided by a gold-per-health ratio
// that shrinks a little every wave, so health grows somewhat faster than income. All of it is
// single precision in a fixed order of operations, because the tables players know depend on
// exactly those roundings.

#include <array>
#include <cstdint>

#include "enemies/IWavesBuilder.h"
#include "enemies/Wave.h"
#include "vocabulary/Enums.h"

namespace pellora {

class WavesBuilder : public IWavesBuilder {
public:
    static constexpr int32_t MAX_WAVE_NUMBER = 100;
    static constexpr int32_t START_GOLD_FOR_KILL = 8;
    static constexpr float GOLD_FOR_KILL_INCREASE_PER_WAVE = 0.2f;
    static constexpr float GOLD_FOR_KILL_INCREASE_PER_WAVE_AFTER_20 = 0.1f;
    static constexpr float DIFFICULTY_COEFFICIENT_BEFORE_15 = 0.98f;
    static constexpr float DIFFICULTY_COEFFICIENT_AFTER_15 = 0.983f;

    using HealthArray = std::array<int32_t, MAX_WAVE_NUMBER>;

    // Levels 1 to 100 and 1001 to 1020; level 0 (the menu demo) plays as level 1. Any other
    // number throws LevelNumberError.
    explicit WavesBuilder(int32_t level);

    // Throws std::out_of_range for a wave number outside 1 to 100.
    Wave CreateWave(int32_t waveNumber) override;
    int32_t GetWavesCount() const override;

    WaveType GetWaveType(int32_t waveNumber) const;
    static int32_t GetEnemiesCount(WaveType waveType);
    static int32_t GetEnemyDamage(WaveType waveType);

    static HealthArray GenerateHealthArray(int32_t startGold, float goldPerEnemyHealthAt1Wave,
                                           int32_t enemiesPerWave, int32_t startGoldForKill,
                                           float goldForKillIncreasePerWave,
                                           float goldForKillIncreasePerWaveAfrer20);

    int32_t Level() const { return _level; }

private:
    // The level whose tables apply: the level itself, or 1 for the demo's level 0.
    int32_t TableLevel() const;
    int32_t StartGoldForKill() const;
    float GoldForKillIncreasePerWave() const;
    int32_t EnemyPrice(int32_t waveNumber, int32_t enemiesCount) const;

    bool _healthArrayGenerated = false;
    HealthArray _wavesHealthArray{};
    int32_t _level = 0;
    float _currentGoldPerEnemyHealthAt1Wave = 0.0f;
};

}  // namespace pellora
