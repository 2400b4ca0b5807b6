#pragma once

// A route as its walkers see it: move points numbered from 1, in walking order, in world units.

#include <cstdint>

#include "platform/math/Vec.h"

namespace pellora {

class IMovePointsKeeper {
public:
    virtual ~IMovePointsKeeper() = default;

    // Position of move point `number`; a number beyond the last point gives the last point.
    virtual Vec3 GetMovePoint(int32_t number) const = 0;
    // Whether `number` is the last point's number or higher.
    virtual bool IsLastMovePoint(int32_t number) const = 0;
    // From the second-to-last point to the last one; (0, 0, 0) for a route of fewer than two points.
    virtual Vec3 GetLastMoveDirection() const = 0;
};

}  // namespace pellora
