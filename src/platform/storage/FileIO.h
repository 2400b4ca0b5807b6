#pragma once

// File operations that keep the player's data whole: a write replaces a file all at once or not at
// all, a file is never moved over another one, and every failure comes back as a reason instead of
// an exception.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace pellora {

// Outcome of a file operation; error says what went wrong, naming the file.
struct IoResult {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
    static IoResult Ok() { return {}; }
    static IoResult Fail(std::string error) { return {false, std::move(error)}; }
};

enum class ReadStatus { Ok, Missing, Failed };

// Failures the file system cannot be made to give a test (root reads a file without read
// permission and renames in a read-only folder): each answers, for a path, the errno its call is
// to fail with, or 0 to let the real call go ahead. Empty: every call is the system's. Only tests
// set it, through ScopedFileFailures.
struct FileIOTestSeam {
    std::function<int(const std::filesystem::path& file)> openError;    // opening a file to read it
    std::function<int(const std::filesystem::path& from)> renameError;  // moving a file aside
};

class FileIO {
public:
    // Whole content of a file. Missing when there is no such file (or its folder is absent);
    // Failed, with a reason in error, when it exists but cannot be read.
    static ReadStatus ReadText(const std::filesystem::path& file, std::string& text, std::string& error);

    // Replaces the file's content: writes a temporary file in the same folder, flushes it to the
    // disk and renames it over the file, so a crash leaves either the old or the new content.
    // Creates the folder when it is missing. On failure the old file is untouched.
    static IoResult WriteAtomically(const std::filesystem::path& file, std::string_view text);

    // Removes the temporary files that WriteAtomically leaves behind when the program is killed
    // between creating and renaming one; the number removed. Call it before this program writes
    // the file, so that no save of its own is in flight.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& file);

    // Appends text with a single write to a file opened for appending (created when missing, with
    // its folder), so lines from two writers do not interleave.
    static IoResult Append(const std::filesystem::path& file, std::string_view text);

    // Renames file to the first free name of file + suffix, file + suffix + "-2", "-3", ...; never
    // replaces an existing file. movedTo receives the new name.
    static IoResult MoveAside(const std::filesystem::path& file, std::string_view suffix,
                              std::filesystem::path& movedTo);

    // The failures a test asks for (see FileIOTestSeam); an empty seam puts the system back.
    static void SetTestSeam(FileIOTestSeam seam);

    // Called with the file after each write, append or move above that succeeded: a backend whose
    // files live in memory (the browser's) copies them to lasting storage then. Empty to stop.
    static void SetChangeListener(std::function<void(const std::filesystem::path&)> listener);
};

}  // namespace pellora
