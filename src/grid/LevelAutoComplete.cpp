/*
 * Hands a level's rows back exactly as they were passed in.
 */
#include "grid/LevelAutoComplete.h"

namespace pellora {

std::vector<CellsRow> LevelAutoComplete::AutoComplete(std::vector<CellsRow> level) { return level; }

}  // namespace pellora
