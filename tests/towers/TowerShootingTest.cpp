/*
 * Drives single towers against enemies placed by hand and checks whom they aim at, when they fire,
 * how they look and how loud they sound. Most tests put enemies down, call Prime, add a tower and
 * let game time run, then read the result from the tower, the enemies' health or the bullets left
 * in the scene. Towers built from a TowerSetup carry just the behaviour under test, while tests
 * that need a head or a level label take the game's own templates. The sound tests add a shared
 * count of recent shots, which belongs to the scene and so links the towers in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "CombatTestKit.h"
#include "platform/core/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "towers/BulletController.h"
#include "towers/BulletsPool.h"
#include "towers/RecentShotSounds.h"
#include "towers/TowerController.h"
#include "towers/TowerHeadController.h"

namespace pellora {
namespace {

using combattest::CombatTest;
using combattest::Pos;
using combattest::STEP;

// The defaults give a Simple tower with instant hits: 5 damage at level 1, one shot every 0.3 s.
// Tests name the fields they change, and designated initializers must follow the order of
// declaration, so moving a field can break those calls.
struct TowerSetup {
    TowerTypes type = TowerTypes::Simple;
    std::string bullet{};  // empty: instant hits
    bool area = false;
    bool random = false;
    bool passive = false;
    std::string shotSound{};
    float volume = 1.0f;
};

Template MakeTower(TowerSetup setup) {
    // The lambda holds its own copy of the setup, so the template stays valid after the argument
    // is gone. The tower it builds has no head and no label.
    return [setup](Scene& s) {
        GameObject* root = s.CreateGameObject("tower");
        root->AddComponent<SpriteRenderer>("base");
        auto* t = root->AddComponent<TowerController>();
        t->SetType(setup.type);
        t->SetBullet(setup.bullet);
        t->SetAreaShooting(setup.area);
        t->SetRandomTargetEveryShot(setup.random);
        t->SetPassive(setup.passive);
        t->SetShotSound(setup.shotSound);
        t->SetShotSoundVolumeMultipler(setup.volume);
        return root;
    };
}

class TowerShootingTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // Bullets that fly for ever and hit nobody: each shot leaves one bullet object aimed at its enemy.
        Templates::Register("Test/idleBullet", [](Scene& s) {
            GameObject* b = s.CreateGameObject("idleBullet");
            b->AddComponent<BulletController>()->speed = 0.0f;
            return b;
        });
    }

    // Bullets aimed so far, from the pool of the kind: one entry per flying bullet.
    std::vector<GameObject*> BulletTargets() {
        std::vector<GameObject*> out;
        // Nothing is sorted here. RandomTargetChangesEveryShotWhenItCan compares neighbouring
        // entries, so it relies on the scene listing bullets in the order they were fired.
        for (BulletController* b : scene.FindObjectsOfType<BulletController>()) out.push_back(b->GetTarget());
        return out;
    }
};

TEST_F(TowerShootingTest, RangeIsASquareWithItsEdgeIncluded) {
    GameObject* tower = AddTower(TowersHelper{}.GetTowerPrefab(TowerTypes::Simple), {0, 0});
    auto* t = tower->GetComponent<TowerController>();
    Frames(1);  // reads its statistics when it starts
    // A point is inside when neither |x| nor |y| exceeds 1.5. {1.4, 1.4} is about 1.98 away from
    // the tower and still counts, while {1.51, 1.0} fails on x alone. 1.5 has an exact float
    // value, so the cases on the edge are not at the mercy of rounding.
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{1.5f, -1.5f}, true},  // the corner: a square, not a circle of 1.5
        {{-1.5f, 1.5f}, true},  {{1.5f, 0.0f}, true}, {{1.6f, 0.0f}, false},
        {{0.0f, -1.6f}, false}, {{1.4f, 1.4f}, true}, {{1.51f, 1.0f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(t->IsPositionInsideShotRange(c.p), c.inside) << ToString(c.p);
}

TEST_F(TowerShootingTest, ChoosesTheEnemyFurthestAlongAndKeepsItWhileInRange) {
    auto* behind = AddEnemy({0.5f, 0.5f}, 3.2f);
    auto* ahead = AddEnemy({-0.5f, 0.5f}, 5.0f);
    auto* outside = AddEnemy({3.0f, 0.0f}, 9.0f);  // furthest of all, but out of range
    // Prime follows the placing of enemies and comes before the tower is added, an order most
    // tests here keep.
    Prime();
    GameObject* tower = AddTower(MakeTower({.bullet = "Test/idleBullet"}), {0, 0});
    auto* t = tower->GetComponent<TowerController>();
    Frames(2);
    ASSERT_EQ(t->GetTarget(), &ahead->gameObject());

    // The other one overtakes: the tower stays on its target while that is in range...
    behind->SetInitial(1000, 60.0f * 4.0f, false, 1, 1);  // walks 4 units in the next frame, out of range
    Frames(1);
    // Speed 0 stops it again with 3.2 + 4 = 7.2 walked, more than the 5.0 of its rival. The
    // distance survives the second SetInitial; only the position has to be put back by hand.
    behind->SetInitial(1000, 0, false, 1, 1);
    behind->transform().SetPosition({0.5f, -0.5f, 0});  // back in range, now at 7.2 walked
    ASSERT_GT(behind->GetPassedDistance(), ahead->GetPassedDistance());
    // 30 frames are half a second, longer than the reload of 0.3 s, so the tower shoots again in
    // that time and has had its chance to switch.
    Frames(30);
    EXPECT_EQ(t->GetTarget(), &ahead->gameObject());

    // ...and takes the furthest one left when it loses it.
    ahead->transform().SetPosition({-2.0f, 0.5f, 0});
    Frames(30);
    EXPECT_EQ(t->GetTarget(), &behind->gameObject());
    EXPECT_NE(t->GetTarget(), &outside->gameObject());
}

TEST_F(TowerShootingTest, EnemiesThatHaveNotWalkedAreNeverChosenAndTiesGoToTheFirstListed) {
    // Well within range, so the walked distance of 0 is the one reason left to pass it over.
    AddEnemy({0.5f, 0.0f}, 0.0f);
    Prime();
    GameObject* tower = AddTower(MakeTower({.bullet = "Test/idleBullet"}), {0, 0});
    auto* t = tower->GetComponent<TowerController>();
    Frames(3);
    EXPECT_EQ(t->GetTarget(), nullptr);
    EXPECT_TRUE(BulletTargets().empty());

    auto* first = AddEnemy({0.0f, 0.5f}, 2.0f);
    AddEnemy({0.0f, -0.5f}, 2.0f);
    Prime();
    // Asks the search directly, so the answer does not depend on a frame in which the tower might
    // aim or fire. Both new enemies have walked 2.0 and stand equally far from the tower, which
    // leaves the order of adding to decide.
    EXPECT_EQ(t->FindNearlestTarget(), &first->gameObject());
}

TEST_F(TowerShootingTest, SwitchedOffEnemiesAreNotTargets) {
    auto* e = AddEnemy({0.5f, 0.0f}, 2.0f);
    Prime();
    // In range and with distance walked, the enemy would be a valid target if it were still
    // active.
    e->gameObject().SetActive(false);
    GameObject* tower = AddTower(MakeTower({.bullet = "Test/idleBullet"}), {0, 0});
    Frames(3);
    EXPECT_EQ(tower->GetComponent<TowerController>()->GetTarget(), nullptr);
}

TEST_F(TowerShootingTest, FiresAtOnceThenEveryReloadOfGameTime) {
    // With 100000 health the enemy outlives the test, so lost health divided by 5 gives the number
    // of shots. Several tests below count shots in this way.
    auto* e = AddEnemy({0.5f, 0.0f}, 2.0f, 1e5f);
    Prime();
    AddTower(MakeTower({}), {0, 0});  // instant hits of 5 every 0.3 s
    Frames(1);
    EXPECT_FLOAT_EQ(e->GetHealth(), 1e5f - 5.0f) << "a new tower with a target fires in its first frame";
    // Then one shot every 0.3 s: nine more by 2.85 s (the next is due at 3.0).
    Seconds(2.85);
    EXPECT_FLOAT_EQ((1e5f - e->GetHealth()) / 5.0f, 10.0f);
}

TEST_F(TowerShootingTest, ReloadIsAddedSoLongFramesDoNotSlowTheRhythm) {
    // 12 frames of 0.25 s: a reload that was reset on every shot would fire only every second
    // frame (6 shots); carried over, the tower fires 3 s / 0.3 s = 10 times.
    auto* e = AddEnemy({0.5f, 0.0f}, 2.0f, 1e5f);
    Prime();
    AddTower(MakeTower({}), {0, 0});
    for (int i = 0; i < 12; ++i) scene.Tick(0.25f);
    EXPECT_FLOAT_EQ((1e5f - e->GetHealth()) / 5.0f, 10.0f);
}

TEST_F(TowerShootingTest, IdleTowerDoesNotSaveUpShots) {
    // Both coordinates must be within 1.5, so x = 5 keeps the enemy out of reach until the test
    // moves it.
    auto* e = AddEnemy({5.0f, 0.0f}, 2.0f, 1e5f);
    Prime();
    GameObject* tower = AddTower(MakeTower({}), {0, 0});
    Seconds(2.0);  // nothing in range
    // Waiting leaves the tower ready, but the idle time must not be owed as shots: 2 s at 0.3 s
    // each would be six more hits as soon as an enemy came near.
    EXPECT_LE(tower->GetComponent<TowerController>()->GetCooldown(), 0.0f);
    e->transform().SetPosition({0.5f, 0, 0});
    Seconds(0.5);  // at once, then 0.3 s later: two shots, not a burst for the idle time
    EXPECT_FLOAT_EQ((1e5f - e->GetHealth()) / 5.0f, 2.0f);
}

TEST_F(TowerShootingTest, PassiveAndPreviewTowersNeverFire) {
    auto* e = AddEnemy({0.5f, 0.0f}, 2.0f);
    Prime();
    // The enemy is in range of both towers, so one shot from either would show in its health. The
    // second tower is never activated, which is what makes it a preview.
    AddTower(MakeTower({.passive = true}), {0, 0});
    AddTower(MakeTower({}), {0, 0}, /*activate=*/false);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(e->GetHealth(), 1000.0f);
}

