/*
 * Runs the game scene frame by frame with scripted input in place of a window. Start must come
 * first: it creates the input driver, loads the game scene and runs one frame. Tick then steps the
 * runner until the scene listener sets _ended.
 */
#include "app/HeadlessSession.h"

#include "platform/render/Camera.h"

#include "content/GameScene.h"
#include "game/GameController.h"
#include "vocabulary/GameSession.h"

namespace pellora {

HeadlessSession::HeadlessSession(const HeadlessSessionOptions& options)
    : _options(options),
      _application(ApplicationOptions{options.dataDir, options.language}),
      _prefs(_application.DataFolder()),
      _localisation(_application.SystemLanguage()),
      _services(_application, _prefs, _analytics, _localisation),
      _installed(_services),
      _runner(_scene, options.dt) {}

HeadlessSession::~HeadlessSession() = default;

void HeadlessSession::Start() {
    RegisterGameScene();
    GameSession& session = _scene.Module<GameSession>();
    session.selectedLevel = _options.level;
    session.developerMode = _options.dev;
    // Seeded before the load below, so random numbers drawn while the level loads already follow
    // the seed.
    _scene.random().SetSeed(_options.seed);
    _input = std::make_unique<InputDriver>(
        _scene, [this](int frames) { Tick(frames); }, [this]() { return _ended; });
    _scene.Module<Screen>().SetResolution(_options.screenWidth, _options.screenHeight);
    _scene.AddSceneLoadedListener([this](int index) {
        if (_sceneObserver) _sceneObserver(index);
        // Without a main menu the way back to it ends the run.
        if (index != GAME_SCENE_INDEX) _ended = true;
    });
    if (_options.beforeLoad) _options.beforeLoad(_scene);
    _scene.LoadSceneNow(GAME_SCENE_INDEX);
    // The first frame starts everything and builds the field, so the first action finds it.
    Tick(1);
}

void HeadlessSession::Tick(int frames) {
    for (int i = 0; i < frames && !_ended; ++i) {
        // One frame per call lets _ended be checked in between: if the third frame of Tick(10)
        // ends the session, three frames run and the observer is called three times.
        _runner.Frames(1);
        if (_frameObserver) _frameObserver();
    }
}

GameController* HeadlessSession::Controller() { return _scene.FindObjectOfType<GameController>(); }

}  // namespace pellora
