// One frame of a busy level: four routes with their spawners, 60 towers of all kinds and a given
// number of live enemies, with the bullets and rockets they draw. The enemy count is held by
// sending a new enemy whenever one dies or gets through, spread over the four start points.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "content/enemies/EnemyTemplates.h"
#include "content/towers/TowerTemplates.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySpawner.h"
#include "enemies/IEnemyDelegate.h"
#include "level/LevelData.h"
#include "level/LevelRoutes.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "towers/BulletController.h"
#include "towers/BulletsPool.h"
#include "towers/TowerController.h"
#include "towers/TowersHelper.h"
#include "towers/TowersKeeperAutoUpgradeTowersAfterBuild.h"

namespace pellora {
namespace {

constexpr int32_t COLUMNS = 24;
constexpr int32_t ROWS = 16;
constexpr int TOWERS = 60;
constexpr float FRAME = 1.0f / 60.0f;
constexpr int32_t ENEMY_HEALTH = 400;  // towers kill some, most walk the whole way
// A route is about 26 units: 20 s at the normal speed. Sending a little faster than that spreads
// the wanted count along the routes and makes up for the kills and the quick Fast enemies.
constexpr float ROUTE_WALK_TIME = 20.0f;
constexpr float SEND_FASTER = 0.6f;

// Straight runs between corners, as (row, column) cells; the end cell is shared.
std::vector<Vec2Int> Path(std::initializer_list<Vec2Int> corners) {
    std::vector<Vec2Int> cells;
    const Vec2Int* previous = nullptr;
    for (const Vec2Int& corner : corners) {
        if (!previous) {
            cells.push_back(corner);
        } else {
            Vec2Int c = *previous;
            while (!(c == corner)) {
                c.x += (corner.x > c.x) - (corner.x < c.x);
                c.y += (corner.y > c.y) - (corner.y < c.y);
                cells.push_back(c);
            }
        }
        previous = &corner;
    }
    return cells;
}

LevelData MakeLevel() {
    LevelData level(COLUMNS, ROWS);
    level.path1 = Path({{0, 2}, {12, 2}, {12, 10}, {8, 10}, {8, 12}});
    level.path2 = Path({{0, 21}, {12, 21}, {12, 14}, {8, 14}, {8, 12}});
    level.path3 = Path({{15, 0}, {15, 8}, {9, 8}, {9, 11}, {8, 11}, {8, 12}});
    level.path4 = Path({{15, 23}, {15, 15}, {9, 15}, {9, 13}, {8, 13}, {8, 12}});
    for (int n = 1; n <= LevelData::PATHS_COUNT; ++n)
        for (Vec2Int cell : level.Path(n))
            level.field[size_t(cell.x)].cells[size_t(cell.y)] = int32_t(BlockType::Road);
    return level;
}

class CountingDelegate : public IEnemyDelegate {
public:
    int live = 0;
    void EnemyDead(Vec3, int32_t) override { --live; }
    void EnemyGone(int32_t) override { --live; }
};

class CombatLevel {
public:
    explicit CombatLevel(int enemies)
        : _target(enemies),
          _interval(SEND_FASTER * ROUTE_WALK_TIME / (static_cast<float>(enemies) / 4.0f)),
          _keeper(Vec2Int{COLUMNS, ROWS}) {
        RegisterEnemyTemplates();
        RegisterTowerTemplates();
        _scene.random().SetSeed(7);

        const LevelData level = MakeLevel();
        const Vec2 origin = LevelPositionOf(COLUMNS, ROWS);
        for (const auto& route : BuildLevelRoutes(level, origin)) {
            GameObject* start = _scene.Instantiate(EnemyTemplateNames::START_POINT, route->GetMovePoint(1));
            auto* spawner = start->GetComponent<EnemySpawner>();
            spawner->SetMovePointsKeeper(route);
            spawner->SetEnemyDelegate(&_delegate);
            _spawners.push_back(spawner);
        }
        _scene.Instantiate(EnemyTemplateNames::END_POINT, CellCentre(origin, {8, 12}));
        PlaceTowers(level, origin);

        // Until the field is full: at four times the speed, enemies spread along the routes.
        _scene.Tick(FRAME);  // spawners start and warm their pools
        _scene.time().SetTimeScale(4.0f);
        for (int i = 0; i < 60 * 12; ++i) Frame();
        _scene.time().SetTimeScale(1.0f);
        for (int i = 0; i < 120; ++i) Frame();
    }

