#include "app/ArgParse.h"

#include <charconv>

#include "vocabulary/Constants.h"

namespace pellora {

namespace {

constexpr size_t MAX_QUOTED_LENGTH = 40;

bool IsIntegerSyntax(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A UTF-8 character that a cut split leaves an invalid tail; drop it, keep a complete one.
std::string_view WithoutCutCharacterAtEnd(std::string_view text) {
    size_t start = text.size();
    size_t continuation = 0;
    while (start > 0 && continuation < 3 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
        --start;
        ++continuation;
    }
    if (start == 0) return text.substr(0, text.size() - continuation);
    const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
    size_t length = 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    if (length == 1) return text;  // an ASCII or stray byte: Printable keeps bytes as they are
    if (continuation + 1 < length) return text.substr(0, start - 1);
    return text;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) {
    if (!IsIntegerSyntax(text)) return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

int32_t ParseLevelArgument(std::string_view text) {
    const std::string ranges = Constants::LevelRangesText();
    std::optional<int32_t> level = ParseInt32(text);
    if (!level) {
        // Digits too many for a number still read as a level that does not exist.
        if (IsIntegerSyntax(text)) throw UsageError("there is no level " + Printable(text) + ": " + ranges);
        throw UsageError("'" + Printable(text) + "' is not a level number: " + ranges);
    }
    if (!Constants::IsLevelNumber(*level)) throw UsageError(LevelNumberError(*level).what());
    return *level;
}

std::string Printable(std::string_view text) {
    bool cut = text.size() > MAX_QUOTED_LENGTH;
    if (cut) {
        text = text.substr(0, MAX_QUOTED_LENGTH);
        text = WithoutCutCharacterAtEnd(text);
    }
    std::string result = OneLine(text);
    if (cut) result += "...";
    return result;
}

std::string OneLine(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        result += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    return result;
}

bool LooksLikeOption(std::string_view arg) {
    if (arg.size() < 2 || arg.front() != '-') return false;
    return !IsIntegerSyntax(arg);
}

bool AsksForHelp(CommandArgs args) {
    return !args.empty() && (args.front() == "--help" || args.front() == "-h");
}

uint64_t ParseSeedArgument(std::string_view text) {
    uint64_t seed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw UsageError("--seed needs a whole number 0 or more, not '" + Printable(text) + "'");
    return seed;
}

}  // namespace pellora
