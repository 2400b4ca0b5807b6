#pragma once

// The languages the game ships texts for (assets/locale/CODE.json), in the order the settings page
// offers them, each with its name as its own speakers write it. English comes first: it is the
// language every other table falls back to.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pellora {

struct LanguageInfo {
    std::string_view code;     // the table's name: "en", "pt", "zh"
    std::string_view ownName;  // "English", "Português (Brasil)", "简体中文"
};

namespace Languages {

std::span<const LanguageInfo> All();
const LanguageInfo* Find(std::string_view code);
// "en, ru, de, ...": for messages that name what the game knows.
std::string CodeList();
// The shipped language a system locale's language stands for ("pt_BR" and "pt-BR" are "pt",
// "zh-Hans" is "zh"), or nothing when the game has no texts for it.
std::optional<std::string> Supported(std::string_view systemLanguage);

// Which form of a counted word a number takes in a language: the forms are the table's
// "_one", "_few" and "_many" keys (English and most others use one and many; Russian and Polish
// all three; Chinese, Japanese, Korean and Turkish do not inflect and use many).
enum class PluralForm { One, Few, Many };
PluralForm PluralOf(std::string_view code, long long count);

}  // namespace Languages

}  // namespace pellora
