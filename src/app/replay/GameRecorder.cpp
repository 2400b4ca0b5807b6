/*
 * Keeps a game as step-numbered lines and plays such lines back through the same input path. A
 * source placed in front of the backend's joins the two: while recording, a poll's events go to
 * OnPoll and then to the game; while replaying, ReplayStep supplies them instead. With a folder
 * given, loading the game scene opens a record, and winning, losing or leaving closes it. Both
 * directions share _nextStep, which advances inside the poll, so later code in the same step finds
 * its number as _nextStep - 1. The first difference a replay meets stays in _mismatch and ends it.
 */
#include "app/replay/GameRecorder.h"

#include <chrono>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "app/replay/ReplayFolder.h"
#include "audio/MusicPlayer.h"
#include "content/LevelSnapshot.h"
#include "content/ui/GameHud.h"
#include "level/LevelReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Application.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/Resources.h"
#include "scenery/MoveByDrag.h"
#include "ui/InterfaceController.h"
#include "ui/NoticeLine.h"
#include "vocabulary/GameControllerEvents.h"
#include "vocabulary/GameSession.h"

namespace pellora {

namespace fs = std::filesystem;

namespace {

// A running 64-bit FNV-1a hash. The result depends on the order of the values as well as on the
// values, so a change to what is fed in, or when, makes the checks in existing records fail.
// Numbers go in as they lie in memory.
struct Hasher {
    uint64_t value = 0xcbf29ce484222325ULL;
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 0x100000001b3ULL;
        }
    }
    void Int(int32_t v) { Bytes(&v, sizeof v); }
    // The bits of a float: a replay that differs in the last of them has gone another way.
    void Float(float v) { Bytes(&v, sizeof v); }
};

// UTC, so the text does not depend on the machine's time zone. It takes 20 characters and the
// terminator, which fits the buffer.
std::string WallClockText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

uint64_t FreshSeed(Scene& scene) {
    // From the run's own stream, so a window started with --seed plays its levels the same way.
    const uint64_t high = scene.random().NextUInt();
    // The first draw has a statement of its own because C++ does not fix which operand of | is
    // evaluated first. Draws of 1 and then 2 give 0x100000002.
    return (high << 32) | scene.random().NextUInt();
}

// The text of the level file a game plays; empty when it cannot be read.
std::string LevelText(int32_t level, const fs::path& levelFile, std::string& error) {
    std::string text;
    if (!levelFile.empty()) {
        // The caller shows the error to the player, so a read that failed without a text of its
        // own still gets one.
        if (FileIO::ReadText(levelFile, text, error) != ReadStatus::Ok && error.empty())
            error = "no level file " + levelFile.string();
        return text;
    }
    try {
        return Resources::LoadText(LevelReader::ResourceName(level));
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }
}

bool IsPointer(InputEventType type) {
    return type == InputEventType::PointerDown || type == InputEventType::PointerUp;
}

// Only the events that change how many fingers are down; a cancelled touch counts as lifted, and a
// TouchMove changes nothing.
bool IsTouchEdge(InputEventType type) {
    return type == InputEventType::TouchBegin || type == InputEventType::TouchEnd ||
           type == InputEventType::TouchCancel;
}

}  // namespace

// True only if this call pressed the pause button. An open pause panel means the level is paused
// already, and a finished level is left alone. Recording and replay both pause through here, so
// the same conditions decide in both.
bool PauseRunningLevel(Scene& scene) {
    if (scene.activeSceneIndex() != GAME_SCENE_INDEX) return false;
    auto* ui = scene.FindObjectOfType<InterfaceController>();
    if (!ui || ui->IsGameOver() || scene.Find(GameHudNames::PAUSE_PANEL)) return false;
    ui->PauseButton();
    return true;
}

