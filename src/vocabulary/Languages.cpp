/*
 * Holds the table of shipped languages and answers questions about it: lookup by code, matching a
 * system locale, and the plural form a count takes. Supported reduces a locale to its leading
 * language part before asking Find. The plural rules go by the language code and do not consult
 * the table.
 */
#include "vocabulary/Languages.h"

#include <array>
#include <cctype>

namespace pellora::Languages {

namespace {

// PlayerSettings saves a language as its position here plus one ("de" is 3), so reordering would
// change saved choices; add new entries at the end.
constexpr std::array<LanguageInfo, 12> LANGUAGES = {{
    {"en", "English"},
    {"ru", "Русский"},
    {"de", "Deutsch"},
    {"fr", "Français"},
    {"es", "Español"},
    {"pt", "Português (Brasil)"},
    {"it", "Italiano"},
    {"pl", "Polski"},
    {"tr", "Türkçe"},
    {"zh", "简体中文"},
    {"ja", "日本語"},
    {"ko", "한국어"},
}};

}  // namespace

std::span<const LanguageInfo> All() { return LANGUAGES; }

const LanguageInfo* Find(std::string_view code) {
    for (const LanguageInfo& language : LANGUAGES)
        if (language.code == code) return &language;
    return nullptr;
}

std::string CodeList() {
    std::string list;
    for (const LanguageInfo& language : LANGUAGES) {
        if (!list.empty()) list += ", ";
        list += language.code;
    }
    return list;
}

std::optional<std::string> Supported(std::string_view systemLanguage) {
    std::string primary;
    for (char c : systemLanguage) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // A fourth letter or a non-letter before the separator refuses the locale: "pt_BR" gives
        // "pt", "engl" gives nothing.
        if (!std::isalpha(static_cast<unsigned char>(c)) || primary.size() >= 3) return std::nullopt;
        primary += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (const LanguageInfo* language = Find(primary)) return std::string(language->code);
    return std::nullopt;
}

PluralForm PluralOf(std::string_view code, long long count) {
    const long long n = count < 0 ? -count : count;
    if (code == "ru" || code == "pl") {
        const long long last = n % 10, lastTwo = n % 100;
        // In Russian 22 is Few, 12 is Many and 21 is One; in Polish 21 is Many.
        const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
        if (code == "ru" && last == 1 && lastTwo != 11) return PluralForm::One;
        if (code == "pl" && n == 1) return PluralForm::One;
        return few ? PluralForm::Few : PluralForm::Many;
    }
    if (code == "fr" || code == "pt") return n <= 1 ? PluralForm::One : PluralForm::Many;
    if (code == "zh" || code == "ja" || code == "ko" || code == "tr") return PluralForm::Many;
    return n == 1 ? PluralForm::One : PluralForm::Many;
}

}  // namespace pellora::Languages
