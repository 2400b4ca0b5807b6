// The interface: icons, buttons (nine-slice where they stretch), panels, stars, the tutorial hand
// and the tutorial pictures. Sizes are canvas units; the panel and popup backgrounds are drawn
// near white because the game tints them.

#include <cmath>

#include "art/ArtCatalog.h"
#include "art/Painter.h"

namespace pellora::art {

namespace {

// Builds the interface sprites as catalog entries: a name, a size, nine-slice borders where
// needed, and a function that paints when it is called. Icons and glyphs are drawn in a box one
// unit across and enlarged by InBox or SmallButton, while panels and slots work directly in sprite
// units. The tutorial pictures mix both, with Field placing cell-sized art on a canvas of 200 by
// 160. Everything shares one Cairo context, whose path is not covered by save and restore, so
// shapes are separated by clearing the path, and line caps or dashes stay set until they are
// changed or restored.
const Rgba INK = Rgba::Hex(0x1d2330);
const Rgba WHITE = Rgba::Hex(0xffffff);

const Rgba BLUE = Rgba::Hex(0x3f8fe0);
const Rgba GREEN = Rgba::Hex(0x4fbf4f);
const Rgba ORANGE = Rgba::Hex(0xf2992e);
const Rgba RED = Rgba::Hex(0xe0483e);
const Rgba GOLD = Rgba::Hex(0xf5c02e);
const Rgba VIOLET = Rgba::Hex(0x7a5cd6);

// A chunky pressable face: a darker lip below, a lit face, a sheen on top.
void ButtonFace(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba color) {
    // The face is shortened by the lip, and the dark shape behind it shows through as the
    // pressable edge. A button 62 high gets a lip of 4.96 and a face of 57.04.
    const double lip = h * 0.08;
    auto whole = [=](cairo_t* c) { RoundedRect(c, x, y, w, h, radius); };
    SoftShadow(cr, whole, 0, h * 0.03, h * 0.05, 0.35);
    cairo_new_path(cr);
    whole(cr);
    FillSolid(cr, color.Darker(0.45));
    cairo_new_path(cr);
    auto face = [=](cairo_t* c) { RoundedRect(c, x, y, w, h - lip, radius); };
    face(cr);
    FillVertical(cr, color.Lighter(0.25), color.Darker(0.08));
    cairo_new_path(cr);
    // The sheen is inset by 5 percent of the height and covers the upper 42 percent of the face,
    // fading downwards.
    RoundedRect(cr, x + h * 0.05, y + h * 0.05, w - h * 0.1, (h - lip) * 0.42, radius * 0.7);
    FillVertical(cr, WHITE.WithAlpha(0.45), WHITE.WithAlpha(0.08));
    cairo_new_path(cr);
    // The outline goes around face and lip together and comes last, so that it lies over the edges
    // of the fills.
    whole(cr);
    Outline(cr, color.Darker(0.65), h * 0.035);
    cairo_new_path(cr);
}

// A white picture with a dark rim, as glyphs on buttons are drawn.
void Glyph(cairo_t* cr, const Shape& shape, double width) {
    SoftShadow(cr, shape, 0, width * 0.6, width * 0.6, 0.35);
    cairo_new_path(cr);
    shape(cr);
    // The stroke is centred on the edge and goes down before the fill, which then covers its inner
    // half. A width of 0.02 is stroked at 0.04 and leaves a rim of 0.02 outside the white. It also
    // hides the lines where parts of a glyph overlap.
    Outline(cr, INK.WithAlpha(0.55), width * 2);
    FillSolid(cr, WHITE);
    cairo_new_path(cr);
}

// Round buttons and square icons are drawn in a box one unit across, then scaled.
void InBox(cairo_t* cr, double size, const std::function<void(cairo_t*)>& draw) {
    cairo_save(cr);
    // Line widths scale along with the shapes: an outline of 0.04 in a 64 unit icon comes out 2.56
    // units wide.
    cairo_scale(cr, size, size);
    draw(cr);
    cairo_restore(cr);
}

// A corner radius of half the side turns the square into a circle. It leaves 0.05 free around it,
// 5 units on a 100 unit button.
void RoundButton(cairo_t* cr, Rgba color) { ButtonFace(cr, -0.45, -0.45, 0.9, 0.9, 0.45, color); }

// --- icons (unit box) --------------------------------------------------------------------------

void Coin(cairo_t* cr) {
    auto rim = [](cairo_t* c) { Circle(c, 0, 0, 0.42); };
    Body(cr, rim, GOLD, {.outline = 0.04, .shadow = 0.04, .light = 0.35, .dark = 0.35, .edge = 0.6});
    Circle(cr, 0, 0, 0.31);
    // Dark at the upper left and light at the lower right, the reverse of light falling from
    // above, so the inner disc looks sunk into the rim.
    FillLinear(cr, {-0.3, -0.3}, {0.3, 0.3}, GOLD.Darker(0.15), GOLD.Lighter(0.3));
    Outline(cr, GOLD.Darker(0.45), 0.025);
    cairo_new_path(cr);
    Star(cr, 0, 0.01, 0.2, 0.09, 5);
    FillVertical(cr, GOLD.Lighter(0.55), GOLD.Darker(0.05));
    Outline(cr, GOLD.Darker(0.5), 0.022);
    cairo_new_path(cr);
    Gloss(cr, rim, 0.35);
}

// Runs from the bottom tip up the left lobe to the notch at -0.2 s and back down the right. The
// right side mirrors the left's control points, so an edit to one needs the same edit to the
// other.
void HeartPath(cairo_t* c, double s) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 0, 0.38 * s);
    cairo_curve_to(c, -0.2 * s, 0.22 * s, -0.44 * s, 0.06 * s, -0.42 * s, -0.14 * s);
    cairo_curve_to(c, -0.4 * s, -0.36 * s, -0.12 * s, -0.42 * s, 0, -0.2 * s);
    cairo_curve_to(c, 0.12 * s, -0.42 * s, 0.4 * s, -0.36 * s, 0.42 * s, -0.14 * s);
    cairo_curve_to(c, 0.44 * s, 0.06 * s, 0.2 * s, 0.22 * s, 0, 0.38 * s);
    cairo_close_path(c);
}

