#pragma once

// What a lightning from the sky at a point would strike, chosen the way the lightning itself
// chooses while the enemies stand where they are now: the first listed enemy closer than the
// search distance, then jump by jump the first one not yet hit within the jump distance of the
// last. The aiming cursor marks these, and a strike that would reach no living enemy is not cast.

#include <vector>

#include "platform/math/Vec.h"

namespace pellora {

class GameObject;
class Scene;

struct LightningReach {
    float searchDistance = 2.0f;  // the first strike: strictly closer than this
    float jumpDistance = 1.5f;    // every jump: at most this far from the enemy hit last
    int jumps = 5;                // a budget of J makes up to max(J, 1) jumps after the first strike

    // The first listed active enemy strictly closer than searchDistance to point; nullptr if none.
    static GameObject* FirstEnemyNear(const Scene& scene, Vec2 point, float searchDistance);
    // The enemies the strike would hit, in the order it would hit them (empty: it hits none).
    std::vector<GameObject*> PredictedHits(const Scene& scene, Vec2 point) const;
    // Whether one of those is still alive, so that the strike would do anything at all.
    bool WouldHurtAnEnemy(const Scene& scene, Vec2 point) const;
};

}  // namespace pellora
