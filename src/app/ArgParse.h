#pragma once

// Helpers for reading command-line arguments. Nothing here trusts what the user typed: numbers
// are parsed strictly, and text echoed back in a message is made printable and kept short.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Command.h"
#include "platform/core/Printable.h"

namespace pellora {

// A mistake in the command line; the message is one line without the program's name.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole text as a decimal 32-bit integer (optional leading '-'); nothing else accepted:
// no spaces, no '+', no trailing characters, no overflow.
std::optional<int32_t> ParseInt32(std::string_view text);

// A seed for the random numbers: a whole number 0 or more; throws UsageError naming the text.
uint64_t ParseSeedArgument(std::string_view text);

// A language the game has texts for ("en", "de", "ja"); throws UsageError naming the text and
// every language it knows.
std::string ParseLanguageArgument(std::string_view text);

// A level number, campaign or survival; throws UsageError naming the text and the valid ranges.
int32_t ParseLevelArgument(std::string_view text);

// Whether an argument looks like an option ("--x", "-x") rather than a value. "-" alone (standard
// input) and negative numbers are values.
bool LooksLikeOption(std::string_view arg);

// Whether the command's arguments ask for its help ("--help" or "-h" first).
bool AsksForHelp(CommandArgs args);

// Reads a command's arguments, the one way every command does: each option it knows, a flag or
// one with a value in the next argument, and the arguments that are no option, in order. A
// mistake throws UsageError with one line: "option --seed needs a value (N)", "unknown option
// '--x'", or what the positional reader says ("unexpected argument 'x'" when there is none). The
// readers parse the values themselves, with the strict parsers above.
class OptionParser {
public:
    using FlagReader = std::function<void()>;
    using ValueReader = std::function<void(const std::string& value)>;

    // An option without a value.
    OptionParser& Flag(std::string name, FlagReader read);
    // An option followed by its value; what names the value in the message ("DIR", "WxH").
    OptionParser& Value(std::string name, std::string what, ValueReader read);
    // Arguments that are no option; without it any such argument is unexpected.
    OptionParser& Positional(ValueReader read);

    void Parse(CommandArgs args) const;

    // The value itself when it is not empty; UsageError "OPTION needs a MEANING" otherwise.
    static const std::string& NotEmpty(const std::string& value, std::string_view option,
                                       std::string_view meaning);

private:
    struct Option {
        std::string name;
        std::string what;  // empty for a flag
        FlagReader flag;
        ValueReader value;
    };
    std::vector<Option> _options;
    ValueReader _positional;
};

}  // namespace pellora
