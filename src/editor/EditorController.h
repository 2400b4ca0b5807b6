#pragma once

// The level editor: opens a level (or makes a blank one), has the game's own builder draw it, and
// edits the level record as the developer clicks cells, chooses codes and draws paths; Shift+S
// writes the record as a level file into the data folder. The record is the only truth about the
// level: the grid's own cell codes are left as the builder wrote them and never consulted.
//
// Modes: 0 nothing chosen yet (a click only logs "Wrong"), 1 a cell or tower code is placed,
// 2 clicks append cells to the current path. Path markers stay up until the mode changes.
//
// Keys, checked every frame in this order (the first five end the frame's key handling):
//   Shift+S save, Shift+Q drop all decorations, Q drop the last one, Shift+W drop all towers,
//   W drop the last tower, Space clear cells (code 0), Z X C V draw path 1..4, 1..5 pick a tower
//   code of that kind, pressing again steps through its three levels; Shift+P saves and plays the
//   level in the game scene.
//
// Free cells (code 0) show the game's earth plot, so the editor looks like the level will. A
// notice, when the scene gives one, says where a save went or why it failed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "grid/ILevelGridDelegate.h"
#include "level/LevelBuilder2d.h"
#include "level/LevelData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "towers/TowersHelper.h"
#include "vocabulary/Enums.h"

namespace pellora {

class EditorGrid;
class GameObject;

class EditorController : public Component, public ILevelGridDelegate {
public:
    // Where Save() writes, below the data folder.
    static constexpr const char* SAVE_FILE = "Resources/Levels/new.json";
    // Size of a blank level when the one asked for is no size at all.
    static constexpr Vec2Int DEFAULT_LEVEL_SIZE{15, 11};
    // Build modes.
    static constexpr int32_t MODE_NONE = 0;
    static constexpr int32_t MODE_OBJECT = 1;
    static constexpr int32_t MODE_PATH = 2;
    // Tower codes: (code - 200) div 10 is the kind, code mod 10 the level.
    static constexpr int32_t FIRST_TOWER_CODE = 211;
    static constexpr int32_t LAST_TOWER_CODE = 253;

    EditorController() = default;

    // --- values the scene sets (template names) ---------------------------------------------------
    void SetEditorGridPrefab(std::string templateName) { _editorGridPrefab = std::move(templateName); }
    void SetLevelBuilderPrefab(std::string templateName) { _levelBuilderPrefab = std::move(templateName); }
    void SetTemporaryObjectPrefab(std::string templateName) {
        _temporaryObjectPrefab = std::move(templateName);
    }
    void SetTowersHelper(TowersHelper towersHelper) { _towersHelper = std::move(towersHelper); }
    // 0 opens a blank level of the size below.
    void SetLevel(int32_t level) { _level = level; }
    // (columns, rows).
    void SetLevelSize(Vec2Int levelSize) { _levelSize = levelSize; }
    void SetAutocompleteLevel(bool autocomplete) { _autocompleteLevel = autocomplete; }
    // Where Save() writes instead of SavePath(); empty: SavePath().
    void SetSaveFile(std::filesystem::path file) { _saveFile = std::move(file); }
    // Where the editor's notices (saved, not saved) sit above the screen's bottom, in canvas units.
    void SetNoticeBottom(float bottom) { _noticeBottom = bottom; }
    static constexpr const char* PLOT_OBJECT = "editorPlot";

    // --- ILevelGridDelegate ------------------------------------------------------------------------
    void GridClicked(Vec3 cellPosition, Vec3 clickPosition, Vec2Int gridPosition, BlockType type) override;
    void GridClickedOutside() override {}
    // Anything may be drawn anywhere.
    bool IsCellEmpty(Vec2Int /*gridPosition*/) override { return true; }

    // --- what the buttons call ---------------------------------------------------------------------
    void ChooseObjectType(BlockType type);
    // Starts path `number` (1 to 4) anew; any other number draws markers and records nothing.
    void PathButtonClicked(int32_t number);
    // Writes the record as JSON to SavePath(), replacing the file all at once. False, with an
    // error in the log and the old file untouched, when it cannot be written.
    bool Save();