TEST_F(TowerShootingTest, RandomTargetChangesEveryShotWhenItCan) {
    std::vector<GameObject*> enemies;
    for (float y : {-1.0f, 0.0f, 1.0f}) enemies.push_back(&AddEnemy({0.5f, y}, 1.0f)->gameObject());
    AddEnemy({4.0f, 0.0f}, 1.0f);  // out of range: never shot
    Prime();
    AddTower(MakeTower({.bullet = "Test/idleBullet", .random = true}), {0, 0});
    Seconds(3.0);
    std::vector<GameObject*> shots = BulletTargets();
    // Ten shots fit into 3 s at 0.3 s each; asking for nine leaves room for the last one falling
    // on the edge.
    ASSERT_GE(shots.size(), 9u);
    std::set<GameObject*> seen(shots.begin(), shots.end());
    // Equal sets prove two things at once: each of the three enemies in range was shot at least
    // once, and the fourth, at x = 4, was not shot at all.
    EXPECT_EQ(seen, std::set<GameObject*>(enemies.begin(), enemies.end()));
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NE(shots[i], shots[i - 1]) << "shot " << i;
}

TEST_F(TowerShootingTest, RandomTargetWithOneEnemyKeepsFiringAtIt) {
    // Changing the target on each shot must not rule out the sole candidate. Shots at 0, 0.3, 0.6
    // and 0.9 s make four, and the run stops one step short of a full second.
    auto* e = AddEnemy({0.5f, 0.0f}, 1.0f, 1e5f);
    Prime();
    AddTower(MakeTower({.random = true}), {0, 0});
    Seconds(1.0 - STEP);
    EXPECT_FLOAT_EQ((1e5f - e->GetHealth()) / 5.0f, 4.0f);
}

