/*
 * Places circle and box colliders in world space and answers whether two of them, or one and a
 * point, overlap. Centres and sizes are worked out from the transform on each query, so a moved or
 * rescaled object counts at once. Enabling a collider registers it with the scene's Physics2D,
 * whose sweep runs these tests, and disabling takes it out.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics2D.h"

namespace pellora {

Vec2 Collider2D::WorldCentre() const {
    Vec3 scale = transform().lossyScale();
    return transform().position().xy() + Vec2(offset.x * scale.x, offset.y * scale.y);
}

// The cast holds only for circles, so callers check shape() first. The larger axis wins under
// uneven scale: radius 0.5 at scale (2, -3) gives 1.5.
float Collider2D::WorldRadius() const {
    Vec3 s = transform().lossyScale();
    return static_cast<const CircleCollider2D*>(this)->radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Vec2 CircleCollider2D::HalfExtents() const {
    float r = WorldRadius();
    return {r, r};
}

Vec2 BoxCollider2D::HalfExtents() const {
    Vec3 s = transform().lossyScale();
    return {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
}

bool Collider2D::Overlaps(const Collider2D& o) const {
    Vec2 a = WorldCentre(), b = o.WorldCentre();
    if (shape() == Shape::Circle && o.shape() == Shape::Circle) {
        float r = WorldRadius() + o.WorldRadius();
        return (a - b).SqrMagnitude() <= r * r;
    }
    if (shape() == Shape::Box && o.shape() == Shape::Box) {
        Vec2 ha = HalfExtents(), hb = o.HalfExtents();
        // Boxes that merely share an edge count as overlapping, as the circle tests do with <=.
        return std::fabs(a.x - b.x) <= ha.x + hb.x && std::fabs(a.y - b.y) <= ha.y + hb.y;
    }
    // Circle against box: the box's closest point to the circle's centre.
    const Collider2D& circle = shape() == Shape::Circle ? *this : o;
    const Collider2D& box = shape() == Shape::Circle ? o : *this;
    Vec2 c = circle.WorldCentre(), bc = box.WorldCentre(), h = box.HalfExtents();
    // std::clamp needs low <= high, which the absolute values in HalfExtents ensure even for
    // mirrored objects.
    Vec2 closest{std::clamp(c.x, bc.x - h.x, bc.x + h.x), std::clamp(c.y, bc.y - h.y, bc.y + h.y)};
    float r = circle.WorldRadius();
    return (c - closest).SqrMagnitude() <= r * r;
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    Vec2 c = WorldCentre();
    if (shape() == Shape::Circle) {
        float r = WorldRadius();
        return (p - c).SqrMagnitude() <= r * r;
    }
    Vec2 h = HalfExtents();
    return std::fabs(p.x - c.x) <= h.x && std::fabs(p.y - c.y) <= h.y;
}

void Collider2D::OnEnable() { scene().Module<Physics2D>().Add(this); }
void Collider2D::OnDisable() {
    if (auto* world = scene().FindModule<Physics2D>()) world->Remove(this);
}

}  // namespace pellora
