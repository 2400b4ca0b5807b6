#pragma once

// Makes a level from its plan (LevelPlan.h): lays the roads the plan walks, puts the gardens, the
// build cells and the standing towers the plan asks for, adds build cells where a tower reaches
// most road (or, for far build cells, only the long-range towers reach it), turns the field as the
// plan says and scatters decorations on open ground. The same plan and seed always give the same
// level, and every level it returns passes the level checker.

#include <cstdint>
#include <stdexcept>

#include "level/LevelData.h"
#include "levelgen/LevelPlan.h"

namespace pellora {

// A plan that cannot be laid out (a walk off the field, onto a start marker, a garden on a road)
// or whose level the checker refuses. The message names the level.
class LevelGenerationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelGenerator {
public:
    LevelGenerator() = delete;

    static LevelData Generate(const LevelPlan& plan, uint64_t seed);
    // The plan of that level, with a seed of its own drawn from `seed`.
    static LevelData GenerateLevel(int32_t level, uint64_t seed);

    // Share of the field that is ground out of play: ground cells whose neighbours inside the field
    // (all eight of them for a cell off the edge) are ground too. That is what a player sees of a
    // field that is larger than its roads and build cells need.
    static double GrassOutOfPlay(const LevelData& level);
};

}  // namespace pellora
