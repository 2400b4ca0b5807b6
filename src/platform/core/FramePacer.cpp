#include "platform/core/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace pellora {

FramePacer::FramePacer(FramePacerOptions options) : _options(options) {
    if (!(_options.step > 0.0) || !std::isfinite(_options.step)) _options.step = 1.0 / 60.0;
    _options.maxCatchUpSteps = std::max(_options.maxCatchUpSteps, 1);
    _stepSeconds = static_cast<float>(_options.step);
}

int FramePacer::Advance(double realSeconds) {
    if (!(realSeconds > 0.0)) realSeconds = 0.0;  // also NaN: a clock that went backwards
    if (!_options.fixedStep) {
        _stepSeconds = static_cast<float>(std::min(realSeconds, _options.maxVariableStep));
        return 1;
    }
    // Time the loop chose to wait is owed in full; beyond it only a few steps' worth.
    const double owed = _plannedWait + _options.step * _options.maxCatchUpSteps;
    _accumulated += std::min(realSeconds, owed);
    _plannedWait = 0.0;
    if (_accumulated + Slack() < _options.step) return 0;
    const double steps = std::floor((_accumulated + Slack()) / _options.step);
    _accumulated -= steps * _options.step;
    return static_cast<int>(steps);
}

double FramePacer::Wait(bool changed, double secondsToNextTimer, bool pacedByDisplay) {
    double untilStep = 0.0;
    if (_options.fixedStep) {
        untilStep = std::max(0.0, _options.step - _accumulated);
    } else {
        // The older loop: one frame each step's length, whatever the frame cost.
        untilStep = pacedByDisplay ? 0.0 : _options.step;
    }
    _idle = _options.idleWait && !changed;
    double wait = untilStep;
    if (_idle) {
        const double timer = std::isnan(secondsToNextTimer) ? 0.0 : std::max(secondsToNextTimer, 0.0);
        wait = std::max(untilStep, std::min(_options.idleWakeInterval, timer));
    } else if (pacedByDisplay) {
        wait = 0.0;
    }
    _plannedWait = wait;
    return wait;
}

}  // namespace pellora
