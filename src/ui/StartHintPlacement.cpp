#include "ui/StartHintPlacement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace pellora {

void StartHintPlacement::Update() {
    RectTransform* h = hint.Get();
    RectTransform* left = leftNeighbour.Get();
    RectTransform* right = rightNeighbour.Get();
    // Placed while hidden too: the camera keeps the field clear of where it will show.
    if (!h) return;
    const Canvas* canvas = h->rootCanvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    Transform* up = h->transform().parent();
    RectTransform* parent = up ? up->gameObject().GetComponent<RectTransform>() : nullptr;
    Vec2 place = aboveBand;
    if (left && right && parent && scale > 0.0f && left->gameObject().activeInHierarchy() &&
        right->gameObject().activeInHierarchy()) {
        const Rect l = left->GetScreenRect(), r = right->GetScreenRect();
        const float gap = r.x - (l.x + l.width);
        const float width = h->sizeDelta.x * scale;
        if (gap >= width + 2.0f * margin * scale) {
            const Rect p = parent->GetScreenRect();
            const float centreX = (l.x + l.width + r.x) * 0.5f;
            const float bottom = l.center().y - h->sizeDelta.y * scale * 0.5f;
            place = {(centreX - p.center().x) / scale, (bottom - p.y) / scale};
        }
    }
    if (h->anchoredPosition.x != place.x || h->anchoredPosition.y != place.y) h->anchoredPosition = place;
}

}  // namespace pellora
