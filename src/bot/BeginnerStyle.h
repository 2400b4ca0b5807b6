#pragma once

// How a plain player builds, as the tutorial tells one to: drag a tower onto an earth plot beside
// the road, the one that reaches the most of it, and keep a mix of the shooting kinds the level has
// opened (the kind with the fewest towers standing comes next; a kind that reaches no road from
// any free plot is left out). No Upgrade towers, no selling, no lightning: the built-in player's
// beginner style (`bot --player beginner`), beside whose results the expert's show the curve.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

struct BeginnerField {
    int32_t rows = 0;
    int32_t columns = 0;
    std::vector<std::vector<Vec2Int>> routes;     // the cells of every route, in walking order
    std::vector<bool> free;                       // per cell, row by row: a plot a tower may be dropped on
    int32_t kindsOpened = 1;                      // as the level opens them: 1 Simple, up to 4 Upgrade
    std::array<int32_t, 3> standing = {0, 0, 0};  // Simple, Rocket and Laser towers on the field
};

struct BeginnerMove {
    TowerTypes kind = TowerTypes::None;
    Vec2Int cell{};

    bool operator==(const BeginnerMove&) const = default;
};

// The next tower a beginner builds, or nothing when no free plot reaches a road.
std::optional<BeginnerMove> NextBeginnerTower(const BeginnerField& field);

}  // namespace pellora