void Heart(cairo_t* cr) {
    auto heart = [](cairo_t* c) { HeartPath(c, 1.0); };
    Body(cr, heart, Rgba::Hex(0xe8413c), {.outline = 0.045, .shadow = 0.04, .light = 0.3, .dark = 0.25});
    Ellipse(cr, -0.2, -0.17, 0.09, 0.06, -0.6);
    FillSolid(cr, WHITE.WithAlpha(0.7));
    cairo_new_path(cr);
}

// An enemy's health in the wave banner: a shield with a health bar across it, so that it never
// reads as the player's own lives (the heart).
void EnemyHealth(cairo_t* cr) {
    auto shield = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 0, -0.44);
        cairo_curve_to(c, 0.16, -0.34, 0.28, -0.34, 0.38, -0.34);
        cairo_curve_to(c, 0.38, 0.06, 0.3, 0.3, 0, 0.46);
        cairo_curve_to(c, -0.3, 0.3, -0.38, 0.06, -0.38, -0.34);
        cairo_curve_to(c, -0.28, -0.34, -0.16, -0.34, 0, -0.44);
        cairo_close_path(c);
    };
    Body(cr, shield, Rgba::Hex(0x8a96a8), {.outline = 0.045, .shadow = 0.04, .light = 0.35, .dark = 0.25});
    // The dark trough of the health bar; the green part sits 0.03 inside it.
    RoundedRect(cr, -0.24, -0.08, 0.48, 0.16, 0.05);
    FillSolid(cr, Rgba::Hex(0x2a2f38));
    cairo_new_path(cr);
    // A full bar would be 0.48 - 2 * 0.03 = 0.42 wide, so 0.3 shows the enemy at roughly 70
    // percent health.
    RoundedRect(cr, -0.21, -0.05, 0.3, 0.1, 0.03);
    FillSolid(cr, Rgba::Hex(0x5ee05a));
    cairo_new_path(cr);
}

void WavesFlag(cairo_t* cr) {
    // A war banner: the waves that are coming.
    auto pole = [](cairo_t* c) { RoundedRect(c, -0.32, -0.42, 0.08, 0.86, 0.04); };
    // The pole goes first; its right edge at -0.24 is where the cloth is attached.
    Body(cr, pole, Rgba::Hex(0x9a6a3f), {.outline = 0.03, .shadow = 0.03});
    auto cloth = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -0.24, -0.38);
        cairo_curve_to(c, -0.05, -0.46, 0.15, -0.3, 0.4, -0.36);
        cairo_line_to(c, 0.3, -0.14);
        cairo_line_to(c, 0.4, 0.06);
        cairo_curve_to(c, 0.15, 0.12, -0.05, -0.04, -0.24, 0.04);
        cairo_close_path(c);
    };
    Body(cr, cloth, Rgba::Hex(0x8e44ad), {.outline = 0.035, .shadow = 0.04, .light = 0.3, .dark = 0.2});
    // Crossed blades on the banner.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both blades are in one path and get one stroke, so the translucent white does not become
    // denser where they cross.
    cairo_move_to(cr, -0.1, -0.3);
    cairo_line_to(cr, 0.18, -0.06);
    cairo_move_to(cr, 0.18, -0.3);
    cairo_line_to(cr, -0.1, -0.06);
    SetColor(cr, WHITE.WithAlpha(0.9));
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
    Circle(cr, -0.28, -0.42, 0.06);
    FillSolid(cr, GOLD);
    Outline(cr, GOLD.Darker(0.5), 0.02);
    cairo_new_path(cr);
}

