#pragma once

// Pictures for looking at the art: a contact sheet of every sprite on a checkerboard with its
// name, and a mock screenshot of a level drawn from the atlas (cells from the level file, a few
// towers and enemies, the interface). Development aids; the game does not read them.

#include <filesystem>

#include "art/ArtGenerator.h"

namespace pellora::art {

void WriteContactSheet(const Atlas& atlas, const std::vector<SpriteSpec>& catalog,
                       const std::filesystem::path& file);
// ArtError for a level file that cannot be read or has no field.
void WriteLevelMock(const Atlas& atlas, const std::vector<SpriteSpec>& catalog,
                    const std::filesystem::path& level, const std::filesystem::path& file);

}  // namespace pellora::art
