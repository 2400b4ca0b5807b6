/*
 * Opens a level as a record, has the game's builder draw it, and changes record and picture
 * together as cells are clicked and keys pressed. OpenLevel fills _levelData first, then makes the
 * grid, which reports clicks to GridClicked, and the builder, whose cell objects are kept in
 * _gameObjectsGrid. A click goes by _buildMode to the current path, PlaceTower or PlaceCell. Cells
 * are (row, column) in a Vec2Int's x and y, while sizes are (columns, rows). SaveAndPlay hands the
 * saved file to the game through GameSession, and OpenLevel picks it up there again after the
 * play-test.
 */
#include "editor/EditorController.h"

#include <exception>
#include <optional>
#include <string>

#include "editor/EditorNames.h"
#include "enemies/EnemySpawner.h"
#include "grid/EditorGrid.h"
#include "grid/LevelAutoComplete.h"
#include "level/LevelJson.h"
#include "level/LevelReader.h"
#include "level/LevelRoutes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Services.h"
#include "platform/storage/FileIO.h"
#include "towers/TowerController.h"
#include "ui/NoticeLine.h"
#include "ui/UiText.h"
#include "ui/UnplayableLevelNotice.h"
#include "vocabulary/Constants.h"
#include "vocabulary/EnumNames.h"
#include "vocabulary/GameSession.h"

namespace pellora {

namespace {

// Five kinds of three levels give the codes 211 to 213 up to 251 to 253, so these counts must
// agree with FIRST_TOWER_CODE and LAST_TOWER_CODE.
constexpr int32_t FAMILY_COUNT = 5;
constexpr int32_t LEVELS_PER_FAMILY = 3;

// The digit keys pick a tower family, the letters a path.
constexpr const char* FAMILY_KEYS[FAMILY_COUNT] = {"1", "2", "3", "4", "5"};
// PATH_KEYS[i] starts path i + 1. If PATHS_COUNT grew without new letters here, the extra entries
// would be null pointers handed to GetKeyDown.
constexpr const char* PATH_KEYS[LevelData::PATHS_COUNT] = {"Z", "X", "C", "V"};

// Families count from 1: family 3 gives 200 + 30 + 1 = 231, the code of its first level.
constexpr int32_t FamilyFirstCode(int32_t family) { return 200 + 10 * family + 1; }

// Both ends belong to the range: 211 and 253 are towers, while GridClicked treats 210 and 254 as
// cell codes.
bool IsTowerCode(int32_t code) {
    return code >= EditorController::FIRST_TOWER_CODE && code <= EditorController::LAST_TOWER_CODE;
}

// An unset template (empty name) makes nothing; the scene reports one that does not exist.
GameObject* InstantiateNamed(Scene& scene, const std::string& templateName, Vec3 position = {}) {
    // Callers must test the result, since an unset template gives nullptr.
    return templateName.empty() ? nullptr : scene.Instantiate(templateName, position);
}

// References that no longer lead to an object are skipped, and the list ends up empty either way.
void DestroyAll(Scene& scene, std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& object : objects)
        if (GameObject* o = object.Get()) scene.Destroy(o);
    objects.clear();
}

}  // namespace

// --- opening ---------------------------------------------------------------------------------------

void EditorController::Start() { OpenLevel(); }

