/*
 * Advances the real and the scaled clock by one frame's step.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace pellora {

void Time::BeginFrame(float realStep) {
    // A negative step counts as 0.
    float step = std::clamp(realStep, 0.0f, _maximumDeltaTime);
    ++_frameCount;
    _unscaledDeltaTime = step;
    _unscaledTime += step;
    _deltaTime = step * _timeScale;
    _time += _deltaTime;
}

}  // namespace pellora
