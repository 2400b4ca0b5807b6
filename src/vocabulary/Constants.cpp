/*
 * Answers the game's shared lookups from switches and two fixed tables, keeping no state, so calls
 * may come in any order. Types without a case of their own get a neutral default. Level numbers
 * and cell codes are range-checked before use: an unknown level makes the start gold lookup throw,
 * while an unknown code gives an empty optional.
 */
#include "vocabulary/Constants.h"

#include <array>

namespace pellora {

namespace {

// Level 500, for example, gives "there is no level 500: " followed by the valid ranges.
std::string LevelNumberMessage(int32_t level) {
    return "there is no level " + std::to_string(level) + ": " + Constants::LevelRangesText();
}

// Start gold of levels 1 to 100, ten levels a row.
constexpr std::array<int32_t, Constants::LEVELS_COUNT> CAMPAIGN_START_GOLD = {
    100, 100, 100, 100, 100, 100, 150, 150, 100, 100,  //
    100, 150, 100, 150, 150, 100, 150, 100, 100, 150,  //
    100, 100, 150, 100, 150, 100, 100, 100, 150, 150,  //
    100, 100, 50,  100, 150, 100, 100, 50,  100, 100,  //
    100, 100, 150, 100, 150, 100, 100, 100, 150, 150,  //
    100, 100, 50,  100, 150, 100, 100, 50,  100, 100,  //
    100, 100, 50,  100, 150, 100, 100, 50,  100, 100,  //
    100, 100, 50,  100, 150, 100, 100, 50,  100, 100,  //
    100, 100, 50,  100, 150, 100, 100, 50,  100, 100,  //
    100, 150, 50,  100, 100, 100, 100, 50,  100, 150,
};

// Start gold of survival levels 1001 to 1020.
constexpr std::array<int32_t, Constants::SURVIVAL_LEVELS_COUNT> SURVIVAL_START_GOLD = {
    100, 150, 100, 200, 100, 100, 150, 150, 100, 100,  //
    100, 200, 100, 150, 150, 100, 150, 100, 100, 200,
};

}  // namespace

// The number is kept beside the message so that a handler can read it through Level() without
// parsing the text.
LevelNumberError::LevelNumberError(int32_t level)
    : std::out_of_range(LevelNumberMessage(level)), _level(level) {}

// Normal and Route have no case and keep the plain speed; an enemy type added without a case would
// do the same.
float Constants::GetEnemySpeedMultipler(EnemyType type) {
    switch (type) {
        case EnemyType::Fast:
            return FAST_ENEMY_SPEED_MULTIPLER;
        case EnemyType::StrongSlow:
            return STRONG_SLOW_ENEMY_SPEED_MULTIPLER;
        case EnemyType::FastAndStrong:
            return FAST_AND_STRONG_ENEMY_SPEED_MULTIPLER;
        default:
            return 1.0f;
    }
}

// A base health of 100 would become 52 for Fast, 540 for StrongSlow and 143 for FastAndStrong.
float Constants::GetEnemyHealthMultipler(EnemyType type, int32_t) {
    switch (type) {
        case EnemyType::Fast:
            return 0.52f;
        case EnemyType::StrongSlow:
            return 5.4f;
        case EnemyType::FastAndStrong:
            return 1.43f;
        default:
            return 1.0f;
    }
}

// Fast has no case here, unlike in the speed and health lookups, so it does the same damage of 1
// as Normal.
int32_t Constants::GetEnemyDamage(EnemyType type) {
    switch (type) {
        case EnemyType::StrongSlow:
            return 5;
        case EnemyType::FastAndStrong:
            return 3;
        default:
            return 1;
    }
}

// Callers must test the result before using it, since a type without a case yields no enemy.
std::optional<EnemyType> Constants::GetWaveEnemyType(WaveType type) {
    switch (type) {
        case WaveType::Normal:
            return EnemyType::Normal;
        case WaveType::Fast:
            return EnemyType::Fast;
        case WaveType::StrongSlow:
            return EnemyType::StrongSlow;
        case WaveType::FastAndStrong:
            return EnemyType::FastAndStrong;
        case WaveType::Route:
            return EnemyType::Route;
        default:
            return std::nullopt;
    }
}

// Normal and Route waves use the default of 0.6. Slow has a time here although GetWaveEnemyType
// gives it no enemy.
float Constants::GetEnemySpawnRepeatTime(WaveType type) {
    switch (type) {
        case WaveType::Fast:
            return FAST_ENEMY_SPAWN_REPEAT_TIME;
        case WaveType::Slow:
            return SLOW_ENEMY_SPAWN_REPEAT_TIME;
        case WaveType::StrongSlow:
            return BOSS_ENEMY_SPAWN_REPEAT_TIME;
        case WaveType::FastAndStrong:
            return STRONG_FAST_ENEMY_SPAWN_REPEAT_TIME;
        default:
            return DEFAULT_ENEMY_SPAWN_REPEAT_TIME;
    }
}

int32_t Constants::GetStartGold(int32_t level) {
    // The menu's demo game plays "level 0", which has no entry of its own; it plays with level 1's gold.
    if (level == 0) level = 1;
    // The first survival level sits at index 0: 1001 - 1000 - 1 = 0, and 1020 gives 19, the last
    // entry. The range check keeps the index inside the table.
    if (IsSurvivalLevel(level)) return SURVIVAL_START_GOLD[level - SURVIVAL_LEVEL_BASE - 1];
    // Levels 1 to 100 map to indices 0 to 99. Numbers in neither range, such as 1000 or 1021, fall
    // through to the throw.
    if (IsCampaignLevel(level)) return CAMPAIGN_START_GOLD[level - 1];
    throw LevelNumberError(level);
}

// Same value as GetStartGold, and the same exception for an unknown level.
int32_t Constants::GetTotalStartGold(int32_t level) { return GetStartGold(level); }

// The level number is ignored: the answer is 0 stars for each level.
int32_t Constants::GetStarsNeededForLevel(int32_t) { return 0; }

// Levels 1 to 3 open as many kinds as their number. Any other value gets four, including survival
// levels and the demo's level 0.
int32_t Constants::GetTowerOpened(int32_t level) {
    switch (level) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
            return 3;
        default:
            return 4;
    }
}

std::string_view Constants::GetCurrentPlatformAppLink() { return ANDROID_APP_LINK; }

// Built from the same constants as the range checks, so the message follows when a count changes.
std::string Constants::LevelRangesText() {
    return "campaign levels are 1 to " + std::to_string(LEVELS_COUNT) + ", survival levels " +
           std::to_string(SURVIVAL_LEVEL_BASE + 1) + " to " +
           std::to_string(SURVIVAL_LEVEL_BASE + SURVIVAL_LEVELS_COUNT);
}

// Code 253 gives kind 53 / 10 = 5 and level 3. Only the whole code is range-checked, not its
// digits, so 220 decodes to kind 2 with level 0.
std::optional<TowerCode> Constants::DecodeTowerCode(int32_t code) {
    if (!IsTowerCode(code)) return std::nullopt;
    return TowerCode{(code - 200) / 10, code % 10};
}

// Code 13 gives route 3. Codes 10 and 20 both give 0, so a caller that must tell them apart needs
// the code itself.
std::optional<int32_t> Constants::RouteIndexOfCode(int32_t code) {
    if (!IsRouteCode(code)) return std::nullopt;
    return code % 10;
}

}  // namespace pellora
