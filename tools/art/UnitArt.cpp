// Towers, enemies, bullets, effects and the crystal: everything that stands or moves on the field.
// Towers and bullets point up (-y here), as do enemies: the game turns them to face their way.

#include <cmath>

#include "art/ArtCatalog.h"
#include "art/Painter.h"

namespace pellora::art {

namespace {

// Shared dark tone for outlines, legs, the wasp's stripes and the default pupils, so changing it
// shifts the look of towers, enemies and the rocket bullet together.
const Rgba INK = Rgba::Hex(0x1d2330);
const Rgba STEEL = Rgba::Hex(0x8795a8);

// The four kinds, each with its own colour so a glance tells them apart.
struct TowerPalette {
    // Colours the plinth, and in darker shades the emblem's backing disc, the launcher body, the
    // laser's prongs and ring, and the beacon's disc.
    Rgba stone;
    // Colours the ring and emblem on the base and the part of the head that stands out, such as
    // the turret, the gem or the arrows.
    Rgba accent;
};
// Entry order is the kind number minus one. It has to match the switch cases below and the name
// list in AddUnitSprites, and the & 3 in the lookups needs exactly four entries here.
const TowerPalette TOWER_PALETTES[] = {
    {Rgba::Hex(0x9aa7b8), Rgba::Hex(0x3f8fe0)},  // Simple: steel and blue
    {Rgba::Hex(0xa39a6e), Rgba::Hex(0xeb7d2f)},  // Rocket: khaki and orange
    {Rgba::Hex(0x7c6aa6), Rgba::Hex(0xff4d6a)},  // Laser: violet and ruby
    {Rgba::Hex(0x5fa88f), Rgba::Hex(0xf2c230)},  // Upgrade: jade and gold
};

void Bolt(cairo_t* cr, double x, double y, double r, Rgba c) {
    Circle(cr, x, y, r);
    FillRadial(cr, {x, y}, r, c.Lighter(0.6), c.Darker(0.3), {x - r * 0.4, y - r * 0.4});
    Outline(cr, c.Darker(0.6), r * 0.35);
    cairo_new_path(cr);
}

// Only builds the path; the caller fills it, directly or through Body. The tip lies at -size and
// the tail at 0.7 size, so size 0.14 centred at y = 0.01 runs from -0.13 to 0.108.
void Arrow(cairo_t* cr, double cx, double cy, double size, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double s = size;
    Polygon(cr, {{0, -s},
                 {s * 0.8, -s * 0.1},
                 {s * 0.32, -s * 0.1},
                 {s * 0.32, s * 0.7},
                 {-s * 0.32, s * 0.7},
                 {-s * 0.32, -s * 0.1},
                 {-s * 0.8, -s * 0.1}});
    // Cairo transforms points as they are added and does not save the path with the state, so the
    // arrow stays in place here while the caller's own matrix applies again to its fill and line
    // width.
    cairo_restore(cr);
}

}  // namespace

// --- towers --------------------------------------------------------------------------------------

void DrawTowerBase(cairo_t* cr, int kind) {
    // The mask keeps the index within 0 to 3 for whatever kind comes in: kind 4 gives 3, and kind
    // 0 wraps to 3 as well, which agrees with the default cases below.
    const TowerPalette& p = TOWER_PALETTES[(kind - 1) & 3];
    // Holds the plinth's outline as a path builder, because the same outline is needed twice: at
    // full size for the body and shrunk for the bevel.
    Shape outer;
    switch (kind) {
        case 1:
            outer = [](cairo_t* c) { RoundedRect(c, -0.37, -0.37, 0.74, 0.74, 0.13); };
            break;
        case 2:
            // PI / 8 is half of the 45 degree step between the octagon's corners.
            outer = [](cairo_t* c) { RegularPolygon(c, 0, 0, 0.40, 8, PI / 8); };
            break;
        case 3:
            outer = [](cairo_t* c) { RegularPolygon(c, 0, 0, 0.40, 6, 0); };
            break;
        default:
            outer = [](cairo_t* c) { Circle(c, 0, 0, 0.38); };
            break;
    }
    Body(cr, outer, p.stone, {.outline = 0.022, .shadow = 0.04, .light = 0.3, .dark = 0.25, .edge = 0.6});

    // A bevel: the rim lighter at the top-left, darker at the bottom-right.
    cairo_save(cr);
    // The scale covers the path alone. The square's half width of 0.37 becomes about 0.318, while
    // the gradient ends and the line width set after the restore remain in unscaled units.
    cairo_scale(cr, 0.86, 0.86);
    outer(cr);
    cairo_restore(cr);
    // The inner plate runs from dark at the top-left to light at the bottom-right. The rim itself
    // is not repainted; it looks lit or shaded by contrast with the plate next to it.
    FillLinear(cr, {-0.3, -0.3}, {0.3, 0.3}, p.stone.Darker(0.12), p.stone.Lighter(0.12));
    Outline(cr, p.stone.Darker(0.35).WithAlpha(0.7), 0.012);
    cairo_new_path(cr);

    // An accent ring in the tower's colour, then the emblem the head stands on (seen on the buttons).
    Circle(cr, 0, 0, 0.25);
    // This paints a whole disc. It turns into a ring 0.06 wide when the dark disc of radius 0.19
    // goes on top, so the order of the two matters.
    FillRadial(cr, {0, 0}, 0.25, p.accent.Lighter(0.15), p.accent.Darker(0.35), {-0.06, -0.08});
    Outline(cr, p.accent.Darker(0.6), 0.018);
    cairo_new_path(cr);
    Circle(cr, 0, 0, 0.19);
    FillSolid(cr, p.stone.Darker(0.45));
    cairo_new_path(cr);

    const Rgba emblem = p.accent.Lighter(0.55);
    switch (kind) {
        case 1:  // crosshair
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            Circle(cr, 0, 0, 0.1);
            Outline(cr, emblem, 0.03);
            cairo_new_path(cr);
            // The arms run from 0.05 to 0.16 and so cross the circle at 0.1. Each starts with a
            // move, which keeps them separate within one path and lets a single stroke draw all
            // four. The round caps add 0.014, so the tips reach 0.174, still inside the 0.19 disc.
            for (int i = 0; i < 4; ++i) {
                const double a = i * PI / 2;
                cairo_move_to(cr, 0.05 * std::cos(a), 0.05 * std::sin(a));
                cairo_line_to(cr, 0.16 * std::cos(a), 0.16 * std::sin(a));
            }
            SetColor(cr, emblem);
            cairo_set_line_width(cr, 0.028);
            cairo_stroke(cr);
            break;
        case 2:  // two rocket heads
            // Each head reaches 0.04 to either side of its centre, which leaves a gap from -0.02
            // to 0.02 between the two.
            for (double x : {-0.06, 0.06}) {
                Polygon(
                    cr,
                    {{x, -0.13}, {x + 0.04, -0.05}, {x + 0.04, 0.11}, {x - 0.04, 0.11}, {x - 0.04, -0.05}});
                FillSolid(cr, emblem);
                cairo_new_path(cr);
            }
            break;
        case 3:  // a gem
            Polygon(cr, {{0, -0.14}, {0.1, -0.02}, {0, 0.13}, {-0.1, -0.02}});
            FillLinear(cr, {0, -0.14}, {0, 0.13}, emblem, p.accent);
            cairo_new_path(cr);
            break;
        default:  // an up arrow
            Arrow(cr, 0, 0.01, 0.14, 0);
            FillSolid(cr, emblem);
            cairo_new_path(cr);
            break;
    }

    // Bolts at the corners of the plinth.
    const int corners = kind == 3 ? 6 : 4;
    for (int i = 0; i < corners; ++i) {
        // The hexagon's first bolt is straight up, at -PI/2. The others start an eighth of a turn
        // later, at the upper right, so that their bolts lie on the diagonals.
        const double a = (kind == 3 ? 0.0 : PI / 4) + 2 * PI * i / corners - PI / 2;
        const double r = kind == 1 ? 0.40 : 0.315;
        // The factor 0.7 pulls kind 1 in from 0.40 to a distance of 0.28, so its first bolt lands
        // at about (0.198, -0.198). The other kinds keep the full 0.315.
        Bolt(cr, r * std::cos(a) * (kind == 1 ? 0.7 : 1.0), r * std::sin(a) * (kind == 1 ? 0.7 : 1.0), 0.028,
             STEEL);
    }
}

// Paints the turning part of a tower around the origin, in the same units as the base. Each kind
// is built from back to front, so later parts hide the ends of earlier ones; moving a call changes
// what covers what.
void DrawTowerHead(cairo_t* cr, int kind) {
    const TowerPalette& p = TOWER_PALETTES[(kind - 1) & 3];
    switch (kind) {
        case 1: {  // a gun turret, barrel up
            auto collar = [](cairo_t* c) { RoundedRect(c, -0.2, -0.15, 0.4, 0.38, 0.1); };
            Body(cr, collar, STEEL.Darker(0.2), {.outline = 0.016, .shadow = 0.03});
            // The barrel ends at y = -0.01, well under the turret disc, whose top edge is at
            // -0.11. No seam shows between them.
            auto barrel = [](cairo_t* c) { RoundedRect(c, -0.06, -0.31, 0.12, 0.3, 0.025); };
            Body(cr, barrel, STEEL, {.outline = 0.016, .shadow = 0.025, .light = 0.35, .dark = 0.35});
            // Both ends of the groove are hidden later: the muzzle covers it down to -0.27 and the
            // turret from -0.11, so neither needs to line up exactly.
            cairo_move_to(cr, 0, -0.3);  // a groove along the barrel
            cairo_line_to(cr, 0, -0.05);
            SetColor(cr, STEEL.Darker(0.45));
            cairo_set_line_width(cr, 0.02);
            cairo_stroke(cr);
            auto muzzle = [](cairo_t* c) { RoundedRect(c, -0.085, -0.345, 0.17, 0.075, 0.025); };
            Body(cr, muzzle, STEEL.Darker(0.35), {.outline = 0.014, .shadow = 0.0});
            auto turret = [](cairo_t* c) { Circle(c, 0, 0.05, 0.16); };
            Body(cr, turret, p.accent, {.outline = 0.018, .shadow = 0.03, .light = 0.35, .dark = 0.3});
            // The gloss takes the same builder as the body, so the shine follows the turret's
            // outline if the circle is changed.
            Gloss(cr, turret, 0.45);
            for (double x : {-0.1, 0.1}) Bolt(cr, x, 0.12, 0.022, STEEL);
            Circle(cr, 0.0, 0.06, 0.055);  // hatch
            FillSolid(cr, p.accent.Darker(0.35));
            Outline(cr, p.accent.Darker(0.6), 0.01);
            cairo_new_path(cr);
            break;
        }
        case 2: {  // twin launcher
            auto body = [](cairo_t* c) { RoundedRect(c, -0.23, -0.12, 0.46, 0.34, 0.08); };
            Body(cr, body, p.stone.Darker(0.2), {.outline = 0.018, .shadow = 0.035});
            for (double x : {-0.12, 0.12}) {
                // The builder captures x so that Body and Gloss both get the tube of this pass.
                // With centres at 0.12 and a half width of 0.085, the tubes leave a gap of 0.07
                // between them.
                auto tube = [x](cairo_t* c) { RoundedRect(c, x - 0.085, -0.31, 0.17, 0.44, 0.06); };
                Body(cr, tube, Rgba::Hex(0x6d7a5a), {.outline = 0.016, .shadow = 0.02});
                Gloss(cr, tube, 0.3);
                Circle(cr, x, -0.245, 0.058);  // the rocket's nose in the tube's mouth
                FillRadial(cr, {x, -0.245}, 0.058, p.accent.Lighter(0.5), p.accent.Darker(0.3),
                           {x - 0.02, -0.265});
                Outline(cr, INK, 0.012);
                cairo_new_path(cr);
                // The bands are as wide as the tube and go on after its gloss, so the shine does
                // not lighten them.
                for (double y : {-0.06, 0.06}) {  // bands
                    cairo_rectangle(cr, x - 0.085, y, 0.17, 0.025);
                    FillSolid(cr, p.accent.Darker(0.1));
                    cairo_new_path(cr);
                }
            }
            Circle(cr, 0, 0.14, 0.05);
            FillSolid(cr, p.accent);
            Outline(cr, INK, 0.01);
            cairo_new_path(cr);
            break;
        }
        case 3: {  // crystal emitter on three prongs
            for (int i = 0; i < 3; ++i) {
                cairo_save(cr);
                // The prong is drawn pointing up and turned by 60, 180 and 300 degrees. One
                // therefore points down and two point up and outwards, which leaves the top free
                // for the gem's tip.
                cairo_rotate(cr, 2 * PI * i / 3 + PI / 3);
                auto prong = [](cairo_t* c) { RoundedRect(c, -0.045, -0.25, 0.09, 0.15, 0.03); };
                Body(cr, prong, p.stone.Darker(0.2), {.outline = 0.014, .shadow = 0.02});
                cairo_restore(cr);
            }
            auto ring = [](cairo_t* c) { Circle(c, 0, 0, 0.16); };
            // The ring goes over the prongs and hides their inner ends: they start at 0.10 from
            // the centre but show only beyond the ring's radius of 0.16.
            Body(cr, ring, p.stone.Darker(0.35), {.outline = 0.016, .shadow = 0.03});
            auto gem = [](cairo_t* c) {
                Polygon(c, {{0, -0.23}, {0.105, -0.03}, {0, 0.11}, {-0.105, -0.03}});
            };
            // The glow has to come before the gem's own fill, or it would tint the gem. The path
            // is then cleared and built again for the fill.
            Glow(cr, gem, p.accent.WithAlpha(0.9), 0.09);
            cairo_new_path(cr);
            gem(cr);
            FillLinear(cr, {-0.1, -0.23}, {0.1, 0.11}, p.accent.Lighter(0.55), p.accent.Darker(0.35));
            Outline(cr, p.accent.Darker(0.65), 0.012);
            cairo_new_path(cr);
            // The two triangles split the gem's right half at y = -0.03, its widest point: white
            // at 35 percent above, black at 18 percent below. The left half keeps the plain
            // gradient.
            Polygon(cr, {{0, -0.23}, {0.105, -0.03}, {0, -0.03}});  // a lit facet
            FillSolid(cr, Rgba{1, 1, 1, 0.35});
            cairo_new_path(cr);
            Polygon(cr, {{0, -0.03}, {0.105, -0.03}, {0, 0.11}});
            FillSolid(cr, Rgba{0, 0, 0, 0.18});
            cairo_new_path(cr);
            break;
        }
        default: {  // a beacon sending arrows all round
            for (int i = 0; i < 4; ++i) {
                const double a = PI / 2 * i;
                auto arrow = [a](cairo_t* c) {
                    cairo_save(c);
                    // Turning before the arrow is shifted up by 0.17 carries it round the centre
                    // and makes it point outwards. Tips reach 0.24 and tails start at 0.121, just
                    // outside the disc of 0.12. The turn sits inside the builder, so it applies
                    // each time the path is built.
                    cairo_rotate(c, a);
                    Arrow(c, 0, -0.17, 0.07, 0);
                    cairo_restore(c);
                };
                Body(cr, arrow, p.accent, {.outline = 0.012, .shadow = 0.02, .light = 0.4, .dark = 0.2});
            }
            auto disc = [](cairo_t* c) { Circle(c, 0, 0, 0.12); };
            Body(cr, disc, p.stone.Darker(0.3), {.outline = 0.014, .shadow = 0.025});
            auto orb = [](cairo_t* c) { Circle(c, 0, 0, 0.075); };
            Glow(cr, orb, Rgba::Hex(0x7cf2c8, 0.9), 0.08);
            cairo_new_path(cr);
            orb(cr);
            FillRadial(cr, {0, 0}, 0.075, Rgba::Hex(0xffffff), Rgba::Hex(0x2fc79a), {-0.02, -0.025});
            Outline(cr, Rgba::Hex(0x17664f), 0.01);
            cairo_new_path(cr);
            break;
        }
    }
}

// --- enemies (in a box one unit across) ----------------------------------------------------------

namespace {

// Draws a mirrored pair at -spread and +spread; y and r are in the enemy's unit box.
void Eyes(cairo_t* cr, double y, double spread, double r, Rgba iris = INK) {
    for (double x : {-spread, spread}) {
        Circle(cr, x, y, r);
        FillSolid(cr, Rgba::Hex(0xffffff));
        Outline(cr, INK, r * 0.3);
        cairo_new_path(cr);
        // The iris is moved up by a quarter of the radius, so the enemy looks the way it is
        // heading. Its far edge is at 0.25 r + 0.55 r = 0.8 r, which keeps it within the white.
        Circle(cr, x, y - r * 0.25, r * 0.55);
        FillSolid(cr, iris);
        cairo_new_path(cr);
        // The glint sits up and left of the iris centre and is small enough to stay inside the
        // iris.
        Circle(cr, x - r * 0.2, y - r * 0.45, r * 0.2);
        FillSolid(cr, Rgba::Hex(0xffffff));
        cairo_new_path(cr);
    }
}

// Collects six jointed legs in one path and strokes them once. The path must be empty on entry, as
// anything left in it would be stroked too. The round cap and join stay set after the call.
void Legs(cairo_t* cr, double width, Rgba c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    for (int side : {-1, 1}) {
        for (int i = 0; i < 3; ++i) {
            // The roots lie at y = -0.1, 0.06 and 0.22. The terms with i spread the feet towards
            // the back: the front foot ends at y = -0.08 and the rear one at 0.32.
            const double y = -0.1 + 0.16 * i;
            cairo_move_to(cr, side * 0.15, y);
            cairo_line_to(cr, side * 0.36, y - 0.04 + 0.03 * i);
            cairo_line_to(cr, side * 0.42, y + 0.06 + 0.04 * (i - 1));
        }
    }
    cairo_stroke(cr);
}

void NormalEnemy(cairo_t* cr) {  // a round beetle
    const Rgba shell = Rgba::Hex(0xe4572e);
    // Legs come first so that the shell hides their roots at x = 0.15.
    Legs(cr, 0.05, INK);
    auto head = [](cairo_t* c) { Circle(c, 0, -0.25, 0.16); };
    Body(cr, head, Rgba::Hex(0x3a2f3f), {.outline = 0.03, .shadow = 0.04});
    auto body = [](cairo_t* c) { Ellipse(c, 0, 0.07, 0.27, 0.31); };
    Body(cr, body, shell, {.outline = 0.035, .shadow = 0.05, .light = 0.3, .dark = 0.25});
    // The seam between the wing cases stops just short of the shell, which spans y = -0.24 to
    // 0.38, so it does not stick out at either end.
    cairo_move_to(cr, 0, -0.22);
    cairo_line_to(cr, 0, 0.37);
    SetColor(cr, shell.Darker(0.55));
    cairo_set_line_width(cr, 0.025);
    cairo_stroke(cr);
    for (Pt s : {Pt{-0.13, 0.0}, Pt{0.13, 0.0}, Pt{-0.1, 0.2}, Pt{0.1, 0.2}}) {
        Circle(cr, s.x, s.y, 0.045);
        FillSolid(cr, shell.Darker(0.5));
        cairo_new_path(cr);
    }
    // The shine goes over the seam and spots so that they look like part of the shell. The eyes
    // follow it and stay clear.
    Gloss(cr, body, 0.4);
    Eyes(cr, -0.31, 0.07, 0.055);
}

void FastEnemy(cairo_t* cr) {  // a darting wasp
    const Rgba yellow = Rgba::Hex(0xf6c431);
    for (int side : {-1, 1}) {
        // Multiplying both the offset and the tilt by side makes the two wings mirror images.
        auto wing = [side](cairo_t* c) { Ellipse(c, side * 0.2, 0.02, 0.2, 0.09, side * 0.5); };
        cairo_new_path(cr);
        wing(cr);
        FillSolid(cr, Rgba::Hex(0xd9f3ff, 0.75));
        Outline(cr, Rgba::Hex(0x5d8aa8), 0.018);
        cairo_new_path(cr);
    }
    auto body = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 0, -0.42);
        cairo_curve_to(c, 0.14, -0.3, 0.15, 0.15, 0.0, 0.42);
        cairo_curve_to(c, -0.15, 0.15, -0.14, -0.3, 0, -0.42);
        cairo_close_path(c);
    };
    Body(cr, body, yellow, {.outline = 0.03, .shadow = 0.05, .light = 0.35, .dark = 0.2});
    // The stripes are plain rectangles 0.4 wide, cut to the body by the clip. The save and restore
    // pair is what removes the clip again; without it the gloss and eyes would be cut as well.
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    for (double y : {0.02, 0.14, 0.26}) {
        cairo_rectangle(cr, -0.2, y, 0.4, 0.055);
        FillSolid(cr, INK);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    Gloss(cr, body, 0.35);
    Eyes(cr, -0.25, 0.055, 0.045, Rgba::Hex(0x8b1e1e));
}

void StrongEnemy(cairo_t* cr) {  // a shelled tortoise, heavy and slow
    const Rgba shell = Rgba::Hex(0x7b5ea7);
    // Feet and head are painted before the shell, which then overlaps their inner edges so that
    // they seem to come out from under it.
    for (Pt f : {Pt{-0.3, -0.2}, Pt{0.3, -0.2}, Pt{-0.3, 0.24}, Pt{0.3, 0.24}}) {
        auto foot = [f](cairo_t* c) { Ellipse(c, f.x, f.y, 0.1, 0.08); };
        Body(cr, foot, Rgba::Hex(0x8fb45a), {.outline = 0.025, .shadow = 0.03});
    }
    auto head = [](cairo_t* c) { Ellipse(c, 0, -0.36, 0.12, 0.11); };
    Body(cr, head, Rgba::Hex(0x8fb45a), {.outline = 0.025, .shadow = 0.03});
    Eyes(cr, -0.38, 0.055, 0.04);
    auto body = [](cairo_t* c) { Ellipse(c, 0, 0.02, 0.35, 0.36); };
    Body(cr, body, shell, {.outline = 0.035, .shadow = 0.06, .light = 0.25, .dark = 0.3});
    // Plates of the shell.
    RegularPolygon(cr, 0, 0.02, 0.13, 6, 0);
    FillSolid(cr, shell.Lighter(0.2));
    Outline(cr, shell.Darker(0.5), 0.02);
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        // The first outer plate is straight up and the rest follow at 60 degrees. At 0.225 from
        // the shell's centre they clear the middle plate (0.13 + 0.085 = 0.215) and stay inside
        // the shell (0.225 + 0.085 = 0.31).
        const double a = PI / 3 * i - PI / 2;
        RegularPolygon(cr, 0.225 * std::cos(a), 0.02 + 0.225 * std::sin(a), 0.085, 6, 0);
        FillSolid(cr, shell.Lighter(0.08));
        Outline(cr, shell.Darker(0.5), 0.018);
        cairo_new_path(cr);
    }
    Gloss(cr, body, 0.3);
}

