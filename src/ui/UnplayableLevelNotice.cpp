/*
 * Collects a level's problems into a list, logs each one and condenses the list into a single
 * notice. Both entry points treat an empty list as playable and build the notice through the same
 * helper, which quotes the first problem and counts the others. They differ at the end: the check
 * by level number shows the notice on the scene itself, while the check by file hands the text
 * back to its caller.
 */
#include "ui/UnplayableLevelNotice.h"

#include <string>
#include <vector>

#include "level/LevelChecker.h"
#include "level/LevelReader.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/storage/Resources.h"
#include "ui/NoticeLine.h"

namespace pellora {

namespace {

// The whole path is in the log; on screen the file's own name is enough.
std::string NoticeText(const std::string& what, const std::filesystem::path& file,
                       const std::vector<std::string>& problems) {
    // front() needs at least one problem; both callers return before this point when the list is
    // empty.
    std::string first = problems.front();
    // A problem "/maps/a.txt: bad row" becomes "a.txt: bad row"; one that does not begin with the
    // path is quoted as it is.
    if (const std::string prefix = file.string() + ": "; first.starts_with(prefix))
        first = file.filename().string() + ": " + first.substr(prefix.size());
    std::string text = what + " cannot be played: " + OneLine(first);
    if (problems.size() > 1) text += " (and " + std::to_string(problems.size() - 1) + " more in the log)";
    return text;
}

}  // namespace

bool CheckLevelBeforePlaying(Scene& scene, int32_t level) {
    const std::vector<std::string> problems = LevelChecker::CheckLevelToPlay(level);
    if (problems.empty()) return true;
    for (const std::string& problem : problems) Log::Error("level " + std::to_string(level) + ": " + problem);
    const std::filesystem::path file = Resources::PathOf(LevelReader::ResourceName(level));
    NoticeLine::Show(scene, NoticeText("Level " + std::to_string(level), file, problems));
    return false;
}

std::optional<std::string> LevelFileProblemsNotice(const std::filesystem::path& file) {
    std::string text, error;
    std::vector<std::string> problems;
    switch (LevelReader::ReadLevelFileText(file, text, error)) {
        case ReadStatus::Missing:
            problems.push_back("there is no file " + OneLine(file.string()));
            break;
        case ReadStatus::Failed:
            problems.push_back(error);
            break;
        case ReadStatus::Ok:
            problems = LevelChecker::CheckLevelText(text, file.string());
            // This is the prefix NoticeText looks for, so the log keeps the whole path and the
            // notice shortens it.
            for (std::string& problem : problems) problem.insert(0, file.string() + ": ");
            break;
    }
    if (problems.empty()) return std::nullopt;
    for (const std::string& problem : problems) Log::Error(OneLine(problem));
    return NoticeText(file.filename().string(), file, problems);
}

}  // namespace pellora
