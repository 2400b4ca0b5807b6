// The game scene as the player opens it: land all around the level, arrows at the start points
// that fade once the first wave sets off, and a shake when an enemy gets through.

#include <gtest/gtest.h>

#include <cmath>

#include "content/scenery/SceneryContent.h"
#include "enemies/EnemySpawner.h"
#include "enemies/SmoothDestroyingImage.h"
#include "game/GameControllerFixture.h"
#include "platform/draw/RenderSystem.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "scenery/CameraShaker.h"
#include "scenery/Cloud.h"
#include "scenery/LevelSurroundings.h"

namespace pellora::scenetest {
namespace {

// Level 1 of the assets: a free cell beside the route.
constexpr Vec2Int LEVEL1_FREE_CELL{2, 5};

using Surroundings = GameSceneTest;

// Spawners without an arrow are skipped, so the list can be shorter than the number of spawners.
// The pointers are plain ones and hold only while the arrows exist.
std::vector<SmoothDestroyingImage*> Arrows(Scene& scene) {
    std::vector<SmoothDestroyingImage*> arrows;
    for (EnemySpawner* spawner : scene.FindObjectsOfType<EnemySpawner>())
        if (auto* arrow = spawner->gameObject().GetComponentInChildren<SmoothDestroyingImage>())
            arrows.push_back(arrow);
    return arrows;
}

TEST_F(Surroundings, TheLandReachesSeveralViewsBeyondTheLevelAndLeavesItsCellsFree) {
    StartLevel(12, LevelSource::Assets);
    auto* land = scene->FindObjectOfType<LevelSurroundings>();
    ASSERT_NE(land, nullptr);
    ASSERT_TRUE(land->IsLaid());
    const Vec2Int size = Controller()->GetLevelSize();
    // The level is centred on the world's origin, so half its size is the distance from there to
    // each edge.
    const Vec2 half{size.x * 0.5f, size.y * 0.5f};

    // However the view is framed, the widest one the camera opens with fits several times over.
    Camera* camera = Camera::main(*scene);
    ASSERT_NE(camera, nullptr);
    const float viewHeight = 2.0f * camera->orthographicSize;
    // The width is also used for the vertical checks below. On a landscape screen it is the longer
    // side, so the land still reaches far enough when the view is turned a quarter.
    const float viewWidth = viewHeight * camera->aspect();
    EXPECT_LE(land->CoveredBottomLeft().x, -half.x - 1.5f * viewWidth);
    EXPECT_GE(land->CoveredTopRight().x, half.x + 1.5f * viewWidth);
    EXPECT_LE(land->CoveredBottomLeft().y, -half.y - 1.5f * viewWidth);
    EXPECT_GE(land->CoveredTopRight().y, half.y + 1.5f * viewWidth);
    // The ground goes on in the meadow's colour, not the void's.
    EXPECT_EQ(camera->backgroundColor, Color::Hex(0x5e9e48));

    // Decorations stand off the level, with a look each; clouds drift over it.
    int decorations = 0;
    for (SpriteRenderer* sprite : scene->FindObjectsOfType<SpriteRenderer>()) {
        if (sprite->gameObject().name() != LevelSurroundings::DECORATION_OBJECT) continue;
        ++decorations;
        EXPECT_FALSE(sprite->sprite.empty());
        const Vec3 p = sprite->transform().position();
        // A decoration covers the level only if it is within the limits on both axes, so being
        // clear on one is enough. The extra 0.5 keeps its centre half a cell from the edge.
        EXPECT_FALSE(std::fabs(p.x) < half.x + 0.5f && std::fabs(p.y) < half.y + 0.5f)
            << sprite->sprite << " at " << p.x << ", " << p.y << " covers a cell";
    }
    EXPECT_GT(decorations, 200);
    EXPECT_EQ(scene->FindObjectsOfType<Cloud>().size(), 6u);
    EXPECT_NE(scene->Find(SIGNPOST_OBJECT), nullptr);
}

TEST_F(Surroundings, TheSignpostReadsInThePlayersLanguage) {
    for (const char* language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        // The language is set before the level starts, so the signpost is already laid out in it.
        services.GetLocalisation().SetLanguage(language);
        StartLevel(12, LevelSource::Assets);
        const bool russian = std::string(language) == "ru";
        EXPECT_EQ(scene->Find("SignEnglish") != nullptr, !russian);
        EXPECT_EQ(scene->Find("SignRussian") != nullptr, russian);
    }
}

TEST_F(Surroundings, StartArrowsFadeOnceTheFirstWaveSetsOff) {
    StartLevel(1, LevelSource::Assets);
    std::vector<SmoothDestroyingImage*> arrows = Arrows(*scene);
    ASSERT_FALSE(arrows.empty());
    // The arrows are destroyed during the test, so these references are what can still be asked
    // about them at the end.
    std::vector<Ref<GameObject>> alive;
    for (SmoothDestroyingImage* arrow : arrows) alive.emplace_back(&arrow->gameObject());
    // Five seconds pass with no tower built, far longer than a fade takes, to show that time alone
    // does not start it.
    GameSeconds(5.0);
    for (SmoothDestroyingImage* arrow : arrows) {
        EXPECT_FALSE(arrow->IsDestroying()) << "the arrows show the way until the game starts";
        EXPECT_FLOAT_EQ(arrow->GetComponent<SpriteRenderer>()->color.a, 1.0f);
    }

    // Placing the first tower is what starts the game, and with it the first wave.
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, LEVEL1_FREE_CELL)) << input->lastError();
    GameSeconds(0.55);
    ASSERT_EQ(Controller()->GetCurrentWave(), 1);
    for (SmoothDestroyingImage* arrow : arrows) EXPECT_TRUE(arrow->IsDestroying());
    GameSeconds(0.3);
    for (const Ref<GameObject>& arrow : alive) {
        ASSERT_TRUE(arrow);
        // At 1.4 a second, 0.3 s of fading takes off 0.42, so alpha is at most about 0.58. The
        // upper bound of 0.75 leaves some room, and the lower one shows the arrow is still fading
        // and not cut off.
        const float alpha = arrow->GetComponent<SpriteRenderer>()->color.a;
        EXPECT_GT(alpha, 0.0f);
        EXPECT_LT(alpha, 0.75f);
    }
    // By now at least 0.8 s have passed since the fade began, more than the 0.71 s it lasts.
    GameSeconds(0.5);
    for (const Ref<GameObject>& arrow : alive) EXPECT_FALSE(arrow) << "gone within 1 / 1.4 s";
}

TEST_F(Surroundings, AnEnemyThatGetsThroughShakesTheDrawnView) {
    StartLevel(12, LevelSource::Assets);
    NullRenderBackend drawn;
    scene->Module<RenderSystem>().SetBackend(&drawn);
    CameraShaker* shaker = CameraShaker::Of(*scene);
    ASSERT_NE(shaker, nullptr);
    EXPECT_EQ(&shaker->gameObject(), &Camera::main(*scene)->gameObject());
    // No shake may be left over beforehand, so the full time read afterwards can only come from
    // the enemy.
    EXPECT_LE(shaker->GetRemainingShake(), 0.0f);
    Controller()->EnemyGone(1);
    EXPECT_FLOAT_EQ(shaker->GetRemainingShake(), CameraShaker::SHAKE_TIME);
    // The backend is a local object of this test, so the render system must let go of it before it
    // is destroyed.
    scene->Module<RenderSystem>().SetBackend(nullptr);
}

}  // namespace
}  // namespace pellora::scenetest
