#pragma once

// Tuning numbers and small lookups that every part of the game shares: enemy speeds and health
// multipliers, spawn rhythms, lives, start gold, which tower kinds a level opens, and the addresses
// the menus open. Never instantiated.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

// A level number that no table has an entry for. The message names the level and the valid ranges.
class LevelNumberError : public std::out_of_range {
public:
    explicit LevelNumberError(int32_t level);
    int32_t Level() const { return _level; }

private:
    int32_t _level;
};

// What a tower code of a level cell stands for. The kind may be a number that is no TowerTypes
// member (codes 251 to 253 decode to kind 5).
struct TowerCode {
    int32_t kind = 0;
    int32_t level = 0;
    constexpr bool operator==(const TowerCode&) const = default;
};

class Constants {
public:
    Constants() = delete;

    static constexpr float DEFAULT_ENEMY_SPEED = 1.3f;
    static constexpr float FAST_ENEMY_SPEED_MULTIPLER = 2.65f;
    static constexpr float STRONG_SLOW_ENEMY_SPEED_MULTIPLER = 0.7f;
    static constexpr float FAST_AND_STRONG_ENEMY_SPEED_MULTIPLER = 1.5f;

    static constexpr float DEFAULT_ENEMY_SPAWN_REPEAT_TIME = 0.6f;
    static constexpr float FAST_ENEMY_SPAWN_REPEAT_TIME = 1.0f;
    static constexpr float STRONG_FAST_ENEMY_SPAWN_REPEAT_TIME = 0.9f;
    static constexpr float SLOW_ENEMY_SPAWN_REPEAT_TIME = 1.85f;
    static constexpr float BOSS_ENEMY_SPAWN_REPEAT_TIME = 1.5f;

    static constexpr int32_t MAX_LEVEL_MOVE_POINTS_COUNT = 40;
    static constexpr int32_t LEVELS_COUNT = 100;
    static constexpr int32_t SURVIVAL_LEVELS_COUNT = 20;
    static constexpr int32_t LIVES_COUNT = 20;
    static constexpr int32_t LIVES_COUNT_ENDLESS = 10;
    // Kept for the rate and community prompts of the menu; nothing in the game reads them.
    static constexpr int32_t LEVEL_FINISHED_TO_SHOW_DEVELOPER_RATE_US = 20;
    static constexpr int32_t LEVEL_FINISHED_TO_SHOW_DEVELOPER_COMMUNITY_JOIN = 90;
    static constexpr float SLOW_DURATION = 0.1f;
    static constexpr int32_t LIGHTNING_ABILITY_PRICE = 25;

    // Survival level n is numbered SURVIVAL_LEVEL_BASE + n.
    static constexpr int32_t SURVIVAL_LEVEL_BASE = 1000;

    // Pages the menus open: our own store, community and soundtrack pages.
    static constexpr std::string_view ANDROID_APP_LINK = "https://pellora3.example.org/store/android";
    static constexpr std::string_view IOS_APP_LINK = "";
    static constexpr std::string_view VK_GROUP_LINK = "https://pellora3.example.org/community/vk";
    static constexpr std::string_view INSTAGRAM_LINK = "https://pellora3.example.org/community/instagram";
    static constexpr std::string_view SOUNDCLOUD_LINK = "https://pellora3.example.org/soundtrack";

    // Added to a finger's world position while a tower or the ability is dragged, so what is aimed
    // shows above the finger instead of under it. A mouse aims where it points.
    static constexpr Vec3 FINGER_OFFSET{0.0f, 2.0f, 0.0f};

    static float GetEnemySpeedMultipler(EnemyType type);
    // The enemy count is accepted for the callers' sake; it does not change the multiplier.
    static float GetEnemyHealthMultipler(EnemyType type, int32_t waveEnemiesCount = 0);
    static int32_t GetEnemyDamage(EnemyType type);
    static float GetEnemySpawnRepeatTime(WaveType type);
    // The enemy a wave of that type sends; none for Slow waves, which have no enemy of their own
    // (the wave builder never makes them).
    static std::optional<EnemyType> GetWaveEnemyType(WaveType type);

    // Gold the player starts a level with. Throws LevelNumberError outside 1-100 and 1001-1020,
    // except level 0 (see the definition).
    static int32_t GetStartGold(int32_t level);
    static int32_t GetTotalStartGold(int32_t level);
    static int32_t GetStarsNeededForLevel(int32_t number);
    // How many tower kinds, counted from Simple, the player may build in a level.
    static int32_t GetTowerOpened(int32_t level);
    static std::string_view GetCurrentPlatformAppLink();

    // Level numbers.
    static constexpr bool IsCampaignLevel(int32_t level) { return level >= 1 && level <= LEVELS_COUNT; }
    static constexpr bool IsSurvivalLevel(int32_t level) {
        return level > SURVIVAL_LEVEL_BASE && level <= SURVIVAL_LEVEL_BASE + SURVIVAL_LEVELS_COUNT;
    }
    static constexpr bool IsLevelNumber(int32_t level) {
        return IsCampaignLevel(level) || IsSurvivalLevel(level);
    }
    // "campaign levels are 1 to 100, survival levels 1001 to 1020", for messages.
    static std::string LevelRangesText();

    // Codes of level cells. Tower codes are 211 to 253: kind (code - 200) div 10, level code mod 10.
    static constexpr bool IsTowerCode(int32_t code) { return code >= 211 && code <= 253; }
    static std::optional<TowerCode> DecodeTowerCode(int32_t code);
    // Route codes are 10 to 20 (the start points and the end point); code mod 10 is the route.
    static constexpr bool IsRouteCode(int32_t code) { return code >= 10 && code <= 20; }
    static std::optional<int32_t> RouteIndexOfCode(int32_t code);
};

}  // namespace pellora
