/*
 * Checks that the session data of a scene world stays the same object through a scene load, and
 * that a second world starts with defaults of its own.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "vocabulary/GameSession.h"

namespace pellora {
namespace {

TEST(GameSession, OutlivesSceneLoadsAndBelongsToItsOwnSceneWorld) {
    Scene::RegisterScene(904, "EmptyForGameSession", [](Scene&) {});
    Scene world;
    GameSession& session = world.Module<GameSession>();
    session.selectedLevel = 12;
    session.developerMode = true;
    session.shouldOpenLevelSelect = true;
    session.levelSelectPage = 2;

    world.LoadSceneNow(904);
    const GameSession& after = world.Module<GameSession>();
    // Comparing addresses as well as values means that a module rebuilt with copied values would
    // fail, so a reference taken before the load must stay valid.
    EXPECT_EQ(&after, &session) << "the level selection sets it for the scene that loads next";
    EXPECT_EQ(after.selectedLevel, 12);
    EXPECT_TRUE(after.developerMode);
    EXPECT_TRUE(after.shouldOpenLevelSelect);
    EXPECT_EQ(after.levelSelectPage, 2);

    Scene other;
    const GameSession& fresh = other.Module<GameSession>();
    EXPECT_EQ(fresh.selectedLevel, GameSession::DEFAULT_SELECTED_LEVEL) << "nothing leaks between runs";
    EXPECT_FALSE(fresh.developerMode);
    EXPECT_FALSE(fresh.shouldOpenLevelSelect);
}

}  // namespace
}  // namespace pellora
