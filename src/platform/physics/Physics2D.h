#pragma once

// The scene's trigger world: after LateUpdate it finds the collider pairs that started touching
// since the last frame and calls OnTriggerEnter2D on every component of both objects. A pair that
// stays in touch is reported once; one that separates and touches again is reported again.
// Broad phase: colliders are grouped by their category and mask first, and only groups that admit
// each other are paired (enemies never meet enemies). Of two such groups the smaller is put into a
// uniform grid of cells about its colliders' size, and each collider of the other looks only in
// the cells its box covers: the cost grows with the number of colliders, however they lie.

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class Scene;
class Collider2D;

class Physics2D {
public:
    explicit Physics2D(Scene& scene);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The enabled colliders on active objects that contain the point, in registration order.
    std::vector<Collider2D*> OverlapPoint(Vec2 worldPoint, uint32_t mask = 0xFFFFFFFFu) const;
    void Step();

private:
    friend class Collider2D;
    void Add(Collider2D* c);
    void Remove(Collider2D* c);

    Scene& _scene;
    int _systemId;
    std::vector<Collider2D*> _colliders;
    std::vector<uint64_t> _touching;  // pairs of handle indices, smaller first; sorted
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> _enterScratch;
};

}  // namespace pellora
