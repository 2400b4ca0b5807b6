/*
 * Creates the enemy, start and end templates by name in a Scene and checks the objects that come
 * out. One test looks at the components of freshly made enemies; the others let a HeadlessRunner
 * advance the scene, because effects and walking depend on time passing. Where an enemy reports to
 * someone, the fixture's RecordingDelegate receives it, and the route test runs until that list is
 * no longer empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/enemies/EnemyTemplates.h"
#include "enemies/EndPoint.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyTestSupport.h"
#include "platform/core/Templates.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/EffectLifetime.h"

namespace pellora {
namespace {

using namespace enemytest;
namespace Names = EnemyTemplateNames;

// GoogleTest builds a new fixture for each test, so the scene and the recorded reports start
// empty. The templates must be registered before a test body asks for them by name.
struct TemplatesFixture : ::testing::Test {
    Scene scene;
    RecordingDelegate recorder;
    void SetUp() override {
        RegisterEnemyTemplates();
        RegisterEnemyTemplates();  // again: tests and the game may both register
    }
};

TEST_F(TemplatesFixture, EveryEnemyIsATaggedTriggerWithAHealthBar) {
    const std::string_view names[] = {Names::ENEMY_NORMAL, Names::ENEMY_FAST, Names::ENEMY_STRONG_SLOW,
                                      Names::ENEMY_FAST_AND_STRONG, Names::ENEMY_ROUTE};
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string(name));
        GameObject* g = scene.Instantiate(name, {0, 0, 0});
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->CompareTag("Enemy"));
        auto* sprite = g->GetComponent<SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->sprite.empty());
        auto* collider = g->GetComponent<Collider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger);
        EXPECT_EQ(collider->category, PhysicsLayers::Enemy);
        // The enemy's own mask selects no layer. Contact with the end point relies on the other
        // side, whose mask must contain the Enemy bit, as the route test checks.
        EXPECT_EQ(collider->mask, 0u);
        auto* e = g->GetComponent<EnemyController>();
        ASSERT_NE(e, nullptr);
        GameObject* bar = e->GetHealthBar();
        ASSERT_NE(bar, nullptr);
        // The enemy was placed at the origin, so its bar's y can be compared with 0 directly.
        EXPECT_GT(bar->transform().position().y, 0.0f) << "the bar stands above the enemy";
        EXPECT_NE(bar->GetComponent<SpriteRenderer>(), nullptr);
        EXPECT_EQ(Alpha(e), 0.0f) << "invisible until it walks in";
    }
    EXPECT_TRUE(scene.Instantiate(Names::ENEMY_ROUTE, {})
                    ->GetComponent<EnemyController>()
                    ->IsSimplePathFindingMode());
}

TEST_F(TemplatesFixture, EffectsRemoveThemselvesAfterAShortGameTime) {
    HeadlessRunner runner(scene, 0.05f);
    EnemyController* e = SendEnemy(scene, *Templates::Find(Names::ENEMY_NORMAL),
                                   MakeRoute({{0, 0, 0}, {30, 0, 0}}), {0, 0, 0}, 1.3f, 10.0f, &recorder);
    runner.Frames(2);
    // Takes 1 of the 10 health, so the enemy survives and the hit effect appears on a living
    // enemy. The 100 further down is more than what is left.
    e->SetDamage(1.0f, 0.0f);
    GameObject* hit = scene.Find("enemyHit");
    ASSERT_NE(hit, nullptr);
    // The effects are destroyed later in the test, when a plain pointer would dangle. A Ref turns
    // false instead, which is what the checks at the end read. The lifetimes are copied now for
    // the same reason.
    const Ref<GameObject> hitRef = hit;
    const float hitLifetime = hit->GetComponent<EffectLifetime>()->GetLifetime();

    // The enemy dies at once: its hit effect is switched off with it and must still go on time.
    e->SetDamage(100.0f, 0.0f);
    GameObject* death = scene.Find("enemyDeath");
    ASSERT_NE(death, nullptr);
    const Ref<GameObject> deathRef = death;
    const float deathLifetime = death->GetComponent<EffectLifetime>()->GetLifetime();
    EXPECT_GT(hitLifetime, 0.0f);
    EXPECT_LE(deathLifetime, 1.0f) << "a short effect";

    // With the time scale at 0, two seconds pass that are not game time. The death effect lives at
    // most 1, so one that counted unscaled time would be gone by the check.
    scene.time().SetTimeScale(0.0f);
    runner.Seconds(2.0);
    EXPECT_TRUE(deathRef) << "paused: the effect waits on game time";
    scene.time().SetTimeScale(1.0f);
    // Waits for the longer of the two lifetimes plus a margin of 0.1, so both must have ended.
    runner.GameSeconds(std::max(hitLifetime, deathLifetime) + 0.1);
    EXPECT_FALSE(hitRef);
    EXPECT_FALSE(deathRef);
    // Death only switched the enemy off, so the pointer is still good and the same object can be
    // switched on again.
    e->gameObject().SetActive(true);
    EXPECT_EQ(e->transform().Find("enemyHit"), nullptr) << "a new life carries no old hit effect";
}

TEST_F(TemplatesFixture, MarkersSendEnemiesAlongTheRouteAndLetThemThrough) {
    HeadlessRunner runner(scene);
    // A start point at (0, 0) whose route runs to the right, an end point on its last cell.
    auto route = MakeRoute({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    GameObject* start = scene.Instantiate(Names::START_POINT, {0, 0, 0}, 90.0f);
    GameObject* end = scene.Instantiate(Names::END_POINT, {4, 0, 0}, 270.0f);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_NE(end->GetComponent<EndPoint>(), nullptr);
    auto* trigger = end->GetComponent<Collider2D>();
    ASSERT_NE(trigger, nullptr);
    // Tests the one bit, so the end point may react to other layers as well.
    EXPECT_NE(trigger->mask & PhysicsLayers::Enemy, 0u);
    auto* spawner = start->GetComponent<EnemySpawner>();
    ASSERT_NE(spawner, nullptr);
    spawner->SetMovePointsKeeper(route);
    spawner->SetEnemyDelegate(&recorder);
    runner.Frames(1);

    Wave wave;
    wave.number = 1;
    wave.enemiesCount = 1;
    wave.enemyHealth = 5;
    wave.enemyPrice = 3;
    wave.type = WaveType::Normal;
    spawner->SetWave(wave, 0.6f);
    runner.Frames(1);
    std::vector<GameObject*> sent = scene.FindGameObjectsWithTag("Enemy");
    ASSERT_EQ(sent.size(), 1u);
    EnemyController* e = sent[0]->GetComponent<EnemyController>();
    // Sent by the spawner's timer after this frame's walk: it stands where it appeared.
    EXPECT_NEAR(e->transform().position().x, -0.5f, 1e-5f) << "from half a cell behind the start";
    EXPECT_NEAR(e->transform().position().y, 0.0f, 1e-5f);

    // Zero means that leaving has not been seen yet. The first x at which the enemy is leaving is
    // kept and later frames do not overwrite it. The limit of 1000 ends the wait if no report
    // comes.
    float leftAt = 0.0f;
    ASSERT_TRUE(runner.Until(
        [&] {
            if (!leftAt && e->IsLeaving()) leftAt = e->transform().position().x;
            return !recorder.reports.empty();
        },
        1000));
    // The whole list is compared, so a death report or a second departure would fail too.
    EXPECT_EQ(recorder.reports, (std::vector<Report>{{Report::Gone, {}, 1}}));
    EXPECT_GT(leftAt, 3.0f);
    EXPECT_LT(leftAt, 4.0f) << "leaves before the last point";
}

}  // namespace
}  // namespace pellora
