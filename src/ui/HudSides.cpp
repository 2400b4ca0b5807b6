/*
 * Stores two placements for each element, the one it had when added and one for the side columns,
 * and switches them all together when the screen calls for the other.
 */
#include "ui/HudSides.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace pellora {

namespace {

HudSides::Placement PlacementOf(const RectTransform& r) {
    return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta};
}

void Apply(RectTransform& r, const HudSides::Placement& p) {
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.pivot = p.pivot;
    r.anchoredPosition = p.anchoredPosition;
    r.sizeDelta = p.sizeDelta;
}

}  // namespace

bool HudSides::WantsSides(int width, int height, float dpi) {
    if (width <= height || height <= 0) return false;
    // A dpi of 0 or less drops the inch test. At 240 dpi, 1280 x 720 has an aspect of only 1.78
    // and more than 480 pixels, but is 3.0 inches tall, so it takes the sides.
    const float inches = dpi > 0.0f ? static_cast<float>(height) / dpi : 0.0f;
    return static_cast<float>(width) >= WIDE_ASPECT * static_cast<float>(height) || height <= SHORT_PIXELS ||
           (inches > 0.0f && inches <= SHORT_INCHES);
}

void HudSides::Add(RectTransform* rect, Placement sides) {
    if (!rect) return;
    _entries.push_back({rect, PlacementOf(*rect), sides});
    // Makes the next Layout place the new element even if the choice stays the same.
    _laidOut.reset();
}

void HudSides::Layout() {
    const Screen& screen = scene().Module<Screen>();
    const bool sides = WantsSides(screen.width(), screen.height(), screen.dpi());
    // Between switches the elements are left alone, so running this every frame costs little.
    if (_laidOut == sides) return;
    _laidOut = sides;
    _inSides = sides;
    for (const Entry& e : _entries)
        if (RectTransform* r = e.rect.Get()) Apply(*r, sides ? e.sides : e.band);
}

}  // namespace pellora
