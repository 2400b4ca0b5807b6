/*
 * Turns a level number into a parsed record. The resource name built from the number both picks
 * the text to load and labels any format error, and both ways of reading end in the same parse.
 */
#include "level/LevelReader.h"

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace pellora {

std::string LevelReader::ResourceName(int32_t level) { return "Levels/" + std::to_string(level); }

LevelData LevelReader::GetLevelData(int32_t level) {
    Log::Info("Starting level " + std::to_string(level));
    std::string name = ResourceName(level);
    return ReadLevelText(Resources::LoadText(name), name);
}

LevelData LevelReader::ReadLevelText(std::string_view text, std::string_view sourceName) {
    return LevelDataFromJsonText(text, sourceName);
}

}  // namespace pellora
