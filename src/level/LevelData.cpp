/*
 * Builds a level grid and gives range-checked access to its cells and numbered routes; a bad size,
 * cell or route number ends in an exception.
 */
#include "level/LevelData.h"

#include <stdexcept>
#include <string>

namespace pellora {

LevelData::LevelData(int32_t sizeX, int32_t sizeY) {
    // Must come before the casts below, where a size of -1 would turn into a huge unsigned count.
    if (sizeX < 0 || sizeY < 0)
        throw std::invalid_argument("level size " + std::to_string(sizeX) + " x " + std::to_string(sizeY) +
                                    " is negative");
    field.assign(static_cast<size_t>(sizeY), CellsRow{std::vector<int32_t>(static_cast<size_t>(sizeX), 0)});
}

int32_t LevelData::Get(int32_t i, int32_t j) const {
    // The row is checked before it is indexed, and j against that row's own length, so rows of
    // unequal length stay in bounds.
    if (i < 0 || i >= Height() || j < 0 ||
        static_cast<size_t>(j) >= field[static_cast<size_t>(i)].cells.size())
        throw std::out_of_range("cell (row " + std::to_string(i) + ", column " + std::to_string(j) +
                                ") is outside the level");
    return field[static_cast<size_t>(i)].cells[static_cast<size_t>(j)];
}

int32_t LevelData::Height() const { return static_cast<int32_t>(field.size()); }

int32_t LevelData::Width() const {
    return field.empty() ? 0 : static_cast<int32_t>(field.front().cells.size());
}

const std::vector<Vec2Int>& LevelData::Path(int32_t number) const {
    switch (number) {
        case 1:
            return path1;
        case 2:
            return path2;
        case 3:
            return path3;
        case 4:
            return path4;
        default:
            break;
    }
    throw std::out_of_range("path" + std::to_string(number) + " does not exist: paths are numbered 1 to " +
                            std::to_string(PATHS_COUNT));
}

std::vector<Vec2Int>& LevelData::Path(int32_t number) {
    // The cast to const picks the overload above; without it this method would call itself
    // endlessly.
    return const_cast<std::vector<Vec2Int>&>(static_cast<const LevelData&>(*this).Path(number));
}

}  // namespace pellora
