#pragma once

// Helpers for reading command-line arguments. Nothing here trusts what the user typed: numbers
// are parsed strictly, and text echoed back in a message is made printable and kept short.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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

}  // namespace pellora
