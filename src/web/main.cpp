// The game in the browser: the same scenes and the same frame as the desktop window (GameFrame),
// with the web backend's canvas, input, sound and lasting storage. Options come as the page's
// arguments (its address's query, turned into --level N and the like by web/index.html); a wrong
// one is reported on the page and the game opens as if it had not been given.
//
// pellora_web_page_hidden is the page telling that it is no longer seen: a level in play is paused
// on its next frame, before it steps, so the player comes back to the pause panel, and its record
// is written out at once for the page to store.
//
// pellora_web_query answers the page's questions about the running game as one line of JSON, for
// the browser tests and the page's own figures; it changes nothing.

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ArgParse.h"
#include "app/GameFrame.h"
#include "app/GameOptions.h"
#include "app/replay/GameRecorder.h"
#include "content/ui/GameHud.h"
#include "game/GameController.h"
#include "level/LevelRoutes.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/draw/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Services.h"
#include "platform/services/StandardServices.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/web/WebAudioBackend.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebRenderBackend.h"
#include "platform/web/WebShare.h"
#include "platform/web/WebStorage.h"
#include "towers/TowerController.h"
#include "towers/TowersKeeper.h"
#include "ui/InterfaceController.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameSession.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {

namespace {

using Json = nlohmann::json;

struct WebGame {
    explicit WebGame(const GameOptions& options)
        : services(ApplicationOptions{std::filesystem::path(PELLORA_WEB_DATA_DIR), options.language}),
          renderer(std::filesystem::path(PELLORA_GENERATED_ASSETS_DIR) / "art") {
        // Addresses are checked by Application first (http and https only).
        services.GetApplication().SetUrlHandler(WebPage::OpenUrl);
        scene.Module<Input>().SetSource(WebEventSource::Shared());
        scene.Module<RenderSystem>().SetBackend(&renderer);
        scene.Module<Clipboard>().SetBackend(&WebShare::Shared());
        if (!options.mute) scene.Module<Audio>().SetBackend(std::make_shared<WebAudioBackend>());
        FitScreen();
        // The system's wish for less motion holds until the player chooses on the settings page.
        services.GetApplication().SetSystemPrefersReducedMotion(WebPage::PrefersReducedMotion());
        frame = std::make_unique<GameFrame>(scene, services.GetApplication(), options);
        // The record's lines reach the browser's storage as they are written, once a second.
        frame->recorder().SetFlushListener([](int64_t) { WebPage::SyncFiles(); });
        // A stored "full screen" is asked for again; a browser grants it only after a press, and
        // when it refuses the setting shows what the page is.
        if (PlayerSettings::FullScreen()) scene.Module<Screen>().RequestFullScreen(true);
        last = WebPage::Now();
    }

    void FitScreen() {
        Screen& screen = scene.Module<Screen>();
        // A replay keeps the screen its record was made on, whatever the canvas's size.
        if (frame && frame->recorder().Replaying()) return;
        screen.SetResolution(WebPage::CanvasWidth(), WebPage::CanvasHeight());
        // What a finger's wobble is in pixels hangs on it: a phone's pixels are small.
        screen.SetDpi(WebPage::DotsPerInch());
    }

    bool Frame() {
        const double now = WebPage::Now();
        const double seconds = (now - last) / 1000.0;
        last = now;
        if (pauseWanted) {
            pauseWanted = false;
            PauseLevel();
        }
        const bool goesOn = frame->Frame(seconds, [this] {
            FitScreen();
            return true;
        });
        // Asked for by a press this frame: still the player's own gesture for the browser.
        if (const std::optional<bool> full = scene.Module<Screen>().TakeFullScreenRequest())
            WebPage::SetFullScreen(*full);
        // Now and then is soon enough for the screen's lock, and spares a scene search per frame.
        if (++framesSinceAwakeCheck >= AWAKE_CHECK_FRAMES) {
            framesSinceAwakeCheck = 0;
            const bool playing = goesOn && LevelRuns();
            if (playing != screenKeptOn) {
                screenKeptOn = playing;
                WebPage::KeepScreenOn(playing);
            }
        }
        return goesOn;
    }

    // A level on the screen, not paused and not over.
    bool LevelRuns() {
        if (scene.activeSceneIndex() != GAME_SCENE_INDEX) return false;
        auto* ui = scene.FindObjectOfType<InterfaceController>();
        return ui && !ui->IsGameOver() && !scene.Find(GameHudNames::PAUSE_PANEL);
    }

    // The game's own pause, which its record keeps as such; what the page had of the record
    // goes to storage with it.
    void PauseLevel() {
        frame->recorder().PauseLevel();
        frame->recorder().Flush();
    }

