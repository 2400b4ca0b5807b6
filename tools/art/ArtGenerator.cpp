/*
 * Draws every sprite of a catalog, packs the images into atlas pages and describes them in a JSON
 * manifest. BuildAtlas takes the pixel sizes, has them packed, renders each sprite on its own
 * surface, copies it to its page and extends its edges into the padding. WriteAtlas then saves the
 * pages and, after them, the manifest. The catalog's index ties the steps together: entry i of the
 * catalog owns entry i of the packed rectangles. Failures in drawing or writing are thrown as
 * ArtError.
 */
#include "art/ArtGenerator.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace pellora::art {

namespace {

struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

Surface NewSurface(int w, int h) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    // Cairo reports a failed creation through the status of the surface it returns, not with a
    // null pointer, so the status has to be read.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        throw ArtError("cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " image");
    return s;
}

// Copies the sprite's outermost pixels into the padding around it, so a filtered edge sample
// sees the sprite's own colour (tiles meet without a seam) rather than a neighbour.
void Extrude(cairo_surface_t* page, const PackedRect& r, int padding) {
    // Cairo must finish pending drawing before the pixels are touched directly, and must be told
    // afterwards, by the mark_dirty call at the end, that they changed.
    cairo_surface_flush(page);
    unsigned char* data = cairo_image_surface_get_data(page);
    const int stride = cairo_image_surface_get_stride(page);
    const int pw = cairo_image_surface_get_width(page), ph = cairo_image_surface_get_height(page);
    // The stride is in bytes and may exceed the row's width, so it is applied before the cast to
    // 4-byte pixels.
    auto px = [&](int x, int y) { return reinterpret_cast<uint32_t*>(data + y * stride) + x; };
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int k = 1; k <= padding; ++k) {
            if (r.x - k >= 0) *px(r.x - k, y) = *px(r.x, y);
            if (r.x + r.width - 1 + k < pw) *px(r.x + r.width - 1 + k, y) = *px(r.x + r.width - 1, y);
        }
    // Rows come after columns because they copy the side padding too, which fills the corners.
    // With x = 10, width 20 and padding 2, the first loop fills columns 8, 9, 30 and 31, and each
    // row copy then takes the 24 pixels from 8 to 31. Both loops stop at the page's edges.
    for (int k = 1; k <= padding; ++k) {
        const int x0 = std::max(0, r.x - padding), x1 = std::min(pw, r.x + r.width + padding);
        if (r.y - k >= 0) std::memcpy(px(x0, r.y - k), px(x0, r.y), static_cast<size_t>(x1 - x0) * 4);
        if (r.y + r.height - 1 + k < ph)
            std::memcpy(px(x0, r.y + r.height - 1 + k), px(x0, r.y + r.height - 1),
                        static_cast<size_t>(x1 - x0) * 4);
    }
    cairo_surface_mark_dirty(page);
}

}  // namespace

Surface RenderSprite(const SpriteSpec& sprite) {
    const int w = sprite.PixelWidth(), h = sprite.PixelHeight();
    Surface surface = NewSurface(w, h);
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
    // The shift comes before the scale, so it is in pixels. The scale uses the rounded pixel size:
    // 0.9 units at 128 per unit are 115 pixels, giving 115 / 0.9, about 127.8, so that the drawing
    // fills the image exactly.
    cairo_translate(cr.get(), w / 2.0, h / 2.0);
    cairo_scale(cr.get(), w / sprite.width, h / sprite.height);
    if (sprite.draw) sprite.draw(cr.get());
    // An error stays on a cairo context once it occurs, so one check after drawing covers all the
    // calls before it.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw ArtError("drawing " + sprite.name +
                       " failed: " + cairo_status_to_string(cairo_status(cr.get())));
    cairo_surface_flush(surface.get());
    return surface;
}

std::string PageFileName(size_t page) { return "atlas_" + std::to_string(page) + ".png"; }

