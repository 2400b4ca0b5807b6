#include "app/PlayCommand.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/ArgParse.h"
#include "app/GameOptions.h"
#include "app/HeadlessSession.h"
#include "content/GameScene.h"
#include "content/ui/GameHud.h"
#include "enemies/EnemyController.h"
#include "game/Constants.h"
#include "game/EnumNames.h"
#include "game/GameController.h"
#include "game/GameControllerEvents.h"
#include "game/GameData.h"
#include "game/GameSession.h"
#include "grid/EditorGrid.h"
#include "level/LevelChecker.h"
#include "level/LevelReader.h"
#include "level/LevelRoutes.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/input/KeyNames.h"
#include "platform/render/Camera.h"
#include "platform/services/Application.h"
#include "platform/services/IAnalytics.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Rect.h"
#include "scenery/CameraFraming.h"
#include "towers/SpecialAbilitiesController.h"
#include "towers/TowerController.h"
#include "towers/TowersKeeper.h"
#include "ui/NoticeLine.h"

namespace pellora {

namespace {

using Json = nlohmann::json;

// Limits that keep a typo from running for days: a day of real time, and as many frames.
constexpr double MAX_WAIT_SECONDS = 24.0 * 60.0 * 60.0;
constexpr int64_t MAX_FRAMES = 24LL * 60 * 60 * 240;
constexpr float MAX_DT = 1.0f;

const std::set<std::string, std::less<>> ACTION_MEMBERS = {"wait",       "frames", "tap",   "tap_world",
                                                           "tap_screen", "press",  "drag",  "swipe",
                                                           "key",        "hold",   "wheel", "state"};

[[noreturn]] void Fail(int line, const std::string& what) { throw PlayScriptError(line, what); }

std::string Quoted(std::string_view text) { return "'" + Printable(text) + "'"; }

std::string SizeText(size_t bytes) {
    return bytes >= (size_t{1} << 20) ? std::to_string(bytes >> 20) + " MB"
                                      : std::to_string(bytes) + " bytes";
}

// Frames a wait takes at the step dt, in double so that no wait can overflow the count.
double WaitFrames(double seconds, float dt) {
    return std::max(0.0, std::ceil(seconds / static_cast<double>(dt) - 1e-9));
}

// A wait is bounded in seconds when it is read; the step is known only now, and a tiny step
// turns a day into more frames than any run should take.
void CheckWaitsFitStep(const std::vector<PlayAction>& actions, float dt) {
    for (const PlayAction& action : actions) {
        if (action.kind != PlayAction::Kind::Wait) continue;
        const double frames = WaitFrames(action.seconds, dt);
        if (frames > static_cast<double>(MAX_FRAMES)) {
            std::ostringstream what;
            what << "wait " << action.seconds << " at --dt " << dt << " is " << std::fixed
                 << std::setprecision(0) << frames << " frames, more than the " << MAX_FRAMES
                 << " a run may take";
            Fail(action.line, what.str());
        }
    }
}

int ReadFrames(const Json& value, int line, std::string_view member) {
    if (!value.is_number_integer()) Fail(line, std::string(member) + " needs a whole number of frames");
    const int64_t n = value.is_number_unsigned()
                          ? static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX))
                          : value.get<int64_t>();
    if (n < 0 || n > MAX_FRAMES)
        Fail(line, std::string(member) + " must be 0 to " + std::to_string(MAX_FRAMES) + " frames");
    return static_cast<int>(n);
}

constexpr int MAX_WHEEL_NOTCHES = 1000;

Vec2 ReadPoint(const Json& value, int line, std::string_view member) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(line, std::string(member) + " needs two numbers [x, y]");
    const double x = value[0].get<double>();
    const double y = value[1].get<double>();
    // Far outside any screen or level; also keeps the float conversion finite.
    constexpr double LIMIT = 1e6;
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > LIMIT || std::abs(y) > LIMIT)
        Fail(line, std::string(member) + " is out of range");
    return {static_cast<float>(x), static_cast<float>(y)};
}

Vec2Int ReadCell(const Json& value, int line, std::string_view member) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer())
        Fail(line, std::string(member) + " needs two whole numbers [row, column]");
    constexpr int64_t LIMIT = 1'000'000;
    auto whole = [](const Json& v) {
        return v.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX))
                                      : v.get<int64_t>();
    };
    const int64_t row = whole(value[0]);
    const int64_t column = whole(value[1]);
    if (std::abs(row) > LIMIT || std::abs(column) > LIMIT)
        Fail(line, std::string(member) + " is out of range");
    return {static_cast<int32_t>(row), static_cast<int32_t>(column)};
}

std::string ReadName(const Json& value, int line, std::string_view member) {
    if (!value.is_string() || value.get<std::string>().empty())
        Fail(line, std::string(member) + " needs the name of an object");
    return value.get<std::string>();
}

std::string ReadKey(const Json& value, int line, std::string_view member) {
    if (!value.is_string()) Fail(line, std::string(member) + " needs a key name such as \"Escape\" or \"U\"");
    const std::string key = value.get<std::string>();
    if (!KeyNames::IsKnown(key)) Fail(line, "unknown key " + Quoted(key));
    return key;
}

