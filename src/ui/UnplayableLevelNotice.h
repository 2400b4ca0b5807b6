#pragma once

// The window's guard before a level is built: a level that the checker finds problems in is not
// played. Each problem goes to the log as a line of its own, naming the file; the player gets a
// notice with the first of them and stays where the level was chosen (or goes back there).

#include <cstdint>

namespace pellora {

class Scene;

// True when the level can be played; otherwise logs, shows the notice and returns false.
bool CheckLevelBeforePlaying(Scene& scene, int32_t level);

}  // namespace pellora