void Sword(cairo_t* cr) {
    cairo_save(cr);
    // The sword is laid out upright and turned by 45 degrees as a whole, which carries the tip
    // from (0, -0.5) to about (0.35, -0.35), the upper right.
    cairo_rotate(cr, PI / 4);
    auto blade = [](cairo_t* c) {
        Polygon(c, {{0, -0.5}, {0.075, -0.4}, {0.075, 0.14}, {-0.075, 0.14}, {-0.075, -0.4}});
    };
    Body(cr, blade, Rgba::Hex(0xd7dde6), {.outline = 0.03, .shadow = 0.03, .light = 0.5, .dark = 0.2});
    cairo_move_to(cr, 0, -0.42);
    cairo_line_to(cr, 0, 0.12);
    SetColor(cr, Rgba::Hex(0x9aa4b2));
    cairo_set_line_width(cr, 0.02);
    cairo_stroke(cr);
    // Each part starts slightly inside the one before it: the blade ends at 0.14 and the guard
    // begins at 0.13, the guard ends at 0.21 and the grip begins at 0.2. Without the overlap the
    // background could show between them.
    auto guard = [](cairo_t* c) { RoundedRect(c, -0.2, 0.13, 0.4, 0.08, 0.04); };
    Body(cr, guard, GOLD, {.outline = 0.025, .shadow = 0.02});
    auto grip = [](cairo_t* c) { RoundedRect(c, -0.045, 0.2, 0.09, 0.2, 0.03); };
    Body(cr, grip, Rgba::Hex(0x7a4b2a), {.outline = 0.025, .shadow = 0.02});
    Circle(cr, 0, 0.43, 0.06);
    FillSolid(cr, GOLD);
    Outline(cr, GOLD.Darker(0.5), 0.02);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void Snowflake(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto flake = [](cairo_t* c) {
        for (int i = 0; i < 6; ++i) {
            const double a = PI / 3 * i;
            const double ca = std::cos(a), sa = std::sin(a);
            // Turns a distance along the arm and one across it into a point, with arm 0 pointing
            // straight up. For i = 0, at(0.36, 0.1) is (0.1, -0.36); for i = 1 the tip at(0.42, 0)
            // is about (0.36, -0.21).
            auto at = [&](double along, double side) {
                return Pt{along * sa + side * ca, -along * ca + side * sa};
            };
            const Pt p0 = at(0, 0), p1 = at(0.42, 0), b0 = at(0.24, 0), b1 = at(0.36, 0.1),
                     b2 = at(0.36, -0.1);
            cairo_move_to(c, p0.x, p0.y);
            cairo_line_to(c, p1.x, p1.y);
            // The two barbs are one bent line through b0, so the round join set below smooths the
            // bend.
            cairo_move_to(c, b1.x, b1.y);
            cairo_line_to(c, b0.x, b0.y);
            cairo_line_to(c, b2.x, b2.y);
        }
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    flake(cr);
    SetColor(cr, Rgba::Hex(0x1f5f8f));
    cairo_set_line_width(cr, 0.13);
    cairo_stroke(cr);
    // cairo_stroke has cleared the path, so the flake is built again for the lighter, thinner
    // pass. Widths of 0.13 and 0.07 leave a dark rim of 0.03 on each side.
    flake(cr);
    SetColor(cr, Rgba::Hex(0xbfeaff));
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
}

void Reload(cairo_t* cr) {
    // A stopwatch: how long between shots.
    auto watch = [](cairo_t* c) { Circle(c, 0, 0.05, 0.37); };
    RoundedRect(cr, -0.08, -0.45, 0.16, 0.1, 0.03);
    FillSolid(cr, Rgba::Hex(0x9aa4b2));
    Outline(cr, INK, 0.03);
    cairo_new_path(cr);
    Body(cr, watch, Rgba::Hex(0x5fb0e8), {.outline = 0.04, .shadow = 0.04});
    Circle(cr, 0, 0.05, 0.28);
    FillSolid(cr, WHITE);
    Outline(cr, Rgba::Hex(0x2d5f87), 0.025);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 0, 0.05);
    cairo_line_to(cr, 0, -0.15);
    cairo_move_to(cr, 0, 0.05);
    cairo_line_to(cr, 0.13, 0.12);
    SetColor(cr, INK);
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
    // A sweep of the hand.
    cairo_move_to(cr, 0, 0.05);
    // The arc connects to the centre set just before, and closing it makes a pie slice. It runs
    // clockwise from straight up through 1.3 radians, about 74 degrees.
    cairo_arc(cr, 0, 0.05, 0.22, -PI / 2, -PI / 2 + 1.3);
    cairo_close_path(cr);
    FillSolid(cr, Rgba::Hex(0x5fb0e8, 0.35));
    cairo_new_path(cr);
}

void Lock(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    // With y pointing down, pi to 2 pi is the upper half of the circle, drawn from left to right.
    // The legs below it end at 0.02, behind the lock's body, which starts at -0.04 and is painted
    // later.
    cairo_arc(cr, 0, -0.1, 0.2, PI, 2 * PI);
    cairo_line_to(cr, 0.2, 0.02);
    cairo_move_to(cr, -0.2, 0.02);
    cairo_line_to(cr, -0.2, -0.1);
    SetColor(cr, INK);
    cairo_set_line_width(cr, 0.15);
    // Keeping the path lets the lighter stroke follow the same line, leaving 0.035 of dark metal
    // edge on either side.
    cairo_stroke_preserve(cr);
    SetColor(cr, Rgba::Hex(0xb8c0cc));
    cairo_set_line_width(cr, 0.08);
    cairo_stroke(cr);
    auto body = [](cairo_t* c) { RoundedRect(c, -0.3, -0.04, 0.6, 0.46, 0.08); };
    Body(cr, body, GOLD, {.outline = 0.04, .shadow = 0.04, .light = 0.35, .dark = 0.3});
    Circle(cr, 0, 0.14, 0.06);
    cairo_move_to(cr, -0.03, 0.16);
    cairo_line_to(cr, -0.04, 0.3);
    cairo_line_to(cr, 0.04, 0.3);
    cairo_line_to(cr, 0.03, 0.16);
    SetColor(cr, GOLD.Darker(0.65));
    cairo_fill(cr);
    Gloss(cr, body, 0.3);
}

// Shared by the full and the empty star, so that one can replace the other without a shift.
void StarShape(cairo_t* c) { Star(c, 0, 0.02, 0.46, 0.21, 5); }

void FullStar(cairo_t* cr) {
    Body(cr, StarShape, GOLD, {.outline = 0.04, .shadow = 0.04, .light = 0.4, .dark = 0.25, .edge = 0.55});
    cairo_save(cr);
    // The scale applies only while the points are added; Cairo keeps the finished path through the
    // restore. The smaller star is then filled with a gradient that fades out into the gold below.
    cairo_scale(cr, 0.62, 0.62);
    Star(cr, 0, 0.02, 0.46, 0.21, 5);
    cairo_restore(cr);
    FillVertical(cr, GOLD.Lighter(0.55).WithAlpha(0.8), GOLD.WithAlpha(0.0));
    cairo_new_path(cr);
    Ellipse(cr, -0.12, -0.12, 0.06, 0.035, -0.6);
    FillSolid(cr, WHITE.WithAlpha(0.8));
    cairo_new_path(cr);
}

void EmptyStar(cairo_t* cr) {
    cairo_new_path(cr);
    StarShape(cr);
    FillVertical(cr, Rgba::Hex(0x1a2233, 0.65), Rgba::Hex(0x2c3a52, 0.65));
    Outline(cr, Rgba::Hex(0x8a97ad, 0.8), 0.03);
    cairo_new_path(cr);
}

void Hand(cairo_t* cr) {
    // A gloved hand pointing down at what to press.
    const Rgba glove = Rgba::Hex(0xfdfdfd);
    auto hand = [](cairo_t* c) {
        // The fingertip ends near (-0.14, 0.46), left of the sprite's centre. At 90 units that is
        // about 12.6 to the left and 41.4 down, which matters when the hand is placed on a target.
        RoundedRect(c, -0.21, -0.14, 0.14, 0.6, 0.07);  // index finger, down
        RoundedRect(c, -0.24, -0.4, 0.46, 0.4, 0.15);   // back of the hand
        Circle(c, -0.01, 0.02, 0.075);                  // curled fingers
        Circle(c, 0.1, 0.01, 0.07);
        Circle(c, 0.19, -0.04, 0.06);
        Ellipse(c, 0.23, -0.2, 0.07, 0.13, -0.4);  // thumb
    };
    // No outline here, since stroking these overlapping parts would draw their edges across the
    // inside of the glove.
    Body(cr, hand, glove, {.outline = 0.0, .shadow = 0.05, .light = 0.0, .dark = 0.12, .edge = 0.8});
    // Outline the union once, so the parts read as one glove.
    cairo_save(cr);
    // The group keeps the clearing below to its own layer; without it the glove already painted
    // would be wiped out as well.
    cairo_push_group(cr);
    hand(cr);
    // Under the winding rule the overlaps of the parts count as inside, so they are cleared too.
    // With the even-odd rule pieces of line could survive there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColor(cr, Rgba::Hex(0x2a3140));
    cairo_set_line_width(cr, 0.07);
    cairo_stroke_preserve(cr);
    // Clearing the inside removes the inner half of the 0.07 stroke and the lines between the
    // parts, leaving 0.035 around the outside. Popping the group also brings back the previous
    // operator.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (Pt k : {Pt{-0.06, 0.0}, Pt{0.05, -0.01}, Pt{0.15, -0.05}}) {  // creases between the curled fingers
        cairo_move_to(cr, k.x, k.y - 0.05);
        cairo_line_to(cr, k.x, k.y + 0.04);
    }
    SetColor(cr, Rgba::Hex(0xa0a8b8));
    cairo_set_line_width(cr, 0.02);
    cairo_stroke(cr);
    RoundedRect(cr, -0.26, -0.48, 0.5, 0.13, 0.05);  // cuff
    FillSolid(cr, Rgba::Hex(0x3f8fe0));
    Outline(cr, INK, 0.03);
    cairo_new_path(cr);
}