// Condenses the level's state into a few figures for messages and a hash for the exact comparison.
// With no level running the check comes back unfilled, and callers take a hash of 0 to mean that
// there is nothing to compare.
LevelCheck CheckLevel(Scene& scene) {
    LevelCheck check;
    const LevelSnapshot level = ReadLevelSnapshot(scene);
    if (!level.running) return check;
    Hasher h;
    check.gold = level.gold;
    check.lives = level.lives;
    check.wave = level.wave;
    check.crystals = level.crystals;
    h.Int(check.gold);
    h.Int(check.lives);
    h.Int(check.wave);
    h.Int(check.crystals);
    for (const TowerSnapshot& tower : level.towers) {
        ++check.towers;
        h.Int(tower.cell.x);
        h.Int(tower.cell.y);
        h.Int(static_cast<int32_t>(tower.type));
        h.Int(tower.level);
    }
    for (const EnemySnapshot& enemy : level.enemies) {
        // Enemies that are no longer alive count neither in the figure nor in the hash.
        if (!enemy.alive) continue;
        ++check.enemies;
        h.Float(enemy.position.x);
        h.Float(enemy.position.y);
        h.Float(enemy.health);
        h.Float(enemy.passedDistance);
    }
    h.Int(check.enemies);
    check.hash = h.value;
    return check;
}

// Writes the values in the form Prefs keeps them in, under its file name and format version, so
// that a game started on this folder begins with that progress.
IoResult WriteProgressFile(const fs::path& folder,
                           const std::map<std::string, int32_t, std::less<>>& values) {
    nlohmann::json kept = nlohmann::json::object();
    for (const auto& [key, value] : values) kept[key] = value;
    const nlohmann::json doc = {{"version", Prefs::FORMAT_VERSION}, {"values", std::move(kept)}};
    return FileIO::WriteAtomically(folder / Prefs::FILE_NAME, doc.dump() + "\n");
}

// Afterwards prefs holds exactly the given values: keys missing from them are deleted, not left at
// what this player had.
void ApplyProgress(Prefs& prefs, const std::map<std::string, int32_t, std::less<>>& values) {
    // Collected first, because deleting while walking prefs.Values() could pull the entries from
    // under the loop.
    std::vector<std::string> extra;
    for (const auto& [key, value] : prefs.Values())
        if (!values.contains(key)) extra.push_back(key);
    for (const std::string& key : extra) prefs.DeleteKey(key);
    // Values that are already right are not set again.
    for (const auto& [key, value] : values)
        if (!prefs.HasKey(key) || prefs.GetInt(key) != value) prefs.SetInt(key, value);
}

// The scene's input source while the recorder stands in front of the backend's.
class GameRecorder::Source : public IInputSource {
public:
    Source(GameRecorder& recorder, std::shared_ptr<IInputSource> inner)
        : _recorder(recorder), _inner(std::move(inner)) {}
    void Poll(std::vector<InputEvent>& out) override {
        // The backend is polled during a replay too; its events are then dropped, apart from the
        // look at Escape for a watched one.
        std::vector<InputEvent> live;
        if (_inner) _inner->Poll(live);
        if (_recorder.Replaying()) {
            // The player's hands are off while a record plays: its input is the game's.
            if (_recorder._watching)
                for (const InputEvent& e : live)
                    if (e.type == InputEventType::KeyDown && e.key == "Escape") _recorder._stopWanted = true;
            _recorder.ReplayStep(out);
            return;
        }
        // Recording comes first, since the loop below moves the events out and leaves nothing to
        // record.
        _recorder.OnPoll(live);
        for (auto& e : live) out.push_back(std::move(e));
    }
    std::shared_ptr<IInputSource> inner() const { return _inner; }

private:
    GameRecorder& _recorder;
    std::shared_ptr<IInputSource> _inner;
};

// Wraps whichever source Input has at this moment, so the backend's must be set before the
// recorder is made. Without a folder no game is recorded, but records can still be replayed.
GameRecorder::GameRecorder(Scene& scene, std::optional<fs::path> folder)
    : _scene(scene), _folder(std::move(folder)) {
    Input& input = _scene.Module<Input>();
    std::shared_ptr<IInputSource> inner;
    if (IInputSource* current = input.source()) {
        // Input holds its source shared; keep the backend's alive behind ours.
        inner = std::shared_ptr<IInputSource>(std::shared_ptr<IInputSource>{}, current);
    }
    _source = std::make_shared<Source>(*this, std::move(inner));
    input.SetSource(_source);
    _loadingListener = _scene.AddSceneLoadingListener([this](int index) { OnSceneLoading(index); });
    _loadedListener = _scene.AddSceneLoadedListener([this](int index) { OnSceneLoaded(index); });
    _eventsListener = _scene.Module<GameControllerEvents>().AddListener([this](const GameControllerEvent& e) {
        // For a win the event's value is the number of stars; a loss has none.
        if (e.kind == GameControllerEvent::Kind::Win) OnLevelOver(true, e.value, e.wave);
        if (e.kind == GameControllerEvent::Kind::Loss) OnLevelOver(false, 0, e.wave);
    });
}

