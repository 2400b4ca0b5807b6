/*
 * Draws one level button by switching its named child objects and filling in their texts and
 * colours. Unlock and Lock each show one of five state children and hide the other four, so a
 * button can move between states in either direction. Both also clear the selection, so
 * SetSelected(true) has to come after them. Children or components that are not found are skipped.
 */
#include "menu/LevelButtonController.h"

#include <algorithm>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiText.h"
#include "vocabulary/SurvivalMedals.h"

namespace pellora {

namespace {
constexpr const char* UNLOCKED_CHILD = "Unlocked";
constexpr const char* UNLOCKED_SURVIVAL_CHILD = "UnlockedSurvival";
constexpr const char* LOCKED_BY_STARS_CHILD = "LockedByStars";
constexpr const char* LOCKED_BY_PROGRESS_CHILD = "LockedByProgress";
constexpr const char* LOCKED_BY_DEVELOP_CHILD = "LockedByDevelop";
constexpr const char* FLAG_CHILD = "Flag";
}  // namespace

GameObject* LevelButtonController::Child(std::string_view name) const {
    return UiText::FindInChildren(gameObject(), name);
}

void LevelButtonController::Show(std::string_view name, bool shown) const {
    if (GameObject* child = Child(name)) child->SetActive(shown);
}

Button* LevelButtonController::GetButton() const { return gameObject().GetComponent<Button>(); }

// Medals count from 1, and 0 or less hides the icon. Medal 1 takes the colour at index 0, and a
// value above 4 keeps the diamond colour instead of reading past the table.
void LevelButtonController::ShowMedal(int32_t medal) const {
    // Bronze, silver, gold, diamond.
    static const Color COLORS[] = {Color::Hex(0xcd7f32), Color::Hex(0xd9dde3), Color::Hex(0xffc93c),
                                   Color::Hex(0x8fe3ff)};
    GameObject* survival = Child(UNLOCKED_SURVIVAL_CHILD);
    GameObject* icon = survival ? UiText::FindInChildren(*survival, "MedalIcon") : nullptr;
    if (!icon) return;
    icon->SetActive(medal > 0);
    if (Image* image = icon->GetComponent<Image>(); image && medal > 0)
        image->color = COLORS[std::min(medal, 4) - 1];
}

void LevelButtonController::SetName(const std::string& name) {
    if (Text* text = _layout.nameText.Get()) text->text = name;
}

void LevelButtonController::SetNumber(int32_t number) {
    if (Text* text = _layout.numberText.Get()) {
        text->text = std::to_string(number);
        // The text object is switched on too, or a number set on a hidden one would not be seen.
        text->gameObject().SetActive(true);
    }
}

void LevelButtonController::Unlock(int32_t number, int32_t starsCount, int32_t type) {
    SetSelected(false);
    if (Button* button = GetButton()) button->SetInteractable(true);
    SetNumber(number);
    Show(LOCKED_BY_STARS_CHILD, false);
    Show(LOCKED_BY_PROGRESS_CHILD, false);
    Show(LOCKED_BY_DEVELOP_CHILD, false);
    // Any type other than 1 gets the survival look: starsCount is then written out as the wave
    // number and decides the medal, and no stars are coloured.
    if (type != 1) {
        Show(UNLOCKED_CHILD, false);
        Show(UNLOCKED_SURVIVAL_CHILD, true);
        if (GameObject* survival = Child(UNLOCKED_SURVIVAL_CHILD))
            if (GameObject* waves = UiText::FindInChildren(*survival, "WavesNumber"))
                if (Text* text = waves->GetComponent<Text>()) text->text = std::to_string(starsCount);
        ShowMedal(SurvivalMedals::Earned(starsCount));
        return;
    }
    Show(UNLOCKED_SURVIVAL_CHILD, false);
    Show(UNLOCKED_CHILD, true);
    GameObject* unlocked = Child(UNLOCKED_CHILD);
    if (!unlocked) return;
    // With starsCount 2, icons 1 and 2 take the full colour and icon 3 the default one. Both
    // colours are assigned, so a lower count on a later call clears stars filled before.
    for (int i = 1; i <= 3; ++i) {
        GameObject* star = UiText::FindInChildren(*unlocked, "StarIcon" + std::to_string(i));
        if (Image* image = star ? star->GetComponent<Image>() : nullptr)
            image->color = i <= starsCount ? _layout.fullStarColor : _layout.defaultStarColor;
    }
}

// starsNeeded is used only when stars are the reason. Any reason other than progress or stars
// falls through to the develop child.
void LevelButtonController::Lock(int32_t number, int32_t starsNeeded, int32_t reason) {
    SetSelected(false);
    SetNumber(number);
    Show(UNLOCKED_CHILD, false);
    Show(UNLOCKED_SURVIVAL_CHILD, false);
    if (reason == LockReason::LOCKED_BY_PROGRESS) {
        Show(LOCKED_BY_STARS_CHILD, false);
        Show(LOCKED_BY_DEVELOP_CHILD, false);
        Show(LOCKED_BY_PROGRESS_CHILD, true);
    } else if (reason == LockReason::LOCKED_BY_STARS) {
        Show(LOCKED_BY_PROGRESS_CHILD, false);
        Show(LOCKED_BY_DEVELOP_CHILD, false);
        Show(LOCKED_BY_STARS_CHILD, true);
        if (GameObject* stars = Child(LOCKED_BY_STARS_CHILD))
            if (GameObject* needed = UiText::FindInChildren(*stars, "StarsNeededText"))
                if (Text* text = needed->GetComponent<Text>()) text->text = std::to_string(starsNeeded);
    } else {
        Show(LOCKED_BY_PROGRESS_CHILD, false);
        Show(LOCKED_BY_STARS_CHILD, false);
        Show(LOCKED_BY_DEVELOP_CHILD, true);
    }
}

void LevelButtonController::SetSelected(bool selected) {
    Image* image = gameObject().GetComponent<Image>();
    if (!image) return;
    // The image's own colour is saved once, on the first call, before this method tints it. Saving
    // it on every call would take the selected colour as the default after a selection, and
    // deselecting would no longer restore the button.
    if (!_defaultColorSettedUp) {
        _defaultColor = image->color;
        _defaultColorSettedUp = true;
    }
    image->color = selected ? _layout.selectedColor : _defaultColor;
}

void LevelButtonController::ShowFlag(int32_t number) {
    GameObject* flag = Child(FLAG_CHILD);
    if (!flag) return;
    flag->SetActive(true);
    if (Text* text = flag->GetComponentInChildren<Text>(true))
        text->text = number > 0 ? std::to_string(number) : "-";
    if (Image* image = flag->GetComponentInChildren<Image>(true)) {
        Button* button = GetButton();
        // The tint is read from the button at this moment, so a flag shown before Unlock keeps the
        // disabled colour until ShowFlag runs again. Without a button the flag is white.
        image->color = !button || button->IsInteractable() ? Color::White() : button->colors.disabledColor;
    }
}

// Unlock and Lock leave the flag as it is, so a flag once shown stays until this call.
void LevelButtonController::HideFlag() { Show(FLAG_CHILD, false); }

}  // namespace pellora
