#pragma once

// Turns a level record into the playing field: one object per cell (ground, road, start and end
// markers), the routes the enemies walk, and the towers that stand on the field from the start.
// It also converts between grid positions (row, column) and world positions, and makes single
// towers on request (the controller builds the player's towers through it).
//
// The level is centred on the world origin: its top-left corner is (-width / 2, height / 2) and
// the cell (r, c) is centred at (corner.x + c + 0.5, corner.y - r - 0.5). With an even width or
// height the centres lie on half units.
//
// The owner sets LevelGrid, Delegate (the editor leaves it unset) and BuildTowersHelper before the
// first call; the templates are values of the builder's own template.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level/ILevelBuilderDelegate.h"
#include "level/ILevelGridGeneratable.h"
#include "level/LevelData.h"
#include "level/PathFinder.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "towers/TowersHelper.h"
#include "vocabulary/Enums.h"

namespace pellora {

class GameObject;
class TowerController;

// What to build for one cell code instead of the code's own rule. Templates are named.
struct LevelObjectPrefabAndIDPair {
    BlockType type = BlockType::None;
    std::string prefab;
    bool isFlipped = false;  // mirrored horizontally
};

struct LevelObjectPrefabWithSettings {
    std::string prefab;
    bool isFlipped = false;
};

// The object built for each cell, [row][column]; empty where nothing was built.
using LevelObjectsGrid = std::vector<std::vector<Ref<GameObject>>>;

class LevelBuilder2d : public Component {
public:
    LevelBuilder2d() = default;

    // Rotation of a start or end marker facing along (x, y), in the turns the art allows: 90 when
    // x > 0, 270 when x < 0, else 180 when y >= 0 and 0 when y < 0. Only the signs count.
    static float FacingAngle(float x, float y);

    // --- values the template sets (template names) ----------------------------------------------
    void SetGameObjectPrefabs(std::vector<LevelObjectPrefabAndIDPair> prefabs) {
        _gameObjectPrefabs = std::move(prefabs);
    }
    void AddGameObjectPrefab(LevelObjectPrefabAndIDPair prefab) {
        _gameObjectPrefabs.push_back(std::move(prefab));
    }
    void SetGround(std::string templateName) { _ground = std::move(templateName); }
    void SetRoad(std::string templateName) { _road = std::move(templateName); }
    void SetMovePoint(std::string templateName) { movePoint = std::move(templateName); }
    // The start marker carries an EnemySpawner, the end marker an EndPoint.
    void SetStartPoint(std::string templateName) { startPoint = std::move(templateName); }
    void SetEndPoint(std::string templateName) { endPoint = std::move(templateName); }

    // --- set by the owner ---------------------------------------------------------------------------
    // A grid that is a scene component is dropped when it is destroyed.
    InterfaceRef<ILevelGridGeneratable> LevelGrid;
    InterfaceRef<ILevelBuilderDelegate> Delegate;
    TowersHelper BuildTowersHelper;

    // Builds every cell, the routes and the record's towers, and returns the cell objects
    // [row][column]. decorationObjectsList is not used; when towerObjectsList is given, the object
    // of every tower built from the record's towers list is appended to it.
    LevelObjectsGrid BuildLevel(const LevelData& levelData,
                                std::vector<Ref<GameObject>>* decorationObjectsList = nullptr,
                                std::vector<Ref<GameObject>>* towerObjectsList = nullptr);

    // A new tower on the cell (row, column). activate false makes a preview that does not shoot.
    // nullptr (and an error line) for a kind without a template.
    TowerController* AddTower(TowerTypes towerType, int32_t level, Vec2Int gridPosition, bool activate);

    // The object for one cell with that code, for the editor's redraws. Start and end markers get
    // the angle 0 and no route; a marker or tower comes as the child of the road or ground under
    // it, and what is returned is that road or ground, so destroying it clears the whole cell.
    // nullptr for code 0.
    GameObject* BuildCell(int32_t objectType, Vec2Int gridPosition);

    // (row, column) of the world point, rounded as the level grid rounds (cells centred on whole
    // units), so it names the builder's cells exactly when the level's width and height are odd.
    // Logs "Level pos = ".
    Vec2Int ConvertWorldPositionToGridPositionInCells(Vec3 worldPoint) const;

    void SetAdditionalFakeCellsCount(int32_t count) { _additionalCellsCount = count; }
    // Accepted for the demo behind the menu; the builder keeps nothing of it.
    void SetLevelData(const LevelData& levelData);

    // --- state, for the owner and tests -------------------------------------------------------------
    Vec2 GetLevelPosition() const { return _levelPosition; }
    int32_t GetAdditionalFakeCellsCount() const { return _additionalCellsCount; }
    // The routes of the last BuildLevel, index 0 first.
    const std::vector<std::shared_ptr<PathFinder>>& GetRoutes() const { return _routes; }

private:
    // The object for one cell code at the cell centre `position`; nullptr when nothing is built.
    // With mergeToOneCell a marker or tower becomes the child of the road or ground under it.
    GameObject* CreateObjectAtPosition(int32_t objectType, Vec3 currentPosition,
                                       const std::shared_ptr<PathFinder>& pathFinder, bool mergeToOneCell);
    GameObject* CreateStartPoint(int32_t objectType, Vec3 position, const std::shared_ptr<PathFinder>& route,
                                 bool merge);
    GameObject* CreateEndPoint(Vec3 position, const std::shared_ptr<PathFinder>& route, bool merge);
    GameObject* CreateTowerCell(int32_t objectType, Vec3 position, bool merge);
    // The cell whose centre this is. Not ConvertWorldPositionToGridPositionInCells: with an even
    // width or height the centres lie on half units, which that rounding (shared with the grid)
    // puts into the next cell on the right or below.
    Vec2Int CellOfCentre(Vec3 cellCentre) const;
    // The cell centre moved by offset, with the offset's x negated.
    Vec3 ConvertGridPositionToWorld(Vec2Int gridPosition, Vec2 offset) const;
    TowerController* AddTowerAtWorldPosition(TowerTypes towerType, int32_t level, Vec2 position,
                                             bool activate);
    // An object from a named template, at the template's own position; nullptr (logged) when missing.
    GameObject* InstantiateTemplate(const std::string& templateName);

    std::vector<LevelObjectPrefabAndIDPair> _gameObjectPrefabs;
    std::string _ground;
    std::string _road;
    std::string movePoint;  // no operation reads it
    std::string startPoint;
    std::string endPoint;
    Vec2 _levelPosition{};
    int32_t _additionalCellsCount = 0;
    std::map<BlockType, LevelObjectPrefabWithSettings> _gameObjectPrefabsDictionary;
    std::vector<std::shared_ptr<PathFinder>> _routes;
};

}  // namespace pellora
