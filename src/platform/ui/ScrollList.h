#pragma once

// A vertical list of rows that may be far longer than its window. Only the rows in view exist:
// objects made from one template, moved and reused as the list scrolls. The list asks for each
// row's height (onHeightItem, canvas units; 100 when unset) and has each row's object filled
// with that row's content when it comes into view (onFillItem), again every time an object is
// reused for another row, so a reused object must be filled completely.
//
// The player scrolls it by dragging anywhere on it; give the list's object an image (a clear one
// will do) so drags between rows reach it. A press on a row's button that turns into a drag
// scrolls instead of choosing the row. Rows span the list's width, hang one below the other from
// its top edge, and are clipped to its rectangle. There is no inertia: the list stops when the
// finger does. Under a mouse, the wheel scrolls it too.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Templates.h"
#include "platform/ui/EventHandlers.h"

namespace pellora {

class GameObject;

class ScrollList : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Template itemTemplate;
    std::function<void(int index, GameObject& item)> onFillItem;
    std::function<float(int index)> onHeightItem;
    float spacing = 0.0f;  // between rows
    // Canvas units a wheel notch scrolls.
    static constexpr float WHEEL_STEP = 120.0f;

    // Starts over with count rows, scrolled to the top, every row in view filled anew.
    void Init(int count);
    // Fills the rows in view again (what they show has changed).
    void Refresh();

    int count() const { return static_cast<int>(_tops.size()); }
    float contentHeight() const { return _contentHeight; }
    // Canvas units scrolled from the top: 0 shows the first row at the top.
    float scrollPosition() const { return _scroll; }
    float maxScroll();
    // Clamped to what the list holds.
    void SetScrollPosition(float position);
    // Brings the row to the top of the window, as far as the list can scroll.
    void ScrollToItem(int index);

    // The object showing the row, or nullptr when the row is out of view.
    GameObject* ItemObject(int index) const;
    std::vector<int> VisibleItems() const;
    // Every row object made so far, shown or pooled.
    int createdObjects() const { return _created; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void Awake() override;
    void LateUpdate() override;  // follows a window that changed size (the screen turned)

private:
    struct Row {
        Ref<GameObject> object;
        int index = -1;
    };
    float ViewHeight();
    void UpdateRows(bool refillAll);
    GameObject* TakeObject();
    // The pointer's movement in the list's own units (through the canvas's camera if it has one).
    float LocalDeltaY(const PointerEventData& data);

    Ref<GameObject> _content;
    std::vector<float> _tops;
    std::vector<float> _heights;
    float _contentHeight = 0.0f;
    float _scroll = 0.0f;
    float _lastViewHeight = -1.0f;
    std::vector<Row> _rows;                // in view
    std::vector<Ref<GameObject>> _spares;  // pooled, switched off
    int _created = 0;
};

}  // namespace pellora
