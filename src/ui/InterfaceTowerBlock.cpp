// InterfaceController's tower block: the tower bar with its prices and the drag of its buttons,
// the buy-tower panel, and the selected-tower panel with its upgrade and two-press sell buttons.

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "towers/TowerPrices.h"
#include "ui/DragButton.h"
#include "ui/GameButton.h"
#include "ui/InterfaceController.h"
#include "ui/NoticeLine.h"
#include "ui/SelectedTowerPanel.h"
#include "ui/SpecialAbilitiesController.h"
#include "ui/UiText.h"

namespace pellora {

// --- dragging a tower button -------------------------------------------------------------------------

bool InterfaceController::IsTowerKindLocked(int32_t number) const {
    // A number with no button counts as not locked, so the handlers that test only this let it
    // through; PickTower looks the button up itself first.
    GameButton* button = GetTowerButton(number);
    return button && !button->IsEnabled();
}

// Picks a kind without a drag. An earlier pick is cancelled before the new button is checked, so a
// refused pick still leaves nothing picked.
void InterfaceController::PickTower(int32_t number) {
    // A tower held on its button is that drag's; a second key picks another kind instead.
    for (DragButton* drag : scene().FindObjectsOfType<DragButton>())
        if (drag->IsDragActive()) return;
    CancelPickedTower();
    if (auto* abilities = scene().FindObjectOfType<SpecialAbilitiesController>())
        abilities->CancelPickedLightning();
    const GameButton* button = GetTowerButton(number);
    if (!button) return;
    if (IsTowerKindLocked(number) || !button->IsInteractable()) {
        ButtonRefused(number);
        return;
    }
    // Must be set before ButtonSelected, which sends TowerDragStarted only while nothing is
    // picked. A pick is announced with TowerPicked instead.
    _pickedTower = number;
    ButtonSelected(number);
    if (auto* d = _delegate.Get()) d->TowerPicked(number);
}

// Returns whether there was a pick to cancel; 0 stands for none. The field is cleared before
// ButtonCancelled runs, so a call that comes back here from the delegate finds nothing to cancel
// and returns false.
bool InterfaceController::CancelPickedTower() {
    if (_pickedTower == 0) return false;
    const int32_t number = std::exchange(_pickedTower, 0);
    ButtonCancelled(number);
    return true;
}

// Shared by the drag and by PickTower. It swaps the bottom panel for the cancel panel and hides
// the start hint; ButtonDeselected undoes both.
void InterfaceController::ButtonSelected(int32_t number) {
    // A locked kind's button may follow the gold once the prices were rebuilt for every button;
    // it still must not start building a kind this level has not opened.
    if (IsTowerKindLocked(number)) return;
    IInterfaceControllerDelegate* d = _delegate.Get();
    // Buying from the bar while a tower's panel is open: the panel gives way to the new tower.
    if (SelectedTowerPanel* panel = _layout.currentTowerPanel.Get();
        d && panel && panel->gameObject().activeSelf())
        d->DeselectTower();
    if (d && _pickedTower == 0) d->TowerDragStarted(number);
    SetVisible(_layout.bottomPanelAnimator, false);
    SetVisible(_layout.cancelActionPanelAnimator, true);
    if (HasStartGameHint()) HideHintAboutStartGame();
}

void InterfaceController::ButtonDeselected(int32_t number) {
    if (IsTowerKindLocked(number)) return;
    SetVisible(_layout.bottomPanelAnimator, true);
    SetVisible(_layout.cancelActionPanelAnimator, false);
    if (HasStartGameHint()) ShowHintAboutStartGame();
}

// Answers a refused button with a notice. A locked kind is tested first; any other refusal is put
// down to gold and names the level 1 price.
void InterfaceController::ButtonRefused(int32_t number) {
    const auto kind = static_cast<TowerTypes>(number);
    if (IsTowerKindLocked(number)) {
        ShowRefusal(UiText::Format(UiText::Localised("toast_tower_locked"), {UiText::TowerKindName(kind)}));
        return;
    }
    const int32_t price = scene().SceneModule<TowerPrices>().GetPrice(kind, 1);
    ShowRefusal(UiText::Format(UiText::Localised("toast_no_gold_tower"),
                               {UiText::TowerKindName(kind), std::to_string(price)}));
}

// Tells the delegate first, then restores the panels through ButtonDeselected. A locked kind never
// got past ButtonSelected, so there is nothing to undo for it.
void InterfaceController::ButtonCancelled(int32_t number) {
    if (IsTowerKindLocked(number)) return;
    if (auto* d = _delegate.Get()) d->TowerDragCancelled(number);
    ButtonDeselected(number);
}

void InterfaceController::ButtonTapped(int32_t number) {
    if (IsTowerKindLocked(number)) return;
    ShowRefusal(UiText::Format(UiText::Localised("toast_drag_tower"),
                               {UiText::TowerKindName(static_cast<TowerTypes>(number))}));
}

void InterfaceController::UpgradeRefused() {
    // The sign of _upgradePrice carries the reason: negative for the limit, 0 for a tower at its
    // maximum, positive for a real price. With a price of 80 and 50 gold the notice names 80; with
    // 80 gold or more nothing is shown.
    if (_upgradePrice < 0) {
        ShowRefusal(UiText::Localised("toast_upgrade_limit"));
    } else if (_upgradePrice == 0) {
        ShowRefusal(UiText::Localised("toast_upgrade_max"));
    } else if (_currentGold < _upgradePrice) {
        ShowRefusal(
            UiText::Format(UiText::Localised("toast_no_gold_upgrade"), {std::to_string(_upgradePrice)}));
    }
}

void InterfaceController::DragMovedTo(Vec2 /*position*/) {}

// --- the tower block
// ----------------------------------------------------------------------------------------

GameButton* InterfaceController::GetTowerButton(int32_t kind) const {
    // Kinds count from 1 and the list from 0, so kind 1 is entry 0. Kind 0, a kind past the list
    // and an empty entry all give nullptr, which callers must check.
    if (kind < 1 || kind > static_cast<int32_t>(_layout.towerButtons.size())) return nullptr;
    GameObject* o = _layout.towerButtons[static_cast<size_t>(kind - 1)].Get();
    return o ? o->GetComponent<GameButton>() : nullptr;
}

// Opens the kinds up to number and locks the rest. With number 3, buttons 1 to 3 are enabled,
// priced and entered in _buttonPricesDictionary, while button 4 is disabled and left out of it.
void InterfaceController::SetTowerOpened(int32_t number) {
    std::vector<std::pair<Ref<GameButton>, int32_t>> prices;
    for (size_t i = 0; i < _layout.towerButtons.size(); ++i) {
        GameObject* o = _layout.towerButtons[i].Get();
        if (!o) continue;
        const auto kind = static_cast<int32_t>(i + 1);
        GameButton* button = o->GetComponent<GameButton>();
        if (button) button->SetEnabled(kind <= number);
        if (button && kind <= number) {
            const int32_t price =
                scene().SceneModule<TowerPrices>().GetPrice(static_cast<TowerTypes>(kind), 1);
            button->SetPrice(price);
            prices.emplace_back(button, price);
        }
        // Locked buttons get the delegate as well, outside the price branch above.
        if (auto* drag = o->GetComponent<DragButton>()) drag->SetDelegate(this);
    }
    _buttonPricesDictionary = std::move(prices);
}

// Writes the given price on the Upgrade kind's button only. The dictionary rebuilt afterwards
// takes its figures from TowerPrices, not from this argument.
void InterfaceController::UpdateUpgradeTowerPrice(int32_t price) {
    if (GameButton* upgrade = GetTowerButton(static_cast<int32_t>(TowerTypes::Upgrade)))
        upgrade->SetPrice(price);
    UpdatePricesDictionary();
}

// Rebuilds the list with the level 1 price of every button found, locked ones included, unlike
// SetTowerOpened. That is why the button handlers check IsTowerKindLocked for themselves.
void InterfaceController::UpdatePricesDictionary() {
    std::vector<std::pair<Ref<GameButton>, int32_t>> prices;
    for (size_t i = 0; i < _layout.towerButtons.size(); ++i)
        if (GameButton* button = GetTowerButton(static_cast<int32_t>(i + 1)))
            prices.emplace_back(
                button, scene().SceneModule<TowerPrices>().GetPrice(static_cast<TowerTypes>(i + 1), 1));
    _buttonPricesDictionary = std::move(prices);
}

void InterfaceController::ShowTowersPanel(bool show) { SetActive(_layout.buyTowerPanel, show); }

// Opens the buy panel near a point, in coordinates whose origin is the middle of the screen. The
// halves are taken after UpdateScreenSize, so they follow the present window.
void InterfaceController::ShowTowersPanel(Vec2 position) {
    HighlightTowerButton(0);
    UpdateScreenSize();
    const float halfW = _screenSize.x / 2.0f;
    const float halfH = _screenSize.y / 2.0f;
    // Keeps x a margin away from both sides: with a half width of 10 and a margin of 3, 9 becomes
    // 7 and -9 becomes -7. On a screen narrower than two margins the right-hand bound wins, as it
    // is applied last.
    const float x =
        std::min(std::max(TOWERS_PANEL_SIDE_MARGIN - halfW, position.x), halfW - TOWERS_PANEL_SIDE_MARGIN);
    // Near the top the panel moves down by a fixed drop instead of being clamped to the edge.
    const float y =
        position.y > halfH - TOWERS_PANEL_TOP_MARGIN ? position.y - TOWERS_PANEL_DROP : position.y;
    if (GameObject* panel = _layout.buyTowerPanel.Get()) {
        panel->transform().SetPosition({x, y, 0.0f});
        panel->SetActive(true);
    }
}

void InterfaceController::HighlightTowerButton(int32_t buttonNumber) {
    if (buttonNumber < 1 || buttonNumber > static_cast<int32_t>(_layout.towerButtons.size())) return;
    GameObject* o = _layout.towerButtons[static_cast<size_t>(buttonNumber - 1)].Get();
    if (Image* image = o ? o->GetComponent<Image>() : nullptr) image->color = _buttonSelectedColor;
}

// Fills and places the panel of the selected tower. _selectedKind must already be that tower's
// kind, since it decides which figures are shown and whether an upgrade is offered.
void InterfaceController::ShowCurrentTowerPanel(const TowerPanelFigures& figures, Vec2 position) {
    SelectedTowerPanel* panel = _layout.currentTowerPanel.Get();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    // When the buy panel is the tower bar itself it has to stay; otherwise it makes room for this
    // panel.
    if (!_layout.buyPanelIsTowerBar) ShowTowersPanel(false);
    // Each showing disarms the sell button, so a first press made on one tower cannot sell the
    // next one with a single press.
    SetSellButtonActive(false);
    panel->SetSellPrice(figures.sellPrice);
    if (_selectedKind == TowerTypes::Upgrade)
        panel->SetUpgradeTowerParameters(UPGRADE_TOWER_LEVELS_GIVEN);
    else
        panel->SetTowerParameters(figures.damage, figures.attackDelay, figures.slowRatio);
    // Only kinds with a price for a next level can be upgraded at all; not knowing the kind, the
    // button stays for the prices to decide.
    panel->SetUpgradeAvailable(_selectedKind == TowerTypes::None ||
                               scene().SceneModule<TowerPrices>().GetPrice(_selectedKind, 2) > 0);
    if (!panel->InWorldSpace) {
        panel->ShowBeside({position.x, position.y, 0.0f});
    } else {
        panel->transform().SetPosition({position.x, position.y, 0.0f});
        Camera* camera = Camera::main(scene());
        // orthographicSize is half the height of the view, so with the camera at height 0 the view
        // runs from -s to s. With s 5 and an edge of 2, a tower above 3 gets the bottom view, one
        // below -3 the top view, and the rest the default.
        const float s = camera ? camera->orthographicSize : 0.0f;
        if (position.y > s - SELECTED_PANEL_EDGE)
            panel->SetBottomView();
        else if (position.y < SELECTED_PANEL_EDGE - s)
            panel->SetTopView();
        else
            panel->SetDefaultView();
    }
}

void InterfaceController::ShowCurrentTowerPanelWithUpgradePrice(const TowerPanelFigures& figures,
                                                                Vec2 position) {
    SelectedTowerPanel* panel = _layout.currentTowerPanel.Get();
    ShowCurrentTowerPanel(figures, position);
    const int32_t upgradePrice = figures.upgradePrice;
    // Kept even when there is no panel, because UpgradeRefused reads it later to choose its
    // notice.
    _upgradePrice = upgradePrice;
    if (!panel) return;
    if (upgradePrice < 0) {
        panel->SetUpgradeLocked();
    } else {
        panel->SetUpgradePrice(upgradePrice);
        // Gold equal to the price is enough: at a price of 80, 80 gold enables the button and 79
        // does not. A price of 0 means there is no further level, so it must not pass as free.
        panel->SetUpgradeEnabled(upgradePrice != 0 && _currentGold >= upgradePrice);
    }
}

// Refreshes the figures without moving the panel to a new tower: a panel in world space keeps its
// own position, and one on the screen is placed again from its tower's world position.
void InterfaceController::ShowCurrentTowerPanelWithUpgradePrice(const TowerPanelFigures& figures) {
    SelectedTowerPanel* panel = _layout.currentTowerPanel.Get();
    Vec2 where{};
    if (panel)
        where =
            panel->InWorldSpace ? panel->transform().position().xy() : panel->GetTowerWorldPosition().xy();
    ShowCurrentTowerPanelWithUpgradePrice(figures, where);
}

void InterfaceController::ShowSelectedTowerNote(std::string text) {
    if (SelectedTowerPanel* panel = _layout.currentTowerPanel.Get()) panel->SetNote(std::move(text));
}

void InterfaceController::HideCurrentTowerPanel() {
    if (SelectedTowerPanel* panel = _layout.currentTowerPanel.Get()) panel->gameObject().SetActive(false);
    // Only the flag is cleared here; the button's colour and armed look are reset by
    // SetSellButtonActive at the next showing.
    _sellButtonClicked = false;
}

// Keeps the flag, the button's colour and the panel's armed state in step. Arm or disarm through
// here while the panel is visible, or the button will not show what the next press does.
void InterfaceController::SetSellButtonActive(bool active) {
    _sellButtonClicked = active;
    if (SelectedTowerPanel* panel = _layout.currentTowerPanel.Get()) {
        panel->HighlightSellButton(active ? _buttonRedColor : _buttonDefaultColor);
        panel->SetSellArmed(active);
    }
}

// --- tower handlers
// ----------------------------------------------------------------------------------------------

void InterfaceController::BuyTowerButton() {
    if (auto* d = _delegate.Get()) d->BuySelectedTower();
}

void InterfaceController::SelectBuyTowerButton(int32_t type) {
    IInterfaceControllerDelegate* d = _delegate.Get();
    // The preview's answer decides: DeselectTower follows only when PreviewTower returns true.
    if (d && d->PreviewTower(type)) CancelBuildButton();
}

void InterfaceController::CancelBuildButton() {
    if (auto* d = _delegate.Get()) d->DeselectTower();
}

void InterfaceController::DeselectCurrentTowerButton() {
    if (auto* d = _delegate.Get()) d->DeselectTower();
}

void InterfaceController::UpgradeButton() {
    if (auto* d = _delegate.Get()) d->UpgradeTower();
    // An upgrade between the two sell presses disarms the button, so selling takes two presses
    // again.
    SetSellButtonActive(false);
}

// The first press arms the button and the second sells. The flag is not cleared on selling; that
// is left to HideCurrentTowerPanel or the next showing.
void InterfaceController::SellButton() {
    if (_sellButtonClicked) {
        if (auto* d = _delegate.Get()) d->SellTower();
    } else {
        SetSellButtonActive(true);
    }
}

}  // namespace pellora
