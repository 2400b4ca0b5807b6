// The built-in player going through every level (`pellora3 bot all`): how many seconds of game
// time one second of this machine plays, with the set-up and clean-up of each level included.
// Also a single short level, for a figure that is quick to repeat.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/BotCommand.h"
#include "platform/core/Log.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora {
namespace {

std::vector<int32_t> EveryLevel() {
    std::vector<int32_t> levels;
    for (int32_t level = 1; level <= 100; ++level) levels.push_back(level);
    for (int32_t level = 1001; level <= 1020; ++level) levels.push_back(level);
    return levels;
}

void PlayLevels(benchmark::State& state, const std::vector<int32_t>& levels) {
    Log::SetStderrLevel(LogLevel::Error);
    double gameSeconds = 0.0;
    int64_t won = 0, played = 0;
    for (auto _ : state) {
        // One progress for the whole run, as the command keeps it.
        const TemporaryFolder data("pellora-bench-bot");
        for (int32_t level : levels) {
            const BotResult result = RunBotLevel(level, 1, data.Path());
            gameSeconds += result.gameSeconds;
            won += result.won ? 1 : 0;
            ++played;
        }
    }
    state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["levels_won"] =
        benchmark::Counter(static_cast<double>(won), benchmark::Counter::kAvgIterations);
    state.counters["levels"] =
        benchmark::Counter(static_cast<double>(played), benchmark::Counter::kAvgIterations);
}

void BM_BotAll(benchmark::State& state) { PlayLevels(state, EveryLevel()); }
void BM_BotLevel10(benchmark::State& state) { PlayLevels(state, {10}); }

BENCHMARK(BM_BotAll)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_BotLevel10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pellora

BENCHMARK_MAIN();