TEST_F(TowerShootingTest, AreaShootingSendsOneBulletPerEnemyOrLooksAgainSoon) {
    GameObject* tower = AddTower(MakeTower({.bullet = "Test/idleBullet", .area = true}), {0, 0});
    auto* t = tower->GetComponent<TowerController>();
    Frames(1);
    EXPECT_FLOAT_EQ(t->GetCooldown(), 0.1f) << "nothing in range: look again in 0.1 s";
    EXPECT_TRUE(BulletTargets().empty());

    std::set<GameObject*> inRange;
    // y = 1.5 is on the edge and still counts, while the enemy added next at 1.6 must get no
    // bullet.
    for (float y : {-1.0f, 0.0f, 1.5f}) inRange.insert(&AddEnemy({0.5f, y}, 1.0f)->gameObject());
    AddEnemy({0.5f, 1.6f}, 1.0f);
    Prime();
    // The wait matches the 0.1 s after which an idle area tower looks again.
    Seconds(0.1);
    std::vector<GameObject*> shots = BulletTargets();
    EXPECT_EQ(std::set<GameObject*>(shots.begin(), shots.end()), inRange);
    EXPECT_EQ(shots.size(), 3u);
    // The volley came at most 0.1 s ago, so at least 0.3 - 0.1 = 0.2 s of the reload must be left;
    // the 1e-4 is for rounding. The short wait of 0.1 s after an empty look would fail this bound.
    EXPECT_GT(t->GetCooldown(), 0.3f - 0.1f - 1e-4f) << "one reload after the volley";
}

