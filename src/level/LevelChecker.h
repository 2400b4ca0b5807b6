#pragma once

// Checks level files for everything that would make the game build a broken field: cells the
// builder has no rule for, routes that leave the road or do not reach the end point, start points
// without a route, towers where none can stand, a field with nowhere to build. The reader trusts
// level files (the builder relies on them); this is where they earn that trust. Messages speak the
// level designer's language and name the place: rows and columns count from 0 as in the file, and
// path cells are numbered from 0 in the order the path lists them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelData.h"

namespace pellora {

// One problem of a folder of level files. file is the file's name inside the folder ("12.json").
struct LevelProblem {
    std::string file;
    std::string message;

    bool operator==(const LevelProblem&) const = default;
};

// What checking a folder found.
struct LevelFolderReport {
    std::vector<LevelProblem> problems;
    int32_t levelFilesChecked = 0;  // files named after a level, read and checked
};

// A folder that cannot be listed at all; the message names it.
class LevelFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelChecker {
public:
    LevelChecker() = delete;

    // Problems of one level record, grid first, then start and end points, routes, towers and
    // build cells; empty when the level is sound.
    static std::vector<std::string> CheckLevelData(const LevelData& level);

    // The text is read first: a text that is no level record (not JSON, a member missing, rows of
    // unequal length) gives that one problem, as the reader words it.
    static std::vector<std::string> CheckLevelText(std::string_view text, std::string_view sourceName);

    // What stands in the way of playing level n as the game reads it, one line per problem, each
    // naming the file: no file or an unreadable one, a text that is no level record, or what
    // CheckLevelData finds. Empty when the level can be played.
    static std::vector<std::string> CheckLevelToPlay(int32_t level);

    // Every file of a folder, in level order: the level files' problems, then files whose name is
    // no level the game reads. With expectEveryLevel (the game's own folder) a level among 1-100
    // and 1001-1020 without a file is a problem too. LevelFolderError when the folder cannot be
    // listed.
    static LevelFolderReport CheckFolder(const std::filesystem::path& folder, bool expectEveryLevel);

    // The level the game reads from a file of that name: "12.json" is level 12. Nothing for any
    // other name, also for "012.json" (the game asks for the number without leading zeros) and for
    // numbers outside 1-100 and 1001-1020.
    static std::optional<int32_t> LevelOfFileName(std::string_view fileName);
};

}  // namespace pellora
