/*
 * Switches one label between a count of enemies left and a countdown, with _countdown above zero
 * as the sign that the countdown owns the label. ShowLeft and Hide set it to zero so that the next
 * Update does not write over their text. Every change of the line goes through Write, which hides
 * the label and its background when the text is empty.
 */
#include "ui/WaveProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiText.h"

namespace pellora {

void WaveProgress::ShowLeft(int32_t left, int32_t total) {
    _left = std::max(0, left);
    _countdown = 0.0f;
    Write(LeftText(_left));
    if (RectTransform* fill = _layout.barFill.Get()) {
        // With 7 left of 10 the bar is at 0.3. A total of zero counts as done, which avoids the
        // division, and the clamp covers a left above total.
        const float done = total > 0 ? 1.0f - static_cast<float>(_left) / static_cast<float>(total) : 1.0f;
        fill->anchorMax.x = std::clamp(done, 0.0f, 1.0f);
        fill->gameObject().SetActive(true);
    }
}

void WaveProgress::StartCountdown(float gameSeconds) {
    _left = 0;
    _countdown = gameSeconds;
    Write(CountdownText(_countdown, time().timeScale()));
}

void WaveProgress::Hide() {
    _left = 0;
    _countdown = 0.0f;
    Write("");
    if (RectTransform* fill = _layout.barFill.Get()) fill->gameObject().SetActive(false);
}

void WaveProgress::Update() {
    if (_countdown <= 0.0f) return;
    _countdown = std::max(0.0f, _countdown - time().deltaTime());
    // The step that reaches zero writes the empty text once and so hides the line; later updates
    // return early.
    Write(_countdown > 0.0f ? CountdownText(_countdown, time().timeScale()) : std::string());
}

std::string WaveProgress::LeftText(int32_t left) {
    return UiText::Format(UiText::Localised("wave_left"), {std::to_string(left)});
}

// Dividing game time by the scale gives real seconds: 3 game seconds at scale 2 read "1.5". A
// scale of zero must be handled before that division.
std::string WaveProgress::CountdownText(float gameSeconds, float timeScale) {
    if (timeScale <= 0.0f) return UiText::Localised("next_wave_paused");
    // Tenths, rounded up: "0.1 s" until the very end, never "0.0 s" while it still waits. The
    // slack keeps a sum of frame steps a hair over a tenth from reading the next one up.
    const float real = std::max(1.0f, std::ceil(gameSeconds / timeScale * 10.0f - 0.01f)) / 10.0f;
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(real));
    return UiText::Format(UiText::Localised("next_wave_in"), {seconds});
}

void WaveProgress::Write(const std::string& text) {
    Text* label = _layout.label.Get();
    if (!label) return;
    label->text = text;
    label->gameObject().SetActive(!text.empty());
    if (GameObject* background = _layout.background.Get()) background->SetActive(!text.empty());
}

}  // namespace pellora
