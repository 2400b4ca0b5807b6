/*
 * Recomputes the levels of the whole field from scratch, so a removed tower needs no undoing. The
 * first pass over the grid adds one around each Upgrade tower; the second, which needs the
 * finished totals, passes them to the other towers and tells Upgrade towers which neighbours they
 * raise.
 */
#include "towers/TowersKeeperAutoUpgradeTowersAfterBuild.h"

#include <algorithm>
#include <array>

#include "towers/TowerController.h"
#include "towers/UpgradeTowerController.h"

namespace pellora {

void TowersKeeperAutoUpgradeTowersAfterBuild::UpdateTowers() {
    const int rows = Rows();
    const int columns = Columns();
    _levels.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), 1);
    auto level = [&](int r, int c) -> int& {
        return _levels[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)];
    };
    auto isUpgrade = [](const TowerController* t) { return t && t->GetTowerType() == TowerTypes::Upgrade; };

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!isUpgrade(At(r, c))) continue;
            // The window is clamped to the grid: at row 0 it covers rows 0 and 1. It includes the
            // Upgrade tower's own cell, whose total is not read below.
            for (int rr = std::max(r - 1, 0); rr <= std::min(r + 1, rows - 1); ++rr)
                for (int cc = std::max(c - 1, 0); cc <= std::min(c + 1, columns - 1); ++cc)
                    level(rr, cc) += 1;
        }
    }

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            TowerController* tower = At(r, c);
            if (!tower) continue;
            if (!isUpgrade(tower)) {
                // With at most eight neighbours the total lies between 1 and 9, the same top as
                // TOWER_MAX_LEVEL.
                tower->Upgrade(level(r, c));
                continue;
            }
            std::array<bool, 8> flags{};
            for (int n = 0; n < 8; ++n) {
                const Vec2Int offset = UpgradeTowerController::NeighbourOffset(n);
                const Vec2Int p{r + offset.x, c + offset.y};
                const TowerController* neighbour = IsInside(p) ? At(p.x, p.y) : nullptr;
                flags[static_cast<size_t>(n)] = neighbour && !isUpgrade(neighbour);
            }
            if (auto* upgrade = dynamic_cast<UpgradeTowerController*>(tower)) upgrade->UpdateVisual(flags);
        }
    }
}

}  // namespace pellora
