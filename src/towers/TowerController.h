#pragma once

// The component on every tower. Once activated (bought, or placed by the level file) it picks the
// enemy furthest along its route inside its square range, turns its head there and fires whenever
// its reload has run out: a bullet at one enemy, a bullet at every enemy in range, a chain
// lightning, or an instant hit. Its statistics follow its level (TowersHelper); it shows its range
// while selected and blinks while it is only a preview.
//
// Which attack a tower makes is the template's choice (bullet template, attack type, flags); the
// tower kind only selects the statistics and the bullet pool.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "towers/ITower.h"
#include "vocabulary/Enums.h"

namespace pellora {

class AudioSource;
class GameObject;
class SpriteRenderer;
class TowerHeadController;

class TowerController : public Component, public ITower {
public:
    // A shot sound counts as recent (RecentShotSounds) for this long; from this many recent ones
    // on, the next plays at full volume again.
    static constexpr float SHOT_SOUND_MOMENT = 0.4f;
    static constexpr int32_t MAXIMUM_SHOTS_WITH_SOUND_COUNT = 3;

    TowerController() = default;

    // --- values the template sets ---------------------------------------------------------------
    // Template names; empty means none (no bullet: every shot is an instant hit).
    void SetBullet(std::string templateName) { _bullet = std::move(templateName); }
    void SetRangeCircle1UnitSize(std::string templateName) {
        _rangeCircle1UnitSize = std::move(templateName);
    }
    void SetType(TowerTypes type) { _type = type; }
    void SetAttackType(TowerAttackType attackType) { _attackType = attackType; }
    void SetShotSound(std::string clip) { _shotSound = std::move(clip); }
    // Muzzle height above the tower's position for each level (index = level - 1).
    void SetBulletPositionAdditionalsY(std::vector<float> heights) {
        _bulletPositionAdditionalsY = std::move(heights);
    }
    void SetShotSoundVolumeMultipler(float multiplier) { _shotSoundVolumeMultipler = multiplier; }
    void SetRandomTargetEveryShot(bool value) { _randomTargetEveryShot = value; }
    void SetAreaShooting(bool value) { _areaShooting = value; }
    void SetPassive(bool value) { _isPassive = value; }

    // --- ITower ------------------------------------------------------------------------------------
    float GetAttackDamage() const override { return _damage; }
    float GetAttackDelay() const override { return _fireDelay; }
    float GetSlowRatio() const override { return _slowRatio; }
    void Activate() override;
    bool IsActivated() const override { return _isActivated; }
    int32_t GetLevel() const override { return _level; }
    TowerTypes GetTowerType() const override { return _type; }
    void SetSelected(bool selected) override;
    bool CanUpgrade() const override;
    void Upgrade(int32_t level) override;
    void Destroy() override;
    bool IsObjectPresent() const override;
    Vec3 GetPosition() const override;

    // --- statistics -------------------------------------------------------------------------------
    void CheckAndSetup();
    void UpdateParameters();
    float GetRange() const { return _range; }
    float GetCooldown() const { return _cooldown; }
    bool IsSelected() const { return _selected; }
    // The shown range indicator, or nullptr.
    GameObject* GetRangeCircle() const { return _rangeCircle.Get(); }
    // The current target's object (it may have died since), or nullptr.
    GameObject* GetTarget() const { return _target.Get(); }
    TowerHeadController* GetHead() const { return _head.Get(); }
    bool IsBlinking() const;

    // --- preview --------------------------------------------------------------------------------
    // Toggles the tower's and the head's sprites.
    void Blink();
    // Stops blinking and shows both sprites, the tower's in its own colours.
    void CancelBlink();

    // --- firing steps -----------------------------------------------------------------------------
    void Shoot();
    void SplashShoot();
    void LightningShoot(GameObject* target);
    void RandomShoot();
    void CreateBullet(float damage, GameObject* target);
    void CheckAndUpdateTarget();
    // The enemy furthest along its route inside the range (ties: the one listed first), or nullptr.
    GameObject* FindNearlestTarget() const;
    void FindRandomTarget();
    bool IsTargetActive() const;
    bool IsPositionInsideShotRange(Vec2 position) const;
    void TryToPlayShotSound();
    void PlayShotSound(float volume);
    void DescreaseShotsWithSoundCount();
    void TryToPlayAnimation() {}
    // Where bullets leave the tower at its current level.
    Vec3 MuzzlePoint() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual void EveryFrameUpdateIfTargetActiveAndInsideRange(GameObject* target);
    virtual void EveryFrameUpdateIfNoActiveTarget();
    virtual void InstantDamage(float damage, GameObject* target);

    float cooldown() const { return _cooldown; }
    float fireDelay() const { return _fireDelay; }
    float slowRatio() const { return _slowRatio; }

private:
    // A free pooled object of this kind switched on, or a new one from the bullet template.
    GameObject* TakeProjectile();
    SpriteRenderer* TowerSprite() const;
    SpriteRenderer* HeadSprite() const;

    std::string _bullet;
    std::string _rangeCircle1UnitSize;
    TowerTypes _type = TowerTypes::None;
    TowerAttackType _attackType = TowerAttackType::None;
    std::string _shotSound;
    std::vector<float> _bulletPositionAdditionalsY;
    float _shotSoundVolumeMultipler = 1.0f;
    bool _randomTargetEveryShot = false;
    bool _areaShooting = false;
    bool _isPassive = false;
    Ref<TowerHeadController> _head;
    bool _isActivated = false;
    float _fireDelay = 1.0f;
    float _range = 2.0f;
    float _damage = 1.0f;
    Ref<GameObject> _target;
    float _cooldown = 0.0f;
    bool _selected = false;
    Ref<GameObject> _rangeCircle;
    int32_t _level = 1;
    bool _isSettedUp = false;
    float _slowRatio = 0.0f;
    Ref<AudioSource> _audioSource;
    // Shot sounds of this tower still counted in the shared number; handed back if the tower goes
    // before their time is up, so a sold tower cannot leave the number stuck high.
    int32_t _pendingShotSoundDecrements = 0;
    std::vector<GameObject*> _candidates;  // scratch for the random choice, kept to avoid allocating
};

}  // namespace pellora