void ExpectOnly(const Json& object, int line, std::initializer_list<std::string_view> allowed) {
    for (const auto& [member, value] : object.items()) {
        bool ok = false;
        for (std::string_view a : allowed) ok = ok || member == a;
        if (!ok) Fail(line, "unexpected member " + Quoted(member));
    }
}

}  // namespace

PlayScriptError::PlayScriptError(int line, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ": " + what), _line(line) {}

PlayAction ParsePlayAction(std::string_view text, int line) {
    const Json object = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (object.is_discarded()) Fail(line, "not JSON");
    if (!object.is_object()) Fail(line, "an action is a JSON object such as {\"wait\": 1}");

    // The action is the one member that names one; "hold" also carries "frames".
    std::string action;
    if (object.contains("hold")) {
        action = "hold";
    } else {
        for (const auto& [member, value] : object.items()) {
            if (!ACTION_MEMBERS.contains(member)) continue;
            if (!action.empty())
                Fail(line, "one action per line, found " + Quoted(action) + " and " + Quoted(member));
            action = member;
        }
    }
    if (action.empty()) {
        if (object.empty()) Fail(line, "empty action");
        Fail(line, "unknown action " + Quoted(object.begin().key()));
    }

    PlayAction a;
    a.line = line;
    const Json& value = object.at(action);
    if (action == "wait") {
        ExpectOnly(object, line, {"wait"});
        if (!value.is_number()) Fail(line, "wait needs a number of seconds");
        a.kind = PlayAction::Kind::Wait;
        a.seconds = value.get<double>();
        if (!std::isfinite(a.seconds) || a.seconds < 0.0 || a.seconds > MAX_WAIT_SECONDS)
            Fail(line,
                 "wait must be 0 to " + std::to_string(static_cast<int64_t>(MAX_WAIT_SECONDS)) + " seconds");
    } else if (action == "frames") {
        ExpectOnly(object, line, {"frames"});
        a.kind = PlayAction::Kind::Frames;
        a.frames = ReadFrames(value, line, "frames");
    } else if (action == "tap") {
        ExpectOnly(object, line, {"tap"});
        a.kind = PlayAction::Kind::Tap;
        a.cell = ReadCell(value, line, "tap");
    } else if (action == "tap_world") {
        ExpectOnly(object, line, {"tap_world"});
        a.kind = PlayAction::Kind::TapWorld;
        a.point = ReadPoint(value, line, "tap_world");
    } else if (action == "tap_screen") {
        ExpectOnly(object, line, {"tap_screen"});
        a.kind = PlayAction::Kind::TapScreen;
        a.point = ReadPoint(value, line, "tap_screen");
    } else if (action == "press") {
        ExpectOnly(object, line, {"press"});
        a.kind = PlayAction::Kind::Press;
        a.name = ReadName(value, line, "press");
    } else if (action == "drag") {
        ExpectOnly(object, line, {"drag", "to_world", "to_cell"});
        a.kind = PlayAction::Kind::Drag;
        a.name = ReadName(value, line, "drag");
        const bool world = object.contains("to_world");
        const bool cell = object.contains("to_cell");
        if (world == cell)
            Fail(line, "drag needs one target: \"to_world\": [x, y] or \"to_cell\": [row, column]");
        if (world) {
            a.point = ReadPoint(object.at("to_world"), line, "to_world");
        } else {
            a.toCell = true;
            a.cell = ReadCell(object.at("to_cell"), line, "to_cell");
        }
    } else if (action == "swipe") {
        ExpectOnly(object, line, {"swipe"});
        if (!value.is_array() || value.size() != 2)
            Fail(line, "swipe needs two screen points [[x, y], [x, y]]");
        a.kind = PlayAction::Kind::Swipe;
        a.point = ReadPoint(value[0], line, "swipe");
        a.to = ReadPoint(value[1], line, "swipe");
    } else if (action == "key") {
        ExpectOnly(object, line, {"key"});
        a.kind = PlayAction::Kind::Key;
        a.name = ReadKey(value, line, "key");
    } else if (action == "hold") {
        ExpectOnly(object, line, {"hold", "frames"});
        a.kind = PlayAction::Kind::Hold;
        a.name = ReadKey(value, line, "hold");
        if (!object.contains("frames")) Fail(line, "hold needs \"frames\": N");
        a.frames = ReadFrames(object.at("frames"), line, "frames");
    } else if (action == "wheel") {
        ExpectOnly(object, line, {"wheel", "at"});
        if (!value.is_number() || !std::isfinite(value.get<double>()) ||
            std::abs(value.get<double>()) > MAX_WHEEL_NOTCHES)
            Fail(line, "wheel needs a number of notches, -" + std::to_string(MAX_WHEEL_NOTCHES) + " to " +
                           std::to_string(MAX_WHEEL_NOTCHES));
        a.kind = PlayAction::Kind::Wheel;
        a.notches = static_cast<float>(value.get<double>());
        if (object.contains("at")) {
            a.at = true;
            a.point = ReadPoint(object.at("at"), line, "at");
        }
    } else {  // state
        ExpectOnly(object, line, {"state"});
        if (value != Json(true)) Fail(line, "state takes true");
        a.kind = PlayAction::Kind::State;
    }
    return a;
}

