#pragma once

// One level button of the level selection. It shows exactly one of its state children: the
// open campaign level with its stars ("Unlocked", holding "StarIcon1".."StarIcon3"), the open
// survival level with its best wave ("UnlockedSurvival", holding the text "WavesNumber"), or a
// lock for want of stars ("LockedByStars", holding "StarsNeededText"), of progress
// ("LockedByProgress") or because the level is not made yet ("LockedByDevelop"). A "Flag" marker
// with a text and an image may be shown on top.
//
// The colours and the number text are the template's values. Rows are reused for other levels as
// the list scrolls, so every call sets every state child it touches.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class Button;
class GameObject;
class Image;
class Text;

class LevelButtonController : public Component {
public:
    // Locked for want of stars, of progress, or not developed yet.
    enum LockReason : int32_t { LOCKED_BY_STARS = 1, LOCKED_BY_PROGRESS = 2, LOCKED_BY_DEVELOP = 3 };

    // --- values the template sets -------------------------------------------------------------------
    struct Layout {
        Color defaultStarColor{0.3f, 0.3f, 0.3f, 1.0f};
        Color fullStarColor = Color::White();
        Color selectedColor{1.0f, 0.9f, 0.5f, 1.0f};
        Ref<Text> numberText;
        Ref<Text> nameText;  // the level's name, under the button
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }

    // Shows the button as open: number is the shown number, starsCount the stars earned (type 1)
    // or the best wave reached (type 2).
    void Unlock(int32_t number, int32_t starsCount, int32_t type);
    // Shows the button as locked for the reason; whether it can be pressed is left as it is.
    void Lock(int32_t number, int32_t starsNeeded, int32_t reason);
    void SetSelected(bool selected);
    void SetName(const std::string& name);
    // Survival: the best medal its record earned (0: none), in the button's corner.
    void ShowMedal(int32_t medal) const;
    void ShowFlag(int32_t number);
    void HideFlag();

    Button* GetButton() const;

private:
    GameObject* Child(std::string_view name) const;
    void Show(std::string_view name, bool shown) const;
    void SetNumber(int32_t number);

    Layout _layout;
    Color _defaultColor = Color::White();
    bool _defaultColorSettedUp = false;
};

}  // namespace pellora
