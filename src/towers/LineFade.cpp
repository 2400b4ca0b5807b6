/*
 * Fades a line out by scaling the alpha of its two end colours on unscaled time, then restores the
 * colours and switches the object off.
 */
#include "towers/LineFade.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"

namespace pellora {

void LineFade::Begin(float seconds) {
    // Restarting mid-fade keeps the colours saved first, since the line's current ones are already
    // dimmed.
    if (!IsFading())
        if (auto* line = gameObject().GetComponent<LineRenderer>()) {
            _start = line->startColor;
            _end = line->endColor;
        }
    _total = seconds;
    _left = seconds;
}

void LineFade::Stop() {
    if (!IsFading()) return;
    SetAlpha(1.0f);
    _total = 0.0f;
    _left = 0.0f;
}

void LineFade::Update() {
    if (!IsFading()) return;
    _left -= time().unscaledDeltaTime();
    if (_left > 0.0f) {
        SetAlpha(_left / _total);
        return;
    }
    Stop();
    gameObject().SetActive(false);
}

void LineFade::SetAlpha(float share) {
    auto* line = gameObject().GetComponent<LineRenderer>();
    if (!line) return;
    share = std::clamp(share, 0.0f, 1.0f);
    // Scaling starts from the saved colours, so shares do not compound from frame to frame.
    line->startColor = _start;
    line->endColor = _end;
    line->startColor.a *= share;
    line->endColor.a *= share;
}

}  // namespace pellora
