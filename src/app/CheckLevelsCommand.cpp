/*
 * Checks the level files of one folder and prints the problems on the output, with a closing count
 * on the error stream. The checker does the work; here its report becomes lines and an exit code,
 * and a LevelFolderError becomes a usage mistake.
 */
#include "app/CheckLevelsCommand.h"

#include <filesystem>
#include <ostream>
#include <set>
#include <system_error>

#include "app/ArgParse.h"
#include "level/LevelChecker.h"
#include "platform/storage/Resources.h"

namespace pellora {

namespace {

// Only in the game's own folder must every level the menus can select have its file.
bool IsGameLevelsFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // Compares the folders themselves, not their spelling, so a relative path or a symbolic link
    // to the game's folder matches. With the error code, a folder that does not exist gives false
    // instead of an exception.
    return std::filesystem::equivalent(folder, Resources::Root() / "Levels", error);
}

}  // namespace

int RunCheckLevelsCommand(CommandArgs args, CommandIo& io) {
    if (!args.empty() && LooksLikeOption(args[0]))
        throw UsageError("unknown option '" + Printable(args[0]) + "'");
    if (args.size() > 1) throw UsageError("unexpected argument '" + Printable(args[1]) + "'");
    const std::filesystem::path folder =
        args.empty() ? Resources::Root() / "Levels" : std::filesystem::path(args[0]);

    LevelFolderReport report;
    try {
        report = LevelChecker::CheckFolder(folder, args.empty() || IsGameLevelsFolder(folder));
    } catch (const LevelFolderError& error) {
        throw UsageError(error.what());
    }

    // Collects distinct names for the count: three problems in two files end as "3 problems in 2
    // files".
    std::set<std::string> files;
    for (const LevelProblem& problem : report.problems) {
        io.out << OneLine((folder / problem.file).string() + ": " + problem.message) << '\n';
        files.insert(problem.file);
    }
    if (report.problems.empty()) {
        io.out << "checked " << report.levelFilesChecked
               << (report.levelFilesChecked == 1 ? " level file" : " level files") << " in "
               << OneLine(folder.string()) << ": no problems\n";
        return ExitCode::Ok;
    }
    io.err << "pellora3 check-levels: " << report.problems.size()
           << (report.problems.size() == 1 ? " problem in " : " problems in ") << files.size()
           << (files.size() == 1 ? " file\n" : " files\n");
    return ExitCode::Failure;
}

}  // namespace pellora
