/*
 * Plays a parsed script against a headless game and reports what happens. RunPlay first refuses
 * waits that are too long for the step and levels that cannot be played, and only then builds a
 * PlayRun. Its Run starts the session and performs the actions in order, turning cells, world
 * points and object names into screen points for the session's InputDriver. Meanwhile the
 * session's callbacks feed the PlayEvents printer. An action that cannot be done throws
 * PlayScriptError from wherever it is noticed, and RunPlay turns that into a message and an exit
 * code.
 */
#include "app/PlayRun.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/ArgParse.h"
#include "app/HeadlessSession.h"
#include "app/PlayEvents.h"
#include "content/GameScene.h"
#include "content/LevelSnapshot.h"
#include "game/GameController.h"
#include "grid/EditorGrid.h"
#include "level/LevelChecker.h"
#include "level/LevelRoutes.h"
#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/headless/InputDriver.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/services/IAnalytics.h"
#include "platform/storage/Prefs.h"
#include "vocabulary/Constants.h"
#include "vocabulary/EnumNames.h"
#include "vocabulary/GameControllerEvents.h"
#include "vocabulary/GameSession.h"

namespace pellora {

namespace {

using OrderedJson = nlohmann::ordered_json;

class PlayRun {
public:
    // Options and stream are kept by reference, so both must outlive the run. The callbacks set
    // below capture this, so the object must stay where it was built.
    PlayRun(const PlayOptions& options, std::ostream& out)
        : _options(options),
          _out(out),
          _session(HeadlessSessionOptions{
              options.level,
              options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt,
              options.seed, options.dt, options.dev, options.screenWidth, options.screenHeight,
              options.language}),
          _scene(_session.scene()),
          _printer(_scene, _session.prefs(), out) {
        // All three are set before Run calls Start, so that whatever starting the session reports
        // already has a printer.
        _session.SetAnalyticsSink([this](const AnalyticsEvent& e) { _printer.Send(e); });
        _session.SetFrameObserver([this]() { _printer.Observe(); });
        _session.SetSceneLoadedObserver([this](int index) { _printer.OnSceneLoaded(index); });
    }

    // Performs the actions until the list or the session ends; actions left over after the session
    // has ended are skipped without an error. Flushing after each action lets a reader on a pipe
    // see its lines before the next one runs.
    int Run(const std::vector<PlayAction>& actions) {
        // Progress that cannot be kept at all stops the run; the store has said why, in one line.
        if (!_session.prefs().CanSave()) return ExitCode::Failure;
        _session.Start();
        // The helpers below use _input without a null check, so nothing may be performed before
        // this line.
        _input = &_session.input();
        for (const PlayAction& action : actions) {
            if (_session.Ended()) break;
            Perform(action);
            _out.flush();
        }
        _out.flush();
        // Progress that could not be saved: said once by the store when it happened.
        return _session.prefs().IsSaved() ? ExitCode::Ok : ExitCode::Failure;
    }

private:
    void Tick(int frames) { _session.Tick(frames); }

    // --- doing it ----------------------------------------------------------------------------------------
    [[noreturn]] void Refuse(const PlayAction& action, const std::string& why) {
        throw PlayScriptError(action.line, why);
    }

    // Looked up again at each call, so a scene load between two actions cannot leave an old
    // pointer here.
    GameController* Controller(const PlayAction& action) {
        auto* controller = _scene.FindObjectOfType<GameController>();
        if (!controller) Refuse(action, "there is no game running");
        return controller;
    }

    // The answer holds for the camera as it is now; a point worked out before a frame ran may no
    // longer match the picture.
    Vec2 ScreenOf(const PlayAction& action, Vec3 world) {
        const std::optional<Vec2> screen = _input->WorldToScreen(world);
        if (!screen) Refuse(action, "there is no camera to see the level through");
        return *screen;
    }

    // The level's position follows from its size, so a cell has a place in the world only while a
    // game is running.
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
        // Unlike the lookup for an action, a missing controller or grid is no error here: the
        // offset is then zero and the pointer goes to the cell itself.
        const GameController* controller = _session.Controller();
        const EditorGrid* grid = controller ? controller->GetGridController() : nullptr;
        return grid ? grid->CurrentAimOffset() : Vec3{};
    }

    // Three decimals: enough to check framing, short enough to read.
    static double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

