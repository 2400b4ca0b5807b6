#pragma once

// The built-in player's reading of the field. Once, when the level starts: its roads (the routes
// of the level file, in walking order), its size, the tower kinds it opens, the waves to come and
// which roads each takes, as the wave panel and the field tell a player. On every look: the level
// snapshot, with the plots the bot may still drop a tower on.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "enemies/Wave.h"
#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

class Scene;
struct LevelSnapshot;

// Whether the kind shoots (the Upgrade tower only raises the others).
bool IsShootingTower(TowerTypes kind);

class BotField {
public:
    // The kind on every cell of the field, row by row (None where no tower stands).
    using Layout = std::vector<TowerTypes>;

    // Reads the level the scene plays; false when no game runs.
    bool Read(Scene& scene);

    int32_t Level() const { return _level; }
    int32_t KindsOpened() const { return _kindsOpened; }
    int32_t Rows() const { return _rows; }
    int32_t Columns() const { return _columns; }
    int32_t Index(Vec2Int cell) const { return cell.x * _columns + cell.y; }
    // The cells of every route, in walking order.
    const std::vector<std::vector<Vec2Int>>& Routes() const { return _routes; }
    // [wave number]: the wave, and the routes it takes (entry 0 is unused).
    const std::vector<Wave>& Waves() const { return _waves; }
    const std::vector<std::vector<size_t>>& WaveRoutes() const { return _waveRoutes; }
    bool HasWave(int32_t n) const { return n >= 1 && static_cast<size_t>(n) < _waves.size(); }
    // The world point of a cell's centre.
    Vec3 CellCentreOf(Vec2Int cell) const;

    // A drop there did not build (or a sale did not sell): the bot leaves the cell alone.
    void Refuse(Vec2Int cell) { _refusedCells.insert({cell.x, cell.y}); }
    bool IsRefused(Vec2Int cell) const { return _refusedCells.contains({cell.x, cell.y}); }

    // Per cell, row by row: whether a tower may be dropped there now.
    std::vector<bool> FreeBuildCells(const LevelSnapshot& level) const;
    Layout CurrentLayout(const LevelSnapshot& level) const;

private:
    void ReadRoads();
    // Works out which waves take which route.
    void ReadWaves(Scene& scene, bool everyRoute);

    int32_t _level = 0;
    int32_t _kindsOpened = 1;
    int32_t _rows = 0, _columns = 0;
    Vec2Int _levelSize{};  // columns, rows, as the controller gives it
    std::vector<std::vector<Vec2Int>> _routes;
    std::vector<Wave> _waves;
    std::vector<std::vector<size_t>> _waveRoutes;
    std::set<std::pair<int32_t, int32_t>> _refusedCells;
};

}  // namespace pellora
