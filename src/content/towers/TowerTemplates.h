#pragma once

// The tower content: the four tower templates (named as TowersHelper names them), their range
// indicator, the bullets and their explosions, and the lightning the ability brings down from the
// sky with its line.

#include <string_view>

namespace pellora {

namespace TowerTemplateNames {
inline constexpr std::string_view SIMPLE = "Towers/Simple";
inline constexpr std::string_view ROCKET = "Towers/Rocket";
inline constexpr std::string_view LASER = "Towers/Laser";
inline constexpr std::string_view UPGRADE = "Towers/Upgrade";
inline constexpr std::string_view RANGE_CIRCLE = "Towers/rangeCircle";
inline constexpr std::string_view SIMPLE_BULLET = "Bullets/simple";
inline constexpr std::string_view ROCKET_BULLET = "Bullets/rocket";
inline constexpr std::string_view BULLET_HIT = "Effects/bulletHit";
inline constexpr std::string_view ROCKET_EXPLOSION = "Effects/rocketExplosion";
inline constexpr std::string_view LIGHTNING_LINE = "Lightnings/line";
}  // namespace TowerTemplateNames

// Registers all of the above and the ability's sky lightning (AbilityTemplateNames::SKY_LIGHTNING).
// Safe to call again: the same names get the same templates.
void RegisterTowerTemplates();

}  // namespace pellora
