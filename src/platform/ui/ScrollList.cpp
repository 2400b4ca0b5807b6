/*
 * Shows a list of many rows using objects only for those in view. Init measures the rows and
 * records where each begins; after that the scroll position decides which rows UpdateRows binds to
 * objects, taking them from _spares before creating new ones. Dragging, the wheel and ScrollToItem
 * all go through SetScrollPosition, which keeps the position in range. Init must run again when
 * the number or the heights of the rows change, while Refresh only fills the visible ones anew.
 */
#include "platform/ui/ScrollList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObjects.h"

namespace pellora {

void ScrollList::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    if (!GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
    GameObject* content = CreateUIObject(scene(), "Content", &transform());
    // Filling the list exactly lets rows anchored to the content take the list's width and hang
    // from its top edge.
    content->GetComponent<RectTransform>()->Stretch();
    _content = content;
}

void ScrollList::Init(int count) {
    count = std::max(count, 0);
    _tops.assign(static_cast<size_t>(count), 0.0f);
    _heights.assign(static_cast<size_t>(count), 0.0f);
    float y = 0.0f;
    for (int i = 0; i < count; ++i) {
        float h = onHeightItem ? onHeightItem(i) : 100.0f;
        // A negative height would let a later row begin above an earlier one, while the search in
        // UpdateRows relies on ascending tops.
        h = std::max(h, 0.0f);
        _tops[static_cast<size_t>(i)] = y;
        _heights[static_cast<size_t>(i)] = h;
        // Spacing goes between rows and not after the last: heights 100 and 50 with spacing 10
        // give tops 0 and 110 and a content height of 160.
        y += h + (i + 1 < count ? spacing : 0.0f);
    }
    _contentHeight = y;
    _scroll = 0.0f;
    // Everything is filled again, because an index that stays in view may now stand for other
    // data.
    UpdateRows(true);
}

void ScrollList::Refresh() { UpdateRows(true); }

float ScrollList::ViewHeight() {
    auto* r = GetComponent<RectTransform>();
    return r ? std::max(r->rect().height, 0.0f) : 0.0f;
}

// Content shorter than the view cannot scroll, hence the floor of zero.
float ScrollList::maxScroll() { return std::max(_contentHeight - ViewHeight(), 0.0f); }

void ScrollList::SetScrollPosition(float position) {
    float clamped = std::clamp(position, 0.0f, maxScroll());
    if (clamped == _scroll) return;
    _scroll = clamped;
    UpdateRows(false);
}

void ScrollList::ScrollToItem(int index) {
    if (index < 0 || index >= count()) return;
    // Rows near the end may not reach the top edge: with content 1000 high and a view of 300, a
    // row at 900 is asked for but the scroll stops at 700.
    SetScrollPosition(_tops[static_cast<size_t>(index)]);
}

GameObject* ScrollList::ItemObject(int index) const {
    for (const Row& r : _rows)
        if (r.index == index) return r.object.Get();
    return nullptr;
}

std::vector<int> ScrollList::VisibleItems() const {
    std::vector<int> out;
    for (const Row& r : _rows)
        if (r.object) out.push_back(r.index);
    std::sort(out.begin(), out.end());
    return out;
}

GameObject* ScrollList::TakeObject() {
    // Spares destroyed in the meantime are dropped here, and the search goes on to the next.
    while (!_spares.empty()) {
        Ref<GameObject> spare = _spares.back();
        _spares.pop_back();
        if (GameObject* o = spare.Get(); o && !o->IsDestroying()) {
            o->SetActive(true);
            return o;
        }
    }
    if (!_content) return nullptr;
    GameObject* o = itemTemplate ? scene().Instantiate(itemTemplate, &_content->transform())
                                 : CreateUIObject(scene(), "Item", &_content->transform());
    if (!o) return nullptr;
    if (!o->GetComponent<RectTransform>()) o->AddComponent<RectTransform>();
    // Counts new objects only; a reused spare returned earlier.
    ++_created;
    return o;
}

void ScrollList::UpdateRows(bool refillAll) {
    float view = ViewHeight();
    _lastViewHeight = view;
    // Clamped again, since the content or the view may have changed size since the scroll was set.
    _scroll = std::clamp(_scroll, 0.0f, std::max(_contentHeight - view, 0.0f));

    // The rows that overlap the window [scroll, scroll + view), from a binary search on the tops.
    std::vector<int> wanted;
    // The search finds the first row starting below the scroll position, and the one before it is
    // the first that can be visible. With tops 0, 110, 220 and scroll 150 it finds row 2 and
    // starts at row 1.
    auto after = std::upper_bound(_tops.begin(), _tops.end(), _scroll);
    int i = after == _tops.begin() ? 0 : static_cast<int>(after - _tops.begin()) - 1;
    for (; i < count() && _tops[static_cast<size_t>(i)] < _scroll + view; ++i)
        if (_tops[static_cast<size_t>(i)] + _heights[static_cast<size_t>(i)] > _scroll) wanted.push_back(i);

    // Rows gone out of view give their objects back (objects destroyed under us are forgotten).
    std::vector<Row> kept;
    for (Row& r : _rows) {
        GameObject* o = r.object.Get();
        if (!o || o->IsDestroying()) continue;
        if (std::find(wanted.begin(), wanted.end(), r.index) != wanted.end()) {
            kept.push_back(r);
        } else {
            // Hidden rather than destroyed, so TakeObject can hand it to another row.
            o->SetActive(false);
            _spares.push_back(r.object);
        }
    }
    _rows = std::move(kept);

    // Holds indices rather than objects, as a fill callback may scroll the list and change _rows;
    // each object is looked up just before its call.
    std::vector<int> toFill;
    for (int index : wanted) {
        // A row that kept its object still shows its content, so it is filled again only on
        // request.
        if (ItemObject(index)) {
            if (refillAll) toFill.push_back(index);
            continue;
        }
        GameObject* o = TakeObject();
        // Without an object the remaining rows are left out, but those already bound are still
        // placed and filled.
        if (!o) break;
        _rows.push_back({o, index});
        toFill.push_back(index);
    }

    // Rows span the list's width and hang from its top edge, moved up by the scroll.
    for (Row& r : _rows) {
        auto* rt = r.object->GetComponent<RectTransform>();
        // Both anchors lie on the top edge. With scroll 150, a row whose top is 110 gets y = 40,
        // so it sticks out 40 units above the list.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->pivot = {0.5f, 1.0f};
        rt->sizeDelta = {0.0f, _heights[static_cast<size_t>(r.index)]};
        rt->anchoredPosition = {0.0f, _scroll - _tops[static_cast<size_t>(r.index)]};
    }
    // Filled once placed, so a row's content sees where it is shown.
    if (onFillItem)
        for (int index : toFill)
            if (GameObject* o = ItemObject(index)) onFillItem(index, *o);
}

void ScrollList::LateUpdate() {
    // A resized list may show more or fewer rows, so they are chosen again without refilling those
    // that stay.
    if (count() > 0 && ViewHeight() != _lastViewHeight) UpdateRows(false);
    // The mouse wheel over the list scrolls it, a notch toward the top showing earlier rows.
    const Input& input = scene().Module<Input>();
    if (const float notches = input.mouseScrollDelta().y; notches != 0.0f && count() > 0)
        if (auto* r = GetComponent<RectTransform>(); r && r->GetScreenRect().Contains(input.mousePosition()))
            SetScrollPosition(_scroll - notches * WHEEL_STEP);
}

// Converts the pointer's present and previous places into the list's own units, in which the
// scroll is kept. Where one unit covers two pixels, a move of 20 pixels scrolls by 10.
float ScrollList::LocalDeltaY(const PointerEventData& data) {
    auto* r = GetComponent<RectTransform>();
    Canvas* c = r ? r->canvas() : nullptr;
    if (!c) return data.delta.y;
    Vec3 now, before;
    // If either point cannot be placed on the canvas, the list stays where it is for this move.
    if (!c->ScreenToCanvasPoint(data.position, now) ||
        !c->ScreenToCanvasPoint(data.position - data.delta, before))
        return 0.0f;
    return transform().InverseTransformPoint(now).y - transform().InverseTransformPoint(before).y;
}

// Nothing to prepare: each OnDrag works from that move's delta alone.
void ScrollList::OnBeginDrag(PointerEventData&) {}

// The rows follow the finger: moving it up shows rows further down.
void ScrollList::OnDrag(PointerEventData& data) { SetScrollPosition(_scroll + LocalDeltaY(data)); }

void ScrollList::OnEndDrag(PointerEventData&) {}

}  // namespace pellora
