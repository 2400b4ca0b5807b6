#pragma once

// The enemy content: the five enemy templates, their health bar and effects, and the start and
// end markers the level builder places.

#include <string_view>

#include "enemies/EnemyTemplateNames.h"

namespace pellora {

// The enemies' own names come with the rules; these are the content's.
namespace EnemyTemplateNames {
inline constexpr std::string_view HEALTH_BAR = "Enemies/healthBar";
inline constexpr std::string_view HIT_EFFECT = "Effects/enemyHit";
inline constexpr std::string_view DEATH_EFFECT = "Effects/enemyDeath";
inline constexpr std::string_view START_POINT = "Level/startPoint";
inline constexpr std::string_view END_POINT = "Level/endPoint";
}  // namespace EnemyTemplateNames

// Registers all of the above. Safe to call again: the same names get the same templates.
void RegisterEnemyTemplates();

}  // namespace pellora