void FastAndStrongEnemy(cairo_t* cr) {  // an armoured, spiked buggy
    const Rgba hull = Rgba::Hex(0xc0392b);
    // The wheels' inner edges are at x = 0.225 and the hull's sides at 0.25, so the hull painted
    // later overlaps them and no gap shows.
    for (Pt w : {Pt{-0.3, -0.2}, Pt{0.3, -0.2}, Pt{-0.3, 0.22}, Pt{0.3, 0.22}}) {
        auto wheel = [w](cairo_t* c) { RoundedRect(c, w.x - 0.075, w.y - 0.11, 0.15, 0.22, 0.05); };
        Body(cr, wheel, Rgba::Hex(0x2b2b33), {.outline = 0.02, .shadow = 0.03, .light = 0.2});
        for (int i = 0; i < 3; ++i) {
            // Three tread bars at a step of 0.065 fill the wheel from 0.08 above its centre to
            // 0.072 below, within its half height of 0.11.
            cairo_rectangle(cr, w.x - 0.06, w.y - 0.08 + i * 0.065, 0.12, 0.022);
            FillSolid(cr, Rgba::Hex(0x55555f));
            cairo_new_path(cr);
        }
    }
    for (double x : {-0.12, 0.0, 0.12}) {  // front spikes
        // The spikes' bases at y = -0.3 lie behind the hull's front edge at -0.36, so they seem
        // fixed to the hull.
        auto spike = [x](cairo_t* c) { Polygon(c, {{x, -0.46}, {x + 0.05, -0.3}, {x - 0.05, -0.3}}); };
        Body(cr, spike, Rgba::Hex(0xd6d9de), {.outline = 0.015, .shadow = 0.02});
    }
    auto body = [](cairo_t* c) {
        Polygon(c, {{-0.12, -0.36},
                    {0.12, -0.36},
                    {0.25, -0.2},
                    {0.25, 0.3},
                    {0.14, 0.4},
                    {-0.14, 0.4},
                    {-0.25, 0.3},
                    {-0.25, -0.2}});
    };
    Body(cr, body, hull, {.outline = 0.035, .shadow = 0.05, .light = 0.3, .dark = 0.3});
    RoundedRect(cr, -0.13, -0.05, 0.26, 0.3, 0.05);  // armour plate
    FillVertical(cr, hull.Darker(0.25), hull.Darker(0.45));
    Outline(cr, hull.Darker(0.65), 0.02);
    cairo_new_path(cr);
    for (Pt b : {Pt{-0.08, 0.0}, Pt{0.08, 0.0}, Pt{-0.08, 0.2}, Pt{0.08, 0.2}})
        Bolt(cr, b.x, b.y, 0.022, STEEL);
    Gloss(cr, body, 0.3);
    // The lights are painted after the gloss, which would otherwise wash over them.
    for (double x : {-0.09, 0.09}) {  // glowing headlights as eyes
        Ellipse(cr, x, -0.24, 0.055, 0.04);
        FillRadial(cr, {x, -0.24}, 0.06, Rgba::Hex(0xfff6b0), Rgba::Hex(0xf2b705), {x, -0.25});
        Outline(cr, INK, 0.015);
        cairo_new_path(cr);
    }
}