TEST_F(TowerShootingTest, HeadTurnsToTheTarget) {
    AddEnemy({-1.0f, 0.0f}, 1.0f);
    Prime();
    // The game's own template is needed here, because a tower from MakeTower has no head to turn.
    GameObject* tower = AddTower(TowersHelper{}.GetTowerPrefab(TowerTypes::Simple), {0, 0});
    Frames(2);
    TowerHeadController* head = tower->GetComponent<TowerController>()->GetHead();
    ASSERT_NE(head, nullptr);
    // Counter-clockwise from up: left is +90.
    EXPECT_NEAR(head->transform().localRotation(), 90.0f, 1e-3f);
}

TEST_F(TowerShootingTest, UpgradeRules) {
    // Upgrade(0) goes one level up and stops at 9. A positive argument names the level itself,
    // even a lower one (5 then 3 gives 3), and is capped, so 12 gives 9. A negative one ends at
    // level 1.
    struct Case {
        int32_t start;
        int32_t argument;
        int32_t level;
    } cases[] = {
        {9, 0, 9}, {1, 12, 9}, {5, 3, 3}, {1, 0, 2}, {8, 0, 9}, {4, -3, 1},
    };
    for (const Case& c : cases) {
        GameObject* tower = AddTower(TowersHelper{}.GetTowerPrefab(TowerTypes::Simple), {0, 0});
        auto* t = tower->GetComponent<TowerController>();
        // Brings the tower to the starting level through the same method that is under test; the
        // next call is the one being judged.
        t->Upgrade(c.start);
        t->Upgrade(c.argument);
        EXPECT_EQ(t->GetLevel(), c.level) << c.start << " then Upgrade(" << c.argument << ")";
        // Damage grows by 5 per level, so level 9 gives 45. Damage and label must both follow the
        // level.
        EXPECT_FLOAT_EQ(t->GetAttackDamage(), 5.0f * c.level);
        EXPECT_EQ(tower->GetComponentInChildren<TextMesh>()->text, std::to_string(c.level));
        EXPECT_EQ(t->CanUpgrade(), c.level < 9);
        // Cleared away so that the next case does not build on top of this tower.
        scene.Destroy(tower);
    }
}

TEST_F(TowerShootingTest, SelectionShowsARangeIndicatorTwiceTheRangeAcross) {
    GameObject* tower = AddTower(TowersHelper{}.GetTowerPrefab(TowerTypes::Rocket), {2, 3});
    auto* t = tower->GetComponent<TowerController>();
    t->SetSelected(true);
    GameObject* circle = t->GetRangeCircle();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->transform().parent(), &tower->transform());
    // The scale is the width of the square of range: 2 * 2.5 = 5.
    EXPECT_EQ(circle->transform().lossyScale(), Vec3(5.0f, 5.0f, 5.0f));  // range 2.5
    EXPECT_EQ(circle->transform().position(), Vec3(2, 3, 0));
    t->SetSelected(true);                           // again: no second indicator
    EXPECT_EQ(tower->transform().childCount(), 3);  // head, label, indicator
    t->SetSelected(false);
    // The indicator is looked for a frame later, not straight after the call that deselects the
    // tower.
    Frames(1);
    EXPECT_EQ(t->GetRangeCircle(), nullptr);
    EXPECT_EQ(tower->transform().childCount(), 2);
}

