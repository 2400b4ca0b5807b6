#pragma once

// The persistent preference store: 32-bit integers under string keys, kept in one JSON file
// (prefs.json) in the data folder. Every change is written through at once, atomically, so the
// player's progress survives a crash or a power cut. A file that cannot be understood is never
// overwritten: it is moved aside under a new name, the log says where, and the store starts from
// defaults. A file that exists but cannot be read (no permission, or no regular file at all) is
// not damaged: it stays where it is, untouched, and this run saves nothing over it. Writing can
// fail (a read-only folder); the value then stays in memory for this run and the log says so once
// per spell of failures, but nothing throws. Temporary files of saves that an earlier run did not
// finish are removed when the store opens.
//
// Several programs may keep one folder (the game open twice, the editor beside it, tools): a save
// reads the file again under a lock on the folder and merges before it writes. Keys this store
// changed since its last save take its value, or the higher of the two for keys written with
// RaiseInt (records that only rise); every other key takes the file's, which is the latest write.
// A key found twice in one file is kept once, with the higher value, and the log names it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace pellora {

class Prefs {
public:
    static constexpr const char* FILE_NAME = "prefs.json";
    static constexpr int32_t FORMAT_VERSION = 1;

    // Opens the store in folder; the folder is created by the first write.
    explicit Prefs(const std::filesystem::path& folder);
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    // Keys must be valid UTF-8 (they are JSON member names); another key is refused with an error
    // in the log.
    void SetInt(std::string_view key, int32_t value);
    // For values that only rise (a finished level, stars, a record): stores value unless the key
    // holds more, and when another program saved the key meanwhile, the higher of the two stays.
    void RaiseInt(std::string_view key, int32_t value);
    // Several values at once (as SetInt each), written to disk once.
    void SetInts(const std::map<std::string, int32_t, std::less<>>& values);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& FilePath() const { return _file; }
    // Whether every value in memory is also on disk.
    bool IsSaved() const { return _saved; }
    // False when the store found a file it must not replace (unreadable, no regular file, damaged
    // and not movable): nothing is saved this run, and the log said why when it opened.
    bool CanSave() const { return !_mustNotWrite; }
    // Why the last save failed, naming the file or folder; empty while everything is saved.
    const std::string& SaveError() const { return _saveError; }
    // How many times saving has started to fail: a failure after a save that worked, or the first
    // one. Lets the interface tell the player once per spell of failures, not once per change.
    uint64_t SaveFailureSpells() const { return _saveFailureSpells; }
    // Distinguishes one opened store from another, even at a reused address (caches keyed to it).
    uint64_t InstanceId() const { return _instanceId; }
    // Every stored value, by key.
    const std::map<std::string, int32_t, std::less<>>& Values() const { return _values; }

    // How a changed key meets the file's value at the next save.
    enum class Merge { Latest, Highest };

private:
    using ValueMap = std::map<std::string, int32_t, std::less<>>;
    enum class FileState { Missing, Read, Unreadable, Damaged };

    void Load();
    void Save();
    void SaveFailed(std::string reason);
    void Store(std::string_view key, int32_t value, Merge merge);
    // Reads the file into values; on Unreadable and Damaged, why says it in the player's terms.
    FileState ReadFile(ValueMap& values, std::string& why) const;

    std::filesystem::path _file;
    ValueMap _values;
    // Keys changed or removed here since the last save that worked, and how each one merges.
    std::map<std::string, Merge, std::less<>> _changed;
    std::set<std::string, std::less<>> _removed;
    bool _removedAll = false;
    // What identified the file when this store last read or wrote it.
    struct FileStamp {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modified = 0;
        bool exists = false;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp _stamp;
    static FileStamp StampOf(const std::filesystem::path& file);
    bool _saved = true;
    // Set when a file exists that could neither be read nor moved aside: writing would destroy it.
    bool _mustNotWrite = false;
    std::string _mustNotWriteReason;
    std::string _saveError;
    uint64_t _saveFailureSpells = 0;
    uint64_t _instanceId = 0;
};

}  // namespace pellora