void RouteEnemy(cairo_t* cr) {  // a little wisp that shows the way
    const Rgba light = Rgba::Hex(0x7fd8ff);
    // The tail's flat top is at y = 0, where the head is about 0.235 wide to each side. That is
    // more than the tail's 0.2, so the head covers the straight edge.
    auto tail = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -0.2, 0.0);
        cairo_curve_to(c, -0.2, 0.25, -0.05, 0.35, 0.0, 0.46);
        cairo_curve_to(c, 0.05, 0.35, 0.2, 0.25, 0.2, 0.0);
        cairo_close_path(c);
    };
    auto head = [](cairo_t* c) { Circle(c, 0, -0.05, 0.24); };
    Glow(cr, head, light.WithAlpha(0.8), 0.16);
    cairo_new_path(cr);
    tail(cr);
    // The gradient reaches zero alpha exactly at the tail's tip, y = 0.46, so the wisp fades out
    // without a hard end. Move both together.
    FillLinear(cr, {0, 0}, {0, 0.46}, light.WithAlpha(0.85), light.WithAlpha(0.0));
    cairo_new_path(cr);
    head(cr);
    FillRadial(cr, {0, -0.05}, 0.24, Rgba::Hex(0xffffff), light, {-0.06, -0.12});
    Outline(cr, Rgba::Hex(0x2f7fb0), 0.025);
    cairo_new_path(cr);
    Eyes(cr, -0.1, 0.075, 0.05, Rgba::Hex(0x1b4f73));
}

}  // namespace

