#include "ui/DragButton.h"

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "ui/GameButton.h"

namespace pellora {

namespace {

void PlayAtOrigin(Scene& scene, const std::string& clip) {
    if (clip.empty()) return;
    scene.Module<Audio>().PlayClipAtPoint(clip, Vec3{0, 0, 0}, DragButton::SOUND_VOLUME);
}

}  // namespace

void DragButton::Start() { _gameButton = GetComponent<GameButton>(); }

void DragButton::OnPointerDown(PointerEventData& /*data*/) {
    // A press can arrive in the frame the button appears, before its Start.
    if (!_gameButton) _gameButton = GetComponent<GameButton>();
    GameButton* button = _gameButton.Get();
    if (!button || !button->IsInteractable()) {
        PlayAtOrigin(scene(), _failSound);
        if (IDragButtonsDelegate* receiver = Delegate.Get()) receiver->ButtonRefused(_type);
        return;
    }
    transform().SetLocalScale({PRESSED_SCALE, PRESSED_SCALE, 1.0f});
    // A finger held still is reading the button's description: the tower or the lightning is
    // lifted only once the finger moves past the drag threshold.
    if (scene().Module<Input>().pointerIsTouch()) {
        _touchPending = true;
        return;
    }
    BeginDrag();
}

void DragButton::BeginDrag() {
    _touchPending = false;
    _dragActive = true;
    if (IDragButtonsDelegate* receiver = Delegate.Get()) receiver->ButtonSelected(_type);
    PlayAtOrigin(scene(), _successSound);
}

void DragButton::OnDrag(PointerEventData& data) {
    if (_touchPending && data.dragging) BeginDrag();
    if (!_dragActive) return;  // refused, or called off
    GameButton* button = _gameButton.Get();
    if (!button || !button->IsInteractable()) return;
    Camera* camera = Camera::main(scene());
    IDragButtonsDelegate* receiver = Delegate.Get();
    if (!camera || !receiver) return;
    const Vec3 world = camera->ScreenToWorldPoint(Vec3{data.position.x, data.position.y, 0.0f});
    receiver->DragMovedTo(world.xy());
}

void DragButton::OnPointerUp(PointerEventData& data) {
    if (_touchPending) {
        // A finger lifted where it was held lifted nothing; a tap is told how to build.
        _touchPending = false;
        transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (!scene().Module<Input>().pointerCancelled())
            if (IDragButtonsDelegate* receiver = Delegate.Get()) receiver->ButtonTapped(_type);
        return;
    }
    if (!_dragActive) return;
    // A finger the system took away was not lifted over a target: nothing is built or cast.
    if (scene().Module<Input>().pointerCancelled()) {
        Cancel();
        return;
    }
    _dragActive = false;
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    IDragButtonsDelegate* receiver = Delegate.Get();
    if (receiver) receiver->ButtonDeselected(_type);
    // The delegate may have gone with the release; ask again.
    if (!data.dragging)
        if (IDragButtonsDelegate* still = Delegate.Get()) still->ButtonTapped(_type);
}

void DragButton::Update() {
    if (_dragActive && scene().Module<Input>().GetMouseButtonDown(1)) Cancel();
    bool hovered = false;
    // Nothing counts as hovered while a press is active. Otherwise the loop climbs from the
    // hovered element through its parents, so a child object under the mouse counts as the button
    // itself.
    if (const EventSystem* events = scene().FindModule<EventSystem>(); events && !events->pressActive())
        for (Transform* t = events->hoveredElement() ? &events->hoveredElement()->transform() : nullptr;
             t && !hovered; t = t->parent())
            hovered = &t->gameObject() == &gameObject();
    SetHovered(hovered);
}

void DragButton::OnDisable() { SetHovered(false); }

void DragButton::SetHovered(bool hovered) {
    // Update calls this on each run; acting only on a change avoids looking up the Graphic and
    // setting its tint again.
    if (hovered == _hovered) return;
    _hovered = hovered;
    if (auto* picture = GetComponent<Graphic>()) picture->SetTint(hovered ? HOVER_TINT : Color::White());
}

bool DragButton::Cancel() {
    if (_touchPending) {
        _touchPending = false;
        transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (!_dragActive) return false;
    _dragActive = false;
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (IDragButtonsDelegate* receiver = Delegate.Get()) receiver->ButtonCancelled(_type);
    return true;
}

bool DragButton::CancelActiveDrags(Scene& scene) {
    bool any = false;
    // Cancel must stay left of the ||: with the operands swapped, short-circuiting would skip the
    // buttons after the first one called off.
    for (DragButton* button : scene.FindObjectsOfType<DragButton>()) any = button->Cancel() || any;
    return any;
}

}  // namespace pellora