// Tries three sources in turn: the file of a play-test just ended, the level number, a blank
// sheet. Each failure is logged and falls through to the next, so there is a record of some size
// before anything is drawn.
void EditorController::OpenLevel() {
    // Only the references are dropped here, nothing is destroyed. BuildLevel is later given the
    // decoration and tower lists to fill.
    _temporaryObjects.clear();
    _decorationObjects.clear();
    _towerObjects.clear();

    bool opened = false;
    // Back from a play-test: the level as it was saved before playing, not as it was opened.
    GameSession& session = scene().Module<GameSession>();
    if (session.playTest && !session.levelFile.empty()) {
        // A copy, because the session's own path is cleared just below while the name is still
        // needed for reading and for the messages. Clearing the session before the read means a
        // file that fails is not tried again at the next opening.
        const std::filesystem::path file = session.levelFile;
        session.playTest = false;
        session.levelFile.clear();
        std::string text, error;
        if (FileIO::ReadText(file, text, error) == ReadStatus::Ok) {
            try {
                // If the reader throws, the assignment does not happen and opened stays false, so
                // the level number is tried next.
                _levelData = LevelReader::ReadLevelText(text, file.string());
                opened = true;
            } catch (const std::exception& e) {
                Log::Error("Editor: " + file.string() + " cannot be opened again (" + e.what() + ")");
            }
        } else {
            Log::Error("Editor: " + file.string() + " cannot be read again: " + error);
        }
    }
    // Also reached when the play-test file could not be read, which brings back the level as it
    // was opened. Level 0 skips this and goes on to the blank sheet.
    if (!opened && _level != 0) {
        try {
            _levelData = LevelReader::GetLevelData(_level);
            opened = true;
        } catch (const std::exception& e) {
            // A typo in the level number must not cost the session: draw on a blank sheet instead.
            Log::Error("Editor: level " + std::to_string(_level) + " cannot be opened (" + e.what() +
                       "); a blank level is opened instead");
        }
    }
    Vec2Int size;
    if (opened) {
        size = {_levelData.Width(), _levelData.Height()};
    } else {
        size = _levelSize;
        // One bad side is enough to reject the size: (0, 11) becomes (15, 11), not (15, 11) only
        // in its width by chance but as a whole replacement.
        if (size.x < 1 || size.y < 1) {
            Log::Error("Editor: blank level size " + ToString(size) + " has no cells; using " +
                       ToString(DEFAULT_LEVEL_SIZE));
            size = DEFAULT_LEVEL_SIZE;
        }
        _levelData = LevelData(size.x, size.y);
    }
    // ShowPlot works out cell centres from this size, so it must be set before the plots are laid
    // below.
    _openedSize = size;

    if (GameObject* gridObject = InstantiateNamed(scene(), _editorGridPrefab))
        _grid = gridObject->GetComponent<EditorGrid>();
    if (EditorGrid* grid = _grid.Get()) {
        // From here on the grid reports its clicks to this controller's GridClicked.
        grid->SetDelegate(this);
        grid->AddLineRendererPermanent(size);
        // Cells are clicked where the pointer is, with a finger too.
        grid->SetFingerOffset({0.0f, 0.0f, 0.0f});
    } else {
        Log::Error("Editor: no level grid, clicks on the field are not heard");
    }

    if (GameObject* builderObject = InstantiateNamed(scene(), _levelBuilderPrefab))
        _builder = builderObject->GetComponent<LevelBuilder2d>();
    LevelBuilder2d* builder = _builder.Get();
    // Without a builder _plotObjects stays empty, so ShowPlot returns at its bounds check and
    // PlaceTower does nothing. PlaceCell still changes the record.
    if (!builder) {
        Log::Error("Editor: no level builder, the level is not drawn");
        return;
    }
    builder->LevelGrid = _grid.Get();
    builder->BuildTowersHelper = _towersHelper;
    builder->SetAdditionalFakeCellsCount(0);
    // The completed field replaces the one in the record, so what completion adds is also what
    // Save writes. It has to come before BuildLevel, which draws from the record.
    if (_autocompleteLevel) _levelData.field = LevelAutoComplete::AutoComplete(std::move(_levelData.field));
    try {
        // After an exception the work goes on: plots are still laid from the record, and cells for
        // which _gameObjectsGrid has no slot are handled by PlaceCell.
        _gameObjectsGrid = builder->BuildLevel(_levelData, &_decorationObjects, &_towerObjects);
    } catch (const std::exception& e) {
        Log::Error(std::string("Editor: the level cannot be drawn: ") + e.what());
    }
    // The builder leaves free cells empty; the game lays its plots on them, and so does the editor.
    _plotObjects.assign(static_cast<size_t>(_levelData.Height()), {});
    for (int32_t row = 0; row < _levelData.Height(); ++row) {
        const auto& cells = _levelData.field[static_cast<size_t>(row)].cells;
        // Each row is as wide as its own cells, so rows of different lengths are allowed for. The
        // slots must exist before ShowPlot, which ignores positions outside them.
        _plotObjects[static_cast<size_t>(row)].resize(cells.size());
        for (int32_t column = 0; column < static_cast<int32_t>(cells.size()); ++column)
            if (cells[static_cast<size_t>(column)] == 0) ShowPlot({row, column}, true);
    }
    FaceStartPoints();
}

