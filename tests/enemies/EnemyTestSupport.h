#pragma once

// Shared pieces of the enemy tests: a route from a list of points, a delegate that writes down
// every report, and a bare enemy template the tests can tune.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "enemies/EnemyController.h"
#include "enemies/IEnemyDelegate.h"
#include "level/PathFinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace pellora::enemytest {

inline std::shared_ptr<PathFinder> MakeRoute(std::initializer_list<Vec3> points) {
    auto route = std::make_shared<PathFinder>();
    int32_t number = 1;
    for (Vec3 p : points) route->AddMovePoint(p, number++);
    return route;
}

struct Report {
    enum Kind { Dead, Gone } kind;
    Vec3 position;  // Dead only
    int32_t value;  // price for Dead, lives for Gone

    bool operator==(const Report&) const = default;
};

class RecordingDelegate : public IEnemyDelegate {
public:
    std::vector<Report> reports;
    std::function<void()> onReport;  // runs inside the report, to poke the enemy while it reports

    void EnemyDead(Vec3 position, int32_t price) override {
        reports.push_back({Report::Dead, position, price});
        if (onReport) onReport();
    }
    void EnemyGone(int32_t damage) override {
        reports.push_back({Report::Gone, {}, damage});
        if (onReport) onReport();
    }
    int Count(Report::Kind kind) const {
        int n = 0;
        for (const Report& r : reports) n += r.kind == kind ? 1 : 0;
        return n;
    }
};

inline constexpr Color ENEMY_COLOR{0.5f, 0.6f, 0.7f, 1.0f};

struct EnemyOptions {
    bool simplePath = true;
    std::string healthBar;  // template name; empty for none
    std::string hitEffect;
    std::string deadEffect;
    float healthBarY = 0.4f;
    float initialRotation = 0.0f;
    float colliderRadius = 0.25f;  // 0: no collider
};

inline Template EnemyTemplate(EnemyOptions options) {
    return [options](Scene& s) {
        GameObject* root = s.CreateGameObject("enemy");
        root->SetTag("Enemy");
        root->transform().SetRotation(options.initialRotation);
        root->AddComponent<SpriteRenderer>("enemy_test")->color = ENEMY_COLOR;
        if (options.colliderRadius > 0.0f) {
            auto* c = root->AddComponent<CircleCollider2D>(options.colliderRadius);
            c->category = PhysicsLayers::Enemy;
            c->mask = 0;
        }
        auto* e = root->AddComponent<EnemyController>();
        e->SetSimplePathFindingMode(options.simplePath);
        e->SetHealthBarPrefab(options.healthBar);
        e->SetHealthAdditionalY(options.healthBarY);
        e->SetHitEffect(options.hitEffect);
        e->SetDeadEffect(options.deadEffect);
        return root;
    };
}

// An enemy sent the way the builder sends one: switched on, placed, given its life's values.
inline EnemyController* SendEnemy(Scene& scene, const Template& t,
                                  std::shared_ptr<const IMovePointsKeeper> route, Vec3 at, float speed,
                                  float health = 10.0f, IEnemyDelegate* delegate = nullptr, int32_t lives = 1,
                                  int32_t price = 7) {
    GameObject* obj = scene.Instantiate(t);
    obj->SetActive(true);
    obj->transform().SetPosition(at);
    auto* e = obj->GetComponent<EnemyController>();
    e->SetInitial(health, speed, false, lives, price);
    e->SetDelegate(delegate);
    e->SetInitialMovePointPosition(at);
    e->SetMovePointsKeeper(std::move(route));
    return e;
}

inline float Alpha(const EnemyController* e) { return e->GetComponent<SpriteRenderer>()->color.a; }

}  // namespace pellora::enemytest
