// Building one frame's draw list for a busy screen: 800 sprites over the level (some turned,
// flipped, off screen or under parents) and 200 interface elements (images and labels in panels
// with canvas groups, a masked scrolling window). The scene is still between frames, which is
// the steady state: the list's memory is reused, so the figure is the walk and the arithmetic.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Scene.h"
#include "platform/draw/RenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace pellora {
namespace {

constexpr int SPRITES = 800;
constexpr int PANELS = 20;
constexpr int ELEMENTS_PER_PANEL = 10;  // 200 interface elements in all

void BuildScene(Scene& scene) {
    scene.Module<Screen>().SetResolution(1920, 1080);
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag(Camera::MAIN_CAMERA_TAG);
    cam->transform().SetPosition({12, 8, -10});
    cam->AddComponent<Camera>()->orthographicSize = 9.0f;

    // Towers on a grid with a turning head each, and enemies walking; a tenth outside the view.
    for (int i = 0; i < SPRITES; ++i) {
        float x = static_cast<float>(i % 40) * 0.6f;
        float y = static_cast<float>(i / 40) * 0.8f + (i % 10 == 0 ? 40.0f : 0.0f);
        GameObject* o = scene.CreateGameObject("s" + std::to_string(i));
        o->transform().SetPosition({x, y, 0});
        std::string sprite =
            i % 3 == 0 ? "Towers/towerBase" : (i % 3 == 1 ? "Enemies/enemyNormal" : "Effects/bullet");
        auto* r = o->AddComponent<SpriteRenderer>(sprite, Vec2{0.9f, 0.9f}, i % 7);
        r->flipX = i % 2 == 0;
        if (i % 4 == 0) {
            GameObject* head = scene.CreateGameObject("head", &o->transform());
            head->transform().SetLocalRotation(static_cast<float>(i));
            head->AddComponent<SpriteRenderer>("Towers/towerHead", Vec2{0.7f, 0.7f}, 12);
            ++i;  // the head counts as one of the sprites
        }
    }

    Canvas* hud = CreateCanvas(scene, "Hud");
    hud->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    hud->referenceResolution = {1920, 1080};
    for (int p = 0; p < PANELS; ++p) {
        Image* panel = CreateImage(scene, "panel", &hud->transform(), "ui_panel");
        RectTransform* pr = panel->rectTransform();
        pr->anchorMin = pr->anchorMax = {static_cast<float>(p % 5) / 5.0f + 0.1f,
                                         static_cast<float>(p / 5) / 4.0f + 0.1f};
        pr->sizeDelta = {300, 200};
        panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.9f;
        if (p == 0) panel->gameObject().AddComponent<RectMask>();
        for (int e = 1; e < ELEMENTS_PER_PANEL; ++e) {
            if (e % 2 == 0) {
                Text* t = CreateText(scene, "label", &panel->transform(), "Price " + std::to_string(e * 10));
                t->rectTransform()->anchoredPosition = {0, static_cast<float>(e * 20 - 100)};
                t->rectTransform()->sizeDelta = {200, 30};
            } else {
                Image* icon = CreateImage(scene, "icon", &panel->transform(), "ui_icon_sword");
                icon->rectTransform()->anchoredPosition = {static_cast<float>(e * 25 - 120), 0};
                icon->rectTransform()->sizeDelta = {40, 40};
            }
        }
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    Scene scene;
    BuildScene(scene);
    RenderSystem& render = scene.Module<RenderSystem>();
    size_t commands = 0;
    int culled = 0;
    for (auto _ : state) {
        const DrawList& list = render.BuildDrawList();
        commands = list.commands.size();
        culled = list.culled;
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(commands);
    state.counters["culled"] = culled;
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The same through a whole frame, as the game runs it: the scene's tick with a backend that draws
// nothing, so the figure includes the interface's own layout pass and everything else a still
// scene costs.
void BM_FrameWithNullBackend(benchmark::State& state) {
    Scene scene;
    BuildScene(scene);
    NullRenderBackend backend;
    scene.Module<RenderSystem>().SetBackend(&backend);
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
    state.counters["frames_drawn"] = backend.frames();
    scene.Module<RenderSystem>().SetBackend(nullptr);
}
BENCHMARK(BM_FrameWithNullBackend)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pellora

BENCHMARK_MAIN();