// The last lines are written while the scene still stands. The listeners and the source all refer
// to this object, so they have to be taken out of the scene before it goes.
GameRecorder::~GameRecorder() {
    Flush();
    _scene.RemoveSceneLoadingListener(_loadingListener);
    _scene.RemoveSceneLoadedListener(_loadedListener);
    _scene.Module<GameControllerEvents>().RemoveListener(_eventsListener);
    Input& input = _scene.Module<Input>();
    // A source that somebody else has set since then stays in place.
    if (input.source() == _source.get()) input.SetSource(nullptr);
}

// --- recording --------------------------------------------------------------------------------------

void GameRecorder::OnSceneLoading(int index) {
    if (_mode == Mode::Replaying) {
        // The replayed player left the level (the menu, or the level again), as the record ends:
        // the level as it stood then is the record's last check.
        const ReplayLine* end = _record.End();
        // _nextStep is 0 until the first step has been replayed, so the load that StartReplay
        // makes itself is not taken for leaving the level.
        if (_nextStep > 0 && end && end->end == "left" && end->check.hash != 0 && !_mismatch && !_endSeen) {
            _endSeen = true;
            Compare(end->check, CheckLevel(_scene), _nextStep - 1);
        }
        return;
    }
    if (_mode == Mode::Recording) {
        // Away from a level neither won nor lost: the menu, or the level again.
        ReplayLine end;
        end.kind = ReplayLine::Kind::End;
        // The last step that ran: with _nextStep at 120 it is 119. A level left before its first
        // step ends on step 0.
        end.step = _nextStep > 0 ? _nextStep - 1 : 0;
        end.end = "left";
        end.check = CheckLevel(_scene);
        end.wave = end.check.wave;
        Write(end);
        Flush();
        // Idle and not a return: when the same level is loaded again, the code below goes on to
        // open a new record for it.
        _mode = Mode::Idle;
    }
    if (index != GAME_SCENE_INDEX || !_folder) return;
    // What the level starts from, taken while the scene before it still stands.
    Input& input = _scene.Module<Input>();
    GameSession& session = _scene.Module<GameSession>();
    ReplayStart& s = _start;
    s = ReplayStart{};
    s.version = Application::Version();
    s.level = session.selectedLevel;
    s.levelFile = session.levelFile.string();
    std::string error;
    const std::string levelText = LevelText(session.selectedLevel, session.levelFile, error);
    // An unreadable level leaves the hash empty, and RefusalOf then has nothing to compare it
    // with.
    s.levelHash = levelText.empty() ? std::string() : HashText(levelText);
    s.seed = FreshSeed(_scene);
    // The generator restarts from the recorded seed, not merely from where it stood, so that
    // StartReplay can bring about the same draws with the seed alone.
    _scene.random().SetSeed(s.seed);
    const Screen& screen = _scene.Module<Screen>();
    s.screenWidth = screen.width();
    s.screenHeight = screen.height();
    s.dpi = screen.dpi();
    s.language = Services::Current().GetLocalisation().Language();
    s.time = _scene.time().time();
    s.unscaledTime = _scene.time().unscaledTime();
    s.frameCount = _scene.time().frameCount();
    s.timeScale = _scene.time().timeScale();
    s.pointer = input.mousePosition();
    s.musicPlaying = MusicPlayer::Surviving(_scene) != nullptr;
    s.developerMode = session.developerMode;
    s.prefs = Services::Current().GetPrefs().Values();
    s.started = WallClockText();
    // Events waiting in Input when the level loads are written at the head of step 0. StartReplay
    // discards whatever is pending on its side, so a replay gets these from the record alone.
    _carried.assign(input.pendingEvents().begin(), input.pendingEvents().end());
    BeginRecord();
}

