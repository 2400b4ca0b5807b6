/*
 * Turns a level number and a wave number into a Wave. CreateWave picks the wave type first, since
 * the type decides how many enemies come and how many lives each can cost, and the count in turn
 * decides the price of a kill. Health takes another path: the first CreateWave fills a table for
 * all 100 waves, which later calls only read. The rest is computed anew on each call, so waves can
 * be asked for in any order and more than once.
 */
#include "enemies/WavesBuilder.h"

#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "vocabulary/Constants.h"

namespace pellora {

namespace {

// Size of an ordinary wave; fewer, stronger enemies share its kill gold.
constexpr int32_t DEFAULT_ENEMIES_COUNT = 10;

// Gold per enemy health at wave 1, campaign levels 1 to 100.
constexpr std::array<float, Constants::LEVELS_COUNT> CAMPAIGN_GOLD_PER_ENEMY_HEALTH = {
    14.0f, 9.0f, 9.0f, 8.0f, 8.0f, 7.5f, 7.5f, 7.0f, 7.0f, 7.0f,  // 1-10
    6.0f,  6.0f, 6.0f, 6.0f, 6.0f, 5.5f, 5.5f, 5.5f, 5.5f, 5.5f,  // 11-20
    5.5f,  5.5f, 6.5f, 5.5f, 5.5f, 5.5f, 5.5f, 6.5f, 6.5f, 5.5f,  // 21-30
    5.5f,  5.5f, 5.5f, 5.5f, 5.5f, 5.5f, 5.5f, 5.5f, 5.5f, 4.6f,  // 31-40
    5.0f,  5.0f, 6.0f, 5.5f, 5.5f, 5.0f, 5.0f, 5.0f, 5.0f, 4.5f,  // 41-50
    5.0f,  5.0f, 5.0f, 5.0f, 5.0f, 5.0f, 5.0f, 5.0f, 5.0f, 5.0f,  // 51-60
    4.5f,  4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f,  // 61-70
    4.5f,  4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f,  // 71-80
    4.5f,  4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f,  // 81-90
    4.1f,  4.1f, 4.1f, 4.1f, 4.1f, 4.1f, 4.1f, 4.1f, 4.1f, 4.1f,  // 91-100
};

// Survival levels 1001 to 1020 all start from the same ratio.
constexpr float SURVIVAL_GOLD_PER_ENEMY_HEALTH = 4.0f;

// Gold a kill pays at wave 1 and how much it rises per wave up to wave 20. The first two levels
// pay less so that the opening stays gentle.
constexpr int32_t LEVEL_1_START_GOLD_FOR_KILL = 5;
constexpr float LEVEL_1_GOLD_FOR_KILL_INCREASE_PER_WAVE = 0.06666667f;  // 1/15
constexpr int32_t LEVEL_2_START_GOLD_FOR_KILL = 6;
constexpr float LEVEL_2_GOLD_FOR_KILL_INCREASE_PER_WAVE = 0.1f;

// The first three waves are softened further.
float SofteningFactor(int32_t waveIndex) {
    // The index counts from 0, so wave 1 gets 0.7 and wave 4 is the first at full strength.
    switch (waveIndex) {
        case 0:
            return 0.7f;
        case 1:
            return 0.8f;
        case 2:
            return 0.9f;
        default:
            return 1.0f;
    }
}

}  // namespace

// The check must come before the table lookup, which uses the level as an index. Level 1 reads
// entry 0, level 0 reads the same entry through TableLevel, and the survival levels never touch
// the campaign array.
WavesBuilder::WavesBuilder(int32_t level) : _level(level) {
    if (level != 0 && !Constants::IsLevelNumber(level)) throw LevelNumberError(level);
    int32_t tableLevel = TableLevel();
    _currentGoldPerEnemyHealthAt1Wave = tableLevel <= Constants::LEVELS_COUNT
                                            ? CAMPAIGN_GOLD_PER_ENEMY_HEALTH[tableLevel - 1]
                                            : SURVIVAL_GOLD_PER_ENEMY_HEALTH;
}

int32_t WavesBuilder::TableLevel() const {
    // The menu demo builds "level 0", which no table knows; it plays with level 1's waves.
    return _level == 0 ? 1 : _level;
}

int32_t WavesBuilder::GetWavesCount() const {
    int32_t level = TableLevel();
    if (level > Constants::SURVIVAL_LEVEL_BASE) return MAX_WAVE_NUMBER;
    if (level <= 2) return 10;
    if (level <= 4) return 15;
    if (level <= 19) return 20;
    if (level <= 40) return 25;
    return 30;
}

// The last wave is settled before the pattern of tens, so it is a strong one in every level. Wave
// 20 ends a 20-wave level as FastAndStrong, but in a 25-wave level it is just another tenth wave
// and comes out as StrongSlow. Wave 5 is still Normal, while wave 15 is StrongSlow.
WaveType WavesBuilder::GetWaveType(int32_t waveNumber) const {
    const int32_t w = waveNumber;
    if (w == GetWavesCount()) return w > 15 ? WaveType::FastAndStrong : WaveType::StrongSlow;
    switch (w % 10) {
        case 0:
            return w >= 30 ? WaveType::FastAndStrong : WaveType::StrongSlow;
        case 3:
        case 7:
            return WaveType::Fast;
        case 5:
            return w >= 10 ? WaveType::StrongSlow : WaveType::Normal;
        default:
            return WaveType::Normal;
    }
}

int32_t WavesBuilder::GetEnemiesCount(WaveType waveType) {
    switch (waveType) {
        case WaveType::Fast:
            return 8;
        case WaveType::Slow:
            return 10;
        case WaveType::StrongSlow:
            return 1;
        case WaveType::FastAndStrong:
            return 3;
        default:
            return DEFAULT_ENEMIES_COUNT;
    }
}

// Multiplied by the count, this is what one spawner's whole wave can cost: 10 lives for Normal, 8
// for Fast, 9 for FastAndStrong and 5 for StrongSlow.
int32_t WavesBuilder::GetEnemyDamage(WaveType waveType) {
    switch (waveType) {
        case WaveType::StrongSlow:
            return 5;
        case WaveType::FastAndStrong:
            return 3;
        default:
            return 1;
    }
}

int32_t WavesBuilder::StartGoldForKill() const {
    switch (TableLevel()) {
        case 1:
            return LEVEL_1_START_GOLD_FOR_KILL;
        case 2:
            return LEVEL_2_START_GOLD_FOR_KILL;
        default:
            return START_GOLD_FOR_KILL;
    }
}

float WavesBuilder::GoldForKillIncreasePerWave() const {
    switch (TableLevel()) {
        case 1:
            return LEVEL_1_GOLD_FOR_KILL_INCREASE_PER_WAVE;
        case 2:
            return LEVEL_2_GOLD_FOR_KILL_INCREASE_PER_WAVE;
        default:
            return GOLD_FOR_KILL_INCREASE_PER_WAVE;
    }
}

// The bonus is cut to whole gold before the share is applied, and the price is cut again after it.
// In level 3, wave 7 is Fast with 8 enemies: the bonus 1.2 becomes 1, 8 + 1 = 9, and 9 times 10/8
// is 11.25, so a kill pays 11. The count is a divisor and must not be 0.
int32_t WavesBuilder::EnemyPrice(int32_t waveNumber, int32_t enemiesCount) const {
    const int32_t w = waveNumber;
    const float increase = GoldForKillIncreasePerWave();
    // Past wave 20 the bonus carries 20 increases, one more than the health table's 19; both are
    // what the balancing was tuned with.
    const float bonus =
        w <= 20 ? static_cast<float>(w - 1) * increase
                : static_cast<float>(w - 20) * GOLD_FOR_KILL_INCREASE_PER_WAVE_AFTER_20 + 20.0f * increase;
    const float share = static_cast<float>(DEFAULT_ENEMIES_COUNT) / static_cast<float>(enemiesCount);
    const float price = share * static_cast<float>(StartGoldForKill() + static_cast<int32_t>(bonus));
    return static_cast<int32_t>(price);
}

// Walks through the waves once, carrying the gold earned so far and the shrinking ratio. With 100
// start gold, ratio 5, ten enemies and 8 gold a kill, wave 1 gives 0.7 * 100 / 5 = 14. For wave 2
// the gold is 180 and the ratio 4.9, so 0.8 * 180 / 4.9 = 29.4 becomes 29.
WavesBuilder::HealthArray WavesBuilder::GenerateHealthArray(int32_t startGold,
                                                            float goldPerEnemyHealthAt1Wave,
                                                            int32_t enemiesPerWave, int32_t startGoldForKill,
                                                            float goldForKillIncreasePerWave,
                                                            float goldForKillIncreasePerWaveAfrer20) {
    const float killGoldBase = static_cast<float>(startGoldForKill);
    // Gold that all enemies of wave index i pay; the kill gold is truncated before it is multiplied.
    auto waveGold = [&](int32_t i) -> int32_t {
        float killGold;
        // Index 19 is wave 20; after it the late rate builds on the value reached there.
        if (i <= 19) {
            killGold = static_cast<float>(i) * goldForKillIncreasePerWave + killGoldBase;
        } else {
            const float atWave20 = 19.0f * goldForKillIncreasePerWave + killGoldBase;
            killGold = atWave20 + static_cast<float>(i - 19) * goldForKillIncreasePerWaveAfrer20;
        }
        // A kill worth 8.8 counts as 8, so ten enemies bring 80, not 88.
        return static_cast<int32_t>(killGold) * enemiesPerWave;
    };

    HealthArray health{};
    int32_t goldAtWaveStart = startGold;
    float goldPerHealth = goldPerEnemyHealthAt1Wave;
    for (int32_t i = 0; i < MAX_WAVE_NUMBER; ++i) {
        if (i > 0) {
            goldAtWaveStart += waveGold(i - 1);
            // Repeated multiplication, not a power: the roundings of each step are part of the table.
            goldPerHealth *= i <= 15 ? DIFFICULTY_COEFFICIENT_BEFORE_15 : DIFFICULTY_COEFFICIENT_AFTER_15;
        }
        const float softened = SofteningFactor(i) * static_cast<float>(goldAtWaveStart);
        const float value = softened / goldPerHealth;
        health[i] = Mathf::RoundToInt(value);  // halves to even
    }
    return health;
}

Wave WavesBuilder::CreateWave(int32_t waveNumber) {
    // The bound is the size of the health table, not GetWavesCount: a 10-wave level still answers
    // for wave 11.
    if (waveNumber < 1 || waveNumber > MAX_WAVE_NUMBER) {
        throw std::out_of_range("wave " + std::to_string(waveNumber) + " is outside 1 to " +
                                std::to_string(MAX_WAVE_NUMBER));
    }
    const WaveType type = GetWaveType(waveNumber);
    const int32_t count = GetEnemiesCount(type);
    const int32_t price = EnemyPrice(waveNumber, count);
    // The table depends only on the level, which is fixed at construction, so one fill serves all
    // waves.
    if (!_healthArrayGenerated) {
        _wavesHealthArray = GenerateHealthArray(
            Constants::GetTotalStartGold(_level), _currentGoldPerEnemyHealthAt1Wave, DEFAULT_ENEMIES_COUNT,
            StartGoldForKill(), GoldForKillIncreasePerWave(), GOLD_FOR_KILL_INCREASE_PER_WAVE_AFTER_20);
        _healthArrayGenerated = true;
    }
    Wave wave;
    wave.number = waveNumber;
    wave.enemiesCount = count;
    wave.defaultEnemiesCount = DEFAULT_ENEMIES_COUNT;
    wave.enemyHealth = _wavesHealthArray[waveNumber - 1];
    wave.enemyPrice = price;
    wave.enemyDamage = GetEnemyDamage(type);
    wave.type = type;
    return wave;
}

}  // namespace pellora
