#pragma once

// The laser tower: every shot is an instant hit, drawn for a moment as a thin beam from the tower
// to the enemy, with a bar that fills up as the laser reloads. It has no bullet and aims no head.

#include "platform/core/Ref.h"
#include "platform/render/LineRenderer.h"
#include "towers/TowerController.h"

namespace pellora {

class LaserTowerController : public TowerController {
public:
    static constexpr float LASER_SHOW_TIME = 0.08f;
    static constexpr float BEAM_WIDTH = 0.1f;

    // --- values the template sets ---------------------------------------------------------------
    void SetLaserLineRenderer(LineRenderer* beam) { _laserLineRenderer = beam; }
    void SetReloadLineRenderer(LineRenderer* bar) { _reloadLineRenderer = bar; }

    float GetLaserShowTime() const { return _laserShowTime; }
    LineRenderer* GetLaserLineRenderer() const { return _laserLineRenderer.Get(); }
    LineRenderer* GetReloadLineRenderer() const { return _reloadLineRenderer.Get(); }

protected:
    void EveryFrameUpdateIfTargetActiveAndInsideRange(GameObject* target) override;
    void EveryFrameUpdateIfNoActiveTarget() override;
    void InstantDamage(float damage, GameObject* target) override;

private:
    void UpdateBeamAndReloadBar();

    Ref<LineRenderer> _laserLineRenderer;
    Ref<LineRenderer> _reloadLineRenderer;
    float _laserShowTime = 0.0f;
};

}  // namespace pellora
