#pragma once

// Places rectangles on atlas pages: shelves filled left to right, tallest first. The order of
// the input decides ties, so the same sizes always give the same layout.

#include <stdexcept>
#include <vector>

namespace pellora::art {

struct PackSize {
    int width = 0, height = 0;
};

struct PackedRect {
    int page = 0;
    int x = 0, y = 0;  // top-left corner of the sprite's own pixels (padding lies around them)
    int width = 0, height = 0;
};

struct PackResult {
    std::vector<PackedRect> rects;  // in input order
    std::vector<PackSize> pages;    // each page's pixel size
};

class AtlasPackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// padding is left free around every rectangle (and against the page edges) so filtering never
// reads a neighbour. AtlasPackError when a rectangle cannot fit on an empty page, or a size is
// not positive.
PackResult PackAtlas(const std::vector<PackSize>& sizes, int pageSize, int padding);

}  // namespace pellora::art