// Resets all that belongs to a single record, including a failure of the one before, so a game
// that could not be recorded does not stop the next from being tried.
void GameRecorder::BeginRecord() {
    _mode = Mode::Recording;
    _file = ReplayFolder::NewRecordPath(*_folder, _start.level);
    _buffer = StartLine(_start);
    _created = false;
    _failed = false;
    _nextStep = 0;
    // Below the first step, so that Flush sees step 0 as not yet written.
    _lastWrittenStep = -1;
    _lastFlushStep = 0;
    // Far enough back that a hover on step 0 is written at once: 0 - (-HOVER_STEPS) reaches the
    // limit exactly.
    _lastHoverStep = -HOVER_STEPS;
    _hover.reset();
    _held = 0;
    _screenWidth = _start.screenWidth;
    _screenHeight = _start.screenHeight;
    _pendingPause = false;
    _dragHolder.Reset();
    // The start goes out at once: a level killed in its first second is still found.
    WriteOut();
    ReplayFolder::Prune(*_folder);
}

// Finds the object whose MoveByDrag tells SomethingDragged about drags. BeforeStep also calls this
// when a replay turns into a recording, as no scene is loaded then.
void GameRecorder::OnSceneLoaded(int index) {
    if (index != GAME_SCENE_INDEX) return;
    auto* mover = _scene.FindObjectOfType<MoveByDrag>();
    _dragHolder = mover ? &mover->gameObject() : nullptr;
}

bool GameRecorder::SomethingDragged() {
    GameObject* holder = _dragHolder.Get();
    const MoveByDrag* mover = holder ? holder->GetComponent<MoveByDrag>() : nullptr;
    // Panning is switched off while a tower or the lightning is dragged.
    return mover && !mover->IsActive();
}

// Runs once for each recorded step. Both ways out advance _nextStep, or the steps of the record
// would no longer match those of the game.
void GameRecorder::OnPoll(std::vector<InputEvent>& live) {
    if (_mode != Mode::Recording) return;
    const int64_t step = _nextStep;
    RecordStep(live);
    if (step - _lastFlushStep >= FLUSH_STEPS) {
        // The write says how far the game has gone, even when nothing else happened since.
        if (_lastWrittenStep < step) {
            ReplayLine mark;
            mark.step = step;
            Write(mark);
        }
        // Advanced before WriteOut, which keeps _nextStep as the step to count the next
        // FLUSH_STEPS from.
        ++_nextStep;
        WriteOut();
        return;
    }
    ++_nextStep;
}

// Writes the lines of one step in a fixed order: check, screen, pause, input. The check shows the
// level before this step's input has acted, which is also where ReplayStep compares it.
void GameRecorder::RecordStep(const std::vector<InputEvent>& polled) {
    const int64_t step = _nextStep;
    if (step > 0 && step % CHECK_STEPS == 0) {
        ReplayLine check;
        check.kind = ReplayLine::Kind::Check;
        check.step = step;
        check.check = CheckLevel(_scene);
        Write(check);
    }
    const Screen& screen = _scene.Module<Screen>();
    if (screen.width() != _screenWidth || screen.height() != _screenHeight) {
        _screenWidth = screen.width();
        _screenHeight = screen.height();
        ReplayLine line;
        line.kind = ReplayLine::Kind::Screen;
        line.step = step;
        line.width = _screenWidth;
        line.height = _screenHeight;
        Write(line);
    }
    // The pause was pressed between two steps, so it belongs to the coming one; BeforeStep presses
    // it again ahead of that step.
    if (_pendingPause) {
        _pendingPause = false;
        ReplayLine line;
        line.kind = ReplayLine::Kind::Pause;
        line.step = step;
        Write(line);
    }
    std::vector<InputEvent> events = std::move(_carried);
    // A moved-from vector may hold anything; cleared, it adds nothing to later steps.
    _carried.clear();
    events.insert(events.end(), polled.begin(), polled.end());
    const bool dragged = SomethingDragged();
    // During a drag moves are written directly, so the one still waiting goes out first to keep
    // the order.
    if (dragged && _hover) WriteHover();
    for (size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        // Moves one after another in a frame end where the last one does (Input takes them together).
        const bool moveFollows =
            i + 1 < events.size() && events[i + 1].type == e.type &&
            (e.type == InputEventType::PointerMove ||
             (e.type == InputEventType::TouchMove && events[i + 1].fingerId == e.fingerId));
        // Three pointer moves in a row to x 10, 20 and 30 leave only the 30. For touches this
        // holds for moves of the same finger.
        if (moveFollows) continue;
        // With nothing held or dragged only the latest position is kept. It is written once
        // HOVER_STEPS have passed or before the next other event, so a click that follows still
        // lands where the pointer was.
        if (e.type == InputEventType::PointerMove && _held == 0 && !dragged) {
            _hover = e;
            continue;
        }
        if (_hover) WriteHover();
        if (IsPointer(e.type)) _held += e.type == InputEventType::PointerDown ? 1 : -1;
        if (IsTouchEdge(e.type)) _held += e.type == InputEventType::TouchBegin ? 1 : -1;
        // A button pressed before the record began sends only its release, which would take the
        // count to -1. The next press would then bring it to 0, and its drag would be thinned out
        // as hovering.
        if (_held < 0) _held = 0;
        ReplayLine line;
        line.kind = ReplayLine::Kind::Input;
        line.step = step;
        line.input = e;
        Write(line);
    }
    if (_hover && step - _lastHoverStep >= HOVER_STEPS) WriteHover();
}

