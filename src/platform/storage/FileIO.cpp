#include "platform/storage/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/Printable.h"

namespace pellora {

namespace fs = std::filesystem;

namespace {

FileIOTestSeam& Seam() {
    static FileIOTestSeam seam;
    return seam;
}

// A failure the test seam asks for: errno set to it and true.
bool SeamFails(const std::function<int(const fs::path&)>& error, const fs::path& file) {
    if (!error) return false;
    const int err = error(file);
    if (err == 0) return false;
    errno = err;
    return true;
}

// A static inside the function is built on first use, so a listener can be set even during static
// initialisation elsewhere.
std::function<void(const fs::path&)>& ChangeListener() {
    static std::function<void(const fs::path&)> s_listener;
    return s_listener;
}

IoResult Changed(const fs::path& file) {
    if (ChangeListener()) ChangeListener()(file);
    return IoResult::Ok();
}

std::string Reason(int err) { return std::strerror(err); }

// A file's name is shown whole, but on one line: a name may hold a newline.
std::string Quoted(const fs::path& p) { return "\"" + OneLine(p.string()) + "\""; }

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISLNK(mode)) return "a link";
    return "not a regular file";
}

std::string NotRegular(const fs::path& file, mode_t mode) {
    const std::string kind = KindOf(mode);
    return Quoted(file) + " is " + (kind.starts_with("not") ? kind : kind + ", not a regular file");
}

bool WriteAllTo(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A temporary file beside file, created exclusively under a name nobody can guess, so that no
// link planted in the folder is followed. Its name goes to temp; -1 with errno set on failure.
int CreateTemporary(const fs::path& file, fs::path& temp);

// Fills a temporary file and closes it; on failure it is removed and the reason comes back.
IoResult FillTemporary(int fd, const fs::path& temp, std::string_view text) {
    bool written = WriteAllTo(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (written) return IoResult::Ok();
    ::unlink(temp.c_str());
    return IoResult::Fail("cannot write " + Quoted(temp) + ": " + Reason(err));
}

// WriteAtomically builds its names from these two constants and RemoveLeftoverTemporaries matches
// against them, so both must change together.
constexpr std::string_view TEMPORARY_INFIX = ".tmp-";
constexpr size_t TEMPORARY_RANDOM_CHARS = 6;  // mkstemp's XXXXXX

// The folder's own failure names the real cause (a read-only parent), which the open that would
// follow could only report as "No such file or directory".
IoResult CreateParent(const fs::path& file) {
    if (!file.has_parent_path()) return IoResult::Ok();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec)
        return IoResult::Fail("cannot create the folder " + Quoted(file.parent_path()) + ": " + ec.message());
    return IoResult::Ok();
}

// The rename is only durable once the folder's entry is on the disk too.
void SyncFolder(const fs::path& file) {
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported as a failure: the rename has already happened and the new name is in place.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Rename that fails with EEXIST instead of replacing the target.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (SeamFails(Seam().renameError, from)) return -1;
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
    // The file system cannot rename without replacing: a hard link fails on a taken name just as
    // atomically; only where there are no links either, check first.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    // EMLINK: the browser's file system has no hard links at all.
    if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS && errno != EMLINK) return -1;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

int CreateTemporary(const fs::path& file, fs::path& temp) {
    std::string pattern =
        file.string() + std::string(TEMPORARY_INFIX) + std::string(TEMPORARY_RANDOM_CHARS, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkostemp opens with O_CREAT | O_EXCL: it never opens what is already there, a link included.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) temp = fs::path(name.data());
    return fd;
}

// "shot.png" as "shot-2.png", "shot-3.png", ... for n > 1.
fs::path Numbered(const fs::path& file, int n) {
    if (n == 1) return file;
    fs::path numbered = file;
    numbered.replace_filename(file.stem().string() + "-" + std::to_string(n) + file.extension().string());
    return numbered;
}

constexpr int MAX_NUMBERED_NAMES = 1000;

}  // namespace

ReadStatus FileIO::ReadText(const fs::path& file, std::string& text, std::string& error, size_t maxBytes) {
    text.clear();
    // Without O_NONBLOCK, opening a FIFO waits for a writer, for ever; a regular file ignores it.
    int fd = SeamFails(Seam().openError, file)
                 ? -1
                 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        error = "cannot open " + Quoted(file) + ": " + Reason(errno);
        return ReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno;
        error = st.st_mode != 0 ? NotRegular(file, st.st_mode)
                                : "cannot read " + Quoted(file) + ": " + Reason(err);
        ::close(fd);
        return ReadStatus::Failed;
    }
    const auto tooLarge = [&] {
        error = Quoted(file) + " is larger than the " + std::to_string(maxBytes) + " bytes it may have";
        ::close(fd);
        text.clear();
        return ReadStatus::Failed;
    };
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // The file may grow while it is read.
            if (text.size() + static_cast<size_t>(n) > maxBytes) return tooLarge();
            text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = "cannot read " + Quoted(file) + ": " + Reason(errno);
            ::close(fd);
            text.clear();
            return ReadStatus::Failed;
        }
    }
    ::close(fd);
    return ReadStatus::Ok;
}

