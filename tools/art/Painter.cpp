/*
 * Builds the shared drawing steps on top of a cairo context. Path functions only append to the
 * current path, fills and outlines paint it and keep it, and the composite looks (shadow, glow,
 * body, gloss) take a shape as a function so that they can replay it as often as they need.
 * Blurred effects render the shape into a separate alpha mask, blur that in memory and paint a
 * colour through it. These composites drop whatever path the caller had begun, so they belong
 * before a new path or after a finished one.
 */
#include "art/Painter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace pellora::art {

// Moves each channel the given share of the way to 1 or to 0 and leaves alpha alone. A channel of
// 0.2 becomes 0.6 with f = 0.5 and 0.1 with f = -0.5.
Rgba Rgba::Lighter(double f) const {
    if (f >= 0) return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a};
    const double k = 1 + f;
    return {r * k, g * k, b * k, a};
}

void SetColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A radius over half the shorter side would make the corner arcs overlap. A 100 x 20 box asked
    // for 15 gets 10, which rounds its ends fully.
    radius = std::min({radius, w / 2, h / 2});
    // Starting a sub-path keeps cairo from joining an earlier current point to the first arc. The
    // straight sides need no calls, because each arc is joined to the end of the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, PI / 2, PI);
    cairo_arc(cr, x + radius, y + radius, radius, PI, 1.5 * PI);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_close_path(cr);
}

// Draws a unit circle under a stretched transform. The transform is restored before anyone strokes
// the path, so an outline has the same width all round. Neither radius may be 0, since cairo
// rejects a scale of 0.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rotation) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotation);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Polygon(cairo_t* cr, const std::vector<Pt>& points) {
    if (points.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
}

void RegularPolygon(cairo_t* cr, double cx, double cy, double r, int n, double rotation) {
    std::vector<Pt> points;
    for (int i = 0; i < n; ++i) {
        // Taking off a quarter turn puts corner 0 at the top; with y pointing down, growing angles
        // run clockwise. Four corners come out as top, right, bottom, left.
        const double a = rotation + 2 * PI * i / n - PI / 2;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Polygon(cr, points);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<Pt> p;
    // Outer and inner corners alternate, half a point apart: a star of 5 points has 10 corners,
    // one every 36 degrees.
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = rotation + PI * i / points - PI / 2;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Polygon(cr, p);
}

void FillSolid(cairo_t* cr, Rgba c) {
    SetColor(cr, c);
    cairo_fill_preserve(cr);
}

void FillLinear(cairo_t* cr, Pt from, Pt to, Rgba c0, Rgba c1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, c1.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be released here.
    cairo_pattern_destroy(p);
}

void FillVertical(cairo_t* cr, Rgba top, Rgba bottom) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // Using the same x at both ends makes the gradient purely vertical.
    FillLinear(cr, {x0, y0}, {x0, y1}, top, bottom);
}

void FillRadial(cairo_t* cr, Pt centre, double radius, Rgba inner, Rgba outer, Pt focus) {
    // The inner circle has radius 0 and sits at the focus, so a focus away from the centre shifts
    // the highlight to that side.
    cairo_pattern_t* p = cairo_pattern_create_radial(focus.x, focus.y, 0, centre.x, centre.y, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, Rgba c, double width) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
}

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Three box passes each way approximate a gaussian; runs on the alpha plane of a premultiplied
// image, colour follows alpha (the mask is a single colour).
void BlurAlpha(std::vector<float>& plane, int w, int h, int radius) {
    if (radius < 1) return;
    std::vector<float> tmp(plane.size());
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += plane[static_cast<size_t>(y * w + std::clamp(i, 0, w - 1))];
            for (int x = 0; x < w; ++x) {
                tmp[static_cast<size_t>(y * w + x)] = sum * norm;
                const int out = std::clamp(x - radius, 0, w - 1);
                const int in = std::clamp(x + radius + 1, 0, w - 1);
                sum += plane[static_cast<size_t>(y * w + in)] - plane[static_cast<size_t>(y * w + out)];
            }
        }
        // The columns read from tmp and write back to plane, so the next pass starts from the
        // finished result of this one.
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += tmp[static_cast<size_t>(std::clamp(i, 0, h - 1) * w + x)];
            for (int y = 0; y < h; ++y) {
                plane[static_cast<size_t>(y * w + x)] = sum * norm;
                const int out = std::clamp(y - radius, 0, h - 1);
                const int in = std::clamp(y + radius + 1, 0, h - 1);
                sum += tmp[static_cast<size_t>(in * w + x)] - tmp[static_cast<size_t>(out * w + x)];
            }
        }
    }
}

