#pragma once

// Which tower stands on which cell of the level grid. Holds built towers only (never previews),
// by reference: the towers live in the scene, and a cell whose tower was destroyed counts as empty.
// After every addition and removal UpdateTowers() recomputes whatever depends on the layout.

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class TowerController;

class TowersKeeper {
public:
    // levelSize is (columns, rows).
    explicit TowersKeeper(Vec2Int levelSize);
    virtual ~TowersKeeper() = default;

    // arrayIndex is the grid position (row, column). A position outside the grid is refused with
    // an error line; the layout is recomputed all the same.
    void AddTowerToTowersArray(TowerController* tower, Vec2Int arrayIndex);
    // Clears the first cell (row by row, column by column) that holds the tower, then recomputes.
    void RemoveTowerFromTowersArray(TowerController* towerToRemove);
    // The tower on the cell, or nullptr (also for a position outside the grid).
    TowerController* GetTower(Vec2Int gridPosition) const;
    virtual void UpdateTowers() {}

    int32_t Rows() const { return _rows; }
    int32_t Columns() const { return _columns; }
    bool IsInside(Vec2Int gridPosition) const;

protected:
    TowerController* At(int32_t row, int32_t column) const;

private:
    int32_t _rows = 0;
    int32_t _columns = 0;
    // [row][column], row 0 at the top, column 0 at the left, as grid positions are.
    std::vector<std::vector<Ref<TowerController>>> _gameObjectsGrid;
};

}  // namespace pellora
