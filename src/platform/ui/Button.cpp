/*
 * Tracks whether a press is held, turns pointer events into click callbacks and tints the target
 * graphic to match. The tint is recomputed from current state at each change and on every Update.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace pellora {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    // No pointer up may reach a disabled button, so the press is dropped here.
    _pressed = false;
    ApplyTint();
}

void Button::Update() { ApplyTint(); }

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) _pressed = false;
    ApplyTint();
}

bool Button::IsInteractable() const { return _interactable && CanvasGroup::InteractableAt(gameObject()); }

Color Button::currentTint() const {
    // The order ranks the states: disabled beats pressed, and pressed beats hovered.
    if (!IsInteractable()) return colors.disabledColor;
    if (_pressed) return colors.pressedColor;
    return isHovered() ? colors.highlightedColor : colors.normalColor;
}

bool Button::isHovered() const {
    const EventSystem* events = scene().FindModule<EventSystem>();
    return events && events->hoveredClickTarget() == &gameObject();
}

void Button::ApplyTint() {
    if (transition != ButtonTransition::ColorTint) return;
    if (Graphic* g = targetGraphic.Get()) g->SetTint(currentTint());
}

void Button::OnPointerDown(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData& data) {
    // Interactability is not checked, so a button switched off during a press still lets go of it.
    if (data.button != 0) return;
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled()) return;
    if (!IsInteractable()) {
        // Refused clicks are reported only when the button's own flag is the sole obstacle.
        if (!_interactable && CanvasGroup::InteractableAt(gameObject())) onRefusedClick.Invoke();
        return;
    }
    onClick.Invoke();
}

}  // namespace pellora
