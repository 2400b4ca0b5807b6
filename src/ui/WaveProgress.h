#pragma once

// How far the running wave is, by the wave counter: a bar of the wave's enemies done and a short
// line, "7 left" while some are still to come or on the road, then the time until the next wave
// once the last is gone. The session tells it the counts; the time left counts down here on game
// time and is shown in real seconds, so the higher speed or the pause shows in it at once.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class GameObject;
class RectTransform;
class Text;

class WaveProgress : public Component {
public:
    struct Layout {
        Ref<Text> label;
        Ref<RectTransform> barFill;  // optional; its right anchor is the share of the wave done
        Ref<GameObject> background;  // optional; shown with the line
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }

    // left of total enemies are still to come or on the road.
    void ShowLeft(int32_t left, int32_t total);
    // The wave is over: the next one starts in gameSeconds of game time.
    void StartCountdown(float gameSeconds);
    // Nothing runs and nothing follows (before the first wave, after the last).
    void Hide();

    int32_t GetLeft() const { return _left; }
    bool IsCountingDown() const { return _countdown > 0.0f; }
    // What the line reads for a count, and for a time left at a time scale (0: paused).
    static std::string LeftText(int32_t left);
    static std::string CountdownText(float gameSeconds, float timeScale);

protected:
    void Update() override;

private:
    void Write(const std::string& text);

    Layout _layout;
    int32_t _left = 0;
    float _countdown = 0.0f;
};

}  // namespace pellora
