// The field itself: ground, road and border cells, the start and end markers, the player's aids
// (cursors, range indicators, highlight) and the decorations.

#include <cmath>

#include "art/ArtCatalog.h"
#include "art/Painter.h"
#include "art/WorldLooks.h"

namespace pellora::art {

namespace {

const Rgba INK = Rgba::Hex(0x1d2330);

// Calls draw at the nine copies of a point so anything crossing a cell edge comes back in on the
// other side: cells tile without seams.
void Wrapped(double x, double y, const std::function<void(double, double)>& draw) {
    // A shape at x = 0.48 with radius 0.1 sticks out to 0.58; its copy at x = -0.52 paints the
    // missing strip, up to -0.42, at the left edge. One step to each side is enough as long as a
    // shape reaches less than a unit from its point.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) draw(x + dx, y + dy);
}

// The seed is fixed by the caller, so a tile comes out the same on each run, which the atlas
// relies on for identical files. Each value is drawn in a declaration of its own, because those
// run in written order, while the arguments of one call have no fixed order. One more draw in the
// loop would move all the later blades.
void Blades(cairo_t* cr, uint64_t seed, int count, Rgba dark, Rgba light) {
    Rng rng(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uniform(-0.5, 0.5), y = rng.Uniform(-0.5, 0.5);
        const double len = rng.Uniform(0.035, 0.07), lean = rng.Uniform(-0.025, 0.025);
        const bool lit = rng.Uniform(0, 1) < 0.45;
        // The nine copies gather in one path and share one stroke. y grows downwards, so the tip
        // at py - len is above the root: with len 0.07 and lean 0.025 it ends 0.07 up and 0.035 to
        // the side.
        Wrapped(x, y, [&](double px, double py) {
            cairo_move_to(cr, px, py);
            cairo_curve_to(cr, px + lean * 0.3, py - len * 0.5, px + lean, py - len * 0.8, px + lean * 1.4,
                           py - len);
        });
        SetColor(cr, lit ? light : dark);
        cairo_set_line_width(cr, 0.011);
        cairo_stroke(cr);
    }
}

// Odd rounds take a, even ones b. The colour fades to nothing at the radius, so a patch has no
// visible rim.
void Blotches(cairo_t* cr, uint64_t seed, int count, Rgba a, Rgba b) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uniform(-0.5, 0.5), y = rng.Uniform(-0.5, 0.5), r = rng.Uniform(0.12, 0.26);
        const Rgba c = i % 2 ? a : b;
        // Each copy is filled on its own because its gradient is centred on it; the path is
        // emptied first so that the copy before is not painted again.
        Wrapped(x, y, [&](double px, double py) {
            cairo_new_path(cr);
            Circle(cr, px, py, r);
            FillRadial(cr, {px, py}, r, c, c.WithAlpha(0), {px, py});
        });
        cairo_new_path(cr);
    }
}

void FillCell(cairo_t* cr, Rgba c) {
    cairo_rectangle(cr, -0.5, -0.5, 1, 1);
    SetColor(cr, c);
    cairo_fill(cr);
}

void BorderTile(cairo_t* cr, const WorldLook& look) {
    const Rgba hedge = look.hedge;
    FillCell(cr, hedge.Darker(0.2));
    Rng rng(31);
    for (int i = 0; i < 14; ++i) {
        const double x = rng.Uniform(-0.5, 0.5), y = rng.Uniform(-0.5, 0.5), r = rng.Uniform(0.13, 0.2);
        // Shifts the lit colour of each clump, from Lighter(0.10) to Lighter(0.30), so the hedge
        // does not look stamped.
        const double shade = rng.Uniform(-0.08, 0.12);
        Wrapped(x, y, [&](double px, double py) {
            cairo_new_path(cr);
            Circle(cr, px, py, r);
            FillRadial(cr, {px, py}, r, hedge.Lighter(0.18 + shade), hedge.Darker(0.25),
                       {px - r * 0.35, py - r * 0.45});
        });
        cairo_new_path(cr);
    }
    Rng leaves(37);
    for (int i = 0; i < 40; ++i) {
        const double x = leaves.Uniform(-0.5, 0.5), y = leaves.Uniform(-0.5, 0.5);
        Wrapped(x, y, [&](double px, double py) { Ellipse(cr, px, py, 0.018, 0.01, leaves.Uniform(0, PI)); });
        SetColor(cr, hedge.Lighter(0.35).WithAlpha(0.6));
        cairo_fill(cr);
    }
}

// --- markers ------------------------------------------------------------------------------------