// Works every start out afresh from the record, so it can be called after any edit. It needs the
// code in _levelData and the object in _gameObjectsGrid to be in place already.
void EditorController::FaceStartPoints() {
    auto codeAt = [&](Vec2Int cell) -> int32_t {
        // Off the level counts as code 0, which lets the search below ask for all four neighbours
        // of a cell on the edge without checks of its own.
        if (cell.x < 0 || cell.x >= _levelData.Height()) return 0;
        const auto& cells = _levelData.field[static_cast<size_t>(cell.x)].cells;
        return cell.y >= 0 && cell.y < static_cast<int32_t>(cells.size()) ? cells[static_cast<size_t>(cell.y)]
                                                                          : 0;
    };
    auto isRoad = [](int32_t code) {
        return code == static_cast<int32_t>(BlockType::Road) ||
               code == static_cast<int32_t>(BlockType::EndPoint) ||
               (code >= static_cast<int32_t>(BlockType::StartPoint1) &&
                code <= static_cast<int32_t>(BlockType::StartPoint4));
    };
    for (int32_t row = 0; row < static_cast<int32_t>(_gameObjectsGrid.size()); ++row) {
        for (int32_t column = 0;
             column < static_cast<int32_t>(_gameObjectsGrid[static_cast<size_t>(row)].size()); ++column) {
            // The code comes from the record, not from the object: the slot only supplies the
            // spawner to turn.
            const int32_t code = codeAt({row, column});
            if (code < static_cast<int32_t>(BlockType::StartPoint1) ||
                code > static_cast<int32_t>(BlockType::StartPoint4))
                continue;
            GameObject* cell = _gameObjectsGrid[static_cast<size_t>(row)][static_cast<size_t>(column)].Get();
            auto* spawner = cell ? cell->GetComponentInChildren<EnemySpawner>(true) : nullptr;
            if (!spawner) continue;
            // Along the start's own path where one is drawn, else toward the road beside it, as the
            // game will face it (rows grow downward, world y upward).
            std::optional<Vec2Int> next;
            // StartPoint1 follows path 1, StartPoint2 path 2 and so on. The start's own cell may
            // be clicked into its path and gives no direction, so it is passed over: for a start
            // at (4, 0) with the path (4, 0), (4, 1) the next cell is (4, 1).
            for (const Vec2Int& step :
                 _levelData.Path(code - static_cast<int32_t>(BlockType::StartPoint1) + 1))
                if (step != Vec2Int{row, column}) {
                    next = step;
                    break;
                }
            // Tried in the order right, down, left, up; the first road wins, and none of them
            // counts once the path has given a cell.
            for (const Vec2Int side : {Vec2Int{0, 1}, Vec2Int{1, 0}, Vec2Int{0, -1}, Vec2Int{-1, 0}})
                if (!next && isRoad(codeAt({row + side.x, column + side.y})))
                    next = Vec2Int{row + side.x, column + side.y};
            // With neither a path nor a road beside it, the start keeps the direction it has.
            if (!next) continue;
            // The arguments are the steps right and up. From (4, 0) to (3, 0) they are 0 - 0 = 0
            // and 4 - 3 = 1, which points up.
            spawner->transform().SetRotation(LevelBuilder2d::FacingAngle(static_cast<float>(next->y - column),
                                                                         static_cast<float>(row - next->x)));
        }
    }
}

// Takes the old picture away before making a new one, so asking twice for a plot on the same cell
// leaves one picture, not two.
void EditorController::ShowPlot(Vec2Int gridPosition, bool shown) {
    if (gridPosition.x < 0 || static_cast<size_t>(gridPosition.x) >= _plotObjects.size()) return;
    auto& row = _plotObjects[static_cast<size_t>(gridPosition.x)];
    if (gridPosition.y < 0 || static_cast<size_t>(gridPosition.y) >= row.size()) return;
    Ref<GameObject>& slot = row[static_cast<size_t>(gridPosition.y)];
    if (GameObject* old = slot.Get()) scene().Destroy(old);
    slot.Reset();
    if (!shown) return;
    const Vec3 at = CellCentre(LevelPositionOf(_openedSize.x, _openedSize.y), gridPosition);
    // The picture hangs below the editor's own object and is held in _plotObjects, apart from the
    // cell objects in _gameObjectsGrid.
    GameObject* plot = scene().CreateGameObject(PLOT_OBJECT, &gameObject().transform());
    plot->transform().SetPosition(at);
    plot->AddComponent<SpriteRenderer>("cell_plot", Vec2(1, 1), 0);
    slot = plot;
}

