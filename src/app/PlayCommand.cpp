#include "app/PlayCommand.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/ArgParse.h"
#include "platform/storage/FileIO.h"

namespace pellora {

int RunPlayCommand(CommandArgs args, CommandIo& io) {
    const PlayOptions options = ParsePlayOptions(args);
    std::vector<PlayAction> actions;
    try {
        if (options.script == "-") {
            actions = ParsePlayScript(io.in);
        } else {
            // Read whole through the storage layer: a FIFO or a device is refused, not waited on.
            std::string text, error;
            switch (FileIO::ReadText(options.script, text, error, MAX_PLAY_SCRIPT_BYTES)) {
                case ReadStatus::Missing:
                    throw UsageError("there is no script " + OneLine(options.script));
                case ReadStatus::Failed:
                    throw UsageError("cannot read the script: " + error);
                case ReadStatus::Ok:
                    break;
            }
            std::istringstream file(std::move(text));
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
