#pragma once

// The enemy factory of one spawner: a pool per enemy type, warmed when the spawner starts so that
// a level creates enemies only when more of one type are out at once than the pool holds.

#include <memory>
#include <string_view>

#include "enemies/IEnemyBuilder.h"
#include "enemies/IMovePointsKeeper.h"
#include "enemies/ObjectsPool.h"
#include "platform/math/Vec.h"

namespace pellora {

class Scene;

class EnemyBuilder : public IEnemyBuilder {
public:
    // Enemies are made in `scene`, which outlives the builder (the spawner that owns it is in it).
    EnemyBuilder(Scene& scene, std::shared_ptr<const IMovePointsKeeper> movePointsKeeper, Vec3 spawnPosition);

    GameObject* CreateEnemy(EnemyType type, int32_t health, int32_t price,
                            IEnemyDelegate* enemyDelegate) override;

    void CreatePool();
    // 10 Normal, 10 Fast, 1 StrongSlow and 3 FastAndStrong enemies, all switched off.
    void FillPool();
    // A new enemy from the type's template, or nullptr for a type without one.
    GameObject* CreateEnemyFromPrefab(EnemyType type);

    // "Enemies/enemyNormal" and so on; empty for a value that is no enemy type.
    static std::string_view TemplateName(EnemyType type);

    Vec3 GetSpawnPosition() const { return _spawnPosition; }
    const ObjectsPool* GetPool() const { return _enemiesPool.get(); }

private:
    Scene& _scene;
    std::shared_ptr<const IMovePointsKeeper> _movePointsKeeper;
    Vec3 _spawnPosition;
    std::unique_ptr<ObjectsPool> _enemiesPool;
};

}  // namespace pellora
