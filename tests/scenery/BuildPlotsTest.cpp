// Every cell a tower may be dropped on shows a plot, and no other cell does: a plot on a road or
// on plain ground would invite a drop the game then refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "app/HeadlessSession.h"
#include "art/ArtCatalog.h"
#include "content/GameScene.h"
#include "game/GameController.h"
#include "grid/EditorGrid.h"
#include "grid/LevelAutoComplete.h"
#include "level/LevelRoutes.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/TemporaryFolder.h"
#include "scenery/BuildPlots.h"

namespace pellora {
namespace {

// Compares two sets for each level: the cells LevelAutoComplete calls buildable and the cells
// where a plot object stands. Equality catches a missing plot as well as a stray one.
TEST(BuildPlots, LieOnExactlyTheFreeCells) {
    for (int32_t level : {1, 12, 57, 1004}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Declared before the session that is given its path, so it is destroyed after the
        // session.
        TemporaryFolder data;
        HeadlessSession session({level, data.Path(), 1, 1.0f / 60.0f, false});
        session.Start();
        GameController* controller = session.Controller();
        ASSERT_NE(controller, nullptr);
        const EditorGrid* grid = controller->GetGridController();
        const Vec2Int size = controller->GetLevelSize();
        const Vec2 levelPosition = LevelPositionOf(size.x, size.y);

        // Pairs are (row, column), while the level size holds columns in x and rows in y.
        std::set<std::pair<int, int>> free;
        for (int32_t row = 0; row < size.y; ++row)
            for (int32_t column = 0; column < size.x; ++column)
                if (LevelAutoComplete::IsPlaceToBuild(grid->GetCell({row, column})))
                    free.insert({row, column});
        // Without a buildable cell, a root with no plots would pass the comparison at the end.
        ASSERT_FALSE(free.empty());

        std::set<std::pair<int, int>> plotted;
        GameObject* root = session.scene().Find(BUILD_PLOTS_OBJECT);
        ASSERT_NE(root, nullptr);
        for (Transform* child : root->transform().children()) {
            GameObject* object = &child->gameObject();
            EXPECT_EQ(object->name(), BuildPlots::PLOT_OBJECT);
            const Vec3 at = object->transform().position();
            const Vec2Int cell = grid->ConvertWorldPositionToGridPositionInCells(at);
            // Catches a plot that maps to the right cell but does not stand at its centre.
            EXPECT_EQ(CellCentre(levelPosition, cell), at);
            // The insert reports false for a cell already present; the set alone would hide the
            // duplicate.
            EXPECT_TRUE(plotted.insert({cell.x, cell.y}).second) << "two plots on one cell";
            ASSERT_NE(object->GetComponent<SpriteRenderer>(), nullptr);
        }
        EXPECT_EQ(plotted, free);
    }
}

// The match is by name, so renaming the default sprite or its catalogue entry without the other
// fails here.
TEST(BuildPlots, TheirPictureIsDrawn) {
    const auto& catalog = art::ArtCatalog();
    EXPECT_TRUE(std::any_of(catalog.begin(), catalog.end(),
                            [](const art::SpriteSpec& s) { return s.name == BuildPlots::DEFAULT_SPRITE; }));
}

}  // namespace
}  // namespace pellora
