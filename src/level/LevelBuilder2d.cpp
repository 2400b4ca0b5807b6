/*
 * Builds the playing field in one pass over the level's rows and then places the towers from its
 * record. BuildLevel first fixes the level's corner and the template overrides, which every later
 * conversion and single-cell build relies on, so it has to run before AddTower or BuildCell can
 * hit the right place. Cell codes go through CreateObjectAtPosition, which picks an override or
 * the code's own rule; markers and tower codes call back into it for the road or ground beneath
 * them. Both ways of making a tower end in AddTowerAtWorldPosition, and the grid and delegate are
 * told of results as they appear.
 */
#include "level/LevelBuilder2d.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "enemies/EnemySpawner.h"
#include "level/CellRounding.h"
#include "level/LevelRoutes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "towers/TowerController.h"
#include "vocabulary/Constants.h"
#include "vocabulary/EnumNames.h"

namespace pellora {

namespace {

constexpr int32_t ROAD = static_cast<int32_t>(BlockType::Road);
constexpr int32_t GROUND = static_cast<int32_t>(BlockType::PlaceToBuild);
// Builds the same ground template as PlaceToBuild, though the level grid still receives the code
// 3.
constexpr int32_t GROUND_ALTERNATIVE = 3;
constexpr int32_t END_POINT = static_cast<int32_t>(BlockType::EndPoint);

// Tests a range, so the four start codes must stay one unbroken ascending run in BlockType;
// another code placed between them would be built as a start point.
bool IsStartPointCode(int32_t code) {
    return code >= static_cast<int32_t>(BlockType::StartPoint1) &&
           code <= static_cast<int32_t>(BlockType::StartPoint4);
}

std::string CellText(int32_t row, int32_t column) {
    return "(" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

// The object's own sprite wins over one in its children. The result is null when neither has one,
// so callers must check it.
SpriteRenderer* SpriteOf(GameObject& object) {
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) return sprite;
    return object.GetComponentInChildren<SpriteRenderer>(true);
}

// Makes child a child of parent and puts it at world position `world`: the parent's scale must
// not move it off its cell.
void AttachKeepingPlace(GameObject& child, GameObject& parent, Vec3 world) {
    child.transform().SetParent(&parent.transform(), true);
    child.transform().SetPosition(world);
}

}  // namespace

// Any horizontal part outweighs the vertical one, however small: (0.1, -5) gives 90. A zero vector
// gives 180, which differs from the 0 that markers keep when they have no route at all.
float LevelBuilder2d::FacingAngle(float x, float y) {
    if (x != 0.0f) return x > 0.0f ? 90.0f : 270.0f;
    return y >= 0.0f ? 180.0f : 0.0f;
}

LevelObjectsGrid LevelBuilder2d::BuildLevel(const LevelData& levelData,
                                            std::vector<Ref<GameObject>>* /*decorationObjectsList*/,
                                            std::vector<Ref<GameObject>>* towerObjectsList) {
    // A later pair for the same type replaces an earlier one. The list is emptied afterwards but
    // the dictionary stays, so a second build keeps the overrides and adds only pairs set since.
    for (const auto& pair : _gameObjectPrefabs)
        _gameObjectPrefabsDictionary[pair.type] = {pair.prefab, pair.isFlipped};
    _gameObjectPrefabs.clear();

    const int32_t height = static_cast<int32_t>(levelData.field.size());
    // Row 0 sets the width for the whole level: cells beyond it in a longer row are never visited,
    // and a shorter row is filled up with code 0 below.
    const int32_t width = height > 0 ? static_cast<int32_t>(levelData.field[0].cells.size()) : 0;
    if (width == 0) Log::Error("Level has no cells: nothing to build");
    // The size goes in as (columns, rows) while cells are addressed as (row, column). This must
    // precede the FillCell calls in the loop, which write into the new grid.
    if (LevelGrid) LevelGrid->GenerateGrid({width, height});

    LevelObjectsGrid result(static_cast<size_t>(height),
                            std::vector<Ref<GameObject>>(static_cast<size_t>(width)));
    // Set before the routes and the cells, since both are laid out from this corner.
    _levelPosition = LevelPositionOf(width, height);

    try {
        _routes = BuildLevelRoutes(levelData, _levelPosition);
    } catch (const std::out_of_range& e) {
        // Without routes the start points are built as plain road: no spawner that could never send.
        Log::Error(std::string("Routes not built: ") + e.what());
        _routes.clear();
    }

    bool shortRowReported = false;
    // A negative count would shrink the loop instead of widening it: with -1 it would run from row
    // 1 to height - 2 and leave out the level's border cells.
    const int32_t a = std::max(0, _additionalCellsCount);
    for (int32_t row = -a; row < height + a; ++row) {
        for (int32_t column = -a; column < width + a; ++column) {
            const Vec3 position = CellCentre(_levelPosition, {row, column});
            const bool inside = row >= 0 && row < height && column >= 0 && column < width;

            int32_t code = 0;
            if (inside) {
                const auto& cells = levelData.field[static_cast<size_t>(row)].cells;
                // A missing cell keeps code 0: no object is built and the grid records it as free
                // ground. Only the first one found is logged, so a level with many short rows
                // gives a single line.
                if (column < static_cast<int32_t>(cells.size())) {
                    code = cells[static_cast<size_t>(column)];
                } else if (!shortRowReported) {
                    Log::Error("Row " + std::to_string(row) + " has " + std::to_string(cells.size()) +
                               " cells, row 0 has " + std::to_string(width) +
                               ": the missing cells are left empty");
                    shortRowReported = true;
                }
            }

            std::shared_ptr<PathFinder> route;
            int32_t buildCode = code;
            if (inside) {
                // The index is checked against the routes really built, because the list is empty
                // after a failed BuildLevelRoutes; route then stays null and the checks below
                // decide what to build.
                if (auto index = Constants::RouteIndexOfCode(code);
                    index && *index < static_cast<int32_t>(_routes.size()))
                    route = _routes[static_cast<size_t>(*index)];
                // A spawner needs a first move point; the end marker copes with any route (one
                // of fewer than two points has no last move and leaves it facing up).
                if (Constants::IsRouteCode(code) && code != END_POINT &&
                    (!route || route->MaxNumber() == 0)) {
                    // A start point without a route (or a code 14 to 19, which has none) would
                    // hold back every wave handed to it; the enemies' road is all that is built.
                    Log::Error("Start point code " + std::to_string(code) + " at " + CellText(row, column) +
                               " has no route: built as road");
                    buildCode = ROAD;
                    route.reset();
                } else if (code == END_POINT && !route) {
                    Log::Error("End point at " + CellText(row, column) +
                               " has no route to face: built unturned");
                }
            }

            // Unmerged, so a start or end cell yields two separate objects, and the result holds
            // the marker while the road under it stands on its own in the scene.
            GameObject* object = CreateObjectAtPosition(buildCode, position, route, false);
            if (inside) {
                result[static_cast<size_t>(row)][static_cast<size_t>(column)] = object;
                // The grid gets the level's own code, not buildCode: a start point that was built
                // as road is still recorded as a start point.
                if (LevelGrid) LevelGrid->FillCell({row, column}, code);
            }
        }
    }

    // These come after all cells, so the grid is fully written when the delegate hears of them.
    // Towers made from cell codes were reported during the loop and are not added to
    // towerObjectsList.
    for (const TowerObject& record : levelData.towers) {
        const Vec2Int at = record.position;
        // x is the row and y the column, hence x against height. AddTower does no range check of
        // its own.
        if (at.x < 0 || at.x >= height || at.y < 0 || at.y >= width) {
            Log::Error("Tower " + NameOrNumber(record.type) + " at " + CellText(at.x, at.y) +
                       " lies outside the level: not built");
            continue;
        }
        TowerController* tower = AddTower(record.type, 1, at, true);
        if (!tower) continue;
        if (Delegate) Delegate->TowerWasBuilt(tower, at);
        if (towerObjectsList) towerObjectsList->push_back(&tower->gameObject());
    }

    if (Delegate) Delegate->LevelBuildingFinished();
    return result;
}

TowerController* LevelBuilder2d::AddTower(TowerTypes towerType, int32_t level, Vec2Int gridPosition,
                                          bool activate) {
    const Vec2Int size = TowersHelper::GetSize(towerType);
    // Half the footprint beyond one cell, so that gridPosition ends up as its bottom-right cell. A
    // 2 by 2 tower gets (0.5, 0.5), which moves it half a unit left and up from the cell's centre,
    // over that cell and its neighbours to the left, above and diagonally between them. A 1 by 1
    // tower is not moved.
    const Vec2 offset = (Vec2(static_cast<float>(size.x), static_cast<float>(size.y)) - Vec2(1, 1)) / 2.0f;
    return AddTowerAtWorldPosition(towerType, level, ConvertGridPositionToWorld(gridPosition, offset).xy(),
                                   activate);
}

GameObject* LevelBuilder2d::BuildCell(int32_t objectType, Vec2Int gridPosition) {
    return CreateObjectAtPosition(objectType, ConvertGridPositionToWorld(gridPosition, {0, 0}), nullptr,
                                  true);
}

Vec2Int LevelBuilder2d::ConvertWorldPositionToGridPositionInCells(Vec3 worldPoint) const {
    Log::Info("Level pos = " + ToString(_levelPosition));
    // Dropping the half unit matches cells centred on whole units. For a 5 by 5 level the corner
    // (-2.5, 2.5) becomes (-2, 2), so the world origin gives row 2 - 0 and column 0 + 2, the
    // middle cell (2, 2).
    const auto cornerY = static_cast<int32_t>(_levelPosition.y);  // truncates toward zero
    const auto cornerX = static_cast<int32_t>(_levelPosition.x);
    return {cornerY - RoundToCell(worldPoint.y), RoundToCell(worldPoint.x) - cornerX};
}

void LevelBuilder2d::SetLevelData(const LevelData& /*levelData*/) {}

GameObject* LevelBuilder2d::CreateObjectAtPosition(int32_t objectType, Vec3 currentPosition,
                                                   const std::shared_ptr<PathFinder>& pathFinder,
                                                   bool mergeToOneCell) {
    // Comes before the dictionary, so an override for code 0 has no effect.
    if (objectType == 0) return nullptr;

    GameObject* object = nullptr;
    // An override replaces the code's whole rule: a start or end code found here gets no road
    // beneath, no turn and no route, and merging does not apply. It also holds for the road or
    // ground that markers and tower cells ask for.
    if (auto it = _gameObjectPrefabsDictionary.find(static_cast<BlockType>(objectType));
        it != _gameObjectPrefabsDictionary.end()) {
        object = InstantiateTemplate(it->second.prefab);
        if (object && it->second.isFlipped) {
            if (SpriteRenderer* sprite = SpriteOf(*object)) sprite->flipX = !sprite->flipX;
            // The offset inside the cell is mirrored along with the picture: a template drawn 0.25
            // right of the centre ends up 0.25 left of it.
            Vec3 own = object->transform().localPosition();
            object->transform().SetLocalPosition({-own.x, own.y, own.z});
        }
    } else if (IsStartPointCode(objectType)) {
        // Markers and tower cells return here directly because they place themselves; falling
        // through would add the cell centre a second time.
        return CreateStartPoint(objectType, currentPosition, pathFinder, mergeToOneCell);
    } else if (objectType == GROUND || objectType == GROUND_ALTERNATIVE) {
        object = InstantiateTemplate(_ground);
    } else if (objectType == END_POINT) {
        return CreateEndPoint(currentPosition, pathFinder, mergeToOneCell);
    } else if (objectType == ROAD) {
        object = InstantiateTemplate(_road);
    } else {
        return CreateTowerCell(objectType, currentPosition, mergeToOneCell);
    }

    // A template's own position is its offset inside the cell. (A template chosen for a tower
    // code is placed the same way: nothing else would put it on its cell.)
    if (object) object->transform().SetLocalPosition(object->transform().localPosition() + currentPosition);
    return object;
}

GameObject* LevelBuilder2d::CreateStartPoint(int32_t objectType, Vec3 position,
                                             const std::shared_ptr<PathFinder>& route, bool merge) {
    float angle = 0.0f;
    // Facing the first move point away from the start: a path drawn in the editor may begin on
    // the start cell itself.
    for (int32_t k = 1; route && k <= route->MaxNumber(); ++k) {
        // Example: from a start at (-1.5, 0.5), a first point on the same spot is skipped and the
        // next at (-0.5, 0.5) gives (1, 0), so the marker turns to 90. Without a route, or with no
        // point off the start, the angle stays 0.
        const Vec3 next = route->GetMovePoint(k);
        if (next.x == position.x && next.y == position.y) continue;
        angle = FacingAngle(next.x - position.x, next.y - position.y);
        break;
    }

    GameObject* road = CreateObjectAtPosition(ROAD, position, route, false);
    GameObject* marker = InstantiateTemplate(startPoint);
    // Without the marker template the cell still gets its road, so the enemies' way has no gap.
    if (!marker) return road;
    marker->transform().SetRotation(angle);
    if (auto* spawner = marker->GetComponentInChildren<EnemySpawner>(true)) {
        // The route is shared with the builder's own list. From BuildCell it is null, so a marker
        // redrawn that way has a spawner without move points.
        spawner->SetMovePointsKeeper(route);
    } else {
        Log::Error("Start point template \"" + startPoint + "\" has no enemy spawner (code " +
                   std::to_string(objectType) + ")");
    }

    // Read before attaching, while the local position is still the template's offset inside the
    // cell; under a parent it would be relative to that parent.
    const Vec3 world = marker->transform().localPosition() + position;
    if (merge && road) {
        AttachKeepingPlace(*marker, *road, world);
        return road;
    }
    marker->transform().SetLocalPosition(world);
    return marker;
}

GameObject* LevelBuilder2d::CreateEndPoint(Vec3 position, const std::shared_ptr<PathFinder>& route,
                                           bool merge) {
    float angle = 0.0f;
    if (route) {
        const Vec3 last = route->GetLastMoveDirection().Normalized();
        // The direction is negated so the marker faces the arriving enemies: a last move to the
        // right, (1, 0), gives (-1, 0) and an angle of 270.
        angle = FacingAngle(-last.x, -last.y);
    }

    GameObject* road = CreateObjectAtPosition(ROAD, position, route, false);
    GameObject* marker = InstantiateTemplate(endPoint);
    if (!marker) return road;
    marker->transform().SetRotation(angle);

    const Vec3 world = marker->transform().localPosition() + position;
    if (merge && road) {
        AttachKeepingPlace(*marker, *road, world);
        return road;
    }
    marker->transform().SetLocalPosition(world);
    return marker;
}

GameObject* LevelBuilder2d::CreateTowerCell(int32_t objectType, Vec3 position, bool merge) {
    Log::Error("Towers not allowed");
    Log::Info("Trying to build tower. Object Type = " + NameOrNumber(static_cast<BlockType>(objectType)));
    // Laid first, so each failure below can still return a cell with ground on it.
    GameObject* ground = CreateObjectAtPosition(GROUND, position, nullptr, false);

    const auto code = Constants::DecodeTowerCode(objectType);
    const auto kind = code ? static_cast<TowerTypes>(code->kind) : TowerTypes::None;
    if (!code || BuildTowersHelper.GetTowerPrefab(kind).empty()) {
        Log::Error("Cell code " + std::to_string(objectType) + " is no tower that can be built: ground only");
        return ground;
    }

    const Vec2Int size = TowersHelper::GetSize(kind);
    const Vec2 towerPosition =
        position.xy() + (Vec2(static_cast<float>(size.x), static_cast<float>(size.y)) - Vec2(1, 1)) / 2.0f;
    TowerController* tower = AddTowerAtWorldPosition(kind, code->level, towerPosition, true);
    if (!tower) return ground;
    // Runs for BuildCell as well as for BuildLevel, so a delegate also hears of a tower made by a
    // single-cell redraw.
    if (Delegate) Delegate->TowerWasBuilt(tower, CellOfCentre(position));
    if (merge && ground) {
        // The tower's world position is taken before it gets its parent, which keeps the shift for
        // its footprint.
        AttachKeepingPlace(tower->gameObject(), *ground, tower->transform().position());
        return ground;
    }
    return &tower->gameObject();
}

Vec2Int LevelBuilder2d::CellOfCentre(Vec3 cellCentre) const {
    // The inverse of the cell centre formula; lround absorbs small float errors. With a width of 4
    // the corner is at x = -2, so a centre at x = -0.5 gives -0.5 + 2 - 0.5 = 1, column 1.
    return {static_cast<int32_t>(std::lround(_levelPosition.y - 0.5f - cellCentre.y)),
            static_cast<int32_t>(std::lround(cellCentre.x - _levelPosition.x - 0.5f))};
}

Vec3 LevelBuilder2d::ConvertGridPositionToWorld(Vec2Int gridPosition, Vec2 offset) const {
    // The column (y) runs along world x and the row (x) down world y, hence the swap and the minus
    // sign.
    return {_levelPosition.x + static_cast<float>(gridPosition.y) + 0.5f - offset.x,
            _levelPosition.y - static_cast<float>(gridPosition.x) - 0.5f + offset.y, 0.0f};
}

TowerController* LevelBuilder2d::AddTowerAtWorldPosition(TowerTypes towerType, int32_t level, Vec2 position,
                                                         bool activate) {
    const std::string& prefab = BuildTowersHelper.GetTowerPrefab(towerType);
    if (prefab.empty()) {
        Log::Error("No tower template for kind " + NameOrNumber(towerType));
        return nullptr;
    }
    GameObject* object = scene().Instantiate(prefab, Vec3(position.x, position.y, 0.0f));
    if (!object) return nullptr;  // the engine has said which template is missing
    auto* tower = object->GetComponent<TowerController>();
    if (!tower) {
        Log::Error("Tower template \"" + prefab + "\" has no TowerController");
        // An object without the component is removed again, so a failed call leaves no stray
        // object on the field.
        scene().Destroy(object);
        return nullptr;
    }
    // Levels of 1 and below leave the tower as its template made it. The upgrade precedes
    // activation, so the tower becomes active already at its level.
    if (level >= 2) tower->Upgrade(level);
    if (activate) tower->Activate();
    return tower;
}

GameObject* LevelBuilder2d::InstantiateTemplate(const std::string& templateName) {
    if (templateName.empty()) {
        Log::Error("Level builder: a cell template is not set");
        return nullptr;
    }
    const Template* build = Templates::Find(templateName);
    if (!build) {
        Log::Error("Level builder: no template named \"" + templateName + "\"");
        return nullptr;
    }
    // No position is passed: callers read the template's own position from the new object as its
    // offset and add the cell centre to it.
    return scene().Instantiate(*build);
}

}  // namespace pellora
