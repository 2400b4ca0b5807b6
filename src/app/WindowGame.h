#pragma once

// The game in a desktop window: the standard services (data folder, progress, analytics, texts),
// the game scene on the chosen level, the window's events as the scene's input, its renderer as
// the scene's drawing and the sound device as its audio.
//
// The loop steps the game at the fixed step headless runs use and draws once per displayed frame;
// the still part of the field is drawn once into a picture of its own, and a screen on which
// nothing changes (a paused game, a result screen, an idle editor) is not drawn again while the
// loop waits for input. Each of these can be switched off, to measure against the loop without.
//
// It opens on the main menu, or with --level straight on that level; the menu's level selection
// and the game's way back to the menu go between the two scenes as a player expects.

#include <functional>
#include <memory>

#include "app/Command.h"
#include "app/GameFrame.h"
#include "app/GameOptions.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/StandardServices.h"
#include "platform/storage/InstanceLock.h"
#include "ui/SaveFailureNotice.h"

namespace pellora {

struct WindowLoopOptions {
    // The step, catch-up and idle wait; idleWait also leaves out frames that repeat the last.
    FramePacerOptions pacing;
    bool staticLayer = true;
};

class WindowGame {
public:
    // Opens the window and loads the level; throws SdlError when no window can be had.
    explicit WindowGame(const GameOptions& options, const WindowLoopOptions& loop = {});
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // One displayed frame after realSeconds of real time: the steps that time calls for (the
    // window's events taken before the last of them) and the drawing. False, and no frame, once
    // the window was closed, the game asked to quit or it left for the menu.
    bool Frame(double realSeconds);
    // Frames against the wall clock, resting or waiting for input between them as the pacer
    // says, until Frame says to stop or keepGoing (asked between frames) says no.
    void Run(const std::function<bool()>& keepGoing = {});

    Scene& scene() { return _scene; }
    SdlWindow& window() { return *_window; }
    SdlRenderBackend& renderer() { return *_renderer; }
    const FramePacer& pacer() const { return _frame->pacer(); }
    GameFrame& frame() { return *_frame; }

private:
    // The game asked to quit (the back key on the main menu), or asked for a scene there is none of.
    bool Over();
    // Takes the window's events; false once it was closed.
    bool PumpEvents();

    StandardServices _services;
    // Whether another window game keeps the same data folder; the player is told once.
    InstanceLock _instance;
    bool _sharedFolderTold = false;
    int _framesStepped = 0;
    std::unique_ptr<SdlWindow> _window;
    // Declared after the services and before the backends: it is torn down while the services
    // are still installed (components store progress on their way out), and its last use of
    // the backends comes before they go.
    std::shared_ptr<SdlEventSource> _events;
    std::unique_ptr<SdlRenderBackend> _renderer;
    SdlClipboard _clipboard;
    Scene _scene;
    SaveFailureNotice _saveFailureNotice;
    std::unique_ptr<GameFrame> _frame;  // made once the scene has its backends
    bool _presented = false;            // the last Frame presented a picture
    bool _showedChange = true;          // the last frame that stepped drew something new
};

// The lowest log level that reaches stderr for these options: info lines with --verbose and in
// the editor (which tells its work in them), otherwise warnings.
LogLevel StderrLevelFor(const GameOptions& options);

// Runs until the window closes; the exit code for the process. A window that cannot open is one
// line on io.err and ExitCode::Failure.
int RunWindowGame(const GameOptions& options, CommandIo& io);

}  // namespace pellora
