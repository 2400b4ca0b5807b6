#pragma once

// The scene's two clocks. Game time (deltaTime, time) is the real step, clamped, times
// timeScale: it stops at time scale 0 and runs four times as fast at 4. Real time
// (unscaledDeltaTime, unscaledTime) ignores the scale: menus and panels that count down while
// the game is paused use it.

#include <cstdint>

namespace pellora {

class Time {
public:
    float deltaTime() const { return _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Seconds of game time since the scene world started (double: long survival runs stay exact).
    double time() const { return _time; }
    double unscaledTime() const { return _unscaledTime; }
    float timeScale() const { return _timeScale; }
    // Negative scales are clamped to 0. Takes effect from the next frame's step.
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    int64_t frameCount() const { return _frameCount; }
    // The longest real step one frame may take; a long stall is cut to this so nothing tunnels.
    float maximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }

    // Puts both clocks and the frame count where another run had them, so a replay of that run
    // meets the same instants (its timers are due at the same times, to the last bit).
    void SetClock(double time, double unscaledTime, int64_t frameCount) {
        _time = time;
        _unscaledTime = unscaledTime;
        _frameCount = frameCount;
    }

    // Called by the scene at the start of every frame.
    void BeginFrame(float realStep);

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    float _timeScale = 1.0f;
    float _maximumDeltaTime = 1.0f / 3.0f;
    int64_t _frameCount = 0;
};

}  // namespace pellora