// Gives nullptr for a position outside the rows as well as for a cell without a plot.
GameObject* EditorController::PlotOn(Vec2Int gridPosition) const {
    if (gridPosition.x < 0 || static_cast<size_t>(gridPosition.x) >= _plotObjects.size()) return nullptr;
    const auto& row = _plotObjects[static_cast<size_t>(gridPosition.x)];
    if (gridPosition.y < 0 || static_cast<size_t>(gridPosition.y) >= row.size()) return nullptr;
    return row[static_cast<size_t>(gridPosition.y)].Get();
}

// --- modes and codes -------------------------------------------------------------------------------

void EditorController::ChangeBuildMode(int32_t mode) {
    // Choosing the mode already in force keeps the markers, so going from path 1 to path 2 leaves
    // both sets on the screen.
    if (mode == _buildMode) return;
    _buildMode = mode;
    RemoveTemporaryObjects();
}

void EditorController::ChooseObjectType(BlockType type) {
    Log::Info("Choose: " + NameOrNumber(type));
    ChangeBuildMode(MODE_OBJECT);
    _currentBlockType = type;
}

void EditorController::PathButtonClicked(int32_t number) {
    // The chosen block code is left alone while paths are drawn, so a digit key pressed afterwards
    // still steps on from it.
    ChangeBuildMode(MODE_PATH);
    _pathNumber = number;
    Log::Info("Path Number = " + std::to_string(number));
    if (number >= 1 && number <= LevelData::PATHS_COUNT) _levelData.Path(number).clear();
}

// For family 3, whose codes are 231 to 233: 231 gives 232, 233 goes back to 231, and 212, being
// another family's, gives 231.
BlockType EditorController::NextTowerCode(int32_t family, BlockType current) {
    const int32_t first = FamilyFirstCode(family);
    const int32_t code = static_cast<int32_t>(current);
    if (code < first || code >= first + LEVELS_PER_FAMILY) return static_cast<BlockType>(first);
    return static_cast<BlockType>(code == first + LEVELS_PER_FAMILY - 1 ? first : code + 1);
}

void EditorController::SelectTowerFamily(int32_t family) {
    // Worked out from the code chosen so far, so it has to come before _currentBlockType is
    // overwritten.
    const BlockType next = NextTowerCode(family, _currentBlockType);
    ChangeBuildMode(MODE_OBJECT);
    _currentBlockType = next;
    Log::Info("Selected " + NameOrNumber(next));
}

// --- clicks ----------------------------------------------------------------------------------------

void EditorController::GridClicked(Vec3 cellPosition, Vec3 /*clickPosition*/, Vec2Int gridPosition,
                                   BlockType /*type*/) {
    const int32_t code = static_cast<int32_t>(_currentBlockType);
    // Path mode is tested first because a tower or cell code may still be chosen from before; in
    // this mode it only appears in the log.
    if (_buildMode == MODE_PATH) {
        Log::Info("Grid clicked " + NameOrNumber(_currentBlockType) + " " + ToString(gridPosition));
        if (GameObject* marker = InstantiateNamed(scene(), _temporaryObjectPrefab, cellPosition))
            _temporaryObjects.emplace_back(marker);
        // Cells are recorded in the order of the clicks, and a cell clicked twice is recorded
        // twice.
        if (_pathNumber >= 1 && _pathNumber <= LevelData::PATHS_COUNT)
            _levelData.Path(_pathNumber).push_back(gridPosition);
        // The new cell may be the first that gives a start its direction.
        FaceStartPoints();
    } else if (_buildMode == MODE_OBJECT && IsTowerCode(code)) {
        PlaceTower(code, gridPosition);
    } else if (_buildMode == MODE_OBJECT) {
        PlaceCell(code, gridPosition);
    } else {
        Log::Error("Wrong");
    }
}

void EditorController::PlaceTower(int32_t code, Vec2Int gridPosition) {
    LevelBuilder2d* builder = _builder.Get();
    if (!builder) return;
    // Code 232 gives kind (232 - 200) / 10 = 3, and 232 % 10 = 2 is the level passed to the
    // builder.
    const auto kind = static_cast<TowerTypes>((code - 200) / 10);
    // A kind the tower tables do not have gets no object, and so no record either: the file must
    // not name a tower the game cannot build.
    TowerController* tower = builder->AddTower(kind, code % 10, gridPosition, true);
    if (!tower) return;
    // Object and record entry are added together at the ends of their lists, where RemoveLastTower
    // takes one from each.
    _towerObjects.emplace_back(&tower->gameObject());
    _levelData.towers.push_back(TowerObject{gridPosition, kind});
}

