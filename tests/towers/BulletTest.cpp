/*
 * Flies bullets and rockets through a scene tick by tick and checks where they stop, whom they
 * hurt and what they show or play. A test places enemies, calls Prime() so that they reach their
 * exact places, then builds a bullet with Fire() and ticks until it switches itself off. A hit
 * leaves the object inactive but existing, so its position and fly time can still be read. The
 * last tests cover how the pool and a tower hand such bullets out again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CombatTestKit.h"
#include "platform/core/Templates.h"
#include "towers/BulletController.h"
#include "towers/BulletsPool.h"
#include "towers/RecentShotSounds.h"
#include "towers/TowerController.h"

namespace pellora {
namespace {

using combattest::CombatTest;
using combattest::Pos;
using combattest::STEP;

// Tests name just the values they change, with designated initializers; these must follow the
// order of the fields, so reordering them breaks the callers. The default speed makes a plain step
// of 6 / 60 = 0.1.
struct BulletSetup {
    BulletMoveType moveType = BulletMoveType::Default;
    float speed = 6.0f;
    float hitDistance = 0.1f;
    float splash = 0.0f;
    std::string effect{};
    std::string audio{};
};

class BulletTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Templates::Register("Test/boom", [](Scene& s) { return s.CreateGameObject("boom"); });
    }

    BulletController* Fire(BulletSetup setup, Vec2 from, EnemyController* target, float damage = 10.0f) {
        GameObject* object = scene.CreateGameObject("bullet");
        object->transform().SetPosition(Vec3(from));
        auto* b = object->AddComponent<BulletController>();
        b->SetMoveType(setup.moveType);
        b->speed = setup.speed;
        b->SetHitDistance(setup.hitDistance);
        b->SetSplashRange(setup.splash);
        b->SetExplosionEffect(setup.effect);
        b->SetAudio(setup.audio);
        b->Damage = damage;
        // The move type is already set at this point. A Rocket leaves Fire() with no target and
        // flies to the place where the enemy stood.
        b->SetTarget(target ? &target->gameObject() : nullptr);
        // Zeroed here, so a test that wants slowing must set it on the returned bullet before the
        // first tick.
        b->SlowRatio = 0.0f;
        return b;
    }

    // Frames until the bullet has switched itself off; the number of frames, or -1.
    int FramesToHit(BulletController* b, int maxFrames = 2000) {
        // Counts from 1, so a bullet that bursts in its first tick gives 1, and a result above 0
        // means that it hit. Each tick runs the whole scene, so enemies walk on meanwhile. The
        // limit keeps a bullet that misses from hanging the test.
        for (int i = 1; i <= maxFrames; ++i) {
            scene.Tick(STEP);
            if (!b->gameObject().activeSelf()) return i;
        }
        return -1;
    }

    int Booms() {
        return static_cast<int>(std::count_if(scene.objects().begin(), scene.objects().end(),
                                              [](const auto& o) { return o->name() == "boom"; }));
    }
};

// The result is a1 - a2, shifted by a full turn where needed: 179 - (-179) = 358 becomes 358 - 360
// = -2. An exact half turn keeps its sign, so -90 - 90 stays -180 and 90 - (-90) stays 180.
TEST(BulletAngles, DifferenceIsTheShorterTurn) {
    struct Case {
        float a1, a2, diff;
    } cases[] = {
        {170, -170, -20},  // from -170 the short way to 170 is clockwise, across 180
        {-170, 170, 20},  {30, -10, 40},   {-10, 30, -40}, {179, -179, -2},
        {0, 0, 0},        {-90, 90, -180}, {90, -90, 180},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BulletController::CalculateDifferenceBetweenSignedAngles(c.a1, c.a2), c.diff)
            << c.a1 << " - " << c.a2;
}

// Rotations outside the range fold back by full turns: 270 - 360 = -90 and 450 - 360 = 90. A half
// turn is reported as -180, whereas the difference above can also be 180.
TEST(BulletAngles, HeadingIsReportedInMinus180To180) {
    Scene scene;
    auto* b = scene.CreateGameObject("b")->AddComponent<BulletController>();
    struct Case {
        float rotation, heading;
    } cases[] = {{0, 0},     {90, 90},  {180, -180}, {270, -90},
                 {-90, -90}, {450, 90}, {-720, 0},   {359.5f, -0.5f}};
    for (const Case& c : cases) {
        b->transform().SetLocalRotation(c.rotation);
        EXPECT_NEAR(b->GetSignedAngle(), c.heading, 1e-4f) << c.rotation;
    }
}

// The bullet hits in a tick that starts with the gap within 0.1 + 0.5 = 0.6. From 0.61 the first
// tick only moves it, leaving 0.51, and the second hits. From 3.05 it takes 25 moves to get down
// to 0.55, so tick 26 hits.
TEST_F(BulletTest, HomingBulletHitsWhenWithinItsStepPlusHitDistance) {
    // speed 6 at 60 frames: a step of 0.1; hit distance 0.5.
    struct Case {
        float distance;
        int frames;
    } cases[] = {{0.59f, 1}, {0.61f, 2}, {0.71f, 3}, {3.05f, 26}};
    for (const Case& c : cases) {
        auto* e = AddEnemy({c.distance, 0.0f}, 1.0f, 100.0f);
        Prime();
        BulletController* b = Fire({.hitDistance = 0.5f}, {0, 0}, e);
        EXPECT_EQ(FramesToHit(b), c.frames) << c.distance;
        EXPECT_FLOAT_EQ(e->GetHealth(), 90.0f);
        e->gameObject().SetActive(false);
    }
}

TEST_F(BulletTest, HomingBulletBendsAfterAMovingTarget) {
    // The enemy walks up at 1.3 from (2, 0); a slow bullet from the origin keeps turning towards it.
    auto* e = AddEnemy({2.0f, 0.0f}, 1.0f, 100.0f, 1.3f, {0.0f, 1.0f});
    Prime();
    BulletController* b = Fire({.speed = 2.0f, .hitDistance = 0.05f}, {0, 0}, e);
    scene.Tick(STEP);
    const float firstHeading = b->GetSignedAngle();
    // Heading 0 is up and turns to the right are negative, so +x is -90. As the enemy climbs, the
    // bullet turns left and its heading rises towards 0, hence the check for a larger value below.
    EXPECT_NEAR(firstHeading, -90.0f, 1.5f);  // towards +x, about
    float lastHeading = firstHeading;
    int frames = 1;
    while (b->gameObject().activeSelf() && frames < 600) {
        lastHeading = b->GetSignedAngle();
        scene.Tick(STEP);
        ++frames;
    }
    ASSERT_FALSE(b->gameObject().activeSelf()) << "hit the walking enemy";
    EXPECT_FLOAT_EQ(e->GetHealth(), 90.0f);
    EXPECT_GT(lastHeading, firstHeading + 20.0f) << "turned up after the enemy";
    EXPECT_NEAR(Pos(b).y, Pos(e).y, 0.2f);
}

TEST_F(BulletTest, UnguidedRocketLandsWhereTheTargetStoodWhenFired) {
    auto* walker = AddEnemy({2.0f, 0.0f}, 1.0f, 100.0f, 1.3f, {0.0f, 1.0f});
    // The rocket may stop 2 / 60 + 0.1 = 0.133 short of (2, 0), which puts this enemy at most
    // 0.433 away, still inside the splash of 0.5.
    auto* bystander = AddEnemy({2.3f, 0.0f}, 1.0f, 100.0f);  // stands next to the firing point
    Prime();
    BulletController* b =
        Fire({.moveType = BulletMoveType::Rocket, .speed = 2.0f, .splash = 0.5f, .effect = "Test/boom"},
             {0, 0}, walker);
    EXPECT_EQ(b->GetTarget(), nullptr);
    // More than 30 ticks is over half a second, in which the walker climbs at least 0.5 * 1.3 =
    // 0.65 and so leaves the splash.
    ASSERT_GT(FramesToHit(b), 30);
    // Within a step plus the hit distance of that point.
    EXPECT_NEAR(Pos(b).x, 2.0f, 2.0f * STEP + 0.1f);
    EXPECT_NEAR(Pos(b).y, 0.0f, 1e-4f);  // on the x axis, where the walker was when fired at
    EXPECT_FLOAT_EQ(walker->GetHealth(), 100.0f) << "it walked out of the splash";
    EXPECT_FLOAT_EQ(bystander->GetHealth(), 90.0f);
    EXPECT_EQ(Booms(), 1);
}

TEST_F(BulletTest, UnguidedRocketWithoutSplashOnlyShowsItsEffect) {
    auto* e = AddEnemy({1.0f, 0.0f}, 1.0f, 100.0f);
    Prime();
    BulletController* b =
        Fire({.moveType = BulletMoveType::Rocket, .effect = "Test/boom", .audio = "boom"}, {0, 0}, e);
    ASSERT_GT(FramesToHit(b), 0);
    EXPECT_FLOAT_EQ(e->GetHealth(), 100.0f);
    EXPECT_EQ(Booms(), 1);
    EXPECT_EQ(PlayCount("boom"), 1);
}

// Distance from the burst decides: 2.0 and 1.01 are outside the range of 1, the two enemies at
// exactly 1.0 are inside, and the one at about 0.14 takes the same 10 damage as those on the edge.
TEST_F(BulletTest, SplashIsInclusiveFullDamageAndMayMissTheTarget) {
    // A hit distance of 3 makes the bullet burst at once, where it stands (the origin).
    auto* target = AddEnemy({2.0f, 0.0f}, 1.0f, 100.0f);
    auto* onEdge = AddEnemy({1.0f, 0.0f}, 1.0f, 100.0f);
    auto* onEdgeBelow = AddEnemy({0.0f, -1.0f}, 1.0f, 100.0f);
    auto* centre = AddEnemy({0.1f, 0.1f}, 1.0f, 100.0f);
    auto* beyond = AddEnemy({0.0f, 1.01f}, 1.0f, 100.0f);
    auto* off = AddEnemy({0.2f, 0.0f}, 1.0f, 100.0f);
    Prime();
    off->gameObject().SetActive(false);
    BulletController* b = Fire({.hitDistance = 3.0f, .splash = 1.0f}, {0, 0}, target);
    // Set after Fire(), which zeroes it. The hit lowers the speed ratio to 1 - 0.25 = 0.75.
    b->SlowRatio = 0.25f;
    ASSERT_EQ(FramesToHit(b), 1);
    EXPECT_FLOAT_EQ(target->GetHealth(), 100.0f) << "outside its own splash";
    EXPECT_FLOAT_EQ(onEdge->GetHealth(), 90.0f);
    EXPECT_FLOAT_EQ(onEdgeBelow->GetHealth(), 90.0f);
    EXPECT_FLOAT_EQ(centre->GetHealth(), 90.0f) << "no fall-off";
    EXPECT_FLOAT_EQ(centre->GetSpeedRatio(), 0.75f);
    EXPECT_FLOAT_EQ(beyond->GetHealth(), 100.0f);
    EXPECT_FLOAT_EQ(off->GetHealth(), 100.0f);
}

TEST_F(BulletTest, BulletWhoseTargetDiedHitsWhereItFell) {
    auto* target = AddEnemy({3.0f, 0.0f}, 1.0f, 5.0f, 1.3f);
    auto* neighbour = AddEnemy({3.6f, 0.0f}, 1.0f, 100.0f);
    Prime();
    BulletController* b = Fire({.speed = 3.0f, .splash = 1.0f}, {0, 0}, target);
    // In ten ticks the bullet covers 0.5 and the enemy walks on to about 3.22, so the place of
    // death differs from the place first aimed at.
    Frames(10);
    const Vec2 fell = Pos(target);
    target->SetDamage(100.0f, 0.0f);  // killed by someone else on the way
    ASSERT_FALSE(target->gameObject().activeSelf());
    ASSERT_GT(FramesToHit(b), 0);
    EXPECT_NEAR(Vec2::Distance(Pos(b), fell), 0.0f, 0.15f);
    EXPECT_EQ(kills.dead, 1) << "the dead enemy is not killed twice";
    EXPECT_FLOAT_EQ(neighbour->GetHealth(), 90.0f) << "the splash still hurts the living";
}

TEST_F(BulletTest, BulletDoesNotChaseAPooledEnemyIntoItsNextLife) {
    auto* target = AddEnemy({3.0f, 0.0f}, 1.0f, 5.0f);
    Prime();
    BulletController* b = Fire({.speed = 3.0f}, {0, 0}, target);
    Frames(10);
    // Dies and, in the same frame, the pool sends it again from a start point far away.
    target->SetDamage(100.0f, 0.0f);
    // Switched on again before the next tick, so the bullet never gets a tick in which its target
    // is inactive. Looking at activeSelf during its own update could not tell it that the enemy
    // died.
    target->gameObject().SetActive(true);
    target->SetInitial(100.0f, 1.3f, false, 1, 5);
    target->transform().SetPosition({-20.0f, 5.0f, 0.0f});
    Frames(2);
    // The old place is about 2.4 away, under 50 steps of 0.05. The new one is over 20 away, and in
    // 200 ticks the bullet covers 10 and the enemy about 4.3, so a chase would reach the limit and
    // give -1.
    ASSERT_GT(FramesToHit(b, 200), 0) << "it lands near where the first life ended";
    EXPECT_LT(Vec2::Distance(Pos(b), {3.0f, 0.0f}), 0.2f);
    EXPECT_FLOAT_EQ(target->GetHealth(), 100.0f) << "the new life takes no damage meant for the old";
}

TEST_F(BulletTest, ImpactSoundStaysSilentAfterManyRecentShots) {
    struct Case {
        int recent;
        bool heard;
    } cases[] = {{0, true}, {2, true}, {3, false}, {6, false}};
    for (const Case& c : cases) {
        scene.Module<Audio>().ClearPlays();
        auto* e = AddEnemy({0.5f, 0.0f}, 1.0f, 100.0f);
        Prime();
        // Set after Prime(), so that the tick of the hit is the only one between this value and
        // the choice to play the sound.
        scene.SceneModule<RecentShotSounds>().count = c.recent;
        const int boomsBefore = Booms();
        ASSERT_EQ(
            FramesToHit(Fire({.hitDistance = 1.0f, .effect = "Test/boom", .audio = "impact"}, {0, 0}, e)), 1);
        EXPECT_EQ(Booms(), boomsBefore + 1) << "the explosion shows either way";
        ASSERT_EQ(PlayCount("impact"), c.heard ? 1 : 0) << c.recent;
        if (c.heard) {
            EXPECT_FLOAT_EQ(Plays().back().volume, 0.6f);
        }
        e->gameObject().SetActive(false);
    }
}

TEST_F(BulletTest, GuidedRocketFliesNoseFirstAndTurnsAtALimitedRate) {
    auto* e = AddEnemy({3.0f, 0.0f}, 1.0f, 100.0f);
    Prime();
    const float speed = 4.0f;
    BulletController* b =
        Fire({.moveType = BulletMoveType::AutoRocket, .speed = speed, .hitDistance = 0.2f}, {0, 0}, e);

    // First frame: boosted step along the nose (up), a barely growing turn rate.
    scene.Tick(STEP);
    // The start boost makes the first step 4 / 60 * 1.5 = 0.1. It goes straight up although the
    // target is to the right, because the rocket moves first and turns afterwards.
    const float step = speed * STEP * 1.5f;
    EXPECT_NEAR(Pos(b).x, 0.0f, 1e-6f);
    EXPECT_NEAR(Pos(b).y, step, 1e-6f);
    // One tick of growth at 20 a second gives a turn rate of 0.333. The turn allowed is then 0.1 *
    // 0.333 * 2, about 0.067 degrees, a tiny part of the 90 needed.
    EXPECT_NEAR(b->GetRotateSpeed(), 20.0f * STEP, 1e-6f);
    EXPECT_NEAR(b->GetSignedAngle(), -(step * 20.0f * STEP * 2.0f), 1e-5f)
        << "turns right, by the allowance only";

    // Every later move is along the heading it had before the move: it never slides sideways.
    int frames = 1;
    while (b->gameObject().activeSelf() && frames < 600) {
        const Vec2 before = Pos(b);
        // Read before the tick, because the heading after it already includes the turn that
        // applies to the next move.
        const Vec2 nose = b->transform().up().xy();
        scene.Tick(STEP);
        ++frames;
        if (!b->gameObject().activeSelf()) break;
        const Vec2 moved = Pos(b) - before;
        EXPECT_NEAR(moved.x * nose.y - moved.y * nose.x, 0.0f, 1e-4f) << "frame " << frames;
        EXPECT_GT(Vec2::Dot(moved, nose), 0.0f);
        if (b->GetFlyTime() > 0.55f && b->GetFlyTime() < 3.0f) {
            EXPECT_GE(b->GetRotateSpeed(), 62.5f);
        }
    }
    ASSERT_FALSE(b->gameObject().activeSelf()) << "reached the target";
    EXPECT_FLOAT_EQ(e->GetHealth(), 90.0f);
}

TEST_F(BulletTest, ReusedGuidedRocketGoesOnFromItsEarlierFlights) {
    auto* e = AddEnemy({2.0f, 0.0f}, 1.0f, 1000.0f);
    Prime();
    BulletController* b =
        Fire({.moveType = BulletMoveType::AutoRocket, .speed = 4.0f, .hitDistance = 0.2f}, {0, 0}, e);
    ASSERT_GT(FramesToHit(b), 0);
    const float flown = b->GetFlyTime();
    const float rate = b->GetRotateSpeed();
    // The first flight must outlast the boost for the check below to mean something: a fly time
    // that started again would give a first step of 0.1 instead of 4 / 60 = 0.067.
    ASSERT_GT(flown, 0.5f);
    b->gameObject().SetActive(true);
    b->transform().SetPosition({0, 0, 0});
    b->SetTarget(&e->gameObject());
    scene.Tick(STEP);
    EXPECT_NEAR(b->GetFlyTime(), flown + STEP, 1e-5f);
    EXPECT_GE(b->GetRotateSpeed(), rate) << "the turn rate is not reset";
    // No start boost any more: one plain step along the old nose.
    EXPECT_NEAR(Pos(b).Magnitude(), 4.0f * STEP, 1e-5f);
}

TEST(BulletsPool, FreeMeansSwitchedOffAndKindsAreSeparate) {
    Scene scene;
    BulletsPool& pool = scene.SceneModule<BulletsPool>();
    EXPECT_EQ(pool.GetBullet(TowerTypes::Simple), nullptr) << "fresh pool";

    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b");
    pool.AddToPool(a, TowerTypes::Simple);
    pool.AddToPool(b, TowerTypes::Simple);
    EXPECT_EQ(pool.GetBullet(TowerTypes::Simple), nullptr) << "both still flying";
    EXPECT_EQ(pool.GetBullet(TowerTypes::Rocket), nullptr);

    b->SetActive(false);
    // The search passes over a, which was added earlier but is still active.
    EXPECT_EQ(pool.GetBullet(TowerTypes::Simple), b);
    EXPECT_EQ(pool.GetBullet(TowerTypes::Simple), b) << "handing out does not switch it on";
    a->SetActive(false);
    EXPECT_EQ(pool.GetBullet(TowerTypes::Simple), a) << "first added first";

    // A destroyed bullet is never handed out.
    scene.DestroyImmediate(a);
    EXPECT_EQ(pool.GetBullet(TowerTypes::Simple), b);
    // No tick follows, so the pool has to refuse the object as soon as its destruction is
    // requested.
    scene.Destroy(b);
    EXPECT_EQ(pool.GetBullet(TowerTypes::Simple), nullptr) << "being destroyed";

    GameObject* c = scene.CreateGameObject("c");
    c->SetActive(false);
    pool.AddToPool(c, TowerTypes::Rocket);
    ASSERT_EQ(pool.Count(TowerTypes::Rocket), 1);
    // The pool goes with the scene whose objects it lists.
    Scene::RegisterScene(903, "EmptyForBulletsPool", [](Scene&) {});
    scene.LoadSceneNow(903);
    // Fetched from the scene again, because the pool behind the earlier reference went with the
    // old scene.
    EXPECT_EQ(scene.SceneModule<BulletsPool>().Count(TowerTypes::Rocket), 0)
        << "a loaded scene starts afresh";
    EXPECT_EQ(scene.SceneModule<BulletsPool>().GetBullet(TowerTypes::Rocket), nullptr);
}

TEST_F(BulletTest, TowerReusesItsBulletsOnceTheyHaveHit) {
    auto* e = AddEnemy({1.0f, 0.0f}, 1.0f, 1e6f);
    Prime();
    AddTower(TowersHelper{}.GetTowerPrefab(TowerTypes::Simple), {0, 0});
    Seconds(3.0);
    // Each hit takes 5 health, so this counts hits. Three seconds at 0.3 s a shot make about 10,
    // and 9 allows for one still in flight.
    EXPECT_GE((1e6f - e->GetHealth()) / 5.0f, 9.0f);
    // A bullet flies about 0.07 s and one is fired every 0.3 s: one object does it all.
    EXPECT_EQ(scene.SceneModule<BulletsPool>().Count(TowerTypes::Simple), 1);
    EXPECT_EQ(scene.FindObjectsOfType<BulletController>(true).size(), 1u);
}

}  // namespace
}  // namespace pellora
