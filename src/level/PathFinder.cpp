/*
 * Keeps a route as a full-length table of positions plus the highest number stored, which tells
 * the reading methods where the route ends.
 */
#include "level/PathFinder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "vocabulary/Constants.h"

namespace pellora {

void PathFinder::AddMovePoint(Vec3 vec, int32_t number) {
    if (number < 1 || number > Constants::MAX_LEVEL_MOVE_POINTS_COUNT)
        throw std::out_of_range("move point number " + std::to_string(number) + " is outside 1 to " +
                                std::to_string(Constants::MAX_LEVEL_MOVE_POINTS_COUNT));
    if (_movePointPositions.empty())
        _movePointPositions.assign(static_cast<size_t>(Constants::MAX_LEVEL_MOVE_POINTS_COUNT), Vec3{});
    _movePointPositions[static_cast<size_t>(number - 1)] = vec;
    // Storing point 2 after point 5 leaves the end at 5.
    _maxNumber = std::max(_maxNumber, number);
}

Vec3 PathFinder::GetMovePoint(int32_t number) const {
    if (_maxNumber == 0)
        throw std::out_of_range("move point " + std::to_string(number) +
                                " asked of a route that has no move points");
    // With 5 points, number 0 reads index 0 and number 9 reads index 4. The check above also keeps
    // the clamp's upper bound from falling below 1.
    return _movePointPositions[static_cast<size_t>(std::clamp(number, 1, _maxNumber) - 1)];
}

bool PathFinder::IsLastMovePoint(int32_t number) const { return number >= _maxNumber; }

Vec3 PathFinder::GetLastMoveDirection() const {
    // One point has no direction, so the result is a zero vector.
    if (_maxNumber < 2) return {};
    return _movePointPositions[static_cast<size_t>(_maxNumber - 1)] -
           _movePointPositions[static_cast<size_t>(_maxNumber - 2)];
}

}  // namespace pellora