TEST_F(TowerShootingTest, PreviewBlinksUntilItIsBought) {
    GameObject* tower = AddTower(TowersHelper{}.GetTowerPrefab(TowerTypes::Simple), {0, 0}, false);
    auto* t = tower->GetComponent<TowerController>();
    auto* base = tower->GetComponent<SpriteRenderer>();
    Frames(1);
    ASSERT_NE(t->GetHead(), nullptr);
    auto* head = t->GetHead()->GetComponent<SpriteRenderer>();
    // Together with the frame above this stops just short of 0.5 s. The later checks fall near
    // 0.55, 0.85 and 1.15 s and find the sprites off, on and off again.
    Seconds(0.45);
    EXPECT_TRUE(base->enabled());
    Seconds(0.1);  // 0.5 s: first blink
    EXPECT_FALSE(base->enabled());
    EXPECT_FALSE(head->enabled());
    Seconds(0.3);
    EXPECT_TRUE(base->enabled());
    Seconds(0.3);
    EXPECT_FALSE(base->enabled());
    base->color = Color(1, 0, 0, 1);  // the buy panel tints a preview it cannot afford

    // Called while the sprites are blinked off and the base is tinted, so activation has to undo
    // both at once rather than merely stop the blinking.
    t->Activate();
    EXPECT_TRUE(base->enabled());
    EXPECT_TRUE(head->enabled());
    EXPECT_EQ(base->color, Color::White());
    Seconds(2.0);
    EXPECT_TRUE(base->enabled()) << "a bought tower stops blinking";
    EXPECT_TRUE(head->enabled());
    EXPECT_FALSE(t->IsBlinking());
}

