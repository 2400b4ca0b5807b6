#pragma once

// A copy of the game's assets in which one level has lost its end point: the reader still takes
// it, the checker does not. Installed as the resources' root while it lives.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/storage/Resources.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora::test {

class BrokenLevelAssets {
public:
    explicit BrokenLevelAssets(int32_t level) : _savedRoot(Resources::Root()), _copy("pellora-assets") {
        std::filesystem::copy(_savedRoot, _copy.Path(), std::filesystem::copy_options::recursive);
        _file = _copy.Path() / "Levels" / (std::to_string(level) + ".json");
        nlohmann::json text = nlohmann::json::parse(std::ifstream(_file));
        for (nlohmann::json& row : text["field"])
            for (nlohmann::json& cell : row["cells"])
                if (cell == 20) cell = 1;
        std::ofstream(_file) << text.dump();
        Resources::SetRoot(_copy.Path());
    }
    ~BrokenLevelAssets() { Resources::SetRoot(_savedRoot); }
    BrokenLevelAssets(const BrokenLevelAssets&) = delete;
    BrokenLevelAssets& operator=(const BrokenLevelAssets&) = delete;

    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _savedRoot;
    TemporaryFolder _copy;
    std::filesystem::path _file;
};

}  // namespace pellora::test