// --- glyphs for buttons (unit box) ---------------------------------------------------------------

void Triangle(cairo_t* c, double x, double s) {
    // Reaches from x - 0.5 s to x + 0.6 s, not evenly around x: with x = 0.02 and s = 0.3 it
    // covers -0.13 to 0.2.
    Polygon(c, {{x - 0.5 * s, -0.6 * s}, {x + 0.6 * s, 0}, {x - 0.5 * s, 0.6 * s}});
}

void SpeakerPath(cairo_t* c) {
    Polygon(c, {{-0.24, -0.08}, {-0.12, -0.08}, {0.02, -0.2}, {0.02, 0.2}, {-0.12, 0.08}, {-0.24, 0.08}});
}

void SoundOn(cairo_t* cr) {
    RoundButton(cr, BLUE);
    Glyph(cr, SpeakerPath, 0.02);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double r : {0.1, 0.18}) {
        // cairo_arc draws a line from any current point to its start, so each wave needs an empty
        // path.
        cairo_new_path(cr);
        cairo_arc(cr, 0.03, 0, r, -0.8, 0.8);
        SetColor(cr, INK.WithAlpha(0.5));
        cairo_set_line_width(cr, 0.08);
        cairo_stroke_preserve(cr);
        SetColor(cr, WHITE);
        cairo_set_line_width(cr, 0.045);
        cairo_stroke(cr);
    }
}

void SoundOff(cairo_t* cr) {
    // A grey face marks the muted state, while the speaker is the same path as in SoundOn and
    // stays in place when the two are swapped.
    RoundButton(cr, Rgba::Hex(0x8a94a6));
    Glyph(cr, SpeakerPath, 0.02);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 0.08, -0.1);
    cairo_line_to(cr, 0.26, 0.08);
    cairo_move_to(cr, 0.26, -0.1);
    cairo_line_to(cr, 0.08, 0.08);
    SetColor(cr, INK.WithAlpha(0.5));
    cairo_set_line_width(cr, 0.1);
    // The path is kept so that the red cross runs over the same lines as its dark backing, which
    // shows by about 0.02 on each side.
    cairo_stroke_preserve(cr);
    SetColor(cr, RED.Lighter(0.2));
    cairo_set_line_width(cr, 0.055);
    cairo_stroke(cr);
}