// Puts one code into the record and swaps the cell's object to match. The record changes even when
// there is no builder or no slot to show it.
void EditorController::PlaceCell(int32_t code, Vec2Int gridPosition) {
    const int32_t row = gridPosition.x;
    const int32_t column = gridPosition.y;
    // The row is checked before the column, because the row's width can only be read from a row
    // that exists.
    if (row < 0 || row >= _levelData.Height() || column < 0 ||
        column >= static_cast<int32_t>(_levelData.field[static_cast<size_t>(row)].cells.size())) {
        Log::Error("Editor: cell " + ToString(gridPosition) + " lies outside the level");
        return;
    }
    // Stays null where the grid of objects does not reach, as after a level that could not be
    // drawn.
    Ref<GameObject>* slot = nullptr;
    if (static_cast<size_t>(row) < _gameObjectsGrid.size() &&
        static_cast<size_t>(column) < _gameObjectsGrid[static_cast<size_t>(row)].size())
        slot = &_gameObjectsGrid[static_cast<size_t>(row)][static_cast<size_t>(column)];
    if (slot) {
        // The old object goes before the new one is built, so that two never share the cell.
        if (GameObject* old = slot->Get()) scene().Destroy(old);
        slot->Reset();
    }
    _levelData.field[static_cast<size_t>(row)].cells[static_cast<size_t>(column)] = code;
    // Only a picture: the cell stays free in the record and empty in the grid of cell objects.
    ShowPlot(gridPosition, code == 0);
    // A free cell has no object to build: its slot stays empty and the plot alone shows it.
    if (code == 0) return;
    if (LevelBuilder2d* builder = _builder.Get()) {
        GameObject* object = builder->BuildCell(code, gridPosition);
        if (slot) *slot = object;
    }
    // The new cell may be a start or a road beside one. Record and slot are both filled by now,
    // and the turning reads both.
    FaceStartPoints();
}

// --- removing --------------------------------------------------------------------------------------

void EditorController::RemoveTemporaryObjects() { DestroyAll(scene(), _temporaryObjects); }

// Record and picture are checked for emptiness separately, so an empty list on one side does not
// stop the other from losing its last entry.
void EditorController::RemoveLastDecorationObject() {
    if (!_levelData.objects.empty()) _levelData.objects.pop_back();
    if (!_decorationObjects.empty()) {
        if (GameObject* o = _decorationObjects.back().Get()) scene().Destroy(o);
        _decorationObjects.pop_back();
    }
}

// The record is emptied along with the pictures; otherwise the decorations would come back from
// the saved file.
void EditorController::RemoveAllDecorationObjects() {
    _levelData.objects.clear();
    DestroyAll(scene(), _decorationObjects);
}

void EditorController::RemoveLastTower() {
    if (!_levelData.towers.empty()) _levelData.towers.pop_back();
    if (!_towerObjects.empty()) {
        if (GameObject* o = _towerObjects.back().Get()) scene().Destroy(o);
        _towerObjects.pop_back();
    }
}

void EditorController::RemoveAllTowers() {
    _levelData.towers.clear();
    DestroyAll(scene(), _towerObjects);
}

// --- saving ----------------------------------------------------------------------------------------

std::filesystem::path EditorController::SavePath() {
    // The empty path is the sign Save recognises as having nowhere to write.
    if (!Services::IsInstalled()) return {};
    return Services::Current().DataFolder() / SAVE_FILE;
}

std::filesystem::path EditorController::GetSaveFile() const {
    return _saveFile.empty() ? SavePath() : _saveFile;
}

void EditorController::Notice(std::string text) {
    // The text is moved into the member first, so from here on _lastNotice has to be used instead
    // of the parameter.
    _lastNotice = std::move(text);
    NoticeLine::Show(scene(), _lastNotice, {NoticeLine::SHOW_SECONDS, _noticeBottom});
}

