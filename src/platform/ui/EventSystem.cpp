#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace pellora {

namespace {

// Canvases, graphics and handlers all pass through this test, so one that is switched off or being
// destroyed takes no part even while it is still attached.
bool Listening(const Component* c) { return c->isActiveAndEnabled() && !c->IsDestroying(); }

template <typename H>
bool HasHandler(const GameObject& o) {
    for (auto& c : o.components())
        if (c->As<H>() && Listening(c.get())) return true;
    return false;
}

// The object at or above o that handles H, or nullptr.
template <typename H>
GameObject* GetEventHandler(GameObject* o) {
    // The climb starts at o itself, so a handler on the object hit wins over one on its parent. A
    // null o gives nullptr.
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls every handler of H on o (each checked again just before its call, as an earlier one may
// switch it off). True when o had one.
template <typename H, typename F>
bool Execute(GameObject* o, F call) {
    if (!o) return false;
    std::vector<Component*> handlers;
    for (auto& c : o->components())
        if (c->As<H>() && Listening(c.get())) handlers.push_back(c.get());
    for (Component* c : handlers)
        if (Listening(c)) call(*c->As<H>());
    return !handlers.empty();
}

// Depth first: an object's own graphics go in before those of its children, so children are drawn
// over it. masks works as a stack of the masks above the current object, and each entry takes a
// copy of it as it stands.
void Walk(GameObject& o, Canvas* batch, std::vector<RectTransform*>& masks,
          std::vector<UIGraphicEntry>& out) {
    if (!o.activeInHierarchy() || o.IsDestroying()) return;
    if (&o != &batch->gameObject()) {
        // A canvas below with its own order is a batch of its own.
        Canvas* c = o.GetComponent<Canvas>();
        // The batch's own object is exempt from this test, since it would otherwise end its own
        // walk at once. A nested canvas without overrideSorting stays part of the batch around it.
        if (c && c->overrideSorting && Listening(c)) return;
    }
    for (Graphic* g : o.GetComponents<Graphic>())
        if (Listening(g)) out.push_back({g, batch, masks});
    RectMask* mask = o.GetComponent<RectMask>();
    // The mask is pushed after this object's graphics were recorded, so it clips the children but
    // not the graphics beside it.
    RectTransform* maskRect = mask && mask->enabled() ? o.GetComponent<RectTransform>() : nullptr;
    if (maskRect) masks.push_back(maskRect);
    for (Transform* child : o.transform().children()) Walk(child->gameObject(), batch, masks, out);
    if (maskRect) masks.pop_back();
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : _scene(scene), _input(scene.Module<Input>()) {
    // Made after Input, so this system runs after the latch.
    _systemId = scene.AddSystem(FramePhase::Input, [this](Scene&) { Process(); });
    _layoutSystemId = scene.AddSystem(FramePhase::Render, [this](Scene&) { LayoutAll(); });
    // A press the interface takes is not also a press on the level behind it.
    _input.SetInterfaceHitTest([this](Vec2 at) { return IsPointerOverGameObject(at); });
}

EventSystem::~EventSystem() {
    // The hit test and both systems hold this object's address, so all three must be withdrawn
    // before it is gone.
    _input.SetInterfaceHitTest(nullptr);
    _scene.RemoveSystem(_systemId);
    _scene.RemoveSystem(_layoutSystemId);
}

void EventSystem::LayoutAll() {
    // Works on a copy, so that a canvas joining or leaving the list during a layout does not upset
    // the loop.
    auto canvases = _canvases;
    for (Canvas* c : canvases)
        if (Listening(c) && c->isRootCanvas()) c->UpdateLayout();
}

void EventSystem::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        // The forgotten press ends silently: its taker hears neither a release nor the end of a
        // drag.
        _data = PointerEventData{};
        _pressActive = false;
    }
}

void EventSystem::AddCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) { std::erase(_canvases, canvas); }

std::vector<UIGraphicEntry> EventSystem::GraphicsInDrawOrder() {
    // Masks and rectangles are tested as last laid out, so the layout has to be current before
    // anyone uses the entries.
    LayoutAll();
    std::vector<Canvas*> live;
    for (Canvas* c : _canvases)
        if (Listening(c)) live.push_back(c);

    std::vector<Canvas*> batches;
    for (Canvas* c : live)
        if (c->isRootCanvas() || c->overrideSorting) batches.push_back(c);
    // Sorted back to front. A world-space canvas with order 50 still comes before a screen-space
    // one with order 0; within one kind the lower order comes first, and the serial settles ties
    // so the result does not depend on the order of registration.
    std::stable_sort(batches.begin(), batches.end(), [](Canvas* a, Canvas* b) {
        bool sa = a->isScreenSpace(), sb = b->isScreenSpace();
        if (sa != sb) return !sa;  // world-space canvases are drawn first, behind
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject().serial() < b->gameObject().serial();
    });

    std::vector<UIGraphicEntry> out;
    std::vector<RectTransform*> masks;
    for (Canvas* batch : batches) Walk(batch->gameObject(), batch, masks, out);
    return out;
}

std::vector<RaycastResult> EventSystem::Raycast(Vec2 screenPoint, bool firstOnly) {
    auto entries = GraphicsInDrawOrder();
    // Converting the point once per root is enough, as all batches under one root share its space.
    // A failed conversion is remembered too and rules out every graphic under that root.
    std::map<Canvas*, std::pair<bool, Vec3>> points;  // per root canvas: the screen point in its space
    std::vector<RaycastResult> hits;
    // Counts down with an unsigned index: the test reads i before lowering it, so the body sees
    // size - 1 down to 0 and an empty list is skipped.
    for (size_t i = entries.size(); i-- > 0;) {
        const UIGraphicEntry& e = entries[i];
        Graphic* g = e.graphic;
        if (!g->raycastTarget) continue;
        RectTransform* r = g->rectTransform();
        if (!r) continue;
        Canvas* root = e.canvas->rootCanvas();
        auto it = points.find(root);
        if (it == points.end()) {
            Vec3 p;
            bool ok = root->ScreenToCanvasPoint(screenPoint, p);
            it = points.emplace(root, std::make_pair(ok, p)).first;
        }
        if (!it->second.first) continue;
        Vec3 p = it->second.second;
        if (!r->ContainsCanvasPoint(p)) continue;
        // The point must lie inside every mask above the graphic; with no masks nothing is ruled
        // out.
        if (std::any_of(e.masks.begin(), e.masks.end(),
                        [&](RectTransform* m) { return !m->ContainsCanvasPoint(p); }))
            continue;
        if (!CanvasGroup::BlocksRaycastsAt(g->gameObject())) continue;
        // Walk records the graphics of one object side by side, so comparing with the last hit is
        // enough to find a repeat.
        if (!hits.empty() && hits.back().gameObject == &g->gameObject())
            continue;  // an object with two graphics
        hits.push_back({&g->gameObject(), g, e.canvas, e.canvas->sortingOrder, static_cast<int>(hits.size()),
                        screenPoint});
        if (firstOnly) break;
    }
    return hits;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) { return Raycast(screenPoint, false); }

bool EventSystem::IsPointerOverGameObject() { return IsPointerOverGameObject(_input.mousePosition()); }

bool EventSystem::IsPointerOverGameObject(Vec2 screenPoint) { return !Raycast(screenPoint, true).empty(); }

// --- the press ---------------------------------------------------------------------------------

void EventSystem::Process() {
    if (!_enabled) {
        ForgetHover();
        return;
    }
    Vec2 at = _input.mousePosition();
    // A finger does not hover: only a mouse that is not touching shows what it is over. What it is
    // over is looked up again only when it has moved or pressed: a still pointer costs no walk of
    // the interface.
    if (!_input.pointerIsTouch() && _input.touchCount() == 0) {
        if (!_hoverKnown || at != _hoverAt) {
            ForgetHover();
            _hoverKnown = true;
            _hoverAt = at;
            auto hits = Raycast(at, true);
            if (!hits.empty()) {
                _hoveredElement = hits.front().gameObject;
                _hovered = GetEventHandler<IPointerClickHandler>(hits.front().gameObject.Get());
            }
        }
    } else {
        ForgetHover();
    }
    if (_input.GetMouseButtonDown(0)) {
        // A press changes the interface as often as not: what is under the pointer is asked anew.
        _hoverKnown = false;
        Press(at);
        return;
    }
    if (!_pressActive) return;
    if (at != _data.position) Move(at);
    if (_input.GetMouseButtonUp(0)) {
        _hoverKnown = false;
        Release(at);
    }
}

void EventSystem::ForgetHover() {
    _hovered.Reset();
    _hoveredElement.Reset();
    _hoverKnown = false;
}

void EventSystem::Press(Vec2 at) {
    _data = PointerEventData{};
    _data.position = _data.pressPosition = at;
    _data.eligibleForClick = true;
    _pressActive = true;
    auto hits = Raycast(at, true);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    _data.pointerCurrentRaycast = top;
    _data.rawPointerPress = top;
    _data.pressBeganOverUI = top != nullptr;
    if (!top) return;

    // The nearest taker of the press owns it; if there is none, the nearest click handler does, so
    // an element that handles only clicks can still be clicked.
    GameObject* taker = GetEventHandler<IPointerDownHandler>(top);
    // The press belongs to the taker before its handler runs: a handler may ask who has it.
    _data.pointerPress = taker ? taker : GetEventHandler<IPointerClickHandler>(top);
    // Looked up apart from the press, so the two may differ: for a button inside a scrolling list,
    // the button can hold the press while the list is ready to drag.
    _data.pointerDrag = GetEventHandler<IDragHandler>(top);
    Execute<IPointerDownHandler>(taker, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
}

void EventSystem::Move(Vec2 to) {
    _data.delta = to - _data.position;
    _data.position = to;
    auto hits = Raycast(to, true);
    _data.pointerCurrentRaycast = hits.empty() ? nullptr : hits.front().gameObject.Get();

    GameObject* drag = _data.pointerDrag.Get();
    if (!drag) return;
    if (!_data.dragging) {
        float threshold = static_cast<float>(_dragThreshold);
        // Squares are compared to save a root, and the distance counts from the press, not from
        // the last frame. With a threshold of 10, a move of (6, 7) gives 85 < 100 and waits; (6,
        // 8) gives 100 and begins the drag.
        if ((to - _data.pressPosition).SqrMagnitude() < threshold * threshold) return;
        _data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
    }
    // Another element taking the press over by dragging ends the press of the one pressed: it
    // hears the release now and will not be clicked.
    GameObject* pressed = _data.pointerPress.Get();
    if (pressed && pressed != drag) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
        _data.eligibleForClick = false;
        _data.pointerPress.Reset();
        _data.rawPointerPress.Reset();
    }
    // Read again, because the handlers called above may have destroyed the object or changed the
    // data.
    if (GameObject* still = _data.pointerDrag.Get())
        Execute<IDragHandler>(still, [&](IDragHandler& h) { h.OnDrag(_data); });
}

// Handlers hear the release first, then the click, then the end of the drag. The press is cleared
// after all of them, so they still see it as active.
void EventSystem::Release(Vec2 at) {
    _data.position = at;
    auto hits = Raycast(at, true);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    _data.pointerCurrentRaycast = top;

    GameObject* pressed = _data.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    GameObject* clickTaker = GetEventHandler<IPointerClickHandler>(top);
    // Read again after the release handlers ran, as they may have destroyed the pressed object.
    pressed = _data.pointerPress.Get();
    // A click needs the release to land on the element that was pressed or on something below it
    // that leaves clicks to it. Dragging an element that also holds the press does not cancel its
    // click.
    if (pressed && pressed == clickTaker && _data.eligibleForClick)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    if (_data.dragging)
        if (GameObject* drag = _data.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(_data); });

    _pressActive = false;
    _data.pointerPress.Reset();
    _data.pointerDrag.Reset();
    _data.dragging = false;
    _data.eligibleForClick = false;
}

}  // namespace pellora
