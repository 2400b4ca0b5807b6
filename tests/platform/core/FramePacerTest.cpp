// The window loop's pace, with made-up frame times. Faults caught here: frames of a display that
// jitters around the step skipped or doubled, a stall that makes the game race through it, an
// idle wait that oversleeps a timer or whose time is lost (real-time counters falling behind),
// and a loop that rests when it should go on (or spins when it should rest).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/FramePacer.h"
#include "platform/core/Scene.h"
#include "platform/core/Timers.h"

namespace pellora {
namespace {

constexpr double STEP = 1.0 / 60.0;

int StepsFor(FramePacer& pacer, const std::vector<double>& frames, std::vector<int>* each = nullptr) {
    int total = 0;
    for (double seconds : frames) {
        const int steps = pacer.Advance(seconds);
        if (each) each->push_back(steps);
        total += steps;
        pacer.Wait(true);
    }
    return total;
}

TEST(FramePacerSteps, FramesRunTheStepsTheirTimeCallsFor) {
    struct Case {
        const char* what;
        std::vector<double> frames;
        int steps;
        int mostInOneFrame;
    };
    std::vector<double> exact(600, static_cast<double>(static_cast<float>(STEP)));
    std::vector<double> jitter;
    for (int i = 0; i < 600; ++i) jitter.push_back(STEP + (i % 2 ? 0.0008 : -0.0008));
    std::vector<double> fast(1440, 1.0 / 144.0);
    std::vector<double> slow(300, 1.0 / 30.0);
    const std::vector<Case> cases = {
        {"a step each frame, as a float", exact, 600, 1},
        {"a display jittering around the step", jitter, 600, 1},
        {"a display of 144 Hz: 60 steps a second", fast, 600, 1},
        {"frames of 30 a second: two steps each", slow, 600, 2},
        // The step it meant to rest, then six to catch up; the rest of the stall is dropped.
        {"a stall of two seconds", {STEP, 2.0, STEP}, 1 + 7 + 1, 7},
        {"a clock that went backwards or broke", {-1.0, std::nan(""), 0.0}, 0, 0},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        std::vector<int> each;
        EXPECT_EQ(StepsFor(pacer, c.frames, &each), c.steps) << c.what;
        int most = 0;
        for (int s : each) most = std::max(most, s);
        EXPECT_EQ(most, c.mostInOneFrame) << c.what;
        if (c.frames == jitter) {
            for (int s : each) EXPECT_EQ(s, 1) << "no frame skipped nor doubled";
        }
    }
}

TEST(FramePacerSteps, TheOlderLoopTakesOneStepOfTheTimePassedCutShort) {
    FramePacerOptions options;
    options.fixedStep = false;
    FramePacer pacer(options);
    EXPECT_EQ(pacer.Advance(0.02), 1);
    EXPECT_FLOAT_EQ(pacer.stepSeconds(), 0.02f);
    EXPECT_EQ(pacer.Advance(1.0), 1);
    EXPECT_FLOAT_EQ(pacer.stepSeconds(), 0.1f);
    EXPECT_DOUBLE_EQ(pacer.Wait(true), STEP) << "rests a step's length";
    EXPECT_DOUBLE_EQ(pacer.Wait(true, FramePacer::NO_TIMER, true), 0.0) << "the display paces it";
}

TEST(FramePacerWait, ActiveFramesRestUntilTheNextStepUnlessTheDisplayPacedThem) {
    FramePacer pacer;
    pacer.Advance(STEP * 0.25);  // a quarter of a step in hand, no step yet
    EXPECT_NEAR(pacer.Wait(true), STEP * 0.75, 1e-9);
    EXPECT_FALSE(pacer.idle());
    pacer.Advance(STEP * 0.75);
    EXPECT_NEAR(pacer.Wait(true, FramePacer::NO_TIMER, true), 0.0, 1e-9);
}

TEST(FramePacerWait, AStillFrameWaitsUntilTheNextTimerOrTheWakeInterval) {
    struct Case {
        const char* what;
        double timer;
        double wait;
    };
    const std::vector<Case> cases = {
        {"no timer: the wake interval", FramePacer::NO_TIMER, 0.25},
        {"a timer before it", 0.1, 0.1},
        {"a timer due now: only to the next step", 0.0, STEP},
        {"a broken answer counts as due", std::nan(""), STEP},
    };
    FramePacerOptions options;
    options.idleWakeInterval = 0.25;
    for (const Case& c : cases) {
        FramePacer pacer(options);
        EXPECT_EQ(pacer.Advance(STEP), 1);
        EXPECT_NEAR(pacer.Wait(false, c.timer), c.wait, 1e-9) << c.what;
        EXPECT_TRUE(pacer.idle()) << c.what;
    }
}

TEST(FramePacerWait, TheTimeWaitedIsSteppedThroughInFullButAStallBeyondItIsNot) {
    FramePacerOptions options;
    options.idleWakeInterval = 0.25;
    FramePacer pacer(options);
    pacer.Advance(STEP);
    const double wait = pacer.Wait(false);
    ASSERT_DOUBLE_EQ(wait, 0.25);
    EXPECT_EQ(pacer.Advance(wait), 15) << "a quarter of a second of real time";
    pacer.Wait(false);
    EXPECT_EQ(pacer.Advance(5.0), 15 + 6) << "slept far longer than meant: the stall is cut";
    pacer.Wait(true);
    EXPECT_EQ(pacer.Advance(1.0), 1 + 6) << "active again: the step it meant to rest and the catch-up";
}

TEST(FramePacerWait, WithoutIdleWaitAStillFrameGoesOnAtTheStep) {
    FramePacerOptions options;
    options.idleWait = false;
    FramePacer pacer(options);
    pacer.Advance(STEP);
    EXPECT_NEAR(pacer.Wait(false), STEP, 1e-9);
    EXPECT_FALSE(pacer.idle());
}

// What the loop waits for: the scene's next timer on either clock, in real seconds.
class Host : public Component {};

struct NextDueFixture : ::testing::Test {
    Scene scene;
    Host* host = scene.CreateGameObject("host")->AddComponent<Host>();
    double NextDue() { return scene.timers().SecondsToNextDue(scene.time()); }
    void Schedule(const char* name, double delay, Clock clock) {
        scene.timers().Schedule(
            host->handle(), name, delay, 0.0, clock, [] {}, scene.time());
    }
};

TEST_F(NextDueFixture, RealTimersCountAlwaysGameTimersOnlyWhileGameTimeRuns) {
    EXPECT_EQ(NextDue(), std::numeric_limits<double>::infinity());
    Schedule("game", 2.0, Clock::Game);
    EXPECT_NEAR(NextDue(), 2.0, 1e-9);
    scene.time().SetTimeScale(4.0f);
    EXPECT_NEAR(NextDue(), 0.5, 1e-9) << "game time runs four times as fast";
    scene.time().SetTimeScale(0.0f);
    EXPECT_EQ(NextDue(), std::numeric_limits<double>::infinity()) << "paused, it never comes";
    Schedule("real", 3.0, Clock::Real);
    EXPECT_NEAR(NextDue(), 3.0, 1e-9);
    scene.timers().Cancel(host->handle(), "real");
    EXPECT_EQ(NextDue(), std::numeric_limits<double>::infinity()) << "a cancelled timer is not waited for";
}

}  // namespace
}  // namespace pellora
