#include "platform/storage/Prefs.h"

#include <ctime>
#include <limits>
#include <optional>

#include "platform/core/Log.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Json.h"

namespace pellora {

namespace fs = std::filesystem;

namespace {

uint64_t s_nextInstanceId = 1;

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// Local time in the damaged copy's name, so the player can tell copies apart.
std::string DamagedSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(".damaged-") + stamp;
}

std::optional<int32_t> AsInt32(const Json& v) {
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

// Reads the values out of the file's text; on failure returns a reason in the player's terms.
std::optional<std::string> ParseValues(const std::string& text,
                                       std::map<std::string, int32_t, std::less<>>& out) {
    std::string error;
    auto doc = ParseJson(text, error);
    if (!doc) return "not valid JSON: " + error;
    if (!doc->is_object()) return std::string("not a JSON object");
    auto version = doc->find("version");
    if (version == doc->end()) return std::string("no \"version\"");
    auto versionNumber = AsInt32(*version);
    if (!versionNumber || *versionNumber < 1)
        return "\"version\" is not a positive integer: " + version->dump();
    if (*versionNumber > Prefs::FORMAT_VERSION)
        return "version " + std::to_string(*versionNumber) + " is newer than this game reads (" +
               std::to_string(Prefs::FORMAT_VERSION) + ")";
    auto values = doc->find("values");
    if (values == doc->end()) return std::string("no \"values\"");
    if (!values->is_object()) return std::string("\"values\" is not a JSON object");
    for (auto it = values->begin(); it != values->end(); ++it) {
        auto value = AsInt32(it.value());
        if (!value) return "value of \"" + it.key() + "\" is not a 32-bit integer: " + it.value().dump();
        out.emplace(it.key(), *value);
    }
    return std::nullopt;
}

bool IsValidKey(std::string_view key) {
    try {
        (void)Json(key).dump();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

Prefs::Prefs(fs::path folder) : _file(std::move(folder) / FILE_NAME), _instanceId(s_nextInstanceId++) {
    Load();
}

void Prefs::Load() {
    // Before anything is written, so that no save of this store is in flight.
    if (int removed = FileIO::RemoveLeftoverTemporaries(_file); removed > 0)
        Log::Info("prefs: removed " + std::to_string(removed) + " temporary file" +
                  (removed == 1 ? "" : "s") + " of a save that did not finish, next to " + Quoted(_file));

    std::string text, error;
    ReadStatus status = FileIO::ReadText(_file, text, error);
    if (status == ReadStatus::Missing) return;

    if (status == ReadStatus::Failed) {
        // Not damaged, only out of reach: keep it where it is and never write over it.
        _mustNotWrite = true;
        _mustNotWriteReason = error + "; it is left as it is";
        Log::Error("prefs: " + error +
                   "; started from defaults and will not save this run, so that the file "
                   "is not replaced");
        return;
    }
    std::map<std::string, int32_t, std::less<>> values;
    std::optional<std::string> damage = ParseValues(text, values);
    if (!damage) {
        _values = std::move(values);
        return;
    }

    fs::path aside;
    IoResult moved = FileIO::MoveAside(_file, DamagedSuffix(), aside);
    if (moved) {
        Log::Warning("prefs: " + Quoted(_file) + " is damaged (" + *damage + "); kept it as " +
                     Quoted(aside) + " and started from defaults");
    } else {
        _mustNotWrite = true;
        _mustNotWriteReason = Quoted(_file) + " is damaged and could not be kept aside (" + moved.error + ")";
        Log::Error("prefs: " + Quoted(_file) + " is damaged (" + *damage + ") and could not be kept aside (" +
                   moved.error + "); started from defaults and will not save this run");
    }
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

bool Prefs::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Prefs::SetInts(const std::map<std::string, int32_t, std::less<>>& values) {
    bool changed = false;
    for (const auto& [key, value] : values) {
        if (!IsValidKey(key)) {
            Log::Error("prefs: refused a key that is not valid UTF-8");
            continue;
        }
        auto [it, added] = _values.emplace(key, value);
        if (!added && it->second == value) continue;
        it->second = value;
        changed = true;
    }
    if (changed || !_saved) Save();
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    if (!IsValidKey(key)) {
        Log::Error("prefs: refused a key that is not valid UTF-8");
        return;
    }
    auto it = _values.find(key);
    if (it != _values.end() && it->second == value && _saved) return;
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
    Save();
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    Save();
}

void Prefs::DeleteAll() {
    if (_values.empty() && _saved) return;
    _values.clear();
    Save();
}

void Prefs::SaveFailed(std::string reason) {
    if (_saved) ++_saveFailureSpells;
    _saved = false;
    _saveError = std::move(reason);
}

void Prefs::Save() {
    if (_mustNotWrite) {
        Log::Error("prefs: not saved, " + _mustNotWriteReason + "; the change lasts this run only");
        SaveFailed(_mustNotWriteReason);
        return;
    }
    Json values = Json::object();
    for (auto& [key, value] : _values) values[key] = value;
    Json doc = {{"version", FORMAT_VERSION}, {"values", std::move(values)}};
    IoResult written = FileIO::WriteAtomically(_file, doc.dump(2) + "\n");
    if (!written) {
        Log::Error("prefs: not saved (" + written.error + "); the change lasts this run only");
        SaveFailed(written.error);
        return;
    }
    _saved = true;
    _saveError.clear();
}

}  // namespace pellora