// Small nine-slice-friendly button: a face in the sprite's units with a glyph in the middle.
void SmallButton(cairo_t* cr, double w, double h, Rgba color, const std::function<void(cairo_t*)>& glyph) {
    // The face is inset by one unit. The radius follows the shorter side: 60 by 46 gives 46 * 0.28
    // = 12.88, which with the inset still fits inside the 18 unit border.
    ButtonFace(cr, -w / 2 + 1, -h / 2 + 1, w - 2, h - 2, std::min(w, h) * 0.28, color);
    cairo_save(cr);
    // Lifts the glyph by half the height of the lip, so it is centred on the lit face instead of
    // on the whole button.
    cairo_translate(cr, 0, -h * 0.04);
    // Both axes scale by the height, which keeps glyphs undistorted on wide buttons; at 90 by 70
    // the sprite then reaches to about 0.64 on either side.
    cairo_scale(cr, h, h);
    glyph(cr);
    cairo_restore(cr);
}

// --- panels -----------------------------------------------------------------------------------

void Panel(cairo_t* cr, double w, double h, double radius) {
    // Near white with a lighter rim and a soft inner edge; the game tints it.
    auto box = [=](cairo_t* c) { RoundedRect(c, -w / 2 + 2, -h / 2 + 2, w - 4, h - 6, radius); };
    // The box leaves 2 units free at the top and sides but 4 at the bottom, where the shadow
    // falls.
    SoftShadow(cr, box, 0, 2, 4, 0.4);
    cairo_new_path(cr);
    box(cr);
    FillVertical(cr, Rgba::Hex(0xffffff), Rgba::Hex(0xe2e6ee));
    Outline(cr, Rgba::Hex(0x9aa3b5), 3);
    cairo_new_path(cr);
    // This rim runs 4 units inside the box on all four sides; the height shrinks by 14 instead of
    // 12 because the box is itself raised at the bottom.
    RoundedRect(cr, -w / 2 + 6, -h / 2 + 6, w - 12, h - 14, radius * 0.75);
    Outline(cr, Rgba::Hex(0xffffff, 0.9), 2);
    cairo_new_path(cr);
}

void Slot(cairo_t* cr, double w, double h, Rgba color) {
    // The square behind a tower or ability icon.
    auto box = [=](cairo_t* c) { RoundedRect(c, -w / 2 + 2, -h / 2 + 2, w - 4, h - 6, 18); };
    SoftShadow(cr, box, 0, 3, 5, 0.45);
    cairo_new_path(cr);
    box(cr);
    FillVertical(cr, color.Lighter(0.15), color.Darker(0.25));
    Outline(cr, color.Darker(0.6), 3);
    cairo_new_path(cr);
    // Insets and radii are fixed units and do not scale with the slot. At 116 the well is 98 by
    // 94, and in the 52 unit slot of the first tutorial picture it is still 34 by 30.
    RoundedRect(cr, -w / 2 + 9, -h / 2 + 9, w - 18, h - 22, 12);
    // Darker at the top than at the bottom, opposite to the frame around it, so the well looks
    // recessed.
    FillVertical(cr, color.Darker(0.35), color.Darker(0.15));
    Outline(cr, color.Lighter(0.35).WithAlpha(0.8), 2);
    cairo_new_path(cr);
}

// --- tutorial pictures (200 x 160 canvas units) ------------------------------------------------------

// Draws field things with one cell = 50 canvas units.
void Field(cairo_t* cr, double x, double y, const std::function<void(cairo_t*)>& draw, double scale = 1.0) {
    cairo_save(cr);
    // Moving before scaling keeps x and y in canvas units, while the drawing itself is measured in
    // cells. A scale of 0.8 makes a cell 40 units wide.
    cairo_translate(cr, x, y);
    cairo_scale(cr, 50 * scale, 50 * scale);
    draw(cr);
    cairo_restore(cr);
}

void PictureFrame(cairo_t* cr, const std::function<void(cairo_t*)>& content) {
    auto frame = [](cairo_t* c) { RoundedRect(c, -96, -76, 192, 152, 16); };
    // Painted before the clip is set, which would otherwise cut off the shadow outside the frame.
    SoftShadow(cr, frame, 0, 3, 6, 0.4);
    cairo_save(cr);
    cairo_new_path(cr);
    frame(cr);
    cairo_clip(cr);
    // Tile centres at -75, -25, 25 and 75 cover -100 to 100 both ways, more than the frame's 96 by
    // 76 half size; the clip trims the rest.
    for (int cx = -2; cx <= 1; ++cx)
        for (int cy = -2; cy <= 1; ++cy)
            Field(cr, cx * 50 + 25, cy * 50 + 25, [](cairo_t* c) { DrawGroundTile(c); });
    content(cr);
    cairo_restore(cr);
    // The clip is gone but the content may have left a path behind. The border is stroked out here
    // so that its outer half is not cut away.
    cairo_new_path(cr);
    frame(cr);
    Outline(cr, Rgba::Hex(0xffffff), 5);
    Outline(cr, Rgba::Hex(0x1d2330, 0.6), 1.5);
    cairo_new_path(cr);
}

void RoadRow(cairo_t* cr, double y) {
    // Uses the same columns as the ground, so y has to be the centre of a ground row, such as -25
    // or 25, for the road to line up with the tiles.
    for (int cx = -2; cx <= 1; ++cx) Field(cr, cx * 50 + 25, y, [](cairo_t* c) { DrawRoadTile(c); });
}

