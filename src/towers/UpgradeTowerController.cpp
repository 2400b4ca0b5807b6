/*
 * Draws an Upgrade tower's links to its neighbours. UpdateVisual rewrites the points of a
 * LineRenderer from one flag per neighbour, and two parallel tables tie each flag's index to a
 * grid offset and a line end.
 */
#include "towers/UpgradeTowerController.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"

namespace pellora {

namespace {

constexpr std::array<Vec2Int, 8> NEIGHBOUR_OFFSETS = {
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
// Must keep the order of NEIGHBOUR_OFFSETS. Rows grow downward but y grows upward, so the offset
// (-1, 1) pairs with the end (1, 1, 0).
constexpr std::array<Vec3, 8> LINE_ENDS = {
    {{-1, 1, 0}, {0, 1, 0}, {1, 1, 0}, {-1, 0, 0}, {1, 0, 0}, {-1, -1, 0}, {0, -1, 0}, {1, -1, 0}}};

// From the centre out to every raised neighbour and back again: one line, no gaps.
void LinePoints(std::vector<Vec3>& points, const std::array<bool, 8>& flags) {
    points.assign(1, Vec3{});
    for (size_t n = 0; n < flags.size(); ++n) {
        if (!flags[n]) continue;
        points.push_back(LINE_ENDS[n]);
        points.push_back(Vec3{});
    }
}

}  // namespace

Vec2Int UpgradeTowerController::NeighbourOffset(int n) {
    // The mask keeps the index within 0 to 7: 8 wraps to 0 and -1 to 7.
    return NEIGHBOUR_OFFSETS[static_cast<size_t>(n & 7)];
}
Vec3 UpgradeTowerController::NeighbourLineEnd(int n) { return LINE_ENDS[static_cast<size_t>(n & 7)]; }

void UpgradeTowerController::Awake() {
    if (!_lr) _lr = gameObject().GetComponentInChildren<LineRenderer>(true);
}

void UpgradeTowerController::UpdateVisual(const std::array<bool, 8>& nearlestTowers) {
    LineRenderer* lr = _lr.Get();
    if (!lr) lr = gameObject().GetComponentInChildren<LineRenderer>(true);
    if (!lr) return;
    _lr = lr;
    LinePoints(lr->points, nearlestTowers);
}

}  // namespace pellora
