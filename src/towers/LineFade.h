#pragma once

// Keeps a finished bolt's line on screen a moment, fading out on real time, then switches its
// object off: a strike from the sky is over in a tenth of a second of game time, too short to see.

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

class LineFade : public Component {
public:
    void Begin(float seconds);
    // Back to full colour and kept on: the line is drawn again.
    void Stop();
    bool IsFading() const { return _total > 0.0f; }

protected:
    void Update() override;

private:
    void SetAlpha(float share);

    float _total = 0.0f;
    float _left = 0.0f;
    Color _start = Color::White();
    Color _end = Color::White();
};

}  // namespace pellora
