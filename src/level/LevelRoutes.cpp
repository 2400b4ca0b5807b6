/*
 * Centres a level on the world origin and turns its paths into routes: BuildLevelRoutes converts
 * each path cell with CellCentre and stores it in a PathFinder.
 */
#include "level/LevelRoutes.h"

#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "vocabulary/Constants.h"

namespace pellora {

Vec2 LevelPositionOf(int32_t width, int32_t height) {
    return {static_cast<float>(width) * -0.5f, static_cast<float>(height) * 0.5f};
}

Vec3 CellCentre(Vec2 levelPosition, Vec2Int gridPosition) {
    // The row is in gridPosition.x and the column in y, so the axes swap, and rows grow downwards.
    // With 15 columns and 9 rows the corner is (-7.5, 4.5), and row 2, column 3 is centred at (-4,
    // 2).
    return {levelPosition.x + static_cast<float>(gridPosition.y) + 0.5f,
            levelPosition.y - static_cast<float>(gridPosition.x) - 0.5f, 0.0f};
}

std::vector<std::shared_ptr<PathFinder>> BuildLevelRoutes(const LevelData& levelData, Vec2 levelPosition) {
    int32_t count = 0;
    for (int32_t n = 1; n <= LevelData::PATHS_COUNT; ++n)
        if (!levelData.Path(n).empty()) ++count;
    Log::Info("Routes = " + std::to_string(count));

    std::vector<std::shared_ptr<PathFinder>> routes;
    routes.reserve(static_cast<size_t>(count));
    for (int32_t j = 0; j < count; ++j) {
        const auto& path = levelData.Path(j + 1);
        // Checked before any point is added, so the error names the path and its length instead of
        // a point number.
        if (path.size() > static_cast<size_t>(Constants::MAX_LEVEL_MOVE_POINTS_COUNT))
            throw std::out_of_range("path" + std::to_string(j + 1) + " has " + std::to_string(path.size()) +
                                    " cells, a route holds at most " +
                                    std::to_string(Constants::MAX_LEVEL_MOVE_POINTS_COUNT));
        auto route = std::make_shared<PathFinder>();
        for (size_t k = 0; k < path.size(); ++k)
            route->AddMovePoint(CellCentre(levelPosition, path[k]), static_cast<int32_t>(k + 1));
        routes.push_back(std::move(route));
    }
    return routes;
}

}  // namespace pellora
