#pragma once

// The campaign's five worlds of twenty levels, each with a look of its own, and the names of the
// worlds and levels as the locale tables hold them. Survival levels take the worlds four by four.

#include <cstdint>
#include <string>
#include <string_view>

namespace pellora {

class Worlds {
public:
    Worlds() = delete;

    static constexpr int32_t COUNT = 5;
    static constexpr int32_t LEVELS_PER_WORLD = 20;
    static constexpr int32_t SURVIVAL_LEVELS_PER_WORLD = 4;

    // 1 to 5: campaign levels 1-20 are world 1 and so on, survival levels 1001-1004 world 1 and so
    // on; any other number (the menu's demo, a level file played on its own) is world 1.
    static int32_t WorldOf(int32_t level);
    // Locale keys: "world_3", "level_name_12".
    static std::string NameKey(int32_t world);
    static std::string LevelNameKey(int32_t level);
    // The world's own drawing of a field or scenery sprite: the meadow's keeps the plain name
    // ("cell_ground"), the others add their number ("cell_ground_w3").
    static std::string Sprite(std::string_view name, int32_t world);
};

}  // namespace pellora
