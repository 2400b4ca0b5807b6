#pragma once

// The game's vocabulary. Level files and the progress store hold these numeric values, so every
// member keeps exactly the value it has here.

#include <cstdint>

namespace pellora {

enum class TowerTypes : int32_t { None = 0, Simple = 1, Rocket = 2, Laser = 3, Upgrade = 4 };

enum class EnemyType : int32_t { Normal = 1, Fast = 2, StrongSlow = 3, FastAndStrong = 4, Route = 5 };

enum class WaveType : int32_t {
    Normal = 1,
    Fast = 2,
    Slow = 3,
    StrongSlow = 4,
    FastAndStrong = 5,
    Route = 6
};

// Codes of level cells.
enum class BlockType : int32_t {
    None = 0,
    Road = 1,
    PlaceToBuild = 2,
    StartPoint1 = 10,
    StartPoint2 = 11,
    StartPoint3 = 12,
    StartPoint4 = 13,
    EndPoint = 20,
    TowerSimple1 = 211,
    TowerSimple2 = 212,
    TowerSimple3 = 213,
    TowerBig1 = 221,
    TowerBig2 = 222,
    TowerBig3 = 223,
    TowerFrost1 = 231,
    TowerFrost2 = 232,
    TowerFrost3 = 233,
    TowerFrost4 = 234,
    TowerLightning1 = 241,
    TowerLightning2 = 242,
    TowerLightning3 = 243,
    TowerSniper1 = 251,
    TowerSniper2 = 252,
    TowerSniper3 = 253,
};

enum class BuildMode : int32_t { ClickOnCellAndChoose = 0, DragFromUI = 1 };

// Keys of the progress store. There is deliberately no member with the value 8.
enum class DataKey : int32_t {
    LevelFinished = 1,
    LevelStars = 2,
    TotalStars = 3,
    SurvivalLevelWaves = 4,
    TotalSurvivalLevelWaves = 5,
    DeveloperRateUsShowed = 6,
    DeveloperCommunityJoinShowed = 7,
    SoundOn = 9,
    LevelFinishedSurvival = 10,
    CrystalsCount = 11,
};

enum class TowerAttackType : int32_t { None = 0, Simple = 1, Electro = 2, Laser = 3 };

enum class BulletMoveType : int32_t { Default = 0, Rocket = 1, AutoRocket = 2 };

enum class SoundTypes : int32_t { CrystallCollected = 0, BigLightning = 1 };

}  // namespace pellora