    StandardServices services;
    WebRenderBackend renderer;
    Scene scene;
    std::unique_ptr<GameFrame> frame;
    double last = 0.0;
    bool pauseWanted = false;
    static constexpr int AWAKE_CHECK_FRAMES = 30;
    int framesSinceAwakeCheck = 0;
    bool screenKeptOn = false;
};

WebGame* s_game = nullptr;

std::optional<Vec2> ScreenPointOf(Scene& scene, const std::string& name) {
    GameObject* o = scene.Find(name);
    if (!o) return std::nullopt;
    if (auto* r = o->GetComponent<RectTransform>()) {
        const Rect rect = r->GetScreenRect();
        return Vec2{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    }
    Camera* camera = Camera::main(scene);
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(o->transform().position()).xy();
}

Json Point(std::optional<Vec2> p) { return p ? Json{{"x", p->x}, {"y", p->y}} : Json(nullptr); }

Json Query(const std::string& what) {
    if (!s_game) return nullptr;
    Scene& scene = s_game->scene;
    if (what == "state") {
        Json state = {{"scene", scene.activeSceneIndex()},
                      {"width", scene.Module<Screen>().width()},
                      {"height", scene.Module<Screen>().height()}};
        if (auto* controller = scene.FindObjectOfType<GameController>()) {
            state["level"] = scene.Module<GameSession>().selectedLevel;
            state["gold"] = controller->GetGold();
            state["lives"] = controller->GetLives();
            state["wave"] = controller->GetCurrentWave();
            state["win"] = scene.Find(GameHudNames::WIN_SCREEN) != nullptr;
            state["loss"] = scene.Find(GameHudNames::LOOSE_SCREEN) != nullptr;
            state["paused"] = scene.Find(GameHudNames::PAUSE_PANEL) != nullptr;
            state["time"] = scene.time().time();
            state["screenKeptOn"] = s_game->screenKeptOn;
            Json towers = Json::array();
            if (const TowersKeeper* keeper = controller->GetTowersKeeper())
                for (int32_t row = 0; row < keeper->Rows(); ++row)
                    for (int32_t column = 0; column < keeper->Columns(); ++column)
                        if (const TowerController* t = keeper->GetTower({row, column});
                            t && t->IsObjectPresent())
                            towers.push_back({row, column});
            state["towers"] = std::move(towers);
        }
        return state;
    }
    if (what == "prefs") return Json(Services::Current().GetPrefs().Values());
    if (what.rfind("element:", 0) == 0) return Point(ScreenPointOf(scene, what.substr(8)));
    // The words an element shows: its own label's or the first one under it.
    if (what.rfind("text:", 0) == 0) {
        GameObject* o = scene.Find(what.substr(5));
        const Text* text = o ? o->GetComponentInChildren<Text>() : nullptr;
        return text ? Json(text->text) : Json(nullptr);
    }
    if (what.rfind("rect:", 0) == 0) {
        GameObject* o = scene.Find(what.substr(5));
        auto* r = o ? o->GetComponent<RectTransform>() : nullptr;
        if (!r) return nullptr;
        const Rect rect = r->GetScreenRect();
        return {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
    }
    if (what == "camera") {
        Camera* camera = Camera::main(scene);
        if (!camera) return nullptr;
        const Vec3 p = camera->transform().position();
        return {{"size", camera->orthographicSize},
                {"x", p.x},
                {"y", p.y},
                {"rotation", camera->transform().rotation()}};
    }
    if (what.rfind("cell:", 0) == 0) {
        // Where a dragged tower must be let go to land on that cell: the finger offset lifts it.
        int row = 0, column = 0;
        auto* controller = scene.FindObjectOfType<GameController>();
        Camera* camera = Camera::main(scene);
        if (!controller || !camera || std::sscanf(what.c_str() + 5, "%d,%d", &row, &column) != 2)
            return nullptr;
        const Vec2Int size = controller->GetLevelSize();
        // The lift is up the screen, however the view is turned.
        const Vec2 lift = Constants::FINGER_OFFSET.xy().Rotated(camera->transform().rotation());
        const Vec3 world = CellCentre(LevelPositionOf(size.x, size.y), {row, column}) - Vec3(lift);
        return Point(camera->WorldToScreenPoint(world).xy());
    }
    return nullptr;
}

}  // namespace

}  // namespace pellora

extern "C" void pellora_web_page_hidden() {
    if (!pellora::s_game) return;
    pellora::s_game->pauseWanted = true;
    // Now, not on the next frame: a hidden page may get none, and the page stores the files next.
    pellora::s_game->frame->recorder().Flush();
}

extern "C" const char* pellora_web_query(const char* what) {
    static std::string s_answer;
    s_answer = what ? pellora::Query(what).dump() : "null";
    return s_answer.c_str();
}

int main(int argc, char** argv) {
    using namespace pellora;
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    GameOptions options;
    try {
        options = ParseGameOptions(args);
    } catch (const UsageError& e) {
        Log::Error(std::string("the page's options: ") + e.what() + "; opening the game without them");
        options = GameOptions{};
    }
    options.editor = false;  // the editor needs a keyboard and a desktop's folders
    options.dataDir.reset();
    WebStorage::SyncWritesUnder(PELLORA_WEB_DATA_DIR);
    // The game's files are packed at a fixed place; the program has no folder of its own to look from.
    Resources::SetRoot(PELLORA_ASSETS_DIR);
    // Lives as long as the page: the browser's loop never returns here.
    s_game = new WebGame(options);
    WebPage::RunMainLoop([] { return s_game->Frame(); });
}
