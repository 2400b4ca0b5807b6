/*
 * Defines plain values that are copied freely and own nothing. Arithmetic works component by
 * component and returns a new value; only += and -= change the left side. Lengths, distances and
 * directions build on Magnitude, while the longer operations are defined in Vec.cpp. Vectors start
 * at zero, but a colour starts as opaque white.
 */
#pragma once

// Small value types of the 2D world: single precision, as the game's rules compute.
// Vec2Int is a grid position or a size; the meaning of x and y is the caller's.

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

namespace pellora {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Does not check for zero: a caller dividing by a length must test it first, as Normalized
    // does.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares components exactly, with no tolerance, so results that took different roundings can
    // differ; NaN equals nothing, itself included.
    constexpr bool operator==(const Vec2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, which is enough for comparing lengths: to test against a radius of
    // 5, compare with 25.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vec2 Normalized() const;
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta);
    // Holds t to 0 to 1, so the result stays between a and b: t = 1.5 gives the same as t = 1.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t);
    // Turned counter-clockwise by the angle in degrees; whole quarter turns are exact.
    Vec2 Rotated(float degrees) const;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Being implicit, this lets a Vec2 go wherever a Vec3 is expected. The way back must be asked
    // for with xy(), since it drops z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: a 2D point is a 3D point at z = 0

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const;
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
    static Vec3 Lerp(Vec3 a, Vec3 b, float t);
};

// Integer components make equality exact, unlike in the float vectors. Sums and differences are
// plain int32_t arithmetic and must stay within its range; SaturatingAdd is not used here.
struct Vec2Int {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vec2Int() = default;
    constexpr Vec2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2Int operator-(Vec2Int o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vec2Int&) const = default;
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Returns a changed copy and leaves this colour as it was; alpha is stored as given, without
    // clamping.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB, as artists write colours.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
        // Each byte is shifted down, masked and scaled so that 255 becomes 1. 0xFF8000 gives r =
        // 1, g = 128 / 255 (about 0.502) and b = 0. Bits above the lower 24 are ignored, so
        // opacity comes only from alpha.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
};

// The engine's text form of vectors, used in log lines: "(x, y)" with two decimals.
std::string ToString(Vec2 v);
std::string ToString(Vec3 v);
// Whole numbers print without decimals, as in "(3, -2)".
std::string ToString(Vec2Int v);

std::ostream& operator<<(std::ostream& os, Vec2 v);
std::ostream& operator<<(std::ostream& os, Vec3 v);
std::ostream& operator<<(std::ostream& os, Vec2Int v);
// Colours have no ToString; their components are written with the stream's own number formatting.
std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace pellora
