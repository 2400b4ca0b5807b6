/*
 * Times how long the pointer rests on a tower button and then fills and shows the panel for that
 * kind. Update turns the pointer position into a kind through KindUnderPointer, restarts the count
 * when the kind or the resting place changes, and calls Show once the delay has passed. Kinds
 * count from 1 and 0 means none, both for the button rested on and for the panel shown. The count
 * uses unscaled time, so it runs at the same pace whatever the game speed.
 */
#include "ui/TowerInfoPanel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "towers/TowersHelper.h"
#include "ui/UiText.h"

namespace pellora {

namespace {

// Read at kind - 1, so the order must follow the kind numbers and a fifth tower button would need
// a fifth key.
constexpr const char* ABOUT_KEYS[] = {"tower_simple_about", "tower_rocket_about", "tower_laser_about",
                                      "tower_upgrade_about"};

std::string Figure(float value, const char* format) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
    return buffer;
}

TowerTypes Kind(int32_t kind) { return static_cast<TowerTypes>(kind); }

}  // namespace

std::string TowerInfoPanel::DamageText(int32_t kind) {
    const float damage = TowersHelper::GetDamage(Kind(kind), 1);
    // The support tower deals nothing itself.
    return damage > 0.0f ? Figure(damage, "%g") : "-";
}

// Two significant digits: a delay of 0.333 reads "0.33 s". A delay of zero or less reads "-".
std::string TowerInfoPanel::ReloadText(int32_t kind) {
    const float delay = TowersHelper::GetFireDelay(Kind(kind), 1);
    return delay > 0.0f ? Figure(delay, "%.2g") + " s" : "-";
}

std::string TowerInfoPanel::RangeText(int32_t kind) {
    const float range = TowersHelper::GetRange(Kind(kind), 1);
    return range > 0.0f ? Figure(range, "%g") : "-";
}

int32_t TowerInfoPanel::KindUnderPointer(Vec2 screenPoint) const {
    auto* events = scene().FindModule<EventSystem>();
    if (!events) return 0;
    const std::vector<RaycastResult> hits = events->RaycastAll(screenPoint);
    // Only the frontmost hit counts, so an element lying over a button hides it from the lookup.
    if (hits.empty() || !hits.front().gameObject) return 0;
    // The frontmost element or one of its parents is a tower button.
    for (Transform* t = &hits.front().gameObject->transform(); t; t = t->parent())
        for (size_t i = 0; i < _layout.towerButtons.size(); ++i)
            if (_layout.towerButtons[i].Get() == &t->gameObject()) return static_cast<int32_t>(i) + 1;
    return 0;
}

void TowerInfoPanel::Update() {
    const Input& input = scene().Module<Input>();
    const Vec2 pointer = input.mousePosition();
    // What lies under the pointer is looked up again only when it moved, pressed or let go: a
    // still pointer costs no walk of the interface.
    if (!_lookedUp || pointer != _lookedUpAt || input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0)) {
        _kindLookedUp = KindUnderPointer(pointer);
        _lookedUpAt = pointer;
        _lookedUp = true;
    }
    const int32_t kind = _kindLookedUp;
    const bool held = input.GetMouseButton(0);
    const float dx = pointer.x - _anchor.x, dy = pointer.y - _anchor.y;
    // Distance is taken from where the rest began, not from the last frame, so a slow drift adds
    // up: 9 across and 12 up is 15 pixels and restarts the count, while a small tremble does not.
    if (kind != _kind || std::sqrt(dx * dx + dy * dy) > STILL_PIXELS || input.GetMouseButtonDown(0)) {
        // A new place to rest on, or a fresh press: start counting again.
        _kind = kind;
        _anchor = pointer;
        _restTime = 0.0f;
        // A panel already open for this same button stays open through a press or a longer move
        // within it.
        if (_shownKind != 0 && _shownKind != kind) Hide();
        if (kind == 0 || input.GetMouseButtonDown(0)) return;
    }
    if (_kind == 0) return;
    _restTime += time().unscaledDeltaTime();
    if (_shownKind != _kind && _restTime >= (held ? LONG_PRESS : HOVER_DELAY)) Show(_kind);
}

// The kind must have an entry in towerButtons, which holds for one found by KindUnderPointer. It
// is recorded before the panel is looked at, so with no panel set Update does not call this again
// every frame.
void TowerInfoPanel::Show(int32_t kind) {
    _shownKind = kind;
    auto write = [](const Ref<Text>& label, std::string text) {
        if (Text* t = label.Get()) t->text = std::move(text);
    };
    // With the key that picks the kind from the keyboard.
    write(_layout.nameText, UiText::TowerKindName(Kind(kind)) + "  [" + std::to_string(kind) + "]");
    write(_layout.aboutText, UiText::Localised(ABOUT_KEYS[kind - 1]));
    write(_layout.damageText, DamageText(kind));
    write(_layout.reloadText, ReloadText(kind));
    write(_layout.rangeText, RangeText(kind));
    GameObject* panel = _layout.panel.Get();
    if (!panel) return;
    // Over the button it describes.
    if (GameObject* button = _layout.towerButtons[static_cast<size_t>(kind - 1)].Get()) {
        auto* from = button->GetComponent<RectTransform>();
        auto* to = panel->GetComponent<RectTransform>();
        if (from && to) {
            // Both anchors are set to one point, the button's, so that the button's own anchored
            // position can be reused with just the vertical offset added.
            to->anchorMin = to->anchorMax = from->anchorMin;
            to->anchoredPosition = {from->anchoredPosition.x,
                                    from->anchoredPosition.y + _layout.panelOffsetY};
        }
    }
    panel->SetActive(true);
}

void TowerInfoPanel::Hide() {
    _shownKind = 0;
    if (GameObject* panel = _layout.panel.Get()) panel->SetActive(false);
}

}  // namespace pellora
