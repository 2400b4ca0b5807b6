#pragma once

// The names a level designer reads in the editor for the cell and tower codes ("Road", "Plot",
// "Start 2", "Rocket 3"), in the player's language; the program's own code names stay in the log.

#include <string>

#include "vocabulary/Enums.h"

namespace pellora {

// A tower code's kind name and level ("Laser 2"); a cell code's name; the number for any other code.
std::string EditorCaption(BlockType code);

}  // namespace pellora
