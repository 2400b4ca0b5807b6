/*
 * Turns two bot runs into one PNG line chart. Both runs are first read into maps from level to
 * result, before any drawing, so unusable input stops the work early. X and Y then convert a level
 * and a count of lives into pixels; bands, grid and lines go through them and so stay aligned.
 * Later drawing covers earlier drawing, so the order goes from white background over bands and
 * grid to the lines and the legend.
 */
#include "art/LivesChart.h"

#include <cairo.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "art/ArtGenerator.h"
#include "art/Painter.h"
#include "art/WorldLooks.h"

namespace pellora::art {

namespace {

constexpr int LEVELS = 100;
constexpr int MAX_LIVES = 20;
constexpr double WIDTH = 1200, HEIGHT = 520;
constexpr double LEFT = 70, RIGHT = 30, TOP = 60, BOTTOM = 70;
const char* const WORLD_NAMES[] = {"Green Vale", "Amber Dunes", "Mistwood Marsh", "Frost Reach",
                                   "Ember Wastes"};

struct Result {
    bool won = false;
    int lives = 0;
};

// Level -> result, from the lines of a bot run (wave lines and other levels are passed over).
std::map<int, Result> ReadResults(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw ArtError("cannot read " + path.string());
    std::map<int, Result> results;
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a line that is not JSON gives a discarded value. That is not
        // an object, so the next test skips it.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("won") || !j.contains("level")) continue;
        const int level = j.value("level", 0);
        if (level < 1 || level > LEVELS) continue;
        // A level that appears again replaces its earlier result, so the last line wins. Negative
        // lives count as 0.
        results[level] = {j.value("won", false), std::max(0, j.value("lives", 0))};
    }
    if (results.empty()) throw ArtError(path.string() + " holds no campaign results");
    return results;
}

// The half step puts a level in the middle of its slot. The plot is 1100 pixels wide, 11 per
// level, so level 1 lies at 75.5 and level 100 at 1164.5.
double X(int level) { return LEFT + (WIDTH - LEFT - RIGHT) * (level - 0.5) / LEVELS; }
// Pixels count downwards, so the share of lives is subtracted from 1: 0 lives give 450, 10 give
// 255 and 20 give 60.
double Y(int lives) { return TOP + (HEIGHT - TOP - BOTTOM) * (1.0 - static_cast<double>(lives) / MAX_LIVES); }

void Text(cairo_t* cr, const std::string& text, double x, double y, double size, Rgba color, bool centred,
          bool bold = false) {
    ShowText(cr, text, x, y, size, color, centred, bold);
}

void Series(cairo_t* cr, const std::map<int, Result>& results, Rgba color) {
    cairo_new_path(cr);
    // The map is sorted by level, so the line runs left to right. A level without a result is
    // bridged by a straight segment.
    for (const auto& [level, r] : results) {
        if (level == results.begin()->first)
            cairo_move_to(cr, X(level), Y(r.lives));
        else
            cairo_line_to(cr, X(level), Y(r.lives));
    }
    SetColor(cr, color);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (const auto& [level, r] : results) {
        const double x = X(level), y = Y(r.lives);
        // FillSolid keeps its path, so without this reset each marker would be drawn again along
        // with the next one.
        cairo_new_path(cr);
        if (r.won) {
            Circle(cr, x, y, 3.2);
            FillSolid(cr, color);
        } else {  // a loss: a cross on the floor
            cairo_move_to(cr, x - 4, y - 4);
            cairo_line_to(cr, x + 4, y + 4);
            cairo_move_to(cr, x + 4, y - 4);
            cairo_line_to(cr, x - 4, y + 4);
            SetColor(cr, color);
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
        }
    }
}

}  // namespace

void WriteLivesChart(const std::filesystem::path& expert, const std::filesystem::path& beginner,
                     const std::filesystem::path& file) {
    const std::map<int, Result> a = ReadResults(expert), b = ReadResults(beginner);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(WIDTH), static_cast<int>(HEIGHT)),
        cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    SetColor(cr, Rgba::Hex(0xffffff));
    cairo_paint(cr);
    // The worlds as bands in their own ground colour.
    for (int w = 0; w < 5; ++w) {
        // Half a slot is added on both sides so that neighbouring bands touch: the first runs from
        // 70 to 290, the second starts at 290.
        const double x0 = X(w * 20 + 1) - (X(2) - X(1)) / 2, x1 = X(w * 20 + 20) + (X(2) - X(1)) / 2;
        cairo_rectangle(cr, x0, TOP, x1 - x0, HEIGHT - TOP - BOTTOM);
        SetColor(cr, WorldLooks()[static_cast<size_t>(w)].ground.WithAlpha(0.28));
        cairo_fill(cr);
        Text(cr, WORLD_NAMES[w], (x0 + x1) / 2, TOP - 12, 15, Rgba::Hex(0x1d2330), true, true);
    }
    // Grid: lives 0 to 20, the two- and three-star marks.
    for (int lives = 0; lives <= MAX_LIVES; lives += 5) {
        cairo_move_to(cr, LEFT, Y(lives));
        cairo_line_to(cr, WIDTH - RIGHT, Y(lives));
        SetColor(cr, Rgba::Hex(0x1d2330, lives == 0 ? 0.6 : 0.15));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        Text(cr, std::to_string(lives), LEFT - 12, Y(lives) + 5, 13, Rgba::Hex(0x1d2330), true);
    }
    for (int lives : {10, 19}) {
        const double dashes[] = {6, 4};
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_move_to(cr, LEFT, Y(lives));
        cairo_line_to(cr, WIDTH - RIGHT, Y(lives));
        SetColor(cr, Rgba::Hex(0xb8860b, 0.6));
        cairo_stroke(cr);
        // The dash pattern stays set on the context, so it must be cleared or the lines of both
        // series would be dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
        Text(cr, lives == 10 ? "2 stars" : "3 stars", WIDTH - RIGHT - 50, Y(lives) - 4, 11,
             Rgba::Hex(0x8a6408), false);
    }
    for (int level = 10; level <= LEVELS; level += 10)
        Text(cr, std::to_string(level), X(level), HEIGHT - BOTTOM + 18, 12, Rgba::Hex(0x1d2330), true);
    Text(cr, "level", (LEFT + WIDTH - RIGHT) / 2, HEIGHT - BOTTOM + 38, 13, Rgba::Hex(0x1d2330), true);
    Text(cr, "lives", 14, TOP - 30, 13, Rgba::Hex(0x1d2330), false);

    const Rgba expertColor = Rgba::Hex(0x2563eb), beginnerColor = Rgba::Hex(0xe8590c);
    // The beginner goes first, so the expert's line lies on top where the two cross.
    Series(cr, b, beginnerColor);
    Series(cr, a, expertColor);
    // Legend.
    const double ly = HEIGHT - 16;
    for (const auto& [label, color, x] :
         {std::tuple{"expert", expertColor, LEFT}, std::tuple{"beginner", beginnerColor, LEFT + 140.0}}) {
        cairo_new_path(cr);
        Circle(cr, x + 6, ly - 5, 5);
        FillSolid(cr, color);
        Text(cr, label, x + 16, ly, 14, Rgba::Hex(0x1d2330), false);
    }
    Text(cr, "a cross: the level was lost", LEFT + 300, ly, 14, Rgba::Hex(0x1d2330), false);
    cairo_destroy(cr);
    // A bare file name has an empty parent path; the current folder takes its place.
    std::filesystem::create_directories(file.parent_path().empty() ? "." : file.parent_path());
    if (cairo_surface_write_to_png(surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw ArtError("cannot write " + file.string());
}

}  // namespace pellora::art
