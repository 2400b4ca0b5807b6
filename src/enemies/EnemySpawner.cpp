/*
 * Sends the enemies of one wave at a time, driven by a repeating timer. SetWave stores the wave,
 * fills the queue with its enemy type and restarts the timer; each tick runs SpawnEnemy, which
 * takes one type off the queue and has the builder create it. The builder needs a route, so
 * EnsureBuilder guards both steps.
 */
#include "enemies/EnemySpawner.h"

#include <cmath>
#include <sstream>
#include <string>

#include "enemies/EnemyBuilder.h"
#include "enemies/SmoothDestroyingImage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "vocabulary/Constants.h"

namespace pellora {

namespace {

constexpr const char* SPAWN_TIMER = "SpawnEnemy";
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

}  // namespace

// The builder receives the route when it is made, so a route set after that does not reach it.
void EnemySpawner::SetMovePointsKeeper(std::shared_ptr<const IMovePointsKeeper> movePointsKeeper) {
    _movePointsKeeper = std::move(movePointsKeeper);
}

void EnemySpawner::SetEnemyDelegate(IEnemyDelegate* enemyDelegate) { _enemyDelegate = enemyDelegate; }

void EnemySpawner::Start() { EnsureBuilder(); }

// Half a unit along the up axis: rotation 0 gives (x, y + 0.5), rotation 90 gives (x - 0.5, y).
Vec3 EnemySpawner::GetSpawnPosition() const {
    const float theta = transform().rotation() * DEGREES_TO_RADIANS;
    const Vec3 p = transform().position();
    return Vec3(p.x - 0.5f * std::sin(theta), p.y + 0.5f * std::cos(theta), 0.0f);
}

bool EnemySpawner::EnsureBuilder() {
    if (_enemyBuilder) return true;
    if (!_movePointsKeeper) return false;
    _enemyBuilder = std::make_unique<EnemyBuilder>(scene(), _movePointsKeeper, GetSpawnPosition());
    return true;
}

void EnemySpawner::SetWave(const Wave& wave, float repeatTime, float /*delayRate*/) {
    if (!EnsureBuilder()) {
        // A start point without a route sends nothing; better said than silently swallowed.
        Log::Warning("enemy spawner \"" + gameObject().name() + "\" has no route: wave " +
                     std::to_string(wave.number) + " not sent");
        return;
    }
    // Written as a negated comparison so that NaN is caught along with zero and negative times.
    if (!(repeatTime > 0.0f)) {
        const float fallback = Constants::GetEnemySpawnRepeatTime(wave.type);
        std::ostringstream text;
        text << "enemy spawner \"" << gameObject().name() << "\": repeat time " << repeatTime
             << " is not positive, using " << fallback;
        Log::Warning(text.str());
        repeatTime = fallback;
    }
    _currentWave = wave;
    FillEnemiesArrayFromWave(wave);
    // Without this, the timer of an earlier wave would go on beside the new one and both would
    // empty the same queue.
    CancelInvoke();
    InvokeRepeating(SPAWN_TIMER, 0.0f, repeatTime, [this] { SpawnEnemy(); });
}

// A wave type without an enemy type, or a count of zero or less, leaves the queue empty.
void EnemySpawner::FillEnemiesArrayFromWave(const Wave& wave) {
    _enemiesToSpawnList.clear();
    const std::optional<EnemyType> type = Constants::GetWaveEnemyType(wave.type);
    if (!type) return;
    for (int32_t i = 0; i < wave.enemiesCount; ++i) _enemiesToSpawnList.push_back(*type);
}

EnemyType EnemySpawner::GetNextEnemyType() {
    if (_enemiesToSpawnList.empty()) return EnemyType::Normal;
    EnemyType type = _enemiesToSpawnList.front();
    _enemiesToSpawnList.pop_front();
    return type;
}

void EnemySpawner::SpawnEnemy() {
    // The timer is not stopped when the queue runs out; its ticks end here until SetWave fills the
    // queue again.
    if (_enemiesToSpawnList.empty()) return;
    if (!EnsureBuilder()) return;
    const EnemyType type = GetNextEnemyType();
    // Uses the size of the whole wave, not what is left in the queue, so the multiplier does not
    // shift while the wave is being sent.
    const float multiplier = Constants::GetEnemyHealthMultipler(type, _currentWave.enemiesCount);
    int32_t health = static_cast<int32_t>(multiplier * static_cast<float>(_currentWave.enemyHealth));
    // Truncating a tiny base health could give 0, and an enemy with no health cannot be hit at all.
    if (health < 1) health = 1;
    _enemyBuilder->CreateEnemy(type, health, _currentWave.enemyPrice, _enemyDelegate.Get());
}

void EnemySpawner::RemoveArrow() {
    if (auto* arrow = gameObject().GetComponentInChildren<SmoothDestroyingImage>()) arrow->StartDestroying();
}

}  // namespace pellora
