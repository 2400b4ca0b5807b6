/*
 * Finds the folder with the game's files by testing candidates for a Levels folder. A folder named
 * by the environment variable is the only one tried; otherwise the candidates come from the
 * program's path. The result carries either a folder or a problem text that lists the places
 * tried.
 */
#include "platform/storage/AssetFolder.h"

#include <cstdlib>

namespace pellora {

namespace fs = std::filesystem;

constexpr const char* ASSETS_VARIABLE = "PELLORA_ASSETS_DIR";

fs::path AssetFolder::ProgramFile() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : program;
}

std::vector<fs::path> AssetFolder::Candidates(const fs::path& program) {
    const fs::path dir = program.parent_path();
    // For /opt/game/bin/play these are /opt/game/share/pellora3 and /opt/game/bin/assets. An empty
    // program path gives relative folders, resolved against the working directory.
    return {(dir / ".." / "share" / "pellora3").lexically_normal(), dir / "assets"};
}

bool AssetFolder::HoldsAssets(const fs::path& folder) {
    std::error_code ec;
    // With the error code, a folder that cannot be examined counts as not holding the files
    // instead of throwing.
    return fs::is_directory(folder / "Levels", ec);
}

AssetFolderSearch AssetFolder::Find(const fs::path& program, const Environment& environment) {
    AssetFolderSearch search;
    // A variable set to an empty string counts as not set.
    if (const char* named = environment(ASSETS_VARIABLE); named && *named) {
        // A folder named on purpose is not quietly replaced by another one.
        if (HoldsAssets(named))
            search.folder = fs::path(named);
        else
            search.problem = std::string("no game files in ") + named + " (from " + ASSETS_VARIABLE +
                             "): it has no Levels folder";
        return search;
    }
    std::string tried;
    for (const fs::path& candidate : Candidates(program)) {
        if (HoldsAssets(candidate)) {
            search.folder = candidate;
            return search;
        }
        tried += (tried.empty() ? "" : " or ") + candidate.string();
    }
    search.problem =
        "no game files in " + tried + "; set " + ASSETS_VARIABLE + " to the folder that holds them";
    return search;
}

AssetFolderSearch AssetFolder::Find() {
    return Find(ProgramFile(), [](const char* name) { return std::getenv(name); });
}

}  // namespace pellora
