#include "content/abilities/AbilitiesContent.h"

#include <string>

#include "content/audio/AudioContent.h"
#include "content/camera/CameraContent.h"
#include "content/ui/GameHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scenery/MoveByDrag.h"
#include "towers/DropItem.h"
#include "towers/LightningAim.h"
#include "ui/InterfaceController.h"
#include "ui/SpecialAbilitiesController.h"

namespace pellora {

namespace {

namespace Names = AbilityTemplateNames;

// --- tuning ----------------------------------------------------------------------------------------

constexpr float CRYSTAL_SIZE = 0.55f;
// Wider than the picture: a fingertip covers more than half a cell.
constexpr float CRYSTAL_TAP_RADIUS = 0.45f;
constexpr int CRYSTAL_SORTING_ORDER = 40;  // over enemies and bullets, under the lightning

// --- builders --------------------------------------------------------------------------------------

GameObject* BuildCrystalDrop(Scene& scene) {
    GameObject* root = scene.CreateGameObject("crystalDrop");
    root->AddComponent<SpriteRenderer>("crystal", Vec2(CRYSTAL_SIZE, CRYSTAL_SIZE), CRYSTAL_SORTING_ORDER);
    auto* collider = root->AddComponent<CircleCollider2D>(CRYSTAL_TAP_RADIUS);
    // Nothing needs to touch it physically; it only has to be found under the finger.
    collider->category = PhysicsLayers::Default;
    collider->mask = 0;
    root->AddComponent<DropItem>();
    return root;
}

// A template that is looked up when it is used, so the scene may be assembled before the
// templates are registered; a missing one is reported by name.
Template Deferred(std::string_view name) {
    return [name = std::string(name)](Scene& scene) -> GameObject* {
        const Template* found = Templates::Find(name);
        if (!found) {
            Log::Error("no template named " + name);
            return nullptr;
        }
        return (*found)(scene);
    };
}

}  // namespace

SpecialAbilitiesController* BuildAbilities(Scene& scene, const AbilitySceneObjects& objects) {
    GameObject* root = scene.CreateGameObject(std::string(SPECIAL_ABILITIES_OBJECT));
    auto* controller = root->AddComponent<SpecialAbilitiesController>();
    SpecialAbilitiesController::Layout layout;
    layout.itemPrefabToDrop = Deferred(Names::CRYSTAL_DROP);
    layout.crystalsCounterText = objects.crystalsCounterText;
    layout.skillsButtons = objects.skillsButtons;
    layout.moveByDragCamera = objects.moveByDragCamera;
    layout.lightningPrefab = Deferred(Names::SKY_LIGHTNING);
    layout.lightningCursour = objects.lightningCursor;
    layout.lightningTimerText = objects.lightningTimerText;
    layout.lightningPrice = objects.lightningPrice;
    layout.bottomPanelAnimator = objects.bottomPanelAnimator;
    layout.cancelActionPanelAnimator = objects.cancelActionPanelAnimator;
    controller->SetLayout(std::move(layout));
    // The cursor shows what the release will be checked against.
    if (GameObject* cursor = objects.lightningCursor.Get())
        if (auto* aim = cursor->GetComponent<LightningAim>()) aim->reach = controller->Reach();
    return controller;
}

SpecialAbilitiesController* BuildAbilities(Scene& scene, const GameHud& hud, MoveByDrag* moveByDragCamera) {
    AbilitySceneObjects objects;
    if (hud.lightningButton) objects.skillsButtons.push_back(hud.lightningButton);
    objects.crystalsCounterText = hud.crystalsCounterText;
    objects.lightningTimerText = hud.lightningTimerText;
    objects.lightningPrice = hud.lightningPrice;
    objects.lightningCursor = hud.lightningCursor;
    objects.bottomPanelAnimator = hud.bottomPanelAnimator;
    objects.cancelActionPanelAnimator = hud.cancelActionPanelAnimator;
    objects.moveByDragCamera = moveByDragCamera;
    SpecialAbilitiesController* controller = BuildAbilities(scene, objects);
    // Refusals of the ability read where those of the tower bar do.
    if (InterfaceController* ui = hud.interfaceController) {
        SpecialAbilitiesController::Layout layout = controller->GetLayout();
        layout.noticeBottom = ui->GetLayout().noticeBottom;
        controller->SetLayout(std::move(layout));
    }
    return controller;
}

void RegisterAbilitiesSoundCameraTemplates() {
    Templates::Register(std::string(Names::CRYSTAL_DROP), BuildCrystalDrop);
    RegisterAudioTemplates();
    RegisterCameraTemplates();
}

}  // namespace pellora
