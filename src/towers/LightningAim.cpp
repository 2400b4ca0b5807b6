/*
 * Shows at the cursor what a strike there would do, asking LightningReach afresh on every refresh.
 * The answer is kept in _marked and _wouldHurt, which then drive the ring's colour and the marks.
 * Marks are made on demand, switched off when not needed and used again.
 */
#include "towers/LightningAim.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace pellora {

namespace {

const char* const RING_SPRITE = "range_circle";

}  // namespace

void LightningAim::Awake() {
    GameObject* ring = scene().CreateGameObject("Reach", &transform());
    const float across = 2.0f * reach.searchDistance;
    _ring = ring->AddComponent<SpriteRenderer>(RING_SPRITE, Vec2(across, across), SORTING_ORDER - 2);
}

void LightningAim::OnEnable() { Refresh(); }

// After every Update: the cursor has been moved and the enemies have walked.
void LightningAim::LateUpdate() { Refresh(); }

SpriteRenderer* LightningAim::Mark(size_t index) {
    while (_marks.size() <= index) {
        GameObject* mark = scene().CreateGameObject("HitMark", &transform());
        _marks.emplace_back(
            mark->AddComponent<SpriteRenderer>(RING_SPRITE, Vec2(MARK_SIZE, MARK_SIZE), SORTING_ORDER));
    }
    return _marks[index].Get();
}

void LightningAim::Refresh() {
    const Vec2 at = transform().position().xy();
    _marked = reach.PredictedHits(scene(), at);
    _wouldHurt = reach.WouldHurtAnEnemy(scene(), at);
    // The size is set again each time, so a changed searchDistance shows at once; it is a radius,
    // hence the doubling.
    if (SpriteRenderer* ring = _ring.Get()) {
        const float across = 2.0f * reach.searchDistance;
        ring->size = Vec2(across, across);
        ring->color = _wouldHurt ? RING_COLOR : RING_REFUSED_COLOR;
    }
    const size_t shown = _wouldHurt ? _marked.size() : 0;
    // Runs past the shown marks to switch off leftovers: with five made and two shown, marks 2 to
    // 4 go off.
    for (size_t i = 0; i < std::max(shown, _marks.size()); ++i) {
        SpriteRenderer* mark = Mark(i);
        if (!mark) continue;
        mark->gameObject().SetActive(i < shown);
        if (i >= shown) continue;
        const Vec3 enemy = _marked[i]->transform().position();
        // Marks are children of the cursor, so they are put back on their enemies at every
        // refresh.
        mark->transform().SetPosition(Vec3{enemy.x, enemy.y, 0.0f});
        const float size = i == 0 ? FIRST_MARK_SIZE : MARK_SIZE;
        mark->size = Vec2(size, size);
        mark->color = MARK_COLOR;
    }
}

}  // namespace pellora
