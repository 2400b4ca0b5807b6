#pragma once

// An axis-aligned rectangle: x, y is its lower-left corner (y grows upward, as on the screen).

#include <ostream>

#include "platform/math/Vec.h"

namespace pellora {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    static constexpr Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 size() const { return {width, height}; }
    // Left and bottom edges belong to the rectangle, right and top edges do not: a point on the
    // line between two neighbouring buttons hits exactly one of them.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // Whether the two share any area, or come within gap of each other.
    constexpr bool Overlaps(const Rect& o, float gap = 0.0f) const {
        return x < o.x + o.width + gap && o.x < x + width + gap && y < o.y + o.height + gap &&
               o.y < y + height + gap;
    }
    constexpr bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "Rect(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

}  // namespace pellora
