#pragma once

// The root of a tree of interface elements.
//
// Screen-space canvases lie over the whole screen, in front of the level. Their size in canvas
// units comes from the screen and the scale mode: with ScaleWithScreenSize the canvas is scaled
// so that its reference resolution fits the screen, matching the width (0), the height (1) or
// a blend between (on a log scale, so a screen twice as wide and half as high as the reference
// comes out at 1 with a match of 0.5). Anchored elements then follow the screen's shape, which is
// how one layout serves portrait and landscape. Their object's Transform is driven: it sits at
// the screen's centre in pixels, scaled to the canvas scale, so every element's world position
// is its place on the screen in pixels. Keep them at the root of the hierarchy.
//
// World-space canvases are panels placed in the level: their own RectTransform gives their size
// in canvas units and their Transform places and scales them in the world (a scale of 0.01 makes
// 100 canvas units one cell). They are hit-tested through the canvas's camera (worldCamera, or
// the main camera when that is unset).
//
// Which canvas is in front: screen-space canvases are in front of world-space ones; within each
// kind, the higher sortingOrder, then the one created later. A canvas below another canvas is
// part of it unless overrideSorting is set, in which case its subtree sorts by its own order.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class Camera;
class Transform;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;  // canvases below another canvas only
    Ref<Camera> worldCamera;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float constantScaleFactor = 1.0f;  // ConstantPixelSize
    Vec2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Whether elements below are hit-tested and drawn in screen pixels (the root's mode counts).
    bool isScreenSpace();
    // Canvas units to pixels of a screen-space root canvas; 1 for world-space canvases.
    float scaleFactor() const;
    // The camera a world-space canvas is seen through; nullptr for screen-space canvases.
    Camera* eventCamera();
    RectTransform* rectTransform() const;

    // Brings the layout of the whole (active) tree up to date. The EventSystem does this before
    // every raycast, and the render system before drawing.
    void UpdateLayout();

    // Where a screen point lies in this canvas's space, and false when it cannot be said (a
    // world-space canvas with no camera).
    bool ScreenToCanvasPoint(Vec2 screenPoint, Vec3& canvasPoint);
    bool CanvasToScreenPoint(Vec3 canvasPoint, Vec2& screenPoint);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    void LayoutRoot();
    static void LayoutTree(Transform& t, const RectTransform* laidOut);
};

}  // namespace pellora
