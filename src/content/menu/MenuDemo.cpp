#include "content/menu/MenuDemo.h"

#include <string>
#include <utility>

#include "content/enemies/EnemyTemplates.h"
#include "content/level/LevelTemplates.h"
#include "content/towers/TowerTemplates.h"
#include "menu/FakeGameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace pellora {

namespace {

constexpr const char* MENU_DEMO_OBJECT = "MenuDemo";

}  // namespace

GameObject* BuildMenuDemo(Scene& scene) {
    // The demo builds its field from the game's own level, tower and enemy templates. Registering
    // them again when the game scene already has is harmless: the same names get the same templates.
    RegisterEnemyTemplates();
    RegisterTowerTemplates();
    RegisterLevelTemplates();

    FakeGameController::Settings settings;
    settings.levelGridPrefab = std::string(LevelTemplateNames::LEVEL_GRID);
    settings.levelBuilderPrefab = std::string(LevelTemplateNames::LEVEL_BUILDER);

    GameObject* object = scene.CreateGameObject(MENU_DEMO_OBJECT);
    object->AddComponent<FakeGameController>()->SetSettings(std::move(settings));
    return object;
}

}  // namespace pellora
