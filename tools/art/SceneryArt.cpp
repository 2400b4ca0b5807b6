// What lies around the level: the big trees, boulders, ponds and flowers scattered over the
// meadow beyond its edge, the treetops that stand nearer the eye, the clouds drifting over
// everything, and the signpost by the first start point.

#include <cmath>

#include "art/ArtCatalog.h"
#include "art/Painter.h"
#include "art/WorldLooks.h"

namespace pellora::art {

namespace {

// Fills a sprite catalog with scenery painted through Cairo. AddScenerySprites makes one set of
// oak, pine, boulders, pond, flowers and canopy per look, the names ending in that look's suffix,
// then adds a cloud and two signs that take no look. Each entry carries a function that paints
// around the origin when it is called, with its colours read from the look. Layers go down back to
// front on one shared context, so a painting function has to leave the current path empty for
// whatever comes next.
const Rgba WOOD = Rgba::Hex(0x8a5a36);

// Clumps are painted in list order, so a later one covers the outlines of those before it. The
// light spot is given in absolute coordinates, 0.4 r left and 0.5 r up, about 0.64 r from the
// centre and so still inside the circle.
void Crowns(cairo_t* cr, const std::vector<std::array<double, 3>>& clumps, Rgba green) {
    for (const auto& c : clumps) {
        cairo_new_path(cr);
        Circle(cr, c[0], c[1], c[2]);
        FillRadial(cr, {c[0], c[1]}, c[2], green.Lighter(0.3), green.Darker(0.3),
                   {c[0] - c[2] * 0.4, c[1] - c[2] * 0.5});
        Outline(cr, green.Darker(0.6), 0.02);
    }
    // Callers such as Oak add their next circle straight after this, so the last clump must not
    // stay in the path.
    cairo_new_path(cr);
}

// Snow on the upper left of whatever was just drawn around (x, y), or embers in the ashes.
void Weather(cairo_t* cr, const WorldLook& look, double x, double y, double r) {
    if (look.snow) {
        // The cap sits up and to the left of (x, y) and scales with r, so r has to match the size
        // of the shape underneath.
        Ellipse(cr, x - r * 0.25, y - r * 0.3, r * 0.55, r * 0.35, -0.4);
        FillSolid(cr, Rgba{1, 1, 1, 0.85});
        cairo_new_path(cr);
    }
    if (look.embers) {
        // The seed comes from the radius, so a shape gets the same embers on each run: r = 0.45
        // gives 142, r = 0.34 gives 131. Two shapes with the same r share one pattern.
        Rng rng(static_cast<uint64_t>(97 + r * 100));
        for (int i = 0; i < 4; ++i) {
            // Offsets stay within 0.6 r on each axis, so even a corner ember lies about 0.85 r
            // from the centre, on the shape. The embers borrow the look's water colour.
            const double ex = x + rng.Uniform(-r, r) * 0.6, ey = y + rng.Uniform(-r, r) * 0.6;
            Circle(cr, ex, ey, r * 0.06);
            FillSolid(cr, look.water.WithAlpha(0.9));
            cairo_new_path(cr);
        }
    }
}

void Oak(cairo_t* cr, const WorldLook& look) {
    const std::vector<std::array<double, 3>> outer = {
        {-0.42, -0.1, 0.32}, {0.4, -0.14, 0.3}, {0.05, -0.45, 0.3}, {0.3, 0.36, 0.3}, {-0.3, 0.38, 0.3}};
    SoftShadow(
        cr,
        [&](cairo_t* c) {
            // All the outer clumps go into one path, which casts a single shadow for the whole
            // tree instead of one on each neighbour.
            for (const auto& o : outer) Circle(c, o[0], o[1], o[2]);
        },
        0.1, 0.12, 0.1, 0.4);
    const Rgba green = look.leaf;
    // Three tiers from dark and wide to light and small, the smallest shifted to the upper left,
    // build the height of the crown. The order matters, as each tier hides the middle of the one
    // below.
    Crowns(cr, outer, green.Darker(0.08));
    Crowns(cr, {{0.0, 0.0, 0.45}}, green);
    Crowns(cr, {{-0.12, -0.14, 0.25}}, green.Lighter(0.15));
    Circle(cr, -0.16, -0.2, 0.08);
    FillSolid(cr, Rgba{1, 1, 1, 0.22});
    cairo_new_path(cr);
    Weather(cr, look, 0.0, 0.0, 0.45);
}

void Pine(cairo_t* cr, const WorldLook& look) {
    const Rgba green = look.world == 1 ? Rgba::Hex(0x2f6e45) : look.leaf.Darker(0.1);
    SoftShadow(
        cr, [](cairo_t* c) { Star(c, 0, 0, 0.48, 0.3, 9); }, 0.08, 0.1, 0.08, 0.4);
    for (int layer = 0; layer < 3; ++layer) {
        // The outer radius shrinks from 0.48 to 0.34 to 0.20, and the inner one follows at 62
        // percent.
        const double outer = 0.48 - layer * 0.14, inner = outer * 0.62;
        cairo_new_path(cr);
        // Nine points are 2 pi / 9, about 0.70 radians, apart, so a turn of 0.35 per layer puts
        // the points of one layer over the notches of the layer below.
        Star(cr, 0, 0, outer, inner, 9, layer * 0.35);
        const Rgba c = green.Lighter(layer * 0.12);
        FillRadial(cr, {0, 0}, outer, c.Lighter(0.2), c.Darker(0.25), {-outer * 0.3, -outer * 0.3});
        Outline(cr, green.Darker(0.55), 0.018);
    }
    cairo_new_path(cr);
    Circle(cr, 0, 0, 0.05);
    FillSolid(cr, WOOD);
    cairo_new_path(cr);
    Weather(cr, look, 0.0, 0.0, 0.34);
}

void Boulders(cairo_t* cr, const WorldLook& look) {
    const Rgba stone = look.stone;
    auto big = [](cairo_t* c) {
        Polygon(c, {{-0.38, 0.1},
                    {-0.3, -0.22},
                    {0.0, -0.34},
                    {0.22, -0.22},
                    {0.26, 0.08},
                    {0.08, 0.26},
                    {-0.2, 0.28}});
    };
    auto small = [](cairo_t* c) {
        Polygon(c, {{0.18, 0.18}, {0.26, 0.02}, {0.42, 0.04}, {0.46, 0.22}, {0.34, 0.34}, {0.2, 0.32}});
    };
    Body(cr, big, stone, {.outline = 0.025, .shadow = 0.07, .light = 0.35, .dark = 0.3});
    Body(cr, small, stone.Lighter(0.08), {.outline = 0.022, .shadow = 0.05, .light = 0.35, .dark = 0.3});
    // The bright facet reuses three corners of the big stone's top edge; move those corners and
    // this polygon has to follow.
    Polygon(cr, {{-0.3, -0.22}, {0.0, -0.34}, {0.22, -0.22}, {-0.02, -0.1}});
    FillSolid(cr, Rgba{1, 1, 1, 0.28});
    cairo_new_path(cr);
    Ellipse(cr, -0.18, 0.14, 0.09, 0.05, 0.3);
    FillSolid(cr, look.world == 1 ? Rgba::Hex(0x6fae4a, 0.8) : look.bladeLight.WithAlpha(0.8));
    cairo_new_path(cr);
    Weather(cr, look, -0.05, -0.05, 0.3);
}

void Pond(cairo_t* cr, const WorldLook& look) {
    auto water = [](cairo_t* c) { Ellipse(c, 0, 0, 0.9, 0.55, 0.1); };
    // A muddy rim, the water, reeds on one side.
    cairo_new_path(cr);
    // The rim is the water's ellipse with both radii 0.07 larger and the same tilt, which leaves
    // an even band once the water is painted over it.
    Ellipse(cr, 0, 0, 0.97, 0.62, 0.1);
    FillSolid(cr, look.rim);
    cairo_new_path(cr);
    water(cr);
    FillRadial(cr, {0, 0}, 0.9, look.water, look.waterDeep, {-0.3, -0.2});
    Outline(cr, look.waterDeep.Darker(0.3), 0.03);
    cairo_new_path(cr);
    Ellipse(cr, -0.3, -0.18, 0.28, 0.07, 0.1);
    FillSolid(cr, Rgba{1, 1, 1, 0.35});
    cairo_new_path(cr);
    for (Pt p : {Pt{0.35, 0.1}, Pt{-0.45, 0.2}}) {  // lily pads
        Circle(cr, p.x, p.y, 0.09);
        FillSolid(cr, look.world == 1 ? Rgba::Hex(0x4f9e3c) : look.leaf.Lighter(0.1));
        cairo_new_path(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Rng rng(73);
    for (int i = 0; i < 12; ++i) {
        const double x = rng.Uniform(0.45, 0.85), y = rng.Uniform(0.1, 0.5);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Uniform(-0.04, 0.04), y - rng.Uniform(0.12, 0.22));
        SetColor(cr, look.world == 1 ? Rgba::Hex(0x5d7f2f) : look.bladeDark);
        cairo_set_line_width(cr, 0.025);
        cairo_stroke(cr);
    }
}

void MeadowFlowers(cairo_t* cr, const WorldLook& look) {
    const std::array<Rgba, 4>& petals = look.petals;
    Rng rng(79);
    for (int i = 0; i < 11; ++i) {
        const double x = rng.Uniform(-0.38, 0.38), y = rng.Uniform(-0.26, 0.26);
        // With eleven flowers and four colours, the first three colours come up three times and
        // the last one twice.
        const Rgba c = petals[i % 4];
        for (int p = 0; p < 5; ++p) {
            // Adding i turns each flower by another radian, so neighbours do not look stamped.
            const double a = 2 * PI * p / 5 + i;
            Circle(cr, x + 0.04 * std::cos(a), y + 0.04 * std::sin(a), 0.032);
        }
        FillSolid(cr, c);
        Outline(cr, c.Darker(0.45), 0.008);
        cairo_new_path(cr);
        // The yellow centre goes on last and hides the petal outlines that meet in the middle.
        Circle(cr, x, y, 0.02);
        FillSolid(cr, Rgba::Hex(0xf29e1f));
        cairo_new_path(cr);
    }
}

// Treetops seen from above, close to the eye: a dense clump, darker underneath.
void Canopy(cairo_t* cr, const WorldLook& look) {
    const Rgba green = look.world == 1 ? Rgba::Hex(0x2c6b34) : look.leaf.Darker(0.12);
    Rng rng(83);
    std::vector<std::array<double, 3>> clumps;
    // Centres reach 0.28 and radii at most 0.22, so the clump stays within 0.5 of the origin.
    // Scaled by 1.9 that is 0.95 of the sprite's half width of 1.2, and the rest is room for the
    // shadow.
    for (int i = 0; i < 9; ++i)
        clumps.push_back({rng.Uniform(-0.28, 0.28), rng.Uniform(-0.28, 0.28), rng.Uniform(0.16, 0.22)});
    SoftShadow(
        cr,
        [&](cairo_t* c) {
            for (const auto& k : clumps) Circle(c, k[0], k[1], k[2]);
        },
        0.06, 0.08, 0.08, 0.45);
    Crowns(cr, clumps, green);
    Crowns(cr, {{-0.05, -0.06, 0.2}}, green.Lighter(0.12));
    Weather(cr, look, -0.05, -0.06, 0.3);
}

// Adds to the path without painting, so the glow and the body can share one outline.
void CloudShape(cairo_t* c) {
    Ellipse(c, 0, 0.08, 0.44, 0.2);
    Circle(c, -0.2, -0.02, 0.2);
    Circle(c, 0.06, -0.1, 0.26);
    Circle(c, 0.28, 0.02, 0.17);
}

void CloudArt(cairo_t* cr) {
    Glow(cr, CloudShape, Rgba{1, 1, 1, 0.5}, 0.06);
    cairo_new_path(cr);
    CloudShape(cr);
    // The gradient runs over the exact height of the shape: the middle puff tops out at -0.1 -
    // 0.26 = -0.36 and the base ends at 0.08 + 0.2 = 0.28.
    FillLinear(cr, {0, -0.36}, {0, 0.28}, Rgba{1, 1, 1, 0.92}, Rgba::Hex(0xdfe8f2, 0.85));
    cairo_new_path(cr);
}

void Signpost(cairo_t* cr, double width) {
    auto post = [](cairo_t* c) { cairo_rectangle(c, -0.04, -0.05, 0.08, 0.45); };
    Body(cr, post, WOOD.Darker(0.1), {.outline = 0.015, .shadow = 0.03});
    // The board reaches down to -0.04 and the post starts at -0.05, so painting the board second
    // hides the top of the post.
    auto board = [width](cairo_t* c) { RoundedRect(c, -width / 2, -0.38, width, 0.34, 0.04); };
    Body(cr, board, Rgba::Hex(0xc89a62), {.outline = 0.02, .shadow = 0.04, .light = 0.2, .dark = 0.15});
    for (double y : {-0.3, -0.12}) {
        cairo_new_path(cr);
        cairo_move_to(cr, -width / 2 + 0.04, y);
        cairo_line_to(cr, width / 2 - 0.04, y);
        SetColor(cr, WOOD.WithAlpha(0.35));
        cairo_set_line_width(cr, 0.01);
        cairo_stroke(cr);
    }
}

}  // namespace

void AddScenerySprites(std::vector<SpriteSpec>& out) {
    for (const WorldLook& look : WorldLooks()) {
        const std::string suffix = look.Suffix();
        // The draw functions keep this pointer and run after the loop has moved on, so the list
        // behind WorldLooks() must outlive the catalog.
        const WorldLook* l = &look;
        out.push_back({.name = "scenery_oak" + suffix,
                       .width = 1.8,
                       .height = 1.8,
                       .pixelsPerUnit = 96,
                       .draw = [l](cairo_t* cr) {
                           cairo_scale(cr, 1.15, 1.15);
                           Oak(cr, *l);
                       }});
        out.push_back({.name = "scenery_pine" + suffix,
                       .width = 1.4,
                       .height = 1.4,
                       .pixelsPerUnit = 96,
                       .draw = [l](cairo_t* cr) {
                           cairo_scale(cr, 1.12, 1.12);
                           Pine(cr, *l);
                       }});
        out.push_back(
            {.name = "scenery_boulders" + suffix, .width = 1.0, .height = 1.0, .draw = [l](cairo_t* cr) {
                 Boulders(cr, *l);
             }});
        out.push_back({.name = "scenery_pond" + suffix,
                       .width = 2.0,
                       .height = 1.4,
                       .pixelsPerUnit = 96,
                       .draw = [l](cairo_t* cr) { Pond(cr, *l); }});
        out.push_back(
            {.name = "scenery_flowers" + suffix, .width = 0.9, .height = 0.7, .draw = [l](cairo_t* cr) {
                 MeadowFlowers(cr, *l);
             }});
        out.push_back({.name = "scenery_canopy" + suffix,
                       .width = 2.4,
                       .height = 2.4,
                       .pixelsPerUnit = 64,
                       .draw = [l](cairo_t* cr) {
                           cairo_scale(cr, 1.9, 1.9);
                           Canopy(cr, *l);
                       }});
    }
    out.push_back(
        {.name = "scenery_cloud", .width = 3.2, .height = 2.0, .pixelsPerUnit = 64, .draw = [](cairo_t* cr) {
             cairo_scale(cr, 2.6, 2.6);
             CloudArt(cr);
         }});
    out.push_back({.name = "scenery_sign_short", .width = 1.1, .height = 0.9, .draw = [](cairo_t* cr) {
                       // The board is 0.1 narrower than the sprite, here and on the long sign,
                       // leaving 0.05 on each side for outline and shadow.
                       Signpost(cr, 1.0);
                   }});
    out.push_back({.name = "scenery_sign_long", .width = 1.5, .height = 0.9, .draw = [](cairo_t* cr) {
                       Signpost(cr, 1.4);
                   }});
}

}  // namespace pellora::art
