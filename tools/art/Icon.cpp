/*
 * Paints the application icon with cairo and saves it as one PNG per size. WriteIcons makes the
 * folder for a size, asks RenderIcon for a finished surface and writes it out; RenderIcon lends a
 * context to DrawIcon and checks it afterwards. DrawIcon paints from back to front, so the order
 * of its blocks decides what covers what, and the size picks margins, line widths and details.
 */
#include "art/Icon.h"

#include <memory>
#include <string>

#include "art/ArtCatalog.h"
#include "art/Painter.h"

namespace pellora::art {

namespace {

struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

const Rgba GRASS = Rgba::Hex(0x74b84f);
const Rgba ROAD = Rgba::Hex(0xdcbc82);
const Rgba FRAME = Rgba::Hex(0x2b5d2e);

void DrawIcon(cairo_t* cr, int size) {
    // Drawn on a 1 x 1 square with the origin at its centre, as the sprites are.
    cairo_scale(cr, size, size);
    // The shift comes after the scale, so 0.5 means half the icon: 24 pixels at size 48.
    cairo_translate(cr, 0.5, 0.5);
    const double margin = size <= 24 ? 0.02 : 0.05;
    const double side = 1.0 - 2 * margin;
    auto tile = [&](cairo_t* c) { RoundedRect(c, -side / 2, -side / 2, side, side, side * 0.2); };

    cairo_save(cr);
    tile(cr);
    cairo_clip(cr);
    // Clipping used up the path, so the tile is laid down again for the fill.
    tile(cr);
    FillVertical(cr, GRASS.Lighter(0.15), GRASS.Darker(0.2));
    cairo_new_path(cr);
    // The road the enemies come along, across the lower corner.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The curve starts and ends 0.6 from the centre, beyond the tile's half side of at most 0.48,
    // so the clip cuts off both ends.
    cairo_move_to(cr, -0.6, 0.15);
    cairo_curve_to(cr, -0.2, 0.05, 0.05, 0.35, 0.6, 0.28);
    cairo_set_line_width(cr, 0.2);
    SetColor(cr, ROAD.Darker(0.25));
    cairo_stroke_preserve(cr);
    // The narrower stroke over the same path leaves a dark edge of 0.02 on each side.
    cairo_set_line_width(cr, 0.16);
    SetColor(cr, ROAD);
    cairo_stroke(cr);
    cairo_restore(cr);

    // The tower, large enough to read at 16 pixels.
    cairo_save(cr);
    const double scale = size <= 24 ? 0.8 : 0.68;
    cairo_translate(cr, 0.0, -0.04);
    cairo_scale(cr, scale, scale);
    DrawTowerBase(cr, 2);
    DrawTowerHead(cr, 2);
    cairo_restore(cr);

    // A crystal, where there are pixels enough for it.
    if (size >= 48) {
        cairo_save(cr);
        cairo_translate(cr, 0.29, -0.29);
        DrawCrystal(cr, 0.22);
        cairo_restore(cr);
    }

    // The clip was undone by the restore, so the frame keeps its full width; up to size 24 that is
    // exactly one pixel.
    tile(cr);
    Outline(cr, FRAME, size <= 24 ? 1.0 / size : 0.02);
    cairo_new_path(cr);
}

}  // namespace

Surface RenderIcon(int size) {
    if (size < 8) throw ArtError("an icon of " + std::to_string(size) + " pixels is too small to draw");
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    DrawIcon(cr.get(), size);
    cairo_surface_flush(surface.get());
    // A cairo context holds on to its first error, so one check after all the drawing covers every
    // step.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw ArtError(std::string("drawing the icon failed: ") +
                       cairo_status_to_string(cairo_status(cr.get())));
    return surface;
}

void WriteIcons(const std::filesystem::path& themeFolder) {
    for (int size : ICON_SIZES) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = themeFolder / name / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) throw ArtError("cannot make the folder " + folder.string() + ": " + ec.message());
        const std::filesystem::path file = folder / "pellora3.png";
        const Surface icon = RenderIcon(size);
        const cairo_status_t status = cairo_surface_write_to_png(icon.get(), file.c_str());
        if (status != CAIRO_STATUS_SUCCESS)
            throw ArtError("cannot write " + file.string() + ": " + cairo_status_to_string(status));
    }
}

}  // namespace pellora::art
