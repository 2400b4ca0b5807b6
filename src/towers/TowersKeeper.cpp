/*
 * Keeps a grid of references to towers and calls the virtual UpdateTowers after each addition or
 * removal. Positions are (row, column), so their x is checked against _rows and y against
 * _columns, while the constructor's size is (columns, rows).
 */
#include "towers/TowersKeeper.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "towers/TowerController.h"

namespace pellora {

TowersKeeper::TowersKeeper(Vec2Int levelSize) {
    if (levelSize.x < 0 || levelSize.y < 0)
        Log::Error("tower registry: level size " + ToString(levelSize) + " is negative; using an empty grid");
    // Clamped before the casts to size_t, where a negative number would turn into an enormous one.
    _columns = std::max(0, levelSize.x);
    _rows = std::max(0, levelSize.y);
    _gameObjectsGrid.assign(static_cast<size_t>(_rows),
                            std::vector<Ref<TowerController>>(static_cast<size_t>(_columns)));
}

bool TowersKeeper::IsInside(Vec2Int p) const { return p.x >= 0 && p.x < _rows && p.y >= 0 && p.y < _columns; }

// Does no bounds check: callers must have tested IsInside or loop within Rows and Columns.
TowerController* TowersKeeper::At(int32_t row, int32_t column) const {
    return _gameObjectsGrid[static_cast<size_t>(row)][static_cast<size_t>(column)].Get();
}

void TowersKeeper::AddTowerToTowersArray(TowerController* tower, Vec2Int arrayIndex) {
    if (IsInside(arrayIndex)) {
        _gameObjectsGrid[static_cast<size_t>(arrayIndex.x)][static_cast<size_t>(arrayIndex.y)] = tower;
    } else {
        Log::Error("tower registry: grid position " + ToString(arrayIndex) + " is outside the level of " +
                   std::to_string(_rows) + " rows and " + std::to_string(_columns) + " columns");
    }
    UpdateTowers();
}

void TowersKeeper::RemoveTowerFromTowersArray(TowerController* towerToRemove) {
    bool removed = false;
    for (auto& row : _gameObjectsGrid) {
        for (auto& cell : row) {
            // The null test matters because an empty cell also yields nullptr, so a null argument
            // would match the first empty cell.
            if (towerToRemove && cell.Get() == towerToRemove) {
                cell.Reset();
                removed = true;
                break;
            }
        }
        if (removed) break;
    }
    UpdateTowers();
}

TowerController* TowersKeeper::GetTower(Vec2Int gridPosition) const {
    return IsInside(gridPosition) ? At(gridPosition.x, gridPosition.y) : nullptr;
}

}  // namespace pellora
