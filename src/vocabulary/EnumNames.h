#pragma once

// Member names of the game's enumerations, for log lines and tools. A value without a member
// (a level file may hold any number) has the empty name; NameOrNumber then gives the number.

#include <string>
#include <string_view>
#include <type_traits>

#include "vocabulary/Enums.h"

namespace pellora {

std::string_view MemberName(TowerTypes value);
std::string_view MemberName(EnemyType value);
std::string_view MemberName(WaveType value);
std::string_view MemberName(BlockType value);
std::string_view MemberName(BuildMode value);
std::string_view MemberName(DataKey value);
std::string_view MemberName(TowerAttackType value);
std::string_view MemberName(BulletMoveType value);
std::string_view MemberName(SoundTypes value);

// "TowerFrost4" for 234, "219" for a code without a member.
template <typename Enum>
std::string NameOrNumber(Enum value) {
    std::string_view name = MemberName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<Enum>>(value));
}

}  // namespace pellora
