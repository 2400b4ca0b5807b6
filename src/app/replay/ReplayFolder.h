#pragma once

// The folder of records (replays/ in the data folder): names that sort by the time a game
// began, the newest KEEP_RECORDS kept with the best record of each level, and records set aside
// that will not be offered again.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/FileIO.h"

namespace pellora::ReplayFolder {

inline constexpr size_t KEEP_RECORDS = 20;
inline constexpr const char* FOLDER_NAME = "replays";
inline constexpr const char* ASIDE_SUFFIX = ".aside";

std::filesystem::path In(const std::filesystem::path& dataFolder);
// A name for a record of the level that begins now, not yet taken in the folder.
std::filesystem::path NewRecordPath(const std::filesystem::path& folder, int32_t level);
// The records in the folder, newest first (regular files only).
std::vector<std::filesystem::path> List(const std::filesystem::path& folder);
// Removes every record but the newest keep and the best of each level (the most stars of a
// win, then the furthest wave); what is set aside is left alone. The number removed.
int Prune(const std::filesystem::path& folder, size_t keep = KEEP_RECORDS);
// Moves a record under another name that List does not show.
IoResult SetAside(const std::filesystem::path& file, std::filesystem::path& movedTo);

// Appends to a record: created (never over an existing file) when create is set, else opened
// for appending; a link or anything but a regular file is refused.
IoResult AppendRecord(const std::filesystem::path& file, std::string_view text, bool create);

}  // namespace pellora::ReplayFolder