    // One frame of the level, with the sending that keeps the enemy count.
    void Frame() {
        TopUp();
        _scene.Tick(FRAME);
        _scene.Module<Audio>().ClearPlays();  // the recorder would otherwise grow for ever
    }

    int Live() const { return _delegate.live; }
    int Bullets() const { return static_cast<int>(_scene.FindObjectsOfType<BulletController>().size()); }
    int TowersWithTarget() const {
        int n = 0;
        for (TowerController* t : _scene.FindObjectsOfType<TowerController>()) n += t->GetTarget() ? 1 : 0;
        return n;
    }

private:
    void PlaceTowers(const LevelData& level, Vec2 origin) {
        // Every free cell that touches a road, in reading order; then every k-th of them.
        std::vector<Vec2Int> sites;
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLUMNS; ++c) {
                if (level.Get(r, c) != int32_t(BlockType::None)) continue;
                bool touches = false;
                for (int dr = -1; dr <= 1 && !touches; ++dr)
                    for (int dc = -1; dc <= 1 && !touches; ++dc) {
                        const int rr = r + dr, cc = c + dc;
                        touches = rr >= 0 && rr < ROWS && cc >= 0 && cc < COLUMNS &&
                                  level.Get(rr, cc) == int32_t(BlockType::Road);
                    }
                if (touches) sites.push_back({r, c});
            }
        const TowersHelper helper;
        // A mix like a strong late game: mostly shooters, some upgrade towers between them.
        const TowerTypes kinds[] = {TowerTypes::Simple, TowerTypes::Rocket, TowerTypes::Simple,
                                    TowerTypes::Laser,  TowerTypes::Simple, TowerTypes::Upgrade};
        const size_t stride = sites.size() / TOWERS;
        for (int i = 0; i < TOWERS; ++i) {
            const Vec2Int cell = sites[size_t(i) * stride];
            GameObject* object =
                _scene.Instantiate(helper.GetTowerPrefab(kinds[i % 6]), CellCentre(origin, cell));
            auto* tower = object->GetComponent<TowerController>();
            tower->Activate();
            _keeper.AddTowerToTowersArray(tower, cell);
        }
    }

    void TopUp() {
        // Each start point sends at a rhythm that spreads the wanted count evenly along its route;
        // whoever died or got through is replaced.
        _sinceSent += _scene.time().deltaTime();
        if (_sinceSent < _interval) return;
        _sinceSent -= _interval;
        for (EnemySpawner* spawner : _spawners) {
            if (_delegate.live >= _target) break;
            const EnemyType type = (_sent % 5 == 4) ? EnemyType::Fast : EnemyType::Normal;
            if (GameObject* enemy =
                    spawner->GetEnemyBuilder()->CreateEnemy(type, ENEMY_HEALTH, 5, &_delegate)) {
                // Centre-line walking keeps every enemy on the road and in reach of the towers,
                // whichever walking mode the enemy templates choose.
                enemy->GetComponent<EnemyController>()->SetSimplePathFindingMode(true);
                ++_delegate.live;
                ++_sent;
            }
        }
    }

    CountingDelegate _delegate;  // before the scene: the enemies refer to it until the scene is gone
    Scene _scene;
    int _target;
    float _interval;
    float _sinceSent = 0.0f;
    std::vector<EnemySpawner*> _spawners;
    TowersKeeperAutoUpgradeTowersAfterBuild _keeper;
    int64_t _sent = 0;
};

void BM_CombatFrame(benchmark::State& state) {
    CombatLevel level(static_cast<int>(state.range(0)));
    int64_t enemies = 0, frames = 0;
    for (auto _ : state) {
        level.Frame();
        enemies += level.Live();
        ++frames;
    }
    state.counters["live_enemies"] = static_cast<double>(enemies) / static_cast<double>(frames);
    // What the last frame held: bullets and rockets in the air, towers busy (upgrade towers never are).
    state.counters["bullets_flying"] = level.Bullets();
    state.counters["towers_with_target"] = level.TowersWithTarget();
}

BENCHMARK(BM_CombatFrame)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Arg(1600)
    ->Arg(3200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pellora

BENCHMARK_MAIN();
