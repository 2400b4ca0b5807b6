#pragma once

// Keeps the wave banner off the field and off the counters. Its own place is the title's band at
// the top centre, which the framed level always keeps clear of; it covers the title for its three
// seconds. Where that band is too narrow for it beside the counters and the top buttons (a portrait
// screen, with room above the framed level), it moves just below the lowest of them. Decided again
// every frame, shown or not, so it is in place the moment a wave starts and follows a turned screen.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class RectTransform;

class WaveBannerPlacement : public Component {
public:
    // The banner is anchored and pivoted at its top centre; inTitleBand is its place there.
    Ref<RectTransform> banner;
    Vec2 inTitleBand{};
    // What it must not cover: the counters, the next-wave line, the top buttons.
    std::vector<Ref<RectTransform>> neighbours;
    // Canvas units kept clear between the banner and a neighbour.
    float margin = 8.0f;

protected:
    void LateUpdate() override;
};

}  // namespace pellora
