#pragma once

// Shared pieces of the tower and projectile tests: a scene with the tower content, enemies that
// stand (or walk) where a test wants them with the walked distance it wants, and the class-wide
// state of the combat code put back before and after every test.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "content/towers/TowerTemplates.h"
#include "enemies/EnemyController.h"
#include "enemies/IEnemyDelegate.h"
#include "level/PathFinder.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/SpriteRenderer.h"
#include "towers/BulletsPool.h"
#include "towers/TowerController.h"
#include "towers/TowersHelper.h"

namespace pellora::combattest {

inline constexpr float STEP = 1.0f / 60.0f;

class KillCounter : public IEnemyDelegate {
public:
    int dead = 0;
    int gone = 0;
    std::vector<Vec3> deathPlaces;
    void EnemyDead(Vec3 position, int32_t) override {
        ++dead;
        deathPlaces.push_back(position);
    }
    void EnemyGone(int32_t) override { ++gone; }
};

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTowerTemplates(); }

    // An enemy at `position` that has walked `passed` units to get there, along `direction`. It
    // walks on at `speed` along that line once Prime() has run (0: it stands still).
    EnemyController* AddEnemy(Vec2 position, float passed = 1.0f, float health = 1000.0f, float speed = 0.0f,
                              Vec2 direction = {1.0f, 0.0f}) {
        GameObject* object = scene.CreateGameObject("enemy");
        object->SetTag("Enemy");
        object->AddComponent<SpriteRenderer>("enemy_test");
        auto* enemy = object->AddComponent<EnemyController>();
        enemy->SetSimplePathFindingMode(true);
        const Vec2 start = position - direction * passed;
        auto route = std::make_shared<PathFinder>();
        route->AddMovePoint(Vec3(start), 1);
        route->AddMovePoint(Vec3(position + direction * 1000.0f), 2);
        object->transform().SetPosition(Vec3(start));
        enemy->SetMovePointsKeeper(route);
        enemy->SetDelegate(&kills);
        // One frame of STEP walks it exactly `passed` units.
        enemy->SetInitial(health, passed / STEP, false, 1, 5);
        _priming.push_back({enemy, health, speed, position});
        return enemy;
    }

    // One frame in which the enemies added since the last call walk to their places.
    void Prime() {
        scene.Tick(STEP);
        for (const Pending& p : _priming) {
            p.enemy->SetInitial(p.health, p.speed, false, 1, 5);
            // The walk ends there up to float rounding; tests at exact distances need it exact.
            p.enemy->transform().SetPosition(Vec3(p.position));
        }
        _priming.clear();
    }

    GameObject* AddTower(std::string_view templateName, Vec2 position, bool activate = true) {
        GameObject* tower = scene.Instantiate(templateName, Vec3(position));
        if (tower && activate) tower->GetComponent<TowerController>()->Activate();
        return tower;
    }

    GameObject* AddTower(const Template& build, Vec2 position, bool activate = true) {
        GameObject* tower = scene.Instantiate(build, Vec3(position));
        if (tower && activate) tower->GetComponent<TowerController>()->Activate();
        return tower;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Tick(STEP);
    }
    // Frames until at least `seconds` of game time have passed.
    void Seconds(double seconds) {
        const double end = scene.time().time() + seconds - 1e-6;
        while (scene.time().time() < end) scene.Tick(STEP);
    }

    const std::deque<AudioPlay>& Plays() { return scene.Module<Audio>().plays(); }
    int PlayCount(const std::string& clip) {
        int n = 0;
        for (const AudioPlay& p : Plays()) n += p.clip == clip ? 1 : 0;
        return n;
    }

    Scene scene;
    KillCounter kills;

private:
    struct Pending {
        EnemyController* enemy;
        float health;
        float speed;
        Vec2 position;
    };
    std::vector<Pending> _priming;
};

inline float Health(const EnemyController* e) { return e->GetHealth(); }
inline Vec2 Pos(const GameObject* o) { return o->transform().position().xy(); }
inline Vec2 Pos(const Component* c) { return c->transform().position().xy(); }

}  // namespace pellora::combattest
