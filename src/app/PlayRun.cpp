#include "app/PlayRun.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/ArgParse.h"
#include "app/HeadlessSession.h"
#include "content/GameScene.h"
#include "content/ui/GameHud.h"
#include "enemies/EnemyController.h"
#include "game/GameController.h"
#include "grid/EditorGrid.h"
#include "level/LevelChecker.h"
#include "level/LevelRoutes.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/InputDriver.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/services/IAnalytics.h"
#include "platform/storage/Prefs.h"
#include "scenery/CameraFraming.h"
#include "towers/TowerController.h"
#include "towers/TowersKeeper.h"
#include "ui/NoticeLine.h"
#include "ui/SpecialAbilitiesController.h"
#include "vocabulary/Constants.h"
#include "vocabulary/EnumNames.h"
#include "vocabulary/GameControllerEvents.h"
#include "vocabulary/GameData.h"
#include "vocabulary/GameSession.h"

namespace pellora {

namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson ToJson(const AnalyticsValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    return std::get<int32_t>(value);
}

// Writes one JSON line per thing that happened, each stamped with the game time.
class EventPrinter {
public:
    EventPrinter(Scene& scene, std::ostream& out) : _scene(scene), _out(out) {}

    void Print(std::string_view key, OrderedJson value) {
        OrderedJson line = OrderedJson::object();
        // Milliseconds are plenty and keep the numbers short.
        line["t"] = std::round(_scene.time().time() * 1000.0) / 1000.0;
        line[std::string(key)] = std::move(value);
        _out << line.dump() << '\n';
    }

private:
    Scene& _scene;
    std::ostream& _out;
};

// The analytics of a headless run: each event printed as it is sent.
class PrintingAnalytics : public IAnalytics {
public:
    explicit PrintingAnalytics(EventPrinter& printer) : _printer(printer) {}

    void Send(const AnalyticsEvent& event) override {
        OrderedJson parameters = OrderedJson::object();
        for (const AnalyticsParameter& p : event.parameters) parameters[p.name] = ToJson(p.value);
        OrderedJson value = OrderedJson::object();
        value["event"] = ToString(event.kind);
        value["name"] = event.name;
        value["parameters"] = std::move(parameters);
        _printer.Print("analytics", std::move(value));
    }

private:
    EventPrinter& _printer;
};

class PlayRun {
public:
    PlayRun(const PlayOptions& options, std::ostream& out)
        : _options(options),
          _out(out),
          _session(HeadlessSessionOptions{
              options.level,
              options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt,
              options.seed, options.dt, options.dev, options.screenWidth, options.screenHeight}),
          _scene(_session.scene()),
          _prefs(_session.prefs()),
          _printer(_scene, out),
          _analytics(_printer) {
        _session.SetAnalyticsSink([this](const AnalyticsEvent& e) { _analytics.Send(e); });
        _session.SetFrameObserver([this]() { Observe(); });
        _session.SetSceneLoadedObserver([this](int index) { OnSceneLoaded(index); });
    }

    int Run(const std::vector<PlayAction>& actions) {
        _knownPrefs = _prefs.Values();
        _scene.Module<GameControllerEvents>().AddListener(
            [this](const GameControllerEvent& e) { OnGameEvent(e); });
        _session.Start();
        _input = &_session.input();
        for (const PlayAction& action : actions) {
            if (_session.Ended()) break;
            Perform(action);
            _out.flush();
        }
        _out.flush();
        return ExitCode::Ok;
    }

private:
    // --- what happened ------------------------------------------------------------------------------
    void OnGameEvent(const GameControllerEvent& e) {
        using Kind = GameControllerEvent::Kind;
        switch (e.kind) {
            case Kind::WaveStarted:
                _printer.Print("wave_started", e.value);
                break;
            case Kind::EnemyDead:
                _printer.Print("enemy_dead", e.value);
                break;
            case Kind::EnemyGone:
                _printer.Print("enemy_gone", e.value);
                break;
            case Kind::Gold:
                if (e.value != _lastGold) _printer.Print("gold", e.value);
                _lastGold = e.value;
                break;
            case Kind::Lives:
                if (e.value != _lastLives) _printer.Print("lives", e.value);
                _lastLives = e.value;
                break;
            case Kind::Win: {
                OrderedJson win = OrderedJson::object();
                win["stars"] = e.value;
                win["level"] = e.level;
                win["wave"] = e.wave;
                _printer.Print("win", std::move(win));
                break;
            }
            case Kind::Loss: {
                OrderedJson loss = OrderedJson::object();
                loss["level"] = e.level;
                loss["wave"] = e.wave;
                _printer.Print("loss", std::move(loss));
                break;
            }
        }
    }

