/*
 * Plays a recorded game again and tells whether it comes out as recorded. RunReplayCommand reads
 * the record, then either opens the window game on the file or calls RunReplay, which plays it
 * without a window in a HeadlessReplay with its own folder and services. There GameRecorder is
 * asked before each step whether to go on, and PlayEvents prints the events unless only a verdict
 * is wanted. One JSON result line closes the output, and a difference changes the exit code only
 * under --verify.
 */
#include "app/ReplayCommand.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/ArgParse.h"
#include "app/GameOptions.h"
#include "app/PlayEvents.h"
#include "app/WindowGame.h"
#include "app/replay/GameRecorder.h"
#include "app/replay/ReplayRecord.h"
#include "content/GameScene.h"
#include "game/GameController.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/TemporaryFolder.h"
#include "vocabulary/GameSession.h"

namespace pellora {

namespace {

using OrderedJson = nlohmann::ordered_json;

constexpr float STEP = 1.0f / 60.0f;

// Analytics go to the event lines once they exist.
class ForwardingAnalytics : public IAnalytics {
public:
    // Events sent while no target is set are dropped. The target comes later because PlayEvents
    // needs the scene and prefs of the very run this object belongs to; it is not owned.
    void Send(const AnalyticsEvent& event) override {
        if (to) to->Send(event);
    }
    IAnalytics* to = nullptr;
};

// A headless game of its own for the replay: progress in a temporary folder, nothing of the
// player's touched.
class HeadlessReplay {
public:
    explicit HeadlessReplay(const ReplayRecord& record)
        : _data("pellora-replay"),
          _written(WriteProgressFile(_data.Path(), record.start.prefs).ok),
          _application(_data.Path(), record.start.language.empty()
                                         ? std::string(Localisation::FALLBACK_LANGUAGE)
                                         : record.start.language),
          _prefs(_application.DataFolder()),
          _localisation(_application.SystemLanguage()),
          _services(_application, _prefs, _analytics, _localisation),
          _installed(_services) {}

