/*
 * Joins the sprite specs of four drawing modules into one list, built on first use, and answers
 * size and name queries about them.
 */
#include "art/ArtCatalog.h"

#include <algorithm>
#include <cmath>

namespace pellora::art {

double SpriteSpec::PixelsPerUnit() const {
    if (pixelsPerUnit > 0) return pixelsPerUnit;
    return space == SpriteSpace::World ? PIXELS_PER_UNIT : UI_PIXELS_PER_UNIT;
}

int SpriteSpec::PixelWidth() const {
    return std::max(1, static_cast<int>(std::lround(width * PixelsPerUnit())));
}

int SpriteSpec::PixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(height * PixelsPerUnit())));
}

const std::vector<SpriteSpec>& ArtCatalog() {
    // Built once and not changed afterwards, so pointers from FindSprite stay valid. The order of
    // these calls sets the sprites' order in the atlas.
    static const std::vector<SpriteSpec> catalog = [] {
        std::vector<SpriteSpec> all;
        AddFieldSprites(all);
        AddUnitSprites(all);
        AddUiSprites(all);
        AddScenerySprites(all);
        return all;
    }();
    return catalog;
}

const SpriteSpec* FindSprite(std::string_view name) {
    const auto& all = ArtCatalog();
    const auto it = std::find_if(all.begin(), all.end(), [&](const SpriteSpec& s) { return s.name == name; });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace pellora::art