    void OnSceneLoaded(int index) {
        _printer.Print("scene", index);
        _lastGold.reset();
        _lastLives.reset();
    }

    // Sounds and progress writes since the last frame.
    void Observe() {
        if (Audio* audio = _scene.FindModule<Audio>()) {
            const auto& plays = audio->plays();
            if (plays.size() < _soundsSeen) _soundsSeen = 0;
            for (; _soundsSeen < plays.size(); ++_soundsSeen)
                _printer.Print("sound", plays[_soundsSeen].clip);
        }
        const auto& values = _prefs.Values();
        for (const auto& [key, value] : values) {
            auto known = _knownPrefs.find(key);
            if (known != _knownPrefs.end() && known->second == value) continue;
            OrderedJson write = OrderedJson::object();
            write["key"] = key;
            write["value"] = value;
            _printer.Print("prefs", std::move(write));
        }
        _knownPrefs = values;
    }

    void Tick(int frames) { _session.Tick(frames); }

    // --- doing it ----------------------------------------------------------------------------------------
    [[noreturn]] void Refuse(const PlayAction& action, const std::string& why) {
        throw PlayScriptError(action.line, why);
    }

    GameController* Controller(const PlayAction& action) {
        auto* controller = _scene.FindObjectOfType<GameController>();
        if (!controller) Refuse(action, "there is no game running");
        return controller;
    }

    Vec2 ScreenOf(const PlayAction& action, Vec3 world) {
        const std::optional<Vec2> screen = _input->WorldToScreen(world);
        if (!screen) Refuse(action, "there is no camera to see the level through");
        return *screen;
    }

    Vec3 CellCentreOf(const PlayAction& action, Vec2Int cell) {
        const Vec2Int size = Controller(action)->GetLevelSize();
        return CellCentre(LevelPositionOf(size.x, size.y), cell);
    }

    Vec2 ElementPoint(const PlayAction& action) {
        const std::optional<Vec2> point = _input->ObjectScreenPoint(action.name);
        if (!point) Refuse(action, "no active object '" + Printable(action.name) + "' to press");
        return *point;
    }

    void Click(Vec2 screen) { _input->Click(screen); }

    // Where a dragged tower lands relative to the pointer: the grid's offset for the pointer now.
    Vec3 AimOffset() {
        const GameController* controller = _session.Controller();
        const EditorGrid* grid = controller ? controller->GetGridController() : nullptr;
        return grid ? grid->CurrentAimOffset() : Vec3{};
    }

    // Three decimals: enough to check framing, short enough to read.
    static double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

    void Drag(const PlayAction& action) {
        _input->Drag(ElementPoint(action), [&]() {
            const Vec3 world = action.toCell ? CellCentreOf(action, action.cell) - AimOffset()
                                             : Vec3(action.point.x, action.point.y, 0.0f);
            return ScreenOf(action, world);
        });
    }

    void Perform(const PlayAction& action) {
        using Kind = PlayAction::Kind;
        switch (action.kind) {
            case Kind::Wait: {
                Tick(static_cast<int>(WaitFrames(action.seconds, _options.dt)));
                break;
            }
            case Kind::Frames:
                Tick(action.frames);
                break;
            case Kind::Tap:
                Click(ScreenOf(action, CellCentreOf(action, action.cell)));
                break;
            case Kind::TapWorld:
                Click(ScreenOf(action, Vec3(action.point.x, action.point.y, 0.0f)));
                break;
            case Kind::TapScreen:
                Click(action.point);
                break;
            case Kind::Press:
                Click(ElementPoint(action));
                break;
            case Kind::Drag:
                Drag(action);
                break;
            case Kind::Swipe:
                _input->Drag(action.point, action.to);
                break;
            case Kind::Wheel: {
                const Screen& screen = _scene.Module<Screen>();
                const Vec2 centre{static_cast<float>(screen.width()) * 0.5f,
                                  static_cast<float>(screen.height()) * 0.5f};
                _input->script().Wheel(action.at ? action.point : centre, {0.0f, action.notches});
                Tick(1);
                break;
            }
            case Kind::Key:
                _input->KeyDown(action.name);
                Tick(1);
                _input->KeyUp(action.name);
                Tick(1);
                break;
            case Kind::Hold:
                _input->KeyDown(action.name);
                Tick(action.frames);
                _input->KeyUp(action.name);
                Tick(1);
                break;
            case Kind::State:
                _printer.Print("state", State(action));
                break;
        }
    }

