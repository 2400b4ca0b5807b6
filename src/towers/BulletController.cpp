#include "towers/BulletController.h"

#include <cmath>

#include "enemies/EnemyController.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "towers/Angles.h"
#include "towers/RecentShotSounds.h"

namespace pellora {

void BulletController::SetTarget(GameObject* target) {
    _target.Set(target);
    if (target) _movePosition = target->transform().position();
    // An unguided rocket flies to where the enemy stands now and hits whatever is there then.
    if (_moveType == BulletMoveType::Rocket) _target.Reset();
}

void BulletController::Update() {
    const float dt = time().deltaTime();
    if (_target.IsSet()) {
        // Follows its enemy; a dead one pulls it to where it fell, a pooled one reborn elsewhere no more.
        Vec3 position = _movePosition;
        _target.Follow(&position);
        _movePosition = position;
    }
    if (_moveType == BulletMoveType::AutoRocket) {
        _flyTime += dt;
        if (_flyTime > START_ROCKET_FLY_TIME && _flyTime < ROCKET_TURN_FLOOR_UNTIL) {
            if (_rotateSpeed < DEFAULT_ROCKET_ROTATE_SPEED) _rotateSpeed = DEFAULT_ROCKET_ROTATE_SPEED;
        } else {
            _rotateSpeed += ROTATE_SPEED_GROWTH * dt;
        }
    }
    Vec3 direction = _movePosition - transform().position();
    direction.z = 0.0f;
    const float step = speed * dt;
    if (direction.Magnitude() < step + _hitDistance) {
        HitTarget();
        return;
    }
    MoveToTarget(step, direction);
}

void BulletController::MoveToTarget(float step, Vec3 direction) {
    Transform& tr = transform();
    if (_moveType != BulletMoveType::AutoRocket) {
        tr.Translate(direction.Normalized() * step);
        tr.SetLocalRotation(Angles::SignedAngleFromUp(direction.xy()));
        return;
    }
    if (_flyTime < START_ROCKET_FLY_TIME) step *= ROCKET_START_BOOST;
    // Only ever along its own nose: a rocket turns, it never slides sideways.
    tr.Translate(tr.up() * step);
    const float wanted = Angles::SignedAngleFromUp(direction.xy());
    const float diff = CalculateDifferenceBetweenSignedAngles(wanted, GetSignedAngle());
    float allowance = step * _rotateSpeed;
    if (step < 1.0f) allowance *= 2.0f;
    float turn = diff;
    if (allowance < std::fabs(diff)) turn = diff < 0.0f ? -allowance : allowance;
    tr.SetLocalRotation(tr.localRotation() + turn);
}

float BulletController::GetSignedAngle() const {
    // Not through [0, 360): a small negative heading would lose its digits near 360.
    float angle = std::fmod(transform().localRotation(), 360.0f);
    if (angle >= 180.0f)
        angle -= 360.0f;
    else if (angle < -180.0f)
        angle += 360.0f;
    return angle;
}

float BulletController::CalculateDifferenceBetweenSignedAngles(float angle1, float angle2) {
    float d = angle1 - angle2;
    if (d > 180.0f)
        d -= 360.0f;
    else if (d < -180.0f)
        d += 360.0f;
    return d;
}

void BulletController::HitTarget() {
    if (_splashRange != 0.0f) {
        HitSplash(_splashRange);
    } else if (EnemyController* enemy = _target.Controller()) {
        enemy->SetDamage(Damage, SlowRatio);
    }
    if (!_explosionEffect.empty()) {
        Transform& tr = transform();
        scene().Instantiate(_explosionEffect, tr.position(), tr.rotation());
        if (!_audio.empty() && scene().SceneModule<RecentShotSounds>().count <= IMPACT_SOUND_MAX_RECENT_SHOTS)
            scene().Module<Audio>().PlayClipAtPoint(_audio, Vec3{}, IMPACT_SOUND_VOLUME);
    }
    gameObject().SetActive(false);
}

void BulletController::HitSplash(float range) {
    const Vec2 centre = transform().position().xy();
    // By index: a hit may make things (effects) while we go through the list.
    const std::vector<GameObject*>& enemies = scene().TaggedObjects("Enemy");
    for (size_t i = 0; i < enemies.size(); ++i) {
        GameObject* object = enemies[i];
        if (!object->activeInHierarchy()) continue;
        if (Vec2::Distance(object->transform().position().xy(), centre) > range) continue;
        if (auto* enemy = object->GetComponent<EnemyController>()) enemy->SetDamage(Damage, SlowRatio);
    }
}

}  // namespace pellora
