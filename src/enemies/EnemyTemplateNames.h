#pragma once

// The names the five enemy templates are registered under. The enemy builder makes its enemies by
// these names; the content registers its templates under the same names.

#include <string_view>

namespace pellora::EnemyTemplateNames {

inline constexpr std::string_view ENEMY_NORMAL = "Enemies/enemyNormal";
inline constexpr std::string_view ENEMY_FAST = "Enemies/enemyFast";
inline constexpr std::string_view ENEMY_STRONG_SLOW = "Enemies/enemyStrongSlow";
inline constexpr std::string_view ENEMY_FAST_AND_STRONG = "Enemies/enemyFastAndStrong";
inline constexpr std::string_view ENEMY_ROUTE = "Enemies/enemyRoute";

}  // namespace pellora::EnemyTemplateNames
