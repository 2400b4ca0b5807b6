#pragma once

// A pressable element. onClick is called when a press that began on the button is released over
// it, while it is interactable (its own flag and every CanvasGroup above). A press that another
// element takes over by dragging (the scrolling list the button sits in) is not a click.
//
// With the colour tint transition the target graphic (by default the Graphic on the same object)
// is tinted by the button's state: normal, highlighted while a mouse pointer is over it (the
// event system's hovered click target), pressed while the press it took is held, disabled while
// it is not interactable. The tint multiplies the graphic's own colour, which stays the
// game's to set.
//
// A click on a button that its own flag keeps from being interactable calls onRefusedClick
// instead, so the game can say why nothing happened (not while a CanvasGroup above holds the
// whole panel still, as during a fade).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

namespace pellora {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.74f, 0.86f, 1.0f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
};

enum class ButtonTransition { None, ColorTint };

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    UIEvent<> onClick;
    UIEvent<> onRefusedClick;
    ColorBlock colors;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // The own flag and every CanvasGroup above allow it.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    bool isHovered() const;
    // The tint the target graphic has for the current state.
    Color currentTint() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;  // follows CanvasGroups that change under it

private:
    void ApplyTint();

    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace pellora
