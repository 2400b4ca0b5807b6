#pragma once

// Texts shown to the player, by key, in the player's language. Each language is a flat JSON table
// of key to text in the assets ("locale/en" is assets/locale/en.json), read the first time it is
// needed. A key missing in the current language falls back to English, then to the key itself, so
// a gap shows up on screen as its key instead of an empty label.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace pellora {

class Localisation {
public:
    static constexpr const char* FALLBACK_LANGUAGE = "en";

    explicit Localisation(std::string language = FALLBACK_LANGUAGE);

    const std::string& Language() const { return _language; }
    void SetLanguage(std::string language) { _language = std::move(language); }

    // Text for key: current language, else English, else the key (logged once as missing).
    std::string Get(std::string_view key) const;
    // Text for key in the current language or English; nothing when neither has it.
    std::optional<std::string> Find(std::string_view key) const;
    // The key whose text, as Get gives it now, is exactly text: a label shown in one language can
    // be written again in the next. Nothing for a text no key gives (numbers, texts put together).
    std::optional<std::string> KeyOfText(std::string_view text) const;

    using Table = std::map<std::string, std::string, std::less<>>;
    // Replaces a language's table instead of reading it from the assets.
    void SetTable(const std::string& language, Table table);

private:
    const Table& TableOf(const std::string& language) const;

    std::string _language;
    // Read on first use; a language without a file has an empty table.
    mutable std::map<std::string, Table, std::less<>> _tables;
    mutable std::set<std::string, std::less<>> _reportedMissing;
};

}  // namespace pellora
