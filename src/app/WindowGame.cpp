#include "app/WindowGame.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

#include "content/GameScene.h"
#include "content/editor/EditorScene.h"
#include "content/menu/MenuScene.h"
#include "game/Constants.h"
#include "game/GameData.h"
#include "game/GameSession.h"
#include "game/PlayerSettings.h"
#include "menu/SelectLevelController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/services/Application.h"
#include "platform/services/Clipboard.h"
#include "platform/services/FrameCapture.h"
#include "platform/services/Localisation.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/Services.h"
#include "ui/UnplayableLevelNotice.h"

namespace pellora {

namespace {

using FrameClock = std::chrono::steady_clock;

uint64_t SeedFromClock() { return static_cast<uint64_t>(FrameClock::now().time_since_epoch().count()); }

SdlWindowOptions WindowOptionsOf(const GameOptions& options) {
    SdlWindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    return window;
}

}  // namespace

int32_t FirstLevelToPlay() {
    // Clamped before the step: a hand-edited store may hold any value, up to the largest int.
    const int32_t won = std::clamp(GameData::GetData(DataKey::LevelFinished), 0, Constants::LEVELS_COUNT);
    return std::min(won + 1, Constants::LEVELS_COUNT);
}

WindowGame::WindowGame(const GameOptions& options, const WindowLoopOptions& loop)
    : _services(ApplicationOptions{options.dataDir, options.language}),
      _window(std::make_unique<SdlWindow>(WindowOptionsOf(options))),
      _events(std::make_shared<SdlEventSource>()),
      _renderer(std::make_unique<SdlRenderBackend>(_window->renderer())),
      _pacer(loop.pacing) {

    // The player's stored settings, where the command line does not say otherwise.
    if (!options.fullscreen && PlayerSettings::FullScreen()) _window->SetFullscreen(true);
    if (!options.language && PlayerSettings::GetLanguage() != PlayerSettings::Language::System)
        Services::Current().GetLocalisation().SetLanguage(
            PlayerSettings::LanguageCode(PlayerSettings::GetLanguage(), Services::Current().GetApplication().SystemLanguage()));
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
    session.selectedLevel = options.level && !options.editor ? *options.level : FirstLevelToPlay();
    session.levelFile.clear();
    if (options.levelFile) {
        session.levelFile = *options.levelFile;
        if (!options.level) session.selectedLevel = 1;
    }
    // --level with a level that cannot be played opens the level selection, with the notice.
    bool playLevel = options.level && !options.editor;
    if (playLevel && !CheckLevelBeforePlaying(_scene, *options.level)) {
        playLevel = false;
        session.selectedLevel = FirstLevelToPlay();
        session.shouldOpenLevelSelect = true;
        session.levelSelectPage = Constants::IsSurvivalLevel(*options.level) ? SelectLevelController::SURVIVAL_MODE
                                                                             : SelectLevelController::CAMPAIGN_MODE;
    }
    session.developerMode = options.dev;
    _scene.random().SetSeed(options.seed ? *options.seed : SeedFromClock());
    _scene.Module<Input>().SetSource(_events);
    RenderSystem& render = _scene.Module<RenderSystem>();
    render.SetBackend(_renderer.get());
    render.SetStaticLayer(loop.staticLayer);
    render.SetSkipUnchangedFrames(loop.pacing.idleWait);
    _scene.Module<ScreenCapture>().SetBackend(_renderer.get());
    // The still picture behind the result screens; the renderer is ours, so the pointer owns nothing.
    _scene.Module<FrameCapture>().SetBackend(std::shared_ptr<IFrameCaptureBackend>(std::shared_ptr<void>(), _renderer.get()));
    _scene.Module<Clipboard>().SetBackend(&_clipboard);
    // Muted, the sound device is not even opened.
    if (!options.mute) _scene.Module<Audio>().SetBackend(std::make_shared<SdlAudioBackend>());
    Screen& screen = _scene.Module<Screen>();
    screen.SetResolution(_window->width(), _window->height());
    screen.SetDpi(_window->dpi());
    _scene.AddSceneLoadedListener([this](int index) {
        if (Scene::HasScene(index)) return;
        Log::Error("no scene " + std::to_string(index) + " to go on with: closing");
        _leftTheGame = true;
    });
    // The editor, or with --level straight the level; otherwise the game opens on the main menu.
    _scene.LoadSceneNow(options.editor ? EDITOR_SCENE_INDEX : playLevel ? GAME_SCENE_INDEX : MENU_SCENE_INDEX);
}

WindowGame::~WindowGame() {
    _scene.Module<RenderSystem>().SetBackend(nullptr);
    _scene.Module<ScreenCapture>().SetBackend(nullptr);
    _scene.Module<FrameCapture>().SetBackend(nullptr);
    _scene.Module<Clipboard>().SetBackend(nullptr);
}

bool WindowGame::PumpEvents() {
    if (!_window->PumpEvents(*_events)) return false;
    if (const std::optional<bool> full = _scene.Module<Screen>().TakeFullScreenRequest()) _window->SetFullscreen(*full);
    _scene.Module<Screen>().SetResolution(_window->width(), _window->height());
    if (_window->TakeRedrawRequest()) {
        _scene.Module<RenderSystem>().Invalidate();
        _renderer->ForgetStaticLayer();
    }
    return true;
}

bool WindowGame::Frame(double realSeconds) {
    if (Over()) return false;
    _presented = false;
    const int steps = _pacer.Advance(realSeconds);
    // Steps that catch up come before the events, which then land on the step that is drawn,
    // nearest to when they happened.
    for (int i = 0; i + 1 < steps; ++i) {
        _scene.Tick(_pacer.stepSeconds(), false);
        if (Over()) return false;
    }
    if (!PumpEvents()) return false;
    if (steps > 0) {
        _scene.Tick(_pacer.stepSeconds());
        // With no step nothing could change: what the last frame showed still holds.
        _presented = _scene.Module<RenderSystem>().lastFrameDrawn();
        _showedChange = _presented;
    }
    _saveFailureNotice.Check(_scene, _services.Context().GetPrefs());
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
        const double wait = _pacer.Wait(active, _scene.timers().SecondsToNextDue(_scene.time()),
                                        _presented && _window->vsync());
        const double spent = std::chrono::duration<double>(FrameClock::now() - start).count();
        if (wait <= spent) continue;
        // Idle, input ends the wait at once; otherwise the loop rests until the next step.
        if (_pacer.idle()) {
            _window->WaitForEvent(wait - spent);
        } else {
            std::this_thread::sleep_until(start + std::chrono::duration_cast<FrameClock::duration>(
                                                      std::chrono::duration<double>(wait)));
        }
    }
}

bool WindowGame::Over() { return _leftTheGame || _services.GetApplication().QuitRequested(); }

LogLevel StderrLevelFor(const GameOptions& options) {
    // The editor's work is told in info lines ("Selected ...", the saved level): it always shows them.
    return options.verbose || options.editor ? LogLevel::Info : LogLevel::Warning;
}

int RunWindowGame(const GameOptions& options, CommandIo& io) {
    const LogLevel previousLevel = Log::StderrLevel();
    Log::SetStderrLevel(std::min(previousLevel, StderrLevelFor(options)));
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
