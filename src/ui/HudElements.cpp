/*
 * Keeps a list of interface rectangles and, on request, filters it down to those on screen,
 * reading each element's state afresh instead of caching it.
 */
#include "ui/HudElements.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/ui/RectTransform.h"

namespace pellora {

void HudElements::Add(Ref<RectTransform> rect, Ref<Animator> visibleAnimator) {
    _elements.push_back({rect, visibleAnimator});
}

std::vector<Rect> HudElements::ShownScreenRects() const {
    std::vector<Rect> shown;
    for (const Element& e : _elements) {
        RectTransform* r = e.rect.Get();
        if (!r || !r->gameObject().activeInHierarchy()) continue;
        // Without an animator to ask, an element counts as shown on its active state alone.
        if (const Animator* a = e.visibleAnimator.Get(); a && !a->GetBool("visible")) continue;
        const Rect screen = r->GetScreenRect();
        if (screen.width > 0.0f && screen.height > 0.0f) shown.push_back(screen);
    }
    return shown;
}

const HudElements* HudElements::Find(Scene& scene) { return scene.FindObjectOfType<HudElements>(); }

}  // namespace pellora
