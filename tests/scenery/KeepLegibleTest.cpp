/*
 * Checks the scale that keeps a small world object readable when the camera zooms out, first as a
 * formula and then on a badge in a bare scene. The badge follows the camera only as frames run, so
 * each zoom is followed by one.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/Camera.h"
#include "scenery/KeepLegible.h"

namespace pellora {
namespace {

TEST(KeepLegible, GrowsOnlyAsFarAsTheMinimumNeeds) {
    struct Case {
        float height, pixels, unitsPerPixel, scale;
    };
    // At 1/50 unit a pixel the height of 0.26 is 13 pixels, so 14 / 13 = 1.077. The scale does not
    // drop below 1, and a height of zero gives 1 as well.
    const Case cases[] = {
        {0.26f, 14.0f, 1.0f / 100.0f, 1.0f},   // close up: 26 px already
        {0.26f, 14.0f, 1.0f / 50.0f, 1.077f},  // 13 px: a little more
        {0.26f, 14.0f, 1.0f / 20.0f, 2.692f},  // zoomed far out: 5.2 px
        {0.0f, 14.0f, 1.0f / 20.0f, 1.0f},     // nothing to measure
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KeepLegible::ScaleFor(c.height, c.pixels, c.unitsPerPixel), c.scale, 1e-3f)
            << c.unitsPerPixel;
}

TEST(KeepLegible, FollowsTheZoomOfTheMainCamera) {
    Scene scene;
    HeadlessRunner runner{scene};
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 3.6f;  // 100 pixels a unit on the 720-pixel-high screen
    GameObject* badge = scene.CreateGameObject("badge");
    badge->AddComponent<KeepLegible>(0.26f, 14.0f);
    runner.Frames(1);
    EXPECT_FLOAT_EQ(badge->transform().localScale().x, 1.0f);
    camera->orthographicSize = 18.0f;  // 20 pixels a unit
    runner.Frames(1);
    // Scaled height over units per pixel is the height in pixels: 5.2 * 2.692 = 14.
    EXPECT_NEAR(badge->transform().localScale().x * 0.26f / camera->worldUnitsPerPixel(), 14.0f, 1e-3f);
}

}  // namespace
}  // namespace pellora
