/*
 * Switches a button's looks by finding its children by name and recolouring its listed images; a
 * child that is missing is skipped.
 */
#include "ui/GameButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiText.h"

namespace pellora {

void GameButton::AddImageToChangeColor(Image* image) { _imagesToChangeColor.emplace_back(image); }

void GameButton::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (Transform* on = transform().Find("Enabled")) on->gameObject().SetActive(enabled);
    if (Transform* off = transform().Find("Disabled")) off->gameObject().SetActive(!enabled);
    // Without this a locked button would still accept presses, since IsInteractable reads only the
    // other flag.
    if (!enabled) SetInteractable(false);
}

void GameButton::SetInteractable(bool interactable) {
    _interactable = interactable;
    // The colours are applied only here, so after changing them or the image list this must be
    // called again.
    const Color color = interactable ? _defaultColor : _noninteractingColor;
    for (const Ref<Image>& image : _imagesToChangeColor)
        if (Image* i = image.Get()) i->color = color;
}

void GameButton::SetPrice(int32_t price) {
    Transform* on = transform().Find("Enabled");
    Transform* label = on ? on->Find("PriceText") : nullptr;
    if (Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr)
        text->text = UiText::PriceText(price);
}

}  // namespace pellora
