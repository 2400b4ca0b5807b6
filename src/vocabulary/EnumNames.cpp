/*
 * Turns values of the game's enumerations into their member names, with one overload of MemberName
 * for each enumeration. The argument's type picks the overload, which switches on the value and
 * returns a view of a string literal, so nothing is allocated and the view stays valid for the
 * whole run. A value that matches no case leaves the switch and gives an empty view, which
 * NameOrNumber in the header takes as the sign to print the number instead. The functions share no
 * state and may be called in any order.
 */
#include "vocabulary/EnumNames.h"

namespace pellora {

// Switches without a default, so that a member added to an enumeration and forgotten here is a
// compile warning (and with -Werror an error).

std::string_view MemberName(TowerTypes value) {
    // Zero is a member here, so it gives "None" and not the empty name; 5 has no case and reaches
    // the return below.
    switch (value) {
        case TowerTypes::None:
            return "None";
        case TowerTypes::Simple:
            return "Simple";
        case TowerTypes::Rocket:
            return "Rocket";
        case TowerTypes::Laser:
            return "Laser";
        case TowerTypes::Upgrade:
            return "Upgrade";
    }
    // Reached by a number cast to the enumeration without a matching member. The view's data() is
    // null, so test it with empty() before handing it to anything that expects a C string.
    return {};
}

// Enemy kinds start at 1, so a zero gives the empty name and NameOrNumber prints "0".
std::string_view MemberName(EnemyType value) {
    switch (value) {
        case EnemyType::Normal:
            return "Normal";
        case EnemyType::Fast:
            return "Fast";
        case EnemyType::StrongSlow:
            return "StrongSlow";
        case EnemyType::FastAndStrong:
            return "FastAndStrong";
        case EnemyType::Route:
            return "Route";
    }
    return {};
}

std::string_view MemberName(WaveType value) {
    switch (value) {
        case WaveType::Normal:
            return "Normal";
        case WaveType::Fast:
            return "Fast";
        // Slow has no counterpart in EnemyType and shifts the numbers after it: 3 is "Slow" here
        // but "StrongSlow" as an EnemyType, so a number must be cast to the right enumeration
        // before it is named.
        case WaveType::Slow:
            return "Slow";
        case WaveType::StrongSlow:
            return "StrongSlow";
        case WaveType::FastAndStrong:
            return "FastAndStrong";
        case WaveType::Route:
            return "Route";
    }
    return {};
}

// The codes have gaps: 13 gives "StartPoint4", while 14 and 224 have no case and give the empty
// name.
std::string_view MemberName(BlockType value) {
    switch (value) {
        case BlockType::None:
            return "None";
        case BlockType::Road:
            return "Road";
        case BlockType::PlaceToBuild:
            return "PlaceToBuild";
        case BlockType::StartPoint1:
            return "StartPoint1";
        case BlockType::StartPoint2:
            return "StartPoint2";
        case BlockType::StartPoint3:
            return "StartPoint3";
        case BlockType::StartPoint4:
            return "StartPoint4";
        case BlockType::EndPoint:
            return "EndPoint";
        case BlockType::TowerSimple1:
            return "TowerSimple1";
        case BlockType::TowerSimple2:
            return "TowerSimple2";
        case BlockType::TowerSimple3:
            return "TowerSimple3";
        case BlockType::TowerBig1:
            return "TowerBig1";
        case BlockType::TowerBig2:
            return "TowerBig2";
        case BlockType::TowerBig3:
            return "TowerBig3";
        case BlockType::TowerFrost1:
            return "TowerFrost1";
        case BlockType::TowerFrost2:
            return "TowerFrost2";
        case BlockType::TowerFrost3:
            return "TowerFrost3";
        case BlockType::TowerFrost4:
            return "TowerFrost4";
        case BlockType::TowerLightning1:
            return "TowerLightning1";
        case BlockType::TowerLightning2:
            return "TowerLightning2";
        case BlockType::TowerLightning3:
            return "TowerLightning3";
        case BlockType::TowerSniper1:
            return "TowerSniper1";
        case BlockType::TowerSniper2:
            return "TowerSniper2";
        case BlockType::TowerSniper3:
            return "TowerSniper3";
    }
    return {};
}

std::string_view MemberName(BuildMode value) {
    switch (value) {
        case BuildMode::ClickOnCellAndChoose:
            return "ClickOnCellAndChoose";
        case BuildMode::DragFromUI:
            return "DragFromUI";
    }
    return {};
}

// These literals are separate from the store keys spelled out in GameData.cpp, so changing one
// here alters what is printed and not where progress is saved. The value 8 gives the empty name.
std::string_view MemberName(DataKey value) {
    switch (value) {
        case DataKey::LevelFinished:
            return "LevelFinished";
        case DataKey::LevelStars:
            return "LevelStars";
        case DataKey::TotalStars:
            return "TotalStars";
        case DataKey::SurvivalLevelWaves:
            return "SurvivalLevelWaves";
        case DataKey::TotalSurvivalLevelWaves:
            return "TotalSurvivalLevelWaves";
        case DataKey::DeveloperRateUsShowed:
            return "DeveloperRateUsShowed";
        case DataKey::DeveloperCommunityJoinShowed:
            return "DeveloperCommunityJoinShowed";
        case DataKey::SoundOn:
            return "SoundOn";
        case DataKey::LevelFinishedSurvival:
            return "LevelFinishedSurvival";
        case DataKey::CrystalsCount:
            return "CrystalsCount";
    }
    return {};
}

// Number 2 is "Electro" here but "Rocket" as a TowerTypes value; only the argument's type tells
// them apart.
std::string_view MemberName(TowerAttackType value) {
    switch (value) {
        case TowerAttackType::None:
            return "None";
        case TowerAttackType::Simple:
            return "Simple";
        case TowerAttackType::Electro:
            return "Electro";
        case TowerAttackType::Laser:
            return "Laser";
    }
    return {};
}

std::string_view MemberName(BulletMoveType value) {
    switch (value) {
        case BulletMoveType::Default:
            return "Default";
        case BulletMoveType::Rocket:
            return "Rocket";
        case BulletMoveType::AutoRocket:
            return "AutoRocket";
    }
    return {};
}

std::string_view MemberName(SoundTypes value) {
    switch (value) {
        case SoundTypes::CrystallCollected:
            return "CrystallCollected";
        case SoundTypes::BigLightning:
            return "BigLightning";
    }
    return {};
}

}  // namespace pellora