// Draws in a box one unit across whatever the enemy's real size; AddUnitSprites scales it down.
// Kind 5, like any number outside 1 to 4, gives the route wisp.
void DrawEnemy(cairo_t* cr, int kind) {
    switch (kind) {
        case 1:
            NormalEnemy(cr);
            break;
        case 2:
            FastEnemy(cr);
            break;
        case 3:
            StrongEnemy(cr);
            break;
        case 4:
            FastAndStrongEnemy(cr);
            break;
        default:
            RouteEnemy(cr);
            break;
    }
}

// --- crystal, bullets and effects ------------------------------------------------------------------

void DrawCrystal(cairo_t* cr, double s) {
    const Rgba blue = Rgba::Hex(0x5b8cff);
    auto gem = [s](cairo_t* c) {
        Polygon(c, {{0, -0.46 * s},
                    {0.3 * s, -0.2 * s},
                    {0.3 * s, 0.16 * s},
                    {0, 0.44 * s},
                    {-0.3 * s, 0.16 * s},
                    {-0.3 * s, -0.2 * s}});
    };
    Glow(cr, gem, Rgba::Hex(0x9fc3ff, 0.75), 0.12 * s);
    SoftShadow(cr, gem, 0.03 * s, 0.05 * s, 0.05 * s, 0.35);
    cairo_new_path(cr);
    gem(cr);
    FillLinear(cr, {-0.3 * s, -0.46 * s}, {0.3 * s, 0.44 * s}, blue.Lighter(0.5), Rgba::Hex(0x6a3fd0));
    cairo_new_path(cr);
    // Facets: light on the left, shade on the right.
    Polygon(cr, {{0, -0.46 * s}, {-0.3 * s, -0.2 * s}, {-0.12 * s, -0.1 * s}, {0, -0.22 * s}});
    FillSolid(cr, Rgba{1, 1, 1, 0.55});
    cairo_new_path(cr);
    Polygon(cr, {{-0.3 * s, -0.2 * s}, {-0.3 * s, 0.16 * s}, {-0.12 * s, 0.1 * s}, {-0.12 * s, -0.1 * s}});
    FillSolid(cr, Rgba{1, 1, 1, 0.25});
    cairo_new_path(cr);
    Polygon(cr, {{0.3 * s, -0.2 * s}, {0.3 * s, 0.16 * s}, {0.12 * s, 0.1 * s}, {0.12 * s, -0.1 * s}});
    FillSolid(cr, Rgba{0, 0, 0.2, 0.25});
    cairo_new_path(cr);
    Polygon(cr, {{-0.3 * s, 0.16 * s},
                 {0, 0.44 * s},
                 {0.3 * s, 0.16 * s},
                 {0.12 * s, 0.1 * s},
                 {-0.12 * s, 0.1 * s}});
    FillSolid(cr, Rgba{0.1, 0, 0.3, 0.3});
    cairo_new_path(cr);
    // The facets replaced the gem's path, so it is built again. Stroking it last also covers the
    // facets' outer edges.
    gem(cr);
    Outline(cr, Rgba::Hex(0x2a1f6e), 0.035 * s);
    cairo_new_path(cr);
    Star(cr, -0.12 * s, -0.26 * s, 0.1 * s, 0.025 * s, 4);
    FillSolid(cr, Rgba{1, 1, 1, 0.95});
    cairo_new_path(cr);
}

