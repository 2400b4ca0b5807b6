#pragma once

// On every start point. Turns the wave it is handed into a queue of enemy types and sends one
// enemy every repeat time of game time, from half a cell behind the start point, through its own
// builder and pool.

#include <deque>
#include <memory>

#include "enemies/IEnemyBuilder.h"
#include "enemies/IEnemyDelegate.h"
#include "enemies/IMovePointsKeeper.h"
#include "enemies/Wave.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/math/Vec.h"

namespace pellora {

class EnemySpawner : public Component {
public:
    EnemySpawner() = default;

    // The route of this start point; the level builder sets it before the spawner starts.
    void SetMovePointsKeeper(std::shared_ptr<const IMovePointsKeeper> movePointsKeeper);
    void SetEnemyDelegate(IEnemyDelegate* enemyDelegate);
    // Starts sending `wave`, one enemy every repeatTime seconds, the first on the next frame. A
    // wave still being sent is dropped. delayRate is accepted and not used.
    void SetWave(const Wave& wave, float repeatTime, float delayRate = 0.0f);
    void SpawnEnemy();
    EnemyType GetNextEnemyType();
    void FillEnemiesArrayFromWave(const Wave& wave);
    // Fades out the arrow that marks the start point before the game begins (the fading image
    // among the marker's children does the work).
    void RemoveArrow();

    // Where this spawner's enemies appear: half a unit along its own up axis.
    Vec3 GetSpawnPosition() const;
    const Wave& GetCurrentWave() const { return _currentWave; }
    const std::deque<EnemyType>& GetEnemiesToSpawn() const { return _enemiesToSpawnList; }
    // nullptr until the spawner has a route and has started.
    IEnemyBuilder* GetEnemyBuilder() const { return _enemyBuilder.get(); }
    bool HasMovePointsKeeper() const { return _movePointsKeeper != nullptr; }

protected:
    void Start() override;

private:
    // The builder is made once there is a route; also lazily, for a wave handed in before Start.
    bool EnsureBuilder();

    std::shared_ptr<const IMovePointsKeeper> _movePointsKeeper;
    Wave _currentWave{};
    std::unique_ptr<IEnemyBuilder> _enemyBuilder;
    InterfaceRef<IEnemyDelegate> _enemyDelegate;
    std::deque<EnemyType> _enemiesToSpawnList;
};

}  // namespace pellora
