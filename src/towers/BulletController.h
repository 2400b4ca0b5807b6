#pragma once

// A projectile a tower sends at an enemy. It flies on its own, frame by frame, in one of three
// ways: homing at the target's current position (Default), straight at the point where the target
// stood when it was fired (Rocket), or nose first, turning towards the target at a limited and
// growing rate (AutoRocket). Close enough, it damages its target (or everyone within its splash
// radius), shows its explosion and switches itself off, ready for the pool.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "towers/EnemyTarget.h"
#include "vocabulary/Enums.h"

namespace pellora {

class GameObject;

class BulletController : public Component {
public:
    static constexpr float START_ROCKET_FLY_TIME = 0.5f;
    static constexpr float DEFAULT_ROCKET_ROTATE_SPEED = 62.5f;
    // A guided rocket that outlives its floor turn rate turns ever faster by this much per second.
    static constexpr float ROTATE_SPEED_GROWTH = 20.0f;
    static constexpr float ROCKET_TURN_FLOOR_UNTIL = 3.0f;
    static constexpr float ROCKET_START_BOOST = 1.5f;
    // Impact sounds stay silent while more tower shot sounds than this were heard lately.
    static constexpr int IMPACT_SOUND_MAX_RECENT_SHOTS = 2;
    static constexpr float IMPACT_SOUND_VOLUME = 0.6f;
    static constexpr float DEFAULT_SPEED = 20.0f;

    // --- values the template sets ---------------------------------------------------------------
    void SetExplosionEffect(std::string templateName) { _explosionEffect = std::move(templateName); }
    void SetMoveType(BulletMoveType moveType) { _moveType = moveType; }
    void SetSplashRange(float range) { _splashRange = range; }
    void SetHitDistance(float distance) { _hitDistance = distance; }
    void SetAudio(std::string clip) { _audio = std::move(clip); }

    // Set by the tower on every shot.
    float Damage = 0.0f;
    float speed = DEFAULT_SPEED;
    float SlowRatio = 0.0f;

    // Aims at the target; an unguided rocket only takes the point where it stands now.
    void SetTarget(GameObject* target);
    void HitTarget();
    void HitSplash(float range);
    void MoveToTarget(float step, Vec3 direction);
    // The current heading in [-180, 180).
    float GetSignedAngle() const;
    // angle1 - angle2 brought into [-180, 180]: the shorter turn from angle2 to angle1.
    static float CalculateDifferenceBetweenSignedAngles(float angle1, float angle2);

    BulletMoveType GetMoveType() const { return _moveType; }
    float GetSplashRange() const { return _splashRange; }
    float GetHitDistance() const { return _hitDistance; }
    Vec3 GetMovePosition() const { return _movePosition; }
    // The target's object while it lives the life it was fired at, else nullptr.
    GameObject* GetTarget() { return _target.Follow(); }
    float GetRotateSpeed() const { return _rotateSpeed; }
    float GetFlyTime() const { return _flyTime; }

protected:
    void Update() override;

private:
    std::string _explosionEffect;
    BulletMoveType _moveType = BulletMoveType::Default;
    float _splashRange = 0.0f;
    float _hitDistance = 0.0f;
    std::string _audio;
    EnemyTarget _target;
    Vec3 _movePosition{};
    // Both belong to the object, not to one flight: a reused rocket goes on from its earlier flights.
    float _rotateSpeed = 0.0f;
    float _flyTime = 0.0f;
};

}  // namespace pellora
