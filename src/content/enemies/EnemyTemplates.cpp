#include "content/enemies/EnemyTemplates.h"

#include <string>

#include "enemies/EndPoint.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySpawner.h"
#include "enemies/SmoothDestroyingImage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/EffectLifetime.h"
#include "platform/render/SpriteRenderer.h"

namespace pellora {

namespace {

namespace Names = EnemyTemplateNames;

// --- tuning: everything a designer would touch lives here ------------------------------------------

struct EnemyLook {
    std::string_view templateName;
    const char* objectName;
    const char* sprite;
    float size;            // sprite edge in world units; a cell is 1
    float colliderRadius;  // what the end point's trigger sees
    float healthBarY;      // bar height above the enemy's centre
    bool simplePath;       // true: exactly through the move points; false: keep the side offset
};

// Bigger means tougher at a glance: the boss-like strong enemies nearly fill their cell.
constexpr EnemyLook ENEMY_LOOKS[] = {
    {Names::ENEMY_NORMAL, "enemyNormal", "enemy_normal", 0.60f, 0.25f, 0.42f, false},
    {Names::ENEMY_FAST, "enemyFast", "enemy_fast", 0.50f, 0.22f, 0.37f, false},
    {Names::ENEMY_STRONG_SLOW, "enemyStrongSlow", "enemy_strong_slow", 0.90f, 0.38f, 0.58f, false},
    {Names::ENEMY_FAST_AND_STRONG, "enemyFastAndStrong", "enemy_fast_and_strong", 0.75f, 0.32f, 0.50f, false},
    // Route enemies show the way, so they keep exactly to the centre line.
    {Names::ENEMY_ROUTE, "enemyRoute", "enemy_route", 0.45f, 0.20f, 0.35f, true},
};

constexpr int ENEMY_SORTING_ORDER = 20;       // above roads and markers, below bullets
constexpr int HEALTH_BAR_SORTING_ORDER = 25;  // over every enemy
constexpr Vec2 HEALTH_BAR_SIZE{0.6f, 0.07f};
constexpr Color HEALTH_BAR_COLOR = Color::Hex(0x4CD964);

constexpr float HIT_EFFECT_LIFETIME = 0.2f;  // a flash, gone before the next shot of a fast tower
constexpr float HIT_EFFECT_SIZE = 0.5f;
constexpr float DEATH_EFFECT_LIFETIME = 0.5f;  // long enough to read which enemy fell
constexpr float DEATH_EFFECT_SIZE = 0.9f;
constexpr int EFFECT_SORTING_ORDER = 30;

constexpr int MARKER_SORTING_ORDER = 5;
constexpr float START_ARROW_OFFSET = 0.7f;  // the arrow stands in front of the start point, along the route
// Smaller than the cell: an enemy touches it at about the same place where its route makes it leave.
constexpr Vec2 END_POINT_TRIGGER_SIZE{0.5f, 0.5f};

// --- builders ----------------------------------------------------------------------------------------

GameObject* BuildEnemy(Scene& scene, const EnemyLook& look) {
    GameObject* root = scene.CreateGameObject(look.objectName);
    root->SetTag("Enemy");
    root->AddComponent<SpriteRenderer>(look.sprite, Vec2(look.size, look.size), ENEMY_SORTING_ORDER);
    auto* collider = root->AddComponent<CircleCollider2D>(look.colliderRadius);
    collider->category = PhysicsLayers::Enemy;
    collider->mask = 0;  // enemies touch nothing themselves; the end point's trigger looks for them
    auto* enemy = root->AddComponent<EnemyController>();
    enemy->SetHitEffect(std::string(Names::HIT_EFFECT));
    enemy->SetDeadEffect(std::string(Names::DEATH_EFFECT));
    enemy->SetHealthBarPrefab(std::string(Names::HEALTH_BAR));
    enemy->SetHealthAdditionalY(look.healthBarY);
    enemy->SetSimplePathFindingMode(look.simplePath);
    return root;
}

GameObject* BuildHealthBar(Scene& scene) {
    GameObject* bar = scene.CreateGameObject("healthBar");
    auto* sprite = bar->AddComponent<SpriteRenderer>("health_bar", HEALTH_BAR_SIZE, HEALTH_BAR_SORTING_ORDER);
    sprite->color = HEALTH_BAR_COLOR;
    return bar;
}

GameObject* BuildEffect(Scene& scene, const char* name, const char* spriteName, float size, float lifetime) {
    GameObject* effect = scene.CreateGameObject(name);
    effect->AddComponent<SpriteRenderer>(spriteName, Vec2(size, size), EFFECT_SORTING_ORDER);
    effect->AddComponent<EffectLifetime>(lifetime);
    return effect;
}

GameObject* BuildStartPoint(Scene& scene) {
    GameObject* marker = scene.CreateGameObject("startPoint");
    marker->AddComponent<SpriteRenderer>("start_point", Vec2(1, 1), MARKER_SORTING_ORDER)->isStatic = true;
    marker->AddComponent<EnemySpawner>();
    // The spawner's up axis points away from the route, so the route lies along local -y.
    GameObject* arrow = scene.CreateGameObject("arrow", &marker->transform());
    arrow->transform().SetLocalPosition(Vec3(0.0f, -START_ARROW_OFFSET, 0.0f));
    arrow->transform().SetLocalRotation(180.0f);
    arrow->AddComponent<SpriteRenderer>("start_arrow", Vec2(0.6f, 0.6f), MARKER_SORTING_ORDER + 1)->isStatic =
        true;
    arrow->AddComponent<SmoothDestroyingImage>();
    return marker;
}

GameObject* BuildEndPoint(Scene& scene) {
    GameObject* marker = scene.CreateGameObject("endPoint");
    marker->AddComponent<SpriteRenderer>("end_point", Vec2(1, 1), MARKER_SORTING_ORDER)->isStatic = true;
    auto* trigger = marker->AddComponent<BoxCollider2D>(END_POINT_TRIGGER_SIZE);
    trigger->category = PhysicsLayers::Default;
    trigger->mask = PhysicsLayers::Enemy;
    marker->AddComponent<EndPoint>();
    return marker;
}

}  // namespace

void RegisterEnemyTemplates() {
    for (const EnemyLook& look : ENEMY_LOOKS)
        Templates::Register(std::string(look.templateName),
                            [&look](Scene& scene) { return BuildEnemy(scene, look); });
    Templates::Register(std::string(Names::HEALTH_BAR), BuildHealthBar);
    Templates::Register(std::string(Names::HIT_EFFECT), [](Scene& scene) {
        return BuildEffect(scene, "enemyHit", "enemy_hit", HIT_EFFECT_SIZE, HIT_EFFECT_LIFETIME);
    });
    Templates::Register(std::string(Names::DEATH_EFFECT), [](Scene& scene) {
        return BuildEffect(scene, "enemyDeath", "enemy_death", DEATH_EFFECT_SIZE, DEATH_EFFECT_LIFETIME);
    });
    Templates::Register(std::string(Names::START_POINT), BuildStartPoint);
    Templates::Register(std::string(Names::END_POINT), BuildEndPoint);
}

}  // namespace pellora