namespace {

void BulletSimple(cairo_t* cr) {
    Circle(cr, 0, 0, 0.075);
    // The halo fades to zero alpha at its rim, 0.075, which is half the sprite's width of 0.15. A
    // larger radius would need a larger sprite.
    FillRadial(cr, {0, 0}, 0.075, Rgba::Hex(0xffffff), Rgba::Hex(0xffb000, 0.0), {0, 0});
    cairo_new_path(cr);
    Circle(cr, 0, 0, 0.035);
    FillRadial(cr, {0, 0}, 0.035, Rgba::Hex(0xffffff), Rgba::Hex(0xffd84a), {-0.01, -0.01});
    Outline(cr, Rgba::Hex(0xc77800), 0.006);
    cairo_new_path(cr);
}

void BulletRocket(cairo_t* cr) {
    // Flame at the tail.
    auto flame = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -0.035, 0.1);
        cairo_curve_to(c, -0.04, 0.14, -0.01, 0.17, 0.0, 0.18);
        cairo_curve_to(c, 0.01, 0.17, 0.04, 0.14, 0.035, 0.1);
        cairo_close_path(c);
    };
    cairo_new_path(cr);
    // The flame starts at y = 0.1 and the body, painted later, ends at 0.11, so the joint is
    // hidden. The tip at 0.18 is half the sprite's height of 0.36.
    flame(cr);
    FillLinear(cr, {0, 0.1}, {0, 0.18}, Rgba::Hex(0xfff3a0), Rgba::Hex(0xff5a1f, 0.0));
    cairo_new_path(cr);
    for (int side : {-1, 1}) {  // fins
        // The fins' inner edge at 0.03 lies under the body's side at 0.038, so they have to be
        // drawn before it.
        Polygon(cr, {{side * 0.03, 0.03}, {side * 0.08, 0.1}, {side * 0.08, 0.125}, {side * 0.03, 0.1}});
        FillSolid(cr, Rgba::Hex(0xd9412b));
        Outline(cr, INK, 0.008);
        cairo_new_path(cr);
    }
    auto body = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 0, -0.17);
        cairo_curve_to(c, 0.04, -0.13, 0.04, -0.08, 0.038, -0.05);
        cairo_line_to(c, 0.038, 0.11);
        cairo_line_to(c, -0.038, 0.11);
        cairo_line_to(c, -0.038, -0.05);
        cairo_curve_to(c, -0.04, -0.08, -0.04, -0.13, 0, -0.17);
        cairo_close_path(c);
    };
    Body(cr, body, Rgba::Hex(0xe9edf2),
         {.outline = 0.01, .shadow = 0.0, .light = 0.4, .dark = 0.25, .edge = 0.75});
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    // Clipped to the body, this rectangle colours just the nose, down to y = -0.08.
    cairo_rectangle(cr, -0.05, -0.18, 0.1, 0.1);
    FillSolid(cr, Rgba::Hex(0xeb4d2f));
    cairo_new_path(cr);
    cairo_restore(cr);
    // The red nose paints over the inner half of the outline that Body drew, so the outline is
    // stroked once more after the clip is gone.
    body(cr);
    Outline(cr, INK, 0.01);
    cairo_new_path(cr);
}

