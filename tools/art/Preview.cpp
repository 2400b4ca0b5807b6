/*
 * Renders two pictures from a packed atlas: a labelled sheet of every catalog sprite, and a staged
 * game scene built on a level file. Both go through AtlasView, which finds a sprite by name,
 * copies its pixels out of the page, tints them and draws them centred. The scene is painted from
 * back to front: cells, decorations, markers, range, enemies, towers with their shots, effects,
 * build cursor and interface. Positions are worked out in cells and turned into pixels by one
 * helper, and the enemy positions collected on the way are what towers later aim at.
 */
#include "art/Preview.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "art/Painter.h"

namespace pellora::art {

namespace {

struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Looks sprites up in the atlas, as the game will.
class AtlasView {
public:
    // Only references are kept, so atlas and catalog must outlive the view. One index serves both
    // lists: rectangle i of the atlas has to belong to catalog entry i.
    AtlasView(const Atlas& atlas, const std::vector<SpriteSpec>& catalog)
        : _atlas(atlas), _catalog(catalog) {}

    // The reference points into the catalog; an unknown name throws ArtError.
    const SpriteSpec& SpriteOf(std::string_view name) const { return _catalog[Index(name)]; }

    // A copy of the sprite's pixels, multiplied by the tint (premultiplied, as cairo keeps them).
    Surface Pixels(std::string_view name, Rgba tint = {1, 1, 1, 1}) const {
        const PackedRect& r = _atlas.rects[Index(name)];
        cairo_surface_t* page = _atlas.pages[static_cast<size_t>(r.page)].get();
        Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height));
        // Pending drawing must reach the page's memory before its bytes are read directly.
        cairo_surface_flush(page);
        const unsigned char* src = cairo_image_surface_get_data(page);
        const int srcStride = cairo_image_surface_get_stride(page);
        unsigned char* dst = cairo_image_surface_get_data(out.get());
        const int dstStride = cairo_image_surface_get_stride(out.get());
        // The order follows the bytes of a 32-bit pixel on a little-endian machine: blue, green,
        // red, alpha. Colour factors include the tint's alpha because the stored colours are
        // already multiplied by theirs. White at alpha 0.5 therefore halves all four bytes.
        const double k[4] = {tint.b * tint.a, tint.g * tint.a, tint.r * tint.a, tint.a};
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                for (int c = 0; c < 4; ++c)
                    dst[y * dstStride + x * 4 + c] = static_cast<unsigned char>(
                        std::lround(src[(r.y + y) * srcStride + (r.x + x) * 4 + c] * k[c]));
        cairo_surface_mark_dirty(out.get());
        return out;
    }

    // Draws the sprite centred at (x, y), w x h in the context's units, turned by angle (radians).
    void Draw(cairo_t* cr, std::string_view name, double x, double y, double w, double h, double angle = 0,
              Rgba tint = {1, 1, 1, 1}) const {
        // Drawing from a separate copy keeps the scaling filter from picking up neighbouring
        // sprites on the page.
        Surface pixels = Pixels(name, tint);
        const int pw = cairo_image_surface_get_width(pixels.get()),
                  ph = cairo_image_surface_get_height(pixels.get());
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        // Scales from sprite pixels to the wanted size, so a sprite 128 pixels wide drawn 64 wide
        // gets 0.5. Atlas resolution thus does not affect the size in the picture.
        cairo_scale(cr, w / pw, h / ph);
        // Shifting by half the sprite puts its centre on the origin, so it turns about its middle.
        cairo_set_source_surface(cr, pixels.get(), -pw / 2.0, -ph / 2.0);
        // The filter belongs to the source pattern, so it can only be set once the surface has
        // become the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }

private:
    // A linear search in which the first match wins. A missing name throws, so a misspelt sprite
    // stops the picture instead of leaving a gap.
    size_t Index(std::string_view name) const {
        for (size_t i = 0; i < _catalog.size(); ++i)
            if (_catalog[i].name == name) return i;
        throw ArtError("no sprite named " + std::string(name));
    }

    const Atlas& _atlas;
    const std::vector<SpriteSpec>& _catalog;
};

void Checkerboard(cairo_t* cr, double x, double y, double w, double h, double square) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The clip trims the last squares. A box of 148 with squares of 12 needs 13 each way, and the
    // thirteenth shows only 4 pixels.
    cairo_clip(cr);
    for (int i = 0; i * square < w; ++i)
        for (int j = 0; j * square < h; ++j) {
            const double v = (i + j) % 2 ? 0.78 : 0.92;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * square, y + j * square, square, square);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void Label(cairo_t* cr, const std::string& text, double cx, double y, double size, Rgba color,
           bool bold = false) {
    ShowText(cr, text, cx, y, size, color, true, bold);
}

void OutlinedLabel(cairo_t* cr, const std::string& text, double x, double y, double size) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    SetColor(cr, Rgba::Hex(0x1d2330, 0.8));
    cairo_set_line_width(cr, size * 0.18);
    // The stroke goes first and the fill covers its inner half. At size 30 the line is 5.4 wide
    // and about 2.7 of it stays visible around the letters.
    cairo_stroke_preserve(cr);
    SetColor(cr, Rgba::Hex(0xffffff));
    cairo_fill(cr);
}

