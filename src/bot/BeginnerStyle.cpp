/*
 * Chooses the next tower to build by evening out the kinds and then taking the free cell that
 * covers the routes best. Kinds are tried from the fewest standing upwards, and the first with a
 * useful cell wins, even if a later kind would cover more.
 */
#include "bot/BeginnerStyle.h"

#include <algorithm>

#include "bot/BotPlanner.h"

namespace pellora {

std::optional<BeginnerMove> NextBeginnerTower(const BeginnerField& field) {
    const int32_t shooting = std::min(field.kindsOpened, static_cast<int32_t>(TowerTypes::Laser));
    std::vector<int32_t> kinds;
    for (int32_t k = 1; k <= shooting; ++k) kinds.push_back(k);
    // Fewest standing first; the cheaper, earlier kind among equals.
    std::stable_sort(kinds.begin(), kinds.end(), [&](int32_t a, int32_t b) {
        // Kinds count from 1 and standing from 0; counts of 2, 0, 1 give the order 2, 3, 1.
        return field.standing[static_cast<size_t>(a - 1)] < field.standing[static_cast<size_t>(b - 1)];
    });
    for (int32_t k : kinds) {
        const auto kind = static_cast<TowerTypes>(k);
        std::optional<BeginnerMove> best;
        double bestCover = 0.0;
        for (int32_t row = 0; row < field.rows; ++row) {
            for (int32_t column = 0; column < field.columns; ++column) {
                const size_t i = static_cast<size_t>(row) * static_cast<size_t>(field.columns) +
                                 static_cast<size_t>(column);
                if (i >= field.free.size() || !field.free[i]) continue;
                double cover = 0.0;
                for (const auto& route : field.routes) cover += BotPlanner::Cover(kind, {row, column}, route);
                // Starting from 0, the margin rejects cells that cover nothing and leaves
                // near-ties to the earlier cell in row order.
                if (cover > bestCover + 1e-9) {
                    bestCover = cover;
                    best = BeginnerMove{kind, {row, column}};
                }
            }
        }
        if (best) return best;
    }
    return std::nullopt;
}

}  // namespace pellora
