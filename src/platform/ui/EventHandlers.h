#pragma once

// What the EventSystem tells interface components about the pointer. A component receives an
// event by implementing the interface; the event goes to the topmost element under the pointer,
// or to the nearest object above it in the hierarchy that has an active, enabled handler, and to
// every such handler on that object.
//
// One press, in order: pointer down (to the element that takes the press); once the pointer has
// moved the drag threshold, begin drag and then drag on every movement (to the nearest drag
// handler above the pressed element); pointer up (to the element that took the press, wherever
// the pointer is by then); click (only when the release is over that same element and no other
// element took over the press by dragging); end drag.

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class GameObject;

struct PointerEventData {
    Vec2 position{};       // screen pixels, y up
    Vec2 delta{};          // movement since the last event
    Vec2 pressPosition{};  // where the press began
    int button = 0;
    Ref<GameObject> pointerPress;           // the object that took the press
    Ref<GameObject> rawPointerPress;        // the topmost element hit by the press
    Ref<GameObject> pointerDrag;            // the object that receives the drag
    Ref<GameObject> pointerCurrentRaycast;  // the topmost element under the pointer now
    bool pressBeganOverUI = false;
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace pellora
