/*
 * Converts level records to JSON and back. Reading a text checks its size, parses it and walks the
 * tree with LevelParser, which tests types and number ranges before filling a LevelData. The first
 * thing that does not fit ends the read with a LevelFormatError naming the source and the place,
 * while unknown members are logged and skipped. Writing builds the same layout from a record, with
 * floats kept short but exact. Whether routes and towers make sense is not judged here.
 */
#include "level/LevelJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Printable.h"

namespace pellora {

// The base class is built before the members, so both strings are still whole when what() is put
// together and are moved from afterwards. The problem is also kept apart from the source, for
// callers that name the file themselves.
LevelFormatError::LevelFormatError(std::string source, std::string problem)
    : std::runtime_error(source + ": " + problem), _source(std::move(source)), _problem(std::move(problem)) {}

namespace {

// Shared by reading and writing so that the names cannot drift apart. Entry n belongs to Path(n +
// 1).
constexpr const char* PATH_NAMES[LevelData::PATHS_COUNT] = {"path1", "path2", "path3", "path4"};

// ---- writing ----

OrderedJson GridPositionJson(Vec2Int position) {
    OrderedJson json = OrderedJson::object();
    json["m_X"] = position.x;
    json["m_Y"] = position.y;
    return json;
}

// A float goes out as the double with the float's shortest decimal form, so that 0.1f is written
// "0.1" rather than "0.10000000149011612", and still reads back as the same float.
double WrittenNumber(float value) {
    // Room enough for a float in either branch: nine significant digits with sign, point and
    // exponent take about 15 characters.
    char text[32];
#if defined(__cpp_lib_to_chars)
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    // to_chars writes no terminating zero, so the end of the text has to come from written.ptr.
    auto read = std::from_chars(text, written.ptr, shortest);
    // Accepts the short form just when narrowing it gives the very same float, so saving and
    // loading a level does not shift its decorations.
    if (written.ec == std::errc() && read.ec == std::errc() && static_cast<float>(shortest) == value)
        return shortest;
#else
    // Standard libraries without floating-point to_chars (the browser build's): the fewest
    // significant digits that read back as the same float, which is what to_chars gives.
    for (int digits = 1; digits <= 9 && std::isfinite(value); ++digits) {
        // For the float nearest to one third, seven digits give 0.3333333, which reads back as
        // another float, and eight give 0.33333334, which fits. Nine digits are enough for any
        // finite float, hence the loop's limit.
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const double shortest = std::strtod(text, nullptr);
        if (static_cast<float>(shortest) == value) return shortest;
    }
#endif
    // Reached when no short form compares equal, as with NaN, which equals nothing. Widening a
    // float to double loses nothing.
    return static_cast<double>(value);
}

// ---- reading ----

std::string Found(const OrderedJson& value) {
    // Objects, arrays and strings are named by kind alone, since their content could make the
    // message as long as the file.
    switch (value.type()) {
        case OrderedJson::value_t::object:
            return "found an object";
        case OrderedJson::value_t::array:
            return "found an array";
        case OrderedJson::value_t::string:
            return "found a string";
        default:
            return "found " + value.dump();  // numbers, true/false, null: the value says it best
    }
}

// Unknown member names come straight from the file, so they pass through Printable before they
// reach a message or the log.
std::string Quoted(std::string_view name) { return "member \"" + Printable(name) + "\""; }

// Walks one parsed level text. "where" names the enclosing thing in the designer's terms
// ("row 3", "tower 2 position"); empty means the level itself. Positions count from 0, like rows.
class LevelParser {
public:
    // Copies the name, so the parser does not depend on the caller's buffer.
    explicit LevelParser(std::string_view source) : _source(source) {}

    // The order of the steps decides which problem is reported when a text has several, because
    // the first failure throws. All seven members are required: an unused route must be present as
    // an empty array.
    LevelData Read(const OrderedJson& root) const {
        if (!root.is_object()) Fail("", "the level must be a JSON object, " + Found(root));
        LevelData level;
        level.field = ReadField(Member(root, "field", ""));
        for (int32_t n = 0; n < LevelData::PATHS_COUNT; ++n) {
            const char* name = PATH_NAMES[n];
            const OrderedJson& path = ArrayMember(root, name, "");
            auto& route = level.Path(n + 1);
            route.reserve(path.size());
            for (size_t k = 0; k < path.size(); ++k) {
                // A route cell is a list element without a member name, so the same text serves as
                // the subject and as the place of its members: "path2 cell 4 must be an object",
                // or "path2 cell 4: member "m_X" is missing".
                std::string subject = std::string(name) + " cell " + std::to_string(k);
                route.push_back(ReadGridPosition(path[k], "", subject, subject));
            }
        }
        const OrderedJson& objects = ArrayMember(root, "objects", "");
        level.objects.reserve(objects.size());
        for (size_t k = 0; k < objects.size(); ++k) level.objects.push_back(ReadObject(objects[k], k));
        const OrderedJson& towers = ArrayMember(root, "towers", "");
        level.towers.reserve(towers.size());
        for (size_t k = 0; k < towers.size(); ++k) level.towers.push_back(ReadTower(towers[k], k));
        // Must list the same names as are read above; a member left out here would be read and
        // still be logged as ignored.
        WarnUnknown(root, {"field", "path1", "path2", "path3", "path4", "objects", "towers"}, "");
        return level;
    }

private:
    std::string _source;