// A burst of rays, used for impacts.
void Burst(cairo_t* cr, double r, int rays, Rgba core, Rgba edge, double seedAngle) {
    Star(cr, 0, 0, r, r * 0.38, rays, seedAngle);
    FillRadial(cr, {0, 0}, r, core, edge, {0, 0});
    cairo_new_path(cr);
}

// t from 0 (flash) to 1 (smoke fading).
void Explosion(cairo_t* cr, double t) {
    // Size grows from 0.55 to 1.0 as t goes from 0 to 1. At full size the smoke reaches at most
    // 0.62 + 0.3 = 0.92, which stays within the half width of 1.0 of the sprite.
    const double grow = 0.55 + 0.45 * t;
    // The seed is fixed, so each frame gets the same puffs and the cloud grows instead of jumping
    // about. The order of the draws counts: an extra one in the loop would move all later puffs.
    Rng rng(7);
    // Smoke puffs around the edge.
    for (int i = 0; i < 9; ++i) {
        // Nine puffs stand 40 degrees apart, each shifted by up to 0.2 radians (about 11 degrees),
        // which is too little for neighbours to change places.
        const double a = 2 * PI * i / 9 + rng.Uniform(-0.2, 0.2);
        const double d = rng.Uniform(0.45, 0.62) * grow;
        const double r = rng.Uniform(0.2, 0.3) * grow;
        Circle(cr, d * std::cos(a), d * std::sin(a), r);
        // The smoke fades more slowly than the fire: its alpha goes from 0.605 at t = 0 to 0.275
        // at t = 1, under half gone, while the fire drops to 0.3 of its start.
        FillRadial(cr, {d * std::cos(a), d * std::sin(a)}, r, Rgba::Hex(0x6b625e, 0.55 * (1.1 - t * 0.6)),
                   Rgba::Hex(0x4a4340, 0.0), {d * std::cos(a), d * std::sin(a)});
        cairo_new_path(cr);
    }
    const double fire = 1.0 - 0.7 * t;
    Star(cr, 0, 0, 0.8 * grow, 0.55 * grow, 11, 0.1);
    FillRadial(cr, {0, 0}, 0.8 * grow, Rgba::Hex(0xffd24a, 0.95 * fire), Rgba::Hex(0xe8461e, 0.0), {0, 0});
    cairo_new_path(cr);
    Circle(cr, 0, 0, 0.52 * grow);
    FillRadial(cr, {0, 0}, 0.52 * grow, Rgba::Hex(0xffffff, fire), Rgba::Hex(0xff8c1a, 0.6 * fire),
               {-0.05, -0.08});
    cairo_new_path(cr);
    // Shock ring.
    Circle(cr, 0, 0, 0.85 * grow);
    Outline(cr, Rgba::Hex(0xfff0c0, 0.5 * fire), 0.04);
    cairo_new_path(cr);
    // The sparks have their own generator, so changing the number of puffs does not move them.
    Rng sparks(11);
    for (int i = 0; i < 10; ++i) {
        const double a = sparks.Uniform(0, 2 * PI);
        const double d = sparks.Uniform(0.3, 0.9) * grow;
        Circle(cr, d * std::cos(a), d * std::sin(a), 0.03);
        FillSolid(cr, Rgba::Hex(0xfff3b0, fire));
        cairo_new_path(cr);
    }
}

