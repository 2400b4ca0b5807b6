#pragma once

// The game's scenes on a Scene, whatever window shows them: the menu, game and editor scenes
// registered, the player's language, the level and seed chosen from the options, the first scene
// loaded, and the game's frames at a fixed step. The desktop window and the browser both drive
// their frames through it, so the two play the same game.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GameOptions.h"
#include "platform/core/FramePacer.h"

namespace pellora {

class Application;
class GameRecorder;
class Scene;

// The level the game has chosen before a level selection (the one after the highest campaign
// level won, the last level once all are won), as the demo and "next level" expect.
int32_t FirstLevelToPlay();

class GameFrame {
public:
    // Registers the scenes and loads the first one; the scene's backends are set already.
    GameFrame(Scene& scene, Application& application, const GameOptions& options,
              FramePacerOptions pacing = {});
    ~GameFrame();
    GameFrame(const GameFrame&) = delete;
    GameFrame& operator=(const GameFrame&) = delete;

    // One displayed frame, realSeconds after the last: the fixed steps now due, only the last of
    // them drawn. takeEvents runs just before that last step, so input lands on the step that is
    // drawn, nearest to when it happened; it answers false when the window has closed. False, and
    // no more frames, once the game asked to quit, left for a scene there is none of, or closed.
    bool Frame(double realSeconds, const std::function<bool()>& takeEvents = {});
    // Whether the last Frame ran the step that is drawn (none is due on a quick display).
    bool SteppedLastFrame() const { return _stepped; }
    bool Over() const;
    const FramePacer& pacer() const { return _pacer; }
    FramePacer& pacer() { return _pacer; }
    // Records every level played, in the data folder's replays/.
    GameRecorder& recorder() { return *_recorder; }

    // The main menu offers to resume the level of the last record when it was neither won, lost nor
    // left (the program closed or killed in its middle); true when it does.
    bool OfferResume();
    // Rebuilds the level of a record by replaying it without drawing, and leaves it paused where
    // the record ends, recording on into it. A record of another version, or that does not replay
    // to its checks, is set aside with a notice on the main menu; false then.
    bool Resume(const std::filesystem::path& file);

    // Plays a record in the scene at WATCH_SPEED steps a displayed frame, with the player's input
    // left out (Escape leaves for the main menu) and its progress and analytics kept apart from
    // the player's. At its end the level stays as the record left it. False, with a notice, for
    // a record it cannot play.
    bool Watch(const std::filesystem::path& file);
    bool Watching() const { return _watch != nullptr; }
    static constexpr int WATCH_SPEED = 4;

private:
    struct WatchServices;
    bool WatchFrame(double realSeconds, const std::function<bool()>& takeEvents);
    void EndWatch();
    void RefuseResume(const std::filesystem::path& file, const std::string& why);

    Scene& _scene;
    Application& _application;
    FramePacer _pacer;
    bool _stepped = false;
    bool _leftTheGame = false;
    std::unique_ptr<GameRecorder> _recorder;
    std::optional<std::filesystem::path> _resumeWanted;  // the player chose Resume: done before the next step
    std::unique_ptr<WatchServices> _watch;
};

}  // namespace pellora
