/*
 * Runs the level checker and turns its list of problems into log errors and a single line on the
 * screen. An empty list lets the level through without touching the log or the scene.
 */
#include "ui/UnplayableLevelNotice.h"

#include <string>
#include <vector>

#include "level/LevelChecker.h"
#include "level/LevelReader.h"
#include "platform/core/Log.h"
#include "platform/storage/Resources.h"
#include "ui/NoticeLine.h"

namespace pellora {

bool CheckLevelBeforePlaying(Scene& scene, int32_t level) {
    const std::vector<std::string> problems = LevelChecker::CheckLevelToPlay(level);
    if (problems.empty()) return true;
    for (const std::string& problem : problems) Log::Error("level " + std::to_string(level) + ": " + problem);

    // The whole path is in the log; on screen the file's own name is enough.
    const std::filesystem::path file = Resources::PathOf(LevelReader::ResourceName(level));
    std::string first = problems.front();
    // Only a problem that starts with exactly this path is shortened, for example "dir/2.json: no
    // end" to "2.json: no end"; others stay whole.
    if (const std::string prefix = file.string() + ": "; first.starts_with(prefix))
        first = file.filename().string() + ": " + first.substr(prefix.size());
    std::string text = "Level " + std::to_string(level) + " cannot be played: " + first;
    // The first problem is already in the text, so three problems give "and 2 more".
    if (problems.size() > 1) text += " (and " + std::to_string(problems.size() - 1) + " more in the log)";
    NoticeLine::Show(scene, std::move(text));
    return false;
}

}  // namespace pellora
