#pragma once

// The persistent preference store: 32-bit integers under string keys, kept in one JSON file
// (prefs.json) in the data folder. Every change is written through at once, atomically, so the
// player's progress survives a crash or a power cut. A file that cannot be understood is never
// overwritten: it is moved aside under a new name, the log says where, and the store starts from
// defaults. A file that exists but cannot be read (no permission) is not damaged: it stays where it
// is, untouched, and this run saves nothing over it. Writing can fail (a read-only folder); the
// value then stays in memory for this run and the log says so, but nothing throws. Temporary files
// of saves that an earlier run did not finish are removed when the store opens.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pellora {

class Prefs {
public:
    static constexpr const char* FILE_NAME = "prefs.json";
    static constexpr int32_t FORMAT_VERSION = 1;

    // Opens the store in folder; the folder is created by the first write.
    explicit Prefs(std::filesystem::path folder);
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    // Keys must be valid UTF-8 (they are JSON member names); another key is refused with an error
    // in the log.
    void SetInt(std::string_view key, int32_t value);
    // Several at once, written to disk once.
    void SetInts(const std::map<std::string, int32_t, std::less<>>& values);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& FilePath() const { return _file; }
    // Whether every value in memory is also on disk.
    bool IsSaved() const { return _saved; }
    // Why the last save failed, naming the file or folder; empty while everything is saved.
    const std::string& SaveError() const { return _saveError; }
    // How many times saving has started to fail: a failure after a save that worked, or the first
    // one. Lets the interface tell the player once per spell of failures, not once per change.
    uint64_t SaveFailureSpells() const { return _saveFailureSpells; }
    // Distinguishes one opened store from another, even at a reused address (caches keyed to it).
    uint64_t InstanceId() const { return _instanceId; }
    // Every stored value, by key.
    const std::map<std::string, int32_t, std::less<>>& Values() const { return _values; }

private:
    void Load();
    void Save();
    void SaveFailed(std::string reason);

    std::filesystem::path _file;
    std::map<std::string, int32_t, std::less<>> _values;
    bool _saved = true;
    // Set when a file exists that could neither be read nor moved aside: writing would destroy it.
    bool _mustNotWrite = false;
    std::string _mustNotWriteReason;
    std::string _saveError;
    uint64_t _saveFailureSpells = 0;
    uint64_t _instanceId = 0;
};

}  // namespace pellora