// Needs a waiting _hover. It runs before OnPoll advances _nextStep, so the line gets the current
// step.
void GameRecorder::WriteHover() {
    ReplayLine line;
    line.kind = ReplayLine::Kind::Input;
    line.step = _nextStep;
    line.input = *_hover;
    _hover.reset();
    _lastHoverStep = _nextStep;
    Write(line);
}

// Only adds to the buffer; the disk is reached through WriteOut. After a failure lines are
// dropped, so the buffer does not grow for the rest of the game.
void GameRecorder::Write(const ReplayLine& line) {
    if (_failed) return;
    _buffer += RecordLine(line);
    _lastWrittenStep = line.step;
}

void GameRecorder::Flush() {
    // The steps run since the last line count too: a window closed now resumes where it was.
    if (_mode == Mode::Recording && _nextStep - 1 > _lastWrittenStep) {
        // With _nextStep at 501 and the last line on step 480, this marks step 500.
        ReplayLine mark;
        mark.step = _nextStep - 1;
        Write(mark);
    }
    WriteOut();
}

// Does nothing without a record or new lines. The buffer is emptied only after the append has
// succeeded, and the listener in _flushed then learns the last step that was written.
void GameRecorder::WriteOut() {
    if (_failed || _buffer.empty() || _file.empty()) return;
    const IoResult written = ReplayFolder::AppendRecord(_file, _buffer, !_created);
    if (!written) {
        Fail(written.error);
        return;
    }
    _created = true;
    _buffer.clear();
    _lastFlushStep = _nextStep;
    if (_flushed) _flushed(_lastWrittenStep);
}

// Gives up on this record but not on the game: the steps go on being counted, nothing more is
// written, and BeginRecord starts afresh with the next level.
void GameRecorder::Fail(const std::string& why) {
    _failed = true;
    _buffer.clear();
    Log::Warning("replays: this game is not recorded: " + why);
    std::optional<std::string> text = Services::Current().GetLocalisation().Find("record_failed");
    NoticeLine::Show(_scene, text ? *text : std::string("This game cannot be recorded; it plays on."));
}

void GameRecorder::PauseLevel() {
    // While a record plays, only its own Pause lines may pause the level.
    if (_mode == Mode::Replaying) return;
    if (!PauseRunningLevel(_scene)) return;
    // Only noted here; the line is written by the next RecordStep, under that step's number.
    if (_mode == Mode::Recording) _pendingPause = true;
    Flush();
}