void Tower(cairo_t* cr, double x, double y, int kind, double headAngle = 0) {
    Field(cr, x, y, [=](cairo_t* c) {
        DrawTowerBase(c, kind);
        // The base is already painted, so the turn affects only the head.
        cairo_rotate(c, headAngle);
        DrawTowerHead(c, kind);
    });
}

void Enemy(cairo_t* cr, double x, double y, int kind, double size, double angle) {
    Field(cr, x, y, [=](cairo_t* c) {
        // A positive angle turns clockwise on screen, because y points down.
        cairo_rotate(c, angle);
        cairo_scale(c, size, size);
        DrawEnemy(c, kind);
    });
}

void DashedArrow(cairo_t* cr, Pt from, Pt control, Pt to) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The round caps lengthen each dash by half the line width at both ends, so the gap of 8
    // narrows to 1 under the dark 7 unit line and to 4 under the white one.
    const double dash[] = {8, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, from.x, from.y);
    // Both control points are the same, so the curve arrives at its end heading straight away from
    // control.
    cairo_curve_to(cr, control.x, control.y, control.x, control.y, to.x, to.y);
    SetColor(cr, INK.WithAlpha(0.45));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    SetColor(cr, WHITE);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Dashes stay set in the context, and the outline of the arrowhead below must be solid.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The head follows the direction in which the curve arrives, from control to the end. For (-5,
    // 60) to (14, 34) that is about -54 degrees, up and to the right. Control must differ from the
    // end, or the head points right whatever the curve does.
    const double a = std::atan2(to.y - control.y, to.x - control.x);
    cairo_save(cr);
    cairo_translate(cr, to.x, to.y);
    cairo_rotate(cr, a);
    Polygon(cr, {{8, 0}, {-8, -9}, {-8, 9}});
    cairo_restore(cr);
    FillSolid(cr, WHITE);
    Outline(cr, INK.WithAlpha(0.6), 2);
    cairo_new_path(cr);
}

void Tutorial(cairo_t* cr, int n) {
    PictureFrame(cr, [n](cairo_t* c) {
        switch (n) {
            case 1:  // enemies walk the road; drag a tower beside it
                RoadRow(c, -25);
                Enemy(c, -55, -25, 1, 0.6, PI / 2);
                Enemy(c, -10, -25, 1, 0.6, PI / 2);
                // Marks the cell just below the road as a place to build; 0.46 of a cell each way
                // covers 2 to 48 on both axes.
                Field(c, 25, 25, [](cairo_t* k) {
                    cairo_rectangle(k, -0.46, -0.46, 0.92, 0.92);
                    FillSolid(k, Rgba::Hex(0x6fe36f, 0.35));
                    Outline(k, Rgba::Hex(0xffffff), 0.05);
                    cairo_new_path(k);
                });
                cairo_save(c);
                // Slot paints around the origin, so the origin is moved. The tower base that
                // follows is relative to it too and lands at (-62, 42).
                cairo_translate(c, -62, 44);
                Slot(c, 52, 52, Rgba::Hex(0x3d5a80));
                Field(
                    c, 0, -2, [](cairo_t* k) { DrawTowerBase(k, 1); }, 0.8);
                cairo_restore(c);
                DashedArrow(c, {-40, 40}, {-5, 60}, {14, 34});
                break;
            case 2:  // the rocket tower
                RoadRow(c, 25);
                Tower(c, -45, -25, 2, 0.5);
                Enemy(c, 50, 25, 3, 0.9, -PI / 2);
                // The burst is placed on the enemy and painted after it. Its radius comes to 0.8 *
                // 0.5 * 50 = 20 units, and the colour fades to nothing at the rim.
                Field(c, 50, 25, [](cairo_t* k) {
                    cairo_scale(k, 0.5, 0.5);
                    cairo_rotate(k, 0.2);
                    Star(k, 0, 0, 0.8, 0.5, 11);
                    FillRadial(k, {0, 0}, 0.8, Rgba::Hex(0xffe27a, 0.9), Rgba::Hex(0xe8461e, 0.0), {0, 0});
                    cairo_new_path(k);
                });
                DashedArrow(c, {-30, -40}, {20, -60}, {44, 8});
                break;
            case 3: {  // the laser tower reaches far
                RoadRow(c, 25);
                Tower(c, -50, -25, 3);
                Enemy(c, 60, 25, 2, 0.5, -PI / 2);
                cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
                // The beam comes after tower and enemy and so lies over both. One path serves the
                // wide translucent glow and the narrow bright core.
                cairo_move_to(c, -50, -30);
                cairo_line_to(c, 58, 22);
                SetColor(c, Rgba::Hex(0xff4d6a, 0.45));
                cairo_set_line_width(c, 10);
                cairo_stroke_preserve(c);
                SetColor(c, Rgba::Hex(0xffd0d8));
                cairo_set_line_width(c, 3.5);
                cairo_stroke(c);
                break;
            }
            case 4: {  // the upgrade tower lifts its neighbours
                cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
                // The links are painted before the towers, which hide their ends. A single stroke
                // for both keeps the translucent colour even where they meet.
                for (double x : {-50.0, 50.0}) {
                    cairo_move_to(c, 0, 0);
                    cairo_line_to(c, x, 0);
                }
                SetColor(c, Rgba::Hex(0x7cf2c8, 0.8));
                cairo_set_line_width(c, 5);
                cairo_stroke(c);
                Tower(c, -50, 0, 1);
                Tower(c, 50, 0, 2);
                Tower(c, 0, 0, 4);
                for (double x : {-50.0, 50.0}) {
                    // The green arrow sits at the upper right of each neighbour; the upgrade tower
                    // in the middle gets none.
                    Field(c, x + 16, -26, [](cairo_t* k) {
                        Polygon(k, {{0, -0.3},
                                    {0.25, 0},
                                    {0.1, 0},
                                    {0.1, 0.25},
                                    {-0.1, 0.25},
                                    {-0.1, 0},
                                    {-0.25, 0}});
                        FillSolid(k, Rgba::Hex(0x6fe36f));
                        Outline(k, Rgba::Hex(0x1f6b2a), 0.05);
                        cairo_new_path(k);
                    });
                }
                break;
            }
            default:  // collect crystals, drop the lightning
                RoadRow(c, 25);
                Enemy(c, 10, 25, 1, 0.6, PI / 2);
                Enemy(c, 55, 25, 4, 0.75, PI / 2);
                Field(c, -55, -30, [](cairo_t* k) { DrawCrystal(k, 0.8); });
                Field(c, 30, -25, [](cairo_t* k) { DrawBolt(k, 1.0); });
                break;
        }
    });
}