    // --- the state line -------------------------------------------------------------------------------
    std::optional<std::string> ShownScreen() const {
        // In the order a player would name them when two show at once (a win over the pause panel).
        const std::pair<std::string_view, const char*> screens[] = {
            {GameHudNames::WIN_SCREEN_SURVIVAL, "win_survival"},
            {GameHudNames::WIN_SCREEN, "win"},
            {GameHudNames::LOOSE_SCREEN, "loss"},
            {GameHudNames::PAUSE_PANEL, "pause"},
        };
        for (const auto& [name, shown] : screens)
            if (_scene.Find(name)) return std::string(shown);
        return std::nullopt;
    }

    OrderedJson State(const PlayAction& action) {
        GameController* controller = Controller(action);
        OrderedJson state = OrderedJson::object();
        state["level"] = controller->scene().Module<GameSession>().selectedLevel;
        state["gold"] = controller->GetGold();
        state["lives"] = controller->GetLives();
        state["wave"] = controller->GetCurrentWave();
        state["maxWave"] = controller->GetMaxWave();
        state["timeScale"] = _scene.time().timeScale();
        state["paused"] = _scene.Find(GameHudNames::PAUSE_PANEL) != nullptr;
        const std::optional<std::string> screen = ShownScreen();
        state["screen"] = screen ? OrderedJson(*screen) : OrderedJson(nullptr);
        OrderedJson towers = OrderedJson::array();
        if (const TowersKeeper* keeper = controller->GetTowersKeeper()) {
            for (int32_t row = 0; row < keeper->Rows(); ++row) {
                for (int32_t column = 0; column < keeper->Columns(); ++column) {
                    const TowerController* tower = keeper->GetTower({row, column});
                    if (!tower || !tower->IsObjectPresent()) continue;
                    OrderedJson t = OrderedJson::object();
                    t["cell"] = {row, column};
                    t["type"] = NameOrNumber(tower->GetTowerType());
                    t["level"] = tower->GetLevel();
                    towers.push_back(std::move(t));
                }
            }
        }
        state["towers"] = std::move(towers);
        int alive = 0;
        for (GameObject* enemy : _scene.FindGameObjectsWithTag("Enemy")) {
            const auto* walker = enemy->GetComponent<EnemyController>();
            if (walker && walker->IsAlive()) ++alive;
        }
        state["enemies"] = alive;
        const auto* abilities = _scene.FindObjectOfType<SpecialAbilitiesController>();
        state["crystals"] = abilities ? abilities->GetCrystals() : GameData::GetData(DataKey::CrystalsCount);
        if (const Camera* camera = Camera::main(_scene)) {
            const Rect view = CameraFraming::ViewRect(*camera);
            state["view"] = {Rounded(view.x), Rounded(view.y), Rounded(view.x + view.width),
                             Rounded(view.y + view.height)};
            // One cell (a world unit) on the screen, in its pixels: what a finger has to hit.
            state["cell_px"] = Rounded(1.0f / camera->worldUnitsPerPixel());
        } else {
            state["view"] = nullptr;
            state["cell_px"] = nullptr;
        }
        // The short answer the game gives a refused move, while it shows.
        const NoticeLine* notice = NoticeLine::Find(_scene);
        const std::string shown = notice ? notice->ShownText() : std::string();
        state["notice"] = shown.empty() ? OrderedJson(nullptr) : OrderedJson(shown);
        return state;
    }

    const PlayOptions& _options;
    std::ostream& _out;
    HeadlessSession _session;
    Scene& _scene;
    Prefs& _prefs;
    EventPrinter _printer;  // reads the clock of _scene, which exists by the time anything is printed
    PrintingAnalytics _analytics;
    InputDriver* _input = nullptr;
    std::map<std::string, int32_t, std::less<>> _knownPrefs;
    size_t _soundsSeen = 0;
    std::optional<int32_t> _lastGold;
    std::optional<int32_t> _lastLives;
};

}  // namespace

int RunPlay(const PlayOptions& options, const std::vector<PlayAction>& actions, std::ostream& out,
            std::ostream& err) {
    const std::string where = ScriptName(options);
    try {
        CheckWaitsFitStep(actions, options.dt);
    } catch (const PlayScriptError& e) {
        err << "pellora3 play: " << where << ", " << OneLine(e.what()) << '\n';
        return ExitCode::Usage;
    }
    // A level that cannot be played stops here, one line per problem, each naming the file.
    const std::vector<std::string> problems = LevelChecker::CheckLevelToPlay(options.level);
    for (const std::string& problem : problems) err << "pellora3 play: " << OneLine(problem) << '\n';
    if (!problems.empty()) return ExitCode::Failure;
    try {
        PlayRun run(options, out);
        return run.Run(actions);
    } catch (const PlayScriptError& e) {
        out.flush();
        err << "pellora3 play: " << where << ", " << OneLine(e.what()) << '\n';
        return ExitCode::Usage;
    }
}

}  // namespace pellora
