#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "art/Icon.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora {
namespace {

// Alpha of one pixel of an ARGB32 surface.
int AlphaAt(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    return data[y * stride + x * 4 + 3];
}

// Every size lands where an icon theme looks for it, at its own size, with a rounded tile: clear
// corners (bar the outline's smoothing at 16 pixels) and a solid middle (a blank or wrongly scaled drawing
// fails one of them).
TEST(Icon, EverySizeIsWrittenAsARoundedSolidTile) {
    TemporaryFolder theme("pellora_icons");
    art::WriteIcons(theme.Path());
    for (int size : art::ICON_SIZES) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = theme.Path() / name / "apps" / "pellora3.png";
        art::Surface icon(cairo_image_surface_create_from_png(file.c_str()));
        ASSERT_EQ(cairo_surface_status(icon.get()), CAIRO_STATUS_SUCCESS) << file;
        EXPECT_EQ(cairo_image_surface_get_width(icon.get()), size) << name;
        EXPECT_EQ(cairo_image_surface_get_height(icon.get()), size) << name;
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_LT(AlphaAt(icon.get(), x, y), 32) << name << " corner " << x << "," << y;
        for (auto [x, y] : {std::pair{size / 2, size / 2}, {size / 2, size / 6}, {size / 6, size / 2}})
            EXPECT_EQ(AlphaAt(icon.get(), x, y), 255) << name << " inside " << x << "," << y;
    }
}

TEST(Icon, RefusesASizeTooSmallToDraw) {
    EXPECT_THROW(art::RenderIcon(4), art::ArtError);
    EXPECT_NO_THROW(art::RenderIcon(8));
}

}  // namespace
}  // namespace pellora
