/*
 * Turns a level into two kinds of text: JSON for its file and a character map for people.
 * LevelFileText writes the field itself, one line per grid row, and passes the routes, objects and
 * towers to WriteList, which handles brackets and commas. AsciiMap draws the field through
 * CellChar first, then lays the towers and last the decorations over it; that order decides what
 * shows where they overlap. A tower's grid position is row first: x picks the row and y the
 * column.
 */
#include "levelgen/LevelText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "vocabulary/Enums.h"

namespace pellora {

namespace {

// The shortest text that reads back as the same float: 0.3f is "0.3", not "0.30000001192092896".
std::string Number(float value) {
    // to_chars adds no terminating zero, so the string must end at the pointer it returns.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string GridPosition(Vec2Int p) {
    return "{\"m_X\": " + std::to_string(p.x) + ", \"m_Y\": " + std::to_string(p.y) + "}";
}

// The separator goes before each item, so the first has none, and an empty list closes at once as
// []. JSON allows no comma after the final member, hence last.
template <typename Item, typename Write>
void WriteList(std::string& out, const char* name, const std::vector<Item>& items, Write write, bool last) {
    out += "  \"";
    out += name;
    out += "\": [";
    for (size_t k = 0; k < items.size(); ++k) {
        out += k == 0 ? "\n    " : ",\n    ";
        out += write(items[k]);
    }
    out += items.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}

// Go by the header's legend, not the enum names: None draws as the build cell 'o' and PlaceToBuild
// as ground '.', which code 3 shares.
char CellChar(int32_t code) {
    switch (code) {
        case static_cast<int32_t>(BlockType::None):
            return 'o';
        case static_cast<int32_t>(BlockType::Road):
            return '#';
        case static_cast<int32_t>(BlockType::PlaceToBuild):
            return '.';
        case 3:
            return '.';
        case static_cast<int32_t>(BlockType::EndPoint):
            return 'E';
        default:
            break;
    }
    if (code >= 10 && code <= 13) return static_cast<char>('A' + (code - 10));
    return '?';
}

}  // namespace

std::string LevelFileText(const LevelData& level) {
    std::string out = "{\n  \"field\": [\n";
    for (size_t r = 0; r < level.field.size(); ++r) {
        out += "    {\"cells\": [";
        const auto& cells = level.field[r].cells;
        for (size_t c = 0; c < cells.size(); ++c) {
            char text[16];
            // Padding to three places lines the columns up: 5 becomes two spaces and a 5. The
            // longest result, a comma, a space, 11 characters and the zero, fits in 16.
            std::snprintf(text, sizeof text, "%s%3d", c == 0 ? "" : ", ", cells[c]);
            out += text;
        }
        out += r + 1 < level.field.size() ? "]},\n" : "]}\n";
    }
    out += "  ],\n";
    for (int32_t n = 1; n <= LevelData::PATHS_COUNT; ++n) {
        std::string name = "path" + std::to_string(n);
        WriteList(out, name.c_str(), level.Path(n), GridPosition, false);
    }
    WriteList(
        out, "objects", level.objects,
        [](const LevelObject& o) {
            return "{\"position\": {\"x\": " + Number(o.position.x) + ", \"y\": " + Number(o.position.y) +
                   "}, \"type\": " + std::to_string(o.type) + "}";
        },
        false);
    WriteList(
        out, "towers", level.towers,
        [](const TowerObject& t) {
            return "{\"position\": " + GridPosition(t.position) +
                   ", \"type\": " + std::to_string(static_cast<int32_t>(t.type)) + "}";
        },
        true);
    out += "}\n";
    return out;
}

std::string AsciiMap(const LevelData& level, const std::string& title) {
    const int32_t height = level.Height();
    const int32_t width = level.Width();
    std::vector<std::string> rows(static_cast<size_t>(height));
    int32_t buildCells = 0;
    for (int32_t r = 0; r < height; ++r) {
        for (int32_t c = 0; c < width; ++c) {
            // A row shorter than the width is filled up with -1, which draws as '?', so the map
            // stays rectangular.
            int32_t code =
                c < static_cast<int32_t>(level.field[r].cells.size()) ? level.field[r].cells[c] : -1;
            buildCells += code == 0;
            rows[r] += CellChar(code);
        }
    }
    for (const TowerObject& tower : level.towers) {
        if (tower.position.x < 0 || tower.position.x >= height || tower.position.y < 0 ||
            tower.position.y >= width)
            continue;
        static constexpr char KINDS[] = "?srlu";
        int32_t kind = static_cast<int32_t>(tower.type);
        rows[tower.position.x][tower.position.y] = KINDS[kind >= 1 && kind <= 4 ? kind : 0];
        // A tower on a code 0 cell uses it up, so the cell leaves the free count.
        buildCells -= level.field[tower.position.x].cells[tower.position.y] == 0;
    }
    // floor, not a bare cast, keeps out objects just past the edge: at width 10 an x of -5.2 gives
    // -0.2, which floors to -1 but would cast to 0. Only '.' turns into '*', so roads and towers
    // stay visible.
    for (const LevelObject& object : level.objects) {
        // World x = column - width / 2 + 0.5, world y = height / 2 - row - 0.5.
        int32_t c = static_cast<int32_t>(std::floor(object.position.x + static_cast<float>(width) * 0.5f));
        int32_t r = static_cast<int32_t>(std::floor(static_cast<float>(height) * 0.5f - object.position.y));
        if (r >= 0 && r < height && c >= 0 && c < width && rows[r][c] == '.') rows[r][c] = '*';
    }

    std::string out = title + ": " + std::to_string(width) + " x " + std::to_string(height) + ", " +
                      std::to_string(buildCells) + " free build cells, " +
                      std::to_string(level.towers.size()) + " towers, " +
                      std::to_string(level.objects.size()) + " decorations; routes";
    for (int32_t n = 1; n <= LevelData::PATHS_COUNT; ++n)
        if (!level.Path(n).empty()) out += " " + std::to_string(level.Path(n).size());
    out += "\n";
    for (const std::string& row : rows) {
        out += "  ";
        for (size_t c = 0; c < row.size(); ++c) {
            out += row[c];
            if (c + 1 < row.size()) out += ' ';
        }
        out += "\n";
    }
    return out;
}

}  // namespace pellora
