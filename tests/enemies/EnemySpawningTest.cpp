/*
 * Exercises how enemies enter a level, from the object pool through the builder to the timed
 * spawner, on a real scene that is ticked by hand. A wave handed to a spawner becomes a queue of
 * enemy types; a repeating timer takes one type at a time, and the builder answers with a free
 * pooled object or a newly made one. An object counts as free when it is not active in the scene,
 * so an enemy that dies and switches off returns to the pool without any further call. Most
 * spawner tests read progress from the length of the queue, so the expected sizes follow from
 * elapsed game time and the repeat time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/enemies/EnemyTemplates.h"
#include "enemies/EnemyBuilder.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyTestSupport.h"
#include "enemies/ObjectsPool.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessRunner.h"
#include "vocabulary/Constants.h"

namespace pellora {
namespace {

using namespace enemytest;

// --- the pool ---------------------------------------------------------------------------------------

TEST(ObjectsPool, GivesTheFirstFreeObjectOfTheKindInTheOrderAdded) {
    Scene scene;
    ObjectsPool pool;
    EXPECT_EQ(pool.GetObject(1), nullptr) << "no map yet";
    pool.Reset();  // harmless before the first add

    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b");
    GameObject* c = scene.CreateGameObject("c");
    pool.AddToPool(a, 1);
    pool.AddToPool(b, 1);
    pool.AddToPool(c, 2);
    EXPECT_EQ(pool.GetObject(1), nullptr) << "all in use";
    EXPECT_EQ(pool.GetObject(3), nullptr) << "a kind never added";

    // Freed in the opposite order to the adding, so the next check can tell insertion order from
    // freeing order.
    b->SetActive(false);
    a->SetActive(false);
    EXPECT_EQ(pool.GetObject(1), a) << "insertion order, not the order they were freed";
    EXPECT_FALSE(a->activeSelf()) << "getting does not switch on";
    EXPECT_EQ(pool.GetObject(2), nullptr) << "kinds do not mix";

    // An object switched off through its parent is free too: it is not active in the scene.
    GameObject* parent = scene.CreateGameObject("parent");
    // The object's own switch is never touched here; only the parent goes off, which is enough to
    // make it free.
    c->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    EXPECT_EQ(pool.GetObject(2), c);

    // Gone with the scene, or on its way out: never handed out again.
    scene.Destroy(a);
    // Destruction is only requested at this point and carried out by the tick below, yet the pool
    // must already skip the object although it is switched off.
    EXPECT_EQ(pool.GetObject(1), b);
    scene.Tick(0.1f);
    EXPECT_EQ(pool.GetObject(1), b);
    // Two objects were added under this kind; the destroyed one no longer counts.
    EXPECT_EQ(pool.Count(1), 1);

    // Both remaining objects are still in the scene and free, so the null and the zero below show
    // that the pool has forgotten them.
    pool.Reset();
    EXPECT_EQ(pool.GetObject(1), nullptr);
    EXPECT_EQ(pool.Count(2), 0);
}

// --- the builder -----------------------------------------------------------------------------------

struct SpawningFixture : ::testing::Test {
    Scene scene;
    RecordingDelegate recorder;
    LogCapture log;
    // Long enough that enemies sent during these tests are still walking when they are counted; a
    // shorter route would let the fast ones arrive and drop out of the counts.
    std::shared_ptr<PathFinder> route = MakeRoute({{0, 0, 0}, {40, 0, 0}});

    void SetUp() override { RegisterEnemyTemplates(); }

    std::vector<EnemyController*> ActiveEnemies() const {
        std::vector<EnemyController*> out;
        // This lookup passes over switched-off objects, while TaggedObjects counts them too. The
        // pool's waiting enemies carry the same tag, so swapping the two calls would count them as
        // sent.
        for (GameObject* g : scene.FindGameObjectsWithTag("Enemy"))
            if (auto* e = g->GetComponent<EnemyController>()) out.push_back(e);
        return out;
    }
    // The scene owns the returned spawner. The keeper has to be set before a frame runs, because
    // the spawner makes its builder when it starts and makes none without a route. A null keeper
    // is allowed for that case.
    EnemySpawner* MakeSpawner(Vec3 at, float rotation, std::shared_ptr<const IMovePointsKeeper> keeper) {
        GameObject* g = scene.CreateGameObject("startPoint");
        g->transform().SetPosition(at);
        g->transform().SetRotation(rotation);
        auto* spawner = g->AddComponent<EnemySpawner>();
        spawner->SetMovePointsKeeper(std::move(keeper));
        spawner->SetEnemyDelegate(&recorder);
        return spawner;
    }
};

TEST_F(SpawningFixture, BuilderWarmsItsPoolWithTwentyFourSwitchedOffEnemies) {
    EnemyBuilder builder(scene, route, {1, 2, 0});
    const ObjectsPool* pool = builder.GetPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(static_cast<int32_t>(EnemyType::Normal)), 10);
    EXPECT_EQ(pool->Count(static_cast<int32_t>(EnemyType::Fast)), 10);
    EXPECT_EQ(pool->Count(static_cast<int32_t>(EnemyType::StrongSlow)), 1);
    EXPECT_EQ(pool->Count(static_cast<int32_t>(EnemyType::FastAndStrong)), 3);
    EXPECT_EQ(pool->Count(static_cast<int32_t>(EnemyType::Route)), 0);
    // 10 + 10 + 1 + 3 = 24, all present in the scene but none active.
    EXPECT_EQ(scene.TaggedObjects("Enemy").size(), 24u);
    EXPECT_TRUE(ActiveEnemies().empty());
    EXPECT_EQ(log.Count("Pool created"), 1);
    builder.FillPool();  // a second fill reuses the pool it has
    EXPECT_EQ(log.Count("Pool created"), 1);
    // A fill adds its whole batch again instead of topping up to a target: 10 + 10 = 20.
    EXPECT_EQ(pool->Count(static_cast<int32_t>(EnemyType::Normal)), 20);
}

TEST_F(SpawningFixture, BuilderSetsUpEachTypeForANewLife) {
    struct Case {
        EnemyType type;
        float speed;
        int32_t lives;
        const char* logLine;
    };
    // Against the 1.3 of Normal, Fast runs at 2.65 times the speed (3.445), StrongSlow at 0.7
    // (0.91) and FastAndStrong at 1.5 (1.95).
    const Case cases[] = {
        {EnemyType::Normal, 1.3f, 1, "Use enemy from pool"},
        {EnemyType::Fast, 3.445f, 1, "Use enemy from pool"},
        {EnemyType::StrongSlow, 0.91f, 5, "Use enemy from pool"},
        {EnemyType::FastAndStrong, 1.95f, 3, "Use enemy from pool"},
        {EnemyType::Route, 1.3f, 1, "Create new enemy from prefab"},  // the pool holds none
    };
    const Vec3 spawn{1, 2, 0};
    EnemyBuilder builder(scene, route, spawn);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Without this, a line logged for an earlier type would satisfy the log check of the
        // current one.
        log.Clear();
        GameObject* obj = builder.CreateEnemy(c.type, 42, 9, &recorder);
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(obj->activeSelf());
        EXPECT_EQ(obj->transform().position(), spawn);
        auto* e = obj->GetComponent<EnemyController>();
        ASSERT_NE(e, nullptr);
        EXPECT_NEAR(e->GetSpeed(), c.speed, 1e-5f);
        EXPECT_EQ(e->GetDamage(), c.lives);
        EXPECT_EQ(e->GetPrice(), 9);
        EXPECT_EQ(e->GetHealth(), 42.0f);
        EXPECT_EQ(e->GetMaxHealth(), 42.0f);
        EXPECT_FALSE(e->GetSlowResist());
        EXPECT_EQ(e->GetDelegate(), &recorder);
        EXPECT_EQ(e->GetTargetMovePosition(), spawn);
        EXPECT_EQ(e->GetMovePointsKeeper(), route);
        EXPECT_TRUE(log.Contains(c.logLine));
    }
    // The enemy made from the prefab joined the pool, so its kind goes from 0 to 1 and the object
    // can be reused later.
    EXPECT_EQ(builder.GetPool()->Count(static_cast<int32_t>(EnemyType::Route)), 1);
    // A type value that matches no enemy gives null, whether asked for through the pool or
    // directly from the prefab, so callers have to check the result.
    EXPECT_EQ(builder.CreateEnemy(static_cast<EnemyType>(9), 10, 1, &recorder), nullptr) << "no such enemy";
    EXPECT_EQ(builder.CreateEnemyFromPrefab(static_cast<EnemyType>(0)), nullptr);
}

TEST_F(SpawningFixture, PoolGrowsWhenMoreAreOutThanItHoldsAndReusesTheFreedOnes) {
    EnemyBuilder builder(scene, route, {0, 0, 0});
    std::vector<GameObject*> out;
    // The warmed pool holds 10 of this type and none is given back during the loop, so the
    // eleventh request finds all in use and makes a new object.
    for (int i = 0; i < 11; ++i) out.push_back(builder.CreateEnemy(EnemyType::Normal, 10, 1, &recorder));
    EXPECT_EQ(log.Count("Use enemy from pool"), 10);
    EXPECT_EQ(log.Count("Create new enemy from prefab"), 1);
    EXPECT_EQ(builder.GetPool()->Count(static_cast<int32_t>(EnemyType::Normal)), 11);

    // A life ends: walk a while, get slowed, die. The next enemy sent is that object, fresh.
    HeadlessRunner runner(scene);
    // At speed 1.3 one second covers about 1.3 units, enough for the distance check below.
    runner.Seconds(1.0);
    auto* used = out[3]->GetComponent<EnemyController>();
    // Leaves 9 of 10 health and slows the enemy, so that distance, speed ratio and health all
    // differ from a fresh life. Otherwise the reset checks further down would pass on values that
    // were never changed.
    used->SetDamage(1.0f, 0.5f);
    ASSERT_GT(used->GetPassedDistance(), 1.0f);
    used->SetDamage(100.0f, 0.0f);
    ASSERT_FALSE(out[3]->activeSelf());

    log.Clear();
    GameObject* again = builder.CreateEnemy(EnemyType::Normal, 30, 2, &recorder);
    // The other ten are still active, so the dead enemy is the only object the pool can hand out.
    EXPECT_EQ(again, out[3]);
    EXPECT_TRUE(log.Contains("Use enemy from pool"));
    EXPECT_EQ(used->GetPassedDistance(), 0.0f);
    EXPECT_EQ(used->GetCurrentMovePointNumber(), 0);
    EXPECT_EQ(used->GetSpeedRatio(), 1.0f);
    EXPECT_FALSE(used->IsLeaving());
    EXPECT_EQ(used->GetHealth(), 30.0f);
    // A new life begins fully transparent.
    EXPECT_EQ(Alpha(used), 0.0f);
    EXPECT_TRUE(used->IsAlive());
    EXPECT_EQ(builder.GetPool()->Count(static_cast<int32_t>(EnemyType::Normal)), 11)
        << "no growth when one is free";
}

// --- the spawner -----------------------------------------------------------------------------------

Wave MakeWave(WaveType type, int32_t count, int32_t health = 13, int32_t price = 5) {
    Wave w;
    w.number = 1;
    w.enemiesCount = count;
    w.enemyHealth = health;
    w.enemyPrice = price;
    // Stays 1 for every wave type. The enemies take their lives from their own type instead: one
    // sent by a StrongSlow wave made here still carries 5.
    w.enemyDamage = 1;
    w.type = type;
    return w;
}

TEST_F(SpawningFixture, SpawnerSendsTheFirstEnemyNextFrameAndTheRestAtTheWavesRhythm) {
    const float step = 1.0f / 50.0f;
    HeadlessRunner runner(scene, step);
    EnemySpawner* spawner = MakeSpawner({0, 0, 0}, 90.0f, route);
    runner.Frames(3);
    ASSERT_NE(spawner->GetEnemyBuilder(), nullptr) << "the builder is made when the spawner starts";

    spawner->SetWave(MakeWave(WaveType::Normal, 10), 0.6f, 0.0f);
    const double t0 = scene.time().time();
    std::vector<double> sentAt;
    // 400 frames of 0.02 s make 8 s, well past the last sending at 5.4 s, so an eleventh enemy
    // would be noticed.
    for (int frame = 0; frame < 400; ++frame) {
        const size_t queued = spawner->GetEnemiesToSpawn().size();
        runner.Frames(1);
        // Every type that left the queue during the frame gets the time of that frame, so two sent
        // together would both be recorded.
        for (size_t k = spawner->GetEnemiesToSpawn().size(); k < queued; ++k)
            sentAt.push_back(scene.time().time() - t0);
    }
    ASSERT_EQ(sentAt.size(), 10u);
    EXPECT_NEAR(sentAt.front(), step, 1e-6) << "the first one on the next frame";
    // Each time is compared with a multiple of 0.6 s counted from the start, not with the previous
    // sending. The timer may be up to a frame late, but that lateness must not add up over the
    // wave.
    for (size_t k = 1; k < sentAt.size(); ++k) EXPECT_NEAR(sentAt[k], 0.6 * k, step + 1e-6) << "enemy " << k;
    EXPECT_NEAR(sentAt.back(), 5.4, step + 1e-6);
    EXPECT_EQ(ActiveEnemies().size(), 10u);
    EXPECT_TRUE(spawner->IsInvoking("SpawnEnemy")) << "the timer keeps firing without effect";
    for (EnemyController* e : ActiveEnemies()) {
        EXPECT_EQ(e->GetHealth(), 13.0f);
        EXPECT_EQ(e->GetPrice(), 5);
        EXPECT_EQ(e->GetDelegate(), &recorder);
    }
}

TEST_F(SpawningFixture, SpawningRunsOnGameTime) {
    HeadlessRunner runner(scene, 0.1f);
    EnemySpawner* spawner = MakeSpawner({0, 0, 0}, 90.0f, route);
    // Handed a wave before it has started: the wave still goes out.
    spawner->SetWave(MakeWave(WaveType::Normal, 10), 0.6f);
    scene.time().SetTimeScale(0.0f);
    runner.Seconds(5.0);
    // The first enemy has no delay and goes out even with the game clock stopped; the second needs
    // 0.6 s of game time, which never passes here.
    EXPECT_EQ(spawner->GetEnemiesToSpawn().size(), 9u) << "paused: only the one due at once";
    scene.time().SetTimeScale(4.0f);
    runner.Frames(3);  // 1.2 s of game time
    // Three frames of 0.1 s at four times the speed give 1.2 s, so the enemies due at 0.6 s and
    // 1.2 s leave: 9 - 2 = 7.
    EXPECT_EQ(spawner->GetEnemiesToSpawn().size(), 7u);
}

TEST_F(SpawningFixture, ANewWaveReplacesWhatIsStillQueued) {
    HeadlessRunner runner(scene, 0.05f);
    EnemySpawner* spawner = MakeSpawner({0, 0, 0}, 90.0f, route);
    runner.Frames(1);
    spawner->SetWave(MakeWave(WaveType::Normal, 10), 0.6f);
    // The first goes on the next frame, the others at 0.6 s and 1.2 s.
    runner.GameSeconds(1.3);  // three sent
    ASSERT_EQ(spawner->GetEnemiesToSpawn().size(), 7u);

    spawner->SetWave(MakeWave(WaveType::Fast, 8), 1.0f);
    EXPECT_EQ(spawner->GetEnemiesToSpawn(), std::deque<EnemyType>(8, EnemyType::Fast));
    runner.Frames(1);
    EXPECT_EQ(spawner->GetEnemiesToSpawn().size(), 7u) << "the new wave starts on the next frame";
    // The new wave's second enemy is due at 1.0 s. Had the old timer survived, its firings at 1.8
    // s and 2.4 s of the old wave would fall in this stretch and take two more.
    runner.GameSeconds(1.5);
    EXPECT_EQ(spawner->GetEnemiesToSpawn().size(), 6u)
        << "at the new wave's rhythm only: the old timer is gone";
    // The first fast enemy has now walked for about 11.5 s, some 39.6 units of the 40.5 from its
    // spawn point to the end of the route. A longer wait would let it arrive and spoil the count.
    runner.GameSeconds(10.0);
    int normal = 0, fast = 0;
    // The speed tells the two kinds apart: 1.3 is below the limit, 3.445 above it.
    for (EnemyController* e : ActiveEnemies()) (e->GetSpeed() > 2.0f ? fast : normal)++;
    EXPECT_EQ(normal, 3);
    EXPECT_EQ(fast, 8);
}

TEST_F(SpawningFixture, EachWaveTypeSendsItsOwnEnemies) {
    struct Case {
        WaveType wave;
        int32_t count;
        EnemyType enemy;
        int32_t health;  // of a wave with base health 13
    };
    const Case cases[] = {
        {WaveType::Normal, 10, EnemyType::Normal, 13},
        {WaveType::Fast, 8, EnemyType::Fast, 6},  // 13 x 0.52 = 6.76, truncated
        {WaveType::StrongSlow, 1, EnemyType::StrongSlow, 70},
        {WaveType::FastAndStrong, 3, EnemyType::FastAndStrong, 18},
        {WaveType::Route, 10, EnemyType::Route, 13},
    };
    HeadlessRunner runner(scene, 0.05f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        EnemySpawner* spawner = MakeSpawner({0, 0, 0}, 90.0f, route);
        spawner->SetWave(MakeWave(c.wave, c.count), 0.6f);
        EXPECT_EQ(spawner->GetEnemiesToSpawn(), std::deque<EnemyType>(c.count, c.enemy));
        // One frame both starts the spawner and sends the first enemy of the wave it was already
        // given.
        runner.Frames(1);
        std::vector<EnemyController*> sent = ActiveEnemies();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->GetHealth(), static_cast<float>(c.health));
        EXPECT_EQ(sent[0]->GetDamage(), Constants::GetEnemyDamage(c.enemy));
        EXPECT_NEAR(sent[0]->GetSpeed(),
                    Constants::DEFAULT_ENEMY_SPEED * Constants::GetEnemySpeedMultipler(c.enemy), 1e-6f);
        // The next case expects exactly one active enemy, so this spawner and what it sent must go
        // first; the frame at the end of the loop carries the destruction out.
        scene.Destroy(&spawner->gameObject());
        for (EnemyController* e : sent) scene.Destroy(&e->gameObject());
        runner.Frames(1);
    }
    // No enemy of its own for a slow wave: it queues nothing.
    EnemySpawner* spawner = MakeSpawner({0, 0, 0}, 90.0f, route);
    spawner->SetWave(MakeWave(WaveType::Slow, 10), 1.85f);
    EXPECT_TRUE(spawner->GetEnemiesToSpawn().empty());
}

TEST_F(SpawningFixture, EnemiesAppearHalfAUnitBehindTheStartPoint) {
    struct Case {
        float rotation;
        Vec3 spawn;  // start point at (2, 3)
    };
    // At rotation 0 the start point faces down and at 90 it faces right. The offset is therefore
    // 0.5 x (-sin, cos) of the angle: at 90 it is (-0.5, 0), which turns (2, 3) into (1.5, 3).
    const Case cases[] = {{0, {2, 3.5f, 0}}, {90, {1.5f, 3, 0}}, {180, {2, 2.5f, 0}}, {270, {2.5f, 3, 0}}};
    for (const Case& c : cases) {
        EnemySpawner* spawner = MakeSpawner({2, 3, 0}, c.rotation, route);
        // No frame has run, so the position depends on the transform alone and not on the spawner
        // having started.
        Vec3 p = spawner->GetSpawnPosition();
        EXPECT_NEAR(p.x, c.spawn.x, 1e-5f) << c.rotation;
        EXPECT_NEAR(p.y, c.spawn.y, 1e-5f) << c.rotation;
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST_F(SpawningFixture, TwoSpawnersEachSendTheWholeWaveFromTheirOwnPoint) {
    HeadlessRunner runner(scene, 0.05f);
    EnemySpawner* left = MakeSpawner({-5, 0, 0}, 90.0f, MakeRoute({{-5, 0, 0}, {-5, 30, 0}}));
    EnemySpawner* right = MakeSpawner({5, 0, 0}, 270.0f, MakeRoute({{5, 0, 0}, {5, 30, 0}}));
    runner.Frames(1);
    left->SetWave(MakeWave(WaveType::Fast, 8), 1.0f);
    right->SetWave(MakeWave(WaveType::Fast, 8), 1.0f);
    // The eighth enemy leaves at 7.0 s. By 7.5 s the first has covered about 26 of 30.5 units, so
    // none has arrived yet.
    runner.GameSeconds(7.5);
    int fromLeft = 0, fromRight = 0;
    // Both routes run straight up at x = -5 and x = 5, so the sign of x shows which spawner sent
    // an enemy.
    for (EnemyController* e : ActiveEnemies()) (e->transform().position().x < 0 ? fromLeft : fromRight)++;
    EXPECT_EQ(fromLeft, 8);
    EXPECT_EQ(fromRight, 8);
    EXPECT_EQ(log.Count("Pool created"), 2) << "spawners do not share enemies";
}

TEST_F(SpawningFixture, EnemiesReportToTheSpawnersDelegate) {
    HeadlessRunner runner(scene, 0.05f);
    EnemySpawner* spawner = MakeSpawner({0, 0, 0}, 90.0f, MakeRoute({{0, 0, 0}, {2, 0, 0}}));
    runner.Frames(1);
    spawner->SetWave(MakeWave(WaveType::Normal, 2, 13, 5), 0.6f);
    runner.Frames(1);
    ActiveEnemies().front()->SetDamage(13.0f, 0.0f);
    // The second enemy leaves at 0.6 s and walks 2.5 units at 1.3, about 1.9 s, so it reaches the
    // end well within this time.
    runner.GameSeconds(5.0);
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[0].kind, Report::Dead);
    // The reward is the price given in the wave; the lives in the report of an arrival come from
    // the enemy's type.
    EXPECT_EQ(recorder.reports[0].value, 5);
    EXPECT_EQ(recorder.reports[1], (Report{Report::Gone, {}, 1}));
}

TEST_F(SpawningFixture, ASpawnerWithoutARouteStaysInert) {
    HeadlessRunner runner(scene, 0.05f);
    EnemySpawner* spawner = MakeSpawner({0, 0, 0}, 0.0f, nullptr);
    runner.Frames(2);
    EXPECT_EQ(spawner->GetEnemyBuilder(), nullptr);
    spawner->SetWave(MakeWave(WaveType::Normal, 10), 0.6f);
    runner.Frames(20);
    EXPECT_TRUE(log.ContainsPrefix("enemy spawner \"startPoint\" has no route"));
    EXPECT_TRUE(scene.TaggedObjects("Enemy").empty());
    // Without a route there is no builder, so the call has to return before using one.
    spawner->SpawnEnemy();  // even called directly
    EXPECT_TRUE(scene.TaggedObjects("Enemy").empty());
}

TEST_F(SpawningFixture, ARepeatTimeThatIsNotPositiveFallsBackToTheWavesOwn) {
    HeadlessRunner runner(scene, 0.05f);
    EnemySpawner* spawner = MakeSpawner({0, 0, 0}, 90.0f, route);
    runner.Frames(1);
    spawner->SetWave(MakeWave(WaveType::Normal, 10), 0.0f);
    EXPECT_TRUE(log.ContainsPrefix("enemy spawner \"startPoint\": repeat time"));
    // Enemies go out on the next frame, at 0.6 s and at 1.2 s: 10 - 3 = 7.
    runner.GameSeconds(1.25);
    EXPECT_EQ(spawner->GetEnemiesToSpawn().size(), 7u) << "one every 0.6 s, not one and then none";
}

TEST_F(SpawningFixture, TinyBaseHealthStillGivesAnEnemyThatCanBeKilled) {
    HeadlessRunner runner(scene, 0.05f);
    EnemySpawner* spawner = MakeSpawner({0, 0, 0}, 90.0f, route);
    runner.Frames(1);
    spawner->SetWave(MakeWave(WaveType::Fast, 8, 1), 1.0f);  // 1 x 0.52 truncates to 0
    runner.Frames(1);
    EnemyController* e = ActiveEnemies().front();
    // Health that truncates to 0 is raised to 1, so the single point of damage below kills the
    // enemy and is reported as a death.
    EXPECT_EQ(e->GetHealth(), 1.0f);
    e->SetDamage(1.0f, 0.0f);
    EXPECT_EQ(recorder.Count(Report::Dead), 1);
}

}  // namespace
}  // namespace pellora
