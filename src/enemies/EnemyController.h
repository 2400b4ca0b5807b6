#pragma once

// The component on every enemy. Walks the route at its speed (slowed for a moment by hits), fades
// in over its first world unit and out over its last, shows its health, and tells its delegate how
// its life ended. Enemies are pooled: everything that belongs to one life is reset in OnEnable,
// before the builder hands in the new life's values.

#include <cstdint>
#include <memory>
#include <string>

#include "enemies/IEnemyDelegate.h"
#include "enemies/IMovePointsKeeper.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class SpriteRenderer;
class GameObject;

class EnemyController : public Component {
public:
    static constexpr float GO_IN_DISTANCE = 1.0f;
    static constexpr float GO_OUT_DISTANCE_BEFORE_LAST_POINT = 0.5f;
    static constexpr float GO_OUT_DISTANCE_AFTER_LAST_POINT = 0.5f;

    EnemyController() = default;

    // --- values the template sets (before the object wakes) ---------------------------------
    // Template names; empty means none.
    void SetHitEffect(std::string templateName) { _hitEffect = std::move(templateName); }
    void SetDeadEffect(std::string templateName) { _deadEffect = std::move(templateName); }
    void SetHealthBarPrefab(std::string templateName) { _healthBarPrefab = std::move(templateName); }
    void SetHealthAdditionalY(float y) { _healthAdditionalY = y; }
    // True: walk exactly through the move points. False: keep the side offset through the turns.
    void SetSimplePathFindingMode(bool simple) { _simplePathFindingMode = simple; }

    // --- values of one life (the builder, after switching the object on) ---------------------
    void SetInitial(float health, float speed, bool slowResist, int32_t damage, int32_t price);
    // A delegate that is also a scene object or component is dropped when it is destroyed.
    void SetDelegate(IEnemyDelegate* newDelegate);
    void SetInitialMovePointPosition(Vec3 position) { _targetMovePosition = position; }
    void SetMovePointsKeeper(std::shared_ptr<const IMovePointsKeeper> movePointsKeeper);

    // --- what towers, bullets and lightning use ------------------------------------------------
    // A hit: `damage` (0 for slowing only) and `slowRatio`, the fraction of speed taken away (0 to 1).
    // Ignored once the enemy is dead or switched off.
    void SetDamage(float damage, float slowRatio);
    // Slows to newRatio for SLOW_DURATION when it is at least as strong as the current slowing.
    void ChangeSpeedRatio(float newRatio);
    // Distance walked in this life, fade-out included: targeting picks the largest.
    float GetPassedDistance() const { return _passedDistance; }
    // Switched on, with health left, neither killed nor through: can still be hit.
    bool IsAlive() const;

    // Starts the fade-out walk, as touching the end point does.
    void ReachEndPoint() { _collidedWithEndPoint = true; }

    // --- state, for the display, the controller and tests -------------------------------------
    float GetHealth() const { return _health; }
    float GetMaxHealth() const { return _maxHealth; }
    float GetSpeed() const { return _speed; }
    float GetSpeedRatio() const { return _speedRatio; }
    float GetSlowDuration() const { return _slowDuration; }
    bool GetSlowResist() const { return _slowResist; }
    int32_t GetDamage() const { return _damage; }  // lives it costs when it gets through
    int32_t GetPrice() const { return _price; }
    int32_t GetCurrentMovePointNumber() const { return _currentMovePointNumber; }
    Vec3 GetTargetMovePosition() const { return _targetMovePosition; }
    bool IsLeaving() const { return _collidedWithEndPoint; }
    float GetLastDistance() const { return _lastDistance; }
    float GetInitialRotation() const { return _initialRotation; }
    bool IsSimplePathFindingMode() const { return _simplePathFindingMode; }
    IEnemyDelegate* GetDelegate() const { return _delegate.Get(); }
    const std::shared_ptr<const IMovePointsKeeper>& GetMovePointsKeeper() const { return _movePointsKeeper; }
    // The health bar's object, or nullptr for an enemy without one.
    GameObject* GetHealthBar() const;

    // --- steps of the per-frame walk --------------------------------------------------------------
    // Heads for the next move point; false when the route is finished.
    bool FindNextMovePoint();
    void FindNextMovePointSimple();
    void FindNextMovePointUsingDeviation();
    // Walks on straight for `distance` while fading out; reports EnemyGone when the unit is used up.
    void GoOutMoving(float distance);
    // Faces one of the four directions nearest to `direction`.
    void RotateToDirection(Vec3 direction);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Keeps the health bar level above the enemy however the enemy has turned.
    void LateUpdate() override;

private:
    void SetAlpha(float alpha);
    void ShowFullHealth();
    void ShowHealth();

    std::string _hitEffect;
    std::string _deadEffect;
    std::string _healthBarPrefab;
    float _healthAdditionalY = 0.0f;
    Vec3 _targetMovePosition{};
    int32_t _currentMovePointNumber = 0;
    float _speed = 0.0f;
    bool _slowResist = false;
    float _speedRatio = 1.0f;
    float _slowDuration = 0.0f;
    std::shared_ptr<const IMovePointsKeeper> _movePointsKeeper;
    InterfaceRef<IEnemyDelegate> _delegate;
    float _initialHealthScale = 1.0f;
    float _initialRotation = 0.0f;
    Ref<GameObject> _healthBar;
    float _health = 1.0f;
    float _maxHealth = 1.0f;
    float _passedDistance = 0.0f;
    int32_t _damage = 0;
    int32_t _price = 0;
    Ref<SpriteRenderer> _spriteRenderer;
    Vec3 _lastNormalizedMoveVector{};
    float _lastDistance = 1.0f;
    bool _collidedWithEndPoint = false;
    bool _lifeOver = false;  // set as the death or arrival is reported: one report per life
    Color _defaultColor{};
    bool _simplePathFindingMode = false;
};

}  // namespace pellora