void Save(cairo_surface_t* surface, const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw ArtError("cannot write " + file.string() + ": " + cairo_status_to_string(status));
}

}  // namespace

void WriteContactSheet(const Atlas& atlas, const std::vector<SpriteSpec>& catalog,
                       const std::filesystem::path& file) {
    const AtlasView view(atlas, catalog);
    constexpr int COLUMNS = 10, CELL_W = 168, CELL_H = 186, BOX = 148;
    // Rounds up, so a partly filled last row still gets its space: 23 sprites take 3 rows.
    const int rows = static_cast<int>((catalog.size() + COLUMNS - 1) / COLUMNS);
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, COLUMNS * CELL_W, rows * CELL_H));
    Context cr(cairo_create(sheet.get()));
    cairo_set_source_rgb(cr.get(), 0.2, 0.22, 0.26);
    cairo_paint(cr.get());
    for (size_t i = 0; i < catalog.size(); ++i) {
        const SpriteSpec& s = catalog[i];
        // Remainder and whole quotient give column and row: sprite 23 is in column 3 of row 2, at
        // x = 504, y = 372.
        const double x = static_cast<double>(i % COLUMNS) * CELL_W,
                     y = static_cast<double>(i / COLUMNS) * CELL_H;
        Checkerboard(cr.get(), x + 10, y + 8, BOX, BOX, 12);
        // Large sprites shrink to the box with their proportions kept, while small ones stay at
        // their own size. One of 296 x 148 pixels gets 0.5.
        const double fit = std::min(1.0, std::min(BOX / static_cast<double>(s.PixelWidth()),
                                                  BOX / static_cast<double>(s.PixelHeight())));
        view.Draw(cr.get(), s.name, x + 10 + BOX / 2.0, y + 8 + BOX / 2.0, s.PixelWidth() * fit,
                  s.PixelHeight() * fit);
        Label(cr.get(), s.name, x + CELL_W / 2.0, y + CELL_H - 16, 11.5, Rgba::Hex(0xffffff));
    }
    Save(sheet.get(), file);
}

