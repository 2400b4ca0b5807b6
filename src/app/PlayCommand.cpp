#include "app/PlayCommand.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/ArgParse.h"

namespace pellora {

int RunPlayCommand(CommandArgs args, CommandIo& io) {
    const PlayOptions options = ParsePlayOptions(args);
    std::vector<PlayAction> actions;
    try {
        if (options.script == "-") {
            actions = ParsePlayScript(io.in);
        } else {
            std::error_code error;
            if (std::filesystem::is_directory(options.script, error))
                throw UsageError("the script '" + Printable(options.script) + "' is a folder, not a file");
            std::ifstream file(options.script, std::ios::binary);
            if (!file) throw UsageError("cannot read the script '" + Printable(options.script) + "'");
            actions = ParsePlayScript(file);
        }
    } catch (const PlayScriptError& e) {
        throw UsageError(ScriptName(options) + ", " + e.what());
    } catch (const PlayScriptSizeError& e) {
        throw UsageError(ScriptName(options) + ": " + e.what());
    } catch (const UsageError&) {
        throw;
    } catch (const std::runtime_error& e) {
        // Reading stopped half-way (an I/O error): the run failed, the command line was fine.
        throw std::runtime_error(ScriptName(options) + ": " + e.what());
    }
    return RunPlay(options, actions, io.out, io.err);
}

}  // namespace pellora
