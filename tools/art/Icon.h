#pragma once

// The game's icon for desktops and menus: a rocket tower on a patch of field beside the road, on a
// rounded square. Drawn at each size rather than scaled, so small icons stay clean; written as
// SIZExSIZE/apps/pellora3.png under a folder laid out like an icon theme (share/icons/hicolor).

#include <filesystem>
#include <vector>

#include "art/ArtGenerator.h"

namespace pellora::art {

// The usual sizes of a hicolor application icon.
inline const std::vector<int> ICON_SIZES{16, 22, 24, 32, 48, 64, 128, 256, 512};

// The icon, size x size pixels; ArtError for a size below 8.
Surface RenderIcon(int size);
// Every size of ICON_SIZES into the theme folder; ArtError on failure.
void WriteIcons(const std::filesystem::path& themeFolder);

}  // namespace pellora::art
