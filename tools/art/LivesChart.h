#pragma once

// The balance report's picture: lives kept on every campaign level by two players of the built-in
// bot (`bot campaign` lines of the expert and of the beginner), one line each over the five worlds,
// a lost level drawn as a cross on the floor. Read from the bot's JSON lines.

#include <filesystem>

namespace pellora::art {

// ArtError for a file that cannot be read or holds no result lines.
void WriteLivesChart(const std::filesystem::path& expert, const std::filesystem::path& beginner,
                     const std::filesystem::path& file);

}  // namespace pellora::art
