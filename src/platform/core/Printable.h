#pragma once

// Text from outside (a value the user typed, a piece of a file, a file's name) made fit to stand
// in a one-line message: control characters, newlines included, become '?', and a quoted value is
// cut short, so that no input can split a message or make it as long as itself.

#include <cstddef>
#include <string>
#include <string_view>

namespace pellora {

// How much of a value a message quotes by default.
inline constexpr size_t MAX_QUOTED_LENGTH = 40;

// Text fit to quote in a one-line message: control characters become '?', text longer than max
// bytes is cut (never inside a UTF-8 character) and ends in "...".
std::string Printable(std::string_view text, size_t max = MAX_QUOTED_LENGTH);

// Text as one line: control characters (newlines included) become '?'. Nothing is cut: for file
// names, which a message shows whole.
std::string OneLine(std::string_view text);

}  // namespace pellora
