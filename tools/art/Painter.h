#pragma once

// Small drawing vocabulary over cairo shared by every sprite: colours, paths, gradient fills,
// outlines and soft shadows. Drawing code works in the sprite's own units (world units for field
// sprites) with the origin at the sprite's centre and y pointing down, as cairo counts; "up" on
// the field is therefore -y.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pellora::art {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Rgba Hex(uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }
    // Towards white by f (0..1); negative f goes towards black.
    Rgba Lighter(double f) const;
    Rgba Darker(double f) const { return Lighter(-f); }
    Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

struct Pt {
    double x = 0, y = 0;
};

// Appends a path to the context; used where a shape is drawn more than once (shadow, fill, outline).
using Shape = std::function<void(cairo_t*)>;

void SetColor(cairo_t* cr, Rgba c);

// --- paths ---------------------------------------------------------------------------------------
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rotation = 0.0);
void Polygon(cairo_t* cr, const std::vector<Pt>& points);
// n corners on a circle; rotation 0 puts the first corner straight up.
void RegularPolygon(cairo_t* cr, double cx, double cy, double r, int n, double rotation = 0.0);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0.0);

// --- fills ---------------------------------------------------------------------------------------
// These fill the current path and keep it, so an outline can follow.
void FillSolid(cairo_t* cr, Rgba c);
// A gradient from top to bottom of the path's extents.
void FillVertical(cairo_t* cr, Rgba top, Rgba bottom);
void FillLinear(cairo_t* cr, Pt from, Pt to, Rgba c0, Rgba c1);
void FillRadial(cairo_t* cr, Pt centre, double radius, Rgba inner, Rgba outer, Pt focus);
void Outline(cairo_t* cr, Rgba c, double width);

// A blurred copy of the shape in black, offset, painted under what comes next. blur is in the
// drawing's units.
void SoftShadow(cairo_t* cr, const Shape& shape, double dx, double dy, double blur, double alpha);
// A blurred glow of the shape in a colour (for light sources), painted with additive feel.
void Glow(cairo_t* cr, const Shape& shape, Rgba color, double blur);

// The usual look of a solid part: a shadow, a lit gradient from the top-left, a darker outline.
struct BodyStyle {
    double outline = 0.025;
    double shadow = 0.035;  // offset down-right; 0 for none
    double light = 0.28;    // how much lighter the top is
    double dark = 0.18;     // how much darker the bottom is
    double edge = 0.55;     // outline darkness
};
void Body(cairo_t* cr, const Shape& shape, Rgba base, const BodyStyle& style = {});
// A soft white sheen over the upper part of a shape.
void Gloss(cairo_t* cr, const Shape& shape, double alpha = 0.35);

// --- text (the pictures for people: previews and charts) ------------------------------------------
// A line of text with its baseline at y, starting at x or centred on it.
void ShowText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgba color, bool centred,
              bool bold = false);

// --- numbers -------------------------------------------------------------------------------------
// A small seeded generator of our own: the same seed gives the same art on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}
    uint64_t Next();
    double Uniform(double lo, double hi);

private:
    uint64_t _state;
};

constexpr double PI = 3.14159265358979323846;

}  // namespace pellora::art