Atlas BuildAtlas(const std::vector<SpriteSpec>& catalog) {
    std::vector<PackSize> sizes;
    for (const SpriteSpec& s : catalog) sizes.push_back({s.PixelWidth(), s.PixelHeight()});
    const PackResult packed = PackAtlas(sizes, ATLAS_PAGE_SIZE, ATLAS_PADDING);

    Atlas atlas;
    atlas.rects = packed.rects;
    for (const PackSize& p : packed.pages) atlas.pages.push_back(NewSurface(p.width, p.height));
    for (size_t i = 0; i < catalog.size(); ++i) {
        const PackedRect& r = packed.rects[i];
        Surface sprite = RenderSprite(catalog[i]);
        cairo_surface_t* page = atlas.pages[static_cast<size_t>(r.page)].get();
        std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(page));
        // SOURCE replaces the page's pixels, alpha included, instead of blending the sprite over
        // them.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr.get(), sprite.get(), r.x, r.y);
        cairo_rectangle(cr.get(), r.x, r.y, r.width, r.height);
        cairo_fill(cr.get());
        // The context is released before Extrude works on the page's memory directly.
        cr.reset();
        Extrude(page, r, ATLAS_PADDING);
    }

    // The ordered JSON type keeps insertion order, so the manifest lists the sprites as the
    // catalog does.
    nlohmann::ordered_json m;
    m["format"] = MANIFEST_FORMAT;
    m["pixelsPerUnit"] = PIXELS_PER_UNIT;
    m["uiPixelsPerUnit"] = UI_PIXELS_PER_UNIT;
    m["rectOrigin"] = "top-left";
    m["atlases"] = nlohmann::ordered_json::array();
    for (size_t p = 0; p < packed.pages.size(); ++p)
        m["atlases"].push_back({{"file", PageFileName(p)},
                                {"width", packed.pages[p].width},
                                {"height", packed.pages[p].height}});
    nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
    for (size_t i = 0; i < catalog.size(); ++i) {
        const SpriteSpec& s = catalog[i];
        const PackedRect& r = packed.rects[i];
        nlohmann::ordered_json e;
        e["atlas"] = r.page;
        e["rect"] = {r.x, r.y, r.width, r.height};
        e["space"] = s.space == SpriteSpace::World ? "world" : "ui";
        e["size"] = {s.width, s.height};
        e["pivot"] = {s.pivot[0], s.pivot[1]};
        // Sprites that are not sliced get no border key, so a reader has to treat it as optional.
        if (std::any_of(s.border.begin(), s.border.end(), [](double b) { return b > 0; }))
            e["border"] = {s.border[0], s.border[1], s.border[2], s.border[3]};
        // Keyed by name, so names must be unique: a second sprite of the same name would replace
        // the first one's entry.
        sprites[s.name] = e;
    }
    m["sprites"] = sprites;
    nlohmann::ordered_json decorations = nlohmann::ordered_json::object();
    for (int code = 1; code <= DECORATION_KINDS; ++code)
        decorations[std::to_string(code)] = DecorationSprite(code);
    m["decorations"] = decorations;
    atlas.manifest = std::move(m);
    return atlas;
}

void WriteAtlas(const Atlas& atlas, const std::filesystem::path& folder) {
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) throw ArtError("cannot make the folder " + folder.string() + ": " + ec.message());
    for (size_t p = 0; p < atlas.pages.size(); ++p) {
        const std::filesystem::path file = folder / PageFileName(p);
        const cairo_status_t status = cairo_surface_write_to_png(atlas.pages[p].get(), file.c_str());
        if (status != CAIRO_STATUS_SUCCESS)
            throw ArtError("cannot write " + file.string() + ": " + cairo_status_to_string(status));
    }
    // Written last and through a temporary name: a manifest on disk always names pages that exist.
    const std::filesystem::path manifest = folder / "manifest.json";
    const std::filesystem::path temporary = folder / "manifest.json.tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << atlas.manifest.dump(1) << '\n';
        // Flushing before the check brings out errors in buffered output, so a failed write throws
        // before the rename. The block's end closes the file first.
        out.flush();
        if (!out) throw ArtError("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, manifest, ec);
    if (ec) throw ArtError("cannot write " + manifest.string() + ": " + ec.message());
}

}  // namespace pellora::art
