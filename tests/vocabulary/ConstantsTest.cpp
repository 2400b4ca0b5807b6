/*
 * Pins the game's lookup tables and number codes: start gold and level ranges, enemy and wave
 * values, tower and route codes, links and enum names. The tests call lookups with fixed inputs
 * and share no state, so their order does not matter. Much of the attention goes to the edges:
 * numbers on both sides of a range, values cast to an enum that has no such member, and codes that
 * must give no result instead of a wrong one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "vocabulary/Constants.h"
#include "vocabulary/EnumNames.h"

namespace pellora {
namespace {

struct LevelGold {
    int32_t level;
    int32_t gold;
};

// At least one telling entry of every row of the campaign table, and the survival table's ends.
TEST(ConstantsStartGold, TableEntries) {
    const LevelGold cases[] = {
        {1, 100},   {7, 150},    {8, 150},    {9, 100},    {12, 150},   {20, 150},   {23, 150},
        {29, 150},  {30, 150},   {33, 50},    {38, 50},    {43, 150},   {49, 150},   {53, 50},
        {55, 150},  {63, 50},    {78, 50},    {85, 150},   {92, 150},   {93, 50},    {98, 50},
        {100, 150}, {1001, 100}, {1002, 150}, {1004, 200}, {1012, 200}, {1019, 100}, {1020, 200},
    };
    for (const LevelGold& c : cases) {
        EXPECT_EQ(Constants::GetStartGold(c.level), c.gold) << "level " << c.level;
        EXPECT_EQ(Constants::GetTotalStartGold(c.level), c.gold) << "level " << c.level;
    }
}

// Level 0 is not a level number by IsLevelNumber, yet both gold lookups accept it and give 100,
// the same as level 1.
TEST(ConstantsStartGold, LevelZeroOfTheMenuDemoPlaysWithLevelOnesGold) {
    EXPECT_EQ(Constants::GetStartGold(0), Constants::GetStartGold(1));
    EXPECT_EQ(Constants::GetTotalStartGold(0), 100);
}

TEST(ConstantsStartGold, LevelWithoutEntryThrowsNamingIt) {
    // The values lie just outside what is accepted: -1 below the menu's 0, 101 and 1000 at the two
    // ends of the gap, 1021 past the survival levels, then the limits of int.
    for (int32_t level : {-1, 101, 999, 1000, 1021, INT_MAX, INT_MIN}) {
        try {
            Constants::GetStartGold(level);
            // Reached only when the lookup returns; without this line a missing exception would go
            // unnoticed, as the checks sit in the handler.
            ADD_FAILURE() << "no error for level " << level;
        } catch (const LevelNumberError& e) {
            EXPECT_EQ(e.Level(), level);
            const std::string message = e.what();
            EXPECT_NE(message.find(std::to_string(level)), std::string::npos) << message;
            EXPECT_NE(message.find("1 to 100"), std::string::npos) << message;
            EXPECT_NE(message.find("1001 to 1020"), std::string::npos) << message;
        }
        // EXPECT_THROW also accepts classes derived from std::out_of_range, so this holds the
        // error to the standard type a caller may catch.
        EXPECT_THROW(Constants::GetTotalStartGold(level), std::out_of_range);
    }
}

TEST(ConstantsLevels, CampaignAndSurvivalRanges) {
    EXPECT_FALSE(Constants::IsLevelNumber(0));
    EXPECT_TRUE(Constants::IsCampaignLevel(1));
    EXPECT_TRUE(Constants::IsCampaignLevel(100));
    EXPECT_FALSE(Constants::IsCampaignLevel(101));
    EXPECT_FALSE(Constants::IsSurvivalLevel(1000));
    EXPECT_TRUE(Constants::IsSurvivalLevel(1001));
    EXPECT_TRUE(Constants::IsSurvivalLevel(1020));
    EXPECT_FALSE(Constants::IsLevelNumber(1021));
    // The negative of a valid survival number must not count as a level.
    EXPECT_FALSE(Constants::IsLevelNumber(-1001));
}

TEST(ConstantsLevels, TowerKindsOpened) {
    // Levels 1 to 3 open as many kinds as their number, and 4, 100 and 1005 open four. Numbers
    // that are no level, such as 0 and -7, also give 4 and raise no error.
    const std::pair<int32_t, int32_t> cases[] = {{1, 1},   {2, 2},    {3, 3}, {4, 4},
                                                 {100, 4}, {1005, 4}, {0, 4}, {-7, 4}};
    for (auto [level, opened] : cases)
        EXPECT_EQ(Constants::GetTowerOpened(level), opened) << "level " << level;
}

TEST(ConstantsLevels, NoLevelNeedsStars) {
    for (int32_t level : {0, 1, 50, 100, 1001}) EXPECT_EQ(Constants::GetStarsNeededForLevel(level), 0);
}

struct EnemyRow {
    EnemyType type;
    float speedMultiplier;
    float healthMultiplier;
    int32_t damage;
};

TEST(ConstantsEnemies, KindLookups) {
    const EnemyRow rows[] = {
        {EnemyType::Normal, 1.0f, 1.0f, 1},
        {EnemyType::Fast, 2.65f, 0.52f, 1},
        {EnemyType::StrongSlow, 0.7f, 5.4f, 5},
        {EnemyType::FastAndStrong, 1.5f, 1.43f, 3},
        {EnemyType::Route, 1.0f, 1.0f, 1},
        {static_cast<EnemyType>(42), 1.0f, 1.0f, 1},  // an unknown kind takes the ordinary values
    };
    for (const EnemyRow& r : rows) {
        const int kind = static_cast<int>(r.type);
        // Compared exactly, so the lookup has to return the very float written in the row. The
        // products further down are rounded and therefore use EXPECT_FLOAT_EQ.
        EXPECT_EQ(Constants::GetEnemySpeedMultipler(r.type), r.speedMultiplier) << "kind " << kind;
        EXPECT_EQ(Constants::GetEnemyDamage(r.type), r.damage) << "kind " << kind;
        // The wave's enemy count never changes the health multiplier.
        for (int32_t count : {0, 1, 3, 10, 1000}) {
            EXPECT_EQ(Constants::GetEnemyHealthMultipler(r.type, count), r.healthMultiplier)
                << "kind " << kind;
        }
    }
    // Both products rest on a default speed of 1.3: 1.3 * 2.65 = 3.445 and 1.3 * 0.7 = 0.91.
    EXPECT_FLOAT_EQ(Constants::DEFAULT_ENEMY_SPEED * Constants::GetEnemySpeedMultipler(EnemyType::Fast),
                    3.445f);
    EXPECT_FLOAT_EQ(Constants::DEFAULT_ENEMY_SPEED * Constants::GetEnemySpeedMultipler(EnemyType::StrongSlow),
                    0.91f);
}

TEST(ConstantsEnemies, SpawnRhythmByWaveKind) {
    // The last row casts 0, which is not among the kinds listed by name here, and expects the same
    // 0.6 as Normal.
    const std::pair<WaveType, float> cases[] = {
        {WaveType::Normal, 0.6f},         {WaveType::Fast, 1.0f},          {WaveType::Slow, 1.85f},
        {WaveType::StrongSlow, 1.5f},     {WaveType::FastAndStrong, 0.9f}, {WaveType::Route, 0.6f},
        {static_cast<WaveType>(0), 0.6f},
    };
    for (auto [type, seconds] : cases) {
        EXPECT_EQ(Constants::GetEnemySpawnRepeatTime(type), seconds)
            << "wave kind " << static_cast<int>(type);
    }
}

TEST(ConstantsCodes, TowerCodesDecodeToKindAndLevel) {
    struct Case {
        int32_t code;
        int32_t kind;
        int32_t level;
    };
    // The tens digit gives the kind and the last digit the level: 234 is kind 3 at level 4.
    const Case cases[] = {{211, 1, 1}, {213, 1, 3}, {222, 2, 2}, {234, 3, 4},
                          {243, 4, 3}, {251, 5, 1}, {253, 5, 3}};
    for (const Case& c : cases) {
        std::optional<TowerCode> decoded = Constants::DecodeTowerCode(c.code);
        ASSERT_TRUE(decoded.has_value()) << c.code;
        EXPECT_EQ(*decoded, (TowerCode{c.kind, c.level})) << c.code;
    }
    // Kind 5 is no tower kind of ours: the name lookup has nothing for it.
    EXPECT_EQ(MemberName(static_cast<TowerTypes>(Constants::DecodeTowerCode(251)->kind)), "");
    // Rejected codes include a level digit of 0 (210), kind 5 one level past the accepted 253
    // (254) and a negated valid code (-211).
    for (int32_t code : {0, 2, 5, 20, 100, 210, 254, 1000, -211}) {
        EXPECT_FALSE(Constants::DecodeTowerCode(code).has_value()) << code;
    }
}

TEST(ConstantsCodes, RouteCodesGiveTheirRoute) {
    // Codes 10 to 13 give their last digit as the route. 20 is one more code for route 0, and its
    // neighbour 21 gives nothing.
    const std::pair<int32_t, int32_t> cases[] = {{10, 0}, {11, 1}, {12, 2}, {13, 3}, {20, 0}};
    for (auto [code, route] : cases) EXPECT_EQ(Constants::RouteIndexOfCode(code), route) << code;
    for (int32_t code : {0, 1, 2, 9, 21, 211})
        EXPECT_FALSE(Constants::RouteIndexOfCode(code).has_value()) << code;
}

TEST(ConstantsSettings, FingerOffsetIsTwoUnitsUp) { EXPECT_EQ(Constants::FINGER_OFFSET, Vec3(0, 2, 0)); }

TEST(ConstantsSettings, StorePageIsOursAndSecure) {
    EXPECT_EQ(Constants::GetCurrentPlatformAppLink(), Constants::ANDROID_APP_LINK);
    for (std::string_view link : {Constants::ANDROID_APP_LINK, Constants::VK_GROUP_LINK,
                                  Constants::INSTAGRAM_LINK, Constants::SOUNDCLOUD_LINK}) {
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // prefix check.
        EXPECT_EQ(link.rfind("https://pellora3.", 0), 0u) << link;
    }
    EXPECT_TRUE(Constants::IOS_APP_LINK.empty());
}

// A cast number that matches a member still gets its name, as 234 does. 219 and -3 match none and
// come back as digits, where MemberName would give an empty string.
TEST(EnumNames, MembersByNameAndOthersByNumber) {
    EXPECT_EQ(NameOrNumber(BlockType::TowerFrost4), "TowerFrost4");
    EXPECT_EQ(NameOrNumber(static_cast<BlockType>(234)), "TowerFrost4");
    EXPECT_EQ(NameOrNumber(static_cast<BlockType>(219)), "219");
    EXPECT_EQ(NameOrNumber(static_cast<DataKey>(8)), "8");  // the value no key has
    EXPECT_EQ(NameOrNumber(DataKey::SoundOn), "SoundOn");
    EXPECT_EQ(NameOrNumber(WaveType::FastAndStrong), "FastAndStrong");
    EXPECT_EQ(NameOrNumber(static_cast<TowerTypes>(-3)), "-3");
    EXPECT_EQ(MemberName(SoundTypes::CrystallCollected), "CrystallCollected");
}

}  // namespace
}  // namespace pellora
