#include <gtest/gtest.h>

#include "content/LevelSnapshot.h"
#include "game/GameControllerFixture.h"
#include "grid/EditorGrid.h"
#include "grid/LevelAutoComplete.h"
#include "towers/TowerController.h"

namespace pellora::scenetest {
namespace {

// A plot of level 1 with nothing on it as the level opens.
constexpr Vec2Int LEVEL1_FREE_CELL{2, 5};

using LevelSnapshotTest = GameSceneTest;

// The snapshot is what play's state line prints and what the built-in player plans from: it has
// to agree with the game it was read from, cell by cell, and say nothing off the field.
TEST_F(LevelSnapshotTest, AgreesWithTheGameCellByCellAndSaysNothingOffTheField) {
    StartLevel(1, LevelSource::Assets);
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, LEVEL1_FREE_CELL)) << input->lastError();
    const LevelSnapshot level = ReadLevelSnapshot(*scene);

    ASSERT_TRUE(level.running);
    EXPECT_EQ(level.level, 1);
    EXPECT_EQ(level.gold, Controller()->GetGold());
    EXPECT_EQ(level.lives, Controller()->GetLives());
    EXPECT_EQ(level.maxWave, Controller()->GetMaxWave());
    const EditorGrid* grid = Controller()->GetGridController();
    ASSERT_EQ(level.rows, Controller()->GetTowersKeeper()->Rows());
    ASSERT_EQ(level.columns, Controller()->GetTowersKeeper()->Columns());
    for (int32_t row = 0; row < level.rows; ++row) {
        for (int32_t column = 0; column < level.columns; ++column) {
            const Vec2Int cell{row, column};
            EXPECT_EQ(level.IsPlot(cell), LevelAutoComplete::IsPlaceToBuild(grid->GetCell(cell)))
                << row << ", " << column;
            const TowerController* tower = TowerOn(cell);
            const TowerSnapshot* seen = level.TowerAt(cell);
            ASSERT_EQ(seen != nullptr, tower != nullptr) << row << ", " << column;
            if (!tower) continue;
            EXPECT_EQ(seen->type, tower->GetTowerType());
            EXPECT_EQ(seen->level, tower->GetLevel());
            EXPECT_EQ(seen->position, tower->GetPosition());
        }
    }
    const TowerSnapshot* built = level.TowerAt(LEVEL1_FREE_CELL);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->type, TowerTypes::Simple);

    for (Vec2Int off : {Vec2Int{-1, 0}, Vec2Int{0, -1}, Vec2Int{level.rows, 0}, Vec2Int{0, level.columns}}) {
        EXPECT_EQ(level.TowerAt(off), nullptr) << off.x << ", " << off.y;
        EXPECT_FALSE(level.IsPlot(off)) << off.x << ", " << off.y;
    }
}

TEST_F(LevelSnapshotTest, ASceneWithoutAGameIsNotRunning) {
    StartLevel(1, LevelSource::Assets);
    Controller()->gameObject().SetActive(false);
    const LevelSnapshot level = ReadLevelSnapshot(*scene);
    EXPECT_FALSE(level.running);
    EXPECT_TRUE(level.towers.empty());
}

}  // namespace
}  // namespace pellora::scenetest
