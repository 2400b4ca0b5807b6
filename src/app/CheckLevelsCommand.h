#pragma once

// pellora3 check-levels [DIR]: checks every level file of a folder (the game's own by default)
// and prints one line per problem, naming the file. Exit 0 when every file passes, 1 when any
// problem was found, 2 for a bad argument or a folder that is not there.

#include "app/Command.h"

namespace pellora {

int RunCheckLevelsCommand(CommandArgs args, CommandIo& io);

}  // namespace pellora
