#pragma once

// The towers of a running level as the player handles them: it resolves taps and drops on the
// grid, shows the build preview, buys, upgrades and sells, and keeps the selected tower with its
// highlight frame and panel. It keeps the registry of the towers on the field. Gold and the start
// of the game stay with the level (ITowerPlacementDelegate); it sits on the game controller's
// object, which attaches it as the level is built.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "grid/ILevelGridDelegate.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

class EditorGrid;
class GameObject;
class ITowerPlacementDelegate;
class InterfaceController;
class LevelBuilder2d;
class MoveByDrag;
struct TowerPanelFigures;
class SoundController;
class TowerController;
class TowerPrices;
class TowersKeeper;

class TowerPlacement : public Component, public ILevelGridDelegate {
public:
    // Values the scene sets; never changed by code afterwards.
    struct Settings {
        BuildMode buildMode = BuildMode::DragFromUI;
        Ref<GameObject> highlightCell;  // the frame around the chosen cell or tower; carries a LineRenderer
        Ref<MoveByDrag> moveByDragCamera;     // optional; held still while a tower is dragged
        std::vector<std::string> towerIcons;  // cursor sprite per tower kind, index kind - 1
    };
    void SetSettings(Settings settings) { _settings = std::move(settings); }
    const Settings& GetSettings() const { return _settings; }

    TowerPlacement();
    ~TowerPlacement() override;

    // A new, empty registry for a field of (columns, rows).
    void BeginLevel(Vec2Int levelSize);
    void SetDelegate(ITowerPlacementDelegate* delegate) { _delegate = delegate; }
    void SetGrid(EditorGrid* grid);
    void SetBuilder(LevelBuilder2d* builder);
    // Towers the builder places are reported before the interface is attached.
    void SetInterface(InterfaceController* ui, SoundController* sound);
    // Tower levels above this are shown locked and cannot be bought.
    void SetTowerUpgradeLevelOpened(int32_t level) { _towerUpgradeLevelOpened = level; }
    int32_t GetTowerUpgradeLevelOpened() const { return _towerUpgradeLevelOpened; }

    // Registers a tower that now stands on the field (pre-placed or bought).
    void TowerWasBuilt(TowerController* tower, Vec2Int gridPosition);

    // --- ILevelGridDelegate ---------------------------------------------------------------------
    void GridClicked(Vec3 cellPosition, Vec3 clickPosition, Vec2Int gridPosition, BlockType type) override;
    void GridClickedOutside() override;
    void GridDropRefused(Vec2Int gridPosition) override;
    bool IsCellEmpty(Vec2Int gridPosition) override;

    // --- what the interface asks for --------------------------------------------------------------
    // True when this second choice of the same kind bought the preview.
    bool PreviewTower(int32_t type);
    void BuySelectedTower();
    void UpgradeTower();
    void SellTower();
    void DeselectTower();
    void TowerDragStarted(int32_t type);
    // A kind picked by a key: as a drag, but the cursor follows the pointer until the next click.
    void TowerPicked(int32_t type);
    // The drag was called off before the drop: as a drop outside, without a word.
    void TowerDragCancelled();

    TowerTypes GetTowerTypeToBuild() const { return _towerTypeToBuild; }
    TowerController* GetSelectedTower() const;
    Vec2Int GetSelectedGridCellPosition() const { return _selectedGridCellPosition; }
    TowersKeeper* GetTowersKeeper() const { return _towersKeeper.get(); }
    EditorGrid* GetGridController() const { return _grid.Get(); }

private:
    // False (and nothing changes) when the gold does not cover the kind's purchase price.
    bool BuyTower(TowerController* tower, Vec2Int gridPosition);
    void SelectTower(TowerController* tower);
    void HighlighTower(TowerController* tower);
    void ShowTowerPanel(TowerController* tower, Vec2 position);
    // The panel's lines on where the tower's level comes from, or what its upgrade gives.
    void ShowTowerNote(const TowerController& tower);
    // The price of the tower's next level, or -1 where this level keeps it locked.
    int32_t UpgradePriceShown(const TowerController& tower) const;
    // What the selected-tower panel shows of the tower.
    TowerPanelFigures PanelFigures(const TowerController& tower) const;
    void ShowUpgradeTowerPrice();
    void HideHighlight();
    void SetCameraPanning(bool active);
    void SetCursorActive(bool active);
    int32_t Gold() const;
    TowerPrices& Prices() const;
    // A tower that is still standing: its object exists and is not being destroyed.
    static bool Exists(const TowerController* tower);
    TowerController* TowerOn(Vec2Int gridPosition) const;

    Settings _settings;
    ITowerPlacementDelegate* _delegate = nullptr;
    Ref<EditorGrid> _grid;
    Ref<LevelBuilder2d> _builder;
    Ref<InterfaceController> _interface;
    Ref<SoundController> _sound;
    std::unique_ptr<TowersKeeper> _towersKeeper;
    TowerTypes _towerTypeToBuild = TowerTypes::None;
    Ref<TowerController> _selectedTower;
    Vec2Int _selectedGridCellPosition{};
    int32_t _towerUpgradeLevelOpened = 1;
};

}  // namespace pellora
