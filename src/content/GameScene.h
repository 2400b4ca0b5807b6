#pragma once

// The game scene (index 1) as data: the camera rig, the sound controller and the surviving
// background music, the in-game interface with the ability button, the build cursor and the
// highlight frame, and the game controller that reads the selected level and has the field built
// when the scene starts. Until the main menu exists, index 0 has no builder: loading it leaves an
// empty scene (a headless run ends there).

#include <string_view>

#include "vocabulary/GameSession.h"

namespace pellora {

class GameController;
class Scene;

inline constexpr std::string_view GAME_SCENE_NAME = "Game";
inline constexpr std::string_view GAME_CONTROLLER_OBJECT = "GameController";
inline constexpr std::string_view BUILD_PLOTS_OBJECT = "BuildPlots";
inline constexpr std::string_view SCREEN_CAPTURE_OBJECT = "ScreenCapture";

// Registers every template the game scene uses and the scene itself. Safe to call again.
void RegisterGameScene();

// Builds the scene's objects into the scene (what loading index 1 does); the controller, which
// starts with the next frame.
GameController* BuildGameScene(Scene& scene);

}  // namespace pellora
