#pragma once

// The commands of pellora3 and what every command gets: its arguments (after the command name)
// and the streams to use, so that tests run a command in-process and read what it printed.
// A command reports a mistake in its arguments by throwing UsageError (ArgParse.h); the
// dispatcher prints it as one line and exits with ExitCode::Usage.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace pellora {

namespace ExitCode {
inline constexpr int Ok = 0;
inline constexpr int Failure = 1;  // the command ran and failed (bad file, unwritable output)
inline constexpr int Usage = 2;    // the command line itself is wrong
}  // namespace ExitCode

struct CommandIo {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

using CommandArgs = std::span<const std::string>;
using CommandFunction = int (*)(CommandArgs args, CommandIo& io);

struct Command {
    std::string_view name;
    std::string_view arguments;  // as the usage shows them, e.g. "LEVEL"
    std::string_view summary;
    CommandFunction run;  // nullptr while the command is not in this build
};

// Every command, in the order the usage lists them.
std::span<const Command> Commands();
const Command* FindCommand(std::string_view name);

}  // namespace pellora
