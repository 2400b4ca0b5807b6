/*
 * Drives a level through its keyboard shortcuts: either pause key opens and closes the pause panel
 * and stops the clock, and the speed key switches the game speed, but not while paused.
 */
#include <gtest/gtest.h>

#include "game/GameControllerFixture.h"

namespace pellora::scenetest {
namespace {

using ShortcutKeys = GameSceneTest;

TEST_F(ShortcutKeys, SpaceAndPPauseAndResumeAndFSwitchesTheSpeed) {
    StartLevel(4);
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, {1, 3}));
    GameController& game = *Controller();
    auto paused = [&] { return scene->Find(GameHudNames::PAUSE_PANEL) != nullptr; };

    for (const char* key : {"Space", "P"}) {
        SCOPED_TRACE(key);
        input->PressKey(key);
        EXPECT_TRUE(paused());
        EXPECT_EQ(scene->time().timeScale(), 0.0f);
        input->PressKey("F");
        EXPECT_EQ(game.GetGameSpeedLevel(), 1) << "the speed waits while the game is paused";
        input->PressKey(key);
        EXPECT_FALSE(paused());
        EXPECT_EQ(scene->time().timeScale(), 1.0f);
    }

    // Speed level 2 runs the clock at 4, not 2, and the next press goes back to level 1 at scale
    // 1.
    input->PressKey("F");
    EXPECT_EQ(game.GetGameSpeedLevel(), 2);
    EXPECT_EQ(scene->time().timeScale(), 4.0f);
    input->PressKey("F");
    EXPECT_EQ(game.GetGameSpeedLevel(), 1);
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace pellora::scenetest