IoResult FileIO::WriteAtomically(const fs::path& file, std::string_view text) {
    if (IoResult folder = CreateParent(file); !folder) return folder;
    fs::path temp;
    const int fd = CreateTemporary(file, temp);
    if (fd < 0) return IoResult::Fail("cannot write " + Quoted(file) + ": " + Reason(errno));
    if (IoResult filled = FillTemporary(fd, temp, text); !filled) return filled;
    // rename replaces the name itself: a link planted there is replaced, its target untouched.
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return IoResult::Fail("cannot replace " + Quoted(file) + ": " + Reason(err));
    }
    SyncFolder(file);
    return Changed(file);
}

int FileIO::RemoveLeftoverTemporaries(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = file.filename().string() + std::string(TEMPORARY_INFIX);
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;
    // Gathered first and deleted afterwards, so the folder does not change while it is being
    // walked.
    std::vector<fs::path> leftovers;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // For save.json the prefix save.json.tmp- has 14 characters, so only names of exactly 20
        // match.
        if (name.size() == prefix.size() + TEMPORARY_RANDOM_CHARS && name.starts_with(prefix) &&
            it->is_regular_file(typeError) && !it->is_symlink(typeError))
            leftovers.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& leftover : leftovers) removed += ::unlink(leftover.c_str()) == 0;
    return removed;
}

IoResult FileIO::CreateNew(const fs::path& file, std::string_view content, fs::path& written) {
    if (IoResult folder = CreateParent(file); !folder) return folder;
    fs::path temp;
    const int fd = CreateTemporary(file, temp);
    if (fd < 0) return IoResult::Fail("cannot write " + Quoted(file) + ": " + Reason(errno));
    if (IoResult filled = FillTemporary(fd, temp, content); !filled) return filled;
    for (int n = 1; n <= MAX_NUMBERED_NAMES; ++n) {
        const fs::path candidate = Numbered(file, n);
        // Taken names (files, folders, links, dangling or not) are skipped, never replaced.
        if (RenameNoReplace(temp, candidate) == 0) {
            written = candidate;
            SyncFolder(candidate);
            return Changed(candidate);
        }
        if (errno != EEXIST) {
            const int err = errno;
            ::unlink(temp.c_str());
            return IoResult::Fail("cannot write " + Quoted(candidate) + ": " + Reason(err));
        }
    }
    ::unlink(temp.c_str());
    return IoResult::Fail("cannot write " + Quoted(file) + ": every name from it to " +
                          Quoted(Numbered(file, MAX_NUMBERED_NAMES)) + " is taken");
}

IoResult FileIO::Append(const fs::path& file, std::string_view text) {
    if (IoResult folder = CreateParent(file); !folder) return folder;
    // O_NOFOLLOW: a link planted at the name is refused; O_NONBLOCK: a FIFO does not hang the open.
    int fd = ::open(file.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        if (errno == ELOOP) return IoResult::Fail("not written: " + Quoted(file) + " is a link");
        return IoResult::Fail("cannot open " + Quoted(file) + ": " + Reason(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::string why = "not written: " + NotRegular(file, st.st_mode);
        ::close(fd);
        return IoResult::Fail(why);
    }
    if (!WriteAllTo(fd, text)) {
        const int err = errno;
        ::close(fd);
        return IoResult::Fail("cannot write " + Quoted(file) + ": " + Reason(err));
    }
    if (::close(fd) != 0) return IoResult::Fail("cannot write " + Quoted(file) + ": " + Reason(errno));
    return Changed(file);
}

IoResult FileIO::MoveAside(const fs::path& file, std::string_view suffix, fs::path& movedTo) {
    const std::string base = file.string() + std::string(suffix);
    // With the suffix .bad, save.json becomes save.json.bad, then save.json.bad-2 and so on up to
    // -1000. Only a taken name leads to the next try; other errors end the search.
    for (int n = 1; n <= 1000; ++n) {
        fs::path candidate = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        if (RenameNoReplace(file, candidate) == 0) {
            movedTo = candidate;
            SyncFolder(candidate);
            // The listener hears the new name, not the old one.
            return Changed(candidate);
        }
        if (errno != EEXIST) {
            return IoResult::Fail("cannot rename " + Quoted(file) + " to " + Quoted(candidate) + ": " +
                                  Reason(errno));
        }
    }
    return IoResult::Fail("cannot rename " + Quoted(file) + ": every name from " + Quoted(base) +
                          " on is taken");
}

void FileIO::SetTestSeam(FileIOTestSeam seam) { Seam() = std::move(seam); }

void FileIO::SetChangeListener(std::function<void(const fs::path&)> listener) {
    ChangeListener() = std::move(listener);
}

}  // namespace pellora
