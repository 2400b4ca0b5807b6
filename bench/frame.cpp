// What a frame of the window costs, each figure with the older way and the present one in one run.
//
// BM_BusyFrame: update plus draw of a busy level (57, played by the built-in player, towers
// shooting at a wave under way) at 1280 x 720 through SDL's software renderer, the slowest path
// the game falls back to, into a window of SDL's offscreen driver (the window's own pixel format,
// as on a desktop without a GPU driver). Every frame of the measured stretch is timed; median_ms
// and p99_ms are the median and the 99th percentile of the processor time the frame took on this
// thread (the drawing runs on it alone), so time spent waiting for a processor does not count;
// wall_median_ms and wall_p99_ms are the same on the wall clock. "before" draws the whole field
// every frame and every shape as triangles; "after" keeps the field's still part in the static
// layer and copies upright rectangles. Both play the same game (same level, seed and player).
//
// BM_LateBusyFrame: the same late in the game (from 500 s of game time on, 42 to 45 towers
// standing, rockets' explosions among them) as the game draws it, up to the level's end, with the
// same counters (towers_at_least: the towers standing at the stretch's start). BM_LateBusyFrameBound:
// the same frames' sprites (every quad that is not in the still layer) drawn as plain SDL copies
// of one texture at their upright size, the still layer as one copy of a picture of the screen's
// size: what drawing them could cost at least. Its ratio_median and ratio_p99 are the game's
// figures (kept_turns:1) over the bound's when both ran in one run; BM_LateBusyFrame/kept_turns:0
// samples the large turned sprites every frame, as the game did before it kept them, and
// kept_turns:1 gives its ratios to that.
//
// BM_WindowCpu: the game's own window loop in this process (software drawing; SDL's offscreen
// driver unless SDL_VIDEODRIVER says otherwise, e.g. x11 under a virtual display), on the main
// menu with its demo game and on a paused level 6 with its panel shown; cpu_percent is the
// process's processor time (getrusage) over 10 s of wall time, in percent of one core. "before"
// is the older loop: a variable step, every frame drawn, no static layer, all shapes as
// triangles; "after" the fixed step, the static layer, rectangle copies and the idle wait.
//
// The "after" runs also give ratio_* counters (after over before) when their "before" ran first
// in the same run, as the default order does. The CPU runs take 12 s each: pick with
// --benchmark_filter for a shorter run (BM_BusyFrame, or BM_WindowCpu/paused:1 for both runs of
// the paused game).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "app/HeadlessSession.h"
#include "app/WindowGame.h"
#include "bot/BotPlayer.h"
#include "game/GameController.h"
#include "platform/core/Log.h"
#include "platform/draw/RenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlCopyBound.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/storage/TemporaryFolder.h"
#include "towers/TowerController.h"
#include "ui/InterfaceController.h"

namespace pellora {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int32_t BUSY_LEVEL = 57;
// The stretch measured: from this much game time on, this many frames.
constexpr double BUSY_FROM_GAME_SECONDS = 120.0;
constexpr int BUSY_FRAMES = 900;
constexpr double CPU_WARM_UP_SECONDS = 1.5;
constexpr double CPU_SECONDS = 10.0;

// Figures of the "before" runs, for the ratios of the "after" runs.
std::map<std::string, double>& Before() {
    static std::map<std::string, double> figures;
    return figures;
}

void ReportRatio(benchmark::State& state, const std::string& key, const std::string& name, double after) {
    auto it = Before().find(key);
    if (it != Before().end() && it->second > 0.0) state.counters["ratio_" + name] = after / it->second;
}

// The desktop backend, with the time each of its frames takes: the drawing's share of a frame.
class TimedBackend : public IRenderBackend {
public:
    explicit TimedBackend(SdlRenderBackend& backend) : _backend(backend) {}
    void Draw(const DrawList& list) override {
        const Clock::time_point start = Clock::now();
        _backend.Draw(list);
        last = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    bool SpriteSize(const std::string& sprite, Vec2& size) const override {
        return _backend.SpriteSize(sprite, size);
    }
    double last = 0.0;

private:
    SdlRenderBackend& _backend;
};

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[at];
}

// Unless the caller chose a video driver (SDL_VIDEODRIVER=x11 under a virtual display measures
// the window as a desktop shows it), the offscreen one; the software renderer either way. How the
// frame reaches the screen is the window's own choice; SDL_FRAMEBUFFER_ACCELERATION=1 in the
// environment overrides it (SDL's GL upload of the frame, to measure against).
void UseOffscreenSoftwareVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 1);
}