    // The target is passed as a function because the grid's offset is read at the moment of the
    // call. With a cell centre at (3, 2) and an offset of (0, 1) the pointer goes to (3, 1), and
    // the tower lands on the cell. A to_world target gets no such correction: the pointer itself
    // goes there.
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
                // RunPlay has already bounded the frame count, so the cast to int fits. Half a
                // second at the default step is 30 frames.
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
                // World points of a script lie in the plane z = 0.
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
                // Without "at" the wheel turns over the middle of the screen: (640, 360) at
                // 1280x720.
                const Vec2 centre{static_cast<float>(screen.width()) * 0.5f,
                                  static_cast<float>(screen.height()) * 0.5f};
                _input->script().Wheel(action.at ? action.point : centre, {0.0f, action.notches});
                Tick(1);
                break;
            }
            case Kind::Key:
                // A frame between down and up lets the game see the key held; the one after lets
                // it see the release before the next action.
                _input->KeyDown(action.name);
                Tick(1);
                _input->KeyUp(action.name);
                Tick(1);
                break;
            case Kind::Hold:
                // The release takes a frame of its own, so a hold of 10 frames asks for 11.
                _input->KeyDown(action.name);
                Tick(action.frames);
                _input->KeyUp(action.name);
                Tick(1);
                break;
            case Kind::State:
                // No frame is run for this, so the line shows the game as the previous action left
                // it.
                _printer.Print("state", State(action));
                break;
        }
    }

    // --- the state line -------------------------------------------------------------------------------
    OrderedJson State(const PlayAction& action) {
        // Every value comes from this one snapshot, so they belong to the same moment. What is
        // absent is written as null rather than left out, which keeps the same keys in every state
        // line.
        const LevelSnapshot level = ReadLevelSnapshot(_scene);
        if (!level.running) Refuse(action, "there is no game running");
        OrderedJson state = OrderedJson::object();
        state["level"] = level.level;
        state["gold"] = level.gold;
        state["lives"] = level.lives;
        state["wave"] = level.wave;
        state["maxWave"] = level.maxWave;
        state["wave_left"] = level.waveLeft;
        state["timeScale"] = level.timeScale;
        state["paused"] = level.paused;
        state["screen"] = level.screen ? OrderedJson(*level.screen) : OrderedJson(nullptr);
        OrderedJson towers = OrderedJson::array();
        for (const TowerSnapshot& tower : level.towers) {
            OrderedJson t = OrderedJson::object();
            t["cell"] = {tower.cell.x, tower.cell.y};
            t["type"] = NameOrNumber(tower.type);
            t["level"] = tower.level;
            towers.push_back(std::move(t));
        }
        state["towers"] = std::move(towers);
        state["enemies"] = level.enemiesAlive;
        state["crystals"] = level.crystals;
        if (level.view) {
            // Written as two corners, not as corner and size: x 1, y 2, width 10, height 5 becomes
            // [1, 2, 11, 7].
            const Rect& view = *level.view;
            state["view"] = {Rounded(view.x), Rounded(view.y), Rounded(view.x + view.width),
                             Rounded(view.y + view.height)};
        } else {
            state["view"] = nullptr;
        }
        // One cell (a world unit) on the screen, in its pixels, whichever way the camera turns:
        // what a finger has to hit.
        if (level.toScreen) {
            const std::array<float, 6>& m = *level.toScreen;
            // The length of the two parts together does not depend on the turn: 48 and 0 give 48,
            // and so do 0 and -48.
            state["cell_px"] = Rounded(std::hypot(m[0], m[3]));
        } else {
            state["cell_px"] = nullptr;
        }
        // What lies over the field, and where a world point lands on the screen: a script can
        // tell which cells the interface hides, whichever way the camera shows the field.
        OrderedJson hud = OrderedJson::array();
        for (const Rect& r : level.hud)
            hud.push_back({Rounded(r.x), Rounded(r.y), Rounded(r.x + r.width), Rounded(r.y + r.height)});
        state["hud"] = std::move(hud);
        if (level.toScreen) {
            OrderedJson map = OrderedJson::array();
            for (const float v : *level.toScreen) map.push_back(Rounded(v));
            state["to_screen"] = std::move(map);
        } else {
            state["to_screen"] = nullptr;
        }
        // The short answer the game gives a refused move, while it shows.
        state["notice"] = level.notice.empty() ? OrderedJson(nullptr) : OrderedJson(level.notice);
        return state;
    }

    const PlayOptions& _options;
    std::ostream& _out;
    // Must stay above _scene and _printer: members are built in the order declared, and both are
    // made from the session.
    HeadlessSession _session;
    Scene& _scene;
    PlayEvents _printer;  // reads the clock of _scene, which exists by the time anything is printed
    // Null until Run has started the session.
    InputDriver* _input = nullptr;
};

}  // namespace

int RunPlay(const PlayOptions& options, const std::vector<PlayAction>& actions, std::ostream& out,
            std::ostream& err) {
    const std::string where = ScriptName(options);
    try {
        // Needs only the script and the step, so it comes before the level is checked or a session
        // built.
        CheckWaitsFitStep(actions, options.dt);
    } catch (const PlayScriptError& e) {
        err << "pellora3 play: " << where << ", " << OneLine(e.what()) << '\n';
        return ExitCode::Usage;
    }
    // A level that cannot be played stops here, one line per problem, each naming the file.
    const std::vector<std::string> problems = LevelChecker::CheckLevelToPlay(options.level);
    // All problems are printed before giving up, so one run shows the whole list.
    for (const std::string& problem : problems) err << "pellora3 play: " << OneLine(problem) << '\n';
    if (!problems.empty()) return ExitCode::Failure;
    try {
        PlayRun run(options, out);
        return run.Run(actions);
    } catch (const PlayScriptError& e) {
        // Flushed first, so that the lines of the actions already done come before the message
        // when both streams end up in one place.
        out.flush();
        err << "pellora3 play: " << where << ", " << OneLine(e.what()) << '\n';
        return ExitCode::Usage;
    }
}

}  // namespace pellora