bool EditorController::Save() {
    std::string text;
    try {
        // The whole text is made before any file is touched, so a record that cannot be written as
        // JSON costs nothing on disk.
        text = LevelDataToJsonText(_levelData);
    } catch (const std::exception& e) {
        Log::Error(std::string("Editor: the level cannot be saved: ") + e.what());
        Notice(UiText::Localised("editor_not_saved") + " " + e.what());
        return false;
    }
    Log::Info(text);
    const std::filesystem::path path = GetSaveFile();
    if (path.empty()) {
        Log::Error("Editor: the level cannot be saved: the program has no data folder");
        Notice(UiText::Localised("editor_not_saved"));
        return false;
    }
    if (const IoResult result = FileIO::WriteAtomically(path, text); !result) {
        Log::Error("Editor: the level cannot be saved: " + result.error);
        Notice(UiText::Localised("editor_not_saved") + " " + result.error);
        return false;
    }
    Log::Info("Editor: level saved to " + path.string());
    Notice(UiText::Localised("editor_saved") + " " + path.string());
    return true;
}

// False can also mean that the file was saved but not played. The checker reads the file just
// written, so it judges what the game would load.
bool EditorController::SaveAndPlay() {
    if (!Save()) return false;
    // What the checker refuses is not played: the editor stays, saying why.
    if (const std::optional<std::string> problems = LevelFileProblemsNotice(GetSaveFile())) {
        // Takes the place of the notice that the save succeeded.
        Notice(*problems);
        return false;
    }
    // The session has to be filled before LoadScene, since it carries the file to the game scene
    // and back to OpenLevel.
    GameSession& session = scene().Module<GameSession>();
    session.levelFile = GetSaveFile();
    // The waves follow the level number: an opened level keeps its own, a blank one plays as level 1.
    session.selectedLevel = _level != 0 ? _level : 1;
    session.playTest = true;
    // A file the designer named plays under that name; the editor's own file as a custom level.
    session.playTestName = _saveFile.empty() ? std::string() : _saveFile.stem().string();
    scene().LoadScene(GAME_SCENE_INDEX);
    return true;
}

std::string EditorController::StatusText() const {
    std::string status;
    if (_buildMode == MODE_PATH) {
        status = UiText::Localised("editor_path") + " " + std::to_string(_pathNumber);
        // A path number outside 1 to PATHS_COUNT shows the number alone, because the record has no
        // such path to count.
        if (_pathNumber >= 1 && _pathNumber <= LevelData::PATHS_COUNT)
            status += ": " + std::to_string(_levelData.Path(_pathNumber).size()) + " " +
                      UiText::Localised("editor_cells");
    } else if (_buildMode == MODE_OBJECT) {
        status = UiText::Localised("editor_code") + " " + EditorCaption(_currentBlockType);
        const auto code = static_cast<int32_t>(_currentBlockType);
        if (IsTowerCode(code))
            status += "   " + UiText::Localised("editor_tower_level") + " " + std::to_string(code % 10);
    } else {
        status = UiText::Localised("editor_choose");
    }
    return status;
}

// --- keys ------------------------------------------------------------------------------------------

void EditorController::Update() { HandleKeys(); }

// The Shift pairs are tested before the plain keys, because a plain Q or W test is also true with
// Shift held: the other way round, Shift+W would remove one tower instead of all.
void EditorController::HandleKeys() {
    const Input& input = scene().Module<Input>();
    const bool shift = input.GetKey("LeftShift");
    if (shift && input.GetKeyDown("S")) {
        Save();
        return;
    }
    if (shift && input.GetKeyDown("Q")) {
        RemoveAllDecorationObjects();
        return;
    }
    if (input.GetKeyDown("Q")) {
        RemoveLastDecorationObject();
        return;
    }
    if (shift && input.GetKeyDown("W")) {
        RemoveAllTowers();
        return;
    }
    if (input.GetKeyDown("W")) {
        RemoveLastTower();
        return;
    }
    if (shift && input.GetKeyDown("P")) {
        SaveAndPlay();
        return;
    }
    // From here on nothing returns, so keys pressed in the same frame all act in this order. With
    // Z and 1 together, path 1 is cleared and then a tower code is chosen, leaving object mode.
    if (input.GetKeyDown("Space")) ChooseObjectType(BlockType::None);
    for (int32_t i = 0; i < LevelData::PATHS_COUNT; ++i)
        if (input.GetKeyDown(PATH_KEYS[i])) PathButtonClicked(i + 1);
    // Families start at 1 to suit FamilyFirstCode, hence the - 1 for the key table.
    for (int32_t family = 1; family <= FAMILY_COUNT; ++family)
        if (input.GetKeyDown(FAMILY_KEYS[family - 1])) SelectTowerFamily(family);
}

}  // namespace pellora
