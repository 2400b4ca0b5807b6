#pragma once

// The names the four tower templates are registered under. The rules refer to them (TowersHelper
// names a template per kind); the content registers its templates under the same names.

#include <string_view>

namespace pellora::TowerTemplateNames {

inline constexpr std::string_view SIMPLE = "Towers/Simple";
inline constexpr std::string_view ROCKET = "Towers/Rocket";
inline constexpr std::string_view LASER = "Towers/Laser";
inline constexpr std::string_view UPGRADE = "Towers/Upgrade";

}  // namespace pellora::TowerTemplateNames
