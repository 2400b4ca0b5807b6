#pragma once

// Where the game's own files are: the levels, the texts, the art and the sounds. They are found
// from the program's own location, so the build folder and any installed copy run as they are,
// wherever they were moved: ../share/pellora3 beside an installed bin/, or assets/ next to the
// program in the build folder. PELLORA_ASSETS_DIR (environment) names another folder and then
// must hold the files itself.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pellora {

struct AssetFolderSearch {
    std::optional<std::filesystem::path> folder;
    // Set when no folder was found: one line saying where the files were looked for.
    std::string problem;
};

class AssetFolder {
public:
    // Reads an environment variable; nullptr when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // The running program's file, links resolved; empty where the system does not say.
    static std::filesystem::path ProgramFile();

    // The folders tried for a program at that path, in order.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& program);

    // A folder counts when it holds the level files.
    static bool HoldsAssets(const std::filesystem::path& folder);

    static AssetFolderSearch Find(const std::filesystem::path& program, const Environment& environment);
    // The same for this process and its environment.
    static AssetFolderSearch Find();
};

}  // namespace pellora
