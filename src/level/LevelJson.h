#pragma once

// The level file encoding. A level record is one JSON object with the members field, path1 ..
// path4, objects and towers, in that order; grid positions are {"m_X": row, "m_Y": column},
// decoration positions {"x": .., "y": ..}, enumerations plain integers. The editor writes it
// compact (no line breaks); reading accepts any JSON whitespace.
//
// Reading checks the shape only (members present, of the right JSON type, rows of equal length,
// at least one cell): that is what the builder cannot survive. Whether routes and towers make
// sense on the grid is for the level checker to say.

#include <stdexcept>
#include <string>
#include <string_view>

#include "level/LevelData.h"
#include "platform/storage/Json.h"

namespace pellora {

// A level text that cannot be read as a level record. what() is "<source>: <problem>", for
// example "Levels/12: row 3 has 14 cells, row 0 has 15".
class LevelFormatError : public std::runtime_error {
public:
    LevelFormatError(std::string source, std::string problem);

    const std::string& Source() const { return _source; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _source;
    std::string _problem;
};

// What the reader and the checker say of a level larger than LevelData::MAX_EDGE a side.
std::string LevelSizeProblem(size_t columns, size_t rows);

// The record as a JSON value with its members in file order. std::invalid_argument when a
// decoration position is not a finite number (it would be written as null and never read back).
OrderedJson LevelDataToJson(const LevelData& levelData);
// The compact text the editor writes.
std::string LevelDataToJsonText(const LevelData& levelData);

// sourceName only appears in error messages ("Levels/7", or a file path). Unknown members are
// ignored with a warning in the log, so that a newer file still loads.
LevelData LevelDataFromJson(const OrderedJson& json, std::string_view sourceName);
// Also LevelFormatError when the text is not JSON at all, naming the byte, line and column, and
// when it is longer than LevelData::MAX_TEXT_BYTES or its field larger than LevelData::MAX_EDGE a
// side (refused before the cells are read).
LevelData LevelDataFromJsonText(std::string_view text, std::string_view sourceName);

}  // namespace pellora
