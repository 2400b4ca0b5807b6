#pragma once

// The game in a desktop window: the standard services (data folder, progress, analytics, texts),
// the game scene on the chosen level, the window's events as the scene's input, its renderer as
// the scene's drawing and the sound device as its audio, one scene frame per displayed frame.
//
// It opens on the main menu, or with --level straight on that level; the menu's level selection
// and the game's way back to the menu go between the two scenes as a player expects.

#include <memory>

#include "app/Command.h"
#include "app/GameFrame.h"
#include "app/GameOptions.h"
#include "platform/core/Scene.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/StandardServices.h"

namespace pellora {

class WindowGame {
public:
    // Opens the window and loads the level; throws SdlError when no window can be had.
    explicit WindowGame(const GameOptions& options);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Takes the window's events and runs one frame of realStep seconds (at most MAX_FRAME_STEP).
    // False, and no frame, once the window was closed, the game asked to quit or it left for the
    // menu.
    bool Frame(float realStep);

    Scene& scene() { return _scene; }
    SdlWindow& window() { return *_window; }
    SdlRenderBackend& renderer() { return *_renderer; }

private:
    StandardServices _services;
    std::unique_ptr<SdlWindow> _window;
    // Declared after the services and before the backends: it is torn down while the services
    // are still installed (components store progress on their way out), and its last use of
    // the backends comes before they go.
    std::shared_ptr<SdlEventSource> _events;
    std::unique_ptr<SdlRenderBackend> _renderer;
    Scene _scene;
    std::unique_ptr<GameFrame> _frame;  // made once the scene has its backends
};

// Runs until the window closes; the exit code for the process. A window that cannot open is one
// line on io.err and ExitCode::Failure.
int RunWindowGame(const GameOptions& options, CommandIo& io);

}  // namespace pellora
