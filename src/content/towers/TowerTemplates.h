#pragma once

// The tower content: the four tower templates (under the names the rules give them), their range
// indicator, the bullets and their explosions, and the lightning the ability brings down from the
// sky with its line.

#include <array>
#include <string_view>

#include "towers/TowerTemplateNames.h"

namespace pellora {

namespace TowerTemplateNames {
inline constexpr std::string_view RANGE_CIRCLE = "Towers/rangeCircle";
inline constexpr std::string_view SIMPLE_BULLET = "Bullets/simple";
inline constexpr std::string_view ROCKET_BULLET = "Bullets/rocket";
inline constexpr std::string_view BULLET_HIT = "Effects/bulletHit";
inline constexpr std::string_view ROCKET_EXPLOSION = "Effects/rocketExplosion";
inline constexpr std::string_view LIGHTNING_LINE = "Lightnings/line";
inline constexpr std::string_view SKY_LIGHTNING_LINE = "Lightnings/skyLine";
}  // namespace TowerTemplateNames

// A tower's base picture by kind, index kind - 1: the tower itself, its button on the bar and the
// cursor while it is dragged all show it.
inline constexpr std::array<std::string_view, 4> TOWER_BASE_SPRITES = {
    "tower_simple_base", "tower_rocket_base", "tower_laser_base", "tower_upgrade_base"};

// Registers all of the above and the ability's sky lightning (AbilityTemplateNames::SKY_LIGHTNING).
// Safe to call again: the same names get the same templates.
void RegisterTowerTemplates();

}  // namespace pellora
