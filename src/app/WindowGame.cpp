#include "app/WindowGame.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/services/ScreenCapture.h"

namespace pellora {

namespace {

using FrameClock = std::chrono::steady_clock;

// Without vertical sync (the software renderer) the loop rests to about this many frames a
// second rather than spinning a core.
constexpr double FRAMES_PER_SECOND_LIMIT = 60.0;

SdlWindowOptions WindowOptionsOf(const GameOptions& options) {
    SdlWindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    return window;
}

}  // namespace

WindowGame::WindowGame(const GameOptions& options)
    : _services(ApplicationOptions{options.dataDir, options.language}),
      _window(std::make_unique<SdlWindow>(WindowOptionsOf(options))),
      _events(std::make_shared<SdlEventSource>()),
      _renderer(std::make_unique<SdlRenderBackend>(_window->renderer())) {
    _scene.Module<Input>().SetSource(_events);
    _scene.Module<RenderSystem>().SetBackend(_renderer.get());
    _scene.Module<ScreenCapture>().SetBackend(_renderer.get());
    // Muted, the sound device is not even opened.
    if (!options.mute) _scene.Module<Audio>().SetBackend(std::make_shared<SdlAudioBackend>());
    Screen& screen = _scene.Module<Screen>();
    screen.SetResolution(_window->width(), _window->height());
    screen.SetDpi(_window->dpi());
    _frame = std::make_unique<GameFrame>(_scene, _services.GetApplication(), options);
}

WindowGame::~WindowGame() {
    _scene.Module<RenderSystem>().SetBackend(nullptr);
    _scene.Module<ScreenCapture>().SetBackend(nullptr);
}

bool WindowGame::Frame(float realStep) {
    if (_frame->Over() || !_window->PumpEvents(*_events)) return false;
    _scene.Module<Screen>().SetResolution(_window->width(), _window->height());
    return _frame->Frame(realStep);
}

int RunWindowGame(const GameOptions& options, CommandIo& io) {
    std::unique_ptr<WindowGame> game;
    try {
        game = std::make_unique<WindowGame>(options);
    } catch (const SdlError& e) {
        io.err << "pellora3: " << e.what() << '\n';
        return ExitCode::Failure;
    }
    const auto restFrame = std::chrono::duration_cast<FrameClock::duration>(
        std::chrono::duration<double>(1.0 / FRAMES_PER_SECOND_LIMIT));
    FrameClock::time_point last = FrameClock::now();
    for (;;) {
        const FrameClock::time_point now = FrameClock::now();
        const float step = std::chrono::duration<float>(now - last).count();
        last = now;
        if (!game->Frame(step)) break;
        if (!game->window().vsync()) std::this_thread::sleep_until(now + restFrame);
    }
    return ExitCode::Ok;
}

}  // namespace pellora