// Draws a white cloud with stars for t from 0 to 1: the size goes from 0.7 to 1.0 and the opacity
// factor from 1.0 to 0.4. The seed is fixed here as well, so the frames match one another.
void DeathPuff(cairo_t* cr, double t) {
    const double grow = 0.7 + 0.3 * t;
    const double fade = 1.0 - 0.6 * t;
    Rng rng(23);
    for (int i = 0; i < 7; ++i) {
        const double a = 2 * PI * i / 7 + 0.3;
        const double d = 0.2 * grow;
        const double r = rng.Uniform(0.14, 0.19) * grow;
        const Pt c{d * std::cos(a), d * std::sin(a)};
        Circle(cr, c.x, c.y, r);
        FillRadial(cr, c, r, Rgba::Hex(0xffffff, 0.95 * fade), Rgba::Hex(0xc9c6d6, 0.85 * fade),
                   {c.x - r * 0.3, c.y - r * 0.4});
        cairo_new_path(cr);
    }
    // Fills the middle, where the ring of puffs could leave a hole.
    Circle(cr, 0, 0, 0.2 * grow);
    FillSolid(cr, Rgba::Hex(0xffffff, 0.95 * fade));
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {  // little stars flying out
        const double a = 2 * PI * i / 5 - PI / 2;
        const double d = 0.38 * grow;
        // The stars move out with the cloud but keep their own size. At t = 1 they reach 0.38 +
        // 0.06 = 0.44, close to the sprite's half width of 0.45.
        Star(cr, d * std::cos(a), d * std::sin(a), 0.06, 0.025, 4, a);
        FillSolid(cr, Rgba::Hex(0xffe066, fade));
        Outline(cr, Rgba::Hex(0xb8860b, fade), 0.01);
        cairo_new_path(cr);
    }
}

void HealthBar(cairo_t* cr, Rgba fill) {
    // The corner radius is half the height, which gives fully round ends. With half the outline
    // added, the bar reaches 0.299 by 0.034, just inside the half size of 0.3 by 0.035.
    RoundedRect(cr, -0.295, -0.03, 0.59, 0.06, 0.03);
    FillVertical(cr, fill, fill.Darker(0.25));
    Outline(cr, Rgba::Hex(0x101418, 0.85), 0.008);
    cairo_new_path(cr);
    RoundedRect(cr, -0.28, -0.022, 0.56, 0.018, 0.009);
    FillSolid(cr, Rgba{1, 1, 1, 0.45});
    cairo_new_path(cr);
}

