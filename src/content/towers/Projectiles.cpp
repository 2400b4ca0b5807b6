// Bullets, their explosions and the lightnings: what the towers and the ability send at enemies.

#include <string>

#include "content/abilities/AbilitiesContent.h"
#include "content/towers/TowerContent.h"
#include "content/towers/TowerTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/render/EffectLifetime.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "towers/BulletController.h"
#include "towers/Lightning.h"

namespace pellora::TowerContent {

namespace {

namespace Names = TowerTemplateNames;

// --- tuning: everything a designer would touch lives here ------------------------------------------

constexpr int BULLET_SORTING_ORDER = 35;  // over enemies (20) and their effects (30)
constexpr int EXPLOSION_SORTING_ORDER = 36;
constexpr int LIGHTNING_SORTING_ORDER = 45;

struct BulletLook {
    std::string_view templateName;
    const char* objectName;
    const char* sprite;
    Vec2 size;
    BulletMoveType moveType;
    float speed;        // world units per second
    float hitDistance;  // added to the frame's step: about an enemy's radius
    float splashRange;  // 0: only the target
    std::string_view explosion;
    const char* impactSound;  // empty: silent
};

constexpr BulletLook BULLETS[] = {
    // The simple tower fires every 0.3 s at 1.5 units: a quick homing pellet, there in about 0.1 s,
    // silent on impact (its shot sound is enough at that rate).
    {Names::SIMPLE_BULLET,
     "bulletSimple",
     "bullet_simple",
     {0.15f, 0.15f},
     BulletMoveType::Default,
     14.0f,
     0.15f,
     0.0f,
     Names::BULLET_HIT,
     ""},
    // The rocket climbs away on its first flight and curls back onto its target; slow enough to be
    // seen turning. Its blast of three units catches the enemies walking a few places before and
    // after the target (they come 0.8 units apart): the rocket is the answer to a queue, as the
    // simple tower is to a lone strong enemy.
    {Names::ROCKET_BULLET,
     "bulletRocket",
     "bullet_rocket",
     {0.18f, 0.36f},
     BulletMoveType::AutoRocket,
     8.0f,
     0.25f,
     3.0f,
     Names::ROCKET_EXPLOSION,
     "rocket_explosion"},
};

struct EffectLook {
    std::string_view templateName;
    const char* objectName;
    const char* sprite;
    float size;
    float lifetime;  // seconds of game time
};

constexpr EffectLook EFFECTS[] = {
    {Names::BULLET_HIT, "bulletHit", "bullet_hit", 0.3f, 0.12f},
    // As wide as the splash (radius 3), so the player sees who was caught.
    {Names::ROCKET_EXPLOSION, "rocketExplosion", "rocket_explosion", 6.0f, 0.35f},
};

constexpr float LIGHTNING_LINE_WIDTH = 0.06f;
constexpr Color LIGHTNING_LINE_COLOR = Color::Hex(0xBFE6FF);
constexpr float SKY_LIGHTNING_JUMP_DISTANCE = 1.5f;  // a bit more than a cell: jumps along a road of enemies
// The player's strike: a broad, nearly white bolt that stays long enough to be seen.
constexpr float SKY_LIGHTNING_LINE_WIDTH = 0.14f;
constexpr Color SKY_LIGHTNING_LINE_COLOR = Color::Hex(0xF2FAFF);
constexpr float SKY_LIGHTNING_LINGER = 0.3f;

// --- builders ----------------------------------------------------------------------------------------

GameObject* BuildBullet(Scene& scene, const BulletLook& look) {
    GameObject* root = scene.CreateGameObject(look.objectName);
    root->AddComponent<SpriteRenderer>(look.sprite, look.size, BULLET_SORTING_ORDER);
    auto* bullet = root->AddComponent<BulletController>();
    bullet->SetMoveType(look.moveType);
    bullet->speed = look.speed;
    bullet->SetHitDistance(look.hitDistance);
    bullet->SetSplashRange(look.splashRange);
    bullet->SetExplosionEffect(std::string(look.explosion));
    bullet->SetAudio(look.impactSound);
    return root;
}

GameObject* BuildEffect(Scene& scene, const EffectLook& look) {
    GameObject* effect = scene.CreateGameObject(look.objectName);
    effect->AddComponent<SpriteRenderer>(look.sprite, Vec2(look.size, look.size), EXPLOSION_SORTING_ORDER);
    effect->AddComponent<EffectLifetime>(look.lifetime);
    return effect;
}

GameObject* BuildLine(Scene& scene, const char* name, float width, Color color) {
    GameObject* root = scene.CreateGameObject(name);
    auto* line = root->AddComponent<LineRenderer>();
    line->useWorldSpace = true;
    line->SetWidth(width);
    line->SetColor(color);
    line->sortingOrder = LIGHTNING_SORTING_ORDER;
    return root;
}

GameObject* BuildSkyLightning(Scene& scene) {
    GameObject* root = scene.CreateGameObject("skyLightning");
    auto* lightning = root->AddComponent<Lightning>();
    lightning->SetLightningPrefab(std::string(Names::SKY_LIGHTNING_LINE));
    lightning->FromSky = true;
    lightning->JumpDistance = SKY_LIGHTNING_JUMP_DISTANCE;
    lightning->LineLinger = SKY_LIGHTNING_LINGER;
    return root;
}

}  // namespace

void RegisterProjectiles() {
    for (const BulletLook& look : BULLETS)
        Templates::Register(std::string(look.templateName),
                            [&look](Scene& scene) { return BuildBullet(scene, look); });
    for (const EffectLook& look : EFFECTS)
        Templates::Register(std::string(look.templateName),
                            [&look](Scene& scene) { return BuildEffect(scene, look); });
    Templates::Register(std::string(Names::LIGHTNING_LINE), [](Scene& scene) {
        return BuildLine(scene, "lightningLine", LIGHTNING_LINE_WIDTH, LIGHTNING_LINE_COLOR);
    });
    Templates::Register(std::string(Names::SKY_LIGHTNING_LINE), [](Scene& scene) {
        return BuildLine(scene, "skyLightningLine", SKY_LIGHTNING_LINE_WIDTH, SKY_LIGHTNING_LINE_COLOR);
    });
    Templates::Register(std::string(AbilityTemplateNames::SKY_LIGHTNING), BuildSkyLightning);
}

}  // namespace pellora::TowerContent