TEST_F(TowerShootingTest, TowerActivatedBeforeItStartsNeverBlinks) {
    GameObject* tower = AddTower(TowersHelper{}.GetTowerPrefab(TowerTypes::Laser), {0, 0}, true);
    // Well past 0.5 s, when a preview would have blinked for the first time.
    Seconds(1.5);
    EXPECT_TRUE(tower->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(tower->GetComponent<TowerController>()->IsBlinking());
}

// --- shot sounds ----------------------------------------------------------------------------------

class ShotSoundTest : public CombatTest {
protected:
    // A seed whose first two draws satisfy the case.
    template <typename Pred>
    static uint64_t SeedWhere(Pred pred) {
        // Tries seeds in turn until the first two values of a fresh generator fit the condition,
        // so a case can describe the draws it wants instead of holding a magic seed. ADD_FAILURE
        // marks the test as failed without leaving the function, which a fatal assertion could not
        // do here because the function returns a value; hence the fallback of 1.
        for (uint64_t seed = 1; seed < 100000; ++seed) {
            Random r(seed);
            float a = r.Value();
            float b = r.Value();
            if (pred(a, b)) return seed;
        }
        ADD_FAILURE() << "no seed found";
        return 1;
    }
};

TEST_F(ShotSoundTest, VolumeFactorByRecentShotsAndDraws) {
    // The volume heard is factor times the tower's multiplier of 0.5, so a factor of 0.6 must play
    // at 0.3. The draws of the two cases at full volume would give 0.4 and 0.9 if they were used,
    // which shows that from three recent shots on chance no longer matters.
    struct Case {
        const char* what;
        int32_t recent;
        bool (*draws)(float, float);
        float factor;
        int drawsUsed;
    } cases[] = {
        {"quiet moment, first draw low", 0, [](float a, float) { return a < 0.5f; }, 1.0f, 1},
        {"quiet moment, then v < 0.1", 0, [](float a, float b) { return a >= 0.5f && b < 0.1f; }, 0.9f, 2},
        {"quiet moment, then v < 0.35", 0,
         [](float a, float b) { return a >= 0.5f && b >= 0.1f && b < 0.35f; }, 0.6f, 2},
        {"quiet moment, then v high", 0, [](float a, float b) { return a >= 0.5f && b >= 0.35f; }, 0.4f, 2},
        // With recent shots the first draw is not made: the only draw decides.
        {"one recent, v < 0.1", 1, [](float a, float) { return a < 0.1f; }, 0.9f, 1},
        {"two recent, v < 0.35", 2, [](float a, float) { return a >= 0.1f && a < 0.35f; }, 0.6f, 1},
        {"two recent, v high", 2, [](float a, float) { return a >= 0.35f; }, 0.4f, 1},
        {"three recent: full", 3, [](float a, float) { return a >= 0.35f; }, 1.0f, 0},
        {"many recent: full", 7, [](float a, float) { return a < 0.1f; }, 1.0f, 0},
    };
    const Template tower = MakeTower({.shotSound = "pew", .volume = 0.5f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene per case keeps the list of played sounds down to this case's single shot.
        Scene s;
        GameObject* object = s.Instantiate(tower, Vec3{});
        auto* t = object->GetComponent<TowerController>();
        t->Activate();
        const uint64_t seed = SeedWhere(c.draws);
        // Seeded after the tower is built and activated, so nothing drawn during the set-up can
        // shift the two values the case relies on.
        s.random().SetSeed(seed);
        s.SceneModule<RecentShotSounds>().count = c.recent;
        t->TryToPlayShotSound();
        ASSERT_EQ(s.Module<Audio>().plays().size(), 1u);
        EXPECT_FLOAT_EQ(s.Module<Audio>().plays()[0].volume, c.factor * 0.5f);
        EXPECT_EQ(s.SceneModule<RecentShotSounds>().count, c.recent + 1);
        // A twin generator with the same seed skips the expected number of draws. Its next value
        // agrees with the scene's if the shot made that many draws; one more or one fewer would
        // put the two out of step.
        Random expected(seed);
        for (int i = 0; i < c.drawsUsed; ++i) expected.Value();
        EXPECT_EQ(s.random().NextUInt(), expected.NextUInt()) << "draws made";
    }
}

TEST_F(ShotSoundTest, RecentShotsAreCountedForFourTenthsOfASecond) {
    AddEnemy({0.5f, 0.0f}, 1.0f, 1e5f);
    Prime();
    AddTower(MakeTower({.shotSound = "pew"}), {0, 0});  // a shot every 0.3 s
    Frames(1);
    EXPECT_EQ(scene.SceneModule<RecentShotSounds>().count, 1);
    Seconds(0.35);  // the second shot came at 0.3 s; the first still counts
    EXPECT_EQ(scene.SceneModule<RecentShotSounds>().count, 2);
    Seconds(0.1);  // 0.45 s: the first has been counted off
    EXPECT_EQ(scene.SceneModule<RecentShotSounds>().count, 1);
    EXPECT_EQ(PlayCount("pew"), 2);
}

TEST_F(ShotSoundTest, SoldTowerHandsBackItsRecentShots) {
    AddEnemy({0.5f, 0.0f}, 1.0f, 1e5f);
    Prime();
    GameObject* a = AddTower(MakeTower({.shotSound = "pew"}), {0, 0});
    // Both towers fire in their first frame and share the scene's count, which gives the 2 below.
    AddTower(MakeTower({.shotSound = "pew"}), {0, 0});
    Frames(1);
    ASSERT_EQ(scene.SceneModule<RecentShotSounds>().count, 2);
    a->GetComponent<TowerController>()->Destroy();
    Frames(1);
    // The sold tower's shot leaves the count straight away instead of after its 0.4 s. By the last
    // check the survivor's first shot has run out too, and its second still counts.
    EXPECT_EQ(scene.SceneModule<RecentShotSounds>().count, 1);
    Seconds(0.5);
    // Only the surviving tower's shots are counted (its second shot came at 0.3 s).
    EXPECT_EQ(scene.SceneModule<RecentShotSounds>().count, 1);
}

TEST_F(ShotSoundTest, ResetAtAWaveLeavesNoNegativeCount) {
    AddEnemy({0.5f, 0.0f}, 1.0f, 1e5f);
    Prime();
    AddTower(MakeTower({.shotSound = "pew"}), {0, 0});
    Frames(1);
    // Zeroed while the first shot is still waiting to be counted off at 0.4 s. Taking it off must
    // not push the count below zero.
    scene.SceneModule<RecentShotSounds>().count = 0;
    Seconds(0.5);
    EXPECT_GE(scene.SceneModule<RecentShotSounds>().count, 0);
}

}  // namespace
}  // namespace pellora
