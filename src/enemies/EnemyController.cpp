#include "enemies/EnemyController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "vocabulary/Constants.h"

namespace pellora {

namespace {

// Points closer than this count as one, so float noise in a route never reads as a corner.
bool SamePoint(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

}  // namespace

void EnemyController::SetInitial(float health, float speed, bool slowResist, int32_t damage, int32_t price) {
    _health = health;
    _maxHealth = health;
    _speed = speed;
    _slowResist = slowResist;
    _damage = damage;
    _price = price;
}

void EnemyController::SetDelegate(IEnemyDelegate* newDelegate) { _delegate = newDelegate; }

void EnemyController::SetMovePointsKeeper(std::shared_ptr<const IMovePointsKeeper> movePointsKeeper) {
    _movePointsKeeper = std::move(movePointsKeeper);
}

bool EnemyController::IsAlive() const {
    return !IsDestroying() && gameObject().activeInHierarchy() && !_lifeOver && _health > 0.0f;
}

GameObject* EnemyController::GetHealthBar() const { return _healthBar.Get(); }

// --- life cycle ------------------------------------------------------------------------------------

void EnemyController::Awake() {
    _spriteRenderer = GetComponent<SpriteRenderer>();
    if (_spriteRenderer) {
        _defaultColor = _spriteRenderer->color;
    } else {
        Log::Error("enemy \"" + gameObject().name() + "\" has no sprite");
    }
    _initialRotation = transform().rotation();

    if (_healthBarPrefab.empty()) {
        _initialHealthScale = transform().localScale().x;
        return;
    }
    const Template* bar = Templates::Find(_healthBarPrefab);
    GameObject* barObject = bar ? scene().Instantiate(*bar, &transform()) : nullptr;
    if (!barObject) {
        Log::Error("enemy \"" + gameObject().name() + "\": no health bar template \"" + _healthBarPrefab +
                   "\"");
        _initialHealthScale = transform().localScale().x;
        return;
    }
    barObject->transform().Translate(Vec3(0.0f, _healthAdditionalY, 0.0f));
    _healthBar = barObject;
    _initialHealthScale = barObject->transform().localScale().x;
}

void EnemyController::LateUpdate() {
    GameObject* bar = _healthBar.Get();
    if (!bar) return;
    // Above the enemy and level on the screen, however the view is turned.
    const float view = Camera::ViewRotation(scene());
    bar->transform().SetRotation(view);
    bar->transform().SetPosition(transform().position() + Vec3(Vec2{0.0f, _healthAdditionalY}.Rotated(view)));
}

void EnemyController::OnEnable() {
    _speedRatio = 1.0f;
    _currentMovePointNumber = 0;
    _lastDistance = 1.0f;
    _collidedWithEndPoint = false;
    _passedDistance = 0.0f;
    _lifeOver = false;
    ShowFullHealth();
    SetAlpha(0.0f);
}

void EnemyController::Update() {
    const float deltaTime = time().deltaTime();
    bool mustTurn = false;
    if (_movePointsKeeper && _currentMovePointNumber == 0) {
        FindNextMovePoint();
        mustTurn = true;
    }

    float step = _speed * _speedRatio * deltaTime;
    _passedDistance += step;
    if (_passedDistance < GO_IN_DISTANCE) SetAlpha(_passedDistance);

    if (_collidedWithEndPoint) {
        GoOutMoving(step);
    } else {
        // One frame's step is carried across as many targets as it covers, so no speed cuts a corner.
        Vec3 dir{};
        while (step > 0.0f) {
            Vec3 to = _targetMovePosition - transform().position();
            dir = to;
            float d = to.Magnitude();
            if (step > d) {
                transform().SetPosition(_targetMovePosition);
                step -= d;
                bool found = FindNextMovePoint();
                _collidedWithEndPoint = !found;
                mustTurn = true;
                if (!found) break;
            } else {
                _lastNormalizedMoveVector = to / d;
                transform().Translate(_lastNormalizedMoveVector * step);
                step = 0.0f;
                break;
            }
        }
        if (_collidedWithEndPoint) {
            GoOutMoving(step);
        } else if (mustTurn) {
            RotateToDirection(dir);
        }
    }

    if (_slowDuration > 0.0f) {
        _slowDuration -= deltaTime;
        if (_slowDuration <= 0.0f) {
            _speedRatio = 1.0f;
            if (_spriteRenderer) _spriteRenderer->color = _defaultColor;
        }
    }
}

// --- the walk ----------------------------------------------------------------------------------------

bool EnemyController::FindNextMovePoint() {
    if (!_movePointsKeeper || _movePointsKeeper->IsLastMovePoint(_currentMovePointNumber)) return false;
    if (_simplePathFindingMode) {
        FindNextMovePointSimple();
    } else {
        FindNextMovePointUsingDeviation();
    }
    const int32_t n = _currentMovePointNumber;
    if (n > 1 && _movePointsKeeper->IsLastMovePoint(n)) {
        // Stop short of the last point: the fade-out covers the half unit before it and the half after.
        Vec3 lastSegment = _movePointsKeeper->GetMovePoint(n) - _movePointsKeeper->GetMovePoint(n - 1);
        _targetMovePosition -= lastSegment.Normalized() * GO_OUT_DISTANCE_BEFORE_LAST_POINT;
    }
    return true;
}

void EnemyController::FindNextMovePointSimple() {
    ++_currentMovePointNumber;
    _targetMovePosition = _movePointsKeeper->GetMovePoint(_currentMovePointNumber);
}

void EnemyController::FindNextMovePointUsingDeviation() {
    const int32_t n = ++_currentMovePointNumber;
    const Vec3 position = transform().position();
    const float x = position.x;
    const float y = position.y;
    const Vec3 p = _movePointsKeeper->GetMovePoint(n);      // the corner ahead
    const Vec3 q = _movePointsKeeper->GetMovePoint(n + 1);  // the point after it

    if (!SamePoint(p, q)) {
        // Routes have a point on every cell, so most points are not corners. Going straight on, the
        // corner rule would read the distance walked as the distance from the centre line and send
        // the enemy off the road; there it simply keeps its side offset.
        const Vec3 from = n >= 2 ? _movePointsKeeper->GetMovePoint(n - 1) : position;
        const bool outVertical = p.x == q.x;
        const bool inVertical = std::fabs(p.x - from.x) < std::fabs(p.y - from.y);
        if (outVertical == inVertical) {
            _targetMovePosition = outVertical ? Vec3(x, p.y, 0.0f) : Vec3(p.x, y, 0.0f);
            return;
        }
        // Turn on the diagonal through the corner: the distance from the centre line stays, the side flips.
        if (p.x == q.x) {
            const float e = y - p.y;
            const bool qAbove = q.y > p.y;
            const float s = ((qAbove && x <= p.x) || (!qAbove && x > p.x)) ? 1.0f : -1.0f;
            _targetMovePosition = Vec3(p.x + s * e, e + p.y, 0.0f);
        } else {
            const float d = x - p.x;
            const float s = ((q.x > p.x && y <= p.y) || (q.x <= p.x && y > p.y)) ? 1.0f : -1.0f;
            _targetMovePosition = Vec3(p.x + d, p.y + s * d, 0.0f);
        }
        return;
    }
    // The last point: keep the side offset and only reach its line.
    if (std::fabs(_targetMovePosition.x - p.x) < 0.5f) {
        _targetMovePosition = Vec3(x, p.y, 0.0f);
    } else {
        _targetMovePosition = Vec3(p.x, y, 0.0f);
    }
}

void EnemyController::GoOutMoving(float distance) {
    // A life that already ended (or is ending inside a report) must not report again.
    if (_lifeOver || !gameObject().activeInHierarchy()) return;
    _lastDistance -= distance;
    if (_lastDistance > 0.0f) {
        transform().Translate(_lastNormalizedMoveVector * distance);
        SetAlpha(_lastDistance);
        return;
    }
    _lifeOver = true;
    if (IEnemyDelegate* d = _delegate.Get()) d->EnemyGone(_damage);
    gameObject().SetActive(false);
}

void EnemyController::RotateToDirection(Vec3 direction) {
    if (direction.x == 0.0f && direction.y == 0.0f) return;
    float rotation;
    if (std::fabs(direction.x) > std::fabs(direction.y)) {
        rotation = direction.x < 0.0f ? _initialRotation + 90.0f : _initialRotation - 90.0f;
    } else {
        rotation = direction.y < 0.0f ? _initialRotation + 180.0f : _initialRotation;
    }
    transform().SetRotation(rotation);
}

// --- hits --------------------------------------------------------------------------------------------

void EnemyController::ChangeSpeedRatio(float newRatio) {
    if (newRatio <= _speedRatio) {
        _slowDuration = Constants::SLOW_DURATION;
        _speedRatio = newRatio;
    }
}

void EnemyController::SetDamage(float damage, float slowRatio) {
    if (_lifeOver || _health <= 0.0f || IsDestroying() || !gameObject().activeInHierarchy()) return;

    if (!_slowResist && !std::isnan(slowRatio)) {
        // A ratio outside 0..1 would stop the enemy or walk it backwards.
        const float r = 1.0f - std::fmin(std::fmax(slowRatio, 0.0f), 1.0f);
        if (r < 1.0f && r <= _speedRatio) {
            _slowDuration = Constants::SLOW_DURATION;
            _speedRatio = r;
        }
    }
    if (!(damage > 0.0f)) return;

    _health -= damage;
    if (_health <= 0.0f) {
        const Vec3 position = transform().position();
        const float rotation = transform().rotation();
        _lifeOver = true;
        if (IEnemyDelegate* d = _delegate.Get()) d->EnemyDead(position, _price);
        if (!_deadEffect.empty()) scene().Instantiate(_deadEffect, position, rotation);
        gameObject().SetActive(false);
        return;
    }

    if (!_hitEffect.empty()) {
        if (const Template* hit = Templates::Find(_hitEffect)) {
            scene().Instantiate(*hit, &transform());
        } else {
            Log::Error("enemy \"" + gameObject().name() + "\": no hit effect template \"" + _hitEffect +
                       "\"");
        }
    }
    ShowHealth();
}

// --- display -----------------------------------------------------------------------------------------

void EnemyController::SetAlpha(float alpha) {
    if (_spriteRenderer) _spriteRenderer->color.a = alpha;
}

void EnemyController::ShowFullHealth() {
    if (!_healthBar.handle().IsNull()) {
        GameObject* bar = _healthBar.Get();
        if (!bar) return;  // the bar was destroyed with something else: nothing left to show
        Transform& t = bar->transform();
        t.SetLocalScale(Vec3(_initialHealthScale, t.localScale().y, 0.0f));
    } else {
        transform().SetLocalScale(Vec3(_initialHealthScale, _initialHealthScale, 0.0f));
    }
}

void EnemyController::ShowHealth() {
    const float fraction = _maxHealth > 0.0f ? _health / _maxHealth : 0.0f;
    if (!_healthBar.handle().IsNull()) {
        GameObject* bar = _healthBar.Get();
        if (!bar) return;
        Transform& t = bar->transform();
        t.SetLocalScale(Vec3(_initialHealthScale * fraction, t.localScale().y, 0.0f));
    } else {
        // Without a bar the enemy itself shrinks, down to 40 % of its size when nearly dead.
        const float k = _initialHealthScale * (1.0f - 0.6f * (1.0f - fraction));
        transform().SetLocalScale(Vec3(k, k, 0.0f));
    }
}

}  // namespace pellora
