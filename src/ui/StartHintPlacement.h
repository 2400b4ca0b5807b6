#pragma once

// Keeps the start hint off the field. Where the bottom band leaves room between the tower bar and
// the ability button (a landscape screen, where the framed level reaches down to the band) the
// hint sits in that gap; otherwise (a portrait screen, with room under the framed level) it keeps
// its place just above the band, and the camera keeps the field clear of that place. Decided again
// every frame, before the camera looks, and while hidden too, so turning the screen moves it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class RectTransform;

class StartHintPlacement : public Component {
public:
    // The hint is anchored and pivoted at its bottom centre; aboveBand is its place there.
    Ref<RectTransform> hint;
    Ref<RectTransform> leftNeighbour;   // the last tower button
    Ref<RectTransform> rightNeighbour;  // the ability button
    Vec2 aboveBand{};
    // Canvas units kept clear on each side of the hint inside the gap.
    float margin = 12.0f;

protected:
    void Update() override;
};

}  // namespace pellora
