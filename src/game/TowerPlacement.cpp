/*
 * Turns clicks, drags and panel presses into towers that are previewed, bought, selected, upgraded
 * or sold. In ClickOnCellAndChoose mode a click stores the cell, PreviewTower stands an
 * unactivated tower there and a second choice of that kind buys it; otherwise a drag sets the kind
 * and the drop builds it. Both ways meet in BuyTower, which pays, activates and registers. They
 * share _towerTypeToBuild and _selectedTower, which DeselectTower clears. BeginLevel has to come
 * before the first purchase: without a registry TowerOn finds no tower and nothing gets recorded.
 */
#include "game/TowerPlacement.h"

#include "audio/SoundController.h"
#include "game/ITowerPlacementDelegate.h"
#include "game/TowerNote.h"
#include "grid/EditorGrid.h"
#include "grid/LevelAutoComplete.h"
#include "level/LevelBuilder2d.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"
#include "scenery/MoveByDrag.h"
#include "towers/TowerController.h"
#include "towers/TowerPrices.h"
#include "towers/TowersHelper.h"
#include "towers/TowersKeeperAutoUpgradeTowersAfterBuild.h"
#include "ui/InterfaceController.h"
#include "vocabulary/Constants.h"

namespace pellora {

TowerPlacement::TowerPlacement() = default;
TowerPlacement::~TowerPlacement() = default;

// Makes a new registry of the level's size; one left from an earlier call is destroyed with its
// records.
void TowerPlacement::BeginLevel(Vec2Int levelSize) {
    _towersKeeper = std::make_unique<TowersKeeperAutoUpgradeTowersAfterBuild>(levelSize);
}

void TowerPlacement::SetGrid(EditorGrid* grid) { _grid = grid; }

void TowerPlacement::SetBuilder(LevelBuilder2d* builder) { _builder = builder; }

void TowerPlacement::SetInterface(InterfaceController* ui, SoundController* sound) {
    _interface = ui;
    _sound = sound;
}

TowerPrices& TowerPlacement::Prices() const { return scene().SceneModule<TowerPrices>(); }

// Without a delegate the gold counts as 0, so a tower with a price above 0 cannot be bought.
int32_t TowerPlacement::Gold() const { return _delegate ? _delegate->GetGold() : 0; }

// A tower pointer may outlast its object, so presence is tested as well as null. GetSelectedTower
// and TowerOn both go through here and report such a tower as none.
bool TowerPlacement::Exists(const TowerController* tower) { return tower && tower->IsObjectPresent(); }

TowerController* TowerPlacement::GetSelectedTower() const {
    TowerController* tower = _selectedTower.Get();
    return Exists(tower) ? tower : nullptr;
}

TowerController* TowerPlacement::TowerOn(Vec2Int gridPosition) const {
    if (!_towersKeeper) return nullptr;
    TowerController* tower = _towersKeeper->GetTower(gridPosition);
    return Exists(tower) ? tower : nullptr;
}

bool TowerPlacement::IsCellEmpty(Vec2Int gridPosition) { return TowerOn(gridPosition) == nullptr; }

// --- the grid -----------------------------------------------------------------------------------------

void TowerPlacement::GridClicked(Vec3 cellPosition, Vec3 /*clickPosition*/, Vec2Int gridPosition,
                                 BlockType type) {
    InterfaceController* ui = _interface.Get();
    const Vec2 cell = cellPosition.xy();

    if (_settings.buildMode == BuildMode::ClickOnCellAndChoose) {
        const int32_t code = static_cast<int32_t>(type);
        if (type == BlockType::PlaceToBuild || Constants::IsTowerCode(code)) {
            TowerController* tower = TowerOn(gridPosition);
            if (ui) {
                ui->HideCurrentTowerPanel();
                ui->ShowTowersPanel(false);
            }
            if (!tower) {
                // A preview stands only on the chosen cell: choosing another cell takes it away,
                // so that a purchase always registers the tower where it stands.
                if (TowerController* selected = GetSelectedTower(); selected && !selected->IsActivated()) {
                    selected->Destroy();
                    _selectedTower.Reset();
                    _towerTypeToBuild = TowerTypes::None;
                }
                if (ui) ui->ShowTowersPanel(cell);
                // PreviewTower builds on this cell and BuySelectedTower registers the tower there,
                // so it has to be stored before a kind is chosen.
                _selectedGridCellPosition = gridPosition;
                if (GameObject* frame = _settings.highlightCell.Get()) {
                    frame->transform().SetPosition(cellPosition);
                    frame->SetActive(true);
                }
                return;
            }
            if (tower == GetSelectedTower()) return;
            // The old selection goes first: DeselectTower resets _selectedTower and hides the
            // frame and the panel, so called later it would undo the three calls below.
            DeselectTower();
            ShowTowerPanel(tower, cell);
            SelectTower(tower);
            HighlighTower(tower);
            return;
        }
        if (ui) {
            ui->HideCurrentTowerPanel();
            ui->ShowTowersPanel(false);
        }
        return;
    }

    // DragFromUI: the grid reports a drop only where the tower may stand.
    if (_towerTypeToBuild != TowerTypes::None) {
        const TowerTypes kind = _towerTypeToBuild;
        // Gold never goes below zero: a drop the gold cannot pay for builds nothing.
        if (TowerOn(gridPosition) || Prices().GetPrice(kind, 1) > Gold() || !_builder) {
            // Ends the drag as a click outside would: the kind is cleared, the cursor hidden and
            // camera panning given back.
            GridClickedOutside();
            return;
        }
        // The result of BuyTower can be ignored because the price was compared with the gold just
        // above. A price of 70 with 60 gold has already returned, while a price equal to the gold
        // goes through.
        if (TowerController* tower = _builder->AddTower(kind, 1, gridPosition, false))
            BuyTower(tower, gridPosition);
        // Clearing the kind ends the placement; left set, the next click on a free cell would
        // build another tower.
        _towerTypeToBuild = TowerTypes::None;
        SetCursorActive(false);
        SetCameraPanning(true);
        return;
    }
    // With no kind waiting to be placed, a click selects the tower on the cell, and a second click
    // on the same tower lets it go.
    if (TowerController* tower = TowerOn(gridPosition)) {
        if (tower != GetSelectedTower()) {
            DeselectTower();
            SelectTower(tower);
            HighlighTower(tower);
            ShowTowerPanel(tower, cell);
        } else {
            SetCursorActive(false);
            DeselectTower();
        }
        return;
    }
    SetCursorActive(false);
    DeselectTower();
}

// Chooses a message and changes no state, so the kind to build stays set after a refused drop.
void TowerPlacement::GridDropRefused(Vec2Int gridPosition) {
    if (_towerTypeToBuild == TowerTypes::None) return;
    InterfaceController* ui = _interface.Get();
    if (!ui) return;
    // A plot with a tower on it is a plot all the same: the player aimed right and needs another.
    const bool plot = _grid && LevelAutoComplete::IsPlaceToBuild(_grid->GetCell(gridPosition));
    if (plot && TowerOn(gridPosition))
        ui->ShowPlotTaken();
    else
        ui->ShowRefusedDrop();
}

// With no kind being placed this returns early, so a stray cancel does not drop the current
// selection.
void TowerPlacement::TowerDragCancelled() {
    if (_towerTypeToBuild == TowerTypes::None) return;
    GridClickedOutside();
}

void TowerPlacement::GridClickedOutside() {
    DeselectTower();
    SetCursorActive(false);
    SetCameraPanning(true);
}

// --- the interface --------------------------------------------------------------------------------------

bool TowerPlacement::PreviewTower(int32_t type) {
    // Returns true just when this choice went on to buy the preview; showing a preview, or failing
    // to, gives false. The kind must match _towerTypeToBuild and the selected tower must still be
    // unactivated to count as the second choice.
    const TowerTypes kind = static_cast<TowerTypes>(type);
    if (TowerController* selected = GetSelectedTower()) {
        if (kind == _towerTypeToBuild && !selected->IsActivated()) {
            // The second choice of the same kind buys it; with too little gold nothing happens.
            if (Prices().GetPrice(kind, 1) > Gold()) return false;
            BuySelectedTower();
            return true;
        }
        // An unpaid preview is removed from the field, while a tower already bought merely loses
        // its selection.
        if (!selected->IsActivated()) {
            selected->Destroy();
        } else {
            selected->SetSelected(false);
        }
        _selectedTower.Reset();
    }
    _towerTypeToBuild = kind;
    if (!_builder) return false;
    // The preview is a real level 1 tower that has not been activated. Payment, activation and the
    // entry in the registry wait for BuyTower.
    TowerController* preview = _builder->AddTower(kind, 1, _selectedGridCellPosition, false);
    if (!preview) return false;
    _selectedTower = preview;
    preview->SetSelected(true);
    if (InterfaceController* ui = _interface.Get()) ui->HighlightTowerButton(type);
    return false;
}

// Buys the standing preview on the stored cell. If the gold is short, BuyTower returns false and
// the preview stays selected, so the player can try again later.
void TowerPlacement::BuySelectedTower() {
    TowerController* selected = GetSelectedTower();
    if (!selected || selected->IsActivated()) return;
    if (!BuyTower(selected, _selectedGridCellPosition)) return;
    selected->SetSelected(false);
    _selectedTower.Reset();
}

// The common end of both ways to build. The price is read before TowerWasBuilt counts a new
// Upgrade tower, so the player pays the price that held before this purchase. Nothing is changed
// when the gold falls short, and the caller keeps the tower.
bool TowerPlacement::BuyTower(TowerController* tower, Vec2Int gridPosition) {
    const TowerTypes kind = tower->GetTowerType();
    const int32_t price = Prices().GetPrice(kind, 1);
    if (price > Gold()) return false;
    if (_delegate) _delegate->ChangeGold(-price);
    tower->Activate();
    TowerWasBuilt(tower, gridPosition);
    if (SoundController* sound = _sound.Get()) {
        if (kind == TowerTypes::Upgrade) {
            sound->PlayUpgradeTowerBuild();
        } else {
            sound->PlayTowerBuild();
        }
    }
    // Comes last, so the delegate is told when the gold is paid and the tower is active and
    // registered.
    if (_delegate) _delegate->TowerBoughtOrUpgraded();
    return true;
}

void TowerPlacement::TowerWasBuilt(TowerController* tower, Vec2Int gridPosition) {
    if (!tower) return;
    if (_towersKeeper) _towersKeeper->AddTowerToTowersArray(tower, gridPosition);
    // The number of Upgrade towers feeds into their price, so the count is raised first and the
    // button's price is read again after it.
    if (tower->GetTowerType() == TowerTypes::Upgrade) {
        Prices().UpgradeTowerBuilt();
        ShowUpgradeTowerPrice();
    }
}

void TowerPlacement::ShowUpgradeTowerPrice() {
    if (InterfaceController* ui = _interface.Get())
        ui->UpdateUpgradeTowerPrice(Prices().GetPrice(TowerTypes::Upgrade, 1));
}

void TowerPlacement::SelectTower(TowerController* tower) {
    tower->SetSelected(true);
    _selectedTower = tower;
}

void TowerPlacement::HighlighTower(TowerController* tower) {
    GameObject* frame = _settings.highlightCell.Get();
    if (!frame) return;
    const Vec2Int size = TowersHelper::GetSize(tower->GetTowerType());
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    frame->transform().SetPosition(tower->GetPosition());
    frame->SetActive(true);
    if (auto* line = frame->GetComponent<LineRenderer>()) {
        // The corners lie half the size either side of zero, going round from the top left: a size
        // of 2 by 2 gives x and y of plus or minus 1. Halving floats keeps odd sizes exact, 1
        // giving 0.5.
        line->points = {{-w / 2, h / 2, 0}, {w / 2, h / 2, 0}, {w / 2, -h / 2, 0}, {-w / 2, -h / 2, 0}};
    }
}

// Gives -1 when the next level is not opened: with 2 levels opened, a level 2 tower asks for 3 and
// gets -1, while a level 1 tower gets the price of level 2. TowerNote treats 0 or less as nothing
// to buy.
int32_t TowerPlacement::UpgradePriceShown(const TowerController& tower) const {
    const int32_t next = tower.GetLevel() + 1;
    return next > _towerUpgradeLevelOpened ? -1 : Prices().GetPrice(tower.GetTowerType(), next);
}

TowerPanelFigures TowerPlacement::PanelFigures(const TowerController& tower) const {
    return {UpgradePriceShown(tower), Prices().GetSellPrice(tower.GetTowerType(), tower.GetLevel()),
            tower.GetAttackDamage(), tower.GetAttackDelay(), tower.GetSlowRatio()};
}

void TowerPlacement::ShowTowerPanel(TowerController* tower, Vec2 position) {
    InterfaceController* ui = _interface.Get();
    if (!ui) return;
    ui->SetSelectedTowerKind(tower->GetTowerType());
    ui->ShowCurrentTowerPanelWithUpgradePrice(PanelFigures(*tower), position);
    ShowTowerNote(*tower);
}

// The note is worked out from the tower's place in the registry, so without one the panel keeps
// whatever note it had.
void TowerPlacement::ShowTowerNote(const TowerController& tower) {
    InterfaceController* ui = _interface.Get();
    if (!ui || !_towersKeeper) return;
    ui->ShowSelectedTowerNote(TowerNote::For(tower, *_towersKeeper, Prices(), UpgradePriceShown(tower)));
}

void TowerPlacement::UpgradeTower() {
    TowerController* tower = GetSelectedTower();
    if (!tower) return;
    const TowerTypes kind = tower->GetTowerType();
    // The panel shows levels beyond what this level opens as locked; the button must not buy them either.
    if (tower->GetLevel() + 1 > _towerUpgradeLevelOpened) return;
    const int32_t price = Prices().GetPrice(kind, tower->GetLevel() + 1);
    // A price of 0 means there is nothing to buy here, not a free upgrade.
    if (price == 0 || price > Gold()) return;
    if (_delegate) _delegate->ChangeGold(-price);
    tower->SetSelected(false);
    tower->Upgrade(0);
    tower->SetSelected(true);
    if (InterfaceController* ui = _interface.Get()) {
        // Read after Upgrade, since the level, the damage and both prices in the figures come from
        // the tower as it now is. No position is passed this time.
        ui->ShowCurrentTowerPanelWithUpgradePrice(PanelFigures(*tower));
        ShowTowerNote(*tower);
    }
    if (_delegate) _delegate->TowerBoughtOrUpgraded();
}

void TowerPlacement::SellTower() {
    TowerController* tower = GetSelectedTower();
    if (!tower) return;
    const TowerTypes kind = tower->GetTowerType();
    if (kind == TowerTypes::Upgrade) {
        // The count goes down first: the sell price is that of the field without this tower.
        Prices().UpgradeTowerSold();
        ShowUpgradeTowerPrice();
    }
    // The level is read while the tower still stands, so the payment has to come before Destroy.
    if (_delegate) _delegate->ChangeGold(Prices().GetSellPrice(kind, tower->GetLevel()));
    if (_towersKeeper) _towersKeeper->RemoveTowerFromTowersArray(tower);
    tower->Destroy();
    // Emptied before DeselectTower, which would otherwise still look at the tower just destroyed.
    // That call then has the frame, the kind and the panels left to clear.
    _selectedTower.Reset();
    DeselectTower();
}

// Brings the placement back to rest and may be called with nothing selected. A selected tower that
// was never paid for is destroyed, a bought one stays and loses its mark. The list of towers to
// build is shown again in DragFromUI mode and hidden in the other, where it waits for a click on a
// cell.
void TowerPlacement::DeselectTower() {
    _towerTypeToBuild = TowerTypes::None;
    HideHighlight();
    if (TowerController* selected = GetSelectedTower()) {
        if (selected->IsActivated()) {
            selected->SetSelected(false);
        } else {
            selected->Destroy();
        }
    }
    _selectedTower.Reset();
    if (InterfaceController* ui = _interface.Get()) {
        ui->HideCurrentTowerPanel();
        ui->ShowTowersPanel(_settings.buildMode == BuildMode::DragFromUI);
    }
}

// Sets the kind that GridClicked will build on the drop, and dresses the cursor with the size and
// the level 1 range of that kind, since a new tower starts at level 1.
void TowerPlacement::TowerDragStarted(int32_t type) {
    const TowerTypes kind = static_cast<TowerTypes>(type);
    _towerTypeToBuild = kind;
    if (EditorGrid* grid = _grid.Get()) {
        grid->SetCursorActive(true);
        grid->SetCursorSizeAndRange(TowersHelper::GetSize(kind), TowersHelper::GetRange(kind, 1));
        // Types count from 1 and icons from 0, so type 1 uses icon 0. With 4 icons, type 5 fails
        // the test and the cursor keeps its sprite instead of reading past the end.
        if (type >= 1 && static_cast<size_t>(type) <= _settings.towerIcons.size())
            grid->SetCursorSprite(_settings.towerIcons[static_cast<size_t>(type - 1)]);
    }
    // The camera must not pan while a tower is carried; the finished build or GridClickedOutside
    // turns panning on again.
    SetCameraPanning(false);
}

// A picked tower uses the same state as a dragged one, so the drop and cancel paths serve both;
// the difference is that the cursor is told to follow the pointer.
void TowerPlacement::TowerPicked(int32_t type) {
    TowerDragStarted(type);
    if (EditorGrid* grid = _grid.Get()) grid->SetCursorFollowsPointer(true);
}

void TowerPlacement::HideHighlight() {
    if (GameObject* frame = _settings.highlightCell.Get()) frame->SetActive(false);
}

// The camera is optional in the settings, so a scene without one simply skips this.
void TowerPlacement::SetCameraPanning(bool active) {
    if (MoveByDrag* camera = _settings.moveByDragCamera.Get()) camera->SetActive(active);
}

void TowerPlacement::SetCursorActive(bool active) {
    if (EditorGrid* grid = _grid.Get()) grid->SetCursorActive(active);
}

}  // namespace pellora
