#pragma once

// The crystals-and-ability content: the crystal drop item, the lightning from the sky, and the
// wiring of the abilities controller to the ability objects the interface lays out.

#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace pellora {

class Animator;
class GameObject;
class MoveByDrag;
class Scene;
class SpecialAbilitiesController;
class Text;
struct GameHud;

namespace AbilityTemplateNames {
inline constexpr std::string_view CRYSTAL_DROP = "Abilities/crystalDrop";
inline constexpr std::string_view SKY_LIGHTNING = "Abilities/skyLightning";
}  // namespace AbilityTemplateNames

// The object the abilities controller lives on.
inline constexpr std::string_view SPECIAL_ABILITIES_OBJECT = "SpecialAbilities";

// The interface objects the abilities work on (all optional: what is missing is skipped).
struct AbilitySceneObjects {
    std::vector<Ref<GameObject>> skillsButtons;  // entry 0: the lightning button
    Ref<Text> crystalsCounterText;
    Ref<Text> lightningTimerText;
    Ref<GameObject> lightningPrice;   // carries a Text
    Ref<GameObject> lightningCursor;  // world-space aiming cursor
    Ref<Animator> bottomPanelAnimator;
    Ref<Animator> cancelActionPanelAnimator;
    Ref<MoveByDrag> moveByDragCamera;
};

// Makes the "SpecialAbilities" object with its controller wired to the given objects and to the
// crystal and lightning templates. The ability buttons' DragButtons report to the controller once
// it starts.
SpecialAbilitiesController* BuildAbilities(Scene& scene, const AbilitySceneObjects& objects);
// The same from what the interface built.
SpecialAbilitiesController* BuildAbilities(Scene& scene, const GameHud& hud, MoveByDrag* moveByDragCamera);

// Registers every template of the abilities, sound and camera content (this folder's and the
// audio and camera folders'). Safe to call again: the same names get the same templates.
void RegisterAbilitiesSoundCameraTemplates();

}  // namespace pellora
