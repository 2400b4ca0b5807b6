#include "app/GameFrame.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "content/GameScene.h"
#include "content/editor/EditorScene.h"
#include "content/menu/MenuScene.h"
#include "game/Constants.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"

namespace pellora {

namespace {

uint64_t SeedFromClock() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int32_t FirstLevelToPlay() {
    const int32_t won = GameData::GetData(DataKey::LevelFinished);
    return std::clamp(won + 1, 1, Constants::LEVELS_COUNT);
}

GameFrame::GameFrame(Scene& scene, Application& application, const GameOptions& options)
    : _scene(scene), _application(application) {
    RegisterGameScene();
    RegisterMenuScene();
    RegisterEditorScene();
    if (options.editor) {
        EditorSceneOptions editor;
        editor.level = options.level.value_or(0);
        SetEditorSceneOptions(editor);
    }
    GameController::SelectedLevel = options.level && !options.editor ? *options.level : FirstLevelToPlay();
    GameController::DeveloperMode = options.dev;
    _scene.random().SetSeed(options.seed ? *options.seed : SeedFromClock());
    _scene.AddSceneLoadedListener([this](int index) {
        if (Scene::HasScene(index))
            return;
        Log::Error("no scene " + std::to_string(index) + " to go on with: closing");
        _leftTheGame = true;
    });
    // The editor, or with --level straight the level; otherwise the game opens on the main menu.
    _scene.LoadSceneNow(options.editor  ? EDITOR_SCENE_INDEX
                        : options.level ? GAME_SCENE_INDEX
                                        : MENU_SCENE_INDEX);
}

bool GameFrame::Frame(float realStep) {
    if (Over())
        return false;
    _scene.Tick(std::clamp(realStep, 0.0f, MAX_FRAME_STEP));
    return !Over();
}

bool GameFrame::Over() const {
    return _leftTheGame || _application.QuitRequested();
}

}  // namespace pellora
