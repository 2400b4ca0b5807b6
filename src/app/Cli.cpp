/*
 * Turns the process arguments into one command run or a game start, and the outcome into an exit
 * code. RunCli copies the arguments, finds the asset folder and sets the resource root, which must
 * happen before a command or the game reads its files; then RunCommandLine works purely on the
 * streams it is given. A first argument that names a command goes to RunCommand, and anything
 * else, an empty list included, goes to RunGame. Exceptions become one line on the error stream at
 * the innermost level that knows what to print before it.
 */
#include "app/Cli.h"

#include <array>
#include <cstdio>
#include <exception>
#include <iostream>
#include <span>
#include <string_view>

#include "app/ArgParse.h"
#include "app/Command.h"
#include "app/GameOptions.h"
#include "app/WindowGame.h"
#include "platform/services/Version.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/Resources.h"
#include "vocabulary/Constants.h"

namespace pellora {

namespace {

constexpr std::string_view PROGRAM = "pellora3";

struct GameOption {
    std::string_view name;
    std::string_view value;  // empty: the option takes no value
    std::string_view summary;
};

// Options of the game itself (no command), as the usage lists them; GameOptions.cpp reads them.
constexpr std::array GAME_OPTIONS = {
    GameOption{"--level", "N", "start level N directly"},
    GameOption{"--window", "WxH", "window size in pixels"},
    GameOption{"--fullscreen", "", "full screen"},
    GameOption{"--data-dir", "DIR", "folder of the saved progress"},
    GameOption{"--lang", "CODE", "language of the texts: en ru de fr es pt it pl tr zh ja ko"},
    GameOption{"--mute", "", "no sound"},
    GameOption{"--dev", "", "development keys on"},
    GameOption{"--verbose", "", "info lines of the log on stderr too (the editor always shows them)"},
    GameOption{"--seed", "N", "seed of the random numbers"},
    GameOption{"--level-file", "FILE", "play that level file (the waves of --level N, else of level 1)"},
};

// Starts with a space because it is appended straight to a summary.
constexpr std::string_view NOT_BUILT = " (not in this build yet)";

void PrintCommandUsage(const Command& command, std::ostream& out) {
    out << "usage: " << PROGRAM << ' ' << command.name;
    if (!command.arguments.empty()) out << ' ' << command.arguments;
    out << "\n  " << command.summary << (command.run ? "" : NOT_BUILT) << '\n';
}

// The program's own failures end as one line too, never as an uncaught exception.
int ReportFailure(std::ostream& err, std::string_view where, std::string_view what) {
    // `where` brings its own leading space or is empty, so the line begins "pellora3 bot: " for a
    // command and "pellora3: " otherwise.
    err << PROGRAM << where << ": " << OneLine(what) << '\n';
    return ExitCode::Failure;
}

int RunCommand(const Command& command, CommandArgs args, CommandIo& io) {
    const std::string where = " " + std::string(command.name);
    // Help is answered before the check for a null function, so a command without one can still
    // show its usage.
    if (AsksForHelp(args)) {
        PrintCommandUsage(command, io.out);
        return ExitCode::Ok;
    }
    if (!command.run) {
        io.err << PROGRAM << where << ": this command is not in this build yet\n";
        return ExitCode::Usage;
    }
    // Handlers are tried in order: a UsageError ends with code 2, other standard exceptions with
    // code 1.
    try {
        return command.run(args, io);
    } catch (const UsageError& e) {
        io.err << PROGRAM << where << ": " << OneLine(e.what()) << '\n';
        return ExitCode::Usage;
    } catch (const std::exception& e) {
        return ReportFailure(io.err, where, e.what());
    }
}

// No command: the arguments are options of the game, which then opens its window.
int RunGame(CommandArgs args, CommandIo& io) {
    // Declared outside the try because the options are still needed after parsing has succeeded.
    GameOptions options;
    try {
        options = ParseGameOptions(args);
        // The parser also fills the editor's fields, so they are turned down here; the throw lands
        // in the handler just below and prints like a parsing mistake.
        if (options.blankSize || options.outFile)
            throw UsageError("--size and --out are options of the editor");
    } catch (const UsageError& e) {
        io.err << PROGRAM << ": " << OneLine(e.what()) << "; see '" << PROGRAM << " --help'\n";
        return ExitCode::Usage;
    }
    // Parsing comes first, so a bad option next to --help still exits with 2. With both --help and
    // --version, help wins.
    if (options.help) {
        PrintUsage(io.out);
        return ExitCode::Ok;
    }
    if (options.version) {
        PrintVersion(io.out);
        return ExitCode::Ok;
    }
    return RunWindowGame(options, io);
}

// --help and --version answer without the game's files, so the manual page can be made anywhere.
bool OnlyAsksAboutTheProgram(const std::vector<std::string>& args) {
    // One match at any position is enough, so "bot --help" skips the folder search as well.
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h" || arg == "--version") return true;
    return false;
}

}  // namespace

void PrintVersion(std::ostream& out) { out << PROGRAM << ' ' << PELLORA_VERSION << '\n'; }

void PrintUsage(std::ostream& out) {
    out << "usage: " << PROGRAM << " [OPTIONS]               the game in a window, from the main menu\n"
        << "       " << PROGRAM << " COMMAND [ARGUMENTS]\n"
        << "       " << PROGRAM << " COMMAND --help         usage of one command\n"
        << "\ncommands:\n";
    for (const Command& command : Commands()) {
        std::string head = std::string(command.name) + ' ' + std::string(command.arguments);
        out << "  " << head;
        // Pads the head to 28 characters: "waves LEVEL" has 11 and gets 17 spaces, so its summary
        // starts 31 characters in (2 + 28 + 1). A longer head, such as the 34 characters of the
        // bot command, gets just the single space below.
        for (size_t pad = head.size(); pad < 28; ++pad) out << ' ';
        out << ' ' << command.summary << (command.run ? "" : NOT_BUILT) << '\n';
    }
    out << "\noptions of the game:\n";
    for (const GameOption& option : GAME_OPTIONS) {
        std::string head = std::string(option.name);
        if (!option.value.empty()) head += ' ' + std::string(option.value);
        out << "  " << head;
        for (size_t pad = head.size(); pad < 28; ++pad) out << ' ';
        out << ' ' << option.summary << '\n';
    }
    // The spaces in these two rows are typed by hand to meet the same column 31 as the padded
    // rows, so a change of the width 28 has to be made here too. Survival numbers start one above
    // the base.
    out << "  --help                       this text\n"
        << "  --version                    the program's version\n"
        << "\nLevel numbers: campaign 1 to " << Constants::LEVELS_COUNT << ", survival "
        << Constants::SURVIVAL_LEVEL_BASE + 1 << " to "
        << Constants::SURVIVAL_LEVEL_BASE + Constants::SURVIVAL_LEVELS_COUNT << ".\n"
        << "Mistakes on the command line exit with code 2.\n";
}

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    CommandIo io{in, out, err};
    int code = ExitCode::Ok;
    try {
        // front() on an empty vector is undefined, hence the test before the lookup.
        const Command* command = args.empty() ? nullptr : FindCommand(args.front());
        if (command) {
            // The command sees its arguments without its own name. The span only points into args,
            // which outlives the call.
            code = RunCommand(*command, CommandArgs(args).subspan(1), io);
        } else {
            // A mistyped command name also arrives here, with the whole list, and is handed to the
            // option parser.
            code = RunGame(args, io);
        }
    } catch (const std::exception& e) {
        // Catches what RunGame lets through, since the window part runs outside its try; `where`
        // is empty because no command name applies.
        return ReportFailure(err, "", e.what());
    }
    // Output that did not arrive (a full disk, a closed file) is a failure, not a success.
    out.flush();
    // This overrides the code from the run: even a 2 becomes 1 when the output was lost.
    if (!out) {
        err << PROGRAM << ": could not write the output\n";
        return ExitCode::Failure;
    }
    return code;
}

int RunCli(int argc, char** argv) {
    try {
        std::vector<std::string> args;
        // Skips the program's name. A null entry becomes an empty string, because building a
        // string from a null pointer is undefined.
        for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
        if (!OnlyAsksAboutTheProgram(args)) {
            const AssetFolderSearch assets = AssetFolder::Find();
            if (!assets.folder) {
                std::cerr << PROGRAM << ": " << assets.problem << '\n';
                return ExitCode::Failure;
            }
            Resources::SetRoot(*assets.folder);
        }
        return RunCommandLine(args, std::cin, std::cout, std::cerr);
    } catch (...) {
        // Even allocating the arguments failed; say so without allocating more.
        std::fputs("pellora3: internal error\n", stderr);
        return ExitCode::Failure;
    }
}

}  // namespace pellora
