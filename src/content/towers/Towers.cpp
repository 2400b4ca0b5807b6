// The four tower templates and the range indicator they show while selected.

#include <string>
#include <vector>

#include "content/towers/TowerContent.h"
#include "content/towers/TowerTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Upright.h"
#include "scenery/KeepLegible.h"
#include "towers/LaserTowerController.h"
#include "towers/TowerController.h"
#include "towers/TowerHeadController.h"
#include "towers/TowersHelper.h"
#include "towers/UpgradeTowerController.h"

namespace pellora::TowerContent {

namespace {

namespace Names = TowerTemplateNames;

// --- tuning: everything a designer would touch lives here ------------------------------------------

constexpr int RANGE_SORTING_ORDER = 8;  // under the towers, over the ground
constexpr int BASE_SORTING_ORDER = 10;
constexpr int HEAD_SORTING_ORDER = 12;
constexpr int LINE_SORTING_ORDER = 9;  // upgrade lines run under the towers they join
constexpr int LABEL_SORTING_ORDER = 14;
constexpr Color RANGE_COLOR = Color::Hex(0xFFFFFF, 0.18f);

constexpr Vec2 BASE_SIZE{0.9f, 0.9f};              // a little inside the cell, so neighbours read apart
constexpr Vec3 LABEL_POSITION{0.3f, -0.3f, 0.0f};  // lower right corner of the cell
// Used twice in AddLevelLabel, as the digit's character size and as the size handed to
// KeepLegible, so that both work from the same number.
constexpr float LABEL_SIZE = 0.26f;
// The digit sits on a dark disc, and the badge grows as the view zooms out so that the digit
// never reads smaller than this on the screen.
constexpr float LABEL_BADGE_SIZE = 0.38f;
constexpr float LABEL_MINIMUM_PIXELS = 14.0f;

constexpr float SHOT_ANIMATION_LENGTH = 0.12f;
constexpr float SHOT_ANIMATION_SCALE = 1.12f;  // the head swells for a moment on a shot

// One row per tower kind, read by BuildTowerBody and AddHead; whatever goes beyond these fields
// (bullet, beam, lines) is set in the kind's own builder. The rows are filled by position, so
// swapping the two neighbouring bools or two floats would still compile.
struct TowerLook {
    TowerTypes type;
    const char* objectName;
    const char* baseSprite;
    const char* headSprite;
    Vec2 headSize;
    bool headRotating;  // idle spin
    bool headRecoil;
    float muzzleHeight;  // where bullets leave, above the tower's centre (the head does not grow with the
                         // level)
    const char* shotSound;
    float shotVolume;  // the frequent shots are the quiet ones
};

// The base sprite sits at index kind - 1 of the shared table. Taking data() from a string_view as
// a C string works because the table's entries view whole string literals, which end in a null; a
// view of part of a string would not do here.
constexpr TowerLook SIMPLE{TowerTypes::Simple,
                           "towerSimple",
                           TOWER_BASE_SPRITES[0].data(),
                           "tower_simple_head",
                           {0.5f, 0.7f},
                           true,
                           true,
                           0.25f,
                           "tower_shot_simple",
                           0.5f};
constexpr TowerLook ROCKET{TowerTypes::Rocket,
                           "towerRocket",
                           TOWER_BASE_SPRITES[1].data(),
                           "tower_rocket_head",
                           {0.6f, 0.7f},
                           true,
                           true,
                           0.3f,
                           "tower_shot_rocket",
                           0.8f};
// The muzzle height is 0 because BuildLaserTower assigns no bullet template: this kind strikes
// with a line instead.
constexpr TowerLook LASER{TowerTypes::Laser,
                          "towerLaser",
                          TOWER_BASE_SPRITES[2].data(),
                          "tower_laser_head",
                          {0.55f, 0.55f},
                          false,
                          false,
                          0.0f,
                          "tower_shot_laser",
                          1.0f};
constexpr TowerLook UPGRADE{TowerTypes::Upgrade,
                            "towerUpgrade",
                            TOWER_BASE_SPRITES[3].data(),
                            "tower_upgrade_head",
                            {0.5f, 0.5f},
                            true,
                            false,
                            0.0f,
                            "",
                            1.0f};

constexpr float LASER_BEAM_WIDTH = 0.1f;
constexpr Color LASER_BEAM_COLOR = Color::Hex(0xFF4D6A);
// With a length of 0.8 the bar runs from x = -0.4 to 0.4, centred under the tower. Its lower edge,
// -0.42 - 0.06 / 2 = -0.45, meets the edge of the 0.9 base.
constexpr Vec3 RELOAD_BAR_POSITION{-0.4f, -0.42f, 0.0f};  // left end; the bar grows to the right
constexpr float RELOAD_BAR_LENGTH = 0.8f;
constexpr float RELOAD_BAR_WIDTH = 0.06f;
constexpr Color RELOAD_BAR_COLOR = Color::Hex(0xFFD23F);

constexpr float UPGRADE_LINE_WIDTH = 0.08f;
constexpr Color UPGRADE_LINE_COLOR = Color::Hex(0x7CF2C8, 0.8f);

// --- builders ----------------------------------------------------------------------------------------

std::vector<float> MuzzleHeights(float height) {
    // One entry per tower level, all equal, so the list follows TOWER_MAX_LEVEL if that changes.
    // The parentheses matter: braces would select the list constructor and take the count as an
    // element.
    return std::vector<float>(static_cast<size_t>(TowersHelper::TOWER_MAX_LEVEL), height);
}

// Asks the rules' helper for the name instead of spelling it here, so registration cannot drift
// from what GetTowerPrefab returns.
std::string TemplateName(TowerTypes type) { return TowersHelper{}.GetTowerPrefab(type); }

// The head is a child object with its own transform, so it can turn and swell without moving the
// base sprite or the level label, which are not under it.
void AddHead(Scene& scene, GameObject* tower, const TowerLook& look) {
    GameObject* head = scene.CreateGameObject("head", &tower->transform());
    head->AddComponent<SpriteRenderer>(look.headSprite, look.headSize, HEAD_SORTING_ORDER);
    auto* animator = head->AddComponent<Animator>();
    AnimationState idle;
    idle.name = "idle";
    AnimationState shot;
    shot.name = "shot";
    shot.length = SHOT_ANIMATION_LENGTH;
    shot.loop = false;
    // Pairs of time and scale: 1 at 0 s, 1.12 at 0.06 s, back to 1 at 0.12 s. Starting and ending
    // at 1 keeps the head from jumping in size when the shot begins or gives way to idle.
    shot.scale = {
        {0.0f, 1.0f}, {SHOT_ANIMATION_LENGTH / 2, SHOT_ANIMATION_SCALE}, {SHOT_ANIMATION_LENGTH, 1.0f}};
    shot.next = "idle";
    // The list copies both states, so they must be filled in completely before this line; later
    // changes to the locals would not reach the animator.
    animator->states = {idle, shot};
    animator->transitions = {{"", "shot", "shot", true, true}};
    auto* controller = head->AddComponent<TowerHeadController>();
    controller->SetRotating(look.headRotating);
    controller->SetRecoil(look.headRecoil);
}

// Disc and digit are components of one object, so they share its position and anything done to its
// transform.
void AddLevelLabel(Scene& scene, GameObject* tower) {
    GameObject* label = scene.CreateGameObject("level", &tower->transform());
    label->transform().SetLocalPosition(LABEL_POSITION);
    // One below the digit and one above the head: 13 between 14 and 12.
    label->AddComponent<SpriteRenderer>("level_badge", Vec2(LABEL_BADGE_SIZE, LABEL_BADGE_SIZE),
                                        LABEL_SORTING_ORDER - 1);
    label->AddComponent<KeepLegible>(LABEL_SIZE, LABEL_MINIMUM_PIXELS);
    auto* text = label->AddComponent<TextMesh>();
    text->text = "1";
    text->characterSize = LABEL_SIZE;
    text->bold = true;
    text->sortingOrder = LABEL_SORTING_ORDER;
    label->AddComponent<Upright>();
}

// The parts every tower has: base sprite, head, level label and the common tower values.
template <typename Controller>
Controller* BuildTowerBody(Scene& scene, GameObject* root, const TowerLook& look) {
    root->AddComponent<SpriteRenderer>(look.baseSprite, BASE_SIZE, BASE_SORTING_ORDER);
    AddHead(scene, root, look);
    AddLevelLabel(scene, root);
    // The controller is added after the base sprite, the head and the label, so they already exist
    // when it joins the object. Returning the concrete type lets each builder go on to call
    // setters that only its kind has.
    auto* tower = root->AddComponent<Controller>();
    tower->SetType(look.type);
    // Passed as a template name, not an object; RegisterTowers registers the indicator under the
    // same constant.
    tower->SetRangeCircle1UnitSize(std::string(Names::RANGE_CIRCLE));
    tower->SetShotSound(look.shotSound);
    tower->SetShotSoundVolumeMultipler(look.shotVolume);
    tower->SetBulletPositionAdditionalsY(MuzzleHeights(look.muzzleHeight));
    return tower;
}

GameObject* BuildSimpleTower(Scene& scene) {
    GameObject* root = scene.CreateGameObject(SIMPLE.objectName);
    auto* tower = BuildTowerBody<TowerController>(scene, root, SIMPLE);
    tower->SetAttackType(TowerAttackType::Simple);
    // The bullet's template is registered by RegisterProjectiles, so this tower depends on both
    // halves of the tower content.
    tower->SetBullet(std::string(Names::SIMPLE_BULLET));
    return root;
}

// Shares controller and attack type with the simple tower. The homing climb and the blast of
// radius 3 come from the bullet template named below, the rest from the ROCKET row.
GameObject* BuildRocketTower(Scene& scene) {
    GameObject* root = scene.CreateGameObject(ROCKET.objectName);
    auto* tower = BuildTowerBody<TowerController>(scene, root, ROCKET);
    tower->SetAttackType(TowerAttackType::Simple);
    tower->SetBullet(std::string(Names::ROCKET_BULLET));
    return root;
}

GameObject* BuildLaserTower(Scene& scene) {
    GameObject* root = scene.CreateGameObject(LASER.objectName);
    auto* tower = BuildTowerBody<LaserTowerController>(scene, root, LASER);
    tower->SetAttackType(TowerAttackType::Laser);

    GameObject* beamObject = scene.CreateGameObject("beam", &root->transform());
    auto* beam = beamObject->AddComponent<LineRenderer>();
    // The beam's points are world coordinates, so the tower's own position is not added to them.
    // No points are set here.
    beam->useWorldSpace = true;
    beam->SetWidth(LASER_BEAM_WIDTH);
    beam->SetColor(LASER_BEAM_COLOR);
    beam->sortingOrder = HEAD_SORTING_ORDER + 1;
    tower->SetLaserLineRenderer(beam);

    GameObject* barObject = scene.CreateGameObject("reloadBar", &root->transform());
    barObject->transform().SetLocalPosition(RELOAD_BAR_POSITION);
    auto* bar = barObject->AddComponent<LineRenderer>();
    // Local points start at the bar object's origin, which RELOAD_BAR_POSITION places at the left
    // end; changing only the second point shortens the bar from the right.
    bar->useWorldSpace = false;
    bar->points = {{0.0f, 0.0f, 0.0f}, {RELOAD_BAR_LENGTH, 0.0f, 0.0f}};
    bar->SetWidth(RELOAD_BAR_WIDTH);
    bar->SetColor(RELOAD_BAR_COLOR);
    // The bar crosses the lower part of the level badge, and order 14 draws it over the disc at
    // 13.
    bar->sortingOrder = LABEL_SORTING_ORDER;
    barObject->AddComponent<Upright>();
    tower->SetReloadLineRenderer(bar);
    return root;
}

// The only kind with attack type None: it is marked passive and gets neither bullet nor shot
// sound, and its line renderer joins it to neighbours.
GameObject* BuildUpgradeTower(Scene& scene) {
    GameObject* root = scene.CreateGameObject(UPGRADE.objectName);
    auto* tower = BuildTowerBody<UpgradeTowerController>(scene, root, UPGRADE);
    tower->SetAttackType(TowerAttackType::None);
    tower->SetPassive(true);

    GameObject* linesObject = scene.CreateGameObject("lines", &root->transform());
    auto* lines = linesObject->AddComponent<LineRenderer>();
    lines->useWorldSpace = false;  // the neighbours' end points are relative to the tower
    // A single point at the tower's centre makes no segment, so nothing is joined until further
    // points are added.
    lines->points = {Vec3{}};
    lines->SetWidth(UPGRADE_LINE_WIDTH);
    lines->SetColor(UPGRADE_LINE_COLOR);
    lines->sortingOrder = LINE_SORTING_ORDER;
    tower->SetLineRenderer(lines);
    return root;
}

GameObject* BuildRangeCircle(Scene& scene) {
    GameObject* root = scene.CreateGameObject("rangeCircle");
    // One unit across; the tower scales it to its range. Ranges are squares, and so is the indicator.
    auto* sprite = root->AddComponent<SpriteRenderer>("range_square", Vec2(1, 1), RANGE_SORTING_ORDER);
    sprite->color = RANGE_COLOR;
    return root;
}

}  // namespace

// Stores builders by name only; no tower object is made until a template is used.
void RegisterTowers() {
    Templates::Register(TemplateName(TowerTypes::Simple), BuildSimpleTower);
    Templates::Register(TemplateName(TowerTypes::Rocket), BuildRocketTower);
    Templates::Register(TemplateName(TowerTypes::Laser), BuildLaserTower);
    Templates::Register(TemplateName(TowerTypes::Upgrade), BuildUpgradeTower);
    Templates::Register(std::string(Names::RANGE_CIRCLE), BuildRangeCircle);
}

}  // namespace pellora::TowerContent
