#include "app/WindowGame.h"

#include "app/replay/GameRecorder.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/core/Printable.h"
#include "platform/draw/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/services/Application.h"
#include "platform/services/Clipboard.h"
#include "platform/services/FrameCapture.h"
#include "platform/services/ScreenCapture.h"
#include "ui/NoticeLine.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {

namespace {

using FrameClock = std::chrono::steady_clock;

SdlWindowOptions WindowOptionsOf(const GameOptions& options) {
    SdlWindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    return window;
}

}  // namespace

WindowGame::WindowGame(const GameOptions& options, const WindowLoopOptions& loop)
    : _services(ApplicationOptions{options.dataDir, options.language}),
      _instance(_services.Context().GetPrefs().FilePath().parent_path()),
      _window(std::make_unique<SdlWindow>(WindowOptionsOf(options))),
      _events(std::make_shared<SdlEventSource>()),
      _renderer(std::make_unique<SdlRenderBackend>(_window->renderer())) {
    // The player's stored full screen, where the command line does not say otherwise.
    if (!options.fullscreen && PlayerSettings::FullScreen()) _window->SetFullscreen(true);
    _scene.Module<Input>().SetSource(_events);
    RenderSystem& render = _scene.Module<RenderSystem>();
    render.SetBackend(_renderer.get());
    render.SetStaticLayer(loop.staticLayer);
    render.SetSkipUnchangedFrames(loop.pacing.idleWait);
    _scene.Module<ScreenCapture>().SetBackend(_renderer.get());
    // The still picture behind the result screens; the renderer is ours, so the pointer owns nothing.
    _scene.Module<FrameCapture>().SetBackend(
        std::shared_ptr<IFrameCaptureBackend>(std::shared_ptr<void>(), _renderer.get()));
    _scene.Module<Clipboard>().SetBackend(&_clipboard);
    // Muted, the sound device is not even opened.
    if (!options.mute) _scene.Module<Audio>().SetBackend(std::make_shared<SdlAudioBackend>());
    Screen& screen = _scene.Module<Screen>();
    screen.SetResolution(_window->width(), _window->height());
    screen.SetDpi(_window->dpi());
    _frame = std::make_unique<GameFrame>(_scene, _services.GetApplication(), options, loop.pacing);
}

WindowGame::~WindowGame() {
    // The body runs while all members are still alive, so these modules let go of the renderer and
    // clipboard before either is destroyed.
    _scene.Module<RenderSystem>().SetBackend(nullptr);
    _scene.Module<ScreenCapture>().SetBackend(nullptr);
    _scene.Module<FrameCapture>().SetBackend(nullptr);
    _scene.Module<Clipboard>().SetBackend(nullptr);
}

bool WindowGame::PumpEvents() {
    if (!_window->PumpEvents(*_events)) return false;
    if (const std::optional<bool> full = _scene.Module<Screen>().TakeFullScreenRequest())
        _window->SetFullscreen(*full);
    // A replay keeps the screen its record was made on, whatever the window's size.
    if (!_frame->recorder().Replaying())
        _scene.Module<Screen>().SetResolution(_window->width(), _window->height());
    if (_window->TakeRedrawRequest()) {
        _scene.Module<RenderSystem>().Invalidate();
        _renderer->ForgetStaticLayer();
    }
    return true;
}

bool WindowGame::Frame(double realSeconds) {
    _presented = false;
    if (!_frame->Frame(realSeconds, [this] { return PumpEvents(); })) return false;
    if (_frame->SteppedLastFrame()) {
        // With no step nothing could change: what the last frame showed still holds.
        _presented = _scene.Module<RenderSystem>().lastFrameDrawn();
        _showedChange = _presented;
    }
    _saveFailureNotice.Check(_scene, _services.Context().GetPrefs());
    // Told once the first scene stands, so that its load does not take the notice away, and once
    // no other notice is showing (a level file refused), so as not to cut that one short.
    if (_frame->SteppedLastFrame()) ++_framesStepped;
    const NoticeLine* showing = NoticeLine::Find(_scene);
    if (_instance.Shared() && !_sharedFolderTold && _framesStepped >= 2 &&
        (!showing || showing->ShownText().empty())) {
        _sharedFolderTold = true;
        const std::string text = "Another game is open on the data folder " +
                                 OneLine(_services.Context().GetPrefs().FilePath().parent_path().string()) +
                                 ": the progress of both is kept together";
        Log::Warning(text);
        NoticeLine::Show(_scene, text);
    }
    return !Over();
}

void WindowGame::Run(const std::function<bool()>& keepGoing) {
    FrameClock::time_point last = FrameClock::now();
    for (;;) {
        const FrameClock::time_point start = FrameClock::now();
        const double elapsed = std::chrono::duration<double>(start - last).count();
        last = start;
        if (!Frame(elapsed)) break;
        if (keepGoing && !keepGoing()) break;
        // Input taken but not yet stepped on must not wait out an idle pause.
        const bool active = _showedChange || _events->HasPending();
        FramePacer& pacing = _frame->pacer();
        const double wait = pacing.Wait(active, _scene.timers().SecondsToNextDue(_scene.time()),
                                        _presented && _window->vsync());
        const double spent = std::chrono::duration<double>(FrameClock::now() - start).count();
        if (wait <= spent) continue;
        // Idle, input ends the wait at once; otherwise the loop rests until the next step.
        if (pacing.idle()) {
            // What the record holds so far reaches the disk before a rest of unknown length.
            _frame->recorder().Flush();
            _window->WaitForEvent(wait - spent);
        } else {
            std::this_thread::sleep_until(start + std::chrono::duration_cast<FrameClock::duration>(
                                                      std::chrono::duration<double>(wait)));
        }
    }
}

bool WindowGame::Over() { return _frame->Over(); }

LogLevel StderrLevelFor(const GameOptions& options) {
    // The editor's work is told in info lines ("Selected ...", the saved level): it always shows them.
    return options.verbose || options.editor ? LogLevel::Info : LogLevel::Warning;
}

int RunWindowGame(const GameOptions& options, CommandIo& io) {
    const LogLevel previousLevel = Log::StderrLevel();
    // Taking the minimum means the options can lower the threshold but not raise one that was
    // already lower.
    Log::SetStderrLevel(std::min(previousLevel, StderrLevelFor(options)));
    // Restores the level on each way out, exceptions included. It is declared before game and so
    // destroyed after it, which keeps the chosen level in force while the game is torn down.
    struct RestoreLevel {
        LogLevel level;
        ~RestoreLevel() { Log::SetStderrLevel(level); }
    } restore{previousLevel};
    std::unique_ptr<WindowGame> game;
    try {
        game = std::make_unique<WindowGame>(options);
    } catch (const SdlError& e) {
        io.err << "pellora3: " << e.what() << '\n';
        return ExitCode::Failure;
    }
    game->Run();
    return ExitCode::Ok;
}

}  // namespace pellora
