#pragma once

// Drives a scene without a window at a fixed real step, so runs repeat exactly.

#include <cstdint>
#include <functional>

#include "platform/core/Scene.h"

namespace pellora {

class HeadlessRunner {
public:
    explicit HeadlessRunner(Scene& scene, float step = 1.0f / 60.0f) : _scene(scene), _step(step) {}

    float step() const { return _step; }
    int64_t frames() const { return _frames; }

    void Frames(int count);
    // Enough frames to cover this much real time (rounded up to whole frames).
    void Seconds(double realSeconds);
    // Ticks until game time has advanced by at least this much; false if the game is paused
    // (time scale 0) for maxFrames frames.
    bool GameSeconds(double seconds, int maxFrames = 1'000'000);
    // Ticks until done() holds (checked before every frame); false when maxFrames ran out first.
    bool Until(const std::function<bool()>& done, int maxFrames);

private:
    Scene& _scene;
    float _step;
    int64_t _frames = 0;
};

}  // namespace pellora
