#include "platform/headless/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellora {

void HeadlessRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        _scene.Tick(_step);
        ++_frames;
    }
}

void HeadlessRunner::Seconds(double realSeconds) {
    // The small allowance keeps 1.0 s at 1/60 from becoming 61 frames through rounding.
    // Clamped in double: a long wait at a tiny step would not fit an int.
    const double frames = std::ceil(realSeconds / _step - 1e-4);
    Frames(static_cast<int>(std::clamp(frames, 0.0, static_cast<double>(std::numeric_limits<int>::max()))));
}

bool HeadlessRunner::GameSeconds(double seconds, int maxFrames) {
    double target = _scene.time().time() + seconds - 1e-6;
    return Until([&] { return _scene.time().time() >= target; }, maxFrames);
}

bool HeadlessRunner::Until(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

}  // namespace pellora
