#pragma once

// One route of a level: the centres of its route cells in walking order. Built once while the
// level is built, then only read, by the spawner of its start point and by every enemy it sends.

#include <cstdint>
#include <vector>

#include "enemies/IMovePointsKeeper.h"

namespace pellora {

class PathFinder : public IMovePointsKeeper {
public:
    PathFinder() = default;

    // Stores vec as point `number` (1 to MAX_LEVEL_MOVE_POINTS_COUNT); points may come in any order,
    // and the ones never stored stay at (0, 0, 0). std::out_of_range for any other number.
    void AddMovePoint(Vec3 vec, int32_t number);

    // A number below 1 gives the first point, as one beyond the end gives the last: a walker that
    // asks for the point before its first one gets an answer instead of a read outside the route.
    // std::out_of_range when the route has no points at all.
    Vec3 GetMovePoint(int32_t number) const override;
    bool IsLastMovePoint(int32_t number) const override;
    Vec3 GetLastMoveDirection() const override;

    // Number of the last move point; 0 while the route is empty.
    int32_t MaxNumber() const { return _maxNumber; }

private:
    std::vector<Vec3> _movePointPositions;  // point n at index n - 1; allocated on the first add
    int32_t _maxNumber = 0;
};

}  // namespace pellora