void StartPoint(cairo_t* cr) {
    // A dark burrow ringed with stones; the enemies crawl out of it.
    auto hole = [](cairo_t* c) { Circle(c, 0, 0, 0.33); };
    // The shadow goes down first so that the hole covers its middle. The path is cleared
    // afterwards, as anything left in it would be filled along with the hole.
    SoftShadow(cr, hole, 0, 0.02, 0.06, 0.4);
    cairo_new_path(cr);
    hole(cr);
    FillRadial(cr, {0, 0}, 0.33, Rgba::Hex(0x120a1e), Rgba::Hex(0x4a2f63), {0.0, 0.05});
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {  // a swirl
        // Three arms a third of a turn apart. Each one turns by 2.4 radians while its radius grows
        // from 0.04 to 0.28, which keeps it inside the hole's 0.33.
        const double a0 = 2 * PI * i / 3;
        cairo_new_path(cr);
        for (int s = 0; s <= 20; ++s) {
            const double t = s / 20.0;
            const double a = a0 + t * 2.4;
            const double r = 0.04 + 0.24 * t;
            if (s == 0)
                cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
            else
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
        }
        SetColor(cr, Rgba::Hex(0xb07ee8, 0.55));
        cairo_set_line_width(cr, 0.03);
        cairo_stroke(cr);
    }
    Rng rng(5);
    // The stones' centres lie 0.37 out, just past the hole's rim at 0.33. The largest reaches 0.37
    // + 0.085 * 1.2 = 0.472, inside the cell's half unit.
    for (int i = 0; i < 11; ++i) {
        const double a = 2 * PI * i / 11;
        const double r = 0.37;
        const double sx = r * std::cos(a), sy = r * std::sin(a);
        const double size = rng.Uniform(0.065, 0.085);
        auto stone = [=](cairo_t* c) { Ellipse(c, sx, sy, size * 1.2, size, a); };
        Body(cr, stone, Rgba::Hex(0x9c9488).Lighter(rng.Uniform(-0.1, 0.1)),
             {.outline = 0.014, .shadow = 0.02, .light = 0.3, .dark = 0.25});
    }
}

void EndPoint(cairo_t* cr) {
    // The player's keep: a round stone tower with battlements and a banner.
    const Rgba stone = Rgba::Hex(0xa9b1bf);
    auto keep = [](cairo_t* c) { Circle(c, 0, 0, 0.36); };
    Body(cr, keep, stone, {.outline = 0.025, .shadow = 0.05, .light = 0.3, .dark = 0.25});
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * PI * i / 10;
        // The merlon is described once, at the top of the wall, and the canvas is turned by 36
        // degrees more each round. Without the save and restore the turns would add up.
        cairo_save(cr);
        cairo_rotate(cr, a);
        auto merlon = [](cairo_t* c) { RoundedRect(c, -0.06, -0.42, 0.12, 0.1, 0.02); };
        Body(cr, merlon, stone.Lighter(0.1), {.outline = 0.014, .shadow = 0.015});
        cairo_restore(cr);
    }
    Circle(cr, 0, 0, 0.27);  // the roof
    FillRadial(cr, {0, 0}, 0.27, Rgba::Hex(0x4f8fe6), Rgba::Hex(0x244f94), {-0.08, -0.1});
    Outline(cr, Rgba::Hex(0x17305c), 0.02);
    cairo_new_path(cr);
    // All eight seams go into one path and one stroke, so the half-transparent lines do not darken
    // where they meet in the centre.
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * PI * i / 8;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0.27 * std::cos(a), 0.27 * std::sin(a));
    }
    SetColor(cr, Rgba::Hex(0x17305c, 0.5));
    cairo_set_line_width(cr, 0.012);
    cairo_stroke(cr);
    // Flag on its pole in the middle.
    auto flag = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 0.0, -0.2);
        cairo_curve_to(c, 0.08, -0.23, 0.12, -0.16, 0.22, -0.18);
        cairo_line_to(c, 0.18, -0.11);
        cairo_line_to(c, 0.22, -0.04);
        cairo_curve_to(c, 0.12, -0.02, 0.08, -0.09, 0.0, -0.06);
        cairo_close_path(c);
    };
    Body(cr, flag, Rgba::Hex(0xe8413c), {.outline = 0.014, .shadow = 0.03});
    Circle(cr, 0, 0, 0.035);
    FillSolid(cr, Rgba::Hex(0xf2c230));
    Outline(cr, INK, 0.012);
    cairo_new_path(cr);
}