    // Being noreturn lets the helpers go straight on after a failed test: Member may dereference
    // its iterator, and ReadInt needs no value for a wrong type.
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw LevelFormatError(_source, where.empty() ? problem : where + ": " + problem);
    }

    void WarnUnknown(const OrderedJson& object, std::initializer_list<std::string_view> known,
                     const std::string& where) const {
        // Walks with iterators because the key is needed, which a plain range loop over the values
        // does not give.
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool isKnown = false;
            for (auto name : known) isKnown = isKnown || it.key() == name;
            if (!isKnown)
                Log::Warning(_source + ": " + (where.empty() ? "" : where + ": ") + "unknown " +
                             Quoted(it.key()) + " ignored");
        }
    }

    // Returns a reference into the parsed tree, valid as long as the caller's root is. Looking the
    // name up with find allows a proper message when it is absent.
    const OrderedJson& Member(const OrderedJson& object, std::string_view name,
                              const std::string& where) const {
        auto it = object.find(name);
        if (it == object.end()) Fail(where, Quoted(name) + " is missing");
        return *it;
    }

    const OrderedJson& ArrayMember(const OrderedJson& object, std::string_view name,
                                   const std::string& where) const {
        const OrderedJson& value = Member(object, name, where);
        if (!value.is_array()) Fail(where, Quoted(name) + " must be an array, " + Found(value));
        return value;
    }

    void ExpectObject(const OrderedJson& value, const std::string& where, const std::string& subject) const {
        if (!value.is_object()) Fail(where, subject + " must be an object, " + Found(value));
    }

    // Accepts integers that fit 32 bits and refuses the rest instead of cutting them down. A
    // number written with a fraction, even 3.0, is parsed as floating point and fails as "must be
    // an integer".
    int32_t ReadInt(const OrderedJson& value, const std::string& where, const std::string& subject) const {
        constexpr int64_t lo = std::numeric_limits<int32_t>::min();
        constexpr int64_t hi = std::numeric_limits<int32_t>::max();
        bool fits = false;
        // Has to come first, because is_number_integer is true for unsigned values as well. Read
        // as int64_t, 18446744073709551615 would turn into -1 and pass the range test.
        if (value.is_number_unsigned()) {
            fits = value.get<uint64_t>() <= static_cast<uint64_t>(hi);
        } else if (value.is_number_integer()) {
            int64_t v = value.get<int64_t>();
            fits = v >= lo && v <= hi;
        } else {
            Fail(where, subject + " must be an integer, " + Found(value));
        }
        if (!fits)
            Fail(where, subject + " must be an integer from " + std::to_string(lo) + " to " +
                            std::to_string(hi) + ", " + Found(value));
        // Every value that gets here lies in the 32-bit range, so neither conversion changes it.
        return static_cast<int32_t>(value.get<int64_t>());
    }

    float ReadFloat(const OrderedJson& value, const std::string& where, const std::string& subject) const {
        if (!value.is_number()) Fail(where, subject + " must be a number, " + Found(value));
        double v = value.get<double>();
        // Converting a double beyond the float range is undefined, so 1e39 is refused before the
        // cast. Written as a negated <=, the test refuses NaN too, for which every such comparison
        // is false.
        if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
            Fail(where, subject + " is too large, " + Found(value));
        return static_cast<float>(v);
    }

