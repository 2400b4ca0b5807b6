/*
 * Keeps named 32-bit integers in memory and in one JSON file in the data folder. Opening reads the
 * file under a folder lock; a damaged one is moved aside, and an unreadable one stops this store
 * from writing. Each setter changes the map, marks what it touched and calls Save, which locks the
 * folder again, merges what another program wrote meanwhile, and replaces the file whole. The
 * marks say how each key merges, and they are cleared only once a write has succeeded, so a failed
 * save is made up for by a later one.
 */
#include "platform/storage/Prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Json.h"

namespace pellora {

namespace fs = std::filesystem;

namespace {

// Goes up by one for each store built, so a reopened store has another id than the one before it.
uint64_t s_nextInstanceId = 1;

std::string Quoted(const fs::path& p) { return "\"" + OneLine(p.string()) + "\""; }

// Local time in the damaged copy's name, so the player can tell copies apart.
std::string DamagedSuffix() {
    // Two copies made in the same second get the same suffix; MoveAside then adds "-2" to the
    // second.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(".damaged-") + stamp;
}

std::optional<int32_t> AsInt32(const Json& v) {
    // Unsigned comes first because the library also counts unsigned numbers as integers:
    // 18446744073709551615 read as int64_t would turn into -1 and pass the range check. 2147483648
    // is refused here, and a number with a fraction part such as 5.0 falls through to nothing.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

// Keys named more than once in the "values" of a file: the JSON reader keeps one silently.
class DuplicateKeys {
public:
    // Whether key was seen before among the values; counts it.
    void See(const std::string& key) {
        // The first sight of a key goes into _seen only, the second into _twice and _order, and
        // later ones change nothing. So "A" named three times is reported once, in the order the
        // repeats were found.
        if (!_seen.insert(key).second && _twice.insert(key).second) _order.push_back(key);
    }
    bool Any() const { return !_order.empty(); }
    bool Contains(const std::string& key) const { return _twice.count(key) > 0; }
    // 'names 2 keys twice: "A", "B"', at most a few of them quoted.
    std::string Text() const {
        constexpr size_t SHOWN = 5;
        std::string text = "names " + std::to_string(_order.size()) +
                           (_order.size() == 1 ? " key" : " keys") + " more than once: ";
        for (size_t i = 0; i < _order.size() && i < SHOWN; ++i)
            text += (i ? ", \"" : "\"") + Printable(_order[i]) + "\"";
        if (_order.size() > SHOWN) text += ", ...";
        return text;
    }

private:
    std::set<std::string> _seen, _twice;
    std::vector<std::string> _order;
};

// Reads the values out of the file's text; on failure returns a reason in the player's terms.
// A key named twice keeps the higher of its values, as two stores' records merge.
std::optional<std::string> ParseValues(const std::string& text,
                                       std::map<std::string, int32_t, std::less<>>& out,
                                       DuplicateKeys& duplicates) {
    std::string error;
    // The reader is told of every member name; those directly inside "values" are the keys.
    std::string topKey, key;
    std::multimap<std::string, int32_t> listed;
    // Depth 1 is a member of the top object and depth 2 a member of one of its values, so keys
    // nested deeper are not taken for stored ones. Returning true keeps the parsed element in the
    // document.
    const Json::parser_callback_t watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key && depth == 1) topKey = parsed.get<std::string>();
        if (topKey != "values" || depth != 2) return true;
        if (event == Json::parse_event_t::key) {
            key = parsed.get<std::string>();
            duplicates.See(key);
        } else if (event == Json::parse_event_t::value) {
            // A value that does not fit is left out without a complaint here; the one the reader
            // keeps is checked below.
            if (auto value = AsInt32(parsed)) listed.emplace(key, *value);
        }
        return true;
    };
    std::optional<Json> doc;
    try {
        doc = Json::parse(text, watch);
    } catch (const std::exception& e) {
        return "not valid JSON: " + JsonErrorText(e);
    }
    if (!doc->is_object()) return std::string("not a JSON object");
    auto version = doc->find("version");
    if (version == doc->end()) return std::string("no \"version\"");
    auto versionNumber = AsInt32(*version);
    // Any reason returned from here on, a newer version included, makes ReadFile call the file
    // damaged.
    if (!versionNumber || *versionNumber < 1)
        return "\"version\" is not a positive integer: " + Printable(version->dump());
    if (*versionNumber > Prefs::FORMAT_VERSION)
        return "version " + std::to_string(*versionNumber) + " is newer than this game reads (" +
               std::to_string(Prefs::FORMAT_VERSION) + ")";
    auto values = doc->find("values");
    if (values == doc->end()) return std::string("no \"values\"");
    if (!values->is_object()) return std::string("\"values\" is not a JSON object");
    // One bad value fails the whole file. By then out may hold some entries, so callers must use
    // it only on success.
    for (auto it = values->begin(); it != values->end(); ++it) {
        auto value = AsInt32(it.value());
        if (!value)
            return "value of \"" + Printable(it.key()) +
                   "\" is not a 32-bit integer: " + Printable(it.value().dump());
        out.emplace(it.key(), *value);
    }
    // With "A" given as 3, 7 and 5, the reader leaves 5 in out, listed holds all three, and the
    // result is 7.
    for (auto& [name, value] : out) {
        if (!duplicates.Contains(name)) continue;
        const auto [first, last] = listed.equal_range(name);
        for (auto it = first; it != last; ++it) value = std::max(value, it->second);
    }
    return std::nullopt;
}

// The library throws when it dumps text that is not UTF-8. Trying the key alone keeps such a key
// out of the map, where it would make every later save throw.
bool IsValidKey(std::string_view key) {
    try {
        (void)Json(key).dump();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

namespace {

// An advisory lock on the data folder for the time of one save, so that two programs keeping the
// same folder take turns to read, merge and write. Where the folder cannot be locked (a file
// system without locks) the save goes ahead: it is no worse than before.
class FolderLock {
public:
    // Locks the folder and not the file, because each save renames a new file into place and a
    // lock on the old one would no longer guard the name. The lock belongs to this open
    // descriptor, so a second FolderLock on the same folder waits even within one program: do not
    // nest them.
    explicit FolderLock(const fs::path& folder) {
#if !defined(__EMSCRIPTEN__)
        _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (_fd < 0) return;
        // Another save takes milliseconds; one that holds the lock for seconds is stuck.
        for (int attempt = 0; attempt < 500; ++attempt) {
            // Asks without blocking, so the wait has an end: 500 tries with 10 ms between them
            // make about five seconds.
            if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Only a lock held elsewhere counts as busy. After another error the caller goes on
        // without a lock.
        if (errno == EWOULDBLOCK) _busy = true;
        ::close(_fd);
        _fd = -1;
#else
        (void)folder;
#endif
    }
    ~FolderLock() {
        if (_fd >= 0) ::close(_fd);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another program kept the lock for five seconds.
    bool Busy() const { return _busy; }

private:
    int _fd = -1;
    bool _busy = false;
};

}  // namespace

Prefs::Prefs(const fs::path& folder) : _file(folder / FILE_NAME), _instanceId(s_nextInstanceId++) { Load(); }

// Changes nothing in the store, so Load and Save can each decide what a bad file means. why is set
// for Unreadable and Damaged only.
Prefs::FileState Prefs::ReadFile(ValueMap& values, std::string& why) const {
    std::string text, error;
    switch (FileIO::ReadText(_file, text, error)) {
        case ReadStatus::Missing:
            return FileState::Missing;
        case ReadStatus::Failed:
            why = error;
            return FileState::Unreadable;
        case ReadStatus::Ok:
            break;
    }
    DuplicateKeys duplicates;
    if (std::optional<std::string> damage = ParseValues(text, values, duplicates)) {
        why = *damage;
        return FileState::Damaged;
    }
    if (duplicates.Any())
        Log::Warning("prefs: " + Quoted(_file) + " " + duplicates.Text() +
                     "; kept the highest value of each");
    return FileState::Read;
}

// Identifies one written state of the file. The inode helps where size and time agree, since an
// atomic write puts a different file under the name. A file that cannot be examined gives the
// default stamp.
Prefs::FileStamp Prefs::StampOf(const fs::path& file) {
    struct stat st {};
    FileStamp stamp;
    if (::stat(file.c_str(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<uint64_t>(st.st_size);
    stamp.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

void Prefs::Load() {
    // Under the folder's lock, so that no save is in flight, of this store or of another program.
    FolderLock lock(_file.has_parent_path() ? _file.parent_path() : fs::path("."));
    // While another program holds the lock, a temporary file may belong to the save it is making,
    // so none is removed.
    if (int removed = lock.Busy() ? 0 : FileIO::RemoveLeftoverTemporaries(_file); removed > 0)
        Log::Info("prefs: removed " + std::to_string(removed) + " temporary file" +
                  (removed == 1 ? "" : "s") + " of a save that did not finish, next to " + Quoted(_file));

    ValueMap values;
    std::string why;
    switch (ReadFile(values, why)) {
        case FileState::Missing:
            return;
        case FileState::Read:
            _values = std::move(values);
            // Taken before the lock is released, so that it matches the content just read.
            _stamp = StampOf(_file);
            return;
        case FileState::Unreadable:
            // Not damaged, only out of reach: keep it where it is and never write over it.
            _mustNotWrite = true;
            _mustNotWriteReason = why + "; it is left as it is";
            Log::Error("prefs: " + why +
                       "; started from defaults and will not save this run, so that the file "
                       "is not replaced");
            return;
        case FileState::Damaged:
            break;
    }
    // Once the file is out of the way the store starts empty and may write: the next save makes a
    // new file under the old name.
    fs::path aside;
    IoResult moved = FileIO::MoveAside(_file, DamagedSuffix(), aside);
    if (moved) {
        Log::Warning("prefs: " + Quoted(_file) + " is damaged (" + why + "); kept it as " + Quoted(aside) +
                     " and started from defaults");
    } else {
        _mustNotWrite = true;
        _mustNotWriteReason = Quoted(_file) + " is damaged and could not be kept aside (" + moved.error + ")";
        Log::Error("prefs: " + Quoted(_file) + " is damaged (" + why + ") and could not be kept aside (" +
                   moved.error + "); started from defaults and will not save this run");
    }
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

bool Prefs::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

// Sets many keys with a single save at the end. A refused key is skipped and the others still go
// in; a batch that changes nothing writes nothing.
void Prefs::SetInts(const std::map<std::string, int32_t, std::less<>>& values) {
    bool changed = false;
    for (const auto& [key, value] : values) {
        if (!IsValidKey(key)) {
            Log::Error("prefs: refused a key that is not valid UTF-8");
            continue;
        }
        if (auto it = _values.find(key); it != _values.end() && it->second == value) continue;
        _values.insert_or_assign(key, value);
        _changed.insert_or_assign(key, Merge::Latest);
        if (auto removed = _removed.find(key); removed != _removed.end()) _removed.erase(removed);
        changed = true;
    }
    if (changed) Save();
}

void Prefs::Store(std::string_view key, int32_t value, Merge merge) {
    if (!IsValidKey(key)) {
        Log::Error("prefs: refused a key that is not valid UTF-8");
        return;
    }
    auto it = _values.find(key);
    // An equal value is skipped only while the last save worked; after a failure, setting it again
    // is another try at writing.
    if (it != _values.end() && it->second == value && _saved) return;
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
    // The latest call decides how the key merges, replacing the rule of an earlier change not yet
    // saved.
    _changed.insert_or_assign(std::string(key), merge);
    // A key set again no longer counts as removed. If it stayed in _removed, Save would pass over
    // the file's value and a raise could not be compared with it.
    if (auto removed = _removed.find(key); removed != _removed.end()) _removed.erase(removed);
    Save();
}

void Prefs::SetInt(std::string_view key, int32_t value) { Store(key, value, Merge::Latest); }

// Leaves a value alone that is already as high; a missing key is stored whatever the value. With 7
// held, raising to 5 does nothing and raising to 9 saves; if another program has written 12
// meanwhile, the merge keeps 12.
void Prefs::RaiseInt(std::string_view key, int32_t value) {
    if (HasKey(key) && GetInt(key) >= value) return;
    Store(key, value, Merge::Highest);
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _changed.erase(std::string(key));
    // Without this mark, a merge with a file changed by another program would bring the key back.
    _removed.insert(std::string(key));
    Save();
}

void Prefs::DeleteAll() {
    if (_values.empty() && _saved) return;
    _values.clear();
    _changed.clear();
    _removed.clear();
    // Makes the next successful save ignore all the file holds, so marks for single keys are not
    // needed. Keys set after this are still written.
    _removedAll = true;
    Save();
}

void Prefs::SaveFailed(std::string reason) {
    // Said once per spell: a full disk must not print a line for every crystal.
    if (_saved) {
        ++_saveFailureSpells;
        if (!_mustNotWrite)  // that one was said when the store opened
            Log::Error("prefs: not saved (" + reason +
                       "); the changes last this run only, unless a later save works");
    }
    _saved = false;
    _saveError = std::move(reason);
}

// The order matters: lock, compare stamps, merge, write, take the new stamp. Every failure returns
// before _values and the marks are touched, so the changes stay pending for the next call.
void Prefs::Save() {
    if (_mustNotWrite) {
        SaveFailed(_mustNotWriteReason);
        return;
    }
    // The folder is made first: it is what gets locked.
    std::error_code made;
    if (_file.has_parent_path()) fs::create_directories(_file.parent_path(), made);
    if (made) {
        SaveFailed("cannot create the folder " + Quoted(_file.parent_path()) + ": " + made.message());
        return;
    }
    // Held until the function returns, so the read, the write and the new stamp form one turn.
    FolderLock lock(_file.has_parent_path() ? _file.parent_path() : fs::path("."));
    if (lock.Busy()) {
        SaveFailed("another program has kept " + Quoted(_file.parent_path()) + " locked for five seconds");
        return;
    }

    // What other programs saved since this store last read or wrote the file.
    ValueMap merged = _values;
    // An equal stamp means the file is as this store left it, and reading it again is not needed.
    if (StampOf(_file) != _stamp) {
        ValueMap theirs;
        std::string why;
        switch (ReadFile(theirs, why)) {
            case FileState::Missing:
                // The file is gone, so everything held here is written anew.
                break;
            case FileState::Unreadable:
                SaveFailed(why + "; it is left as it is");
                return;
            case FileState::Damaged: {
                fs::path aside;
                // Unlike in Load, a failure here does not bar writing for good: a later save tries
                // the move again.
                if (IoResult moved = FileIO::MoveAside(_file, DamagedSuffix(), aside); !moved) {
                    SaveFailed(Quoted(_file) + " is damaged and could not be kept aside (" + moved.error +
                               ")");
                    return;
                }
                Log::Warning("prefs: " + Quoted(_file) + " was damaged (" + why + "); kept it as " +
                             Quoted(aside));
                break;
            }
            case FileState::Read:
                // A key not changed here takes the file's value: 3 here and 8 there gives 8. One
                // changed by SetInt keeps ours, one changed by RaiseInt takes the higher, and
                // removed keys stay out. Keys the file lacks keep the value held here.
                for (auto& [key, value] : theirs) {
                    if (_removedAll || _removed.count(key)) continue;
                    auto changed = _changed.find(key);
                    if (changed == _changed.end())
                        merged.insert_or_assign(key, value);
                    else if (changed->second == Merge::Highest)
                        merged.insert_or_assign(key, std::max(value, GetInt(key, value)));
                }
                break;
        }
    }

    Json values = Json::object();
    for (auto& [key, value] : merged) values[key] = value;
    Json doc = {{"version", FORMAT_VERSION}, {"values", std::move(values)}};
    IoResult written = FileIO::WriteAtomically(_file, doc.dump(2) + "\n");
    if (!written) {
        SaveFailed(written.error);
        return;
    }
    // The write put a new file under the name; with the old stamp the next save would read back
    // its own output.
    _stamp = StampOf(_file);
    // From here GetInt also returns what other programs saved.
    _values = std::move(merged);
    _changed.clear();
    _removed.clear();
    _removedAll = false;
    if (!_saved) Log::Info("prefs: saved again in " + Quoted(_file));
    _saved = true;
    _saveError.clear();
}

}  // namespace pellora