// Points up, as y grows downwards and the tip is at -0.25. AddFieldSprites() enlarges the drawing
// by 1.2.
void StartArrow(cairo_t* cr) {
    auto arrow = [](cairo_t* c) {
        Polygon(c, {{0, -0.25},
                    {0.22, -0.02},
                    {0.09, -0.02},
                    {0.09, 0.24},
                    {-0.09, 0.24},
                    {-0.09, -0.02},
                    {-0.22, -0.02}});
    };
    Body(cr, arrow, Rgba::Hex(0xffd84a),
         {.outline = 0.025, .shadow = 0.03, .light = 0.45, .dark = 0.15, .edge = 0.6});
    Gloss(cr, arrow, 0.4);
}

// --- aids ---------------------------------------------------------------------------------------

void CursorCell(cairo_t* cr) {
    // White, so the grid can tint it green or red.
    RoundedRect(cr, -0.46, -0.46, 0.92, 0.92, 0.1);
    FillSolid(cr, Rgba{1, 1, 1, 0.28});
    Outline(cr, Rgba{1, 1, 1, 0.9}, 0.04);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The signs mirror one bracket into the four corners: for -1, -1 it runs from (-0.46, -0.2)
    // through (-0.46, -0.46) to (-0.2, -0.46). At a width of 0.08 the stroke reaches 0.46 + 0.04 =
    // 0.5, exactly the cell's edge.
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            cairo_move_to(cr, sx * 0.46, sy * 0.2);
            cairo_line_to(cr, sx * 0.46, sy * 0.46);
            cairo_line_to(cr, sx * 0.2, sy * 0.46);
        }
    SetColor(cr, Rgba{1, 1, 1, 1});
    cairo_set_line_width(cr, 0.08);
    cairo_stroke(cr);
}

void CursorTower(cairo_t* cr) {
    auto plate = [](cairo_t* c) { Circle(c, 0, 0, 0.36); };
    SoftShadow(cr, plate, 0.02, 0.04, 0.05, 0.3);
    cairo_new_path(cr);
    plate(cr);
    FillSolid(cr, Rgba{1, 1, 1, 0.55});
    Outline(cr, Rgba{1, 1, 1, 0.95}, 0.03);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both bars of the plus share one stroke, so the crossing is no darker than the arms.
    cairo_move_to(cr, -0.15, 0);
    cairo_line_to(cr, 0.15, 0);
    cairo_move_to(cr, 0, -0.15);
    cairo_line_to(cr, 0, 0.15);
    SetColor(cr, Rgba::Hex(0x2d3a4f, 0.8));
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
}

void RangeCircle(cairo_t* cr) {
    Circle(cr, 0, 0, 0.49);
    FillRadial(cr, {0, 0}, 0.49, Rgba{1, 1, 1, 0.12}, Rgba{1, 1, 1, 0.45}, {0, 0});
    cairo_new_path(cr);
    // Pulled in a little so that the rim, 0.012 wide, ends at 0.488 + 0.006 = 0.494 and is not cut
    // off by the sprite's edge at 0.5.
    Circle(cr, 0, 0, 0.488);
    Outline(cr, Rgba{1, 1, 1, 1}, 0.012);
    cairo_new_path(cr);
}

void RangeSquare(cairo_t* cr) {
    // 0.494 plus half the outline's 0.012 gives 0.5, so the rim ends right at the sprite's edge.
    RoundedRect(cr, -0.494, -0.494, 0.988, 0.988, 0.04);
    FillSolid(cr, Rgba{1, 1, 1, 0.55});
    Outline(cr, Rgba{1, 1, 1, 1}, 0.012);
    cairo_new_path(cr);
}

// Behind a tower's level digit: dark, so the digit reads over any ground, with a light rim.
void LevelBadge(cairo_t* cr) {
    Circle(cr, 0, 0, 0.46);
    FillSolid(cr, Rgba::Hex(0x1b2433, 0.92));
    Outline(cr, Rgba{1, 1, 1, 0.9}, 0.07);
    cairo_new_path(cr);
}

void HighlightCell(cairo_t* cr) {
    auto frame = [](cairo_t* c) { RoundedRect(c, -0.44, -0.44, 0.88, 0.88, 0.08); };
    // The glow's path function switches the fill rule to even-odd and leaves it so; the restore
    // brings the old rule back. The path is not part of cairo's saved state, which is why it is
    // cleared separately.
    cairo_save(cr);
    cairo_set_line_width(cr, 0.06);
    Glow(
        cr,
        [](cairo_t* c) {
            // Under the even-odd rule the area inside both rectangles stays empty and only the
            // band between 0.41 and 0.47 glows. The frame at 0.44 runs down its middle.
            RoundedRect(c, -0.47, -0.47, 0.94, 0.94, 0.1);
            RoundedRect(c, -0.41, -0.41, 0.82, 0.82, 0.06);
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        },
        Rgba::Hex(0xffe066, 0.8), 0.05);
    cairo_restore(cr);
    cairo_new_path(cr);
    frame(cr);
    Outline(cr, Rgba::Hex(0xffe066), 0.05);
    cairo_new_path(cr);
}

}  // namespace

