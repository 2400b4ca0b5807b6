#pragma once

// The rule for a buildable cell, and the pass the level's rows go through before building.

#include <cstdint>
#include <vector>

#include "level/LevelData.h"
#include "vocabulary/Enums.h"

namespace pellora {

class LevelAutoComplete {
public:
    LevelAutoComplete() = delete;

    // Returns the rows unchanged: levels are drawn complete.
    static std::vector<CellsRow> AutoComplete(std::vector<CellsRow> level);
    // Only free ground (code 0) takes a tower; PlaceToBuild (2) is decoration ground.
    static bool IsPlaceToBuild(int32_t blockType) {
        return blockType == static_cast<int32_t>(BlockType::None);
    }
    static bool IsPlaceToBuild(BlockType blockType) {
        return IsPlaceToBuild(static_cast<int32_t>(blockType));
    }
};

}  // namespace pellora
