/*
 * Runs the game frame by frame on top of a scene. The constructor settles language, session, seed
 * and recorder before it loads the first scene; after that, calls to Frame turn real time into
 * fixed steps and tick the scene until Over() holds. The recorder can also feed a stored record
 * back in: Watch shows it on a throwaway copy of the progress, while Resume runs it through at
 * once on the player's own progress and hands the level back paused. While _watch is set, Frame
 * passes its work to WatchFrame.
 */
#include "app/GameFrame.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "app/replay/GameRecorder.h"
#include "app/replay/ReplayFolder.h"
#include "app/replay/ReplayRecord.h"
#include "content/GameScene.h"
#include "content/editor/EditorScene.h"
#include "content/menu/MenuScene.h"
#include "menu/ChoicePromptController.h"
#include "menu/SelectLevelController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/IAnalytics.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/TemporaryFolder.h"
#include "ui/NoticeLine.h"
#include "ui/UiText.h"
#include "ui/UnplayableLevelNotice.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameData.h"
#include "vocabulary/GameSession.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {

namespace {

// Analytics that go nowhere: a replay's events happened once already.
class QuietAnalytics : public IAnalytics {
public:
    void Send(const AnalyticsEvent&) override {}
};

// The steady clock counts from an unspecified start, which is enough for a seed that differs
// between starts but says nothing about the time of day.
uint64_t SeedFromClock() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

// What a watched replay reads and writes instead of the player's progress and analytics.
struct GameFrame::WatchServices {
    // The record's starting progress is written into the folder before prefs is built on that
    // folder. The localisation is taken from the current services, so it has to be read before
    // `installed` replaces them.
    WatchServices(Application& application, const ReplayStart& start)
        : folder("pellora-watch"),
          written(WriteProgressFile(folder.Path(), start.prefs).ok),
          prefs(folder.Path()),
          services(application, prefs, analytics, Services::Current().GetLocalisation()),
          installed(services) {}

