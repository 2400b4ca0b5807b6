#pragma once

// Renders the catalog, packs it into atlas pages and writes them with a JSON manifest:
//   OUT/atlas_0.png, atlas_1.png, ...   the pages
//   OUT/manifest.json                   every sprite: its page, pixel rect (origin top-left), size in
//                                       its space's units, pivot (y up), nine-slice border
// The same catalog always gives byte-identical files.

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/ArtCatalog.h"
#include "art/AtlasPacker.h"

namespace pellora::art {

inline constexpr int ATLAS_PAGE_SIZE = 2048;
inline constexpr int ATLAS_PADDING = 2;
inline constexpr int MANIFEST_FORMAT = 1;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Atlas {
    std::vector<Surface> pages;
    std::vector<PackedRect> rects;  // parallel to the catalog
    nlohmann::ordered_json manifest;
};

// One sprite on its own, at its pixel size.
Surface RenderSprite(const SpriteSpec& sprite);
Atlas BuildAtlas(const std::vector<SpriteSpec>& catalog);
std::string PageFileName(size_t page);
// Writes the pages and the manifest into the folder (made if missing); ArtError on failure.
void WriteAtlas(const Atlas& atlas, const std::filesystem::path& folder);

}  // namespace pellora::art
