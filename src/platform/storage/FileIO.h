#pragma once

// File operations that keep the player's data whole: a write replaces a file all at once or not at
// all, a file is never moved over another one, and every failure comes back as a reason instead of
// an exception. They are also the one way files are opened, so that an odd file cannot hang or
// fool the game: reads open without blocking and take regular files only (a FIFO or a device is
// refused at once), and nothing is ever written through a link planted at a name the game uses.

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
    // Files larger than this are refused unread: nothing the game reads comes near it.
    static constexpr size_t MAX_READ_BYTES = size_t{64} << 20;

    // Whole content of a file. Missing when there is no such file (or its folder is absent);
    // Failed, with a one-line reason in error, when it exists but cannot be read, is no regular
    // file (a FIFO, a device, a folder) or has more than maxBytes. Never blocks on the open.
    static ReadStatus ReadText(const std::filesystem::path& file, std::string& text, std::string& error,
                               size_t maxBytes = MAX_READ_BYTES);

    // Replaces the file's content: writes a temporary file in the same folder, flushes it to the
    // disk and renames it over the file, so a crash leaves either the old or the new content.
    // Creates the folder when it is missing. On failure the old file is untouched.
    static IoResult WriteAtomically(const std::filesystem::path& file, std::string_view text);

    // Removes the temporary files that WriteAtomically leaves behind when the program is killed
    // between creating and renaming one; the number removed. Call it before this program writes
    // the file, so that no save of its own is in flight.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& file);

    // Writes a new file beside the user's own (a picture, an exported level, a record) without
    // ever replacing or writing through anything: the content goes to a temporary file created
    // exclusively (a link planted at its name is not followed), is flushed, and is then linked in
    // under file's name, or, when that name is taken, "stem-2.ext", "stem-3.ext", ... The folder
    // is created when missing. written receives the name used. On failure nothing is left.
    static IoResult CreateNew(const std::filesystem::path& file, std::string_view content,
                              std::filesystem::path& written);

    // Appends text with a single write to a file opened for appending (created when missing, with
    // its folder), so lines from two writers do not interleave. A link or anything but a regular
    // file at that name is refused, not written through.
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