    Scene& scene() { return _scene; }
    Prefs& prefs() { return _prefs; }
    ForwardingAnalytics& analytics() { return _analytics; }

private:
    // The order of these members is the order of setup: the folder, the record's progress written
    // into it, then the prefs opened on it. The scene comes last, so it is built after the
    // services are installed and destroyed before they are withdrawn.
    TemporaryFolder _data;
    bool _written;
    Application _application;
    Prefs _prefs;
    ForwardingAnalytics _analytics;
    Localisation _localisation;
    Services _services;
    ScopedServices _installed;
    Scene _scene;
};

}  // namespace

ReplayOptions ParseReplayOptions(CommandArgs args) {
    ReplayOptions options;
    bool haveFile = false;
    OptionParser()
        .Flag("--verify", [&] { options.verify = true; })
        .Flag("--watch", [&] { options.watch = true; })
        .Positional([&](const std::string& arg) {
            // A flag rather than a test for an empty name, so a second argument is refused even
            // after an empty first one.
            if (haveFile) throw UsageError("unexpected argument '" + Printable(arg) + "'");
            options.file = arg;
            haveFile = true;
        })
        .Parse(args);
    if (!haveFile || options.file.empty())
        throw UsageError("missing FILE: a game's record (replays/ in the data folder)");
    if (options.verify && options.watch) throw UsageError("--verify and --watch do not go together");
    return options;
}

int RunReplay(const ReplayRecord& record, bool verify, std::ostream& out, std::ostream& err) {
    if (const std::optional<std::string> refused = GameRecorder::RefusalOf(record)) {
        err << "pellora3 replay: the record is refused: " << OneLine(*refused) << '\n';
        return ExitCode::Failure;
    }
    HeadlessReplay run(record);
    Scene& scene = run.scene();
    PlayEvents events(scene, run.prefs(), out);
    // With --verify the result line is the only output on out.
    events.SetMuted(verify);
    run.analytics().to = &events;
    bool left = false;
    // Added before the replay starts, so the first scene load is seen too. Loading any scene but
    // the game's ends the loop below.
    scene.AddSceneLoadedListener([&](int index) {
        events.OnSceneLoaded(index);
        if (index != GAME_SCENE_INDEX) left = true;
    });
    RegisterGameScene();
    GameRecorder recorder(scene, std::nullopt);
    recorder.StartReplay(record);
    // The scene test comes first, so the recorder is not asked for another step once the game
    // scene has been left.
    while (!left && recorder.BeforeStep()) {
        // Nothing to draw: a frame without the drawing phase, as the resume runs them.
        scene.Tick(STEP, false);
        events.Observe();
    }
    // The outcome, win and stars are copied from the record's end line, not measured in the
    // replay. A record without one gives "unfinished", no win and 0 stars.
    const ReplayLine* end = record.End();
    OrderedJson result = OrderedJson::object();
    result["level"] = record.start.level;
    result["outcome"] = end ? end->end : std::string("unfinished");
    result["won"] = end && end->end == "win";
    result["stars"] = end ? end->stars : 0;
    // A level left for another (the player restarted it) is reported as it stood when left.
    const bool leftWithCheck = end && end->end == "left" && end->check.hash != 0;
    const LevelCheck state = leftWithCheck ? end->check : CheckLevel(scene);
    result["lives"] = state.lives;
    result["gold"] = state.gold;
    // The waves reached: the counter goes one past the last wave once the level is won.
    const auto* level = scene.FindObjectOfType<GameController>();
    // With 10 waves and a counter at 11 this gives 10; the inner max keeps a negative wave count
    // from showing. Without a controller the counter is given as it is.
    result["waves"] = level ? std::min(state.wave, std::max(level->GetMaxWave(), 0)) : state.wave;
    const auto* controller = level;
    // Seconds to three decimals: 12.34567 becomes 12.346.
    result["time"] = controller ? std::round(controller->GetSecondsPlayed() * 1000.0f) / 1000.0 : 0.0;
    result["steps"] = recorder.StepsRun();
    const std::optional<std::string>& mismatch = recorder.Mismatch();
    result["verified"] = !mismatch.has_value();
    if (mismatch) result["differs"] = *mismatch;
    OrderedJson line = OrderedJson::object();
    line["result"] = std::move(result);
    out << line.dump() << '\n';
    out.flush();
    if (mismatch) {
        err << "pellora3 replay: the replay differs from the record at " << OneLine(*mismatch) << '\n';
        // Without --verify a difference is still reported, in the result and on err, but does not
        // fail the command.
        return verify ? ExitCode::Failure : ExitCode::Ok;
    }
    return ExitCode::Ok;
}

int RunReplayCommand(CommandArgs args, CommandIo& io) {
    const ReplayOptions options = ParseReplayOptions(args);
    std::error_code ec;
    // The overload with an error code does not throw; a path that cannot be examined is reported
    // as missing.
    if (!std::filesystem::exists(options.file, ec))
        throw UsageError("no such file '" + Printable(options.file) + "'");
    ReplayRecord record;
    try {
        record = ReadReplay(options.file);
    } catch (const std::exception& e) {
        io.err << "pellora3 replay: " << OneLine(e.what()) << '\n';
        return ExitCode::Failure;
    }
    if (options.watch) {
        // Repeated here because watching does not go through RunReplay; a refused record ends the
        // command before a window opens.
        if (const std::optional<std::string> refused = GameRecorder::RefusalOf(record)) {
            io.err << "pellora3 replay: the record is refused: " << OneLine(*refused) << '\n';
            return ExitCode::Failure;
        }
        GameOptions window;
        // Only the path is handed on; the record read here supplies just the window's size.
        window.watchFile = options.file;
        // The window the record was made in, so the picture is laid out as the player saw it.
        window.windowWidth = std::clamp(record.start.screenWidth, MIN_WINDOW_EDGE, MAX_WINDOW_EDGE);
        window.windowHeight = std::clamp(record.start.screenHeight, MIN_WINDOW_EDGE, MAX_WINDOW_EDGE);
        return RunWindowGame(window, io);
    }
    return RunReplay(record, options.verify, io.out, io.err);
}

}  // namespace pellora
