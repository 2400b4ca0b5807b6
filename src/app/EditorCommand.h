#pragma once

// pellora3 editor [LEVEL] [--window WxH] [--data-dir DIR] [--lang en|ru]: the level editor in a
// window, on that level or on a blank one. It saves to the data folder's Resources/Levels/new.json.

#include "app/Command.h"
#include "app/GameOptions.h"

namespace pellora {

// Throws UsageError: a level that is not one of the game's, a game option the editor has no use
// for, anything unknown.
GameOptions ParseEditorOptions(CommandArgs args);

int RunEditorCommand(CommandArgs args, CommandIo& io);

}  // namespace pellora
