#pragma once

// The window's guard before a level is built: a level that the checker finds problems in is not
// played. Each problem goes to the log as a line of its own, naming the file; the player gets a
// notice with the first of them and stays where the level was chosen (or goes back there).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace pellora {

class Scene;

// True when the level can be played; otherwise logs, shows the notice and returns false.
bool CheckLevelBeforePlaying(Scene& scene, int32_t level);

// The same for a level file of the player's own (--level-file, the editor's play-test), which the
// caller shows as it shows its notices: nothing when the file can be played, else the notice's text
// after every problem has gone to the log.
std::optional<std::string> LevelFileProblemsNotice(const std::filesystem::path& file);

}  // namespace pellora
