/*
 * Drives a tower button by finding its children by name on each call, so a child that is missing
 * is passed over silently.
 */
#include "ui/TowerButtonController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UiText.h"

namespace pellora {

void TowerButtonController::Awake() { _button = GetComponent<Button>(); }

void TowerButtonController::SetEnabled(bool enabled) {
    if (Transform* on = transform().Find("Enabled")) on->gameObject().SetActive(enabled);
    if (Transform* off = transform().Find("Disabled")) off->gameObject().SetActive(!enabled);
}

void TowerButtonController::SetInteractable(bool interactable) {
    // May be called before Awake has run, so the button is looked up here when still unset.
    if (!_button) _button = GetComponent<Button>();
    if (Button* button = _button.Get()) button->SetInteractable(interactable);
}

void TowerButtonController::SetPrice(int32_t price) {
    Transform* on = transform().Find("Enabled");
    Transform* label = on ? on->Find("PriceText") : nullptr;
    if (Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr)
        text->text = UiText::PriceText(price);
}

bool TowerButtonController::IsInteractable() const {
    // Makes no lookup of its own: until Awake or SetInteractable has found the button, the answer
    // is false.
    Button* button = _button.Get();
    return button ? button->interactable() : false;
}

}  // namespace pellora