std::vector<PlayAction> ParsePlayScript(std::istream& in, size_t maxBytes) {
    std::vector<PlayAction> actions;
    int line = 0;
    auto takeLine = [&](std::string text) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find_first_not_of(" \t") == std::string::npos) return;
        actions.push_back(ParsePlayAction(text, line));
    };
    // Read in blocks and count: getline alone would take one endless line whole.
    std::string pending;
    size_t total = 0;
    char block[1 << 16];
    while (in) {
        in.read(block, sizeof block);
        const size_t got = static_cast<size_t>(in.gcount());
        if (got == 0) break;
        total += got;
        if (total > maxBytes)
            throw PlayScriptSizeError("longer than " + SizeText(maxBytes) +
                                      ", more than any play script needs");
        std::string_view rest(block, got);
        for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
            pending.append(rest.substr(0, end));
            takeLine(std::move(pending));
            pending.clear();
        }
        pending.append(rest);
    }
    if (in.bad()) throw std::runtime_error("could not read the script");
    if (!pending.empty()) takeLine(std::move(pending));
    return actions;
}

PlayOptions ParsePlayOptions(CommandArgs args) {
    PlayOptions options;
    std::optional<int32_t> level;
    bool haveScript = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string_view what) -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError("option " + arg + " needs a value (" + std::string(what) + ")");
            return args[++i];
        };
        if (arg == "--script") {
            options.script = value("FILE or -");
            haveScript = true;
        } else if (arg == "--data-dir") {
            options.dataDir = value("DIR");
            if (options.dataDir->empty()) throw UsageError("--data-dir needs a folder");
        } else if (arg == "--seed") {
            options.seed = ParseSeedArgument(value("N"));
        } else if (arg == "--dt") {
            const std::string& text = value("SECONDS");
            float dt = 0.0f;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), dt);
            if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !(dt > 0.0f) ||
                dt > MAX_DT)
                throw UsageError("--dt needs seconds above 0 and at most 1, not '" + Printable(text) + "'");
            options.dt = dt;
        } else if (arg == "--dev") {
            options.dev = true;
        } else if (arg == "--screen") {
            const auto [w, h] = ParseScreenSize(value("WxH"), "--screen");
            options.screenWidth = w;
            options.screenHeight = h;
        } else if (LooksLikeOption(arg)) {
            throw UsageError("unknown option '" + Printable(arg) + "'");
        } else if (!level) {
            level = ParseLevelArgument(arg);
        } else {
            throw UsageError("unexpected argument '" + Printable(arg) + "'");
        }
    }
    if (!level) throw UsageError("missing LEVEL: " + Constants::LevelRangesText());
    if (!haveScript) throw UsageError("missing --script FILE (or - for standard input)");
    options.level = *level;
    return options;
}

namespace {

std::string ScriptName(const PlayOptions& options) {
    return options.script == "-" ? std::string("standard input") : OneLine(options.script);
}

}  // namespace

int RunPlayCommand(CommandArgs args, CommandIo& io) {
    const PlayOptions options = ParsePlayOptions(args);
    std::vector<PlayAction> actions;
    try {
        if (options.script == "-") {
            actions = ParsePlayScript(io.in);
        } else {
            std::error_code error;
            if (std::filesystem::is_directory(options.script, error))
                throw UsageError("the script '" + Printable(options.script) + "' is a folder, not a file");
            std::ifstream file(options.script, std::ios::binary);
            if (!file) throw UsageError("cannot read the script '" + Printable(options.script) + "'");
            actions = ParsePlayScript(file);
        }
    } catch (const PlayScriptError& e) {
        throw UsageError(ScriptName(options) + ", " + e.what());
    } catch (const PlayScriptSizeError& e) {
        throw UsageError(ScriptName(options) + ": " + e.what());
    } catch (const UsageError&) {
        throw;
    } catch (const std::runtime_error& e) {
        // Reading stopped half-way (an I/O error): the run failed, the command line was fine.
        throw std::runtime_error(ScriptName(options) + ": " + e.what());
    }
    return RunPlay(options, actions, io.out, io.err);
}

// --- the run ----------------------------------------------------------------------------------------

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

    void Click(Vec2 screen) { _session.Click(screen); }

    // Where a dragged tower lands relative to the pointer: the grid's offset for the pointer now.
    Vec3 AimOffset() {
        const GameController* controller = _session.Controller();
        const EditorGrid* grid = controller ? controller->GetGridController() : nullptr;
        return grid ? grid->CurrentAimOffset() : Vec3{};
    }

    // Three decimals: enough to check framing, short enough to read.
    static double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

    template <typename Target>
    void Gesture(Vec2 from, Target target) {
        _session.Gesture(from, target);
    }

    void Drag(const PlayAction& action) {
        Gesture(ElementPoint(action), [&]() {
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
                Gesture(action.point, [&]() { return action.to; });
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
