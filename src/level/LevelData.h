#pragma once

// The level record as it lives in a level file: the grid of cell codes, up to four routes,
// decorations and the towers that stand on the field from the start. Plain data; the reader,
// the builder and the editor give it meaning. Grid positions are (row, column): x is the row
// counted from the top, y the column counted from the left.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

// One row of cell codes (BlockType values), column 0 first.
struct CellsRow {
    std::vector<int32_t> cells;

    bool operator==(const CellsRow&) const = default;
};

// A decoration: carried in the file and kept by the editor, never built by the game.
struct LevelObject {
    Vec2 position;  // world units
    int32_t type = 0;

    bool operator==(const LevelObject&) const = default;
};

// A tower standing on the field when the level starts.
struct TowerObject {
    Vec2Int position;  // (row, column)
    TowerTypes type = TowerTypes::None;

    bool operator==(const TowerObject&) const = default;
};

class LevelData {
public:
    // How many routes a level file can hold (path1 to path4).
    static constexpr int32_t PATHS_COUNT = 4;
    // The edges a level may have, in cells: what the editor makes, and all the reader and the
    // checker take, so that no level file can make the game build a field it cannot hold.
    static constexpr int32_t MIN_EDGE = 3;
    static constexpr int32_t MAX_EDGE = 60;
    // The most a level text may weigh, far above any level of MAX_EDGE a side (about 200 KB with a
    // tower on every cell), so that reading one costs little whatever the file is.
    static constexpr size_t MAX_TEXT_BYTES = size_t{4} << 20;

    std::vector<CellsRow> field;  // row 0 is the top row
    std::vector<Vec2Int> path1;
    std::vector<Vec2Int> path2;
    std::vector<Vec2Int> path3;
    std::vector<Vec2Int> path4;
    std::vector<LevelObject> objects;
    std::vector<TowerObject> towers;

    LevelData() = default;
    // sizeY rows of sizeX empty cells; no routes, decorations or towers.
    // std::invalid_argument for a negative size.
    LevelData(int32_t sizeX, int32_t sizeY);

    // Cell code in row i, column j; std::out_of_range outside the grid.
    int32_t Get(int32_t i, int32_t j) const;

    // Rows in the field; the width is taken from row 0 (0 when there are no rows), as the builder does.
    int32_t Height() const;
    int32_t Width() const;

    // path1 .. path4 by number; std::out_of_range for any other number.
    const std::vector<Vec2Int>& Path(int32_t number) const;
    std::vector<Vec2Int>& Path(int32_t number);

    bool operator==(const LevelData&) const = default;
};

}  // namespace pellora