// Runs draw with all its coordinates and line widths multiplied by s, then puts the caller's
// matrix back. It calls draw at once and does not keep it.
void Scaled(cairo_t* cr, double s, const std::function<void(cairo_t*)>& draw) {
    cairo_save(cr);
    cairo_scale(cr, s, s);
    draw(cr);
    cairo_restore(cr);
}

}  // namespace

// Appends the sprites to out without clearing what is there. The draw functions are stored and run
// later, so they capture k, s and t by value; references to these loop variables would dangle.
void AddUnitSprites(std::vector<SpriteSpec>& out) {
    const char* kinds[] = {"simple", "rocket", "laser", "upgrade"};
    // Width and height for each kind, in the order of the names above. They have to be large
    // enough for what DrawTowerHead paints.
    const double headSizes[][2] = {{0.5, 0.7}, {0.6, 0.7}, {0.55, 0.55}, {0.5, 0.5}};
    for (int k = 1; k <= 4; ++k) {
        out.push_back({.name = std::string("tower_") + kinds[k - 1] + "_base",
                       .width = 0.9,
                       .height = 0.9,
                       .draw = [k](cairo_t* cr) { DrawTowerBase(cr, k); }});
        out.push_back({.name = std::string("tower_") + kinds[k - 1] + "_head",
                       .width = headSizes[k - 1][0],
                       .height = headSizes[k - 1][1],
                       .pixelsPerUnit = 192,
                       .draw = [k](cairo_t* cr) { DrawTowerHead(cr, k); }});
    }

    // The order follows the kind numbers in DrawEnemy, with the route wisp as number 5, and
    // enemySizes goes by the same index.
    const char* enemies[] = {"enemy_normal", "enemy_fast", "enemy_strong_slow", "enemy_fast_and_strong",
                             "enemy_route"};
    const double enemySizes[] = {0.6, 0.5, 0.9, 0.75, 0.45};
    for (int k = 1; k <= 5; ++k) {
        const double s = enemySizes[k - 1];
        out.push_back({.name = enemies[k - 1],
                       .width = s,
                       .height = s,
                       .pixelsPerUnit = 192,
                       .draw = [k, s](cairo_t* cr) { Scaled(cr, s, [k](cairo_t* c) { DrawEnemy(c, k); }); }});
    }

    out.push_back(
        {.name = "health_bar", .width = 0.6, .height = 0.07, .pixelsPerUnit = 256, .draw = [](cairo_t* cr) {
             // Bar and background come from the same function and differ in colour alone, so they
             // match edge for edge when laid over each other.
             HealthBar(cr, Rgba::Hex(0xffffff));
         }});
    out.push_back({.name = "health_bar_back",
                   .width = 0.6,
                   .height = 0.07,
                   .pixelsPerUnit = 256,
                   .draw = [](cairo_t* cr) { HealthBar(cr, Rgba::Hex(0x3a1c1c)); }});

    out.push_back(
        {.name = "bullet_simple", .width = 0.15, .height = 0.15, .pixelsPerUnit = 512, .draw = BulletSimple});
    out.push_back(
        {.name = "bullet_rocket", .width = 0.18, .height = 0.36, .pixelsPerUnit = 384, .draw = BulletRocket});
    out.push_back(
        {.name = "bullet_hit", .width = 0.3, .height = 0.3, .pixelsPerUnit = 256, .draw = [](cairo_t* cr) {
             Burst(cr, 0.14, 8, Rgba::Hex(0xffffff), Rgba::Hex(0xffc233, 0.35), 0.2);
             Circle(cr, 0, 0, 0.05);
             FillSolid(cr, Rgba::Hex(0xffffff, 0.9));
             cairo_new_path(cr);
         }});
    out.push_back(
        {.name = "enemy_hit", .width = 0.5, .height = 0.5, .pixelsPerUnit = 192, .draw = [](cairo_t* cr) {
             // The ring's outer edge is at 0.19 + 0.0225 = 0.2125, within the half width of 0.25.
             // The burst goes over it afterwards, with its rays reaching 0.2.
             Circle(cr, 0, 0, 0.19);
             Outline(cr, Rgba::Hex(0xffe0b0, 0.9), 0.045);
             cairo_new_path(cr);
             Burst(cr, 0.2, 6, Rgba::Hex(0xffffff), Rgba::Hex(0xff8a3d, 0.3), 0.5);
         }});
    out.push_back({.name = "rocket_explosion", .width = 2.0, .height = 2.0, .draw = [](cairo_t* cr) {
                       // The single still picture uses t = 0.35, just past the second animation
                       // frame: a size of about 0.71 and fire at about 0.75.
                       Explosion(cr, 0.35);
                   }});
    out.push_back({.name = "enemy_death", .width = 0.9, .height = 0.9, .draw = [](cairo_t* cr) {
                       DeathPuff(cr, 0.3);
                   }});
    // Frames for an animated look of the same effects.
    for (int f = 1; f <= 4; ++f) {
        // Spreads four frames evenly over 0, 1/3, 2/3 and 1. The divisor has to be a
        // floating-point number, since integer division would give 0 for the first three.
        const double t = (f - 1) / 3.0;
        out.push_back({.name = "rocket_explosion_" + std::to_string(f),
                       .width = 2.0,
                       .height = 2.0,
                       .draw = [t](cairo_t* cr) { Explosion(cr, t); }});
        out.push_back({.name = "enemy_death_" + std::to_string(f),
                       .width = 0.9,
                       .height = 0.9,
                       .draw = [t](cairo_t* cr) { DeathPuff(cr, t); }});
    }
    out.push_back(
        {.name = "crystal", .width = 0.55, .height = 0.55, .pixelsPerUnit = 256, .draw = [](cairo_t* cr) {
             // The factor equals the sprite's width and height, so the unit-sized gem fits its
             // box. Change all three together.
             DrawCrystal(cr, 0.55);
         }});
}

}  // namespace pellora::art
