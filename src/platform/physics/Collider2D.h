#pragma once

// 2D trigger colliders. Shapes are in the object's local space, scaled by its world scale and
// centred on its world position plus the offset (rotation is ignored: circles do not care and
// boxes stay axis-aligned, which is all the field's square cells need).
// Only pairs whose categories and masks admit each other are tested: enemies need not test
// against enemies.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

namespace PhysicsLayers {
inline constexpr uint32_t Default = 1u << 0;
inline constexpr uint32_t Enemy = 1u << 1;
inline constexpr uint32_t Field = 1u << 2;
inline constexpr uint32_t All = 0xFFFFFFFFu;
}  // namespace PhysicsLayers

class Collider2D : public Component {
public:
    bool isTrigger = true;
    Vec2 offset{};
    uint32_t category = PhysicsLayers::Default;  // what this collider is
    uint32_t mask = PhysicsLayers::All;          // what it wants to touch

    Vec2 WorldCentre() const;
    // The world-space half extents of its bounding box.
    virtual Vec2 HalfExtents() const = 0;
    bool Overlaps(const Collider2D& other) const;
    bool OverlapPoint(Vec2 worldPoint) const;

protected:
    enum class Shape { Circle, Box };
    void OnEnable() override;
    void OnDisable() override;
    float WorldRadius() const;  // circles only

private:
    friend class Physics2D;
    virtual Shape shape() const = 0;
};

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius_ = 0.5f) : radius(radius_) {}
    float radius;
    Vec2 HalfExtents() const override;

private:
    Shape shape() const override { return Shape::Circle; }
};

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size_ = {1, 1}) : size(size_) {}
    Vec2 size;
    Vec2 HalfExtents() const override;

private:
    Shape shape() const override { return Shape::Box; }
};

}  // namespace pellora
