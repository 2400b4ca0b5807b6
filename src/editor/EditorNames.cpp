/*
 * Turns an editor code into the text a designer reads. Cell codes are matched by name first; a
 * code left over is split arithmetically into tower kind and level, and one that fits neither is
 * shown as its plain number.
 */
#include "editor/EditorNames.h"

#include "ui/UiText.h"

namespace pellora {

std::string EditorCaption(BlockType code) {
    const auto value = static_cast<int32_t>(code);
    switch (code) {
        case BlockType::None:
            return UiText::Localised("editor_plot");
        case BlockType::Road:
            return UiText::Localised("editor_road");
        case BlockType::PlaceToBuild:
            return UiText::Localised("editor_ground");
        case BlockType::StartPoint1:
        case BlockType::StartPoint2:
        case BlockType::StartPoint3:
        case BlockType::StartPoint4:
            // The number is the distance from StartPoint1 plus one, so StartPoint3 reads 3 as long
            // as the four start codes stay consecutive.
            return UiText::Localised("editor_start") + " " +
                   std::to_string(value - static_cast<int32_t>(BlockType::StartPoint1) + 1);
        case BlockType::EndPoint:
            return UiText::Localised("editor_end");
        default:
            break;
    }
    // Integer division drops the level digit: 252 gives (252 - 200) / 10 = kind 5 and 252 % 10 =
    // level 2.
    if (value >= 211 && value <= 253) {
        const auto kind = static_cast<TowerTypes>((value - 200) / 10);
        const int32_t level = value % 10;
        if (kind >= TowerTypes::Simple && kind <= TowerTypes::Upgrade)
            return UiText::TowerKindName(kind) + " " + std::to_string(level);
    }
    return std::to_string(value);
}

}  // namespace pellora