void GameRecorder::OnLevelOver(bool won, int32_t stars, int32_t wave) {
    if (_mode == Mode::Replaying) {
        const ReplayLine* end = _record.End();
        const int64_t step = _nextStep - 1;
        // Set even after a mismatch and before any comparison, so that neither BeforeStep nor
        // OnSceneLoading judges the end a second time.
        _endSeen = true;
        if (_mismatch) return;
        if (!end || end->end == "left") {
            // The record breaks off or was left with the level undecided, so deciding it here is a
            // difference in itself.
            _mismatch = "step " + std::to_string(step) + ": the replay " + (won ? "won" : "lost") +
                        ", the record goes on";
        } else if (end->step != step || (end->end == "win") != won) {
            _mismatch = "step " + std::to_string(step) + ": the replay " + (won ? "won" : "lost") +
                        ", the record " + (end->end == "win" ? "won" : "lost") + " on step " +
                        std::to_string(end->step);
        } else {
            Compare(end->check, CheckLevel(_scene), step);
        }
        return;
    }
    if (_mode != Mode::Recording) return;
    ReplayLine end;
    end.kind = ReplayLine::Kind::End;
    end.step = _nextStep > 0 ? _nextStep - 1 : 0;
    end.end = won ? "win" : "loss";
    end.stars = stars;
    end.wave = wave;
    end.check = CheckLevel(_scene);
    Write(end);
    Flush();
    // What follows on the result screen is not recorded; the next load of the game scene opens a
    // new record.
    _mode = Mode::Idle;
}

// --- playing back -------------------------------------------------------------------------------------

std::optional<std::string> GameRecorder::RefusalOf(const ReplayRecord& record) {
    // A reason why the record cannot be expected to play the same way, or nothing. The version has
    // to be equal, since other rules would lead the same input elsewhere; a record without a level
    // hash passes on its version and a readable level.
    const ReplayStart& s = record.start;
    if (s.version != Application::Version())
        return "it was made by version " + s.version + " of the game, this is " + Application::Version();
    std::string error;
    const std::string text = LevelText(s.level, s.levelFile, error);
    if (text.empty()) return "its level cannot be read: " + error;
    if (!s.levelHash.empty() && HashText(text) != s.levelHash)
        return "its level file has changed since the game was played";
    return std::nullopt;
}

// Puts back what OnSceneLoading noted, then loads the level. All of it has to stand before the
// load, because the level reads it while it is being built.
void GameRecorder::StartReplay(ReplayRecord record, std::optional<fs::path> resumeInto) {
    _record = std::move(record);
    _resumeInto = std::move(resumeInto);
    _line = 0;
    _mismatch.reset();
    _endSeen = false;
    const ReplayStart& s = _record.start;
    // The progress the level began with (crystals, settings, the tutorials seen).
    ApplyProgress(Services::Current().GetPrefs(), s.prefs);
    if (!s.language.empty()) Services::Current().GetLocalisation().SetLanguage(s.language);
    GameSession& session = _scene.Module<GameSession>();
    session.selectedLevel = s.level;
    session.levelFile = s.levelFile;
    session.developerMode = s.developerMode;
    Screen& screen = _scene.Module<Screen>();
    screen.SetResolution(s.screenWidth, s.screenHeight);
    if (s.dpi > 0.0f) screen.SetDpi(s.dpi);
    // The music either played on into the level or began with it; the level's own player draws a
    // random number only in the second case.
    GameObject* music = MusicPlayer::Surviving(_scene);
    if (s.musicPlaying && !music) {
        _scene.CreateGameObject(MusicPlayer::OBJECT_NAME)->AddComponent<MusicPlayer>();
    } else if (!s.musicPlaying && music) {
        _scene.Destroy(music);
    }
    Input& input = _scene.Module<Input>();
    // Events of the running session must not reach step 0; its input comes from the record.
    input.DiscardPending();
    input.PlacePointer(s.pointer);
    _scene.time().SetClock(s.time, s.unscaledTime, s.frameCount);
    _scene.time().SetTimeScale(s.timeScale);
    // Seeded after the music object is dealt with and right before the load, so that nothing done
    // above can use up numbers of the level's stream.
    _scene.random().SetSeed(s.seed);
    // Set before the load, or OnSceneLoading would open a new record for the replayed level.
    _mode = Mode::Replaying;
    _nextStep = 0;
    _scene.LoadSceneNow(GAME_SCENE_INDEX);
}