// Every length is a share of h, outline and shadow too, so the bolt keeps its look at any size: at
// h = 0.55 it spans -0.275 to 0.275 and is 0.242 wide.
void DrawBolt(cairo_t* cr, double h) {
    const double s = h;
    auto bolt = [s](cairo_t* c) {
        Polygon(c, {{0.08 * s, -0.5 * s},
                    {-0.22 * s, 0.05 * s},
                    {-0.02 * s, 0.05 * s},
                    {-0.1 * s, 0.5 * s},
                    {0.22 * s, -0.08 * s},
                    {0.02 * s, -0.08 * s},
                    {0.12 * s, -0.5 * s}});
    };
    Body(cr, bolt, Rgba::Hex(0xffd23f),
         {.outline = 0.045 * s, .shadow = 0.05 * s, .light = 0.5, .dark = 0.15, .edge = 0.65});
    Gloss(cr, bolt, 0.35);
}

namespace {

// Reaches past a normal cell: the marks end at 0.56, and their round caps at 0.585. The sprite is
// therefore registered 1.2 across, which leaves room up to 0.6.
void LightningCursor(cairo_t* cr) {
    auto ring = [](cairo_t* c) {
        Circle(c, 0, 0, 0.52);
        Circle(c, 0, 0, 0.45);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    };
    Glow(cr, ring, Rgba::Hex(0x9fd8ff, 0.9), 0.06);
    cairo_new_path(cr);
    ring(cr);
    FillSolid(cr, Rgba::Hex(0xe8f6ff, 0.95));
    cairo_new_path(cr);
    // ring() left the even-odd rule on this context; back to the default before the shapes that
    // follow.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Circle(cr, 0, 0, 0.45);
    FillRadial(cr, {0, 0}, 0.45, Rgba::Hex(0x9fd8ff, 0.05), Rgba::Hex(0x9fd8ff, 0.35), {0, 0});
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        const double a = PI / 2 * i;
        cairo_move_to(cr, 0.4 * std::cos(a), 0.4 * std::sin(a));
        cairo_line_to(cr, 0.56 * std::cos(a), 0.56 * std::sin(a));
    }
    SetColor(cr, Rgba::Hex(0xffffff));
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
    DrawBolt(cr, 0.55);
}