// Draws the shape's blurred mask in the colour onto the context's target, under the same transform.
void PaintBlurred(cairo_t* cr, const Shape& shape, double dx, double dy, double blur, Rgba color) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    if (w <= 0 || h <= 0) return;
    SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    {
        cairo_t* mc = cairo_create(mask.get());
        // The mask has the target's size and transform, so its pixels line up one to one with the
        // target's. The offset comes after the matrix and is therefore in drawing units.
        cairo_set_matrix(mc, &m);
        cairo_translate(mc, dx, dy);
        shape(mc);
        cairo_set_source_rgba(mc, 0, 0, 0, 1);
        cairo_fill(mc);
        cairo_destroy(mc);
    }
    double bx = blur, by = 0;
    cairo_user_to_device_distance(cr, &bx, &by);
    // The blur length is converted to pixels and halved. At 64 pixels per unit a blur of 0.042 is
    // 2.69 pixels, which gives radius 1; under one pixel the radius is 0 and the edge stays sharp.
    const int radius = static_cast<int>(std::lround(std::hypot(bx, by) / 2.0));
    // Cairo needs a flush before its pixels are touched directly and a dirty mark afterwards. Rows
    // are addressed by the stride, which can be larger than the width.
    cairo_surface_flush(mask.get());
    unsigned char* data = cairo_image_surface_get_data(mask.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    std::vector<float> plane(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) plane[static_cast<size_t>(y * w + x)] = data[y * stride + x] / 255.0f;
    BlurAlpha(plane, w, h, radius);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data[y * stride + x] = static_cast<unsigned char>(
                std::lround(std::clamp(plane[static_cast<size_t>(y * w + x)], 0.0f, 1.0f) * 255.0f));
    cairo_surface_mark_dirty(mask.get());

    cairo_save(cr);
    // The mask is already in device pixels, so the drawing's transform must not be applied a
    // second time.
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    SetColor(cr, color);
    cairo_mask_surface(cr, mask.get(), 0, 0);
    cairo_restore(cr);
}

}  // namespace

void SoftShadow(cairo_t* cr, const Shape& shape, double dx, double dy, double blur, double alpha) {
    PaintBlurred(cr, shape, dx, dy, blur, {0.05, 0.08, 0.05, alpha});
}

void Glow(cairo_t* cr, const Shape& shape, Rgba color, double blur) {
    PaintBlurred(cr, shape, 0, 0, blur, color);
}

void Body(cairo_t* cr, const Shape& shape, Rgba base, const BodyStyle& style) {
    // The shadow comes first, both to lie underneath and because painting it clears the current
    // path.
    if (style.shadow > 0) SoftShadow(cr, shape, style.shadow * 0.6, style.shadow, style.shadow * 1.2, 0.35);
    cairo_new_path(cr);
    shape(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // The end point is shifted by 30 percent of the width, which tilts the light towards the top
    // left.
    FillLinear(cr, {x0, y0}, {x0 + (x1 - x0) * 0.3, y1}, base.Lighter(style.light), base.Darker(style.dark));
    if (style.outline > 0) Outline(cr, base.Darker(style.edge), style.outline);
    cairo_new_path(cr);
}

void Gloss(cairo_t* cr, const Shape& shape, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // The clip uses up the path, so the extents must be measured before it. It keeps the ellipse
    // inside the shape until the restore.
    cairo_clip(cr);
    const double cx = (x0 + x1) / 2, w = x1 - x0, h = y1 - y0;
    // On a 100 x 100 shape the ellipse reaches down to y = 48, just before the fade ends at 50, so
    // its lower edge hardly shows.
    Ellipse(cr, cx - w * 0.08, y0 + h * 0.18, w * 0.42, h * 0.3);
    FillLinear(cr, {cx, y0}, {cx, y0 + h * 0.5}, {1, 1, 1, alpha}, {1, 1, 1, 0});
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Only the added constant changes the state; the mixing works on a copy. Unsigned overflow wraps
// by definition, so any seed works, 0 included.
uint64_t Rng::Next() {
    // splitmix64: tiny, fast and fully specified.
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform(double lo, double hi) {
    // The top 53 bits are what a double holds exactly, giving a fraction from 0 up to but not
    // including 1. Every call uses up one step of the generator.
    return lo + (hi - lo) * static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53);
}

void ShowText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgba color, bool centred,
              bool bold) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centring goes by the visible ink, not the pen position. With x = 100, a width of 30 and a
    // bearing of 2 the pen starts at 83, and the ink covers 85 to 115.
    cairo_move_to(cr, centred ? x - e.width / 2 - e.x_bearing : x, y);
    SetColor(cr, color);
    cairo_show_text(cr, text.c_str());
}

}  // namespace pellora::art
