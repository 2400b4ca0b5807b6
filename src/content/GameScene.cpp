#include "content/GameScene.h"

#include <string>
#include <string_view>
#include <vector>

#include "capture/MyScreenCapture.h"
#include "content/EnemyTemplates.h"
#include "content/TowerTemplates.h"
#include "content/abilities/AbilitiesContent.h"
#include "content/audio/AudioContent.h"
#include "content/camera/CameraContent.h"
#include "content/level/LevelTemplates.h"
#include "content/ui/GameHud.h"
#include "enemies/EnemyController.h"
#include "game/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/ui/Fader.h"
#include "scenery/BuildPlots.h"
#include "scenery/CameraFraming.h"
#include "scenery/MoveByDrag.h"

namespace pellora {

namespace {

// Towers are dragged from the bar onto the field.
constexpr BuildMode BUILD_MODE = BuildMode::DragFromUI;

// Cursor pictures while a tower is dragged, in tower-kind order.
const std::vector<std::string> TOWER_ICONS = {"tower_simple_base", "tower_rocket_base", "tower_laser_base",
                                              "tower_upgrade_base"};

GameObject* InstantiateNamed(Scene& scene, std::string_view name) {
    const Template* build = Templates::Find(name);
    return build ? scene.Instantiate(*build) : nullptr;
}

}  // namespace

void RegisterGameScene() {
    RegisterEnemyTemplates();
    RegisterTowerTemplates();
    RegisterLevelTemplates();
    RegisterUiTemplates();
    RegisterAbilitiesSoundCameraTemplates();
    Scene::RegisterScene(GAME_SCENE_INDEX, std::string(GAME_SCENE_NAME), [](Scene& scene) { BuildGameScene(scene); });
}

GameController* BuildGameScene(Scene& scene) {
    const CameraRig camera = BuildCameraRig(scene);
    BuildSoundObjects(scene);
    const GameHud hud = BuildGameHud(scene, BUILD_MODE);
    if (camera.framing) camera.framing->SetBlocks(hud.framingBlocks);
    BuildAbilities(scene, hud, camera.moveByDrag);

    GameObject* cellCursor = InstantiateNamed(scene, LevelTemplateNames::CELL_CURSOR);
    GameObject* towerCursor = InstantiateNamed(scene, LevelTemplateNames::TOWER_CURSOR);
    GameObject* highlight = InstantiateNamed(scene, LevelTemplateNames::HIGHLIGHT_CELL);
    Transform* rangeCircle =
        cellCursor ? cellCursor->transform().Find(std::string(LevelTemplateNames::RANGE_CIRCLE_OBJECT)) : nullptr;

    GameController::Settings settings;
    settings.levelGridPrefab = std::string(LevelTemplateNames::LEVEL_GRID);
    settings.levelBuilderPrefab = std::string(LevelTemplateNames::LEVEL_BUILDER);
    for (int level = 1; level <= 5; ++level) settings.tutorials.push_back(TutorialTemplateName(level));
    settings.moveByDragCamera = camera.moveByDrag;
    settings.highlightCell = highlight;
    settings.buildMode = BUILD_MODE;
    settings.cursorTransform = cellCursor;
    settings.towerTransform = towerCursor;
    settings.cursorRangeTransform = rangeCircle ? &rangeCircle->gameObject() : nullptr;
    settings.towerIcons = TOWER_ICONS;

    Fader::Create(scene);

    // Made last, so that the interface, sound and abilities have started when the level is built.
    GameObject* object = scene.CreateGameObject(std::string(GAME_CONTROLLER_OBJECT));
    auto* controller = object->AddComponent<GameController>();
    controller->SetSettings(std::move(settings));
    // After the controller, so that the level is built when the plots look for its free cells.
    scene.CreateGameObject(std::string(BUILD_PLOTS_OBJECT))->AddComponent<BuildPlots>();
    // The S key saves a screen picture, among the other development keys.
    if (GameController::DeveloperMode)
        scene.CreateGameObject(std::string(SCREEN_CAPTURE_OBJECT))->AddComponent<MyScreenCapture>();
    return controller;
}

}  // namespace pellora
