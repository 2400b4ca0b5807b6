#include "ui/SelectedTowerPanel.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pellora {

namespace {

void SetHalfY(const Ref<GameObject>& half, float y) {
    if (GameObject* o = half.Get())
        o->transform().SetLocalPosition({0.0f, y, 0.0f});
}

void Show(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get())
        o->SetActive(active);
}

void Write(const Ref<Text>& label, std::string text) {
    if (Text* t = label.Get())
        t->text = std::move(text);
}

}  // namespace

std::string SelectedTowerPanel::FormatPercent(float ratio) {
    // Whole percent, halves away from zero.
    return std::to_string(static_cast<long>(std::lround(ratio * 100.0f))) + "%";
}

std::string SelectedTowerPanel::FormatGeneral(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

void SelectedTowerPanel::Awake() {
    RecordPositions();
}

void SelectedTowerPanel::RecordPositions() {
    // The panel is usually laid out switched off; its first view may be asked for before it
    // ever woke, so the halves' places are taken on first need.
    if (_positionsRecorded)
        return;
    if (GameObject* top = _layout.topPanel.Get())
        _topYPos = top->transform().localPosition().y;
    if (GameObject* bottom = _layout.bottomPanel.Get())
        _bottomYPos = bottom->transform().localPosition().y;
    _positionsRecorded = true;
}

void SelectedTowerPanel::SetTowerParameters(float damage, float reload, float slowRatio) {
    if (slowRatio > 0.0f) {
        Write(_layout.damageText, FormatPercent(slowRatio));
        Show(_layout.swordIcon, false);
        Show(_layout.frostIcon, true);
    } else {
        Write(_layout.damageText, FormatGeneral(damage));
        Show(_layout.swordIcon, true);
        Show(_layout.frostIcon, false);
    }
    Write(_layout.reloadText, FormatGeneral(reload));
}

void SelectedTowerPanel::SetSellPrice(int32_t value) {
    Write(_layout.sellPriceText, std::to_string(value));
}

void SelectedTowerPanel::HighlightSellButton(Color color) {
    if (Image* image = _layout.sellTowerButtonImage.Get())
        image->color = color;
}

void SelectedTowerPanel::SetDefaultView() {
    RecordPositions();
    SetHalfY(_layout.topPanel, _topYPos);
    SetHalfY(_layout.bottomPanel, _bottomYPos);
}

void SelectedTowerPanel::SetTopView() {
    RecordPositions();
    SetHalfY(_layout.topPanel, _topYPos);
    SetHalfY(_layout.bottomPanel, _topYPos + TOP_VIEW_SHIFT);
}

void SelectedTowerPanel::SetBottomView() {
    RecordPositions();
    SetHalfY(_layout.topPanel, _bottomYPos - BOTTOM_VIEW_SHIFT);
    SetHalfY(_layout.bottomPanel, _bottomYPos);
}

void SelectedTowerPanel::SetUpgradePrice(int32_t /*value*/) {}
void SelectedTowerPanel::SetUpgradeLocked() {}
void SelectedTowerPanel::SetUpgradeEnabled(bool /*enabled*/) {}

}  // namespace pellora