void LightningSegment(cairo_t* cr) {
    // Horizontal, one unit long: a jagged bolt with a glow, to be stretched along a line.
    auto path = [](cairo_t* c) {
        // The ends lie at y = 0, so segments laid end to end meet. The highest peak plus half the
        // widest stroke is 0.06 + 0.045 = 0.105, within the 0.125 that the sprite's height of 0.25
        // allows.
        const Pt p[] = {{-0.5, 0},    {-0.32, -0.05}, {-0.18, 0.04}, {-0.02, -0.06},
                        {0.14, 0.05}, {0.3, -0.04},   {0.5, 0}};
        cairo_move_to(c, p[0].x, p[0].y);
        for (const Pt& q : p) cairo_line_to(c, q.x, q.y);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Widest and faintest first, so the glow ends up under the white core. The path is rebuilt for
    // each pass because cairo_stroke clears it.
    for (auto [width, color] :
         {std::pair{0.09, Rgba::Hex(0x7fc8ff, 0.25)}, std::pair{0.05, Rgba::Hex(0xa8dcff, 0.6)},
          std::pair{0.02, Rgba::Hex(0xffffff, 1.0)}}) {
        path(cr);
        SetColor(cr, color);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
}

// --- decorations ----------------------------------------------------------------------------------

void Leaves(cairo_t* cr, const std::vector<std::array<double, 3>>& clumps, Rgba green) {
    for (const auto& c : clumps) {
        const double x = c[0], y = c[1], r = c[2];
        auto clump = [=](cairo_t* k) { Circle(k, x, y, r); };
        cairo_new_path(cr);
        clump(cr);
        FillRadial(cr, {x, y}, r, green.Lighter(0.3), green.Darker(0.3), {x - r * 0.4, y - r * 0.5});
        Outline(cr, green.Darker(0.6), 0.018);
        cairo_new_path(cr);
    }
}

void Tree(cairo_t* cr) {
    auto crown = [](cairo_t* c) {
        Circle(c, 0, 0, 0.34);
        Circle(c, -0.18, -0.12, 0.2);
        Circle(c, 0.19, -0.1, 0.2);
        Circle(c, 0.12, 0.19, 0.2);
        Circle(c, -0.15, 0.17, 0.19);
    };
    SoftShadow(cr, crown, 0.06, 0.08, 0.08, 0.4);
    const Rgba green = Rgba::Hex(0x3f9a45);
    // From back to front and from dark to light: outer clumps, main crown, then a small bright
    // top. The change in shade makes the crown look domed.
    Leaves(cr, {{-0.15, 0.17, 0.19}, {0.12, 0.19, 0.2}, {0.19, -0.1, 0.2}, {-0.18, -0.12, 0.2}},
           green.Darker(0.1));
    Leaves(cr, {{0, 0, 0.3}}, green);
    Leaves(cr, {{-0.07, -0.08, 0.17}}, green.Lighter(0.15));
    Circle(cr, -0.1, -0.13, 0.06);
    FillSolid(cr, Rgba{1, 1, 1, 0.25});
    cairo_new_path(cr);
}

// The leaf colour comes from the caller, so other worlds can have their own bushes; the berries
// stay red in each. The shadow's three circles repeat the leaf clumps and have to move with them.
void Bush(cairo_t* cr, Rgba green) {
    auto shape = [](cairo_t* c) {
        Circle(c, -0.1, 0.04, 0.16);
        Circle(c, 0.12, 0.05, 0.15);
        Circle(c, 0.0, -0.09, 0.16);
    };
    SoftShadow(cr, shape, 0.04, 0.06, 0.06, 0.4);
    Leaves(cr, {{-0.1, 0.04, 0.16}, {0.12, 0.05, 0.15}, {0.0, -0.09, 0.16}}, green);
    for (Pt b : {Pt{-0.12, 0.0}, Pt{0.08, 0.08}, Pt{0.02, -0.1}, Pt{0.15, -0.02}}) {
        Circle(cr, b.x, b.y, 0.03);
        FillRadial(cr, b, 0.03, Rgba::Hex(0xff8a8a), Rgba::Hex(0xc0262e), {b.x - 0.01, b.y - 0.01});
        cairo_new_path(cr);
    }
}

void Rock(cairo_t* cr) {
    auto rock = [](cairo_t* c) {
        Polygon(c, {{-0.22, 0.06},
                    {-0.15, -0.14},
                    {0.04, -0.2},
                    {0.2, -0.1},
                    {0.24, 0.08},
                    {0.1, 0.18},
                    {-0.12, 0.18}});
    };
    Body(cr, rock, Rgba::Hex(0x9aa0a8), {.outline = 0.02, .shadow = 0.05, .light = 0.35, .dark = 0.3});
    // The light upper face and the dark right face use corner points of the outline and meet at
    // (0.02, -0.04). A corner moved in the outline has to be moved here too.
    Polygon(cr, {{-0.15, -0.14}, {0.04, -0.2}, {0.2, -0.1}, {0.02, -0.04}});
    FillSolid(cr, Rgba{1, 1, 1, 0.3});
    cairo_new_path(cr);
    Polygon(cr, {{0.02, -0.04}, {0.2, -0.1}, {0.24, 0.08}, {0.1, 0.18}});
    FillSolid(cr, Rgba{0, 0, 0, 0.15});
    cairo_new_path(cr);
    Ellipse(cr, -0.1, 0.08, 0.05, 0.03, 0.3);  // moss
    FillSolid(cr, Rgba::Hex(0x6fae4a, 0.8));
    cairo_new_path(cr);
}

void Flowers(cairo_t* cr) {
    Leaves(cr, {{-0.1, 0.06, 0.09}, {0.1, 0.08, 0.08}, {0.0, -0.06, 0.09}}, Rgba::Hex(0x4f9e3c));
    const Rgba petals[] = {Rgba::Hex(0xff6f91), Rgba::Hex(0xffd84a), Rgba::Hex(0xffffff),
                           Rgba::Hex(0xa78bfa)};
    const Pt at[] = {{-0.12, -0.05}, {0.1, -0.1}, {0.14, 0.1}, {-0.08, 0.14}, {0.0, 0.02}};
    for (int i = 0; i < 5; ++i) {
        // Five flowers share four colours, so the last one takes the first colour again.
        const Rgba c = petals[i % 4];
        for (int p = 0; p < 5; ++p) {
            // Petals stand 72 degrees apart, and adding i turns each flower by another radian so
            // that they do not look alike.
            const double a = 2 * PI * p / 5 + i;
            Circle(cr, at[i].x + 0.035 * std::cos(a), at[i].y + 0.035 * std::sin(a), 0.03);
        }
        FillSolid(cr, c);
        Outline(cr, c.Darker(0.45), 0.008);
        cairo_new_path(cr);
        // Petal centres lie 0.035 out with radius 0.03, which leaves a gap of 0.005 in the middle;
        // the flower's heart covers it.
        Circle(cr, at[i].x, at[i].y, 0.018);
        FillSolid(cr, Rgba::Hex(0xf29e1f));
        cairo_new_path(cr);
    }
}

void Stump(cairo_t* cr) {
    const Rgba bark = Rgba::Hex(0x8a5a36);
    auto root = [](cairo_t* c) {
        Circle(c, 0, 0, 0.16);
        Ellipse(c, -0.16, 0.06, 0.07, 0.04, 0.4);
        Ellipse(c, 0.15, 0.08, 0.07, 0.04, -0.5);
        Ellipse(c, 0.02, -0.17, 0.04, 0.06, 0.1);
    };
    Body(cr, root, bark, {.outline = 0.018, .shadow = 0.04});
    Circle(cr, 0, 0, 0.125);
    FillRadial(cr, {0, 0}, 0.125, Rgba::Hex(0xf0cf95), Rgba::Hex(0xc9975c), {0, 0});
    Outline(cr, bark.Darker(0.3), 0.012);
    cairo_new_path(cr);
    for (double r : {0.04, 0.075, 0.1}) {
        Circle(cr, 0.005, 0.005, r);
        Outline(cr, Rgba::Hex(0xa8743f, 0.7), 0.007);
        cairo_new_path(cr);
    }
}

void GrassTuft(cairo_t* cr, Rgba green) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Ellipse(cr, 0.02, 0.1, 0.16, 0.05);
    FillSolid(cr, Rgba{0, 0.1, 0, 0.22});
    cairo_new_path(cr);
    // One fixed seed, so each world's tuft has the same shape and differs in colour alone.
    Rng rng(41);
    for (int i = 0; i < 13; ++i) {
        const double x = rng.Uniform(-0.12, 0.12);
        const double top = rng.Uniform(-0.2, -0.08);
        // Blades fan outwards: without the random part, x = 0.1 gives a lean of 0.09, a root at
        // 0.05 and a tip at 0.19.
        const double lean = x * 0.9 + rng.Uniform(-0.03, 0.03);
        cairo_move_to(cr, x * 0.5, 0.1);
        cairo_curve_to(cr, x * 0.6, 0.0, x + lean * 0.5, top * 0.5, x + lean, top);
        SetColor(cr, i % 3 == 0 ? green.Lighter(0.3) : green.Darker(i % 3 == 1 ? 0.15 : 0.0));
        cairo_set_line_width(cr, 0.025);
        cairo_stroke(cr);
    }
}

// In the order of the level file's codes. DecorationSprite() and the draws and sizes in
// AddFieldSprites() use the same positions, so a new kind goes into all three tables at the same
// place.
const char* const DECORATIONS[DECORATION_KINDS] = {"decoration_tree",  "decoration_bush",
                                                   "decoration_rock",  "decoration_flowers",
                                                   "decoration_stump", "decoration_grass"};

}  // namespace