    // The file Save() writes by default, in the current services' data folder; empty when none
    // are installed.
    static std::filesystem::path SavePath();
    // The file Save() writes: the one set, or SavePath().
    std::filesystem::path GetSaveFile() const;
    // Saves, then has the game scene play the saved file; nothing is played when the save failed.
    bool SaveAndPlay();
    // One line on what a click does now: the code (or path) chosen and, for a tower, its level.
    std::string StatusText() const;
    // What the last save said (also shown on the notice).
    const std::string& GetLastNotice() const { return _lastNotice; }

    // --- state, for the scene and tests ------------------------------------------------------------
    const LevelData& GetLevelData() const { return _levelData; }
    // (columns, rows) of the level being edited; (0, 0) before it is opened.
    Vec2Int GetOpenedLevelSize() const { return _openedSize; }
    BlockType GetCurrentBlockType() const { return _currentBlockType; }
    int32_t GetBuildMode() const { return _buildMode; }
    int32_t GetPathNumber() const { return _pathNumber; }
    const LevelObjectsGrid& GetGameObjectsGrid() const { return _gameObjectsGrid; }
    const std::vector<Ref<GameObject>>& GetTemporaryObjects() const { return _temporaryObjects; }
    const std::vector<Ref<GameObject>>& GetDecorationObjects() const { return _decorationObjects; }
    const std::vector<Ref<GameObject>>& GetTowerObjects() const { return _towerObjects; }
    EditorGrid* GetGrid() const { return _grid.Get(); }
    // The plot picture on a free cell, or nullptr.
    GameObject* PlotOn(Vec2Int gridPosition) const;
    LevelBuilder2d* GetBuilder() const { return _builder.Get(); }

    // The code the digit key of a family (1 to 5) selects after `current`: the next of the
    // family's three codes, from the third back to the first, or the first when `current` is of
    // another family.
    static BlockType NextTowerCode(int32_t family, BlockType current);

protected:
    void Start() override;
    void Update() override;

private:
    void OpenLevel();
    // Turns every start point's arrow along its path, or toward the road beside it.
    void FaceStartPoints();
    void ChangeBuildMode(int32_t mode);
    void HandleKeys();
    void SelectTowerFamily(int32_t family);
    void PlaceTower(int32_t code, Vec2Int gridPosition);
    void PlaceCell(int32_t code, Vec2Int gridPosition);
    void RemoveTemporaryObjects();
    void RemoveAllDecorationObjects();
    void RemoveLastDecorationObject();
    void RemoveAllTowers();
    void RemoveLastTower();
    // Puts the plot picture on the cell (row, column) or takes it away.
    void ShowPlot(Vec2Int gridPosition, bool shown);
    void Notice(std::string text);

    std::string _editorGridPrefab;
    std::string _levelBuilderPrefab;
    std::string _temporaryObjectPrefab;
    TowersHelper _towersHelper;
    int32_t _level = 0;
    Vec2Int _levelSize = DEFAULT_LEVEL_SIZE;
    bool _autocompleteLevel = true;

    LevelData _levelData;
    Ref<LevelBuilder2d> _builder;
    BlockType _currentBlockType = BlockType::None;
    int32_t _buildMode = MODE_NONE;
    int32_t _pathNumber = 0;
    LevelObjectsGrid _gameObjectsGrid;
    std::vector<Ref<GameObject>> _temporaryObjects;
    std::vector<Ref<GameObject>> _decorationObjects;
    std::vector<Ref<GameObject>> _towerObjects;

    std::vector<std::vector<Ref<GameObject>>> _plotObjects;  // [row][column], free cells only
    std::filesystem::path _saveFile;
    float _noticeBottom = 0.0f;
    std::string _lastNotice;

    Ref<EditorGrid> _grid;
    Vec2Int _openedSize{};
};

}  // namespace pellora
