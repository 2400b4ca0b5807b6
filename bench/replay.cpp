// Records and their replays: a level won by the built-in player (level 50, about ten minutes of
// game time at its fast speed) is recorded once; then how long a headless replay of it takes with
// every check compared (what `replay --verify` and the resume do), and how big the record is.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <ostream>
#include <streambuf>

#include "app/ReplayCommand.h"
#include "app/replay/ReplayRecord.h"
#include "platform/core/Log.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/RecordedBotGame.h"

namespace pellora {
namespace {

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

void BM_ReplayLevel50(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    const TemporaryFolder data("pellora-bench-replay");
    const test::RecordedBotGame game = test::PlayRecordedBotGame(50, 1, data.Path());
    const ReplayRecord record = ReadReplay(game.file);
    NullBuffer nothing;
    std::ostream out(&nothing);
    int failures = 0;
    for (auto _ : state) failures += RunReplay(record, true, out, out) != 0;
    const double steps = static_cast<double>(record.LastStep() + 1);
    state.counters["record_bytes"] = static_cast<double>(std::filesystem::file_size(game.file));
    state.counters["lines"] = static_cast<double>(record.lines.size() + 1);
    state.counters["steps"] = steps;
    state.counters["game_seconds"] = game.result.gameSeconds;
    state.counters["steps_per_second"] =
        benchmark::Counter(steps * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["failed"] = failures;
}

BENCHMARK(BM_ReplayLevel50)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pellora

BENCHMARK_MAIN();
