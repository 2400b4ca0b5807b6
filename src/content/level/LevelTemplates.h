#pragma once

// The level content: the grid and builder objects, the cell objects the builder places, and the
// build cursor, range circle and highlight frame the game controller hands around. Sprite names
// are the art's names.
//
// Objects and how they nest:
//   LEVEL_GRID       "LevelGrid": EditorGrid, its outline (LineRenderer, hidden until a miss) and
//                    its input area (a box collider far larger than any level, at z 1 so that
//                    anything at z 0 that takes presses, such as a crystal, is hit first).
//                    Instantiate it without a position, or keep its z.
//   LEVEL_BUILDER    "LevelBuilder": LevelBuilder2d with ground, road, the start and end markers
//                    of the enemy content, and the border template for code 3.
//   GROUND, ROAD, BORDER   one cell each.
//   CELL_CURSOR      "CellCursor" (sprite "cursor_cell"), with the child "RangeCircle" (sprite
//                    "range_square", one unit across). Starts hidden.
//   TOWER_CURSOR     "TowerCursor" (sprite "cursor_tower"), the picture under the finger. Starts hidden.
//   HIGHLIGHT_CELL   "HighlightCell": a frame (LineRenderer, four local points) around one cell.
//                    Starts hidden.

#include <string_view>

namespace pellora {

namespace LevelTemplateNames {
inline constexpr std::string_view LEVEL_GRID = "Level/grid";
inline constexpr std::string_view LEVEL_BUILDER = "Level/builder";
inline constexpr std::string_view GROUND = "Level/ground";
inline constexpr std::string_view ROAD = "Level/road";
inline constexpr std::string_view BORDER = "Level/border";
inline constexpr std::string_view CELL_CURSOR = "Level/cellCursor";
inline constexpr std::string_view TOWER_CURSOR = "Level/towerCursor";
inline constexpr std::string_view HIGHLIGHT_CELL = "Level/highlightCell";

// Object names inside them.
inline constexpr std::string_view LEVEL_GRID_OBJECT = "LevelGrid";
inline constexpr std::string_view LEVEL_BUILDER_OBJECT = "LevelBuilder";
inline constexpr std::string_view CELL_CURSOR_OBJECT = "CellCursor";
inline constexpr std::string_view RANGE_CIRCLE_OBJECT = "RangeCircle";
inline constexpr std::string_view TOWER_CURSOR_OBJECT = "TowerCursor";
inline constexpr std::string_view HIGHLIGHT_CELL_OBJECT = "HighlightCell";
}  // namespace LevelTemplateNames

// Registers all of the above. Safe to call again: the same names get the same templates.
void RegisterLevelTemplates();

}  // namespace pellora
