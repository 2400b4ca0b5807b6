/*
 * Holds level numbering, locale tables and medal thresholds to fixed expectations, without
 * building a scene. The name test reads the JSON files under the resource root, so it fails when a
 * level is added without its text in both languages. The other two tests are tables of inputs
 * placed at the edges of each range.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/storage/Resources.h"
#include "vocabulary/Constants.h"
#include "vocabulary/SurvivalMedals.h"
#include "vocabulary/Worlds.h"

namespace pellora {
namespace {

TEST(Worlds, LevelsFallIntoFiveWorldsOfTwenty) {
    struct Case {
        int32_t level;
        int32_t world;
    };
    // Survival levels start at 1001 and go four to a world: 1004 is still in world 1, 1005 opens
    // world 2. Numbers outside both ranges, such as 0 and 101, fall back to world 1.
    const Case cases[] = {{1, 1},    {20, 1},   {21, 2},   {60, 3},   {61, 4}, {100, 5},
                          {1001, 1}, {1004, 1}, {1005, 2}, {1020, 5}, {0, 1},  {101, 1}};
    for (const Case& c : cases) EXPECT_EQ(Worlds::WorldOf(c.level), c.world) << c.level;
}

// Every world and every level has a name of its own in each language the game ships.
TEST(Worlds, EveryLevelAndWorldIsNamedInEnglishAndRussian) {
    for (const char* language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        std::ifstream in(Resources::Root() / "locale" / (std::string(language) + ".json"));
        ASSERT_TRUE(in.good());
        const nlohmann::json table = nlohmann::json::parse(in);
        // One set per language, shared by worlds, levels and survival levels, so a world may not
        // share a name with a level either.
        std::set<std::string> names;
        auto name = [&](const std::string& key) {
            EXPECT_TRUE(table.contains(key)) << key;
            const std::string text = table.value(key, "");
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_TRUE(names.insert(text).second) << key << " repeats \"" << text << "\"";
        };
        for (int32_t world = 1; world <= Worlds::COUNT; ++world) name(Worlds::NameKey(world));
        for (int32_t level = 1; level <= Constants::LEVELS_COUNT; ++level) name(Worlds::LevelNameKey(level));
        for (int32_t n = 1; n <= Constants::SURVIVAL_LEVELS_COUNT; ++n)
            name(Worlds::LevelNameKey(Constants::SURVIVAL_LEVEL_BASE + n));
    }
}

TEST(SurvivalMedals, AreEarnedAtWavesTenToForty) {
    struct Case {
        int32_t waves;
        int32_t medals;
        int32_t next;
    };
    // A next value of 0 means no medal is left to earn.
    const Case cases[] = {{0, 0, 10},  {9, 0, 10}, {10, 1, 20}, {25, 2, 30},
                          {39, 3, 40}, {40, 4, 0}, {100, 4, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SurvivalMedals::Earned(c.waves), c.medals) << c.waves;
        EXPECT_EQ(SurvivalMedals::NextAt(c.waves), c.next) << c.waves;
    }
}

}  // namespace
}  // namespace pellora
