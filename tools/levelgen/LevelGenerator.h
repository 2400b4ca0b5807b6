#pragma once

// Lays out a level from its recipe. Roads come first: route 1 winds from start point 1 (on the
// edge of the field) to the end point in straight stretches and bends, keeping one cell of ground
// between any two stretches of road so that a tower there covers both; every further route winds
// in from its own start point and joins a road already laid. Then the build cells go beside the
// road (the best places first, some stretches left bare), then pre-placed towers and decorations.
// The same recipe and seed always give the same level.

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "level/LevelData.h"
#include "levelgen/LevelRecipe.h"

namespace pellora {

// The recipe asks for more than fits on its field (for example four long routes on a small one).
class LevelGenerationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelGenerator {
public:
    LevelGenerator() = delete;

    static LevelData Generate(const LevelRecipe& recipe, uint64_t seed);
    // The recipe of that level, with a seed of its own drawn from `seed` and the recipe's layout
    // variant (or `variant`, when given, to try another layout of the level).
    static LevelData GenerateLevel(int32_t level, uint64_t seed,
                                   std::optional<int32_t> variant = std::nullopt);
};

}  // namespace pellora
