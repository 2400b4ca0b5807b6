#include "ui/WaveBannerPlacement.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace pellora {

void WaveBannerPlacement::LateUpdate() {
    RectTransform* b = banner.Get();
    if (!b) return;
    const Canvas* canvas = b->rootCanvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    Transform* up = b->transform().parent();
    RectTransform* parent = up ? up->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!parent || scale <= 0.0f) return;

    // The banner's screen rectangle at a place, from the parent's, without moving it to find out.
    const Rect p = parent->GetScreenRect();
    const Vec2 anchor{p.x + p.width * b->anchorMin.x, p.y + p.height * b->anchorMin.y};
    const Vec2 size = b->sizeDelta * scale;
    const auto rectAt = [&](Vec2 place) {
        const Vec2 pivot{anchor.x + place.x * scale, anchor.y + place.y * scale};
        return Rect{pivot.x - size.x * b->pivot.x, pivot.y - size.y * b->pivot.y, size.x, size.y};
    };

    Vec2 place = inTitleBand;
    const Rect wanted = rectAt(place);
    bool blocked = false;
    float lowest = std::numeric_limits<float>::max();
    for (const Ref<RectTransform>& ref : neighbours) {
        RectTransform* n = ref.Get();
        if (!n) continue;
        // Hidden ones count too: the next-wave line appears after the first wave and must not
        // find the banner where it goes.
        const Rect r = n->GetScreenRect();
        if (r.width <= 0.0f || r.height <= 0.0f) continue;
        lowest = std::min(lowest, r.y);
        if (wanted.Overlaps(r, margin * scale)) blocked = true;
    }
    if (blocked) {
        // The top edge a margin below the lowest neighbour.
        const float top = lowest - margin * scale;
        place.y = (top - size.y * (1.0f - b->pivot.y) - anchor.y) / scale;
    }
    if (b->anchoredPosition.x != place.x || b->anchoredPosition.y != place.y) b->anchoredPosition = place;
}

}  // namespace pellora