void GroundTile(cairo_t* cr, const WorldLook& look) {
    const Rgba grass = look.ground;
    FillCell(cr, grass);
    Blotches(cr, 3, 6, grass.Lighter(0.08).WithAlpha(0.7), grass.Darker(0.08).WithAlpha(0.7));
    // Sand and snow carry only a few tufts; grass, moss and ash are full of them.
    Blades(cr, 17, look.world == 2 || look.world == 4 ? 14 : 46, look.bladeDark, look.bladeLight);
    // Glowing specks in the colour of look.water, fading to a transparent look.waterDeep. They are
    // wrapped like the rest, so a speck on the edge continues in the next cell.
    if (look.embers) {
        Rng rng(53);
        for (int i = 0; i < 5; ++i) {
            const double x = rng.Uniform(-0.5, 0.5), y = rng.Uniform(-0.5, 0.5),
                         r = rng.Uniform(0.012, 0.022);
            Wrapped(x, y, [&](double px, double py) {
                cairo_new_path(cr);
                Circle(cr, px, py, r * 2.2);
                FillRadial(cr, {px, py}, r * 2.2, look.water.WithAlpha(0.9), look.waterDeep.WithAlpha(0),
                           {px, py});
            });
            cairo_new_path(cr);
        }
    }
}

void RoadTile(cairo_t* cr, const WorldLook& look) {
    const Rgba sand = look.road;
    FillCell(cr, sand);
    Blotches(cr, 9, 6, sand.Lighter(0.1).WithAlpha(0.7), sand.Darker(0.07).WithAlpha(0.7));
    Rng rng(29);
    for (int i = 0; i < 26; ++i) {
        const double x = rng.Uniform(-0.5, 0.5), y = rng.Uniform(-0.5, 0.5);
        const double r = rng.Uniform(0.01, 0.028), turn = rng.Uniform(0, PI);
        // On world 5's road the stones are lighter than the ground, elsewhere darker. Either
        // branch draws one number, so the stones lie in the same places in each world.
        const Rgba c =
            look.world == 5 ? sand.Lighter(rng.Uniform(0.08, 0.2)) : sand.Darker(rng.Uniform(0.12, 0.3));
        Wrapped(x, y, [&](double px, double py) {
            cairo_new_path(cr);
            Ellipse(cr, px, py, r * 1.3, r, turn);
            FillRadial(cr, {px, py}, r * 1.3, c.Lighter(0.25), c, {px - r * 0.5, py - r * 0.5});
        });
        cairo_new_path(cr);
    }
}

