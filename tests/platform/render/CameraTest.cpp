/*
 * Checks how the camera maps between pixels and the world, how upright objects follow a turned
 * view, and which camera counts as the main one. Most tests start from the fixture's tagged camera
 * at (3, -2) with a 1000 x 500 screen and then move, turn or switch it off. Expected positions are
 * worked out by hand from the view size, and a round trip through both mappings covers the less
 * handy numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/Upright.h"

namespace pellora {
namespace {

struct CameraFixture : ::testing::Test {
    Scene scene;
    Camera* camera = nullptr;
    void SetUp() override {
        GameObject* o = scene.CreateGameObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition({3, -2, -10});
        camera = o->AddComponent<Camera>();
        // Half the view height: 10 units over 500 pixels, or 0.02 units a pixel.
        camera->orthographicSize = 5.0f;
        scene.Module<Screen>().SetResolution(1000, 500);
    }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraFixture, ScreenCornersAndCentreMapToTheVisibleWorld) {
    // 10 units high, twice as wide on a 2:1 screen, centred on the camera; y grows upward on both sides.
    struct Case {
        Vec3 screen;
        Vec3 world;
    } cases[] = {
        {{500, 250, 0}, {3, -2, -10}},   // centre
        {{0, 0, 0}, {-7, -7, -10}},      // bottom-left
        {{1000, 500, 0}, {13, 3, -10}},  // top-right
        {{0, 500, 10}, {-7, 3, 0}},      // top-left, 10 units in front of the camera
        {{750, 100, 0}, {8, -5, -10}},
    };
    // Pixel (750, 100) is 250 right of the centre and 150 below it. At 0.02 units each that is 5
    // and 3 units, so (3 + 5, -2 - 3). The z of a screen point is the distance in front of the
    // camera: 10 from z = -10 gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.screen));
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        // Looser than the way back, because a pixel is a far smaller distance than a unit: an
        // error of 1e-4 units is already 0.005 pixels.
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f);
    }
    EXPECT_EQ(camera->pixelWidth(), 1000);
    EXPECT_EQ(camera->pixelHeight(), 500);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    EXPECT_FLOAT_EQ(camera->worldUnitsPerPixel(), 0.02f);
}

TEST_F(CameraFixture, RoundTripsFollowTheCameraWhenItMovesZoomsAndTurns) {
    camera->orthographicSize = 12.38f;
    camera->transform().SetPosition({-4.5f, 7.25f, -10});
    camera->transform().SetRotation(90.0f);
    for (Vec3 w : {Vec3(0, 0, 0), Vec3(-7.2f, 5.4f, 0), Vec3(7.4f, -5.3f, -1)}) {
        SCOPED_TRACE(ToString(w));
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(w)), w);
    }
    // Turned a quarter to the left: the right edge of the screen looks up the world's y axis.
    ExpectNear(camera->ScreenToWorldPoint({1000, 250, 10}), {-4.5f, 7.25f + 24.76f, 0});
}

TEST_F(CameraFixture, UprightThingsKeepTheirPlaceAndReadingOnTheScreenWhenTheViewTurns) {
    // A label in the lower right corner of a tower, and the tower turned itself.
    GameObject* tower = scene.CreateGameObject("Tower");
    tower->transform().SetPosition({1, 2, 0});
    GameObject* label = scene.CreateGameObject("Label", &tower->transform());
    label->transform().SetLocalPosition({0.3f, -0.3f, 0});
    label->AddComponent<Upright>();
    HeadlessRunner runner(scene);
    for (float view : {0.0f, 90.0f, -90.0f}) {
        for (float towerTurn : {0.0f, 30.0f}) {
            SCOPED_TRACE("view " + std::to_string(view) + ", tower " + std::to_string(towerTurn));
            camera->transform().SetRotation(view);
            tower->transform().SetRotation(towerTurn);
            // The label is put right by running a frame, so the angles are set before it and read
            // after it.
            runner.Frames(1);
            EXPECT_NEAR(label->transform().rotation(), view, 1e-4f) << "turned with the view: upright";
            // A difference of two screen points, so where the camera stands cancels out.
            const Vec3 offset = camera->WorldToScreenPoint(label->transform().position()) -
                                camera->WorldToScreenPoint(tower->transform().position());
            // 50 pixels a unit here: the label should stay 15 pixels right of the tower and 15
            // below it, whichever way either is turned.
            const float pixels = 1.0f / camera->worldUnitsPerPixel();
            EXPECT_NEAR(offset.x, 0.3f * pixels, 1e-2f) << "right of the tower on the screen";
            EXPECT_NEAR(offset.y, -0.3f * pixels, 1e-2f) << "and below it";
        }
    }
}

TEST_F(CameraFixture, ScreenSizeIsTheBackendsAndNeverZero) {
    // A new scene, since the fixture has already changed the resolution of its own.
    Scene fresh;
    Screen& s = fresh.Module<Screen>();
    EXPECT_EQ(s.width(), 1280);
    EXPECT_EQ(s.height(), 720);
    EXPECT_FLOAT_EQ(s.dpi(), 96.0f);
    s.SetResolution(0, -5);  // a minimised window
    EXPECT_EQ(s.width(), 1);
    EXPECT_EQ(s.height(), 1);
    s.SetDpi(480);
    EXPECT_FLOAT_EQ(s.dpi(), 480.0f);
    s.SetDpi(0);
    EXPECT_FLOAT_EQ(s.dpi(), 96.0f);
    GameObject* o = fresh.CreateGameObject("cam");
    Camera* c = o->AddComponent<Camera>();
    // On a screen of one pixel by one, the mapping still has a size to divide by.
    Vec3 p = c->ScreenToWorldPoint({0, 0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(CameraFixture, MainIsTheFirstActiveTaggedCameraElseTheFirstCamera) {
    GameObject* other = scene.CreateGameObject("Other");
    Camera* untagged = other->AddComponent<Camera>();
    // Both cameras are active here, so the tag decides.
    EXPECT_EQ(Camera::main(scene), camera);

    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(scene), untagged) << "no active tagged camera: the first camera will do";

    GameObject* later = scene.CreateGameObject("Later");
    later->SetTag("MainCamera");
    Camera* laterTagged = later->AddComponent<Camera>();
    // Created after the untagged camera, yet chosen: the tag counts before the order of creation.
    EXPECT_EQ(Camera::main(scene), laterTagged);
    // Switching off the component works like switching off its object: the camera no longer
    // counts.
    laterTagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(scene), untagged);

    other->SetActive(false);
    // Three cameras exist, but each is switched off, by its object or by itself.
    EXPECT_EQ(Camera::main(scene), nullptr);
}

}  // namespace
}  // namespace pellora
