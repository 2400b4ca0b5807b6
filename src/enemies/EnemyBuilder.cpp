/*
 * Makes the enemies of one spawner, from a pool kept by enemy type. Construction fills the pool
 * with switched-off enemies. CreateEnemy then takes one of the wanted type, or instantiates the
 * type's template and pools the result when there is none. Either way the enemy is switched on,
 * moved to the spawn position and given its values, delegate and route.
 */
#include "enemies/EnemyBuilder.h"

#include <string>

#include "enemies/EnemyController.h"
#include "enemies/EnemyTemplateNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "vocabulary/Constants.h"

namespace pellora {

EnemyBuilder::EnemyBuilder(Scene& scene, std::shared_ptr<const IMovePointsKeeper> movePointsKeeper,
                           Vec3 spawnPosition)
    : _scene(scene), _movePointsKeeper(std::move(movePointsKeeper)), _spawnPosition(spawnPosition) {
    FillPool();
}

std::string_view EnemyBuilder::TemplateName(EnemyType type) {
    switch (type) {
        case EnemyType::Normal:
            return EnemyTemplateNames::ENEMY_NORMAL;
        case EnemyType::Fast:
            return EnemyTemplateNames::ENEMY_FAST;
        case EnemyType::StrongSlow:
            return EnemyTemplateNames::ENEMY_STRONG_SLOW;
        case EnemyType::FastAndStrong:
            return EnemyTemplateNames::ENEMY_FAST_AND_STRONG;
        case EnemyType::Route:
            return EnemyTemplateNames::ENEMY_ROUTE;
    }
    // A value that matches no case ends here, and CreateEnemyFromPrefab turns the empty name into
    // nullptr.
    return {};
}

void EnemyBuilder::CreatePool() {
    // FillPool and CreateEnemy both call this, so an existing pool must stay: a new one would
    // forget the enemies already made.
    if (_enemiesPool) return;
    _enemiesPool = std::make_unique<ObjectsPool>();
    _enemiesPool->Reset();
    Log::Info("Pool created");
}

void EnemyBuilder::FillPool() {
    CreatePool();
    // A type without a usable template is skipped, which leaves the pool smaller but does not stop
    // the filling.
    auto addSwitchedOff = [this](EnemyType type) {
        if (GameObject* enemy = CreateEnemyFromPrefab(type)) {
            enemy->SetActive(false);
            _enemiesPool->AddToPool(enemy, static_cast<int32_t>(type));
        }
    };
    // StrongSlow is added at i = 0 and FastAndStrong at i = 0, 1 and 2, which makes 10 + 10 + 1 +
    // 3 = 24. Route enemies are not warmed; CreateEnemy makes them on demand.
    for (int i = 0; i < 10; ++i) {
        addSwitchedOff(EnemyType::Normal);
        addSwitchedOff(EnemyType::Fast);
        if (i == 0) addSwitchedOff(EnemyType::StrongSlow);
        if (i <= 2) addSwitchedOff(EnemyType::FastAndStrong);
    }
}

GameObject* EnemyBuilder::CreateEnemyFromPrefab(EnemyType type) {
    std::string_view name = TemplateName(type);
    if (name.empty()) return nullptr;
    const Template* build = Templates::Find(name);
    if (!build) {
        Log::Error("no enemy template \"" + std::string(name) + "\"");
        return nullptr;
    }
    return _scene.Instantiate(*build);
}

GameObject* EnemyBuilder::CreateEnemy(EnemyType type, int32_t health, int32_t price,
                                      IEnemyDelegate* enemyDelegate) {
    CreatePool();
    GameObject* enemy = _enemiesPool->GetObject(static_cast<int32_t>(type));
    if (!enemy) {
        enemy = CreateEnemyFromPrefab(type);
        if (!enemy) return nullptr;
        _enemiesPool->AddToPool(enemy, static_cast<int32_t>(type));
        Log::Info("Create new enemy from prefab");
    } else {
        Log::Info("Use enemy from pool");
    }

    // Switching on resets the previous life first; the new life's values come after.
    enemy->SetActive(true);
    enemy->transform().SetPosition(_spawnPosition);

    auto* controller = enemy->GetComponent<EnemyController>();
    if (!controller) {
        Log::Error("enemy template \"" + std::string(TemplateName(type)) + "\" has no EnemyController");
        return enemy;
    }
    const float speed = Constants::DEFAULT_ENEMY_SPEED * Constants::GetEnemySpeedMultipler(type);
    controller->SetInitial(static_cast<float>(health), speed, false, Constants::GetEnemyDamage(type), price);
    controller->SetDelegate(enemyDelegate);
    // OnEnable leaves the target position alone, so a reused enemy would still hold the one from
    // its previous life.
    controller->SetInitialMovePointPosition(_spawnPosition);
    controller->SetMovePointsKeeper(_movePointsKeeper);
    return enemy;
}

}  // namespace pellora
