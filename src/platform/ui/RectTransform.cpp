/*
 * Computes each element's rectangle from its parent's and writes the result into the Transform.
 * LayoutPath brings the chain above an element up to date from the top down, calling LayoutIn for
 * each link, and the queries for rectangles and corners go through it first. LayoutIn remembers
 * what it wrote, so that a position changed by other code can be told apart and folded into
 * anchoredPosition.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace pellora {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

RectTransform* ParentRect(const Transform& t) {
    Transform* p = t.parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Gives nullptr for a nested canvas, so LayoutPath climbs past it to the outermost one.
Canvas* RootCanvasOn(const GameObject& o) {
    Canvas* c = o.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

}  // namespace

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::LayoutIn(const RectTransform* parent) {
    Vec2 parentMin{}, parentSize{};
    if (parent) {
        parentMin = parent->_rect.min();
        parentSize = parent->_rect.size();
    }
    Vec2 areaMin = parentMin + Mul(anchorMin, parentSize);
    Vec2 areaMax = parentMin + Mul(anchorMax, parentSize);
    // A parent 200 x 100 with anchors (0, 0) and (1, 1) and a sizeDelta of (-20, -10) gives 180 x
    // 90.
    Vec2 size = Mul(anchorMax - anchorMin, parentSize) + sizeDelta;
    Vec2 reference = areaMin + Mul(areaMax - areaMin, pivot);

    Transform* p = transform().parent();
    ObjectHandle parentNow = p ? p->gameObject().handle() : ObjectHandle{};
    Vec3 local = transform().localPosition();
    // A difference means that something other than the layout moved the Transform. Before the
    // first layout the remembered position is zero, so a position set by then counts as an offset.
    bool moved = local.x != _writtenLocal.x || local.y != _writtenLocal.y;
    if (_laidOut && parentNow != _writtenParent) {
        // Re-parented since the last layout. If that kept the world position, the Transform's new
        // place is the truth; if it kept the local values, the anchored position still is.
        if (moved) anchoredPosition = local.xy() - reference;
    } else if (moved) {
        // Written at (50, 20) and found at (55, 20), the element gains (5, 0).
        anchoredPosition += Vec2(local.x - _writtenLocal.x, local.y - _writtenLocal.y);
    }

    Vec2 at = reference + anchoredPosition;
    // The pivot is the local origin: a size of 100 x 40 with pivot (0.5, 1) gives a rectangle from
    // (-50, -40) to (50, 0).
    _rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    transform().SetLocalPosition({at.x, at.y, local.z});
    // Read back from the Transform rather than taken from at, since the next layout compares for
    // exact equality with what is stored there.
    _writtenLocal = transform().localPosition().xy();
    _writtenParent = parentNow;
    _laidOut = true;
}

void RectTransform::LayoutPath() {
    // Up to the root canvas (or the top of the hierarchy), then down again, so every Transform
    // above is where the layout puts it before this element is placed.
    std::vector<Transform*> chain;
    for (Transform* t = &transform(); t; t = t->parent()) {
        chain.push_back(t);
        if (RootCanvasOn(t->gameObject())) break;
    }
    // The chain was gathered upward, so it is walked from its end: LayoutIn reads the parent's
    // _rect, which must be current by then.
    for (size_t i = chain.size(); i-- > 0;) {
        GameObject& o = chain[i]->gameObject();
        if (Canvas* root = RootCanvasOn(o)) {
            root->LayoutRoot();
        } else if (RectTransform* r = o.GetComponent<RectTransform>()) {
            r->LayoutIn(ParentRect(*chain[i]));
        }
    }
}

Rect RectTransform::rect() {
    LayoutPath();
    return _rect;
}

std::array<Vec3, 4> RectTransform::CornersAsLaidOut() const {
    Vec2 lo = _rect.min(), hi = _rect.max();
    const Transform& t = transform();
    return {t.TransformPoint({lo.x, lo.y, 0}), t.TransformPoint({lo.x, hi.y, 0}),
            t.TransformPoint({hi.x, hi.y, 0}), t.TransformPoint({hi.x, lo.y, 0})};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    LayoutPath();
    return CornersAsLaidOut();
}

Rect RectTransform::GetScreenRect() {
    auto corners = GetWorldCorners();
    Canvas* root = rootCanvas();
    std::array<Vec2, 4> screen{};
    if (root && root->isScreenSpace()) {
        for (size_t i = 0; i < 4; ++i) screen[i] = corners[i].xy();
    } else {
        Camera* camera = root ? root->eventCamera() : Camera::main(scene());
        if (!camera) return {};
        for (size_t i = 0; i < 4; ++i) screen[i] = camera->WorldToScreenPoint(corners[i]).xy();
    }
    // A rotated element's corners can come in any order on the screen, so the box is grown over
    // all four.
    Vec2 lo = screen[0], hi = screen[0];
    for (Vec2 p : screen) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

// Lays nothing out, so the canvas must be up to date beforehand, as Raycast ensures. Testing in
// local space follows the element's real shape when it is rotated, not the box around it.
bool RectTransform::ContainsCanvasPoint(Vec3 canvasPoint) const {
    // A collapsed element (scaled to nothing while it pops in) covers no point, not every point.
    Vec3 scale = transform().lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    return _rect.Contains(transform().InverseTransformPoint(canvasPoint).xy());
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
    // Each canvas met on the way up replaces the one before, which leaves the outermost.
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace pellora