    // Members are built in this order and destroyed in reverse, so keep it: the replacement
    // services are uninstalled first, and the folder goes last, after the prefs that use it.
    TemporaryFolder folder;
    bool written;
    Prefs prefs;
    QuietAnalytics analytics;
    Services services;
    ScopedServices installed;
};

// With 4 levels finished the answer is 5; with the whole campaign finished it stays on the last
// level, and a negative stored value gives 1.
int32_t FirstLevelToPlay() {
    // Clamped before the step: a hand-edited store may hold any value, up to the largest int.
    const int32_t won = std::clamp(GameData::GetData(DataKey::LevelFinished), 0, Constants::LEVELS_COUNT);
    return std::min(won + 1, Constants::LEVELS_COUNT);
}

GameFrame::GameFrame(Scene& scene, Application& application, const GameOptions& options,
                     FramePacerOptions pacing)
    : _scene(scene), _application(application), _pacer(pacing) {
    // The player's stored language, where the command line does not say otherwise; on first start
    // (System) the system's where the game speaks it, else English.
    if (!options.language)
        Services::Current().GetLocalisation().SetLanguage(PlayerSettings::LanguageCode(
            PlayerSettings::GetLanguage(), Services::Current().GetApplication().SystemLanguage()));
    // The scenes must be registered before the first LoadSceneNow below, and before the listener
    // asks HasScene.
    RegisterGameScene();
    RegisterMenuScene();
    RegisterEditorScene();
    if (options.editor) {
        EditorSceneOptions editor;
        editor.level = options.level.value_or(0);
        if (options.blankSize) editor.blankSize = {options.blankSize->first, options.blankSize->second};
        if (options.outFile) editor.saveFile = *options.outFile;
        SetEditorSceneOptions(editor);
    }
    GameSession& session = _scene.Module<GameSession>();
    // For the editor, --level names the level to edit, so the session keeps the player's own next
    // level.
    session.selectedLevel = options.level && !options.editor ? *options.level : FirstLevelToPlay();
    session.levelFile.clear();
    if (options.levelFile) {
        session.levelFile = *options.levelFile;
        if (!options.level) session.selectedLevel = 1;
    }
    // --level with a level that cannot be played opens the level selection, with the notice.
    bool playLevel = (options.level || options.levelFile) && !options.editor;
    // --level-file with a level the checker refuses opens the main menu, with the notice.
    if (playLevel && options.levelFile) {
        // A notice means refusal. The file is then also dropped from the session, or a later start
        // from the menu would still carry it.
        if (const std::optional<std::string> notice = LevelFileProblemsNotice(*options.levelFile)) {
            NoticeLine::Show(_scene, *notice);
            playLevel = false;
            session.levelFile.clear();
            session.selectedLevel = FirstLevelToPlay();
        }
    }
    // Without a level file, playLevel can only come from --level, so reading *options.level here
    // is valid.
    if (playLevel && !options.levelFile && !CheckLevelBeforePlaying(_scene, *options.level)) {
        playLevel = false;
        session.selectedLevel = FirstLevelToPlay();
        session.shouldOpenLevelSelect = true;
        session.levelSelectPage = Constants::IsSurvivalLevel(*options.level)
                                      ? SelectLevelController::SURVIVAL_MODE
                                      : SelectLevelController::CAMPAIGN_MODE;
    }
    session.developerMode = options.dev;
    _scene.random().SetSeed(options.seed ? *options.seed : SeedFromClock());
    _recorder = std::make_unique<GameRecorder>(_scene, ReplayFolder::In(_application.DataFolder()));
    // Added before the first load so that this one is covered too. A missing scene does not throw
    // here: the flag makes Over() true and the frame loop ends.
    _scene.AddSceneLoadedListener([this](int index) {
        if (Scene::HasScene(index)) return;
        Log::Error("no scene " + std::to_string(index) + " to go on with: closing");
        _leftTheGame = true;
    });
    // The editor, or with --level straight the level; otherwise the game opens on the main menu.
    _scene.LoadSceneNow(options.editor ? EDITOR_SCENE_INDEX
                        : playLevel    ? GAME_SCENE_INDEX
                                       : MENU_SCENE_INDEX);
    if (options.watchFile && !options.editor) {
        if (!Watch(*options.watchFile) && _scene.activeSceneIndex() < 0)
            _scene.LoadSceneNow(MENU_SCENE_INDEX);
    } else if (!options.editor && !playLevel) {
        // Offered only when the menu was opened, not over a level, an editor or a watch asked for
        // on the command line.
        OfferResume();
    }
}

// Puts the player's services back first, whatever order the remaining members are destroyed in.
GameFrame::~GameFrame() { _watch.reset(); }

// Reads and judges the record before anything is swapped, so a refusal leaves the game as it was,
// apart from the notice.
bool GameFrame::Watch(const std::filesystem::path& file) {
    ReplayRecord record;
    std::optional<std::string> refused;
    try {
        record = ReadReplay(file);
        refused = GameRecorder::RefusalOf(record);
    } catch (const std::exception& e) {
        refused = e.what();
    }
    if (refused) {
        Log::Warning("replays: " + file.string() + " cannot be watched: " + *refused);
        NoticeLine::Show(_scene, *refused);
        return false;
    }
    // The services must be in place before the replay starts, and record.start must be read before
    // the record is moved away below.
    _watch = std::make_unique<WatchServices>(_application, record.start);
    _recorder->SetWatching(true);
    _recorder->StartReplay(std::move(record));
    NoticeLine::Show(_scene, UiText::Localised("replay_label"));
    return true;
}

void GameFrame::EndWatch() {
    _recorder->SetWatching(false);
    _recorder->StopReplay();
    // The watched level stays on the screen as the record left it, and waits.
    PauseRunningLevel(_scene);
    // Dropped after stopping and pausing, so those still run on the watch's progress and not on
    // the player's.
    _watch.reset();
    // Clears a press that the record itself replayed; otherwise the next Frame would start the
    // same watch again.
    _scene.Module<GameSession>().watchReplayWanted = false;
}

bool GameFrame::WatchFrame(double realSeconds, const std::function<bool()>& takeEvents) {
    if (_recorder->TakeStopRequest()) {
        EndWatch();
        _scene.LoadSceneNow(MENU_SCENE_INDEX);
        return !Over();
    }
    // Speeds up by running more steps, not longer ones, because the record has to be replayed with
    // the step length of normal play.
    const int steps = _pacer.Advance(realSeconds) * WATCH_SPEED;
    for (int i = 0; i < steps; ++i) {
        const bool last = i + 1 == steps;
        // Events are taken just before the last step, the one that is drawn.
        if (last && takeEvents && !takeEvents()) return false;
        // False means the record has no more steps. The watch ends, but the game goes on with the
        // paused level.
        if (!_recorder->BeforeStep()) {
            EndWatch();
            break;
        }
        _scene.Tick(_pacer.stepSeconds(), last);
        _stepped = last;
        if (Over()) return false;
    }
    return !Over();
}

bool GameFrame::OfferResume() {
    const std::vector<std::filesystem::path> records =
        ReplayFolder::List(ReplayFolder::In(_application.DataFolder()));
    if (records.empty()) return false;
    const std::filesystem::path& file = records.front();
    ReplayRecord record;
    try {
        record = ReadReplay(file);
    } catch (const std::exception& e) {
        Log::Warning(std::string("replays: the last record cannot be read: ") + e.what());
        return false;
    }
    // A record with an end line is a closed level, and one without steps has nothing to bring
    // back.
    if (record.End() || record.LastStep() < 0) return false;
    const ReplayLine* check = record.LastCheck();
    const std::string message =
        UiText::Format(UiText::Localised("resume_prompt"),
                       {std::to_string(record.start.level), std::to_string(check ? check->check.wave : 0)});
    ChoicePromptController* prompt = ShowChoicePrompt(_scene, MenuSceneNames::RESUME_PROMPT, message,
                                                      {MenuSceneNames::RESUME_LEVEL_BUTTON, "resume"},
                                                      {MenuSceneNames::DISCARD_LEVEL_BUTTON, "discard"});
    // Only notes the wish; the next Frame does the resuming, outside the scene's tick in which the
    // button is handled. The path is captured by copy, as the list it comes from is local.
    prompt->onYes = [this, file] { _resumeWanted = file; };
    const int64_t lastStep = record.LastStep();
    prompt->onNo = [file, lastStep] {
        // Let go: the record ends there, as a level left, and is offered no more.
        ReplayLine end;
        // The end line carries the last recorded step. Once it is appended, End() is set on the
        // next read and OfferResume returns early.
        end.kind = ReplayLine::Kind::End;
        end.step = lastStep;
        end.end = "left";
        const IoResult written = ReplayFolder::AppendRecord(file, RecordLine(end), false);
        if (!written) Log::Warning("replays: " + written.error);
    };
    return true;
}

bool GameFrame::Resume(const std::filesystem::path& file) {
    ReplayRecord record;
    try {
        record = ReadReplay(file);
    } catch (const std::exception& e) {
        RefuseResume(file, e.what());
        return false;
    }
    if (const std::optional<std::string> refused = GameRecorder::RefusalOf(record)) {
        RefuseResume(file, *refused);
        return false;
    }
    Prefs& prefs = Services::Current().GetPrefs();
    // A copy to go back to: unlike a watch, this replay writes into the player's real prefs.
    const auto progress = prefs.Values();
    // The level's events were sent when it was played; its replay sends none again.
    QuietAnalytics quiet;
    Services replaying(_application, prefs, quiet, Services::Current().GetLocalisation());
    // Held in an optional so that the real analytics can return before this function ends, ahead
    // of the mismatch handling and the menu it may load.
    std::optional<ScopedServices> installed(std::in_place, replaying);
    // Thousands of steps in a moment: not a sound of them.
    Audio& audio = _scene.Module<Audio>();
    const float volume = audio.masterVolume();
    audio.SetMasterVolume(0.0f);
    // The loop below ticks without drawing until the record runs out, so the whole replay happens
    // within one frame.
    _recorder->StartReplay(std::move(record), file);
    while (_recorder->BeforeStep()) _scene.Tick(_pacer.stepSeconds(), false);
    installed.reset();
    audio.SetMasterVolume(volume);
    // A replay that went differently has left wrong values in the prefs, so the copy taken above
    // is restored before the refusal.
    if (const std::optional<std::string> mismatch = _recorder->Mismatch()) {
        ApplyProgress(prefs, progress);
        RefuseResume(file, *mismatch);
        return false;
    }
    _recorder->PauseLevel();
    return true;
}

void GameFrame::RefuseResume(const std::filesystem::path& file, const std::string& why) {
    Log::Warning("replays: the level in " + file.string() + " is not resumed: " + why);
    std::filesystem::path aside;
    if (const IoResult moved = ReplayFolder::SetAside(file, aside); !moved)
        Log::Warning("replays: " + moved.error);
    // After a failed replay the level is still loaded, so the menu replaces it; a refusal before
    // the replay finds the menu already there. The notice comes after the load, to appear on the
    // scene the player ends up in.
    if (_scene.activeSceneIndex() != MENU_SCENE_INDEX) _scene.LoadSceneNow(MENU_SCENE_INDEX);
    NoticeLine::Show(_scene, UiText::Format(UiText::Localised("resume_refused"), {why}));
}

bool GameFrame::Frame(double realSeconds, const std::function<bool()>& takeEvents) {
    _stepped = false;
    if (Over()) return false;
    // The exchange empties the wish before Resume runs, so it is tried once even if it is refused.
    if (_resumeWanted) Resume(*std::exchange(_resumeWanted, std::nullopt));
    // A press of the button within a watched replay is the record's own: it asked for this watch.
    if (std::exchange(_scene.Module<GameSession>().watchReplayWanted, false) && !_watch &&
        !_recorder->RecordFile().empty()) {
        // Brings the file up to date, since Watch reads the record back from disk.
        _recorder->Flush();
        Watch(_recorder->RecordFile());
    }
    if (_watch) return WatchFrame(realSeconds, takeEvents);
    // With 3 steps due, two are ticked undrawn, then events are taken and the third is drawn. With
    // 0, events are still taken but nothing is ticked and _stepped stays false.
    const int steps = _pacer.Advance(realSeconds);
    // Steps that catch up come before the events, which then land on the step that is drawn.
    for (int i = 0; i + 1 < steps; ++i) {
        _scene.Tick(_pacer.stepSeconds(), false);
        if (Over()) return false;
    }
    if (takeEvents && !takeEvents()) return false;
    if (steps > 0) {
        _scene.Tick(_pacer.stepSeconds());
        _stepped = true;
    }
    return !Over();
}

bool GameFrame::Over() const { return _leftTheGame || _application.QuitRequested(); }

}  // namespace pellora