    std::vector<CellsRow> ReadField(const OrderedJson& field) const {
        if (!field.is_array()) Fail("", Quoted("field") + " must be an array, " + Found(field));
        if (field.empty()) Fail("", Quoted("field") + " has no rows");
        // A cautious look at row 0, just to learn the width. The contains test is needed because
        // [] on a const object requires the key to exist. If row 0 is malformed, the width counts
        // as 0 here and the loop below reports what is wrong.
        const OrderedJson* first =
            field[0].is_object() && field[0].contains("cells") ? &field[0]["cells"] : nullptr;
        const size_t columns = first && first->is_array() ? first->size() : 0;
        // Stands before anything is allocated or read cell by cell. Limiting row 0 limits the
        // whole grid, since the loop refuses rows of another length.
        if (field.size() > static_cast<size_t>(LevelData::MAX_EDGE) ||
            columns > static_cast<size_t>(LevelData::MAX_EDGE))
            Fail("", LevelSizeProblem(columns, field.size()));
        std::vector<CellsRow> rows(field.size());
        for (size_t i = 0; i < field.size(); ++i) {
            std::string row = "row " + std::to_string(i);
            ExpectObject(field[i], "", row);
            const OrderedJson& cells = ArrayMember(field[i], "cells", row);
            if (i == 0 && cells.empty()) Fail("", "row 0 has no cells");
            // rows[0] is complete by the time row 1 is compared with it. Unlike CheckShape, which
            // lists all uneven rows, this stops at the first.
            if (i > 0 && cells.size() != rows[0].cells.size())
                Fail("", row + " has " + std::to_string(cells.size()) + " cells, row 0 has " +
                             std::to_string(rows[0].cells.size()));
            rows[i].cells.reserve(cells.size());
            for (size_t j = 0; j < cells.size(); ++j)
                rows[i].cells.push_back(ReadInt(cells[j], "", row + " cell " + std::to_string(j)));
            WarnUnknown(field[i], {"cells"}, row);
        }
        return rows;
    }

    // An integer pair: "where"/"subject" name the value itself, "inside" the place of its members.
    Vec2Int ReadGridPosition(const OrderedJson& value, const std::string& where, const std::string& subject,
                             const std::string& inside) const {
        // For tower 2 the value is described as "tower 2: member "position" must be an object",
        // while a fault within it reads "tower 2 position: member "m_X" is missing". That is why
        // both places are passed in.
        ExpectObject(value, where, subject);
        Vec2Int position;
        position.x = ReadInt(Member(value, "m_X", inside), inside, Quoted("m_X"));
        position.y = ReadInt(Member(value, "m_Y", inside), inside, Quoted("m_Y"));
        WarnUnknown(value, {"m_X", "m_Y"}, inside);
        return position;
    }

    // Decorations are placed in world units, so their position has float members x and y, unlike
    // the integer pair m_X and m_Y of grid cells. The type is kept as found, whatever its number.
    LevelObject ReadObject(const OrderedJson& value, size_t k) const {
        std::string subject = "object " + std::to_string(k);
        ExpectObject(value, "", subject);
        LevelObject object;
        const OrderedJson& position = Member(value, "position", subject);
        ExpectObject(position, subject, Quoted("position"));
        std::string inside = subject + " position";
        object.position.x = ReadFloat(Member(position, "x", inside), inside, Quoted("x"));
        object.position.y = ReadFloat(Member(position, "y", inside), inside, Quoted("y"));
        WarnUnknown(position, {"x", "y"}, inside);
        object.type = ReadInt(Member(value, "type", subject), subject, Quoted("type"));
        WarnUnknown(value, {"position", "type"}, subject);
        return object;
    }

    // The position is read as a grid cell but not compared with the grid: a tower outside the
    // field loads here and is reported by LevelChecker.
    TowerObject ReadTower(const OrderedJson& value, size_t k) const {
        std::string subject = "tower " + std::to_string(k);
        ExpectObject(value, "", subject);
        TowerObject tower;
        tower.position = ReadGridPosition(Member(value, "position", subject), subject, Quoted("position"),
                                          subject + " position");
        // Any integer is kept: which kinds a level may use is the checker's business, not the format's.
        tower.type =
            static_cast<TowerTypes>(ReadInt(Member(value, "type", subject), subject, Quoted("type")));
        WarnUnknown(value, {"position", "type"}, subject);
        return tower;
    }
};

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." becomes
// "not valid JSON at byte 5 (line 1, column 5): syntax error ...".
std::string ParseProblem(const nlohmann::json::parse_error& error) {
    std::string what = JsonErrorText(error);
    std::string where;
    // Starts as the full text, so if the library words its message differently, the designer still
    // gets all of it and loses just the neat position.
    std::string detail = what;
    constexpr std::string_view marker = "parse error";
    if (auto start = what.find(marker); start != std::string::npos) {
        auto colon = what.find(": ", start);
        if (colon != std::string::npos) {
            // Skips the colon and the space, leaving the explanation that follows the position.
            detail = what.substr(colon + 2);
            std::string position = what.substr(start + marker.size(), colon - start - marker.size());
            if (position.rfind(" at line ", 0) == 0) where = " (" + position.substr(4) + ")";
        }
    }
    return "not valid JSON at byte " + std::to_string(error.byte) + where + ": " + detail;
}

