#pragma once

// A new, empty folder under the system's temporary folder, removed with everything in it when the
// object goes away. Tests and tools use it as a data folder of their own.

#include <filesystem>
#include <string_view>

namespace pellora {

class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix = "pellora");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace pellora
