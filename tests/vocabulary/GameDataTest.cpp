/*
 * Checks the saved values behind GameData: their defaults, which keys only rise and which are
 * overwritten, their strings in the store, and the two totals that are summed from per-level
 * records and cached. The static calls go to the services currently installed, so a TestServices
 * object must exist first, and one created later takes over until it is destroyed. Some tests also
 * read or write the prefs store directly, because a cached total can differ from the store until a
 * new record or ResetCache.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/services/TestServices.h"
#include "vocabulary/GameData.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

// Every test starts as a fresh installation on a fresh run of the program.
class GameDataTest : public ::testing::Test {
protected:
    // This stays the store of the fixture's own services, even while a test has another
    // TestServices installed and GameData works on that one.
    Prefs& Store() { return _services.GetPrefs(); }

    TestServices _services;
};

TEST_F(GameDataTest, FreshInstallationDefaults) {
    // The survival default of 1000 is one below the first survival level, 1001, so it stands for
    // none finished.
    const std::pair<DataKey, int32_t> defaults[] = {
        {DataKey::LevelFinished, 0},
        {DataKey::LevelFinishedSurvival, 1000},
        {DataKey::SoundOn, 1},
        {DataKey::CrystalsCount, 0},
        {DataKey::TotalStars, 0},
        {DataKey::TotalSurvivalLevelWaves, 0},
        {DataKey::DeveloperRateUsShowed, 0},
        {DataKey::DeveloperCommunityJoinShowed, 0},
    };
    for (auto [key, value] : defaults) EXPECT_EQ(GameData::GetData(key), value) << static_cast<int>(key);
    EXPECT_EQ(GameData::GetData(DataKey::LevelStars, 5), 0);
    EXPECT_EQ(GameData::GetData(DataKey::SurvivalLevelWaves, 1005), 0);
    // Reading must not write: the defaults are returned without being put into the store.
    EXPECT_TRUE(Store().Values().empty());
}

struct SingleWrite {
    DataKey key;
    std::vector<int32_t> writes;
    int32_t expected;
};

TEST_F(GameDataTest, SingleValuesRaiseOnlyOrOverwrite) {
    // The two Showed flags only rise, so a 0 after a 1 is ignored, while SoundOn and CrystalsCount
    // take the last value written, even a lower one.
    const SingleWrite cases[] = {
        {DataKey::LevelFinished, {7, 3}, 7},
        {DataKey::LevelFinished, {3, 7}, 7},
        {DataKey::LevelFinishedSurvival, {1001}, 1001},
        // Not above the default of 1000: nothing changes.
        {DataKey::LevelFinishedSurvival, {999}, 1000},
        {DataKey::DeveloperRateUsShowed, {1, 0}, 1},
        {DataKey::DeveloperCommunityJoinShowed, {1, 0}, 1},
        {DataKey::SoundOn, {0}, 0},
        {DataKey::SoundOn, {0, 1}, 1},
        {DataKey::CrystalsCount, {5, 2}, 2},
        {DataKey::CrystalsCount, {5, 2, 9}, 9},
    };
    for (const auto& c : cases) {
        // Each row needs an empty store. Otherwise the 1001 written for LevelFinishedSurvival
        // would still be there when the next row writes 999 and expects the default 1000.
        TestServices services;
        for (int32_t v : c.writes) GameData::SetData(c.key, v);
        EXPECT_EQ(GameData::GetData(c.key), c.expected)
            << static_cast<int>(c.key) << " after " << c.writes.back();
    }
}

TEST_F(GameDataTest, ValuesUseTheirKeyStringsInTheStore) {
    GameData::SetData(DataKey::LevelFinished, 12);
    GameData::SetData(DataKey::LevelFinishedSurvival, 1003);
    GameData::SetData(DataKey::SoundOn, 0);
    GameData::SetData(DataKey::CrystalsCount, 4);
    GameData::SetData(DataKey::DeveloperRateUsShowed, 1);
    GameData::SetData(DataKey::DeveloperCommunityJoinShowed, 1);
    // With three arguments the middle one is the level and the last one the value: 3 stars for
    // level 12.
    GameData::SetData(DataKey::LevelStars, 12, 3);
    GameData::SetData(DataKey::SurvivalLevelWaves, 1005, 37);
    // Per-level keys are the name with the level number appended, such as LevelStars12. The whole
    // map is compared, so writing a record must not store a total beside it.
    const std::map<std::string, int32_t, std::less<>> expected{
        {"CrystalsCount", 4},  {"DeveloperCommunityJoinShowed", 1}, {"DeveloperRateUsShowed", 1},
        {"LevelFinished", 12}, {"LevelFinishedSurvival", 1003},     {"LevelStars12", 3},
        {"SoundOn", 0},        {"SurvivalLevelWaves1005", 37},
    };
    EXPECT_EQ(Store().Values(), expected);
}

TEST_F(GameDataTest, StarsOnlyGoUpAndTheTotalFollows) {
    GameData::SetData(DataKey::LevelStars, 1, 3);
    EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 3);
    GameData::SetData(DataKey::LevelStars, 5, 2);
    GameData::SetData(DataKey::LevelStars, 5, 1);
    EXPECT_EQ(GameData::GetData(DataKey::LevelStars, 5), 2);
    EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 5);
    // Raising level 5 from 2 to 3 stars moves the total from 5 to 6: the new record replaces the
    // old one in the sum and is not added to it.
    GameData::SetData(DataKey::LevelStars, 5, 3);
    EXPECT_EQ(GameData::GetData(DataKey::LevelStars, 5), 3);
    EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 6);
    // Level 100 counts, 101 is not a campaign level.
    GameData::SetData(DataKey::LevelStars, 100, 1);
    GameData::SetData(DataKey::LevelStars, 101, 3);
    // 3 for level 1, 3 for level 5 and 1 for level 100 make 7; the 3 written for level 101 are
    // left out.
    EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 7);
}

TEST_F(GameDataTest, SurvivalRecordsOnlyGoUpAndTheTotalFollows) {
    GameData::SetData(DataKey::SurvivalLevelWaves, 1005, 37);
    EXPECT_EQ(GameData::GetData(DataKey::TotalSurvivalLevelWaves), 37);
    GameData::SetData(DataKey::SurvivalLevelWaves, 1005, 20);
    EXPECT_EQ(GameData::GetData(DataKey::SurvivalLevelWaves, 1005), 37);
    GameData::SetData(DataKey::SurvivalLevelWaves, 1001, 4);
    GameData::SetData(DataKey::SurvivalLevelWaves, 1020, 5);
    GameData::SetData(DataKey::SurvivalLevelWaves, 1021, 100);
    // 37 + 4 + 5 = 46, with both end levels 1001 and 1020 included and the 100 waves of 1021 left
    // out.
    EXPECT_EQ(GameData::GetData(DataKey::TotalSurvivalLevelWaves), 46);
}

TEST_F(GameDataTest, TotalsAreServedFromTheCacheUntilANewRecord) {
    GameData::SetData(DataKey::LevelStars, 2, 1);
    GameData::SetData(DataKey::SurvivalLevelWaves, 1002, 10);
    // These reads make sure both totals are cached before the store is changed directly; a fresh
    // count after that change would give 3 and 15.
    EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 1);
    EXPECT_EQ(GameData::GetData(DataKey::TotalSurvivalLevelWaves), 10);

    // Behind the facade's back: the cached totals do not see it...
    Store().SetInt("LevelStars3", 2);
    Store().SetInt("SurvivalLevelWaves1003", 5);
    EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 1);
    EXPECT_EQ(GameData::GetData(DataKey::TotalSurvivalLevelWaves), 10);

    // ...a write that is not a record leaves them cached...
    GameData::SetData(DataKey::LevelStars, 2, 1);
    GameData::SetData(DataKey::CrystalsCount, 8);
    EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 1);

    // ...and a record recomputes only its own total.
    GameData::SetData(DataKey::LevelStars, 4, 3);
    // The recount reads the store again and so picks up the 2 stars written past the facade: 1 + 2
    // + 3 = 6.
    EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 6);
    // Still 10, without the 5 waves stored directly for 1003, because a star record does not touch
    // the survival total.
    EXPECT_EQ(GameData::GetData(DataKey::TotalSurvivalLevelWaves), 10);
    GameData::SetData(DataKey::SurvivalLevelWaves, 1004, 1);
    // Now the survival total is counted anew: 10 + 5 + 1 = 16.
    EXPECT_EQ(GameData::GetData(DataKey::TotalSurvivalLevelWaves), 16);

    // A new run of the program starts without the cache.
    Store().SetInt("LevelStars9", 1);
    GameData::ResetCache();
    // The cached 6 plus the star just stored for level 9; without ResetCache the answer would
    // still be 6.
    EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 7);
}

TEST_F(GameDataTest, ProgressSurvivesARestart) {
    GameData::SetData(DataKey::LevelFinished, 4);
    GameData::SetData(DataKey::LevelStars, 4, 2);
    GameData::SetData(DataKey::CrystalsCount, 11);
    EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 2);

    _services.RestartPrefs();
    // Restarting the prefs alone is not enough: a total still cached from the read above would let
    // the last star check pass without the stored records being read.
    GameData::ResetCache();
    EXPECT_EQ(GameData::GetData(DataKey::LevelFinished), 4);
    EXPECT_EQ(GameData::GetData(DataKey::LevelStars, 4), 2);
    EXPECT_EQ(GameData::GetData(DataKey::CrystalsCount), 11);
    EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 2);
    // Raise-only against what was read back from disk.
    GameData::SetData(DataKey::LevelFinished, 3);
    EXPECT_EQ(GameData::GetData(DataKey::LevelFinished), 4);
}

TEST_F(GameDataTest, AnotherStoreNeverSeesTheTotalsOfThePrevious) {
    GameData::SetData(DataKey::LevelStars, 1, 3);
    EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 3);
    {
        TestServices other;
        // The second store is empty, so a 3 here would be the first store's cached total.
        EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 0);
    }
    // The first store is current again once the inner services are destroyed, and must not answer
    // with the 0 computed for the other.
    EXPECT_EQ(GameData::GetData(DataKey::TotalStars), 3);
}

struct Misuse {
    const char* call;
    std::function<void()> run;
    const char* message;
};

TEST_F(GameDataTest, MisuseIsReportedWithItsMessageAndStoresNothing) {
    const char* READ_ONLY = "This property is read only";
    const char* NEED_LEVEL = "Need additionalData. Try GetData(DataKey key, int additionalData) method";
    const char* NO_LEVEL = "Try GetData(DataKey key) method";
    // SetData(TotalStars, 1, 5) breaks two rules, since a total is read-only and takes no level;
    // the message about the level wins.
    const Misuse cases[] = {
        {"SetData(TotalStars, 5)", [] { GameData::SetData(DataKey::TotalStars, 5); }, READ_ONLY},
        {"SetData(TotalSurvivalLevelWaves, 5)",
         [] { GameData::SetData(DataKey::TotalSurvivalLevelWaves, 5); }, READ_ONLY},
        {"GetData(LevelStars)", [] { GameData::GetData(DataKey::LevelStars); }, NEED_LEVEL},
        {"GetData(SurvivalLevelWaves)", [] { GameData::GetData(DataKey::SurvivalLevelWaves); }, NEED_LEVEL},
        {"SetData(LevelStars, 2)", [] { GameData::SetData(DataKey::LevelStars, 2); }, NEED_LEVEL},
        {"SetData(SurvivalLevelWaves, 2)", [] { GameData::SetData(DataKey::SurvivalLevelWaves, 2); },
         NEED_LEVEL},
        {"GetData(LevelFinished, 1)", [] { GameData::GetData(DataKey::LevelFinished, 1); }, NO_LEVEL},
        {"GetData(TotalStars, 1)", [] { GameData::GetData(DataKey::TotalStars, 1); }, NO_LEVEL},
        {"SetData(CrystalsCount, 1, 5)", [] { GameData::SetData(DataKey::CrystalsCount, 1, 5); }, NO_LEVEL},
        {"SetData(TotalStars, 1, 5)", [] { GameData::SetData(DataKey::TotalStars, 1, 5); }, NO_LEVEL},
        {"GetData(8)", [] { GameData::GetData(static_cast<DataKey>(8)); }, "Unknown data key 8"},
        {"SetData(8, 1)", [] { GameData::SetData(static_cast<DataKey>(8), 1); }, "Unknown data key 8"},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.call << " did not report an error";
        } catch (const GameDataError& e) {
            // The whole text is compared, so rewording a message in GameData means changing it
            // here too.
            EXPECT_STREQ(e.what(), c.message) << c.call;
        }
    }
    EXPECT_TRUE(Store().Values().empty());
    // The file must be absent as well: a rejected call may not even save an empty store.
    EXPECT_FALSE(fs::exists(Store().FilePath()));
}

}  // namespace
}  // namespace pellora
