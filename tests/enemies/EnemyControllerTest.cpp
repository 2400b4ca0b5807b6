/*
 * Drives one enemy at a time through a headless scene and checks how it walks its route, fades,
 * slows, takes damage and ends its life. A test sends an enemy along a list of points, advances it
 * by ticking the scene, then reads its state and the reports it made to its delegate. Reports are
 * the common thread: a life closes either as dead, with a position and one number, or as gone,
 * with another number, and several loops use the first report as their stop signal. Enemies are
 * switched off when a life ends and can be switched on again for a new one, so some tests reuse
 * the same object and must set its values and position again first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/EndPoint.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyTestSupport.h"
#include "platform/core/Templates.h"
#include "platform/headless/HeadlessRunner.h"
#include "vocabulary/Constants.h"

namespace pellora {
namespace {

using namespace enemytest;

// GoogleTest builds a new fixture for each test, so the scene and the recorded reports start empty
// there. Within one test they persist, which is why loops over cases clear the reports themselves.
struct EnemyFixture : ::testing::Test {
    Scene scene;
    RecordingDelegate recorder;

    // The trailing 3 and 7 come back in the reports: 3 with Gone, 7 with Dead. Using two different
    // numbers lets the tests notice if an enemy reports an arrival with the number meant for a
    // death, or the reverse.
    EnemyController* Send(std::shared_ptr<const IMovePointsKeeper> route, Vec3 at, float speed,
                          EnemyOptions options = {}, float health = 10.0f) {
        return SendEnemy(scene, EnemyTemplate(options), std::move(route), at, speed, health, &recorder, 3, 7);
    }
    // Ticks until the enemy has reported, collecting every distinct target it walked to.
    std::vector<Vec3> WalkToTheEnd(EnemyController* e, float step, int maxFrames = 5000) {
        // The reports must be empty on entry, or the loop ends before its first tick. maxFrames
        // keeps an enemy that never arrives from hanging the test; the caller's comparisons then
        // fail instead.
        std::vector<Vec3> targets;
        for (int i = 0; i < maxFrames && recorder.reports.empty(); ++i) {
            scene.Tick(step);
            // Leaves before the target is read, so the list holds only what was seen while the
            // enemy was still under way.
            if (!recorder.reports.empty()) break;
            // Compares with the last entry only, so a target that comes back later would be listed
            // again. One read per tick also means that two changes within a tick would show as
            // one; steps have to stay short against the spacing of the points.
            if (targets.empty() || !(targets.back() == e->GetTargetMovePosition()))
                targets.push_back(e->GetTargetMovePosition());
        }
        return targets;
    }
};

// Compares x and y only; a difference in z goes unnoticed.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << actual << " vs " << expected;
}

// --- walking --------------------------------------------------------------------------------------

TEST_F(EnemyFixture, OneLongFrameCarriesTheStepAcrossCornersAndFacesTheNewSegment) {
    struct Case {
        float speed;  // over one frame of 0.5 s: the step is speed / 2
        Vec3 position;
        float rotation;  // template rotation 30
        int32_t number;
    };
    const Case cases[] = {
        {10.0f, {3, 2, 0}, 30.0f - 90.0f, 4},  // three corners passed, now walking right
        {8.0f, {2, 2, 0}, 30.0f, 3},           // ends exactly on a corner: still the segment into it
        {14.0f, {4, 3, 0}, 30.0f, 5},          // onto the last segment, walking up
    };
    // The legs are 2, 2, 2 and 8 long. Speed 10 gives a step of 5: 2 + 2 + 1 ends at (3, 2),
    // heading for point 4. Speed 8 gives 4 and stops on (2, 2) with point 3 still current. Speed
    // 14 gives 7 and ends one unit up the last leg at (4, 3).
    auto route = MakeRoute({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {4, 2, 0}, {4, 10, 0}});
    // Raises the limit on a frame's length above the 0.5 s used here, so that the tick counts in
    // full and the steps come out as speed / 2.
    scene.time().SetMaximumDeltaTime(1.0f);
    for (const Case& c : cases) {
        EnemyOptions options;
        options.initialRotation = 30.0f;
        EnemyController* e = Send(route, {0, 0, 0}, c.speed, options);
        scene.Tick(0.5f);
        ExpectNear(e->transform().position(), c.position);
        EXPECT_FLOAT_EQ(e->transform().rotation(), c.rotation) << "speed " << c.speed;
        EXPECT_EQ(e->GetCurrentMovePointNumber(), c.number) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(e->GetPassedDistance(), c.speed * 0.5f);
        scene.Destroy(&e->gameObject());
    }
    // None of the walks gets near the end of the route, and destroying a living enemy must not
    // count as an arrival or a death.
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(EnemyFixture, SideOffsetModeKeepsTheDistanceFromTheCentreLineAndFlipsTheSide) {
    // The spawn lies 0.2 off the centre line of the first approach. With side offset the targets
    // keep that distance; with simplePath they lie on the line itself. In both modes the last
    // target is pulled back half a unit along the final leg, for example from y = 4 to 3.5.
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        Vec3 spawn;
        std::vector<Vec3> offsetTargets;
        std::vector<Vec3> simpleTargets;
    };
    // The side is meant as seen by the walker. In the first case it goes up at x = 0.2, right of
    // the line, then right at y = 0.2, left of the line, then up at x = 4.2, right again. Each
    // turn swaps the side, and the corner target takes its x from one leg and its y from the
    // other. Where the route goes straight on, as at (0, 1) in the last case, only the sideways
    // coordinate is shifted.
    const std::vector<Case> cases = {
        {"up, right, up",
         {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}},
         {0.2f, -2, 0},
         {{0.2f, 0.2f, 0}, {4.2f, 0.2f, 0}, {4.2f, 3.5f, 0}},
         {{0, 0, 0}, {4, 0, 0}, {4, 3.5f, 0}}},
        {"up, right, down",
         {{0, 0, 0}, {4, 0, 0}, {4, -4, 0}},
         {0.2f, -2, 0},
         {{0.2f, 0.2f, 0}, {3.8f, 0.2f, 0}, {3.8f, -3.5f, 0}},
         {{0, 0, 0}, {4, 0, 0}, {4, -3.5f, 0}}},
        {"down, left, down",
         {{0, 0, 0}, {-4, 0, 0}, {-4, -4, 0}},
         {0.2f, 2, 0},
         {{0.2f, 0.2f, 0}, {-3.8f, 0.2f, 0}, {-3.8f, -3.5f, 0}},
         {{0, 0, 0}, {-4, 0, 0}, {-4, -3.5f, 0}}},
        {"right, up, right: the last segment is horizontal",
         {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}},
         {-2, 0.2f, 0},
         {{0.2f, 0.2f, 0}, {0.2f, 4.2f, 0}, {3.5f, 4.2f, 0}},
         {{0, 0, 0}, {0, 4, 0}, {3.5f, 4, 0}}},
        // Level routes have a point on every cell: going straight on keeps the offset instead of
        // reading the distance walked as one and leaving the road.
        {"a point on every cell: up, up, right, right",
         {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}},
         {0.2f, -1, 0},
         {{0.2f, 0, 0}, {0.2f, 1, 0}, {0.2f, 2.2f, 0}, {1, 2.2f, 0}, {1.5f, 2.2f, 0}},
         {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {1.5f, 2, 0}}},
    };
    for (const Case& c : cases) {
        for (bool simple : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (simple ? ", simple" : ", side offset"));
            // The previous run left its Gone report behind, and WalkToTheEnd would return at once
            // with an empty list.
            recorder.reports.clear();
            auto route = std::make_shared<PathFinder>();
            // Points are numbered from 1, in walking order.
            for (size_t i = 0; i < c.points.size(); ++i)
                route->AddMovePoint(c.points[i], static_cast<int32_t>(i + 1));
            EnemyOptions options;
            options.simplePath = simple;
            EnemyController* e = Send(route, c.spawn, 3.0f, options);
            // Speed 3 at 60 frames per second moves 0.05 units a tick, far less than the closest
            // points are apart, so no target is skipped over between two reads.
            std::vector<Vec3> targets = WalkToTheEnd(e, 1.0f / 60.0f);
            const std::vector<Vec3>& expected = simple ? c.simpleTargets : c.offsetTargets;
            ASSERT_EQ(targets.size(), expected.size());
            for (size_t i = 0; i < targets.size(); ++i) ExpectNear(targets[i], expected[i]);
            EXPECT_EQ(recorder.reports, (std::vector<Report>{{Report::Gone, {}, 3}}));
        }
    }
}

TEST_F(EnemyFixture, FadesInOverTheFirstUnitAndKeepsTheLastFadeInValue) {
    HeadlessRunner runner(scene);
    EnemyController* e = Send(MakeRoute({{0, 0, 0}, {20, 0, 0}}), {0, 0, 0}, 1.3f);
    EXPECT_EQ(Alpha(e), 0.0f) << "a fresh life is invisible";
    EXPECT_EQ(e->GetComponent<SpriteRenderer>()->color.WithAlpha(1.0f), ENEMY_COLOR);

    // The fade-in takes its alpha straight from the distance walked, so it passes 1 only when the
    // distance does. With frames of 1/60 s a step is about 0.0217 units: frame 46 still sets about
    // 0.997, and frame 47 is beyond one unit and sets nothing more.
    float lastFadeIn = 0.0f;
    // A negative time means the fade-in has not ended. Should it not end within 200 frames, the
    // value stays -1 and the check on the time fails.
    double fadeInEnded = -1.0;
    while (fadeInEnded < 0.0 && runner.frames() < 200) {
        runner.Frames(1);
        if (e->GetPassedDistance() < 1.0f) {
            ASSERT_FLOAT_EQ(Alpha(e), e->GetPassedDistance());
            lastFadeIn = Alpha(e);
        } else {
            fadeInEnded = scene.time().time();
        }
    }
    EXPECT_NEAR(fadeInEnded, 1.0 / 1.3, 1.0 / 60.0);
    // One more second of walking, well short of the end of the 20 unit route, shows that the alpha
    // stays put between the two fades.
    runner.Seconds(1.0);
    EXPECT_EQ(Alpha(e), lastFadeIn) << "nothing sets the alpha to 1 when the fade-in ends";
    EXPECT_LT(Alpha(e), 1.0f);
    EXPECT_GT(Alpha(e), 0.97f);
}

TEST_F(EnemyFixture, FadesOutFromHalfAUnitBeforeTheLastPointToHalfAUnitAfterIt) {
    EnemyController* e = Send(MakeRoute({{0, 0, 0}, {5, 0, 0}}), {0, 0, 0}, 1.3f);
    // Distance covered in one tick, used below as tolerance because arrival can only be noticed at
    // the end of a frame.
    const float step = 1.3f / 60.0f;
    bool sawLeaving = false;
    float lastX = 0.0f;
    for (int i = 0; i < 1000 && recorder.reports.empty(); ++i) {
        scene.Tick(1.0f / 60.0f);
        // Keeps lastX at the last position seen before the report, which the checks after the loop
        // rely on.
        if (!recorder.reports.empty()) break;
        const float x = e->transform().position().x;
        lastX = x;
        if (e->IsLeaving()) {
            sawLeaving = true;
            ASSERT_GE(x, 4.5f - 1e-4f) << "leaving starts at the pulled-back last target";
            // The remaining distance runs from 1 at x = 4.5 to 0 at x = 5.5 and serves directly as
            // the alpha. On the last point itself, x = 5, the enemy is half transparent.
            EXPECT_NEAR(e->GetLastDistance(), 1.0f - (x - 4.5f), 1e-4f);
            EXPECT_NEAR(Alpha(e), e->GetLastDistance(), 1e-6f);
        } else {
            ASSERT_LE(x, 4.5f + 1e-4f);
        }
    }
    EXPECT_TRUE(sawLeaving);
    // Leaving moves the enemy past its target without replacing it: the target still reads 4.5
    // although the enemy went on to about 5.5.
    ExpectNear(e->GetTargetMovePosition(), {4.5f, 0, 0});
    EXPECT_GT(lastX, 5.5f - step - 1e-4f);
    EXPECT_LE(lastX, 5.5f + 1e-4f);
    EXPECT_EQ(recorder.reports, (std::vector<Report>{{Report::Gone, {}, 3}}));
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_NEAR(e->GetPassedDistance(), 5.5f, 2 * step) << "towers see the fade-out as distance walked";
}

TEST_F(EnemyFixture, TouchingTheEndPointStartsOneUnitOfLeavingInTheLastDirection) {
    GameObject* end = scene.CreateGameObject("end");
    end->transform().SetPosition({3, 0, 0});
    auto* trigger = end->AddComponent<BoxCollider2D>(Vec2(0.5f, 0.5f));
    // The mask selects which collider categories the trigger reacts to.
    trigger->mask = PhysicsLayers::Enemy;
    end->AddComponent<EndPoint>();
    // Something that is no enemy may cross the end point too.
    GameObject* other = scene.CreateGameObject("other");
    other->transform().SetPosition({3, 0, 0});
    auto* otherCollider = other->AddComponent<CircleCollider2D>(0.1f);
    // Given the enemy category on purpose, so that the mask lets it through to the end point
    // although it carries no EnemyController. It must still be active at the end.
    otherCollider->category = PhysicsLayers::Enemy;

    // The route runs on to x = 10, so it would not start the fade-out by itself before 9.5.
    // Leaving near 2.5 can only come from the touch.
    EnemyController* e = Send(MakeRoute({{0, 0, 0}, {10, 0, 0}}), {0, 0, 0}, 1.3f);
    const float step = 1.3f / 60.0f;
    // Stays negative until the change to leaving is seen, so the assertion after the loop tells a
    // missed touch from a wrong distance.
    float leftFrom = -1.0f;
    float lastX = 0.0f;
    for (int i = 0; i < 1000 && recorder.reports.empty(); ++i) {
        // Both values are read before the tick to catch the single frame in which leaving begins
        // and to show that the enemy was still short of 2.5 when that frame started.
        const bool wasLeaving = e->IsLeaving();
        const float before = e->transform().position().x;
        scene.Tick(1.0f / 60.0f);
        if (!wasLeaving && e->IsLeaving()) {
            // The trigger fires after the frame's walk; the enemy starts leaving in its next frame.
            EXPECT_GE(e->transform().position().x, 2.5f - 1e-4f);
            EXPECT_LT(before, 2.5f);
            leftFrom = e->transform().position().x;
        }
        if (recorder.reports.empty()) lastX = e->transform().position().x;
    }
    ASSERT_GT(leftFrom, 0.0f) << "the end point never touched the enemy";
    // The one unit is counted from where the enemy stood when leaving began, not from the end
    // point's centre, with one step of tolerance.
    EXPECT_NEAR(lastX, leftFrom + 1.0f, step + 1e-4f);
    EXPECT_EQ(recorder.reports, (std::vector<Report>{{Report::Gone, {}, 3}}));
    EXPECT_TRUE(other->activeSelf());
}

TEST_F(EnemyFixture, FacesOneOfFourDirections) {
    struct Case {
        Vec3 direction;
        float rotation;  // template rotation 30
    };
    // The template's own rotation counts as facing up, and the others are added to it: left +90,
    // right -90, down +180. The larger of |x| and |y| picks the axis, and a tie goes to the
    // vertical, so (-1, -1) faces down at 30 + 180 = 210.
    const Case cases[] = {
        {{-1, 0.5f, 0}, 120.0f},  // left
        {{1, -0.5f, 0}, -60.0f},  // right
        {{0.5f, -1, 0}, 210.0f},  // down
        {{-0.5f, 1, 0}, 30.0f},   // up
        {{-1, -1, 0}, 210.0f},    // a diagonal counts as vertical
        {{1, 1, 0}, 30.0f},
    };
    EnemyOptions options;
    options.initialRotation = 30.0f;
    EnemyController* e = Send(MakeRoute({{0, 0, 0}}), {0, 0, 0}, 1.0f, options);
    for (const Case& c : cases) {
        e->RotateToDirection(c.direction);
        EXPECT_FLOAT_EQ(e->transform().rotation(), c.rotation) << c.direction;
    }
    // Relies on the last case above having left the enemy facing up at 30.
    e->RotateToDirection({0, 0, 5});  // no way in the plane: keeps facing
    EXPECT_FLOAT_EQ(e->transform().rotation(), 30.0f);
}

// --- slowing ----------------------------------------------------------------------------------

TEST_F(EnemyFixture, SlowsReplaceButNeverStackOrExtend) {
    const float dt = 0.02f;
    EnemyController* e = Send(MakeRoute({{0, 0, 0}, {50, 0, 0}}), {0, 0, 0}, 1.0f);
    scene.Tick(dt);

    // The second argument is the share of speed taken away, so 0.25 leaves a ratio of 0.75.
    // ChangeSpeedRatio, used further down, takes the remaining ratio itself; there a smaller
    // number is the stronger slow.
    e->SetDamage(0.0f, 0.25f);
    EXPECT_FLOAT_EQ(e->GetSpeedRatio(), 0.75f);
    EXPECT_FLOAT_EQ(e->GetSlowDuration(), Constants::SLOW_DURATION);
    float before = e->GetPassedDistance();
    scene.Tick(dt);
    EXPECT_NEAR(e->GetPassedDistance() - before, 0.75f * dt, 1e-6f) << "slowed walking";
    scene.Tick(dt);
    // Two ticks of 0.02 s have run off the 0.1 s, leaving 0.06. The value is kept to prove that
    // the next two hits do not touch the timer.
    const float left = e->GetSlowDuration();
    EXPECT_NEAR(left, 0.06f, 1e-5f);

    e->SetDamage(0.0f, 0.1f);  // weaker: ignored, and it does not extend the current slow
    EXPECT_FLOAT_EQ(e->GetSpeedRatio(), 0.75f);
    EXPECT_EQ(e->GetSlowDuration(), left);
    e->SetDamage(3.0f, 0.0f);  // a hit without slowing changes nothing of it
    EXPECT_FLOAT_EQ(e->GetSpeedRatio(), 0.75f);
    EXPECT_EQ(e->GetSlowDuration(), left);
    e->SetDamage(0.0f, 0.25f);  // as strong: renews the 0.1 s
    EXPECT_FLOAT_EQ(e->GetSlowDuration(), Constants::SLOW_DURATION);
    EXPECT_FLOAT_EQ(e->GetSpeedRatio(), 0.75f) << "no stacking";

    // The loop is limited to one second so that a slow that never ends fails the check below
    // instead of hanging. The end is noticed on a frame boundary, hence the tolerance of one tick.
    double renewedAt = scene.time().time();
    while (e->GetSpeedRatio() != 1.0f && scene.time().time() < renewedAt + 1.0) scene.Tick(dt);
    EXPECT_NEAR(scene.time().time() - renewedAt, Constants::SLOW_DURATION, dt + 1e-6);
    EXPECT_EQ(e->GetComponent<SpriteRenderer>()->color, ENEMY_COLOR)
        << "the end of a slow restores the colour";

    e->SetDamage(0.0f, 0.25f);
    e->SetDamage(0.0f, 0.5f);  // stronger: replaces
    EXPECT_FLOAT_EQ(e->GetSpeedRatio(), 0.5f);
    e->ChangeSpeedRatio(0.8f);  // weaker: ignored
    EXPECT_FLOAT_EQ(e->GetSpeedRatio(), 0.5f);
    e->ChangeSpeedRatio(0.4f);
    EXPECT_FLOAT_EQ(e->GetSpeedRatio(), 0.4f);
}

TEST_F(EnemyFixture, SlowRatiosOutsideTheRangeNeitherReverseNorSpeedUp) {
    struct Case {
        float slowRatio;
        float speedRatio;
    };
    // Without limits, 1.5 would give 1 - 1.5 = -0.5 and walk the enemy backwards, and -0.5 would
    // give 1.5 and speed it up. They are held at 0 and 1. NaN fails every ordered comparison, so
    // it needs its own case; it must count as no slow.
    const Case cases[] = {{1.5f, 0.0f}, {1.0f, 0.0f}, {-0.5f, 1.0f}, {NAN, 1.0f}};
    for (const Case& c : cases) {
        EnemyController* e = Send(MakeRoute({{0, 0, 0}, {50, 0, 0}}), {0, 0, 0}, 1.0f);
        e->SetDamage(0.0f, c.slowRatio);
        EXPECT_FLOAT_EQ(e->GetSpeedRatio(), c.speedRatio) << "slow ratio " << c.slowRatio;
        scene.Destroy(&e->gameObject());
    }
}

TEST_F(EnemyFixture, SlowResistantEnemiesIgnoreSlowing) {
    EnemyController* e = Send(MakeRoute({{0, 0, 0}, {50, 0, 0}}), {0, 0, 0}, 1.0f);
    // Sets the enemy's values again after sending, because the helper has no parameter for the
    // third argument, the resistance to slowing.
    e->SetInitial(10.0f, 1.0f, true, 1, 5);
    e->SetDamage(2.0f, 0.5f);
    EXPECT_FLOAT_EQ(e->GetSpeedRatio(), 1.0f);
    EXPECT_FLOAT_EQ(e->GetHealth(), 8.0f) << "the damage still counts";
}

// --- damage and death ---------------------------------------------------------------------------

TEST_F(EnemyFixture, DiesWhenHealthReachesZeroOrLess) {
    struct Case {
        std::vector<float> hits;
        bool dead;
        float health;  // when alive
    };
    const Case cases[] = {
        {{4.0f, 6.0f}, true, 0},                              // exactly 0 kills
        {{10.0f}, true, 0},        {{11.0f, 5.0f}, true, 0},  // overkill, then a hit on the dead: one report
        {{9.999f}, false, 0.001f}, {{0.0f}, false, 10.0f},   {{-5.0f}, false, 10.0f},  // no healing
    };
    for (const Case& c : cases) {
        recorder.reports.clear();
        EnemyController* e = Send(MakeRoute({{0, 0, 0}, {50, 0, 0}}), {0, 0, 0}, 1.0f);
        scene.Tick(0.1f);
        // Taken before the hits, since the death report has to carry the place where the enemy
        // stood when it died.
        const Vec3 at = e->transform().position();
        for (float hit : c.hits) e->SetDamage(hit, 0.0f);
        std::string label = "hits";
        for (float hit : c.hits) label += " " + std::to_string(hit);
        if (c.dead) {
            EXPECT_EQ(recorder.reports, (std::vector<Report>{{Report::Dead, at, 7}})) << label;
            EXPECT_FALSE(e->gameObject().activeSelf()) << label;
            EXPECT_FALSE(e->IsAlive()) << label;
        } else {
            EXPECT_TRUE(recorder.reports.empty()) << label;
            EXPECT_NEAR(e->GetHealth(), c.health, 1e-4f) << label;
            EXPECT_TRUE(e->IsAlive()) << label;
        }
        scene.Destroy(&e->gameObject());
        scene.Tick(0.1f);
    }
}

// Counts how often the hit template was used.
struct EffectLog {
    // Static, so the capture-free template function can reach it. It also outlives the fixture,
    // which is why the test sets it to 0 first.
    static inline int hits = 0;
};

TEST_F(EnemyFixture, ShowsHealthAndLeavesItsEffects) {
    EffectLog::hits = 0;
    Templates::Register("Tests/enemyBar", [](Scene& s) {
        GameObject* bar = s.CreateGameObject("bar");
        bar->transform().SetLocalScale({0.8f, 0.1f, 1});
        return bar;
    });
    Templates::Register("Tests/enemyHit", [](Scene& s) {
        ++EffectLog::hits;
        return s.CreateGameObject("hit");
    });
    Templates::Register("Tests/enemyDeath", [](Scene& s) { return s.CreateGameObject("death"); });

    // Without a bar the enemy itself shrinks: 10 health, 5 damage, 70 % of its size.
    {
        EnemyController* e = Send(MakeRoute({{0, 0, 0}, {50, 0, 0}}), {0, 0, 0}, 1.0f);
        e->SetDamage(5.0f, 0.0f);
        // The size follows 0.4 + 0.6 × health share: half health gives 0.7, and 0.01 of 10 left
        // gives 0.4006. The floor of 0.4 keeps a nearly dead enemy visible.
        EXPECT_NEAR(e->transform().localScale().x, 0.7f, 1e-6f);
        EXPECT_NEAR(e->transform().localScale().y, 0.7f, 1e-6f);
        e->SetDamage(4.99f, 0.0f);
        EXPECT_NEAR(e->transform().localScale().x, 0.4006f, 1e-4f) << "nearly dead: 40 %";
        // Switching off and on again begins a new life without creating a new object; the size
        // left over from the last life must not survive it.
        e->gameObject().SetActive(false);
        e->gameObject().SetActive(true);
        EXPECT_EQ(e->transform().localScale().x, 1.0f) << "a new life shows full health";
        scene.Destroy(&e->gameObject());
    }

    EnemyOptions options;
    options.healthBar = "Tests/enemyBar";
    options.healthBarY = 0.45f;
    options.hitEffect = "Tests/enemyHit";
    options.deadEffect = "Tests/enemyDeath";
    EnemyController* e = Send(MakeRoute({{0, 0, 0}, {50, 0, 0}}), {0, 0, 0}, 1.0f, options, 20.0f);
    GameObject* bar = e->GetHealthBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->transform().parent(), &e->transform());
    EXPECT_NEAR(bar->transform().localPosition().y, 0.45f, 1e-6f);
    scene.Tick(0.5f);

    e->SetDamage(5.0f, 0.0f);
    // The bar's width follows the health share directly, without the floor used for the body: 15
    // of 20 left makes 0.8 × 0.75 = 0.6. The template's own width is the full mark, not 1.
    EXPECT_NEAR(bar->transform().localScale().x, 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(bar->transform().localScale().y, 0.1f) << "the bar keeps its height";
    EXPECT_EQ(e->transform().localScale().x, 1.0f) << "with a bar the enemy keeps its size";
    EXPECT_EQ(EffectLog::hits, 1);
    EXPECT_EQ(e->transform().Find("hit")->parent(), &e->transform()) << "the hit effect rides on the enemy";

    // Turned onto a vertical run, the enemy keeps its bar level and above it.
    e->transform().SetRotation(90.0f);
    // The bar is a child and would turn with the enemy, so it takes a tick to be put level again.
    // The checks use world values: 0.45 above the enemy whichever way it faces. On a straight leg
    // the tick does not undo the rotation set by hand, which the death effect below depends on.
    scene.Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bar->transform().rotation(), 0.0f);
    EXPECT_NEAR(bar->transform().position().x, e->transform().position().x, 1e-5f);
    EXPECT_NEAR(bar->transform().position().y, e->transform().position().y + 0.45f, 1e-5f);

    const Vec3 at = e->transform().position();
    // Together with the earlier 5 this uses up exactly the 20 health.
    e->SetDamage(15.0f, 0.0f);
    EXPECT_EQ(EffectLog::hits, 1) << "a killing hit shows no hit effect";
    GameObject* death = scene.Find("death");
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(death->transform().parent(), nullptr) << "the death effect stays when the enemy is pooled";
    ExpectNear(death->transform().position(), at);
    // The death effect takes over the enemy's rotation as well as its position.
    EXPECT_FLOAT_EQ(death->transform().rotation(), 90.0f);

    e->gameObject().SetActive(true);
    EXPECT_NEAR(bar->transform().localScale().x, 0.8f, 1e-6f) << "a new life shows a full bar";
}

// --- one report per life -----------------------------------------------------------------------------

TEST_F(EnemyFixture, EveryLifeEndsWithExactlyOneReport) {
    auto route = MakeRoute({{0, 0, 0}, {2, 0, 0}});
    const float dt = 1.0f / 30.0f;

    // Killed while leaving: dead, never also gone.
    EnemyController* e = Send(route, {0, 0, 0}, 2.0f);
    e->ReachEndPoint();
    scene.Tick(dt);
    EXPECT_TRUE(e->IsLeaving());
    e->SetDamage(100.0f, 0.0f);
    // 60 ticks are 2 s, or 4 units at speed 2. That is well over the one unit of leaving, so a
    // Gone report would have come by now if death had not stopped the walk.
    for (int i = 0; i < 60; ++i) scene.Tick(dt);
    EXPECT_EQ(recorder.Count(Report::Dead), 1);
    EXPECT_EQ(recorder.Count(Report::Gone), 0);

    // Hit from inside its own arrival report: the life is over, the hit is ignored.
    recorder.reports.clear();
    // Switching on alone does not put the enemy back at the start: health, speed, the first target
    // and the position are given again before it walks.
    e->gameObject().SetActive(true);
    e->SetInitial(10.0f, 2.0f, false, 3, 7);
    e->SetInitialMovePointPosition({0, 0, 0});
    e->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(e->GetPassedDistance(), 0.0f);
    EXPECT_FALSE(e->IsLeaving());
    // Runs inside the report call, while the enemy is still in the middle of ending its life. The
    // life has to be marked as over before the delegate is told, or this hit would add a Dead
    // report.
    recorder.onReport = [e] { e->SetDamage(100.0f, 0.0f); };
    for (int i = 0; i < 120 && recorder.reports.empty(); ++i) scene.Tick(dt);
    EXPECT_EQ(recorder.reports, (std::vector<Report>{{Report::Gone, {}, 3}}));
    e->SetDamage(100.0f, 0.0f);  // and after it, switched off
    e->GoOutMoving(5.0f);
    EXPECT_EQ(recorder.reports.size(), 1u);

    // Pushed on from inside its own death report: still only the one report.
    recorder.reports.clear();
    e->gameObject().SetActive(true);
    e->SetInitial(10.0f, 2.0f, false, 3, 7);
    // The same demand for death: calls that would move or hurt a living enemy arrive during the
    // report and must neither start the leaving nor report again.
    recorder.onReport = [e] {
        e->ReachEndPoint();
        e->GoOutMoving(5.0f);
        e->SetDamage(1.0f, 0.0f);
    };
    e->SetDamage(10.0f, 0.0f);
    EXPECT_EQ(recorder.Count(Report::Dead), 1);
    EXPECT_EQ(recorder.reports.size(), 1u);
}

TEST_F(EnemyFixture, ADestroyedDelegateHearsNothing) {
    // A delegate that is a component of the scene: gone with its object, never called afterwards.
    struct DelegateComponent : Component, IEnemyDelegate {
        int calls = 0;
        void EnemyDead(Vec3, int32_t) override { ++calls; }
        void EnemyGone(int32_t) override { ++calls; }
    };
    GameObject* holder = scene.CreateGameObject("controller");
    auto* d = holder->AddComponent<DelegateComponent>();
    // The enemy refers to the delegate without keeping it alive, so the delegate's object may be
    // destroyed first.
    EnemyController* e =
        SendEnemy(scene, EnemyTemplate({}), MakeRoute({{0, 0, 0}, {9, 0, 0}}), {0, 0, 0}, 1.0f, 10.0f, d);
    EXPECT_EQ(e->GetDelegate(), d);
    scene.Destroy(holder);
    scene.Tick(0.1f);
    // The enemy has to learn that its delegate is gone and answer with null rather than with a
    // dangling pointer.
    EXPECT_EQ(e->GetDelegate(), nullptr);
    e->SetDamage(100.0f, 0.0f);  // must not reach freed memory
    // Dying does not depend on someone listening: the enemy is switched off even with no delegate
    // left.
    EXPECT_FALSE(e->gameObject().activeSelf());
}

}  // namespace
}  // namespace pellora
