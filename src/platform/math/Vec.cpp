/*
 * Carries out the vector operations that need more than one expression, and the text forms.
 * Normalizing and stepping both measure a length first and handle a tiny or zero one apart, so
 * neither divides by zero. The stream operators for vectors go through ToString, so logged and
 * streamed vectors read the same.
 */
#include "platform/math/Vec.h"

#include <cstdio>

namespace pellora {

Vec2 Vec2::Normalized() const {
    float m = Magnitude();
    // Too short a vector has no dependable direction, so the result is zero, not length 1; callers
    // must allow for that.
    return m > 1e-5f ? *this / m : Vec2{};
}

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
    Vec2 d = target - current;
    float dist = d.Magnitude();
    // Landing on the target exactly prevents overshoot. The zero test still matters when
    // maxDistanceDelta is negative, as the division below would otherwise be 0 / 0. From (0, 0)
    // towards (3, 4) by 1 gives (0.6, 0.8).
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
}

Vec2 Vec2::Rotated(float degrees) const {
    // A quarter turn of the view must map cells onto pixels exactly, which cos(pi / 2) in floats
    // does not.
    const float quarters = degrees / 90.0f;
    if (quarters == std::round(quarters)) {
        // The remainder of a negative number is negative in C++, hence the added 4: -90 degrees
        // gives -1, then 3, a clockwise quarter turn.
        switch (((static_cast<int>(quarters) % 4) + 4) % 4) {
            case 0:
                return *this;
            case 1:
                return {-y, x};
            case 2:
                return {-x, -y};
            default:
                return {y, -x};
        }
    }
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
}

Vec3 Vec3::Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vec3{};
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    Vec3 d = target - current;
    float dist = d.Magnitude();
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
}

std::string ToString(Vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
    return buf;
}

std::string ToString(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

std::string ToString(Vec2Int v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

std::ostream& operator<<(std::ostream& os, Vec2 v) { return os << ToString(v); }
std::ostream& operator<<(std::ostream& os, Vec3 v) { return os << ToString(v); }
std::ostream& operator<<(std::ostream& os, Vec2Int v) { return os << ToString(v); }
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace pellora
