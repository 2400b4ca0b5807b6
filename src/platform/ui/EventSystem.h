#pragma once

// The interface's share of the pointer, one per scene (scene.Module<EventSystem>(); every canvas
// brings it into being). Each frame, right after input is latched, it turns the primary pointer
// into the events of EventHandlers.h; at any time it answers what interface elements lie under a
// screen point, front first, and whether a press there would land on the interface.
//
// Front to back: elements of the canvas in front (see Canvas.h) before those of canvases behind;
// within a canvas, children before their parent and later siblings before earlier ones (the
// order they are drawn in, reversed). Inactive objects, disabled graphics, graphics that are not
// raycast targets, elements under a CanvasGroup that does not block raycasts and parts clipped
// away by a RectMask are never hit.
//
// At the end of every frame it also brings the layout of every canvas up to date, as drawing
// would, so the Transforms of interface objects are current in runs that draw nothing.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/ui/EventHandlers.h"

namespace pellora {

class Scene;
class Input;
class Canvas;
class Graphic;
class RectTransform;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;  // the canvas whose order placed it
    int sortingOrder = 0;
    int depth = 0;  // 0 is the frontmost hit
    Vec2 screenPosition{};
};

// One graphic to draw, with the canvas that orders it and the masks that clip it.
struct UIGraphicEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    std::vector<RectTransform*> masks;
};

class EventSystem {
public:
    static constexpr int DEFAULT_DRAG_THRESHOLD = 10;

    explicit EventSystem(Scene& scene);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // While false no pointer events are delivered (a press in progress is forgotten); raycasts
    // still answer.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    // Pixels the pointer must move from where it was pressed before a drag begins.
    int pixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(int pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    // Whether an interface element would take a press at the pointer (or at the point).
    bool IsPointerOverGameObject();
    bool IsPointerOverGameObject(Vec2 screenPoint);

    // The element a click would go to under a mouse pointer (nullptr under a finger, or over
    // nothing that takes clicks): buttons tint themselves while hovered. Looked up when the
    // pointer last moved, pressed or released; an element switched off since is not hovered.
    GameObject* hoveredClickTarget() const { return Shown(_hovered); }
    // The frontmost element under a mouse pointer, whatever it takes (nullptr under a finger),
    // looked up as above: for elements that show a hover look without being clicked.
    GameObject* hoveredElement() const { return Shown(_hoveredElement); }

    // The press in progress, if any.
    bool pressActive() const { return _pressActive; }
    const PointerEventData& pointer() const { return _data; }

    // Every graphic to draw, back to front, with the layout brought up to date.
    std::vector<UIGraphicEntry> GraphicsInDrawOrder();

    // The frame's pointer events; run in the Input phase right after input is latched.
    void Process();

private:
    friend class Canvas;
    void AddCanvas(Canvas* canvas);
    void LayoutAll();
    void RemoveCanvas(Canvas* canvas);
    std::vector<RaycastResult> Raycast(Vec2 screenPoint, bool firstOnly);
    void Press(Vec2 at);
    void Move(Vec2 to);
    void Release(Vec2 at);
    void ForgetHover();
    static GameObject* Shown(const Ref<GameObject>& object) {
        GameObject* o = object.Get();
        return o && o->activeInHierarchy() ? o : nullptr;
    }

    Scene& _scene;
    Input& _input;
    int _systemId = 0;
    int _layoutSystemId = 0;
    bool _enabled = true;
    int _dragThreshold = DEFAULT_DRAG_THRESHOLD;
    std::vector<Canvas*> _canvases;  // enabled canvases; each removes itself when switched off
    PointerEventData _data;
    bool _pressActive = false;
    Ref<GameObject> _hovered;
    Ref<GameObject> _hoveredElement;
    bool _hoverKnown = false;  // _hovered and _hoveredElement hold for a pointer at _hoverAt
    Vec2 _hoverAt{};
};

}  // namespace pellora
