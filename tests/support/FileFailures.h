#pragma once

// Makes chosen files fail to open or to move, for as long as the guard lives, whoever runs the
// test: root reads files without read permission and renames in read-only folders, so a test of
// what the game does with such a file makes the failure itself instead.

#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/storage/FileIO.h"

namespace pellora::test {

class ScopedFileFailures {
public:
    explicit ScopedFileFailures(FileIOTestSeam seam) { FileIO::SetTestSeam(std::move(seam)); }
    ~ScopedFileFailures() { FileIO::SetTestSeam({}); }
    ScopedFileFailures(const ScopedFileFailures&) = delete;
    ScopedFileFailures& operator=(const ScopedFileFailures&) = delete;

    // Opening this file fails as a file without read permission does.
    static ScopedFileFailures Unreadable(std::filesystem::path file) {
        return ScopedFileFailures(
            {[file](const std::filesystem::path& f) { return f == file ? EACCES : 0; }, {}});
    }
    // Moving anything out of this folder fails as in a read-only folder.
    static ScopedFileFailures ReadOnlyFolder(std::filesystem::path folder) {
        return ScopedFileFailures({{}, [folder](const std::filesystem::path& f) {
                                       return f.parent_path() == folder ? EACCES : 0;
                                   }});
    }
};

}  // namespace pellora::test
