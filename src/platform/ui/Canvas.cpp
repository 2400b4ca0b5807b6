/*
 * Sizes and places a root canvas, lays out the elements below it and converts points between
 * screen and canvas space. Nested canvases defer to the topmost one for render mode, camera and
 * layout. Layout runs from the root down, since each element is laid out in the rectangle of its
 * parent, which has to be current by then.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace pellora {

void Canvas::LayoutTree(Transform& t, const RectTransform* laidOut) {
    for (Transform* child : t.children()) {
        GameObject& o = child->gameObject();
        // An inactive object is skipped with its whole subtree.
        if (!o.activeSelf()) continue;
        RectTransform* r = o.GetComponent<RectTransform>();
        if (r) r->LayoutIn(laidOut);
        // A child without a RectTransform passes null on, so its own children are laid out without
        // a parent rectangle.
        LayoutTree(*child, r);
    }
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { scene().Module<EventSystem>().AddCanvas(this); }

void Canvas::OnDisable() {
    if (auto* events = scene().FindModule<EventSystem>()) events->RemoveCanvas(this);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* found = this;
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

bool Canvas::isScreenSpace() { return rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay; }

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

float Canvas::scaleFactor() const {
    if (!isRootCanvas() || renderMode != RenderMode::ScreenSpaceOverlay) return 1.0f;
    float factor = 1.0f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        factor = constantScaleFactor;
    } else if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) {
        const Screen& s = scene().Module<Screen>();
        // Blending on a log scale keeps the blend symmetric: twice as wide weighs like half as high.
        float logWidth = std::log2(static_cast<float>(s.width()) / referenceResolution.x);
        float logHeight = std::log2(static_cast<float>(s.height()) / referenceResolution.y);
        float match = Mathf::Clamp01(matchWidthOrHeight);
        // For a 1600x600 screen and an 800x600 reference, the logs are 1 and 0; a match of 0.5
        // gives 2^0.5, about 1.41.
        factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    // A screen width or height of zero makes the logarithm infinite and the factor 0 or NaN.
    // Falling back to 1 keeps the divisions in LayoutRoot finite.
    return factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
}

Camera* Canvas::eventCamera() {
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.Get(); c && c->isActiveAndEnabled()) return c;
    return Camera::main(scene());
}

void Canvas::LayoutRoot() {
    RectTransform* r = rectTransform();
    if (!r) return;
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        const Screen& s = scene().Module<Screen>();
        float factor = scaleFactor();
        // Dividing by the factor undoes the scale set below: 1600 pixels at factor 2 are 800
        // units, which again cover 1600 pixels.
        Vec2 size{static_cast<float>(s.width()) / factor, static_cast<float>(s.height()) / factor};
        r->anchorMin = r->anchorMax = r->pivot = {0.5f, 0.5f};
        r->anchoredPosition = {};
        r->sizeDelta = size;
        r->_rect = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
        transform().SetLocalScale({factor, factor, 1.0f});
        transform().SetRotation(0.0f);
        transform().SetPosition(
            {static_cast<float>(s.width()) * 0.5f, static_cast<float>(s.height()) * 0.5f, 0.0f});
    } else {
        Vec2 size = r->sizeDelta;
        // The rectangle is relative to the pivot: width 200 with pivot x 0.25 runs from -50 to
        // 150.
        r->_rect = Rect(-r->pivot.x * size.x, -r->pivot.y * size.y, size.x, size.y);
    }
    r->_writtenLocal = transform().localPosition().xy();
}

void Canvas::UpdateLayout() {
    Canvas* root = rootCanvas();
    // Starts at the root even when called on a nested canvas, so one call updates the whole tree.
    root->LayoutRoot();
    LayoutTree(root->transform(), root->rectTransform());
}

bool Canvas::ScreenToCanvasPoint(Vec2 screenPoint, Vec3& canvasPoint) {
    if (isScreenSpace()) {
        canvasPoint = {screenPoint.x, screenPoint.y, 0.0f};
        return true;
    }
    Camera* camera = eventCamera();
    if (!camera) return false;
    Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    // Depth comes from the root canvas, which puts the point on its plane whatever depth the
    // camera returned.
    canvasPoint = {world.x, world.y, rootCanvas()->transform().position().z};
    return true;
}

bool Canvas::CanvasToScreenPoint(Vec3 canvasPoint, Vec2& screenPoint) {
    if (isScreenSpace()) {
        screenPoint = canvasPoint.xy();
        return true;
    }
    Camera* camera = eventCamera();
    if (!camera) return false;
    screenPoint = camera->WorldToScreenPoint(canvasPoint).xy();
    return true;
}

}  // namespace pellora
