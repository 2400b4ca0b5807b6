/*
 * Pins down the balance tables of the towers: fighting values, purchase and sale prices, and
 * template names. The static functions of TowersHelper answer from their arguments alone, while
 * TowerPrices adds the number of Upgrade towers standing in its scene and so gives prices that
 * change as towers are built and sold. Values that are no real kind or level are fed in as well
 * and must give zero or an empty name.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "towers/TowerPrices.h"
#include "towers/TowersHelper.h"

namespace pellora {
namespace {

// Prices as a scene sees them: its TowerPrices counts the Upgrade towers on its field.
class TowersHelperTest : public ::testing::Test {
protected:
    // Reports the towers to the price module without building any, since the count is all that
    // prices depend on.
    void BuildUpgradeTowers(int count) {
        for (int i = 0; i < count; ++i) prices.UpgradeTowerBuilt();
    }

    Scene scene;
    // A reference into the scene, so scene has to be declared first: members are initialized in
    // the order of declaration.
    TowerPrices& prices = scene.SceneModule<TowerPrices>();
};

TEST_F(TowersHelperTest, FightingValuesByKindAndLevel) {
    struct Case {
        TowerTypes type;
        int32_t level;
        float damage;
        float range;
        float fireDelay;
    };
    // Damage is the value of level 1 times the level, such as 8 * 9 = 72 for Rocket, while range
    // and delay stay the same at all levels. Upgrade towers do not fight, so their values are
    // zero, as they are for None and for the number 5, which is no kind.
    const Case cases[] = {
        {TowerTypes::Simple, 1, 5, 1.5f, 0.3f},  {TowerTypes::Simple, 3, 15, 1.5f, 0.3f},
        {TowerTypes::Rocket, 9, 72, 2.5f, 1.5f}, {TowerTypes::Laser, 1, 25, 3.5f, 5},
        {TowerTypes::Laser, 9, 225, 3.5f, 5},    {TowerTypes::Upgrade, 4, 0, 0, 0},
        {TowerTypes::None, 2, 0, 0, 0},          {static_cast<TowerTypes>(5), 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string where =
            "kind " + std::to_string(static_cast<int>(c.type)) + " level " + std::to_string(c.level);
        EXPECT_EQ(TowersHelper::GetDamage(c.type, c.level), c.damage) << where;
        EXPECT_EQ(TowersHelper::GetRange(c.type, c.level), c.range) << where;
        EXPECT_EQ(TowersHelper::GetFireDelay(c.type, c.level), c.fireDelay) << where;
        EXPECT_EQ(TowersHelper::GetSlowRatio(c.type, c.level), 0.0f) << where;
        EXPECT_EQ(TowersHelper::GetLightsCount(c.type, c.level), 0) << where;
        EXPECT_EQ(TowersHelper::GetSize(c.type), Vec2Int(1, 1)) << where;
    }
    EXPECT_FALSE(TowersHelper::IsDistanceCircle());
    EXPECT_EQ(TowersHelper::MaxLevel(), 9);
}

TEST_F(TowersHelperTest, ShootingTowersAreBoughtAtLevelOneOnly) {
    struct Case {
        TowerTypes type;
        int32_t level;
        int32_t price;
    };
    // A price of 0 means that there is nothing to buy. Levels above 1 give it as well as levels
    // below, and INT_MIN checks that the extreme value is handled like any other.
    const Case cases[] = {
        {TowerTypes::Simple, 1, 50},
        {TowerTypes::Simple, 2, 0},
        {TowerTypes::Rocket, 1, 50},
        {TowerTypes::Rocket, 5, 0},
        {TowerTypes::Laser, 6, 0},
        {TowerTypes::Laser, 9, 0},
        // No level below 1 exists to be bought.
        {TowerTypes::Simple, 0, 0},
        {TowerTypes::Laser, -3, 0},
        {TowerTypes::Rocket, INT_MIN, 0},
        {TowerTypes::None, 1, 0},
        {static_cast<TowerTypes>(5), 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prices.GetPrice(c.type, c.level), c.price)
            << "kind " << static_cast<int>(c.type) << " level " << c.level;
    }
}

TEST_F(TowersHelperTest, EachUpgradeTowerOnTheFieldMakesTheNextDearer) {
    // The price is 100 plus 10 for each Upgrade tower counted. The level asked for makes no
    // difference between 1 and 9, unlike for the shooting towers.
    EXPECT_EQ(prices.GetPrice(TowerTypes::Upgrade, 1), 100);
    BuildUpgradeTowers(1);
    EXPECT_EQ(prices.GetPrice(TowerTypes::Upgrade, 1), 110);
    BuildUpgradeTowers(1);
    EXPECT_EQ(prices.GetPrice(TowerTypes::Upgrade, 1), 120);
    EXPECT_EQ(prices.GetPrice(TowerTypes::Upgrade, 5), 120);
    EXPECT_EQ(prices.GetPrice(TowerTypes::Upgrade, 9), 120);
    prices.UpgradeTowerSold();
    EXPECT_EQ(prices.GetPrice(TowerTypes::Upgrade, 1), 110);
    prices.UpgradeTowerSold();
    EXPECT_EQ(prices.GetUpgradeTowersCount(), 0);
    EXPECT_EQ(prices.GetPrice(TowerTypes::Upgrade, 1), 100);
    // Three towers passed in give 100 + 3 * 10 = 130, although the scene's own count is back at 0.
    EXPECT_EQ(TowersHelper::GetPrice(TowerTypes::Upgrade, 1, 3), 130) << "the table itself takes the count";
}

TEST_F(TowersHelperTest, BuildingAnUpgradeTowerIsLogged) {
    // The capture has to exist before the towers are reported, or their messages would be missed.
    LogCapture log;
    BuildUpgradeTowers(2);
    EXPECT_TRUE(log.Contains("UPGRADE TOWERS = 1"));
    EXPECT_TRUE(log.Contains("UPGRADE TOWERS = 2"));
}

TEST_F(TowersHelperTest, SellPrices) {
    struct Case {
        TowerTypes type;
        int32_t level;
        int upgradeTowers;
        int32_t sellPrice;
    };
    // The results fit half of what the levels cost, rounded down to tens. A Simple tower costs 50
    // once: 25 becomes 20 at any level. An Upgrade tower pays at each level: nine times 100,
    // halved, is 450, and with one tower on the field level 2 gives 2 * 110 / 2 = 110.
    const Case cases[] = {
        {TowerTypes::Simple, 1, 0, 20},
        {TowerTypes::Rocket, 3, 0, 20},
        {TowerTypes::Laser, 9, 2, 20},
        {TowerTypes::Upgrade, 1, 0, 50},  // 100 / 2
        {TowerTypes::Upgrade, 1, 1, 50},  // 110 / 2 = 55, down to 50
        {TowerTypes::Upgrade, 1, 2, 60},
        {TowerTypes::Upgrade, 2, 1, 110},
        {TowerTypes::Upgrade, 9, 0, 450},
        {TowerTypes::Simple, 0, 0, 0},
        {TowerTypes::Upgrade, 0, 3, 0},
        {TowerTypes::Laser, -1, 0, 0},
        {TowerTypes::None, 5, 0, 0},
        {static_cast<TowerTypes>(5), 3, 0, 0},
        // A nonsense level answers at once instead of walking two billion levels.
        {TowerTypes::Simple, INT_MAX, 0, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TowersHelper::GetSellPrice(c.type, c.level, c.upgradeTowers), c.sellPrice)
            << "kind " << static_cast<int>(c.type) << " level " << c.level << " with " << c.upgradeTowers
            << " upgrade towers";
    }
    // INT_MAX levels at 100 each do not fit into 32 bits. The test asks for a positive answer, not
    // an exact one, so an overflow into negative numbers would show.
    EXPECT_GT(prices.GetSellPrice(TowerTypes::Upgrade, INT_MAX), 0);
}

TEST_F(TowersHelperTest, TemplateNamesOfTheFourKinds) {
    TowersHelper helper;
    std::set<std::string> names;
    for (TowerTypes type : {TowerTypes::Simple, TowerTypes::Rocket, TowerTypes::Laser, TowerTypes::Upgrade}) {
        EXPECT_FALSE(helper.GetTowerPrefab(type).empty()) << static_cast<int>(type);
        names.insert(helper.GetTowerPrefab(type));
    }
    // Four different names: two kinds sharing a template would make the set smaller.
    EXPECT_EQ(names.size(), 4u);
    EXPECT_TRUE(helper.GetTowerPrefab(TowerTypes::None).empty());
    EXPECT_TRUE(helper.GetTowerPrefab(static_cast<TowerTypes>(5)).empty());

    // The names are fields of the helper object, so one can be replaced and the next lookup must
    // use the new value.
    helper.rocketTower = "Towers/RocketTest";
    EXPECT_EQ(helper.GetTowerPrefab(TowerTypes::Rocket), "Towers/RocketTest");
}

}  // namespace
}  // namespace pellora