// A free cell, where a tower may stand: a soft patch of tilled earth in the grass, its furrows
// raised in light ridges and a few sprouts, so that it reads as soil to plant a tower in rather
// than as a box standing in the way.
void PlotTile(cairo_t* cr, const WorldLook& look) {
    // The full ground comes first, so the strip outside the patch, beyond 0.45, joins the
    // neighbouring cells like plain ground.
    GroundTile(cr, look);
    const Rgba earth = look.earth;
    RoundedRect(cr, -0.45, -0.45, 0.9, 0.9, 0.2);
    SetColor(cr, earth.Darker(0.3).WithAlpha(0.55));
    cairo_fill(cr);
    RoundedRect(cr, -0.41, -0.41, 0.82, 0.82, 0.17);
    SetColor(cr, earth);
    // The path is kept because cairo_clip() still needs it; blotches and furrows are then cut at
    // the patch's edge.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    Blotches(cr, 17, 7, earth.Lighter(0.1).WithAlpha(0.6), earth.Darker(0.12).WithAlpha(0.6));
    // Furrows: a dark groove under each light ridge, gently wavy like hand-dug rows.
    for (int i = -2; i <= 2; ++i) {
        const double y = i * 0.15;
        for (int layer = 0; layer < 2; ++layer) {
            // The groove is drawn first, 0.03 lower and a little wider. It covers y + 0.0075 to y
            // + 0.0525 and the ridge after it ends at y + 0.0175, so a dark strip shows below.
            const double dy = layer == 0 ? 0.03 : 0.0;
            cairo_new_path(cr);
            cairo_move_to(cr, -0.36, y + dy);
            cairo_curve_to(cr, -0.12, y + dy - 0.03, 0.12, y + dy + 0.03, 0.36, y + dy);
            SetColor(cr, layer == 0 ? earth.Darker(0.35).WithAlpha(0.85) : earth.Lighter(0.3).WithAlpha(0.9));
            cairo_set_line_width(cr, layer == 0 ? 0.045 : 0.035);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // Two sprouts: something grows here.
    const Rgba leaf = look.world == 1 ? Rgba::Hex(0x7ccf4a) : look.leaf.Lighter(0.35);
    for (const auto& [x, y] : {std::pair{-0.18, -0.17}, std::pair{0.2, 0.13}}) {
        Ellipse(cr, x - 0.035, y - 0.02, 0.045, 0.022, -0.6);
        SetColor(cr, leaf);
        cairo_fill(cr);
        Ellipse(cr, x + 0.035, y - 0.02, 0.045, 0.022, 0.6);
        SetColor(cr, leaf.Darker(0.15));
        cairo_fill(cr);
    }
}

// The illustrations have no world of their own, so these three always use Meadow()'s look.
void DrawGroundTile(cairo_t* cr) { GroundTile(cr, Meadow()); }
void DrawRoadTile(cairo_t* cr) { RoadTile(cr, Meadow()); }
void DrawPlotTile(cairo_t* cr) { PlotTile(cr, Meadow()); }

std::string DecorationSprite(int code) {
    // Codes start at 1 and the table at 0: 1 gives decoration_tree and 6 decoration_grass, while 0
    // or 7 would read outside the table.
    if (code < 1 || code > DECORATION_KINDS) return {};
    return DECORATIONS[code - 1];
}

void AddFieldSprites(std::vector<SpriteSpec>& out) {
    // The lambdas keep a reference to the look and run later, when the sprite is rendered.
    // WorldLooks() therefore has to return storage that outlives the catalog; a temporary would
    // leave them dangling.
    for (const WorldLook& look : WorldLooks()) {
        const std::string suffix = look.Suffix();
        out.push_back(
            {.name = "cell_ground" + suffix, .draw = [&look](cairo_t* cr) { GroundTile(cr, look); }});
        out.push_back({.name = "cell_road" + suffix, .draw = [&look](cairo_t* cr) { RoadTile(cr, look); }});
        out.push_back({.name = "cell_plot" + suffix, .draw = [&look](cairo_t* cr) { PlotTile(cr, look); }});
        out.push_back(
            {.name = "cell_border" + suffix, .draw = [&look](cairo_t* cr) { BorderTile(cr, look); }});
    }
    out.push_back({.name = "start_point", .draw = StartPoint});
    out.push_back({.name = "end_point", .draw = EndPoint});
    out.push_back(
        {.name = "start_arrow", .width = 0.6, .height = 0.6, .pixelsPerUnit = 192, .draw = [](cairo_t* cr) {
             cairo_scale(cr, 1.2, 1.2);  // drawn for half a unit, shown at 0.6
             StartArrow(cr);
         }});
    out.push_back({.name = "cursor_cell", .draw = CursorCell});
    out.push_back({.name = "cursor_tower", .draw = CursorTower});
    out.push_back({.name = "range_circle", .pixelsPerUnit = 512, .draw = RangeCircle});
    out.push_back({.name = "range_square", .pixelsPerUnit = 512, .draw = RangeSquare});
    out.push_back({.name = "highlight_cell", .draw = HighlightCell});
    out.push_back(
        {.name = "level_badge", .width = 0.5, .height = 0.5, .pixelsPerUnit = 256, .draw = [](cairo_t* cr) {
             cairo_scale(cr, 0.5, 0.5);  // drawn for a unit, shown at half of one
             LevelBadge(cr);
         }});
    out.push_back({.name = "lightning_cursor", .width = 1.2, .height = 1.2, .draw = LightningCursor});
    out.push_back({.name = "lightning_segment",
                   .width = 1.0,
                   .height = 0.25,
                   .pixelsPerUnit = 256,
                   .draw = LightningSegment});

    const std::function<void(cairo_t*)> draws[DECORATION_KINDS] = {
        Tree,  [](cairo_t* cr) { Bush(cr, Rgba::Hex(0x5aa843)); },     Rock, Flowers,
        Stump, [](cairo_t* cr) { GrassTuft(cr, Rgba::Hex(0x4f9e3c)); }};
    const double sizes[DECORATION_KINDS] = {1.0, 0.7, 0.6, 0.5, 0.5, 0.5};
    for (int i = 0; i < DECORATION_KINDS; ++i) {
        const double s = sizes[i];
        // Drawn in a box 0.6 across at scale 1 (the tree: a whole cell); the sprite's size scales it.
        out.push_back(
            {.name = DECORATIONS[i], .width = s, .height = s, .draw = [d = draws[i], s, i](cairo_t* cr) {
                 // Bush: 0.7 / 0.6 = 1.17; rock: 0.6 / 0.6 = 1; flowers: 0.5 / 0.6 = 0.83. The
                 // lambda holds copies of the drawing, size and index because the loop's variables
                 // are gone when it runs.
                 const double k = i == 0 ? 1.0 : s / 0.6;
                 cairo_scale(cr, k, k);
                 d(cr);
             }});
    }
    // The bushes and tufts around the field in the other worlds' colours.
    for (const WorldLook& look : WorldLooks()) {
        if (look.world == 1) continue;
        const WorldLook* l = &look;
        out.push_back({.name = "decoration_bush" + look.Suffix(),
                       .width = 0.7,
                       .height = 0.7,
                       .draw = [l](cairo_t* cr) {
                           // The same factor the plain bush gets above, so the two match in size.
                           cairo_scale(cr, 0.7 / 0.6, 0.7 / 0.6);
                           Bush(cr, l->leaf.Lighter(0.1));
                       }});
        out.push_back({.name = "decoration_grass" + look.Suffix(),
                       .width = 0.5,
                       .height = 0.5,
                       .draw = [l](cairo_t* cr) {
                           cairo_scale(cr, 0.5 / 0.6, 0.5 / 0.6);
                           GrassTuft(cr, l->bladeDark);
                       }});
    }
}

}  // namespace pellora::art
