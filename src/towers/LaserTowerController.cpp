/*
 * Draws and deals the laser's hit in one call, then counts the beam's display time down in the
 * frame hooks. Both hooks run the same update, so the beam vanishes and the bar refills whether or
 * not an enemy is in range.
 */
#include "towers/LaserTowerController.h"

#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"

namespace pellora {

void LaserTowerController::InstantDamage(float damage, GameObject* target) {
    if (!target) return;
    if (LineRenderer* beam = _laserLineRenderer.Get()) {
        const Vec3 from = transform().position();
        const Vec3 to = target->transform().position();
        beam->SetWidth(BEAM_WIDTH);
        // Both ends are fixed at the moment of the shot; the beam does not follow the enemy
        // afterwards.
        beam->SetPositionCount(2);
        beam->SetPosition(0, {from.x, from.y, 0.0f});
        beam->SetPosition(1, {to.x, to.y, 0.0f});
    }
    _laserShowTime = LASER_SHOW_TIME;
    if (auto* enemy = target->GetComponent<EnemyController>()) enemy->SetDamage(damage, slowRatio());
}

void LaserTowerController::EveryFrameUpdateIfTargetActiveAndInsideRange(GameObject*) {
    UpdateBeamAndReloadBar();
}

void LaserTowerController::EveryFrameUpdateIfNoActiveTarget() { UpdateBeamAndReloadBar(); }

void LaserTowerController::UpdateBeamAndReloadBar() {
    if (_laserShowTime > 0.0f) {
        _laserShowTime -= time().deltaTime();
        if (_laserShowTime <= 0.0f)
            if (LineRenderer* beam = _laserLineRenderer.Get()) beam->SetPositionCount(0);
    }
    // With a delay of 2 s and 0.5 s of cooldown left, the bar is scaled to 1 - 0.5 / 2 = 0.75.
    if (LineRenderer* bar = _reloadLineRenderer.Get()) {
        // A reload time of 0 has nothing to wait for: the bar stays full.
        const float filled = fireDelay() > 0.0f ? 1.0f - cooldown() / fireDelay() : 1.0f;
        bar->transform().SetLocalScale({filled, 1.0f, 1.0f});
    }
}

}  // namespace pellora
