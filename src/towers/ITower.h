#pragma once

// The public face of a tower, as the controller, the interface and the registry see it.

#include <cstdint>

#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

class ITower {
public:
    virtual ~ITower() = default;

    virtual float GetAttackDamage() const = 0;
    virtual float GetAttackDelay() const = 0;
    virtual float GetSlowRatio() const = 0;
    // The tower becomes real (bought or placed by the level): it stops being a preview and fights.
    virtual void Activate() = 0;
    virtual bool IsActivated() const = 0;
    virtual int32_t GetLevel() const = 0;
    virtual TowerTypes GetTowerType() const = 0;
    // Shows or hides the range indicator.
    virtual void SetSelected(bool selected) = 0;
    virtual bool CanUpgrade() const = 0;
    // level > 0 sets that level (capped at the maximum); 0 raises it by one when it can.
    virtual void Upgrade(int32_t level) = 0;
    // Removes the tower's object from the scene.
    virtual void Destroy() = 0;
    // True while the tower's object exists (switched on or not).
    virtual bool IsObjectPresent() const = 0;
    virtual Vec3 GetPosition() const = 0;
};

}  // namespace pellora
