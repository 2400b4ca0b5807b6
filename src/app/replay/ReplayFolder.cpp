/*
 * Names, lists, prunes and appends to the records of played games. Nothing is kept in memory
 * between calls: the folder's contents are the only state. The time at the front of each name lets
 * List order records without opening them, and Prune relies on that order to tell new from old. A
 * record's first write must ask for creation and its later ones must not, or the open in
 * AppendRecord fails.
 */
#include "app/replay/ReplayFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <map>
#include <system_error>
#include <tuple>

#include "app/replay/ReplayRecord.h"
#include "platform/core/Log.h"

namespace pellora::ReplayFolder {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view EXTENSION = ".jsonl";

std::string Reason(int err) { return std::strerror(err); }

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// How good a finished game was: a win over a loss, then the stars, then the wave reached.
using Score = std::tuple<bool, int32_t, int32_t>;

}  // namespace

fs::path In(const fs::path& dataFolder) { return dataFolder / FOLDER_NAME; }

// UTC and zero-padded fields let names sort by the clock, whatever the time zone or summer time.
// Level 3 begun at millisecond 42 ends in -042-L3.jsonl; if that is taken, -042-L3-2.jsonl is
// tried next.
fs::path NewRecordPath(const fs::path& folder, int32_t level) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    char base[64];
    std::snprintf(base, sizeof base, "%s-%03d-L%d", stamp, static_cast<int>(millis), static_cast<int>(level));
    for (int n = 1;; ++n) {
        const std::string name =
            std::string(base) + (n == 1 ? "" : "-" + std::to_string(n)) + std::string(EXTENSION);
        std::error_code ec;
        // A failed lookup counts as a free name, and the thousandth try is returned even when
        // taken. AppendRecord with create set then fails instead of writing over a file.
        if (!fs::exists(folder / name, ec) || n >= 1000) return folder / name;
    }
}

std::vector<fs::path> List(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A missing folder sets ec at once and gives an empty list; an error part way ends the walk
    // with what was found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != EXTENSION) continue;
        std::error_code typeError;
        // symlink_status looks at the entry itself, so a link to a record is not listed and Prune
        // does not remove it.
        if (!fs::is_regular_file(fs::symlink_status(p, typeError))) continue;
        out.push_back(p);
    }
    // The names begin with the time the game began: the newest sort last.
    std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() > b.filename().string();
    });
    return out;
}

int Prune(const fs::path& folder, size_t keep) {
    const std::vector<fs::path> records = List(folder);
    if (records.size() <= keep) return 0;
    // The best finished game of each level among all of them, the newer one of two equal.
    std::map<int32_t, std::pair<Score, fs::path>> best;
    for (const fs::path& file : records) {
        try {
            const ReplayRecord record = ReadReplay(file);
            const ReplayLine* end = record.End();
            if (!end || end->end == "left") continue;
            // Tuples compare from the left, so a win with one star beats a loss at wave 30. The
            // walk goes from new to old, and the strict comparison keeps the newer of two equals.
            const Score score{end->end == "win", end->stars, end->wave};
            auto it = best.find(record.start.level);
            if (it == best.end() || score > it->second.first) best[record.start.level] = {score, file};
        } catch (const std::exception&) {
            // A record that cannot be read is nobody's best.
        }
    }
    int removed = 0;
    // With 23 records and keep at 20, only indexes 20 to 22 are looked at; if one of them is a
    // level's best, two go.
    for (size_t i = keep; i < records.size(); ++i) {
        const fs::path& file = records[i];
        const bool isBest = std::any_of(best.begin(), best.end(),
                                        [&](const auto& entry) { return entry.second.second == file; });
        if (isBest) continue;
        if (::unlink(file.c_str()) == 0) {
            ++removed;
        } else {
            Log::Warning("replays: cannot remove the old record " + Quoted(file) + ": " + Reason(errno));
        }
    }
    return removed;
}

IoResult SetAside(const fs::path& file, fs::path& movedTo) {
    return FileIO::MoveAside(file, ASIDE_SUFFIX, movedTo);
}

IoResult AppendRecord(const fs::path& file, std::string_view text, bool create) {
    if (create) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec)
            return IoResult::Fail("cannot make the folder " + Quoted(file.parent_path()) + ": " +
                                  ec.message());
    }
    // O_EXCL refuses a name already taken, O_NOFOLLOW a link as the last part of the path, and
    // O_NONBLOCK keeps the open from waiting on a pipe without a reader.
    const int flags =
        O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT | O_EXCL : 0);
    const int fd = ::open(file.c_str(), flags, 0644);
    if (fd < 0) return IoResult::Fail("cannot open " + Quoted(file) + ": " + Reason(errno));
    struct stat st {};
    // Asked of the open descriptor, not the path, so the answer is about the very file written to.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return IoResult::Fail(Quoted(file) + " is not a regular file");
    }
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text; the loop goes on from the first byte not yet
        // written.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept before close, which may change errno.
            const int err = errno;
            ::close(fd);
            return IoResult::Fail("cannot write " + Quoted(file) + ": " + Reason(err));
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return IoResult::Fail("cannot write " + Quoted(file) + ": " + Reason(errno));
    return IoResult::Ok();
}

}  // namespace pellora::ReplayFolder
