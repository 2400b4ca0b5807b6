/*
 * Registers the templates and the loader of the game scene, and assembles its objects when it
 * loads. BuildGameScene makes the camera rig, the sound and the interface first, because their
 * parts are handed on: the camera's drag component goes to the abilities, the controller and the
 * tower placement, the interface's parts to the framing and the abilities. The game controller
 * follows, then what relies on the level it builds.
 */
#include "content/GameScene.h"

#include <string>
#include <string_view>
#include <vector>

#include "capture/MyScreenCapture.h"
#include "content/LevelSnapshot.h"
#include "content/abilities/AbilitiesContent.h"
#include "content/audio/AudioContent.h"
#include "content/camera/CameraContent.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/level/LevelTemplates.h"
#include "content/scenery/SceneryContent.h"
#include "content/towers/TowerTemplates.h"
#include "content/ui/GameHud.h"
#include "enemies/EnemyController.h"
#include "game/GameController.h"
#include "game/TowerPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/render/Camera.h"
#include "platform/ui/Fader.h"
#include "scenery/BuildPlots.h"
#include "scenery/CameraFraming.h"
#include "scenery/CameraShaker.h"
#include "scenery/MoveByDrag.h"
#include "ui/GamepadPointer.h"
#include "ui/HudSides.h"
#include "ui/StartHintPlacement.h"
#include "vocabulary/GameSession.h"
#include "vocabulary/Worlds.h"

namespace pellora {

namespace {

// Towers are dragged from the bar onto the field.
constexpr BuildMode BUILD_MODE = BuildMode::DragFromUI;

// Gives null for a name that is not registered, so check the result before using it.
GameObject* InstantiateNamed(Scene& scene, std::string_view name) {
    const Template* build = Templates::Find(name);
    return build ? scene.Instantiate(*build) : nullptr;
}

}  // namespace

// The stored loader runs BuildGameScene only when the scene is loaded. The templates go in first,
// because the cursors and the highlight are looked up by name then.
void RegisterGameScene() {
    RegisterEnemyTemplates();
    RegisterTowerTemplates();
    RegisterLevelTemplates();
    RegisterUiTemplates();
    RegisterAbilitiesSoundCameraTemplates();
    RegisterSceneryTemplates();
    Scene::RegisterScene(GAME_SCENE_INDEX, std::string(GAME_SCENE_NAME),
                         [](Scene& scene) { BuildGameScene(scene); });
}

GameController* BuildGameScene(Scene& scene) {
    const CameraRig camera = BuildCameraRig(scene);
    // An enemy that gets through shakes the view; the player's pan survives the shake.
    if (camera.camera) camera.camera->gameObject().AddComponent<CameraShaker>()->SetMovableCamera(true);
    BuildSoundObjects(scene);
    const GameHud hud = BuildGameHud(scene, BUILD_MODE);
    if (camera.framing) {
        camera.framing->SetBlocks(hud.framingBlocks);
        // The callback runs after this function has returned, so it holds copies of the two
        // handles rather than a reference to hud, and skips one that gives null.
        camera.framing->SetBeforeFraming([sides = hud.hudSides, placement = hud.startHintPlacement] {
            if (HudSides* s = sides.Get()) s->Layout();
            if (StartHintPlacement* p = placement.Get()) p->Layout();
        });
    }
    BuildAbilities(scene, hud, camera.moveByDrag);

    GameObject* cellCursor = InstantiateNamed(scene, LevelTemplateNames::CELL_CURSOR);
    GameObject* towerCursor = InstantiateNamed(scene, LevelTemplateNames::TOWER_CURSOR);
    GameObject* highlight = InstantiateNamed(scene, LevelTemplateNames::HIGHLIGHT_CELL);
    // The circle is a child of the cell cursor, so without that cursor it stays null.
    Transform* rangeCircle =
        cellCursor ? cellCursor->transform().Find(std::string(LevelTemplateNames::RANGE_CIRCLE_OBJECT))
                   : nullptr;

    GameController::Settings settings;
    settings.levelGridPrefab = std::string(LevelTemplateNames::LEVEL_GRID);
    settings.levelBuilderPrefab = std::string(LevelTemplateNames::LEVEL_BUILDER);
    // Entry 0 is for level 1 and entry 4 for level 5: a level's entry is its number minus one.
    for (int level = 1; level <= 5; ++level) settings.tutorials.push_back(TutorialTemplateName(level));
    settings.moveByDragCamera = camera.moveByDrag;
    settings.cursorTransform = cellCursor;
    settings.towerTransform = towerCursor;
    settings.cursorRangeTransform = rangeCircle ? &rangeCircle->gameObject() : nullptr;

    TowerPlacement::Settings towers;
    // The interface was built with this same mode; the two have to agree.
    towers.buildMode = BUILD_MODE;
    towers.highlightCell = highlight;
    towers.moveByDragCamera = camera.moveByDrag;
    towers.towerIcons.assign(TOWER_BASE_SPRITES.begin(), TOWER_BASE_SPRITES.end());

    Fader::Create(scene);

    // Made last, so that the interface, sound and abilities have started when the level is built.
    GameObject* object = scene.CreateGameObject(std::string(GAME_CONTROLLER_OBJECT));
    auto* controller = object->AddComponent<GameController>();
    // Moved from here on, so settings must not be read again below.
    controller->SetSettings(std::move(settings));
    object->AddComponent<TowerPlacement>()->SetSettings(std::move(towers));
    // After the controller, so that the level is built when the plots look for its free cells.
    scene.CreateGameObject(std::string(BUILD_PLOTS_OBJECT))
        ->AddComponent<BuildPlots>()
        ->SetSprite(Worlds::Sprite(BuildPlots::DEFAULT_SPRITE,
                                   Worlds::WorldOf(scene.Module<GameSession>().selectedLevel)));
    BuildScenery(scene);
    // A gamepad's pointer, snapping to the buttons and to the plots and towers of the field.
    auto* pad = scene.CreateGameObject("GamepadInput")->AddComponent<GamepadPointer>();
    // Takes a fresh snapshot on each call, so towers built later are found too. It holds the scene
    // by reference and must not be called once the scene is gone.
    pad->SetWorldTargets([&scene] {
        const LevelSnapshot level = ReadLevelSnapshot(scene);
        std::vector<Vec3> cells;
        // One world unit per cell, the field centred on the origin with row 0 on top. With 5 rows
        // and 9 columns, cell (0, 0) lies at (0 - 4, 2 - 0) = (-4, 2) and cell (4, 8) at (4, -2).
        for (int32_t row = 0; row < level.rows; ++row)
            for (int32_t column = 0; column < level.columns; ++column)
                if (level.IsPlot({row, column}) || level.TowerAt({row, column}))
                    cells.emplace_back(
                        static_cast<float>(column) - static_cast<float>(level.columns - 1) / 2.0f,
                        static_cast<float>(level.rows - 1) / 2.0f - static_cast<float>(row), 0.0f);
        return cells;
    });
    // The S key saves a screen picture, among the other development keys.
    if (scene.Module<GameSession>().developerMode)
        scene.CreateGameObject(std::string(SCREEN_CAPTURE_OBJECT))->AddComponent<MyScreenCapture>();
    return controller;
}

}  // namespace pellora
