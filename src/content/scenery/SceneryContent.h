#pragma once

// The scenery of the game scene and the menu's demo: the land around the level with its trees,
// rocks and ponds, the treetops and clouds, and the signpost that reads in the player's language.

#include <string_view>

namespace pellora {

class GameObject;
class Scene;

namespace SceneryTemplateNames {
inline constexpr std::string_view CLOUD = "Scenery/cloud";
}  // namespace SceneryTemplateNames

inline constexpr std::string_view SCENERY_OBJECT = "Scenery";
inline constexpr std::string_view SIGNPOST_OBJECT = "Signpost";

// Registers the cloud template. Safe to call again.
void RegisterSceneryTemplates();

// Makes the "Scenery" object; it lays itself out once the level's grid exists.
GameObject* BuildScenery(Scene& scene);

}  // namespace pellora
