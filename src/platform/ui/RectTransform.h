#pragma once

// The place and size of an interface element inside its parent's rectangle.
//
// anchorMin and anchorMax are fractions of the parent's rectangle (0, 0 is its lower-left
// corner, 1, 1 its upper-right). With both anchors at one point the element keeps its size
// (sizeDelta) and stays at anchoredPosition from that point; with anchors apart it stretches
// with the parent, sizeDelta then being what it adds to the anchored area. pivot is the point of
// the element (in fractions of its own size) that anchoredPosition places, and the origin of its
// object's local space.
//
// The layout writes the object's Transform: its local position becomes the pivot's place in the
// parent's local space, so scale and rotation of the Transform apply to the element and its
// children as to any object. Moving the Transform by hand (SetLocalPosition, SetPosition, a
// re-parent that keeps the world position) is taken into anchoredPosition at the next layout.
// An element whose parent has no RectTransform is placed against a zero-sized rectangle at the
// parent's origin.
//
// Units are the canvas's: screen-space canvases scale them to pixels, world-space canvases are
// scaled into the world by their Transform.

#include <array>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace pellora {

class Canvas;
class Camera;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Fills the parent: anchors at the corners, no offsets.
    void Stretch();
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // The element's rectangle in its own local space (the pivot at the origin), with the layout
    // of the elements above it brought up to date first.
    Rect rect();
    // The same rectangle as the last layout left it, laying nothing out: for passes that have just
    // brought the whole canvas up to date (drawing).
    const Rect& laidOutRect() const { return _rect; }
    // The four corners in the canvas's space (screen pixels for a screen-space canvas, world
    // units for a world-space one): lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetWorldCorners();
    // The smallest screen rectangle, in pixels with y up, that holds the element. Elements on a
    // world-space canvas (or on none) are seen through the canvas's camera; with no camera the
    // rectangle is empty.
    Rect GetScreenRect();

    // The nearest canvas at or above this object, and the outermost one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

protected:
    // Placed at once when switched on, so code reading its Transform in Start sees the layout.
    void OnEnable() override { LayoutPath(); }

private:
    friend class Canvas;
    friend class EventSystem;

    // Places this element against its parent's laid-out rectangle (nullptr: a zero rectangle).
    void LayoutIn(const RectTransform* parent);
    // Lays out the chain from the outermost element above down to this one.
    void LayoutPath();
    // Whether a point given in the canvas's space falls inside the laid-out rectangle.
    bool ContainsCanvasPoint(Vec3 canvasPoint) const;
    std::array<Vec3, 4> CornersAsLaidOut() const;

    Rect _rect;
    Vec2 _writtenLocal{};         // the local position the last layout wrote
    ObjectHandle _writtenParent;  // the parent it was written under
    bool _laidOut = false;
};

}  // namespace pellora
