#pragma once

// The upgrade tower: a passive tower that raises the level of the towers around it (the registry
// does the counting) and draws a line from its centre to each neighbour it raises.

#include <array>

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/render/LineRenderer.h"
#include "towers/TowerController.h"

namespace pellora {

class UpgradeTowerController : public TowerController {
public:
    // Neighbours in this order: up-left, up, up-right, left, right, down-left, down, down-right.
    // Grid offset (rows, columns) of neighbour n; rows grow downward.
    static Vec2Int NeighbourOffset(int n);
    // Where the line to neighbour n ends, relative to the tower, in world units.
    static Vec3 NeighbourLineEnd(int n);

    // --- values the template sets ---------------------------------------------------------------
    // A line drawer whose points are local to the tower; found among the tower's objects when not set.
    void SetLineRenderer(LineRenderer* lr) { _lr = lr; }
    LineRenderer* GetLineRenderer() const { return _lr.Get(); }

    // nearlestTowers[n]: neighbour n holds a tower that this one raises.
    void UpdateVisual(const std::array<bool, 8>& nearlestTowers);

protected:
    void Awake() override;

private:
    Ref<LineRenderer> _lr;
};

}  // namespace pellora