// A border of zeros means the sprite is not cut into nine slices, which suits those shown at a
// fixed shape.
SpriteSpec Ui(std::string name, double w, double h, std::function<void(cairo_t*)> draw,
              std::array<double, 4> border = {0, 0, 0, 0}) {
    return {.name = std::move(name),
            .space = SpriteSpace::Ui,
            .width = w,
            .height = h,
            .border = border,
            .draw = std::move(draw)};
}

// For square sprites: the drawing is made in the unit box and enlarged to size. The wrapper owns
// the function moved into it, so it can still be called after this returns.
SpriteSpec Icon(std::string name, double size, std::function<void(cairo_t*)> draw) {
    return Ui(std::move(name), size, size,
              [size, draw = std::move(draw)](cairo_t* cr) { InBox(cr, size, draw); });
}

}  // namespace

// Stretched sprites here keep their border wider than inset plus corner radius, so that the
// rounded corners stay in the slices that do not stretch. Check that sum when changing a radius or
// a border.
void AddUiSprites(std::vector<SpriteSpec>& out) {
    out.push_back(Icon("ui_icon_gold", 64, Coin));
    out.push_back(Icon("ui_icon_lives", 64, Heart));
    out.push_back(Icon("ui_icon_waves", 64, WavesFlag));
    out.push_back(Icon("ui_icon_enemy_health", 64, EnemyHealth));
    // The lambda fixes the size argument, since an icon's function takes just the context.
    out.push_back(Icon("ui_icon_lightning", 64, [](cairo_t* cr) { DrawBolt(cr, 0.9); }));
    out.push_back(Icon("ui_icon_sword", 64, Sword));
    out.push_back(Icon("ui_icon_frost", 64, Snowflake));
    out.push_back(Icon("ui_icon_reload", 64, Reload));
    out.push_back(Icon("ui_lock", 64, Lock));

    out.push_back(Icon("ui_pause", 80, [](cairo_t* cr) {
        RoundButton(cr, BLUE);
        Glyph(
            cr,
            [](cairo_t* c) {
                RoundedRect(c, -0.15, -0.18, 0.1, 0.34, 0.03);
                RoundedRect(c, 0.05, -0.18, 0.1, 0.34, 0.03);
            },
            0.02);
    }));
    out.push_back(Icon("ui_speed_1", 100, [](cairo_t* cr) {
        RoundButton(cr, ORANGE);
        Glyph(
            cr, [](cairo_t* c) { Triangle(c, 0.02, 0.3); }, 0.02);
    }));
    out.push_back(Ui("ui_speed_2", 130, 100, [](cairo_t* cr) {
        // Not square, so it goes past Icon and scales by its height itself. One unit is then 100,
        // as on the single speed button, and the 1.2 wide face leaves 5 units at each end.
        cairo_scale(cr, 100, 100);
        ButtonFace(cr, -0.6, -0.45, 1.2, 0.9, 0.45, Rgba::Hex(0xf07c2e));
        Glyph(
            cr,
            [](cairo_t* c) {
                // The first triangle ends at -0.14 + 0.6 * 0.27 = 0.022 and the second starts at
                // 0.025, so the two nearly touch.
                Triangle(c, -0.14, 0.27);
                Triangle(c, 0.16, 0.27);
            },
            0.02);
    }));
    out.push_back(Icon("ui_sound_on", 80, SoundOn));
    out.push_back(Icon("ui_sound_off", 80, SoundOff));
    out.push_back(Ui("ui_track_previous", 90, 70, [](cairo_t* cr) {
        SmallButton(cr, 90, 70, VIOLET, [](cairo_t* c) {
            Glyph(
                c,
                [](cairo_t* k) {
                    Polygon(k, {{0.02, -0.2}, {-0.22, 0}, {0.02, 0.2}});
                    Polygon(k, {{0.26, -0.2}, {0.02, 0}, {0.26, 0.2}});
                    RoundedRect(k, -0.3, -0.2, 0.07, 0.4, 0.02);
                },
                0.015);
        });
    }));
    out.push_back(Ui("ui_track_next", 90, 70, [](cairo_t* cr) {
        // The glyph is that of the previous button with x negated; keep the two in step.
        SmallButton(cr, 90, 70, VIOLET, [](cairo_t* c) {
            Glyph(
                c,
                [](cairo_t* k) {
                    Polygon(k, {{-0.02, -0.2}, {0.22, 0}, {-0.02, 0.2}});
                    Polygon(k, {{-0.26, -0.2}, {-0.02, 0}, {-0.26, 0.2}});
                    RoundedRect(k, 0.23, -0.2, 0.07, 0.4, 0.02);
                },
                0.015);
        });
    }));
    const std::array<double, 4> smallBorder{18, 18, 18, 18};
    out.push_back(Ui(
        "ui_upgrade", 60, 46,
        [](cairo_t* cr) {
            SmallButton(cr, 60, 46, GREEN, [](cairo_t* c) {
                Glyph(
                    c,
                    [](cairo_t* k) {
                        Polygon(k, {{0, -0.3},
                                    {0.26, -0.02},
                                    {0.1, -0.02},
                                    {0.1, 0.26},
                                    {-0.1, 0.26},
                                    {-0.1, -0.02},
                                    {-0.26, -0.02}});
                    },
                    0.02);
            });
        },
        smallBorder));
    out.push_back(Ui(
        "ui_sell", 80, 46, [](cairo_t* cr) { SmallButton(cr, 80, 46, ORANGE, [](cairo_t*) {}); },
        smallBorder));
    out.push_back(Ui(
        "ui_close", 60, 46,
        [](cairo_t* cr) {
            SmallButton(cr, 60, 46, RED, [](cairo_t* c) {
                Glyph(
                    c,
                    [](cairo_t* k) {
                        // The points are rotated as they are added, and the restore keeps them.
                        // The matrix has to be put back because Glyph goes on to use the context.
                        cairo_save(k);
                        cairo_rotate(k, PI / 4);
                        RoundedRect(k, -0.26, -0.065, 0.52, 0.13, 0.05);
                        RoundedRect(k, -0.065, -0.26, 0.13, 0.52, 0.05);
                        cairo_restore(k);
                    },
                    0.02);
            });
        },
        smallBorder));

    // Inset 1 plus radius 18 makes 19, inside the border of 24.
    out.push_back(Ui("ui_button", 96, 64, [](cairo_t* cr) { ButtonFace(cr, -47, -31, 94, 62, 18, GREEN); },
                     {24, 24, 24, 24}));
    // The outer corner needs 2 + 18 = 20 units and the inner well 9 + 12 = 21, both within the
    // border of 30.
    out.push_back(Ui("ui_tower_button", 116, 116,
                     [](cairo_t* cr) { Slot(cr, 116, 116, Rgba::Hex(0x3d5a80)); }, {30, 30, 30, 30}));
    out.push_back(Ui("ui_ability_button", 116, 116,
                     [](cairo_t* cr) { Slot(cr, 116, 116, Rgba::Hex(0x5a3d80)); }, {30, 30, 30, 30}));
    // The corners take 2 + 16 = 18 of the 26 unit border here, and 2 + 30 = 32 of 44 in the popup
    // below.
    out.push_back(Ui("ui_panel", 96, 96, [](cairo_t* cr) { Panel(cr, 96, 96, 16); }, {26, 26, 26, 26}));
    out.push_back(Ui("ui_popup", 160, 160, [](cairo_t* cr) { Panel(cr, 160, 160, 30); }, {44, 44, 44, 44}));

    out.push_back(Icon("ui_star", 100, FullStar));
    out.push_back(Icon("ui_star_empty", 100, EmptyStar));
    out.push_back(Icon("ui_tutorial_hand", 90, Hand));
    // Tutorial treats numbers other than 1 to 4 as its last picture, so raising the limit without
    // adding a case would repeat that one.
    for (int n = 1; n <= 5; ++n)
        out.push_back(
            Ui("ui_tutorial_" + std::to_string(n), 200, 160, [n](cairo_t* cr) { Tutorial(cr, n); }));

    // The gamepad's focus: a bright frame around what A would press, stretched by its corners.
    out.push_back(Ui("ui_focus_ring", 64, 64,
                     [](cairo_t* cr) {
                         // Two strokes on the same rectangle, 7 wide in dark and 4 in yellow,
                         // leave a dark edge of 1.5 on each side. Nothing is filled, so the framed
                         // control stays visible.
                         RoundedRect(cr, -29, -29, 58, 58, 14);
                         Outline(cr, Rgba::Hex(0x1b1b1b).WithAlpha(0.8), 7);
                         cairo_new_path(cr);
                         RoundedRect(cr, -29, -29, 58, 58, 14);
                         Outline(cr, Rgba::Hex(0xffe14d), 4);
                         cairo_new_path(cr);
                     },
                     {22, 22, 22, 22}));
    // Where the gamepad points on the field: a ringed dot, seen on grass, road and plots alike.
    out.push_back(Icon("ui_pad_pointer", 48, [](cairo_t* cr) {
        cairo_arc(cr, 0, 0, 0.3, 0, 2 * PI);
        // The dark ring is 0.12 wide and the yellow one on top 0.07, leaving 0.025 of dark on
        // either side, 1.2 units at this size, to set it off from a bright background.
        Outline(cr, Rgba::Hex(0x1b1b1b).WithAlpha(0.85), 0.12);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 0.3, 0, 2 * PI);
        Outline(cr, Rgba::Hex(0xffe14d), 0.07);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 0.07, 0, 2 * PI);
        FillSolid(cr, Rgba::Hex(0xffe14d));
        cairo_new_path(cr);
    }));
}

}  // namespace pellora::art
