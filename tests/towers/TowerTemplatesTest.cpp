/*
 * Checks the towers and bullets as the game's templates build them, first part by part and then in
 * play. The first tests instantiate templates by name and look for the components and settings
 * that each kind depends on. The later ones send a row of walking enemies past one tower and judge
 * it by kills or damage, so range, reload, damage and bullet flight have to work together.
 */
#include <gtest/gtest.h>

#include <string>

#include "CombatTestKit.h"
#include "platform/core/Templates.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "towers/BulletController.h"
#include "towers/LaserTowerController.h"
#include "towers/TowerHeadController.h"
#include "towers/UpgradeTowerController.h"

namespace pellora {
namespace {

using combattest::CombatTest;
using combattest::STEP;

class TowerTemplatesTest : public CombatTest {};

TEST_F(TowerTemplatesTest, EveryKindBuildsATowerOfThatKind) {
    const TowersHelper helper;
    for (TowerTypes type : {TowerTypes::Simple, TowerTypes::Rocket, TowerTypes::Laser, TowerTypes::Upgrade}) {
        SCOPED_TRACE(helper.GetTowerPrefab(type));
        GameObject* tower = scene.Instantiate(helper.GetTowerPrefab(type), Vec3{});
        ASSERT_NE(tower, nullptr);
        auto* t = tower->GetComponent<TowerController>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetTowerType(), type);
        EXPECT_NE(tower->GetComponent<SpriteRenderer>(), nullptr);
        EXPECT_NE(tower->GetComponentInChildren<TowerHeadController>(), nullptr);
        ASSERT_NE(tower->GetComponentInChildren<TextMesh>(), nullptr);
        // The label has to show level 1 before any upgrade, as Upgrade is first called below.
        EXPECT_EQ(tower->GetComponentInChildren<TextMesh>()->text, "1");
        // The shooters have a muzzle height up to the last level.
        t->Upgrade(9);
        if (type == TowerTypes::Simple || type == TowerTypes::Rocket) {
            EXPECT_GT(t->MuzzlePoint().y, 0.0f);
        }
        t->SetSelected(true);
        EXPECT_NE(t->GetRangeCircle(), nullptr);
    }
    // Finding the component through the special class shows that these two kinds are built with
    // their own controllers, not with a plain TowerController.
    EXPECT_NE(scene.Instantiate(helper.GetTowerPrefab(TowerTypes::Laser), Vec3{})
                  ->GetComponent<LaserTowerController>(),
              nullptr);
    auto* upgrade = scene.Instantiate(helper.GetTowerPrefab(TowerTypes::Upgrade), Vec3{})
                        ->GetComponent<UpgradeTowerController>();
    ASSERT_NE(upgrade, nullptr);
    ASSERT_NE(upgrade->GetLineRenderer(), nullptr);
    // Points in local space are relative to the tower, so the line stays with it wherever it is
    // built.
    EXPECT_FALSE(upgrade->GetLineRenderer()->useWorldSpace);
    // The same name is held in a constant and in the helper, and the two must not drift apart.
    EXPECT_EQ(std::string(TowerTemplateNames::SIMPLE), helper.GetTowerPrefab(TowerTypes::Simple));
    EXPECT_EQ(std::string(TowerTemplateNames::UPGRADE), helper.GetTowerPrefab(TowerTypes::Upgrade));
}

TEST_F(TowerTemplatesTest, BulletsFlyAsTheirTowersNeed) {
    GameObject* simple = scene.Instantiate(TowerTemplateNames::SIMPLE_BULLET, Vec3{});
    GameObject* rocket = scene.Instantiate(TowerTemplateNames::ROCKET_BULLET, Vec3{});
    ASSERT_NE(simple, nullptr);
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(simple->GetComponent<BulletController>()->GetMoveType(), BulletMoveType::Default);
    // Without splash a Simple bullet hurts nobody but the enemy it hits.
    EXPECT_EQ(simple->GetComponent<BulletController>()->GetSplashRange(), 0.0f);
    EXPECT_EQ(rocket->GetComponent<BulletController>()->GetMoveType(), BulletMoveType::AutoRocket);
    EXPECT_GT(rocket->GetComponent<BulletController>()->GetSplashRange(), 0.0f);
}

TEST_F(TowerTemplatesTest, RegisteringTwiceChangesNothing) {
    const auto before = Templates::Names();
    // The templates are in place before this call, since the tests above use them without
    // registering anything. The comparison covers the names, not what they build.
    RegisterTowerTemplates();
    EXPECT_EQ(Templates::Names(), before);
}

// Enemies walk down a road past the tower at the normal speed, 0.6 s apart, as a wave sends them.
class TowerAtTheRoadTest : public CombatTest {
protected:
    // The gap of 0.78 is 1.3 units per second times 0.6 s. The front enemy has walked furthest, so
    // towers prefer it: for a count of 3 the distances are 1.3, 1.2 and 1.1, at x = -4, -4.78 and
    // -5.56. They stay above 0, as an enemy that has not walked is never chosen.
    std::vector<EnemyController*> Wave(int count, float health) {
        std::vector<EnemyController*> wave;
        for (int i = 0; i < count; ++i)
            wave.push_back(AddEnemy({-4.0f - 0.78f * i, 0.0f}, 1.0f + 0.1f * float(count - i), health, 1.3f));
        Prime();
        return wave;
    }
};

TEST_F(TowerAtTheRoadTest, SimpleTowerKillsWhatWalksPast) {
    Wave(3, 20.0f);  // four hits each
    AddTower(TowerTemplateNames::SIMPLE, {0, 1});
    // The last enemy starts at -5.56 and needs about 5.4 s to pass x = 1.5, where the range ends,
    // so 10 s cover the whole walk.
    Seconds(10.0);
    EXPECT_EQ(kills.dead, 3);
}

TEST_F(TowerAtTheRoadTest, RocketSplashCatchesNeighbours) {
    // 1000 health keeps the enemies alive, so all damage can be added up afterwards.
    std::vector<EnemyController*> wave = Wave(5, 1000.0f);
    AddTower(TowerTemplateNames::ROCKET, {0, 1});
    Seconds(10.0);
    int hurt = 0;
    float total = 0.0f;
    for (EnemyController* e : wave) {
        total += 1000.0f - e->GetHealth();
        hurt += e->GetHealth() < 1000.0f ? 1 : 0;
    }
    // The shot sound stands in for a count of rockets fired.
    const int rockets = PlayCount("tower_shot_rocket");
    ASSERT_GE(rockets, 3);
    EXPECT_GE(hurt, 3);
    // Rockets of 8 damage that hit one enemy each could not have done this much.
    EXPECT_GT(total, 8.0f * rockets);
}

TEST_F(TowerAtTheRoadTest, LaserHitsHard) {
    // The first enemy comes within the range of 3.5 after about 0.4 s. At the next shot, near 5.4
    // s, the second has reached about x = 2.2.
    Wave(2, 25.0f);  // one shot each, five seconds apart: the second is still in reach
    AddTower(TowerTemplateNames::LASER, {0, 1});
    Seconds(8.0);
    EXPECT_EQ(kills.dead, 2);
}

}  // namespace
}  // namespace pellora