void WriteLevelMock(const Atlas& atlas, const std::vector<SpriteSpec>& catalog,
                    const std::filesystem::path& level, const std::filesystem::path& file) {
    std::ifstream in(level);
    if (!in) throw ArtError("cannot read the level " + level.string());
    nlohmann::json data;
    try {
        data = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        // JSON errors are rethrown as ArtError with the level's path, so callers have one kind of
        // error to handle.
        throw ArtError("the level " + level.string() + " is not JSON: " + e.what());
    }
    std::vector<std::vector<int>> field;
    std::vector<std::pair<int, int>> route;
    try {
        for (const auto& row : data.at("field")) field.push_back(row.at("cells").get<std::vector<int>>());
        // The route is optional; without it the picture has no start arrow, enemies or shots. Each
        // point is kept as row, then column, with m_X used as the row.
        if (data.contains("path1"))
            for (const auto& p : data.at("path1"))
                route.emplace_back(p.at("m_X").get<int>(), p.at("m_Y").get<int>());
    } catch (const nlohmann::json::exception& e) {
        throw ArtError("the level " + level.string() + " has no readable field: " + e.what());
    }
    if (field.empty() || field[0].empty())
        throw ArtError("the level " + level.string() + " has an empty field");

    const AtlasView view(atlas, catalog);
    // The first row sets the number of columns, and later lookups rely on it, so no other row may
    // be shorter.
    const int rows = static_cast<int>(field.size()), columns = static_cast<int>(field[0].size());
    constexpr double CELL = 64;  // pixels per world unit in the picture
    constexpr int MARGIN_TOP = 120, MARGIN_BOTTOM = 170, MARGIN_SIDE = 40;
    // Ten columns give 640 pixels of field plus 80 of margin, 720 in all.
    const int width = static_cast<int>(columns * CELL) + 2 * MARGIN_SIDE;
    const int height = static_cast<int>(rows * CELL) + MARGIN_TOP + MARGIN_BOTTOM;
    Surface shot(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    Context holder(cairo_create(shot.get()));
    cairo_t* cr = holder.get();

    // Beyond the level: border cells, as the builder frames a level.
    auto at = [&](double row, double column) {
        // Adding a half gives the centre of the cell: row 0, column 0 lies at (72, 152). Fractions
        // are allowed, which decorations and walking enemies use to stand between centres.
        return Pt{MARGIN_SIDE + (column + 0.5) * CELL, MARGIN_TOP + (row + 0.5) * CELL};
    };
    // The extra rows and columns reach past the margins, so no part of the picture's edge stays
    // unpainted.
    for (int r = -3; r < rows + 4; ++r)
        for (int c = -2; c < columns + 2; ++c) {
            const Pt p = at(r, c);
            const bool inside = r >= 0 && r < rows && c >= 0 && c < columns;
            const int code = inside ? field[static_cast<size_t>(r)][static_cast<size_t>(c)] : 3;
            // Start cells (10 to 13) and the end cell (20) get road beneath them, since their
            // markers are drawn on top later.
            const bool road = code == 1 || (code >= 10 && code <= 13) || code == 20;
            view.Draw(cr,
                      code == 3 ? "cell_border"
                      : road    ? "cell_road"
                                : "cell_ground",
                      p.x, p.y, CELL, CELL);
        }
    auto cell = [&](int r, int c) {
        // Anything off the field answers -1, which matches no cell code, so neighbours can be
        // tested without checking bounds.
        return r >= 0 && r < rows && c >= 0 && c < columns
                   ? field[static_cast<size_t>(r)][static_cast<size_t>(c)]
                   : -1;
    };

    // Decorations on some of the closed ground, picked the same way every time.
    Rng rng(99);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (cell(r, c) == 2 && rng.Uniform(0, 1) < 0.3) {
                // Cutting off the fraction gives 1 up to DECORATION_KINDS.
                const int code = 1 + static_cast<int>(rng.Uniform(0, DECORATION_KINDS));
                const std::string name = DecorationSprite(std::min(code, DECORATION_KINDS));
                const SpriteSpec& s = view.SpriteOf(name);
                const Pt p = at(r + rng.Uniform(-0.15, 0.15), c + rng.Uniform(-0.15, 0.15));
                view.Draw(cr, name, p.x, p.y, s.width * CELL, s.height * CELL);
            }

    // Markers.
    auto facing = [](int dr, int dc) {
        // Zero points up and angles grow clockwise, matching how Draw turns a sprite. A step one
        // column to the right gives a quarter turn, a step one row down a half turn.
        return std::atan2(static_cast<double>(dc), static_cast<double>(-dr));
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const Pt p = at(r, c);
            if (cell(r, c) == 20) view.Draw(cr, "end_point", p.x, p.y, CELL, CELL);
            if (cell(r, c) >= 10 && cell(r, c) <= 13) {
                view.Draw(cr, "start_point", p.x, p.y, CELL, CELL);
                // The arrow sits on the route's first point and takes its direction from the step
                // between the start cell and that point.
                if (!route.empty()) {
                    const Pt a = at(route[0].first, route[0].second);
                    view.Draw(cr, "start_arrow", a.x, a.y, 0.6 * CELL, 0.6 * CELL,
                              facing(route[0].first - r, route[0].second - c));
                }
            }
        }

    // A few towers on free ground beside the road, the laser one selected with its range.
    struct Placed {
        int kind;
        int r, c;
    };
    std::vector<Placed> towers;
    // Kinds are handed out in the order of placing, so the third tower is the laser and the fifth
    // repeats the first kind.
    const int wanted[] = {1, 2, 3, 4, 1};
    for (int r = 0; r < rows && towers.size() < 5; ++r)
        for (int c = 0; c < columns && towers.size() < 5; ++c) {
            if (cell(r, c) != 0) continue;
            const bool byRoad =
                cell(r - 1, c) == 1 || cell(r + 1, c) == 1 || cell(r, c - 1) == 1 || cell(r, c + 1) == 1;
            // Rows and columns apart must add up to at least 4. With no towers yet the test holds,
            // so the first cell beside a road is accepted.
            const bool apart = std::all_of(towers.begin(), towers.end(), [&](const Placed& t) {
                return std::abs(t.r - r) + std::abs(t.c - c) > 3;
            });
            // The count before the insertion picks the next kind.
            if (byRoad && apart) towers.push_back({wanted[towers.size()], r, c});
        }
    const char* kinds[] = {"simple", "rocket", "laser", "upgrade"};
    // Index 2 exists only once three towers were placed. The range is five cells across and is
    // drawn now so that enemies and towers lie over it.
    if (towers.size() > 2) {
        const Pt p = at(towers[2].r, towers[2].c);
        view.Draw(cr, "range_square", p.x, p.y, 5 * CELL, 5 * CELL, 0, Rgba::Hex(0xffffff, 0.18));
    }

    // Enemies along the route, facing the way they walk, with health bars.
    struct Walker {
        const char* sprite;
        double size;
        double along;  // index into the route
        double health;
    };
    const Walker walkers[] = {{"enemy_normal", 0.6, 3.5, 1.0},
                              {"enemy_fast", 0.5, 6.2, 0.7},
                              {"enemy_strong_slow", 0.9, 10.0, 0.9},
                              {"enemy_fast_and_strong", 0.75, 14.0, 0.5},
                              {"enemy_route", 0.45, 18.5, 1.0}};
    // Filled in the order of walkers, so it holds either nothing or one position for each of them;
    // the effects below depend on these indices.
    std::vector<Pt> enemyAt;
    if (route.size() > 1) {
        for (const Walker& w : walkers) {
            // The whole part of along picks a segment and the rest is the way along it: 3.5 is
            // halfway from point 3 to point 4. On a route of 8 points, 10.0 is held to segment 6
            // with f = 1, the last point. The subtraction needs the two points checked above, as
            // the size is unsigned.
            const size_t i = std::min(static_cast<size_t>(w.along), route.size() - 2);
            const double f = std::min(1.0, w.along - static_cast<double>(i));
            const auto [r0, c0] = route[i];
            const auto [r1, c1] = route[i + 1];
            const Pt p = at(r0 + (r1 - r0) * f, c0 + (c1 - c0) * f);
            enemyAt.push_back(p);
            view.Draw(cr, w.sprite, p.x, p.y, w.size * CELL, w.size * CELL, facing(r1 - r0, c1 - c0));
            const double barY = p.y - (w.size * 0.5 + 0.12) * CELL;
            view.Draw(cr, "health_bar_back", p.x, barY, 0.6 * CELL, 0.07 * CELL);
            const double bw = 0.6 * CELL * w.health;
            // Draw centres its sprite, so the centre moves to keep the left end fixed. At health
            // 0.7 the bar is 26.88 of 38.4 pixels wide and its centre lies 5.76 left of the enemy.
            view.Draw(cr, "health_bar", p.x - 0.3 * CELL + bw / 2, barY, bw, 0.07 * CELL, 0,
                      Rgba::Hex(0x4cd964));
        }
    }

    for (size_t t = 0; t < towers.size(); ++t) {
        const Pt p = at(towers[t].r, towers[t].c);
        const std::string kind = kinds[towers[t].kind - 1];
        double angle = 0;
        if (!enemyAt.empty()) {
            // Targets go round by tower index, so there may be more towers than enemies. The shots
            // below use the same expression and so hit what the head points at.
            const Pt e = enemyAt[t % enemyAt.size()];
            // The same convention as facing, but from pixel offsets, where up is negative y.
            angle = std::atan2(e.x - p.x, -(e.y - p.y));
        }
        view.Draw(cr, "tower_" + kind + "_base", p.x, p.y, 0.9 * CELL, 0.9 * CELL);
        const SpriteSpec& head = view.SpriteOf("tower_" + kind + "_head");
        // Kind 4 does not aim; its head has a fixed turn.
        view.Draw(cr, "tower_" + kind + "_head", p.x, p.y, head.width * CELL, head.height * CELL,
                  towers[t].kind == 4 ? 0.3 : angle);
        OutlinedLabel(cr, "1", p.x + 0.22 * CELL, p.y + 0.4 * CELL, 13);
        if (!enemyAt.empty() && towers[t].kind == 3) {  // the laser's beam
            const Pt e = enemyAt[t % enemyAt.size()];
            cairo_move_to(cr, p.x, p.y);
            cairo_line_to(cr, e.x, e.y);
            SetColor(cr, Rgba::Hex(0xff4d6a));
            cairo_set_line_width(cr, 0.1 * CELL);
            cairo_stroke(cr);
        }
        if (!enemyAt.empty() && towers[t].kind == 1) {
            const Pt e = enemyAt[t % enemyAt.size()];
            view.Draw(cr, "bullet_simple", p.x + (e.x - p.x) * 0.5, p.y + (e.y - p.y) * 0.5, 0.15 * CELL,
                      0.15 * CELL);
            view.Draw(cr, "enemy_hit", e.x, e.y, 0.5 * CELL, 0.5 * CELL);
        }
        if (!enemyAt.empty() && towers[t].kind == 2) {
            const Pt e = enemyAt[t % enemyAt.size()];
            // The rocket is 40 percent of the way, lifted by 0.3 of a cell and turned further than
            // the head, as if flying an arc.
            view.Draw(cr, "bullet_rocket", p.x + (e.x - p.x) * 0.4, p.y + (e.y - p.y) * 0.4 - 0.3 * CELL,
                      0.18 * CELL, 0.36 * CELL, angle + 0.6);
        }
    }
    // One test covers the three indices used here, the highest being 3.
    if (enemyAt.size() > 3) {
        view.Draw(cr, "rocket_explosion", enemyAt[3].x, enemyAt[3].y, 2 * CELL, 2 * CELL);
        view.Draw(cr, "crystal", enemyAt[1].x + 0.6 * CELL, enemyAt[1].y + 0.2 * CELL, 0.55 * CELL,
                  0.55 * CELL);
        view.Draw(cr, "enemy_death", enemyAt[0].x - 0.9 * CELL, enemyAt[0].y, 0.9 * CELL, 0.9 * CELL);
    }

    // The build cursor over a free cell, with its range.
    for (int r = rows - 1; r >= 0; --r) {
        int c = columns - 1;
        while (c >= 0 && cell(r, c) != 0) --c;
        // Rows are tried from the bottom and each from its right end; a row without a cell of code
        // 0 is passed over, and the break after drawing leaves a single cursor.
        if (c < 0) continue;
        const Pt p = at(r, c);
        view.Draw(cr, "range_circle", p.x, p.y, 3 * CELL, 3 * CELL, 0, Rgba{1, 1, 1, 0.35});
        view.Draw(cr, "cursor_cell", p.x, p.y, CELL, CELL, 0, Rgba::Hex(0x6fe36f));
        // Raised and slightly transparent, so the tower to be built appears to hover over its
        // cell.
        view.Draw(cr, "tower_rocket_base", p.x, p.y - 0.3 * CELL, CELL, CELL, 0, Rgba{1, 1, 1, 0.8});
        break;
    }

    // The interface, at the canvas scale a screen this tall would use.
    const double ui = height / 720.0;
    const char* counters[][2] = {{"ui_icon_gold", "120"}, {"ui_icon_lives", "20"}, {"ui_icon_waves", "3/15"}};
    for (int i = 0; i < 3; ++i) {
        // A margin of 12 plus half of the 40-unit icon gives the first centre at 32; the others
        // follow at 80 and 128.
        const double y = (12 + 20 + 48 * i) * ui;
        view.Draw(cr, counters[i][0], (12 + 20) * ui, y, 40 * ui, 40 * ui);
        OutlinedLabel(cr, counters[i][1], (12 + 50) * ui, y + 11 * ui, 30 * ui);
    }
    view.Draw(cr, "ui_pause", width - (12 + 40) * ui, (12 + 40) * ui, 80 * ui, 80 * ui);
    // Counted from the right edge: margin 12, the pause button's 80, a gap of 12, then half of
    // this button's 104.
    view.Draw(cr, "ui_speed_2", width - (24 + 80 + 52) * ui, (12 + 40) * ui, 104 * ui, 80 * ui);
    const double barTop = height - 150 * ui;
    cairo_rectangle(cr, 0, barTop, width, 150 * ui);
    SetColor(cr, Rgba::Hex(0x10182a, 0.55));
    cairo_fill(cr);
    const int prices[] = {50, 100, 150, 200};
    for (int k = 0; k < 4; ++k) {
        // Buttons are 116 wide and 126 apart, which leaves gaps of 10; the centres lie at 70, 196,
        // 322 and 448.
        const double x = (12 + 126 * k + 58) * ui, y = height - (12 + 58) * ui;
        // The fourth button shows the locked state: darkened to 45 percent, with a lock where the
        // others have a price.
        const Rgba dim = k == 3 ? Rgba{0.45, 0.45, 0.45, 1} : Rgba{1, 1, 1, 1};
        view.Draw(cr, "ui_tower_button", x, y, 116 * ui, 116 * ui, 0, dim);
        view.Draw(cr, std::string("tower_") + kinds[k] + "_base", x, y - 12 * ui, 80 * ui, 80 * ui, 0, dim);
        if (k == 3)
            view.Draw(cr, "ui_lock", x, y, 56 * ui, 56 * ui);
        else
            OutlinedLabel(cr, std::to_string(prices[k]), x - 20 * ui, y + 50 * ui, 24 * ui);
    }
    const double ax = width - (12 + 58) * ui, ay = height - (12 + 58) * ui;
    view.Draw(cr, "ui_ability_button", ax, ay, 116 * ui, 116 * ui);
    view.Draw(cr, "ui_icon_lightning", ax, ay - 12 * ui, 76 * ui, 76 * ui);
    OutlinedLabel(cr, "25", ax - 14 * ui, ay + 50 * ui, 24 * ui);
    view.Draw(cr, "crystal", ax - 40 * ui, ay - 80 * ui, 32 * ui, 32 * ui);
    OutlinedLabel(cr, "7", ax - 18 * ui, ay - 70 * ui, 28 * ui);
    // Shares its x with the first tower button and sits above the bar, over that button.
    view.Draw(cr, "ui_tutorial_hand", (12 + 58) * ui, barTop - 50 * ui, 90 * ui, 90 * ui);
    Save(shot.get(), file);
}

}  // namespace pellora::art
