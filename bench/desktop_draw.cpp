// Drawing a real game frame with the desktop backend: level 57 as it opens (the field with its
// plots and markers, the HUD with its buttons and hint), its draw list replayed through SDL's software
// renderer onto a 1280 x 720 picture. The software renderer is the slowest path the game falls back to (no
// GPU), so it bounds the frame time. The list is built once; the figure is the backend alone: batching, atlas
// lookups, text and fill.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/HeadlessSession.h"
#include "platform/draw/RenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/IRenderBackend.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSoftwareCanvas.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora {
namespace {

// Keeps the last list the render system handed over, for the benchmark to replay.
class KeepList : public IRenderBackend {
public:
    void Draw(const DrawList& list) override { kept = list; }
    DrawList kept;
};

void BM_DrawGameFrameInSoftware(benchmark::State& state) {
    TemporaryFolder data;
    HeadlessSession session({57, data.Path(), 1, 1.0f / 60.0f, false});
    session.scene().Module<Screen>().SetResolution(1280, 720);
    KeepList keep;
    session.scene().Module<RenderSystem>().SetBackend(&keep);
    session.Start();
    session.Tick(60);
    session.scene().Module<RenderSystem>().SetBackend(nullptr);

    SdlSoftwareCanvas canvas(1280, 720);
    SdlRenderBackend backend(canvas.renderer());
    backend.Draw(keep.kept);  // loads the atlas and the fonts, renders the texts once
    for (auto _ : state) backend.Draw(keep.kept);
    state.counters["commands"] = static_cast<double>(keep.kept.commands.size());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawGameFrameInSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pellora

BENCHMARK_MAIN();