// Other reader failures ("number overflow parsing '1e400'").
std::string ReaderProblem(const nlohmann::json::exception& error) {
    return "not valid JSON: " + JsonErrorText(error);
}

}  // namespace

// Used by ReadField and by the checker's CheckShape, so an oversized level is described in the
// same words whether it came from a text or from memory. Columns come first in the arguments, rows
// second.
std::string LevelSizeProblem(size_t columns, size_t rows) {
    const std::string most = std::to_string(LevelData::MAX_EDGE);
    return "the level is " + std::to_string(columns) + " columns by " + std::to_string(rows) +
           " rows: a level is at most " + most + " by " + most + ", as the editor makes them";
}

// Writes the record as it stands: apart from non-finite positions nothing is refused, so uneven
// rows or an empty field go out too, and LevelParser would reject them on the way back.
OrderedJson LevelDataToJson(const LevelData& levelData) {
    OrderedJson root = OrderedJson::object();
    OrderedJson field = OrderedJson::array();
    for (const auto& row : levelData.field) {
        OrderedJson cells = OrderedJson::object();
        cells["cells"] = OrderedJson(row.cells);
        field.push_back(std::move(cells));
    }
    root["field"] = std::move(field);
    for (int32_t n = 0; n < LevelData::PATHS_COUNT; ++n) {
        OrderedJson path = OrderedJson::array();
        // An empty route still gives an empty array, which the reader requires.
        for (const auto& cell : levelData.Path(n + 1)) path.push_back(GridPositionJson(cell));
        root[PATH_NAMES[n]] = std::move(path);
    }
    OrderedJson objects = OrderedJson::array();
    for (size_t k = 0; k < levelData.objects.size(); ++k) {
        const auto& object = levelData.objects[k];
        // JSON has no way to write NaN or infinity. The library would put null in their place, and
        // ReadFloat refuses null, so the saved level could not be opened again.
        if (!std::isfinite(object.position.x) || !std::isfinite(object.position.y))
            throw std::invalid_argument("object " + std::to_string(k) + " position is not a finite number");
        OrderedJson position = OrderedJson::object();
        position["x"] = WrittenNumber(object.position.x);
        position["y"] = WrittenNumber(object.position.y);
        OrderedJson entry = OrderedJson::object();
        entry["position"] = std::move(position);
        entry["type"] = object.type;
        objects.push_back(std::move(entry));
    }
    root["objects"] = std::move(objects);
    OrderedJson towers = OrderedJson::array();
    for (const auto& tower : levelData.towers) {
        OrderedJson entry = OrderedJson::object();
        entry["position"] = GridPositionJson(tower.position);
        // The plain number of the kind, which ReadTower casts back; a kind outside the enum's
        // names survives the round trip.
        entry["type"] = static_cast<int32_t>(tower.type);
        towers.push_back(std::move(entry));
    }
    root["towers"] = std::move(towers);
    return root;
}

// dump without an indent gives compact text on a single line.
std::string LevelDataToJsonText(const LevelData& levelData) { return LevelDataToJson(levelData).dump(); }

// For JSON that is parsed already. The text size limit does not apply on this way in, but the grid
// limits in ReadField do.
LevelData LevelDataFromJson(const OrderedJson& json, std::string_view sourceName) {
    return LevelParser(sourceName).Read(json);
}

LevelData LevelDataFromJsonText(std::string_view text, std::string_view sourceName) {
    // Tested before parsing, because the parsed tree takes far more memory than the text. A text
    // of exactly 4194304 bytes is still accepted.
    if (text.size() > LevelData::MAX_TEXT_BYTES)
        throw LevelFormatError(std::string(sourceName), "the text is " + std::to_string(text.size()) +
                                                            " bytes: a level file is at most " +
                                                            std::to_string(LevelData::MAX_TEXT_BYTES) +
                                                            " bytes");
    OrderedJson json;
    try {
        json = OrderedJson::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // parse_error derives from the library's general exception, so its handler must come
        // first, or the byte position would be lost.
        throw LevelFormatError(std::string(sourceName), ParseProblem(error));
    } catch (const nlohmann::json::exception& error) {
        // Takes what is not a syntax error, such as a number too large for a double. Callers
        // therefore need to catch just LevelFormatError for a bad text.
        throw LevelFormatError(std::string(sourceName), ReaderProblem(error));
    }
    // The parser's references point into json, which lives until the record has been built; the
    // record holds its own values.
    return LevelDataFromJson(json, sourceName);
}

}  // namespace pellora
