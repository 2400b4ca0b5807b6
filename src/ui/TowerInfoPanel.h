#pragma once

// Before buying, what a tower does: resting the pointer on a tower button (or a long press on a
// touch screen) opens a small panel above the bar with the tower's name, a line on what it is for,
// and its damage, reload time and range at level 1. It goes as soon as the pointer leaves the
// button or moves on; it changes nothing in the game.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class GameObject;
class RectTransform;
class Text;

class TowerInfoPanel : public Component {
public:
    static constexpr float HOVER_DELAY = 0.35f;  // real seconds with no button held
    static constexpr float LONG_PRESS = 0.5f;    // real seconds held still on a touch screen
    static constexpr float STILL_PIXELS = 12.0f;

    struct Layout {
        Ref<GameObject> panel;  // shown and hidden; placed over the button
        Ref<Text> nameText, aboutText, damageText, reloadText, rangeText;
        std::vector<Ref<GameObject>> towerButtons;  // entry i: the button of tower kind i + 1
        float panelOffsetY = 0.0f;                  // canvas units above the button's centre
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }
    const Layout& GetLayout() const { return _layout; }

    // The kind shown, 0 when the panel is hidden.
    int32_t GetShownKind() const { return _shownKind; }

    // The figures the panel writes for a kind at level 1: damage, reload in seconds, range in cells.
    static std::string DamageText(int32_t kind);
    static std::string ReloadText(int32_t kind);
    static std::string RangeText(int32_t kind);

protected:
    void Update() override;

private:
    int32_t KindUnderPointer(Vec2 screenPoint) const;
    void Show(int32_t kind);
    void Hide();

    Layout _layout;
    int32_t _kind = 0;          // the button the pointer rests on
    int32_t _kindLookedUp = 0;  // under the pointer at _lookedUpAt
    Vec2 _lookedUpAt{};
    bool _lookedUp = false;
    int32_t _shownKind = 0;  // what the panel shows
    float _restTime = 0.0f;
    Vec2 _anchor{};
};

}  // namespace pellora
