/*
 * Pins down the wave tables: for a level and a wave number, which kind of enemy comes, how many,
 * with what health, price and lives. A builder is made for one level and refuses a level it has no
 * tables for; CreateWave then puts a wave together from the kind, the counts for that kind and a
 * health table covering 100 waves. Wave numbers start at 1 while the tables start at 0. The tests
 * mix exact figures, rules checked over all playable levels, and the errors for numbers out of
 * range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/WavesBuilder.h"
#include "vocabulary/Constants.h"

namespace pellora {
namespace {

// One expected wave; the lives are compared with the wave's enemyDamage.
struct WaveCase {
    int32_t level;
    int32_t wave;
    WaveType type;
    int32_t enemies;
    int32_t health;
    int32_t price;
    int32_t lives;
};

// Figures the balancing is known by. The survival waves 97 of level 1002 and 58 of level 1004 come
// out one lower when the table is computed in double precision; wave 1 of level 1001 (17.5 before
// rounding) is one lower when truncated; wave 21's price is one lower with 19 instead of 20 increases.
TEST(WavesBuilder, KnownWaves) {
    // A whole wave pays about the same whatever its kind. On level 1 ten normal enemies at 5 give
    // 50, eight fast ones at 6 give 48, and the single strong one gives 50.
    const WaveCase cases[] = {
        {1, 1, WaveType::Normal, 10, 5, 5, 1},
        {1, 2, WaveType::Normal, 10, 9, 5, 1},
        {1, 3, WaveType::Fast, 8, 13, 6, 1},
        {1, 10, WaveType::StrongSlow, 1, 47, 50, 5},
        {2, 1, WaveType::Normal, 10, 8, 6, 1},
        {2, 10, WaveType::StrongSlow, 1, 85, 60, 5},
        {3, 1, WaveType::Normal, 10, 8, 8, 1},
        {3, 3, WaveType::Fast, 8, 27, 10, 1},
        {3, 5, WaveType::Normal, 10, 51, 8, 1},
        {3, 10, WaveType::StrongSlow, 1, 115, 90, 5},
        {3, 15, WaveType::StrongSlow, 1, 199, 100, 5},
        {20, 25, WaveType::FastAndStrong, 3, 724, 40, 3},
        {40, 21, WaveType::Normal, 10, 641, 12, 1},
        {41, 30, WaveType::FastAndStrong, 3, 1057, 43, 3},
        {100, 1, WaveType::Normal, 10, 26, 8, 1},
        {100, 20, WaveType::StrongSlow, 1, 686, 110, 5},
        {1001, 1, WaveType::Normal, 10, 18, 8, 1},
        {1001, 25, WaveType::StrongSlow, 1, 976, 120, 5},
        {1001, 30, WaveType::FastAndStrong, 3, 1321, 43, 3},
        {1001, 100, WaveType::FastAndStrong, 3, 20193, 66, 3},
        {1002, 97, WaveType::Fast, 8, 18475, 23, 1},
        {1004, 58, WaveType::Normal, 10, 4876, 15, 1},
        {1020, 100, WaveType::FastAndStrong, 3, 20336, 66, 3},
    };
    for (const WaveCase& c : cases) {
        WavesBuilder builder(c.level);
        const Wave wave = builder.CreateWave(c.wave);
        const std::string where = "level " + std::to_string(c.level) + " wave " + std::to_string(c.wave);
        EXPECT_EQ(wave.number, c.wave) << where;
        EXPECT_EQ(wave.type, c.type) << where;
        EXPECT_EQ(wave.enemiesCount, c.enemies) << where;
        // Stays 10 even where the wave sends 8, 3 or 1.
        EXPECT_EQ(wave.defaultEnemiesCount, 10) << where;
        EXPECT_EQ(wave.enemyHealth, c.health) << where;
        EXPECT_EQ(wave.enemyPrice, c.price) << where;
        EXPECT_EQ(wave.enemyDamage, c.lives) << where;
    }
}

TEST(WavesBuilder, LevelOneWholeTable) {
    WavesBuilder builder(1);
    const WaveType N = WaveType::Normal, F = WaveType::Fast, S = WaveType::StrongSlow;
    const std::vector<WaveType> types = {N, N, F, N, N, N, F, N, N, S};
    const std::vector<int32_t> health = {5, 9, 13, 19, 23, 28, 32, 37, 42, 47};
    ASSERT_EQ(builder.GetWavesCount(), 10);
    for (int32_t w = 1; w <= 10; ++w) {
        const Wave wave = builder.CreateWave(w);
        EXPECT_EQ(wave.type, types[w - 1]) << "wave " << w;
        EXPECT_EQ(wave.enemyHealth, health[w - 1]) << "wave " << w;
    }
}

TEST(WavesBuilder, WavesCountByLevel) {
    // The levels stand at the edges of each band: 1 to 2, 3 to 4, 5 to 19, 20 to 40, 41 to 100 and
    // 1001 to 1020. Moving a limit by one level breaks a pair.
    const std::pair<int32_t, int32_t> cases[] = {{1, 10},  {2, 10},   {3, 15},     {4, 15},
                                                 {5, 20},  {19, 20},  {20, 25},    {40, 25},
                                                 {41, 30}, {100, 30}, {1001, 100}, {1020, 100}};
    for (auto [level, count] : cases)
        EXPECT_EQ(WavesBuilder(level).GetWavesCount(), count) << "level " << level;
}

TEST(WavesBuilder, WaveKindRules) {
    struct Case {
        int32_t level;
        int32_t wave;
        WaveType type;
    };
    // The rules overlap, so their order matters. Wave 20 is a multiple of 10 below 30 and would be
    // StrongSlow, as it is on level 41; on level 5 it is also the last wave, and that rule wins
    // with FastAndStrong.
    const Case cases[] = {
        {3, 5, WaveType::Normal},          // wave 5 is ordinary
        {3, 10, WaveType::StrongSlow},     // a multiple of 10 below 30
        {3, 15, WaveType::StrongSlow},     // last wave, not above 15
        {5, 15, WaveType::StrongSlow},     // x5 from wave 10 on
        {5, 20, WaveType::FastAndStrong},  // last wave above 15
        {41, 20, WaveType::StrongSlow},   {41, 30, WaveType::FastAndStrong},   {1001, 13, WaveType::Fast},
        {1001, 17, WaveType::Fast},       {1001, 40, WaveType::FastAndStrong},  // multiple of 10 from 30 on
        {1001, 45, WaveType::StrongSlow}, {1001, 99, WaveType::Normal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WavesBuilder(c.level).GetWaveType(c.wave), c.type)
            << "level " << c.level << " wave " << c.wave;
    }
}

TEST(WavesBuilder, EveryLevelMakesOnlyTheFourKindsAndHealthNeverDrops) {
    std::vector<int32_t> levels;
    for (int32_t l = 1; l <= Constants::LEVELS_COUNT; ++l) levels.push_back(l);
    // Level numbers have a gap between the ordinary levels and these, and a builder throws for a
    // number inside it, so the two ranges are listed apart.
    for (int32_t l = 1001; l <= 1020; ++l) levels.push_back(l);
    for (int32_t level : levels) {
        WavesBuilder builder(level);
        int32_t previousHealth = 0;
        for (int32_t w = 1; w <= builder.GetWavesCount(); ++w) {
            const Wave wave = builder.CreateWave(w);
            EXPECT_NE(wave.type, WaveType::Slow) << level << "/" << w;
            EXPECT_NE(wave.type, WaveType::Route) << level << "/" << w;
            // Equal health is allowed, since whole numbers can hide a small rise from one wave to
            // the next.
            EXPECT_GE(wave.enemyHealth, previousHealth) << level << "/" << w;
            EXPECT_GT(wave.enemyPrice, 0) << level << "/" << w;
            previousHealth = wave.enemyHealth;
        }
    }
}

TEST(WavesBuilder, EnemiesAndLivesByKind) {
    struct Row {
        WaveType type;
        int32_t enemies;
        int32_t lives;
    };
    // Slow and Route have counts and lives too, although no level's table produces them.
    const Row rows[] = {{WaveType::Normal, 10, 1},       {WaveType::Fast, 8, 1},
                        {WaveType::Slow, 10, 1},         {WaveType::StrongSlow, 1, 5},
                        {WaveType::FastAndStrong, 3, 3}, {WaveType::Route, 10, 1}};
    for (const Row& r : rows) {
        EXPECT_EQ(WavesBuilder::GetEnemiesCount(r.type), r.enemies) << static_cast<int>(r.type);
        EXPECT_EQ(WavesBuilder::GetEnemyDamage(r.type), r.lives) << static_cast<int>(r.type);
    }
}

TEST(WavesBuilder, HealthTableFromItsArguments) {
    // Level 1's arguments; the function reads nothing else.
    const auto health = WavesBuilder::GenerateHealthArray(100, 14.0f, 10, 5, 0.06666667f, 0.1f);
    // 0.7 x 100 / 14 = 5. Index 0 is wave 1, so indices 1 and 9 match waves 2 and 10 in the level
    // 1 table above.
    EXPECT_EQ(health[0], 5);
    EXPECT_EQ(health[1], 9);
    EXPECT_EQ(health[9], 47);
    // Doubling the start gold doubles wave 1 (0.7 * 200 / 14).
    EXPECT_EQ(WavesBuilder::GenerateHealthArray(200, 14.0f, 10, 5, 0.06666667f, 0.1f)[0], 10);
}

TEST(WavesBuilder, WavesInAnyOrderAndRepeatedAreTheSame) {
    WavesBuilder fresh(1001);
    std::vector<Wave> inOrder;
    for (int32_t w = 1; w <= 100; ++w) inOrder.push_back(fresh.CreateWave(w));

    WavesBuilder shuffled(1001);
    // Starts at the last wave, goes back and repeats 57. A builder that carried a running price or
    // health from call to call would differ from the ordered pass.
    for (int32_t w : {100, 1, 57, 57, 20, 21})
        EXPECT_EQ(shuffled.CreateWave(w), inOrder[w - 1]) << "wave " << w;
}

TEST(WavesBuilder, MenuDemoLevelZeroPlaysAsLevelOne) {
    WavesBuilder demo(0);
    WavesBuilder first(1);
    ASSERT_EQ(demo.GetWavesCount(), first.GetWavesCount());
    // Whole waves are compared, so number, kind, health and price must all agree.
    for (int32_t w = 1; w <= first.GetWavesCount(); ++w) EXPECT_EQ(demo.CreateWave(w), first.CreateWave(w));
}

TEST(WavesBuilder, LevelWithoutTablesThrowsNamingIt) {
    // The values next to the valid ranges are here: -1 lies below the demo level 0, 101 follows
    // the last ordinary level, and 1000 and 1021 enclose 1001 to 1020.
    for (int32_t level : {-1, 101, 500, 1000, 1021}) {
        try {
            // The constructor itself has to throw, before any wave is asked for; the line after it
            // is reached only when it did not.
            WavesBuilder builder(level);
            ADD_FAILURE() << "no error for level " << level;
        } catch (const LevelNumberError& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(level)), std::string::npos) << e.what();
        }
    }
}

TEST(WavesBuilder, WaveNumberOutsideTheTableThrows) {
    WavesBuilder builder(1);
    // The limit is the health table, not the level's own count. Level 1 has 10 waves, yet wave 100
    // is still built, so code that must stop at the last wave has to ask GetWavesCount.
    EXPECT_THROW(builder.CreateWave(0), std::out_of_range);
    EXPECT_THROW(builder.CreateWave(101), std::out_of_range);
    EXPECT_THROW(builder.CreateWave(-5), std::out_of_range);
    // The health table covers 100 waves whatever the level's count.
    EXPECT_EQ(builder.CreateWave(100).number, 100);
}

TEST(WavesBuilder, FastWaveOfOrdinaryLevelPaysAQuarterMore) {
    // truncate(1.25 * (8 + truncate(0.4)))
    EXPECT_EQ(WavesBuilder(50).CreateWave(3).enemyPrice, 10);
}

}  // namespace
}  // namespace pellora
