// A whole level of the game scene, headless, at speed 2 (time scale 4) with a fixed build of
// towers dragged from the bar: how many seconds of game time one second of this machine simulates.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/ui/GameHud.h"
#include "game/GameController.h"
#include "level/LevelRoutes.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/services/TestServices.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameSession.h"

namespace pellora {
namespace {

struct Placement {
    int kind;
    Vec2Int cell;
};

// Level 1: Simple towers at the turns of the route, each bought as soon as the gold allows.
const std::vector<Placement> BUILD = {
    {1, {2, 5}},  {1, {4, 3}}, {1, {2, 9}}, {1, {8, 11}}, {1, {2, 3}},
    {1, {2, 11}}, {1, {6, 9}}, {1, {4, 9}}, {1, {6, 3}},
};

void BM_WholeLevelAtSpeedTwo(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    RegisterGameScene();
    double gameSeconds = 0.0;
    int64_t frames = 0;
    int wins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TestServices services;
        Scene scene;
        scene.Module<GameSession>().selectedLevel = 1;
        HeadlessRunner runner(scene);
        InputDriver input(scene, runner);
        scene.LoadSceneNow(GAME_SCENE_INDEX);
        runner.Frames(1);
        auto* game = scene.FindObjectOfType<GameController>();
        const Vec2Int size = game->GetLevelSize();
        // The tutorial overlay of level 1 takes every press until it is tapped away.
        runner.Seconds(2.1);
        input.Click({640, 360});
        input.ClickObject(GameHudNames::SPEED_BUTTON);
        size_t next = 0;
        state.ResumeTiming();

        const double start = scene.time().time();
        while (!game->IsLevelOver() && runner.frames() < 60 * 60 * 30) {
            if (next < BUILD.size() && game->GetGold() >= 50) {
                const Placement& p = BUILD[next++];
                const Vec3 target =
                    CellCentre(LevelPositionOf(size.x, size.y), p.cell);  // a mouse drops where it points
                input.DragObjectToWorld(GameHudNames::TowerButton(p.kind), target, 6);
            }
            runner.Frames(10);
        }
        gameSeconds += scene.time().time() - start;
        frames += runner.frames();
        wins += game->GetLives() > 0 ? 1 : 0;
    }
    state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["won"] = benchmark::Counter(static_cast<double>(wins), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_WholeLevelAtSpeedTwo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pellora

BENCHMARK_MAIN();