void BM_BusyFrame(benchmark::State& state) {
    const bool after = state.range(0) != 0;
    UseOffscreenSoftwareVideo();
    Log::SetStderrLevel(LogLevel::Error);
    std::vector<double> frameMs;
    std::vector<double> wallMs;
    std::vector<double> drawMs;
    int enemiesSeen = 0;
    int commandsSeen = 0;
    int staticRedraws = 0;
    for (auto _ : state) {
        TemporaryFolder data;
        HeadlessSession session({BUSY_LEVEL, data.Path(), 1, 1.0f / 60.0f, false});
        Scene& scene = session.scene();
        scene.Module<Screen>().SetResolution(WIDTH, HEIGHT);
        SdlWindowOptions windowOptions;
        windowOptions.width = WIDTH;
        windowOptions.height = HEIGHT;
        SdlWindow window(windowOptions);
        SdlRenderBackend sdl(window.renderer());
        TimedBackend backend(sdl);
        RenderSystem& render = scene.Module<RenderSystem>();
        render.SetStaticLayer(after);
        sdl.SetCopyRectangles(after);
        sdl.SetKeepScaledCopies(after);
        session.Start();
        BotPlayer bot(scene, session.input(), [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                const bool measuring = scene.time().time() >= BUSY_FROM_GAME_SECONDS &&
                                       static_cast<int>(frameMs.size()) < BUSY_FRAMES;
                if (!measuring) {
                    render.SetBackend(nullptr);
                    session.Tick(1);
                    continue;
                }
                if (!render.backend()) {
                    render.SetBackend(&backend);
                    session.Tick(1);  // the first drawn frame loads the art and the fonts
                }
                const Clock::time_point start = Clock::now();
                const double cpuStart = ThreadMs();
                session.Tick(1);
                frameMs.push_back(ThreadMs() - cpuStart);
                wallMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                drawMs.push_back(backend.last);
                commandsSeen = std::max(commandsSeen, static_cast<int>(render.drawList().commands.size()));
                enemiesSeen =
                    std::max(enemiesSeen, static_cast<int>(scene.FindGameObjectsWithTag("Enemy").size()));
            }
        });
        // The game ends soon after the stretch: what follows it is not measured.
        bot.SetGameSecondsLimit(BUSY_FROM_GAME_SECONDS + BUSY_FRAMES / 60.0 * 4.0 + 10.0);
        bot.Play();
        render.SetBackend(nullptr);
        staticRedraws = sdl.staticLayerRedraws();
    }
    if (frameMs.size() < static_cast<size_t>(BUSY_FRAMES)) {
        state.SkipWithError("the level ended before the stretch to measure");
        return;
    }
    const double median = Percentile(frameMs, 0.5);
    const double p99 = Percentile(frameMs, 0.99);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["wall_median_ms"] = Percentile(wallMs, 0.5);
    state.counters["wall_p99_ms"] = Percentile(wallMs, 0.99);
    state.counters["draw_wall_median_ms"] = Percentile(drawMs, 0.5);
    state.counters["commands_at_most"] = commandsSeen;
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["enemies_at_most"] = enemiesSeen;
    state.counters["static_redraws"] = staticRedraws;
    if (!after) {
        Before()["busy_median"] = median;
        Before()["busy_p99"] = p99;
    } else {
        ReportRatio(state, "busy_median", "median", median);
        ReportRatio(state, "busy_p99", "p99", p99);
    }
}
BENCHMARK(BM_BusyFrame)->ArgName("after")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr double LATE_FROM_GAME_SECONDS = 500.0;
constexpr int LATE_FRAMES = 900;
constexpr int LATE_FRAMES_AT_LEAST = 300;

// The bound's drawing, timed on this thread.
class TimedBound : public SdlCopyBound {
public:
    using SdlCopyBound::SdlCopyBound;
    void Draw(const DrawList& list) override {
        const double start = ThreadMs();
        SdlCopyBound::Draw(list);
        last = ThreadMs() - start;
    }
    double last = 0.0;
};

