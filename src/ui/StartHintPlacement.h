#pragma once

// Keeps the start hint off the field. Where the bottom band leaves room between the tower bar and
// the ability button (a landscape screen, where the framed level reaches down to the band) the
// hint sits in that gap, shrunk to fit down to a readable size; otherwise (a portrait screen, or a
// gap too narrow) it keeps its place just above the band, where the camera's framing counts it as
// part of the HUD and keeps the level above it. Decided again every frame, so turning the screen
// moves it, and once more just before the camera frames the level.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class HudSides;
class RectTransform;

class StartHintPlacement : public Component {
public:
    // The hint is anchored and pivoted at its bottom centre; aboveBand is its place there.
    Ref<RectTransform> hint;
    Ref<RectTransform> leftNeighbour;   // the last tower button
    Ref<RectTransform> rightNeighbour;  // the ability button
    Vec2 aboveBand{};
    // While the HUD stands in columns at the sides, the hint has its place there (HudSides puts
    // it), at its full size.
    Ref<HudSides> sides;
    // Canvas units kept clear on each side of the hint inside the gap.
    float margin = 12.0f;
    // The smallest share of its size the hint shrinks to in the gap; below it, it goes above.
    static constexpr float MIN_SCALE = 0.6f;

    // Places the hint now.
    void Layout();
    // Whether it last went into the band's gap (scaled), or above the band.
    bool InGap() const { return _inGap; }

protected:
    void LateUpdate() override { Layout(); }

private:
    bool _inGap = false;
};

}  // namespace pellora
