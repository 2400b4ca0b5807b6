/*
 * Parses the editor's arguments on top of the game's option parser and opens the window in editor
 * mode. Options the editor does not take are refused before the window opens.
 */
#include "app/EditorCommand.h"

#include <vector>

#include "app/ArgParse.h"
#include "app/WindowGame.h"

namespace pellora {

GameOptions ParseEditorOptions(CommandArgs args) {
    std::optional<int32_t> level;
    if (!args.empty() && !LooksLikeOption(args.front())) {
        level = ParseLevelArgument(args.front());
        args = args.subspan(1);
    }
    GameOptions options = ParseGameOptions(args);
    if (options.level) throw UsageError("give the level to edit as the first argument, not with --level");
    if (options.fullscreen || options.dev || options.seed || options.help || options.version ||
        options.levelFile)
        throw UsageError(
            "the editor takes a level, --size, --out, --window, --data-dir, --lang, --mute and --verbose "
            "only");
    if (level && options.blankSize) throw UsageError("--size is for a blank level, not with a level to edit");
    // Set only after the check above, which takes any level already in options as one given with
    // --level.
    options.level = level;
    options.editor = true;
    return options;
}

int RunEditorCommand(CommandArgs args, CommandIo& io) { return RunWindowGame(ParseEditorOptions(args), io); }

}  // namespace pellora
