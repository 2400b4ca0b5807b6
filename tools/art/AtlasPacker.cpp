/*
 * Lays rectangles out on atlas pages in horizontal shelves. PackAtlas rejects sizes that cannot
 * fit, then walks the rest from tallest to shortest with one open shelf on one open page, never
 * going back to fill gaps left earlier. Positions are stored by original index, so callers can
 * match them to their input. Page heights are trimmed at the end, while widths stay at the full
 * page size.
 */
#include "art/AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace pellora::art {

PackResult PackAtlas(const std::vector<PackSize>& sizes, int pageSize, int padding) {
    if (pageSize <= 0 || padding < 0)
        throw AtlasPackError("atlas page size must be positive and padding not negative");
    for (size_t i = 0; i < sizes.size(); ++i) {
        const PackSize& s = sizes[i];
        if (s.width <= 0 || s.height <= 0)
            throw AtlasPackError("rectangle " + std::to_string(i) + " has no area (" +
                                 std::to_string(s.width) + "x" + std::to_string(s.height) + ")");
        if (s.width + 2 * padding > pageSize || s.height + 2 * padding > pageSize)
            throw AtlasPackError("rectangle " + std::to_string(i) + " (" + std::to_string(s.width) + "x" +
                                 std::to_string(s.height) + ") does not fit on a " +
                                 std::to_string(pageSize) + " pixel page");
    }

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });

    PackResult result;
    result.rects.resize(sizes.size());
    // No page opens until the first rectangle arrives, so empty input gives no pages.
    int page = -1;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
    auto newPage = [&] {
        ++page;
        result.pages.push_back({pageSize, padding});
        shelfY = padding;
        shelfHeight = 0;
        cursorX = padding;
    };
    for (size_t index : order) {
        const PackSize s = sizes[index];
        if (page < 0) newPage();
        // With a 64 pixel page and padding 2, a 30x20 lands at (2, 2); a 30x10 after it would need
        // 34 + 30 + 2 = 66, so it starts a shelf at y 24.
        if (cursorX + s.width + padding > pageSize) {  // next shelf
            shelfY += shelfHeight + padding;
            shelfHeight = 0;
            cursorX = padding;
        }
        // Only the first rectangle of a shelf can fail here, since later ones are no taller.
        if (shelfY + s.height + padding > pageSize) newPage();
        result.rects[index] = {page, cursorX, shelfY, s.width, s.height};
        cursorX += s.width + padding;
        shelfHeight = std::max(shelfHeight, s.height);
        result.pages[static_cast<size_t>(page)].height =
            std::max(result.pages[static_cast<size_t>(page)].height, shelfY + shelfHeight + padding);
    }
    // Pages as tall as they need to be, in whole multiples of four for friendlier texture sizes.
    for (PackSize& p : result.pages) p.height = std::min(pageSize, (p.height + 3) / 4 * 4);
    return result;
}

}  // namespace pellora::art
