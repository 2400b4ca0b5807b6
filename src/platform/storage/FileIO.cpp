#include "platform/storage/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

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

std::function<void(const fs::path&)>& ChangeListener() {
    static std::function<void(const fs::path&)> s_listener;
    return s_listener;
}

IoResult Changed(const fs::path& file) {
    if (ChangeListener()) ChangeListener()(file);
    return IoResult::Ok();
}

std::string Reason(int err) { return std::strerror(err); }

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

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
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteAll(std::FILE* f, std::string_view text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), f) == text.size();
}

// Rename that fails with EEXIST instead of replacing the target.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (SeamFails(Seam().renameError, from)) return -1;
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
    // The file system cannot rename without replacing: check first (only this program writes here).
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

}  // namespace

ReadStatus FileIO::ReadText(const fs::path& file, std::string& text, std::string& error) {
    text.clear();
    int fd = SeamFails(Seam().openError, file) ? -1 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        error = "cannot open " + Quoted(file) + ": " + Reason(errno);
        return ReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = Quoted(file) + " is not a regular file";
        return ReadStatus::Failed;
    }
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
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
    std::string pattern =
        file.string() + std::string(TEMPORARY_INFIX) + std::string(TEMPORARY_RANDOM_CHARS, 'X');
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    int fd = ::mkstemp(tempName.data());
    if (fd < 0) return IoResult::Fail("cannot write " + Quoted(file) + ": " + Reason(errno));
    fs::path temp(tempName.data());

    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return IoResult::Fail("cannot write " + Quoted(file) + ": " + Reason(err));
    }
    bool written = WriteAll(f, text) && std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    int err = errno;
    if (std::fclose(f) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return IoResult::Fail("cannot write " + Quoted(temp) + ": " + Reason(err));
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        err = errno;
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
    std::vector<fs::path> leftovers;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name.size() == prefix.size() + TEMPORARY_RANDOM_CHARS && name.starts_with(prefix) &&
            it->is_regular_file(typeError) && !it->is_symlink(typeError))
            leftovers.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& leftover : leftovers) removed += ::unlink(leftover.c_str()) == 0;
    return removed;
}

IoResult FileIO::Append(const fs::path& file, std::string_view text) {
    if (IoResult folder = CreateParent(file); !folder) return folder;
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return IoResult::Fail("cannot open " + Quoted(file) + ": " + Reason(errno));
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return IoResult::Fail("cannot write " + Quoted(file) + ": " + Reason(err));
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return IoResult::Fail("cannot write " + Quoted(file) + ": " + Reason(errno));
    return Changed(file);
}

IoResult FileIO::MoveAside(const fs::path& file, std::string_view suffix, fs::path& movedTo) {
    const std::string base = file.string() + std::string(suffix);
    for (int n = 1; n <= 1000; ++n) {
        fs::path candidate = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        if (RenameNoReplace(file, candidate) == 0) {
            movedTo = candidate;
            SyncFolder(candidate);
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
