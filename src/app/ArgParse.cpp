/*
 * Turns the words of a command line into checked values and throws UsageError with a ready message
 * for what it cannot accept. The free functions read or classify single arguments; OptionParser is
 * filled through chained calls, after which Parse walks the arguments once and hands each to its
 * reader. The parser keeps no results: the readers store them, so values read before a mistake
 * have already been delivered when the exception leaves.
 */
#include "app/ArgParse.h"

#include <algorithm>
#include <charconv>

#include "vocabulary/Constants.h"
#include "vocabulary/Languages.h"

namespace pellora {

namespace {

// Judges the form only, not the size: "-5" and "99999999999" pass, while "", "-", "+5" and "1 "
// fail. ParseLevelArgument relies on this to tell a number too large from text that is no number.
bool IsIntegerSyntax(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) {
    if (!IsIntegerSyntax(text)) return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Overflow is caught here: "2147483648" passes the syntax check, but from_chars reports it as
    // out of range.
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
    // For an unsigned type from_chars takes no minus sign, so "-1" fails through ec; "12x" stops
    // at the x and fails the comparison with the end.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw UsageError("--seed needs a whole number 0 or more, not '" + Printable(text) + "'");
    return seed;
}

std::string ParseLanguageArgument(std::string_view text) {
    if (const LanguageInfo* language = Languages::Find(text)) return std::string(language->code);
    throw UsageError("--lang must be one of " + Languages::CodeList() + ", not '" + Printable(text) + "'");
}

OptionParser& OptionParser::Flag(std::string name, FlagReader read) {
    // The fields are name, what, flag, value. Parse tells the two kinds apart by whether flag is
    // set, so exactly one reader is filled.
    _options.push_back({std::move(name), {}, std::move(read), {}});
    return *this;
}

OptionParser& OptionParser::Value(std::string name, std::string what, ValueReader read) {
    _options.push_back({std::move(name), std::move(what), {}, std::move(read)});
    return *this;
}

OptionParser& OptionParser::Positional(ValueReader read) {
    _positional = std::move(read);
    return *this;
}

void OptionParser::Parse(CommandArgs args) const {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only a whole-word match counts, so "--seed=5" does not find "--seed" and ends as an
        // unknown option.
        const auto known = std::find_if(_options.begin(), _options.end(),
                                        [&arg](const Option& option) { return option.name == arg; });
        if (known != _options.end()) {
            if (known->flag) {
                known->flag();
                continue;
            }
            if (i + 1 >= args.size())
                throw UsageError("option " + arg + " needs a value (" + known->what + ")");
            // The next argument is consumed whatever it looks like: in "--seed --waves" the seed
            // reader gets "--waves" and rejects it.
            known->value(args[++i]);
        } else if (LooksLikeOption(arg)) {
            throw UsageError("unknown option '" + Printable(arg) + "'");
        } else if (_positional) {
            _positional(arg);
        } else {
            throw UsageError("unexpected argument '" + Printable(arg) + "'");
        }
    }
}

const std::string& OptionParser::NotEmpty(const std::string& value, std::string_view option,
                                          std::string_view meaning) {
    if (value.empty()) throw UsageError(std::string(option) + " needs " + std::string(meaning));
    return value;
}

}  // namespace pellora
