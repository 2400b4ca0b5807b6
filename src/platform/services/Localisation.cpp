/*
 * Looks up player texts in per-language tables that are loaded on first use and then kept. Find,
 * Get and KeyOfText all reach them through TableOf, which stores whatever ReadTable returns, so a
 * failed load is not tried again. The lookups are const but fill mutable caches, so use from
 * several threads needs a lock outside.
 */
#include "platform/services/Localisation.h"

#include "platform/core/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/Resources.h"

namespace pellora {

namespace {

// A missing, unreadable or malformed file is logged and gives an empty table.
Localisation::Table ReadTable(const std::string& language) {
    Localisation::Table table;
    const std::string name = "locale/" + language;
    if (!Resources::Exists(name)) {
        Log::Warning("no texts for language \"" + language + "\" (" + name + "); using English");
        return table;
    }
    std::string text, error;
    try {
        text = Resources::LoadText(name);
    } catch (const ResourceError& e) {
        Log::Warning(std::string("texts not loaded: ") + e.what());
        return table;
    }
    auto doc = ParseJson(text, error);
    if (!doc || !doc->is_object()) {
        Log::Warning("texts \"" + name +
                     "\" not loaded: " + (doc ? "not a JSON object of key to text" : error));
        return table;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        if (!it.value().is_string()) {
            Log::Warning("texts \"" + name + "\": the value of \"" + it.key() + "\" is not a text; skipped");
            continue;
        }
        table.emplace(it.key(), it.value().get<std::string>());
    }
    return table;
}

}  // namespace

Localisation::Localisation(std::string language) : _language(std::move(language)) {}

const Localisation::Table& Localisation::TableOf(const std::string& language) const {
    auto it = _tables.find(language);
    // Map nodes stay in place, so Find's reference to the current table survives loading English.
    if (it == _tables.end()) it = _tables.emplace(language, ReadTable(language)).first;
    return it->second;
}

// Scans in key order, so the smallest of several keys sharing a text wins.
std::optional<std::string> Localisation::KeyOfText(std::string_view text) const {
    if (text.empty()) return std::nullopt;
    for (const auto& [key, value] : TableOf(_language))
        if (value == text) return key;
    // A gap in the translation shows the English text.
    if (_language != FALLBACK_LANGUAGE)
        for (const auto& [key, value] : TableOf(FALLBACK_LANGUAGE))
            if (value == text && !TableOf(_language).contains(key)) return key;
    return std::nullopt;
}

// An empty current table is not reported key by key, since every lookup would be a gap.
std::optional<std::string> Localisation::Find(std::string_view key) const {
    const Table& current = TableOf(_language);
    if (auto it = current.find(key); it != current.end()) return it->second;
    if (_language != FALLBACK_LANGUAGE) {
        const Table& english = TableOf(FALLBACK_LANGUAGE);
        if (auto it = english.find(key); it != english.end()) {
            // A gap in a translation: shown in English, and said once so that it gets filled.
            if (!current.empty() && _reportedMissing.emplace(_language + "/" + std::string(key)).second)
                Log::Warning("no \"" + _language + "\" text for \"" + std::string(key) +
                             "\"; shown in English");
            return it->second;
        }
    }
    return std::nullopt;
}

std::string Localisation::Get(std::string_view key) const {
    if (auto text = Find(key)) return *text;
    // Remembered by the bare key, while Find stores "ru/key", so this warning comes once across
    // all languages.
    if (_reportedMissing.emplace(key).second) Log::Warning("no text for \"" + std::string(key) + "\"");
    return std::string(key);
}

// Set before a language's first lookup, the table keeps ReadTable from running for it.
void Localisation::SetTable(const std::string& language, Table table) {
    _tables[language] = std::move(table);
}

}  // namespace pellora
