/*
 * Runs a tower frame by frame: count the reload down, turn the head to the kept target, and once
 * the reload is out, pick a target and attack in one of four ways. Single and area shots meet in
 * CreateBullet, which sends a projectile or damages the enemy directly; lightning takes its
 * projectile from the same pool but sets it up itself. Statistics are read from TowersHelper for
 * the current level and must be loaded before range or damage is used, so both Start and
 * SetSelected ensure that. Shot loudness depends on a counter shared by the scene's towers, and
 * each tower tracks its own share of it so that it can give it back.
 */
#include "towers/TowerController.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "towers/Angles.h"
#include "towers/BulletController.h"
#include "towers/BulletsPool.h"
#include "towers/Lightning.h"
#include "towers/RecentShotSounds.h"
#include "towers/TowerHeadController.h"
#include "towers/TowersHelper.h"

namespace pellora {

namespace {

constexpr float BLINK_FIRST_DELAY = 0.5f;
constexpr float BLINK_RATE = 0.3f;
// An area tower with nothing in range looks again after this long instead of every frame.
constexpr float AREA_RETRY_DELAY = 0.1f;

const char* const ENEMY_TAG = "Enemy";

}  // namespace

// --- life cycle ---------------------------------------------------------------------------------

void TowerController::Start() {
    // Loads the statistics unless an earlier SetSelected already did.
    CheckAndSetup();
    for (Transform* child : transform().children()) {
        if (auto* head = child->gameObject().GetComponentInChildren<TowerHeadController>(true)) {
            _head = head;
            break;
        }
    }
    if (TowerHeadController* head = _head.Get()) head->SetLevel(_level);
    // A tower activated before Start never begins to blink. The name given here is the key that
    // CancelBlink and IsBlinking use, so the three must match.
    if (!_isActivated) InvokeRepeating("Blink", BLINK_FIRST_DELAY, BLINK_RATE, [this] { Blink(); });
}

void TowerController::OnDestroy() {
    // Shot sounds still counted for this tower would otherwise never be counted off.
    int32_t& recent = scene().SceneModule<RecentShotSounds>().count;
    // With 3 sounds counted in the scene and 2 of them from this tower, 1 remains. The floor at 0
    // keeps the shared count from going negative.
    recent = std::max(0, recent - _pendingShotSoundDecrements);
    _pendingShotSoundDecrements = 0;
}

void TowerController::Activate() {
    _isActivated = true;
    // The source is made only for a tower that has a sound, and a second call reuses the first
    // one.
    if (!_shotSound.empty() && !_audioSource) {
        AudioSource* source = gameObject().AddComponent<AudioSource>();
        source->clip = _shotSound;
        source->playOnAwake = false;
        _audioSource = source;
    }
    // A bought preview is a real tower: it must not go on blinking.
    CancelBlink();
}

void TowerController::Update() {
    if (!_isActivated) return;
    // Counting stops once the value reaches 0 or less, so an idle tower carries over at most one
    // frame's overshoot and cannot save up shots.
    if (_cooldown > 0.0f) _cooldown -= time().deltaTime();
    GameObject* target = _target.Get();
    // IsTargetActive is tested first because it also rules out a null target before the position
    // is read.
    if (IsTargetActive() && IsPositionInsideShotRange(target->transform().position().xy()))
        EveryFrameUpdateIfTargetActiveAndInsideRange(target);
    else
        EveryFrameUpdateIfNoActiveTarget();
    // Aiming above happens during the reload too; only picking a target and firing wait for it. A
    // passive tower leaves here every frame.
    if (_isPassive || _cooldown > 0.0f) return;

    // The order decides when several settings apply: Electro wins over area shooting, and area
    // shooting over the random choice.
    if (_attackType == TowerAttackType::Electro) {
        CheckAndUpdateTarget();
        // With no target this returns without touching the cooldown, so the search is repeated on
        // the next frame.
        LightningShoot(_target.Get());
    } else if (_areaShooting) {
        SplashShoot();
    } else if (_randomTargetEveryShot) {
        FindRandomTarget();
        Shoot();
    } else {
        CheckAndUpdateTarget();
        if (_target) Shoot();
    }
}

// --- statistics ---------------------------------------------------------------------------------

void TowerController::CheckAndSetup() {
    // Guards only the first load. Upgrade calls UpdateParameters directly, since a new level needs
    // fresh numbers each time.
    if (_isSettedUp) return;
    UpdateParameters();
    _isSettedUp = true;
}

void TowerController::UpdateParameters() {
    _damage = TowersHelper::GetDamage(_type, _level);
    _range = TowersHelper::GetRange(_type, _level);
    _fireDelay = TowersHelper::GetFireDelay(_type, _level);
    _slowRatio = 0.0f;
}

bool TowerController::CanUpgrade() const { return _level < TowersHelper::MaxLevel(); }

void TowerController::Upgrade(int32_t level) {
    // Level 0 means one step up, and does nothing at the top level; any other number is taken as
    // the level to set, then clamped.
    if (level != 0) {
        _level = level;
    } else if (CanUpgrade()) {
        _level += 1;
    } else {
        return;
    }
    // Levels run from 1; a wrong number from a damaged level file must not give a level 0 tower.
    _level = std::clamp(_level, 1, TowersHelper::MaxLevel());
    // The running cooldown is left alone, so a new fire delay counts from the next shot.
    UpdateParameters();
    if (auto* label = gameObject().GetComponentInChildren<TextMesh>(true))
        label->text = std::to_string(_level);
    if (TowerHeadController* head = _head.Get()) head->SetLevel(_level);
}

// --- ITower -------------------------------------------------------------------------------------

void TowerController::SetSelected(bool selected) {
    if (selected == _selected) return;
    // Selection can come before Start, and the circle needs the real range rather than the field's
    // default.
    CheckAndSetup();
    _selected = selected;
    if (_rangeCircle1UnitSize.empty()) return;
    if (selected) {
        GameObject* circle =
            scene().Instantiate(_rangeCircle1UnitSize, transform().position(), 0.0f, &transform());
        if (circle) {
            // The range reaches out to both sides of the tower, so a range of 2.5 gives a circle
            // scaled to 5.
            const float size = 2.0f * _range;
            circle->transform().SetLocalScale({size, size, size});
            _rangeCircle = circle;
        }
    } else if (GameObject* circle = _rangeCircle.Get()) {
        scene().Destroy(circle);
        _rangeCircle.Reset();
    }
}

void TowerController::Destroy() { scene().Destroy(&gameObject()); }

bool TowerController::IsObjectPresent() const { return !gameObject().IsDestroying(); }

Vec3 TowerController::GetPosition() const { return transform().position(); }

// --- preview ------------------------------------------------------------------------------------

SpriteRenderer* TowerController::TowerSprite() const {
    // The tower's own sprite comes first, then the first one found under its children, which may
    // be the head's.
    if (auto* own = GetComponent<SpriteRenderer>()) return own;
    for (Transform* child : transform().children())
        if (auto* sprite = child->gameObject().GetComponentInChildren<SpriteRenderer>(true)) return sprite;
    return nullptr;
}

SpriteRenderer* TowerController::HeadSprite() const {
    TowerHeadController* head = _head.Get();
    return head ? head->gameObject().GetComponentInChildren<SpriteRenderer>(true) : nullptr;
}

void TowerController::Blink() {
    SpriteRenderer* tower = TowerSprite();
    SpriteRenderer* head = HeadSprite();
    if (tower) tower->SetEnabled(!tower->enabled());
    // A tower whose only sprite is its head's must not toggle it twice.
    if (head && head != tower) head->SetEnabled(!head->enabled());
}

void TowerController::CancelBlink() {
    CancelInvoke("Blink");
    if (SpriteRenderer* tower = TowerSprite()) {
        // Blinking may have stopped in its hidden half, so the sprite is switched on explicitly.
        tower->SetEnabled(true);
        tower->color = Color::White();
    }
    if (SpriteRenderer* head = HeadSprite()) head->SetEnabled(true);
}

bool TowerController::IsBlinking() const { return IsInvoking("Blink"); }

// --- targets ------------------------------------------------------------------------------------

bool TowerController::IsTargetActive() const {
    GameObject* target = _target.Get();
    return target && target->activeInHierarchy();
}

bool TowerController::IsPositionInsideShotRange(Vec2 position) const {
    const Vec3 tower = transform().position();
    // The area is a square and its edge counts as inside: with range 2, an enemy offset by (2, 2)
    // is in range although it is about 2.83 away.
    return std::fabs(position.x - tower.x) <= _range && std::fabs(position.y - tower.y) <= _range;
}

void TowerController::CheckAndUpdateTarget() {
    if (!_isActivated) return;
    GameObject* target = _target.Get();
    // A target is kept while it is active and in range, even if another enemy has got further
    // along the route.
    if (IsTargetActive() && IsPositionInsideShotRange(target->transform().position().xy())) return;
    _target = FindNearlestTarget();
}

GameObject* TowerController::FindNearlestTarget() const {
    // The range test comes first: it is cheap, and most enemies fail it.
    const Vec3 tower = transform().position();
    GameObject* best = nullptr;
    float bestDistance = 0.0f;
    const std::vector<GameObject*>& enemies = scene().TaggedObjects(ENEMY_TAG);
    for (GameObject* object : enemies) {
        if (!object->activeInHierarchy()) continue;
        const Vec3 p = object->transform().position();
        if (std::fabs(p.x - tower.x) > _range || std::fabs(p.y - tower.y) > _range) continue;
        const EnemyController* enemy = object->GetComponent<EnemyController>();
        if (!enemy) continue;
        const float passed = enemy->GetPassedDistance();
        // The strict comparison keeps the first of equals. As the best starts at 0, an enemy that
        // has covered no distance yet is not chosen.
        if (passed > bestDistance) {
            bestDistance = passed;
            best = object;
        }
    }
    return best;
}

void TowerController::FindRandomTarget() {
    _candidates.clear();
    const std::vector<GameObject*>& enemies = scene().TaggedObjects(ENEMY_TAG);
    for (GameObject* object : enemies)
        if (object->activeInHierarchy() && IsPositionInsideShotRange(object->transform().position().xy()))
            _candidates.push_back(object);
    if (_candidates.empty()) {
        // Clearing the old target makes the following Shoot return without spending the reload.
        _target.Reset();
        return;
    }
    // If A, B and C are in range and B is the current target, the draw is between A and C. A
    // current target that is out of range is not in the list, so nothing is removed.
    if (GameObject* current = _target.Get()) std::erase(_candidates, current);
    // With only the current target in range the tower stays on it; otherwise it changes every shot.
    if (_candidates.empty()) return;
    _target = _candidates[static_cast<size_t>(random().Range(0, static_cast<int>(_candidates.size())))];
}

// --- firing ---------------------------------------------------------------------------------------

void TowerController::Shoot() {
    if (!IsTargetActive()) return;
    // Added, not set: what a frame overshot is taken off the next reload, so the rhythm holds.
    _cooldown += _fireDelay;
    CreateBullet(_damage, _target.Get());
    TryToPlayShotSound();
    if (TowerHeadController* head = _head.Get()) head->Shot();
}

void TowerController::RandomShoot() {
    FindRandomTarget();
    Shoot();
}

void TowerController::SplashShoot() {
    // The bullets are made after the list is read: making one never changes who is in range.
    _candidates.clear();
    const std::vector<GameObject*>& enemies = scene().TaggedObjects(ENEMY_TAG);
    for (GameObject* object : enemies)
        if (object->activeInHierarchy() && IsPositionInsideShotRange(object->transform().position().xy()))
            _candidates.push_back(object);
    if (_candidates.empty()) {
        // Set rather than added, so the wait is the same whatever overshoot was left.
        _cooldown = AREA_RETRY_DELAY;
        return;
    }
    for (size_t i = 0; i < _candidates.size(); ++i) CreateBullet(_damage, _candidates[i]);
    // Charged once for the whole volley, however many enemies it hit; the sound is likewise played
    // once.
    _cooldown += _fireDelay;
    TryToPlayShotSound();
}

void TowerController::LightningShoot(GameObject* target) {
    if (!target) return;
    GameObject* object = TakeProjectile();
    if (!object) return;
    const Vec3 muzzle = MuzzlePoint();
    object->transform().SetPosition(muzzle);
    if (auto* lightning = object->GetComponent<Lightning>()) {
        lightning->Damage = _damage;
        lightning->Jumps = TowersHelper::GetLightsCount(_type, _level);
        lightning->SetTarget(target, muzzle);
    }
    // Replaces the cooldown, so unlike in Shoot the overshoot is dropped. It is reached only when
    // a projectile was obtained.
    _cooldown = _fireDelay;
    TryToPlayShotSound();
}

Vec3 TowerController::MuzzlePoint() const {
    const Vec3 tower = transform().position();
    const size_t index = static_cast<size_t>(_level - 1);
    // A level without an entry fires from the tower's own position. With heights 0.3 and 0.5,
    // level 2 uses 0.5 and level 3 falls back.
    if (_level < 1 || index >= _bulletPositionAdditionalsY.size()) return tower;
    return {tower.x, tower.y + _bulletPositionAdditionalsY[index], 0.0f};
}

GameObject* TowerController::TakeProjectile() {
    BulletsPool& pool = scene().SceneModule<BulletsPool>();
    if (GameObject* pooled = pool.GetBullet(_type)) {
        pooled->SetActive(true);
        return pooled;
    }
    GameObject* made = scene().Instantiate(_bullet, MuzzlePoint());
    // A new projectile joins the pool under this tower's type, so later shots can reuse it. Towers
    // of one type therefore draw on the same projectiles.
    if (made) pool.AddToPool(made, _type);
    return made;
}

void TowerController::CreateBullet(float damage, GameObject* target) {
    if (_bullet.empty()) {
        InstantDamage(damage, target);
        return;
    }
    GameObject* object = TakeProjectile();
    if (!object) return;
    // A pooled object still has the place and values of its earlier use, so position, damage,
    // target and slow ratio are all written again for each shot.
    object->transform().SetPosition(MuzzlePoint());
    if (auto* bullet = object->GetComponent<BulletController>()) {
        bullet->Damage = damage;
        bullet->SetTarget(target);
        bullet->SlowRatio = _slowRatio;
    }
}

void TowerController::InstantDamage(float damage, GameObject* target) {
    if (!target) return;
    if (auto* enemy = target->GetComponent<EnemyController>()) enemy->SetDamage(damage, _slowRatio);
}

void TowerController::EveryFrameUpdateIfTargetActiveAndInsideRange(GameObject* target) {
    TowerHeadController* head = _head.Get();
    // Without a head there is nothing to turn; firing does not depend on it.
    if (!head) return;
    const Vec2 towards = target->transform().position().xy() - transform().position().xy();
    head->RotateTo(Angles::SignedAngleFromUp(towards));
}

// Does nothing here, so the head keeps its last angle; a subclass can override it.
void TowerController::EveryFrameUpdateIfNoActiveTarget() {}

// --- shot sound -------------------------------------------------------------------------------------

void TowerController::TryToPlayShotSound() {
    if (_shotSound.empty()) return;
    const int32_t n = scene().SceneModule<RecentShotSounds>().count;
    Random& rng = random();
    float factor;
    // The draw happens only when no recent sound is counted; half of those shots play at full
    // volume, the rest join the quieter choice below.
    if (n == 0 && rng.Value() < 0.5f) {
        factor = 1.0f;
    } else if (n >= MAXIMUM_SHOTS_WITH_SOUND_COUNT) {
        factor = 1.0f;
    } else {
        const float v = rng.Value();
        // A value of 0.05 gives 0.9, 0.2 gives 0.6 and 0.7 gives 0.4, so the quietest factor is
        // the most common.
        factor = v < 0.1f ? 0.9f : v < 0.35f ? 0.6f : 0.4f;
    }
    PlayShotSound(factor * _shotSoundVolumeMultipler);
}

void TowerController::PlayShotSound(float volume) {
    if (AudioSource* source = _audioSource.Get()) source->PlayOneShot(_shotSound, volume);
    // The shared count and the tower's own share rise together, even when there is no audio
    // source. The delayed call below takes one off both, and OnDestroy returns what is still
    // pending.
    scene().SceneModule<RecentShotSounds>().count += 1;
    _pendingShotSoundDecrements += 1;
    Invoke("DescreaseShotsWithSoundCount", SHOT_SOUND_MOMENT, [this] { DescreaseShotsWithSoundCount(); });
}

void TowerController::DescreaseShotsWithSoundCount() {
    if (_pendingShotSoundDecrements > 0) _pendingShotSoundDecrements -= 1;
    int32_t& recent = scene().SceneModule<RecentShotSounds>().count;
    recent = std::max(0, recent - 1);
}

}  // namespace pellora
