/*
 * Maps level numbers to worlds by integer division and builds locale keys and sprite names from
 * the numbers.
 */
#include "vocabulary/Worlds.h"

#include "vocabulary/Constants.h"

namespace pellora {

int32_t Worlds::WorldOf(int32_t level) {
    // Subtracting 1 first keeps a world's last level in it: 20 gives 1 + 19 / 20 = 1, 21 gives 2.
    if (Constants::IsCampaignLevel(level)) return 1 + (level - 1) / LEVELS_PER_WORLD;
    if (Constants::IsSurvivalLevel(level))
        return 1 + (level - Constants::SURVIVAL_LEVEL_BASE - 1) / SURVIVAL_LEVELS_PER_WORLD;
    return 1;
}

std::string Worlds::NameKey(int32_t world) { return "world_" + std::to_string(world); }

std::string Worlds::Sprite(std::string_view name, int32_t world) {
    std::string sprite(name);
    if (world > 1 && world <= COUNT) sprite += "_w" + std::to_string(world);
    return sprite;
}

std::string Worlds::LevelNameKey(int32_t level) { return "level_name_" + std::to_string(level); }

}  // namespace pellora
