#include "app/GameFrame.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "content/GameScene.h"
#include "content/editor/EditorScene.h"
#include "content/menu/MenuScene.h"
#include "menu/SelectLevelController.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "ui/UnplayableLevelNotice.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameData.h"
#include "vocabulary/GameSession.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {

namespace {

uint64_t SeedFromClock() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int32_t FirstLevelToPlay() {
    // Clamped before the step: a hand-edited store may hold any value, up to the largest int.
    const int32_t won = std::clamp(GameData::GetData(DataKey::LevelFinished), 0, Constants::LEVELS_COUNT);
    return std::min(won + 1, Constants::LEVELS_COUNT);
}

GameFrame::GameFrame(Scene& scene, Application& application, const GameOptions& options,
                     FramePacerOptions pacing)
    : _scene(scene), _application(application), _pacer(pacing) {
    // The player's stored language, where the command line does not say otherwise.
    if (!options.language && PlayerSettings::GetLanguage() != PlayerSettings::Language::System)
        Services::Current().GetLocalisation().SetLanguage(PlayerSettings::LanguageCode(
            PlayerSettings::GetLanguage(), Services::Current().GetApplication().SystemLanguage()));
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
    bool playLevel = (options.level || options.levelFile) && !options.editor;
    if (playLevel && !options.levelFile && !CheckLevelBeforePlaying(_scene, *options.level)) {
        playLevel = false;
        session.selectedLevel = FirstLevelToPlay();
        session.shouldOpenLevelSelect = true;
        session.levelSelectPage = Constants::IsSurvivalLevel(*options.level)
                                      ? SelectLevelController::SURVIVAL_MODE
                                      : SelectLevelController::CAMPAIGN_MODE;
    }
    session.developerMode = options.dev;
    _scene.random().SetSeed(options.seed ? *options.seed : SeedFromClock());
    _scene.AddSceneLoadedListener([this](int index) {
        if (Scene::HasScene(index)) return;
        Log::Error("no scene " + std::to_string(index) + " to go on with: closing");
        _leftTheGame = true;
    });
    // The editor, or with --level straight the level; otherwise the game opens on the main menu.
    _scene.LoadSceneNow(options.editor ? EDITOR_SCENE_INDEX
                        : playLevel    ? GAME_SCENE_INDEX
                                       : MENU_SCENE_INDEX);
}

bool GameFrame::Frame(double realSeconds, const std::function<bool()>& takeEvents) {
    _stepped = false;
    if (Over()) return false;
    const int steps = _pacer.Advance(realSeconds);
    // Steps that catch up come before the events, which then land on the step that is drawn.
    for (int i = 0; i + 1 < steps; ++i) {
        _scene.Tick(_pacer.stepSeconds(), false);
        if (Over()) return false;
    }
    if (takeEvents && !takeEvents()) return false;
    if (steps > 0) {
        _scene.Tick(_pacer.stepSeconds());
        _stepped = true;
    }
    return !Over();
}

bool GameFrame::Over() const { return _leftTheGame || _application.QuitRequested(); }

}  // namespace pellora
