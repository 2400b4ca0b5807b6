/*
 * Runs scenery components in a headless scene stepped at a fixed rate and checks what they do to
 * positions, scales, sprites and lifetimes. The base fixture supplies a scene, a runner and a main
 * camera. The cloud and shake fixtures add a generator or a render backend, while the parallax,
 * sprite, bobbing and fading suites are aliases of the base. Tests mostly follow one order: build
 * the objects, configure the components, run a frame so they take effect, then advance time and
 * compare. Random behaviour is checked by ranges or over many samples, never against one exact
 * draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/SmoothDestroyingImage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/draw/RenderSystem.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/TestServices.h"
#include "scenery/CameraShaker.h"
#include "scenery/Cloud.h"
#include "scenery/CloudsGenerator.h"
#include "scenery/LocalizeObjectsSwitcher.h"
#include "scenery/MoveUpAndDown.h"
#include "scenery/ParallaxObject.h"
#include "scenery/RandomSprite.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A scene with a main camera at the origin, ticked at a fixed step.
class SceneryScene : public ::testing::Test {
protected:
    SceneryScene() : runner(scene, FRAME) {
        GameObject* object = scene.CreateGameObject("Main Camera");
        object->SetTag(Camera::MAIN_CAMERA_TAG);
        object->transform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
        camera = object->AddComponent<Camera>();
        // This is half the height of the view, so the camera sees 10 units from bottom to top. The
        // cloud tests derive their band width from it.
        camera->orthographicSize = 5.0f;
    }

    // Members are built in the order they are declared, and the runner is constructed from the
    // scene. Keep the scene first; it then also outlives the runner on destruction.
    Scene scene;
    HeadlessRunner runner;
    Camera* camera = nullptr;
};

// --- parallax ----------------------------------------------------------------------------------------

using Parallax = SceneryScene;

// The rule under test is end = start + factor x camera movement. With factor 0.5, the start (1, 1)
// and the movement (3, -2) give (2.5, 0).
TEST_F(Parallax, FollowsTheCameraByItsFactor) {
    struct Case {
        float factor;
        Vec2 expected;  // where the object ends after the camera moved by (3, -2)
    };
    const Case cases[] = {
        {1.0f, {4.0f, -1.0f}},   // fixed on screen
        {0.0f, {1.0f, 1.0f}},    // fixed in the world
        {0.5f, {2.5f, 0.0f}},    // far away: half the camera's movement
        {-0.5f, {-0.5f, 2.0f}},  // nearer the eye: moves against it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        // The fixture is shared by the cases of this loop, and the previous one left the camera at
        // (3, -2). Without the reset the next object would start from a different camera position.
        camera->transform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
        GameObject* object = scene.CreateGameObject("far");
        object->transform().SetPosition(Vec3(1.0f, 1.0f, 0.0f));
        object->AddComponent<ParallaxObject>()->SetParallaxFactor(c.factor);
        // The new component runs once with the camera at rest, so the pan below is measured in
        // full from this position.
        runner.Frames(1);
        // The camera pans over several frames, as a drag would.
        for (int i = 0; i < 10; ++i) {
            // Ten steps of (0.3, -0.2) add up to the movement of (3, -2) that the table assumes.
            // Small steps also show that the result does not drift while it gathers.
            camera->transform().Translate(Vec3(0.3f, -0.2f, 0.0f));
            runner.Frames(1);
        }
        EXPECT_NEAR(object->transform().position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(object->transform().position().y, c.expected.y, 1e-4f);
        scene.Destroy(object);
        runner.Frames(1);
    }
}

// Compares projected points instead of world positions, so the tolerance is a thousandth of a
// pixel. The object must take over the whole camera movement for its projection to stay put.
TEST_F(Parallax, FactorOneKeepsTheObjectOnTheSameScreenPoint) {
    GameObject* object = scene.CreateGameObject("sky");
    object->transform().SetPosition(Vec3(2.0f, -1.0f, 0.0f));
    object->AddComponent<ParallaxObject>()->SetParallaxFactor(1.0f);
    runner.Frames(1);
    const Vec3 before = camera->WorldToScreenPoint(object->transform().position());
    camera->transform().Translate(Vec3(-4.0f, 2.5f, 0.0f));
    runner.Frames(2);
    const Vec3 after = camera->WorldToScreenPoint(object->transform().position());
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
}

// --- clouds --------------------------------------------------------------------------------------------

// Clouds from a template of this test, counted as they are made.
int s_cloudsMade = 0;

// Adds a cloud template and a generator that is not started yet. Tests call SetupAndStart
// themselves, which leaves them room to change the template first. The counter records clouds ever
// made, whereas CloudObjects finds those still in the scene.
class Clouds : public SceneryScene {
protected:
    static constexpr const char* CLOUD = "SceneryTest/cloud";

    Clouds() {
        // The counter outlives the fixture, which is built anew for each test, so a count from an
        // earlier test would otherwise carry over.
        s_cloudsMade = 0;
        Templates::Register(CLOUD, [](Scene& s) {
            ++s_cloudsMade;
            GameObject* cloud = s.CreateGameObject("cloud");
            cloud->AddComponent<Cloud>();
            cloud->AddComponent<ParallaxObject>();
            return cloud;
        });
        // A camera height other than zero shows whether the generator takes it into account: the
        // band becomes (2 - 8.5) x 0.6 = -3.9 up to (2 + 8.5) x 0.6 = 6.3, not centred on zero.
        camera->transform().SetPosition(Vec3(0.0f, 2.0f, -10.0f));
        generator = scene.CreateGameObject("Clouds")->AddComponent<CloudsGenerator>();
        generator->SetCloudPrefab(CLOUD);
    }

    // Objects already marked for destruction can still be in the scene's list, so they are left
    // out. The name must match the one the template gives.
    std::vector<GameObject*> CloudObjects() const {
        std::vector<GameObject*> out;
        for (const auto& object : scene.objects())
            if (object->name() == "cloud" && !object->IsDestroying()) out.push_back(object.get());
        return out;
    }

    CloudsGenerator* generator = nullptr;
};

TEST_F(Clouds, TheBandFollowsTheLevelAndTheViewAndTheFirstSixCloudsLieInIt) {
    // A 1280x720 screen: a view 10 units high is 17.78 wide.
    generator->SetupAndStart({15.0f, 11.0f});
    EXPECT_FLOAT_EQ(generator->GetHalfWorldHeight(), 8.5f);
    EXPECT_NEAR(generator->GetCameraSize().x, 17.7778f, 1e-3f);
    EXPECT_FLOAT_EQ(generator->GetCameraSize().y, 10.0f);
    // Half the level's width, a margin of 12, and half the view's width: 7.5 + 12 + 8.89 = 28.39.
    // The band is symmetric about x = 0, although the camera's height shifts it vertically.
    const float half = 7.5f + 12.0f + 17.7778f * 0.5f;
    EXPECT_NEAR(generator->GetRightBoundX(), half, 1e-3f);
    EXPECT_NEAR(generator->GetLeftBoundX(), -half, 1e-3f);

    // No frame has run since SetupAndStart, so the six clouds must exist, with bounds and parallax
    // factor set, by the time that call returns.
    const std::vector<GameObject*> clouds = CloudObjects();
    ASSERT_EQ(clouds.size(), 6u) << "five scattered and one at the right edge";
    int atRightEdge = 0;
    for (GameObject* cloud : clouds) {
        const Vec3 p = cloud->transform().position();
        EXPECT_GE(p.x, generator->GetLeftBoundX());
        EXPECT_LE(p.x, generator->GetRightBoundX());
        // y = (camera y + [-8.5, 8.5]) x 0.6
        EXPECT_GE(p.y, (2.0f - 8.5f) * 0.6f - 1e-4f);
        EXPECT_LE(p.y, (2.0f + 8.5f) * 0.6f + 1e-4f);
        // The exact comparison expects the edge cloud to be placed at the very value of the bound.
        // The check after the loop asks for at least one, since a scattered cloud may land there
        // too.
        if (p.x == generator->GetRightBoundX()) ++atRightEdge;
        EXPECT_FLOAT_EQ(cloud->GetComponent<Cloud>()->LeftBoundX, generator->GetLeftBoundX());
        EXPECT_FLOAT_EQ(cloud->GetComponent<ParallaxObject>()->GetParallaxFactor(), 0.6f);
    }
    EXPECT_GE(atRightEdge, 1);
}

TEST_F(Clouds, ANewCloudComesEveryTwelveToTwentySeconds) {
    generator->SetupAndStart({15.0f, 11.0f});
    ASSERT_EQ(s_cloudsMade, 6);
    ASSERT_TRUE(runner.GameSeconds(11.9));
    EXPECT_EQ(s_cloudsMade, 6) << "not before twelve seconds";
    // This brings the total to 20.1 seconds. The first new cloud is due by 20 and a second cannot
    // come before 24, so the count is exactly seven.
    ASSERT_TRUE(runner.GameSeconds(8.2));
    EXPECT_EQ(s_cloudsMade, 7) << "by twenty seconds";
    // At 60.1 seconds the longest gaps give clouds at 20, 40 and 60, so 6 + 3 = 9. The shortest
    // give them at 12, 24, 36, 48 and 60, so 6 + 5 = 11. Clouds that have since gone still count.
    ASSERT_TRUE(runner.GameSeconds(40.0));
    EXPECT_GE(s_cloudsMade, 9);
    EXPECT_LE(s_cloudsMade, 11);
}

TEST_F(Clouds, ACloudTakesItsSizeAndDriftAndGoesPastTheLeftBound) {
    // Size and speed are random, so twenty clouds are drawn to test the ranges.
    for (int i = 0; i < 20; ++i) {
        GameObject* object = scene.CreateGameObject("cloud");
        object->transform().SetPosition(Vec3(0.0f, 0.0f, 0.0f));
        Cloud* cloud = object->AddComponent<Cloud>();
        // Far out of reach: at the top speed of 1 unit per second a cloud moves less than 0.02 in
        // the single frame it lives here.
        cloud->LeftBoundX = -100.0f;
        runner.Frames(1);
        const Vec3 scale = object->transform().localScale();
        EXPECT_GE(scale.x, 1.0f);
        EXPECT_LE(scale.x, 2.0f);
        EXPECT_FLOAT_EQ(scale.y, scale.x);
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
        EXPECT_LE(cloud->GetSpeed(), -0.2f);
        EXPECT_GE(cloud->GetSpeed(), -1.0f);
        // It moved by its speed over the frame it has lived.
        EXPECT_NEAR(object->transform().position().x, cloud->GetSpeed() * FRAME, 1e-5f);
        scene.Destroy(object);
    }
    GameObject* object = scene.CreateGameObject("cloud");
    object->transform().SetPosition(Vec3(0.0f, 0.0f, 0.0f));
    Cloud* cloud = object->AddComponent<Cloud>();
    cloud->LeftBoundX = -0.5f;
    // The reference tests false once the object is gone, so it can be asked after the destruction,
    // when the plain pointers must no longer be used.
    Ref<GameObject> alive = object;
    runner.Frames(1);
    ASSERT_TRUE(alive) << "still right of its bound";
    // At speed -0.5 a cloud covers 0.5 / 60 units a frame and needs 60 frames to reach the bound.
    // One frame has already run and one more is added below, which leaves room for rounding.
    const int framesToBound = static_cast<int>(std::ceil(0.5f / (-cloud->GetSpeed() * FRAME)));
    runner.Frames(framesToBound + 1);
    EXPECT_FALSE(alive) << "gone once at or left of its bound";
}

TEST_F(Clouds, WithoutATemplateTheGeneratorSaysSoAndMakesNothing) {
    // The fixture registers nothing under this name. SetupAndStart must still return normally and
    // leave the scene without clouds.
    generator->SetCloudPrefab("SceneryTest/none");
    generator->SetupAndStart({10.0f, 10.0f});
    EXPECT_TRUE(CloudObjects().empty());
}

// --- random sprites ------------------------------------------------------------------------------------

using RandomSprites = SceneryScene;

TEST_F(RandomSprites, PicksALookRestsItsFootAndRemovesItself) {
    struct Case {
        const char* name;
        bool dontUpdatePos;
        float expectedY;
    };
    // One choice, 2.5 units high, pivot in the middle: raised by 0.5 x (1 - 2.5).
    const Case cases[] = {{"moved", false, 3.0f - 0.75f}, {"kept", true, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = scene.CreateGameObject(c.name);
        object->transform().SetLocalPosition(Vec3(1.0f, 3.0f, 0.0f));
        auto* renderer = object->AddComponent<SpriteRenderer>("plain");
        auto* look = object->AddComponent<RandomSprite>();
        look->SetSprites({{"tall_tree", {1.5f, 2.5f}, 0.5f}});
        // With this set, the height stays at 3 although the sprite is just as tall. Otherwise the
        // object moves to 3 - 0.75 = 2.25.
        look->SetDontUpdatePos(c.dontUpdatePos);
        runner.Frames(2);
        EXPECT_EQ(renderer->sprite, "tall_tree");
        EXPECT_FLOAT_EQ(renderer->size.y, 2.5f);
        EXPECT_NEAR(object->transform().localPosition().y, c.expectedY, 1e-5f);
        EXPECT_EQ(object->GetComponent<RandomSprite>(), nullptr) << "the component goes, the look stays";
        EXPECT_EQ(object->transform().localScale().x, 1.0f) << "no random size unless asked";
    }
}

// Random size and flipping are switched on to show that an empty list skips them as well. The
// component still removes itself, as it does after a normal pick.
TEST_F(RandomSprites, AnEmptyListChangesNothingAndStillGoes) {
    GameObject* object = scene.CreateGameObject("plain");
    object->transform().SetLocalPosition(Vec3(1.0f, 3.0f, 0.0f));
    auto* renderer = object->AddComponent<SpriteRenderer>("plain", Vec2(0.5f, 0.5f));
    auto* look = object->AddComponent<RandomSprite>();
    look->SetRandomSize(true);
    look->SetCanFlipX(true);
    runner.Frames(2);
    EXPECT_EQ(renderer->sprite, "plain");
    EXPECT_FALSE(renderer->flipX);
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, 3.0f);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
    EXPECT_EQ(object->GetComponent<RandomSprite>(), nullptr);
}

TEST_F(RandomSprites, ChoicesFlipsAndSizesAreSpreadOverTheirRanges) {
    std::vector<SpriteRenderer*> renderers;
    for (int i = 0; i < 200; ++i) {
        GameObject* object = scene.CreateGameObject("rock");
        renderers.push_back(object->AddComponent<SpriteRenderer>());
        auto* look = object->AddComponent<RandomSprite>();
        look->SetSprites({{"a", {1, 1}}, {"b", {1, 1}}, {"c", {1, 1}}});
        look->SetCanFlipX(true);
        look->SetCanFlipY(true);
        look->SetRandomSize(true);
    }
    runner.Frames(2);
    int seen[3] = {0, 0, 0}, flippedX = 0, flippedY = 0;
    // Both start outside the expected range of 0.75 to 1, on the far side, so the first object
    // replaces them.
    float smallest = 2.0f, largest = 0.0f;
    for (SpriteRenderer* r : renderers) {
        // The names are single letters from a to c, which the next line turns into an index from 0
        // to 2. The assertion keeps an empty name from being indexed.
        ASSERT_EQ(r->sprite.size(), 1u);
        ++seen[r->sprite[0] - 'a'];
        flippedX += r->flipX;
        flippedY += r->flipY;
        const float s = r->transform().localScale().x;
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
        EXPECT_FLOAT_EQ(r->transform().localScale().y, s);
    }
    // With even odds each choice is expected about 67 times in 200, with a standard deviation near
    // 6.7, so 40 lies four deviations below. The flips expect 100 with a deviation near 7, which
    // puts 60 and 140 more than five away.
    for (int n : seen) EXPECT_GT(n, 40);
    EXPECT_GT(flippedX, 60);
    EXPECT_LT(flippedX, 140);
    EXPECT_GT(flippedY, 60);
    EXPECT_LT(flippedY, 140);
    // The outer two bounds are the limits of the range. The inner two ask that samples come near
    // both ends: 0.75 to 0.8 is a fifth of the range, and 200 even draws would practically never
    // all miss it.
    EXPECT_GE(smallest, 0.75f);
    EXPECT_LT(smallest, 0.8f);
    EXPECT_LE(largest, 1.0f);
    EXPECT_GT(largest, 0.95f);
}

// --- bobbing -------------------------------------------------------------------------------------------

using Bobbing = SceneryScene;

// The swing starts at a random speed and turns round each time it passes the start height. Each
// turn comes a frame late, so the speed there grows until it reaches the maximum (the
// acceleration); from then on it swings a / 2 either side with a period of four seconds.
TEST_F(Bobbing, SettlesIntoAFourSecondSwingAroundItsStartHeight) {
    for (float acceleration : {0.2f, 40.0f}) {
        SCOPED_TRACE(acceleration);
        GameObject* object = scene.CreateGameObject("hand");
        object->transform().SetLocalPosition(Vec3(0.0f, 5.0f, 0.0f));
        auto* bob = object->AddComponent<MoveUpAndDown>();
        bob->SetAcceleration(acceleration);
        // Start height and maximum speed are read after the first frame, once the component has
        // taken them from the object and the acceleration.
        runner.Frames(1);
        EXPECT_FLOAT_EQ(bob->GetMaxSpeed(), acceleration);
        EXPECT_FLOAT_EQ(bob->GetStartY(), 5.0f);
        EXPECT_LE(std::fabs(bob->GetSpeed()), acceleration);
        EXPECT_EQ(bob->IsMovingUp(), bob->GetSpeed() > 0.0f);

        constexpr int FRAMES = 60 * 150;
        // Twelve seconds hold three full swings of four seconds. Only these are measured, because
        // the swing is still growing earlier on.
        constexpr int LAST_STRETCH = 60 * 12;
        std::vector<float> upCrossings;
        float lowest = 5.0f, highest = 5.0f;
        float previous = object->transform().localPosition().y;
        for (int frame = 1; frame <= FRAMES; ++frame) {
            runner.Frames(1);
            const float y = object->transform().localPosition().y;
            ASSERT_LE(std::fabs(bob->GetSpeed()), acceleration * 1.0001f);
            // Braking from the top speed a at the rate a takes one second and covers a / 2. Two
            // frames of travel at top speed are allowed on top, because the turn comes late: for
            // 40 that is 20 + 1.33 units.
            ASSERT_LE(std::fabs(y - 5.0f), acceleration * 0.5f + acceleration * FRAME * 2.0f)
                << "frame " << frame;
            // Only upward crossings are recorded. The swing makes one per period, so the gap
            // between neighbouring entries is a whole period and not half of one.
            if (previous <= 5.0f && y > 5.0f) upCrossings.push_back(static_cast<float>(frame) * FRAME);
            if (frame > FRAMES - LAST_STRETCH) {
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
            }
            previous = y;
        }
        ASSERT_GE(upCrossings.size(), 3u);
        EXPECT_NEAR(upCrossings.back() - upCrossings[upCrossings.size() - 2], 4.0f, 0.12f);
        EXPECT_NEAR(highest - 5.0f, acceleration * 0.5f, acceleration * 0.03f);
        EXPECT_NEAR(5.0f - lowest, acceleration * 0.5f, acceleration * 0.03f);
        scene.Destroy(object);
        runner.Frames(1);
    }
}

// --- fading --------------------------------------------------------------------------------------------

using Fading = SceneryScene;

TEST_F(Fading, FadesAtItsSpeedOnceAskedAndThenGoes) {
    GameObject* object = scene.CreateGameObject("arrow");
    auto* sprite = object->AddComponent<SpriteRenderer>("start_arrow");
    sprite->color = Color{0.2f, 0.4f, 0.6f, 1.0f};
    auto* fade = object->AddComponent<SmoothDestroyingImage>();
    Ref<GameObject> alive = object;
    // More than four times as long as a whole fade takes, so a fade that began by itself would
    // have finished by now.
    runner.Seconds(3.0);
    ASSERT_TRUE(alive) << "nothing happens until asked";
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);

    fade->StartDestroying();
    ASSERT_TRUE(runner.GameSeconds(0.5));
    // Expected opacity is 1 - 0.7 = 0.3. One frame changes it by 1.4 / 60 = 0.023, so the
    // tolerance allows for being a frame early or late.
    EXPECT_NEAR(fade->GetOpacity(), 1.0f - 1.4f * 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(sprite->color.a, fade->GetOpacity());
    EXPECT_FLOAT_EQ(sprite->color.r, 0.2f) << "only the alpha changes";
    // 1 / 1.4 = 0.714 s in all.
    ASSERT_TRUE(runner.GameSeconds(0.19));
    // At 0.69 seconds about 0.03 of the opacity is left, so the object must still exist. The next
    // step reaches 0.74, past the end at 0.714.
    EXPECT_TRUE(alive);
    ASSERT_TRUE(runner.GameSeconds(0.05));
    EXPECT_FALSE(alive);
}

TEST_F(Fading, WaitsWhileTheGameIsPaused) {
    GameObject* object = scene.CreateGameObject("arrow");
    object->AddComponent<SpriteRenderer>("start_arrow");
    auto* fade = object->AddComponent<SmoothDestroyingImage>();
    fade->StartDestroying();
    scene.time().SetTimeScale(0.0f);
    // Game time stands still at a scale of zero, so the wait is not counted in game seconds.
    runner.Seconds(2.0);
    EXPECT_FLOAT_EQ(fade->GetOpacity(), 1.0f);
}

// --- camera shake --------------------------------------------------------------------------------------

class Shake : public SceneryScene {
protected:
    // A shake only shows when there is a backend to draw to, so the fixture supplies one that
    // lives as long as the test.
    Shake() { scene.Module<RenderSystem>().SetBackend(&drawn); }
    // This body runs before the members are destroyed, and the backend goes before the scene of
    // the base class. Clearing the pointer here keeps the render system from holding a destroyed
    // backend.
    ~Shake() override { scene.Module<RenderSystem>().SetBackend(nullptr); }

    Vec2 CameraXY() const {
        const Vec3 p = camera->transform().localPosition();
        return {p.x, p.y};
    }

    NullRenderBackend drawn;
};

TEST_F(Shake, AFixedCameraJumpsAboutItsOriginForFourTenthsOfASecondAndGoesBack) {
    camera->transform().SetLocalPosition(Vec3(0.0f, 0.0f, -10.0f));
    auto* shaker = camera->gameObject().AddComponent<CameraShaker>();
    runner.Frames(1);
    ASSERT_EQ(CameraShaker::Of(scene), shaker);
    CameraShaker::Shake(scene);
    EXPECT_FLOAT_EQ(shaker->GetRemainingShake(), 0.4f);
    int moved = 0;
    // A shake of 0.4 seconds lasts 24 frames. After 23 it is still running, and the two frames
    // after the loop carry it past the end even if rounding costs one.
    for (int frame = 0; frame < 23; ++frame) {
        runner.Frames(1);
        const Vec2 p = CameraXY();
        EXPECT_LE(std::hypot(p.x, p.y), 0.05f + 1e-6f) << "frame " << frame;
        EXPECT_FLOAT_EQ(camera->transform().localPosition().z, -10.0f);
        moved += (p.x != 0.0f || p.y != 0.0f);
    }
    EXPECT_GT(moved, 15);
    EXPECT_GT(shaker->GetRemainingShake(), 0.0f);
    runner.Frames(2);
    EXPECT_LE(shaker->GetRemainingShake(), 0.0f);
    // Exact zero is expected: a fixed camera is put back at its origin, not moved back by a sum of
    // offsets that could leave a rounding error.
    EXPECT_EQ(CameraXY().x, 0.0f);
    EXPECT_EQ(CameraXY().y, 0.0f);
}

// A movable camera has no fixed origin to return to. Its offsets gather on top of the pan and are
// taken out at the end, so after 30 frames it stands at (3 + 3, -1 + 1.5) = (6, 0.5).
TEST_F(Shake, AMovableCameraKeepsThePanMadeDuringTheShake) {
    camera->transform().SetLocalPosition(Vec3(3.0f, -1.0f, -10.0f));
    auto* shaker = camera->gameObject().AddComponent<CameraShaker>();
    shaker->SetMovableCamera(true);
    runner.Frames(1);
    shaker->ShakeInstance();
    Vec2 panned{3.0f, -1.0f};
    for (int frame = 0; frame < 30; ++frame) {
        // The player drags the field meanwhile.
        camera->transform().Translate(Vec3(0.1f, 0.05f, 0.0f));
        panned = panned + Vec2{0.1f, 0.05f};
        runner.Frames(1);
        if (shaker->GetRemainingShake() > 0.0f) {
            const Vec2 p = CameraXY();
            // Each frame adds at most the shake amount to what has gathered so far.
            EXPECT_LE(std::hypot(p.x - panned.x, p.y - panned.y),
                      0.05f * static_cast<float>(frame + 1) + 1e-4f);
        }
    }
    EXPECT_NEAR(CameraXY().x, panned.x, 1e-4f);
    EXPECT_NEAR(CameraXY().y, panned.y, 1e-4f);
}

TEST_F(Shake, AViewNobodySeesIsNotShaken) {
    scene.Module<RenderSystem>().SetBackend(nullptr);
    auto* shaker = camera->gameObject().AddComponent<CameraShaker>();
    runner.Frames(1);
    shaker->ShakeInstance();
    // Five frames are only 0.083 seconds, so a shake of 0.4 seconds could not have run out by
    // itself. The remaining time below must be zero or less for another reason: nothing is being
    // drawn.
    runner.Frames(5);
    EXPECT_EQ(CameraXY().x, 0.0f);
    EXPECT_EQ(CameraXY().y, 0.0f);
    EXPECT_LE(shaker->GetRemainingShake(), 0.0f);
}

// --- reduced motion ------------------------------------------------------------------------------------

// With reduced motion chosen, nothing of the scenery moves by itself: the camera does not shake,
// clouds hang still, a bobbing hand rests at its height, and a parallax layer stays on the field
// like everything else while the camera pans.
TEST_F(Shake, ReducedMotionStillsTheShakeTheCloudsTheBobbingAndTheParallax) {
    TestServices services;
    PlayerSettings::SetReducedMotion(true);
    auto* shaker = camera->gameObject().AddComponent<CameraShaker>();
    GameObject* cloud = scene.CreateGameObject("cloud");
    cloud->transform().SetPosition(Vec3(2.0f, 3.0f, 0.0f));
    cloud->AddComponent<Cloud>()->LeftBoundX = -100.0f;
    GameObject* hand = scene.CreateGameObject("hand");
    hand->transform().SetLocalPosition(Vec3(0.0f, 5.0f, 0.0f));
    hand->AddComponent<MoveUpAndDown>()->SetAcceleration(40.0f);
    GameObject* far = scene.CreateGameObject("far");
    far->transform().SetPosition(Vec3(1.0f, 1.0f, 0.0f));
    far->AddComponent<ParallaxObject>()->SetParallaxFactor(0.5f);
    runner.Frames(1);

    shaker->ShakeInstance();
    // Read before another frame runs, so the request itself must be turned down, not merely ended
    // on the next update.
    EXPECT_LE(shaker->GetRemainingShake(), 0.0f);
    for (int frame = 0; frame < 120; ++frame) {
        camera->transform().Translate(Vec3(0.01f, 0.0f, 0.0f));
        runner.Frames(1);
    }
    // The pan moves only x, so a change in y could come only from a shake.
    EXPECT_FLOAT_EQ(camera->transform().localPosition().y, 0.0f) << "no shake on top of the pan";
    EXPECT_FLOAT_EQ(cloud->transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(hand->transform().localPosition().y, 5.0f);
    EXPECT_FLOAT_EQ(far->transform().position().x, 1.0f);

    // Switched back on, each moves again.
    PlayerSettings::SetReducedMotion(false);
    for (int frame = 0; frame < 60; ++frame) {
        camera->transform().Translate(Vec3(0.01f, 0.0f, 0.0f));
        runner.Frames(1);
    }
    EXPECT_LT(cloud->transform().position().x, 2.0f);
    EXPECT_NE(hand->transform().localPosition().y, 5.0f);
    // Only the 0.6 units panned since the switch count: 1 + 0.5 x 0.6 = 1.3. The 1.2 units panned
    // under reduced motion are not caught up, which would give 1.9 and a visible jump.
    EXPECT_NEAR(far->transform().position().x, 1.3f, 1e-3f);
    shaker->ShakeInstance();
    EXPECT_FLOAT_EQ(shaker->GetRemainingShake(), CameraShaker::SHAKE_TIME);
}

// Loads two registered scenes one after the other into the same Scene object. The lookup must
// follow the current content and return null, not a pointer to the shaker that went with the first
// scene.
TEST(ShakeInstance, IsGoneWithItsSceneAndShakeThenDoesNothing) {
    static constexpr int SCENE_WITH_SHAKER = 9201;
    static constexpr int SCENE_WITHOUT_SHAKER = 9202;
    Scene::RegisterScene(SCENE_WITH_SHAKER, "test-with-shaker",
                         [](Scene& s) { s.CreateGameObject("Main Camera")->AddComponent<CameraShaker>(); });
    Scene::RegisterScene(SCENE_WITHOUT_SHAKER, "test-without-shaker", [](Scene&) {});
    Scene scene;
    HeadlessRunner runner(scene, FRAME);
    scene.LoadSceneNow(SCENE_WITH_SHAKER);
    runner.Frames(1);
    EXPECT_NE(CameraShaker::Of(scene), nullptr);
    scene.LoadSceneNow(SCENE_WITHOUT_SHAKER);
    runner.Frames(1);
    EXPECT_EQ(CameraShaker::Of(scene), nullptr);
    CameraShaker::Shake(scene);  // harmless
}

// --- objects per language ------------------------------------------------------------------------------

TEST(LocalizeObjects, ShowsTheFirstObjectOfThePlayersLanguage) {
    struct Case {
        const char* language;
        bool main, russian, russianToo;
    };
    const Case cases[] = {
        {"ru", false, true, false},  // the first pair for the language wins
        {"en", true, false, false},  // no pair: the main object stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set up before the scene, so the language is in place when the switcher first runs, and
        // destroyed after it.
        TestServices services(c.language);
        Scene scene;
        HeadlessRunner runner(scene, FRAME);
        GameObject* main = scene.CreateGameObject("SignEnglish");
        GameObject* russian = scene.CreateGameObject("SignRussian");
        GameObject* russianToo = scene.CreateGameObject("SignRussianToo");
        // Both translations start hidden and the main object visible. A language without a pair
        // must therefore leave everything as it is, and the second Russian object must stay hidden
        // in either case.
        russian->SetActive(false);
        russianToo->SetActive(false);
        auto* switcher = scene.CreateGameObject("Signpost")->AddComponent<LocalizeObjectsSwitcher>();
        switcher->SetMain(main);
        switcher->SetPairs({{"ru", russian}, {"ru", russianToo}});
        runner.Frames(1);
        EXPECT_EQ(main->activeSelf(), c.main);
        EXPECT_EQ(russian->activeSelf(), c.russian);
        EXPECT_EQ(russianToo->activeSelf(), c.russianToo);
    }
}

}  // namespace
}  // namespace pellora
