/*
 * Turns a level number, or text from elsewhere, into a record through one parser: GetLevelData
 * loads the resource and passes its text to ReadLevelText, so both sources meet the same checks.
 */
#include "level/LevelReader.h"

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace pellora {

std::string LevelReader::ResourceName(int32_t level) { return "Levels/" + std::to_string(level); }

LevelData LevelReader::GetLevelData(int32_t level) {
    Log::Info("Starting level " + std::to_string(level));
    std::string name = ResourceName(level);
    // The resource name doubles as the source name in parse errors.
    return ReadLevelText(Resources::LoadText(name), name);
}

ReadStatus LevelReader::ReadLevelFileText(const std::filesystem::path& file, std::string& text,
                                          std::string& error) {
    return FileIO::ReadText(file, text, error, LevelData::MAX_TEXT_BYTES);
}

LevelData LevelReader::ReadLevelText(std::string_view text, std::string_view sourceName) {
    return LevelDataFromJsonText(text, sourceName);
}

}  // namespace pellora
