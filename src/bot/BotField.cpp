/*
 * Turns a running level into the tables the bot plans with. Read loads the routes first, then the
 * field's size, and the waves last, because matching spawners to routes needs both the routes and
 * the cell positions. The per-cell functions combine the stored dimensions with the snapshot they
 * are given, so they depend on an earlier successful Read.
 */
#include "bot/BotField.h"

#include <cmath>

#include "content/LevelSnapshot.h"
#include "enemies/EnemySpawner.h"
#include "enemies/WavesBuilder.h"
#include "game/GameController.h"
#include "level/LevelReader.h"
#include "level/LevelRoutes.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/storage/Resources.h"
#include "towers/TowersKeeper.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameSession.h"

namespace pellora {

bool IsShootingTower(TowerTypes kind) {
    return kind == TowerTypes::Simple || kind == TowerTypes::Rocket || kind == TowerTypes::Laser;
}

bool BotField::Read(Scene& scene) {
    _level = scene.Module<GameSession>().selectedLevel;
    const GameController* controller = scene.FindObjectOfType<GameController>();
    if (!controller) return false;
    _kindsOpened = Constants::GetTowerOpened(_level);
    ReadRoads();
    _rows = controller->GetTowersKeeper()->Rows();
    _columns = controller->GetTowersKeeper()->Columns();
    _levelSize = controller->GetLevelSize();
    ReadWaves(scene, !controller->UsesOnlyOneSpawnPointAtOnce());
    return true;
}

void BotField::ReadRoads() {
    _routes.clear();
    const LevelData data = LevelReader::ReadLevelText(Resources::LoadText(LevelReader::ResourceName(_level)),
                                                      LevelReader::ResourceName(_level));
    // Empty paths are skipped, so a route's index can differ from its path number: with only paths
    // 1 and 3 filled, path 3 becomes route 1.
    for (int32_t n = 1; n <= LevelData::PATHS_COUNT; ++n)
        if (!data.Path(n).empty()) _routes.push_back(data.Path(n));
}

// Depends on the level size that Read stores, which is why Read sets it before calling ReadWaves.
Vec3 BotField::CellCentreOf(Vec2Int cell) const {
    return CellCentre(LevelPositionOf(_levelSize.x, _levelSize.y), cell);
}

void BotField::ReadWaves(Scene& scene, bool everySpawner) {
    // Which route a wave takes: every route on the levels that send each wave from all start
    // points, otherwise the start points take turns in the order the field lists them.
    std::vector<size_t> routeOfSpawner;
    for (EnemySpawner* spawner : scene.FindObjectsOfType<EnemySpawner>()) {
        const Vec3 at = spawner->transform().position();
        // A spawner belongs to the route whose first cell is nearest, by horizontal plus vertical
        // distance; on a tie the earlier route stays.
        size_t nearest = 0;
        float best = 1e30f;
        for (size_t route = 0; route < _routes.size(); ++route) {
            const Vec3 first = CellCentreOf(_routes[route].front());
            const float d = std::abs(first.x - at.x) + std::abs(first.y - at.y);
            if (d < best) {
                best = d;
                nearest = route;
            }
        }
        routeOfSpawner.push_back(nearest);
    }
    // With one spawner or none there are no turns to take; this also keeps the remainder below
    // from dividing by zero.
    const bool everyRoute = everySpawner || routeOfSpawner.size() <= 1;
    WavesBuilder builder(_level);
    const int32_t count = builder.GetWavesCount();
    _waveRoutes.assign(static_cast<size_t>(count) + 1, {});
    _waves.assign(static_cast<size_t>(count) + 1, Wave{});
    for (int32_t n = 1; n <= count; ++n) {
        _waves[static_cast<size_t>(n)] = builder.CreateWave(n);
        if (everyRoute) {
            for (size_t route = 0; route < _routes.size(); ++route)
                _waveRoutes[static_cast<size_t>(n)].push_back(route);
        } else {
            // Waves count from 1, hence n - 1: with two spawners, waves 1 and 3 take the first
            // one's route and wave 2 the second's.
            _waveRoutes[static_cast<size_t>(n)].push_back(
                routeOfSpawner[static_cast<size_t>(n - 1) % routeOfSpawner.size()]);
        }
    }
}

std::vector<bool> BotField::FreeBuildCells(const LevelSnapshot& level) const {
    std::vector<bool> free(static_cast<size_t>(_rows * _columns), false);
    // The result keeps its full size even when no level runs, so callers can still index it by
    // cell.
    if (!level.running) return free;
    for (int32_t row = 0; row < _rows; ++row) {
        for (int32_t column = 0; column < _columns; ++column) {
            const Vec2Int cell{row, column};
            free[static_cast<size_t>(Index(cell))] =
                level.IsPlot(cell) && !IsRefused(cell) && !level.TowerAt(cell);
        }
    }
    return free;
}

// Refused cells are not filtered here: a tower that would not sell still shoots and must count.
BotField::Layout BotField::CurrentLayout(const LevelSnapshot& level) const {
    Layout layout(static_cast<size_t>(_rows * _columns), TowerTypes::None);
    for (int32_t row = 0; row < _rows; ++row) {
        for (int32_t column = 0; column < _columns; ++column) {
            if (const TowerSnapshot* t = level.TowerAt({row, column}))
                layout[static_cast<size_t>(Index({row, column}))] = t->type;
        }
    }
    return layout;
}

}  // namespace pellora
