#pragma once

// The pace of a frame loop that runs against the wall clock (the desktop window; a browser's
// animation frames can use it too). The game advances in fixed steps of real time, as headless
// runs do, so a window game and a scripted one with the same input play the same; a displayed
// frame runs as many steps as the time passed calls for and is drawn once. After a stall (a
// dragged window, a breakpoint) only a few steps catch up and the rest of the stall is dropped,
// so the game goes on where it was instead of racing through it.
//
// Idle: when the last frame showed nothing new, the loop may wait for input instead of going on
// at the next step, but not past the scene's next due timer and not longer than a short interval,
// so timers fire on time and counters kept in Update see every step: the time waited is stepped
// through in full when the loop wakes. The loop tells the pacer how long each frame took and what
// it showed; the pacer answers how many steps to run and how long to wait. No clock of its own
// and no backend in it, so tests drive it with made-up times.

#include <limits>

namespace pellora {

struct FramePacerOptions {
    double step = 1.0 / 60.0;
    // Steps run at most for time the loop did not plan to spend: a stall beyond that is dropped.
    int maxCatchUpSteps = 6;
    // Off: one step per frame of the real time passed, cut to maxVariableStep (the older loop,
    // kept for measurements against it).
    bool fixedStep = true;
    double maxVariableStep = 0.1;
    // Off: the loop goes on every step whether or not anything changed.
    bool idleWait = true;
    // The longest idle wait: what Update counts on the real clock (a countdown on screen) shows
    // at most this late.
    double idleWakeInterval = 0.1;
};

class FramePacer {
public:
    static constexpr double NO_TIMER = std::numeric_limits<double>::infinity();

    explicit FramePacer(FramePacerOptions options = {});

    const FramePacerOptions& options() const { return _options; }

    // Real seconds since the previous call: how many steps to run now, each of stepSeconds().
    int Advance(double realSeconds);
    // The real step each of those steps takes.
    float stepSeconds() const { return _stepSeconds; }

    // How long to wait before the next frame, after a frame that did (changed) or did not show
    // something new, given the seconds until the scene's next timer. pacedByDisplay: presenting
    // that frame already waited for the display, so an active loop goes on at once.
    double Wait(bool changed, double secondsToNextTimer = NO_TIMER, bool pacedByDisplay = false);
    // Whether the last Wait was an idle one.
    bool idle() const { return _idle; }

private:
    // Time that counts as a whole step: display refreshes jitter around the step, and a frame a
    // little short of it must not be skipped (nor the next one run twice).
    double Slack() const { return _options.step * 0.1; }

    FramePacerOptions _options;
    double _accumulated = 0.0;  // real time not yet stepped through; slightly negative after a short frame
    double _plannedWait = 0.0;  // what the last Wait asked for: time the loop meant to spend
    float _stepSeconds = 0.0f;
    bool _idle = false;
};

}  // namespace pellora
