#pragma once

// How the generator writes level files and shows them for review. The files are the records the
// game reads, laid out one grid row per line so that a level reads like its map and diffs well.

#include <string>

#include "level/LevelData.h"

namespace pellora {

// The level file: the members in the order the game's serialiser writes them.
std::string LevelFileText(const LevelData& level);

// The level as a map, one character per cell: '#' road, 'A' to 'D' start points 1 to 4, 'E' the
// end point, 'o' a build cell, '.' ground, 's' 'r' 'l' 'u' a pre-placed Simple, Rocket, Laser or
// Upgrade tower, '*' a decoration, '?' any other code. A line of figures comes first.
std::string AsciiMap(const LevelData& level, const std::string& title);

}  // namespace pellora
