#pragma once

// Reads level records from the game's text resources: level n is the resource "Levels/n".

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "level/LevelData.h"
#include "level/LevelJson.h"
#include "platform/storage/FileIO.h"

namespace pellora {

class LevelReader {
public:
    // "Levels/" followed by the number in decimal.
    static std::string ResourceName(int32_t level);

    // Logs "Starting level n", then loads and parses Levels/n. ResourceError (naming the resource)
    // when there is no such resource; LevelFormatError when its text is not a level record.
    static LevelData GetLevelData(int32_t level);

    // The text of a level file from anywhere (--level-file, a folder the checker is given): read
    // as any file the game reads (a regular file, never waited on), and refused unread when it is
    // longer than a level can be. The one-line reason, naming the file, goes to error.
    static ReadStatus ReadLevelFileText(const std::filesystem::path& file, std::string& text,
                                        std::string& error);

    // Parses a level text that came from anywhere (the level checker reads whole folders);
    // sourceName is what error messages call it.
    static LevelData ReadLevelText(std::string_view text, std::string_view sourceName);
};

}  // namespace pellora