// bound: the lower bound instead of the game's drawing; keptTurns: large turned sprites from kept copies.
void LateBusyFrame(benchmark::State& state, bool bound, bool keptTurns) {
    UseOffscreenSoftwareVideo();
    Log::SetStderrLevel(LogLevel::Error);
    std::vector<double> frameMs;
    int towersAtStart = -1;
    int commandsSeen = 0;
    for (auto _ : state) {
        frameMs.clear();
        TemporaryFolder data;
        HeadlessSession session({BUSY_LEVEL, data.Path(), 1, 1.0f / 60.0f, false});
        Scene& scene = session.scene();
        scene.Module<Screen>().SetResolution(WIDTH, HEIGHT);
        SdlWindowOptions windowOptions;
        windowOptions.width = WIDTH;
        windowOptions.height = HEIGHT;
        SdlWindow window(windowOptions);
        SdlRenderBackend sdl(window.renderer());
        sdl.SetKeepTurnedCopies(keptTurns);
        TimedBound lower(window.renderer(), sdl);
        IRenderBackend& backend = bound ? static_cast<IRenderBackend&>(lower) : sdl;
        RenderSystem& render = scene.Module<RenderSystem>();
        session.Start();
        BotPlayer bot(scene, session.input(), [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                const bool measuring = scene.time().time() >= LATE_FROM_GAME_SECONDS &&
                                       static_cast<int>(frameMs.size()) < LATE_FRAMES;
                if (!measuring) {
                    render.SetBackend(nullptr);
                    session.Tick(1);
                    continue;
                }
                if (!render.backend()) {
                    render.SetBackend(&backend);
                    session.Tick(1);  // the first drawn frame loads the art and the fonts
                    towersAtStart = static_cast<int>(scene.FindObjectsOfType<TowerController>().size());
                }
                const double cpuStart = ThreadMs();
                session.Tick(1);
                frameMs.push_back(bound ? lower.last : ThreadMs() - cpuStart);
                commandsSeen = std::max(commandsSeen, static_cast<int>(render.drawList().commands.size()));
            }
        });
        bot.Play();
        render.SetBackend(nullptr);
    }
    if (frameMs.size() < static_cast<size_t>(LATE_FRAMES_AT_LEAST)) {
        state.SkipWithError("the level ended before the stretch to measure");
        return;
    }
    const double median = Percentile(frameMs, 0.5);
    const double p99 = Percentile(frameMs, 0.99);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["towers_at_least"] = towersAtStart;
    state.counters["commands_at_most"] = commandsSeen;
    if (!bound && !keptTurns) {
        Before()["late_turned_median"] = median;
        Before()["late_turned_p99"] = p99;
    } else if (!bound) {
        ReportRatio(state, "late_turned_median", "median", median);
        ReportRatio(state, "late_turned_p99", "p99", p99);
        Before()["late_median"] = median;
        Before()["late_p99"] = p99;
    } else {
        // Here the game's figures over the bound's.
        auto it = Before().find("late_median");
        if (it != Before().end() && median > 0.0) state.counters["ratio_median"] = it->second / median;
        it = Before().find("late_p99");
        if (it != Before().end() && p99 > 0.0) state.counters["ratio_p99"] = it->second / p99;
    }
}

// range(0): 0 turned sprites sampled every frame (as before kept turns), 1 from kept copies.
void BM_LateBusyFrame(benchmark::State& state) { LateBusyFrame(state, false, state.range(0) != 0); }
void BM_LateBusyFrameBound(benchmark::State& state) { LateBusyFrame(state, true, true); }
BENCHMARK(BM_LateBusyFrame)
    ->ArgName("kept_turns")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateBusyFrameBound)->Iterations(1)->Unit(benchmark::kMillisecond);

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

WindowLoopOptions LoopOf(bool after) {
    WindowLoopOptions loop;
    if (!after) {
        loop.pacing.fixedStep = false;
        loop.pacing.idleWait = false;
        loop.staticLayer = false;
    }
    return loop;
}

// Runs the window loop for a while; false when it stopped of itself.
bool RunFor(WindowGame& game, double seconds) {
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    bool ranOut = false;
    game.Run([&] { return !(ranOut = Clock::now() >= end); });
    return ranOut;
}

// The pause button's own action: the game stops and its panel comes up.
bool Pause(WindowGame& game) {
    auto* ui = game.scene().FindObjectOfType<InterfaceController>();
    if (!ui) return false;
    ui->PauseButton();
    return true;
}

// range(0): 0 the menu, 1 the paused game; range(1): 0 before, 1 after.
void BM_WindowCpu(benchmark::State& state) {
    const bool paused = state.range(0) != 0;
    const bool after = state.range(1) != 0;
    UseOffscreenSoftwareVideo();
    Log::SetStderrLevel(LogLevel::Error);
    double percent = 0.0;
    for (auto _ : state) {
        TemporaryFolder data;
        GameOptions options;
        options.windowWidth = WIDTH;
        options.windowHeight = HEIGHT;
        options.mute = true;
        options.seed = 1;
        options.dataDir = data.Path();
        if (paused) options.level = 6;
        WindowGame game(options, LoopOf(after));
        game.renderer().SetCopyRectangles(after);
        game.renderer().SetKeepScaledCopies(after);
        if (paused) {
            RunFor(game, 0.2);
            if (!Pause(game)) {
                state.SkipWithError("no game interface to pause");
                return;
            }
        }
        if (!RunFor(game, CPU_WARM_UP_SECONDS)) {
            state.SkipWithError("the window loop stopped");
            return;
        }
        if (paused && game.scene().time().timeScale() != 0.0f) {
            state.SkipWithError("the game did not pause");
            return;
        }
        const double cpuStart = ProcessorSeconds();
        const Clock::time_point wallStart = Clock::now();
        RunFor(game, CPU_SECONDS);
        const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
        percent = 100.0 * (ProcessorSeconds() - cpuStart) / wall;
        state.counters["frames_drawn"] = game.renderer().framesDrawn();
    }
    state.counters["cpu_percent"] = percent;
    const std::string key = paused ? "cpu_paused" : "cpu_menu";
    if (!after)
        Before()[key] = percent;
    else
        ReportRatio(state, key, "cpu", percent);
}
BENCHMARK(BM_WindowCpu)
    ->ArgNames({"paused", "after"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace pellora

BENCHMARK_MAIN();
