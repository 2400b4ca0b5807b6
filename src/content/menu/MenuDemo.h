#pragma once

// The game that plays by itself behind the main menu: level 99 with its waves and nobody building.

namespace pellora {

class Scene;
class GameObject;

// Adds the demo to the menu scene (its controller, which builds the level when it starts) and
// returns the controller's object.
GameObject* BuildMenuDemo(Scene& scene);

}  // namespace pellora
