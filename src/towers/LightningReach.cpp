/*
 * Predicts which enemies a bolt would hit by walking the same chain as Lightning, without dealing
 * damage. It works from the positions of this moment, while a real bolt takes time between jumps,
 * so walking enemies can change the outcome.
 */
#include "towers/LightningReach.h"

#include <algorithm>

#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace pellora {

namespace {

const char* const ENEMY_TAG = "Enemy";

}  // namespace

// Takes the first in list order, not the nearest; an enemy exactly at searchDistance is out of
// reach.
GameObject* LightningReach::FirstEnemyNear(const Scene& scene, Vec2 point, float searchDistance) {
    for (GameObject* enemy : scene.FindGameObjectsWithTag(ENEMY_TAG))
        if (Vec2::Distance(enemy->transform().position().xy(), point) < searchDistance) return enemy;
    return nullptr;
}

std::vector<GameObject*> LightningReach::PredictedHits(const Scene& scene, Vec2 point) const {
    std::vector<GameObject*> hits;
    GameObject* first = FirstEnemyNear(scene, point, searchDistance);
    // Without a first target the bolt ends at the point and jumps from there.
    Vec2 from = point;
    if (first) {
        hits.push_back(first);
        from = first->transform().position().xy();
    }
    const std::vector<GameObject*> enemies = scene.FindGameObjectsWithTag(ENEMY_TAG);
    // At least one jump, as Lightning tries one even on an empty budget.
    for (int jump = 0; jump < std::max(jumps, 1); ++jump) {
        GameObject* next = nullptr;
        for (GameObject* enemy : enemies) {
            if (std::find(hits.begin(), hits.end(), enemy) != hits.end()) continue;
            if (Vec2::Distance(enemy->transform().position().xy(), from) > jumpDistance) continue;
            next = enemy;
            break;
        }
        if (!next) break;
        hits.push_back(next);
        // Reach is measured from the last hit: with a jumpDistance of 1.5, enemies at x = 0, 1.4
        // and 2.8 can all be chained.
        from = next->transform().position().xy();
    }
    return hits;
}

bool LightningReach::WouldHurtAnEnemy(const Scene& scene, Vec2 point) const {
    for (GameObject* enemy : PredictedHits(scene, point)) {
        const auto* walker = enemy->GetComponent<EnemyController>();
        if (walker && walker->IsAlive()) return true;
    }
    return false;
}

}  // namespace pellora
