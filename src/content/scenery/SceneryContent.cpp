#include "content/scenery/SceneryContent.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Upright.h"
#include "scenery/Cloud.h"
#include "scenery/LevelSurroundings.h"
#include "scenery/LocalizeObjectsSwitcher.h"
#include "scenery/ParallaxObject.h"
#include "vocabulary/GameSession.h"
#include "vocabulary/Worlds.h"

namespace pellora {

namespace {

// --- tuning ----------------------------------------------------------------------------------------

// The ground beyond the field in each world, a little darker than the field's own: meadow, dunes,
// marsh, frost and ashes.
constexpr Color GROUND_BEYOND[] = {Color::Hex(0x5e9e48), Color::Hex(0xcfa862), Color::Hex(0x5f6a3c),
                                   Color::Hex(0xd3e0ec), Color::Hex(0x4a4543)};
constexpr int CLOUD_SORTING_ORDER = 70;  // over the field and its cursors, under the interface
// Faint enough that a plot, a tower or an enemy under a cloud reads at a glance.
constexpr Color CLOUD_TINT = Color{1.0f, 1.0f, 1.0f, 0.22f};
constexpr float CANOPY_PARALLAX = -0.12f;  // treetops stand nearer the eye than the ground
// Over the field's markers (5, 6), under the towers' range circles: the board stands off the
// field, so it covers nothing there, and the field's still picture is not cut short by it.
constexpr int SIGN_SORTING_ORDER = 7;

GameObject* BuildCloud(Scene& scene) {
    GameObject* cloud = scene.CreateGameObject("cloud");
    auto* sprite =
        cloud->AddComponent<SpriteRenderer>("scenery_cloud", Vec2(3.2f, 2.0f), CLOUD_SORTING_ORDER);
    sprite->color = CLOUD_TINT;
    cloud->AddComponent<Cloud>();
    cloud->AddComponent<ParallaxObject>();
    return cloud;
}

GameObject* Sign(Scene& scene, Transform* parent, const char* name, const char* sprite, float width,
                 const char* words) {
    GameObject* sign = scene.CreateGameObject(name, parent);
    sign->AddComponent<SpriteRenderer>(sprite, Vec2(width, 0.9f), SIGN_SORTING_ORDER);
    sign->AddComponent<Upright>();
    GameObject* label = scene.CreateGameObject("Words", &sign->transform());
    label->transform().SetLocalPosition(Vec3(0.0f, 0.19f, 0.0f));
    auto* text = label->AddComponent<TextMesh>();
    text->text = words;
    text->characterSize = 0.2f;
    text->bold = true;
    text->color = Color::Hex(0x4a2c14);
    text->sortingOrder = SIGN_SORTING_ORDER + 1;
    return sign;
}

// By the level's top-left corner: a board that warns of what comes down the road. The Russian
// words need a longer board.
void PlaceSignpost(Scene& scene, GameObject& root, Vec2 half) {
    GameObject* post = scene.CreateGameObject(std::string(SIGNPOST_OBJECT), &root.transform());
    post->transform().SetPosition(Vec3(-half.x - 1.2f, half.y - 0.6f, 0.0f));
    GameObject* english =
        Sign(scene, &post->transform(), "SignEnglish", "scenery_sign_short", 1.1f, "Beware!");
    GameObject* russian =
        Sign(scene, &post->transform(), "SignRussian", "scenery_sign_long", 1.5f, "Берегись!");
    russian->SetActive(false);
    auto* switcher = post->AddComponent<LocalizeObjectsSwitcher>();
    switcher->SetMain(english);
    switcher->SetPairs({{"ru", russian}});
}

LevelSurroundings::Settings SurroundingsSettings(int32_t world) {
    LevelSurroundings::Settings s;
    s.reach = 64.0f;
    s.farDensity = 0.012f;
    s.groundColor = GROUND_BEYOND[std::clamp(world, 1, Worlds::COUNT) - 1];
    auto w = [world](std::string_view name) { return Worlds::Sprite(name, world); };
    const std::string oak = w("scenery_oak"), pine = w("scenery_pine"), boulders = w("scenery_boulders");
    const std::string pond = w("scenery_pond"), flowers = w("scenery_flowers"), bush = w("decoration_bush");
    const std::string grass = w("decoration_grass");
    s.decorations = {
        {oak, {1.8f, 1.8f}},
        {oak, {1.8f, 1.8f}},
        {pine, {1.4f, 1.4f}},
        {pine, {1.4f, 1.4f}},
        {boulders, {1.0f, 1.0f}},
        {pond, {2.0f, 1.4f}},
        {flowers, {0.9f, 0.7f}},
        {flowers, {0.9f, 0.7f}},
        {bush, {0.7f, 0.7f}},
        {"decoration_rock", {0.6f, 0.6f}},
        {grass, {0.5f, 0.5f}},
        {"decoration_stump", {0.5f, 0.5f}},
        {grass, {0.5f, 0.5f}},
        {bush, {0.7f, 0.7f}},
        {oak, {1.8f, 1.8f}},
        {flowers, {0.9f, 0.7f}},
        {grass, {0.5f, 0.5f}},
        {pine, {1.4f, 1.4f}},
        {"decoration_rock", {0.6f, 0.6f}},
        {boulders, {1.0f, 1.0f}},
    };
    s.nearDensity = 0.2f;
    s.groundDetails = {{grass, {0.5f, 0.5f}}, {grass, {0.4f, 0.4f}}, {flowers, {0.45f, 0.35f}}};
    s.groundDetailDensity = 0.3f;
    s.canopy = {w("scenery_canopy"), {2.4f, 2.4f}};
    s.canopyCount = 26;
    s.canopyParallax = CANOPY_PARALLAX;
    s.cloudTemplate = std::string(SceneryTemplateNames::CLOUD);
    return s;
}

}  // namespace

void RegisterSceneryTemplates() { Templates::Register(std::string(SceneryTemplateNames::CLOUD), BuildCloud); }

GameObject* BuildScenery(Scene& scene) {
    RegisterSceneryTemplates();
    GameObject* root = scene.CreateGameObject(std::string(SCENERY_OBJECT));
    auto* surroundings = root->AddComponent<LevelSurroundings>();
    LevelSurroundings::Settings settings =
        SurroundingsSettings(Worlds::WorldOf(scene.Module<GameSession>().selectedLevel));
    settings.onLaid = [&scene, root](Vec2 half) { PlaceSignpost(scene, *root, half); };
    surroundings->SetSettings(std::move(settings));
    return root;
}

}  // namespace pellora
