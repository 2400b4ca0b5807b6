/*
 * Chooses the hint's place on each call and writes position and scale only when they differ from
 * the current ones. Rectangles come in screen units while size, margin and position are canvas
 * units, so the canvas scale factor converts between them. Without both neighbours active, the
 * place above the band stands.
 */
#include "ui/StartHintPlacement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/HudSides.h"

namespace pellora {

void StartHintPlacement::Layout() {
    RectTransform* h = hint.Get();
    RectTransform* left = leftNeighbour.Get();
    RectTransform* right = rightNeighbour.Get();
    if (!h) return;
    if (const HudSides* s = sides.Get(); s && s->InSides()) {
        _inGap = false;
        // The position belongs to the side columns here, so only a shrink left over from the gap
        // is undone.
        if (h->transform().localScale() != Vec3{1.0f, 1.0f, 1.0f})
            h->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        return;
    }
    const Canvas* canvas = h->rootCanvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    Transform* up = h->transform().parent();
    RectTransform* parent = up ? up->gameObject().GetComponent<RectTransform>() : nullptr;
    Vec2 place = aboveBand;
    float shrink = 1.0f;
    _inGap = false;
    if (left && right && parent && scale > 0.0f && left->gameObject().activeInHierarchy() &&
        right->gameObject().activeInHierarchy()) {
        const Rect l = left->GetScreenRect(), r = right->GetScreenRect();
        const float gap = r.x - (l.x + l.width) - 2.0f * margin * scale;
        const float width = h->sizeDelta.x * scale;
        // At scale 2 with facing edges at 200 and 800, the margins leave 552; a hint 400 wide
        // takes 800, so it shrinks to 0.69 and goes in.
        const float fits = width > 0.0f ? std::min(1.0f, gap / width) : 0.0f;
        if (fits >= MIN_SCALE) {
            shrink = fits;
            const Rect p = parent->GetScreenRect();
            const float centreX = (l.x + l.width + r.x) * 0.5f;
            // Half the shrunk height below the left neighbour's centre, so the two middles are
            // level.
            const float bottom = l.center().y - h->sizeDelta.y * scale * shrink * 0.5f;
            place = {(centreX - p.center().x) / scale, (bottom - p.y) / scale};
            _inGap = true;
        }
    }
    if (h->anchoredPosition.x != place.x || h->anchoredPosition.y != place.y) h->anchoredPosition = place;
    const Vec3 wanted{shrink, shrink, 1.0f};
    if (h->transform().localScale() != wanted) h->transform().SetLocalScale(wanted);
}

}  // namespace pellora
