#pragma once

// The game's scenes on a Scene, whatever window shows them: the menu, game and editor scenes
// registered, the level and seed chosen from the options, the first scene loaded, and one frame
// of the game per call. The desktop window and the browser both drive their frames through it,
// so the two play the same game.

#include "app/GameOptions.h"

namespace pellora {

class Application;
class Scene;

// Longest real step one frame takes: after a stall (a dragged window, a breakpoint, a hidden
// browser tab) the game goes on where it was instead of jumping ahead.
inline constexpr float MAX_FRAME_STEP = 0.1f;

// The level the game has chosen before a level selection (the one after the highest campaign
// level won, the last level once all are won), as the demo and "next level" expect.
int32_t FirstLevelToPlay();

class GameFrame {
public:
    // Registers the scenes and loads the first one; the scene's backends are set already.
    GameFrame(Scene& scene, Application& application, const GameOptions& options);
    GameFrame(const GameFrame&) = delete;
    GameFrame& operator=(const GameFrame&) = delete;

    // One frame of realStep seconds (at most MAX_FRAME_STEP). False, and no frame, once the game
    // asked to quit or left for a scene there is none of.
    bool Frame(float realStep);
    bool Over() const;

private:
    Scene& _scene;
    Application& _application;
    bool _leftTheGame = false;
};

}  // namespace pellora
