#pragma once

// Records every level the player plays, and plays records back into a scene.
//
// It stands between the scene's input and the backend's source of it. While a level runs it
// writes the level's start (version, level, seed, screen, clocks, progress), then each input the
// source hands over with the step it reached the game on, a check of the level's state every
// CHECK_STEPS steps and the end (won, lost or left), appending to the record at least every
// FLUSH_STEPS steps and whenever the loop goes idle or asks for it. A record that cannot be
// written is said once, in the log and on the screen; the game goes on unrecorded.
//
// Moves of a mouse that holds nothing while nothing is dragged reach nothing but hover effects;
// they are kept at most every HOVER_STEPS steps (and just before any other input), so a record
// holds the game's input and not every twitch of the hand.
//
// Played back, it starts the scene as the record began (the same seed, clocks, screen, progress
// and pointer), loads the level and hands the game the recorded input on each step instead of
// the backend's, comparing every check with the state the replay reached. A resumed level then
// goes on recording into the same record.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/replay/ReplayRecord.h"
#include "platform/core/Ref.h"
#include "platform/input/InputEvent.h"
#include "platform/storage/FileIO.h"

namespace pellora {

class Scene;
class GameObject;

class Prefs;

// The state a check holds, taken from the running level; all zero when no level runs.
LevelCheck CheckLevel(Scene& scene);

// Pauses a level that runs, as its pause button does; false when there is none to pause.
bool PauseRunningLevel(Scene& scene);

// Writes a progress file holding these values into folder, for a store about to open there: one
// write instead of one a key.
IoResult WriteProgressFile(const std::filesystem::path& folder,
                           const std::map<std::string, int32_t, std::less<>>& values);

// Makes the store hold exactly these values, writing only what differs.
void ApplyProgress(Prefs& prefs, const std::map<std::string, int32_t, std::less<>>& values);

class GameRecorder {
public:
    static constexpr int64_t CHECK_STEPS = 300;  // five seconds
    // Written out once a second, with a step line saying how far the game has gone.
    static constexpr int64_t FLUSH_STEPS = 60;
    static constexpr int64_t HOVER_STEPS = 15;

    // folder: where records go (replays/ in the data folder); none: nothing is written (a replay).
    explicit GameRecorder(Scene& scene, std::optional<std::filesystem::path> folder);
    ~GameRecorder();
    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;

    // --- recording ---
    // Writes out what is waiting; the loop calls it before it rests, the browser when the page hides.
    void Flush();
    // Pauses a running level (the page went out of sight) and records that it did, as the game's
    // own move rather than an input.
    void PauseLevel();
    bool Recording() const { return _mode == Mode::Recording; }
    // The record being written, or the last one written; empty before any.
    const std::filesystem::path& RecordFile() const { return _file; }
    // Told after every write that reached the file, with the step the record now reaches.
    void SetFlushListener(std::function<void(int64_t)> listener) { _flushed = std::move(listener); }

    // --- playing back ---
    // Why the record cannot be played on this build, or nothing when it can: another version, or
    // a level file that changed or cannot be read.
    static std::optional<std::string> RefusalOf(const ReplayRecord& record);
    // Starts the scene as the record began and loads its level; from then on each step of the
    // scene (BeforeStep, then Tick) plays one step of the record. With resume, the level goes on
    // recording into file once the record's last step has run.
    void StartReplay(ReplayRecord record, std::optional<std::filesystem::path> resumeInto = std::nullopt);
    bool Replaying() const { return _mode == Mode::Replaying; }
    // Applies what the record did between the steps (a new screen size, the game's own pause);
    // call before each Tick of a replay. False once every step of the record has run.
    bool BeforeStep();
    // The first difference between the record and its replay ("step 610: gold 120 in the record,
    // 95 replayed"), once there is one; the replay stops there.
    const std::optional<std::string>& Mismatch() const { return _mismatch; }
    // Steps of the record run so far.
    int64_t StepsRun() const { return _nextStep; }
    const ReplayRecord& Record() const { return _record; }
    // Stops a replay where it is (a window watching one that is closed); the scene stays as it is.
    void StopReplay();
    // While a replay is watched, Escape from the player asks to stop it (all other input is left out).
    void SetWatching(bool watching) { _watching = watching; }
    bool TakeStopRequest() { return std::exchange(_stopWanted, false); }

    // The next step the scene runs, counted from the level's load.
    int64_t NextStep() const { return _nextStep; }

private:
    enum class Mode { Idle, Recording, Replaying };
    class Source;

    void OnPoll(std::vector<InputEvent>& out);
    void OnSceneLoading(int index);
    void OnSceneLoaded(int index);
    void OnLevelOver(bool won, int32_t stars, int32_t wave);

    void BeginRecord();
    void RecordStep(const std::vector<InputEvent>& live);
    void Write(const ReplayLine& line);
    void WriteOut();
    void WriteHover();
    void Fail(const std::string& why);
    void ReplayStep(std::vector<InputEvent>& out);
    void Compare(const LevelCheck& recorded, const LevelCheck& replayed, int64_t step);
    bool SomethingDragged();

    Scene& _scene;
    std::optional<std::filesystem::path> _folder;
    std::shared_ptr<Source> _source;
    int _loadingListener = 0;
    int _loadedListener = 0;
    int _eventsListener = 0;
    Mode _mode = Mode::Idle;
    int64_t _nextStep = 0;

    // --- recording ---
    std::filesystem::path _file;
    std::string _buffer;
    bool _created = false;  // the file exists: later writes append to it
    bool _failed = false;   // this record could not be written; it is not tried again
    int64_t _lastWrittenStep = -1;
    int64_t _lastFlushStep = 0;
    int64_t _lastHoverStep = -HOVER_STEPS;
    std::optional<InputEvent> _hover;  // a hover move not written yet
    int _held = 0;                     // buttons and fingers down, as the recorded input says
    int _screenWidth = 0;
    int _screenHeight = 0;
    bool _pendingPause = false;
    std::vector<InputEvent> _carried;  // input the menu left waiting when the level loaded
    ReplayStart _start;
    Ref<GameObject> _dragHolder;  // the camera's mover, asked whether something is being dragged
    std::function<void(int64_t)> _flushed;

    // --- playing back ---
    ReplayRecord _record;
    size_t _line = 0;
    std::optional<std::string> _mismatch;
    bool _endSeen = false;  // the replayed level was won or lost
    bool _watching = false;
    bool _stopWanted = false;
    std::optional<std::filesystem::path> _resumeInto;
};

}  // namespace pellora