// Call it before each step: true while the replay goes on, false when there is none or it has just
// ended. At the end it settles what is still open and either goes over to recording or stops.
bool GameRecorder::BeforeStep() {
    if (_mode != Mode::Replaying) return false;
    // With a last step of 500 the replay ends when _nextStep is 501, after step 500 has run in
    // full.
    if (_mismatch || _nextStep > _record.LastStep()) {
        const ReplayLine* end = _record.End();
        // A level let go from the menu's prompt ends without a check of its own.
        if (!_mismatch && end && end->end == "left" && end->check.hash != 0 && !_endSeen)
            Compare(end->check, CheckLevel(_scene), end->step);
        // The input has run out and the win or loss of the record never came.
        if (!_mismatch && end && end->end != "left" && !_endSeen)
            _mismatch = "step " + std::to_string(end->step) + ": the record " +
                        (end->end == "win" ? "won" : "lost") + " there, the replay did not";
        if (_resumeInto && !_mismatch) {
            // Going on from here: later steps are added to the same record.
            _mode = Mode::Recording;
            _start = _record.start;
            _file = *_resumeInto;
            // The file exists already, so WriteOut must add to it and not begin it.
            _created = true;
            _failed = false;
            _buffer.clear();
            // Those steps are in the file; Flush would otherwise mark them once more.
            _lastWrittenStep = _record.LastStep();
            _lastFlushStep = _nextStep;
            _hover.reset();
            _held = 0;
            _pendingPause = false;
            _screenWidth = _scene.Module<Screen>().width();
            _screenHeight = _scene.Module<Screen>().height();
            OnSceneLoaded(GAME_SCENE_INDEX);
        } else {
            _mode = Mode::Idle;
        }
        return false;
    }
    // What happened between the steps: lines of the coming step that are not input.
    for (size_t i = _line; i < _record.lines.size() && _record.lines[i].step == _nextStep; ++i) {
        // _line stays where it is, because ReplayStep still has to go through the same lines for
        // their input and checks.
        const ReplayLine& line = _record.lines[i];
        if (line.kind == ReplayLine::Kind::Screen)
            _scene.Module<Screen>().SetResolution(line.width, line.height);
        if (line.kind == ReplayLine::Kind::Pause) PauseRunningLevel(_scene);
    }
    return true;
}

// Stands in for the poll of one step. _nextStep advances at its end, before the game acts on the
// events, just as in OnPoll, so OnLevelOver finds the same step number in both directions.
void GameRecorder::ReplayStep(std::vector<InputEvent>& out) {
    const int64_t step = _nextStep;
    for (; _line < _record.lines.size() && _record.lines[_line].step < step; ++_line) {
    }
    for (; _line < _record.lines.size() && _record.lines[_line].step == step; ++_line) {
        const ReplayLine& line = _record.lines[_line];
        if (line.kind == ReplayLine::Kind::Input) out.push_back(line.input);
        // Only the first difference is kept, as later ones mostly follow from it.
        if (line.kind == ReplayLine::Kind::Check && !_mismatch) Compare(line.check, CheckLevel(_scene), step);
        if (line.kind == ReplayLine::Kind::End) break;  // compared when the replay's level ends
    }
    ++_nextStep;
}

// Turns a difference into the message in _mismatch, naming the first figure that differs in the
// order of the table. Gold of 120 against 115 on step 600 reads "step 600: gold 120 in the record,
// 115 replayed". Callers check that _mismatch is still empty, since this overwrites it.
void GameRecorder::Compare(const LevelCheck& recorded, const LevelCheck& replayed, int64_t step) {
    if (recorded == replayed) return;
    struct Figure {
        const char* name;
        int32_t recorded, replayed;
    };
    const Figure figures[] = {
        {"gold", recorded.gold, replayed.gold},          {"lives", recorded.lives, replayed.lives},
        {"wave", recorded.wave, replayed.wave},          {"crystals", recorded.crystals, replayed.crystals},
        {"enemies", recorded.enemies, replayed.enemies}, {"towers", recorded.towers, replayed.towers}};
    // Stays as it is when all the figures agree and the difference lies in what only the hash
    // covers.
    std::string what = "the towers' places or levels, or the enemies' places or health, differ";
    for (const Figure& f : figures) {
        if (f.recorded == f.replayed) continue;
        what = std::string(f.name) + " " + std::to_string(f.recorded) + " in the record, " +
               std::to_string(f.replayed) + " replayed";
        break;
    }
    _mismatch = "step " + std::to_string(step) + ": " + what;
}

// Leaves the level standing and _mismatch as it was; input from the backend reaches the game again
// from the next poll.
void GameRecorder::StopReplay() {
    if (_mode == Mode::Replaying) _mode = Mode::Idle;
}

}  // namespace pellora
