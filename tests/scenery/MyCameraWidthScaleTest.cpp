/*
 * Checks how the camera's orthographic size is worked out from the screen's resolution and a
 * wanted world width, and that the game's camera rig comes with its panning, scaling and glow
 * parts connected. Each test builds its own scene and sets the resolution before the first tick,
 * because the size is taken on that tick and then kept. The rig test relies on the same first tick
 * and afterwards switches the glow off and on.
 */
#include <gtest/gtest.h>

#include "content/camera/CameraContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/GlowEffect.h"
#include "scenery/MoveByDrag.h"
#include "scenery/MyCameraWidthScale.h"

namespace pellora {
namespace {

TEST(MyCameraWidthScale, SizeFollowsTheScreenWithinLimits) {
    struct Case {
        int width, height;
        float value;
        float expected;
    };
    // The size is half the wanted width times height over width, held between 9.97 and 12.38. For
    // 900 x 1000 that is 9.6 x 1000 / 900 = 10.667, and a width of 30 on a square screen gives 15,
    // cut to 12.38.
    const Case cases[] = {
        {1080, 1920, 19.2f, 12.38f},  // portrait phone: 17.07, held at the largest size
        {1920, 1080, 19.2f, 9.97f},   // landscape: 5.4, raised to the smallest size
        {1000, 1200, 19.2f, 11.52f},  // in between: exactly the width asked for
        {900, 1000, 19.2f, 10.6667f}, {1000, 1000, 22.0f, 11.0f},  // another width set by the scene
        {1000, 1000, 30.0f, 12.38f},  {1, 1, 19.2f, 9.97f},        // a minimised window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Scene scene;
        scene.Module<Screen>().SetResolution(c.width, c.height);
        GameObject* object = scene.CreateGameObject("Main Camera");
        auto* camera = object->AddComponent<Camera>();
        auto* scale = object->AddComponent<MyCameraWidthScale>();
        scale->SetCamera(camera);
        scale->SetValue(c.value);
        scene.Tick(1.0f / 60.0f);
        EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-3f);
        EXPECT_FLOAT_EQ(MyCameraWidthScale::SizeFor(c.value, c.width, c.height), camera->orthographicSize);
    }
}

TEST(MyCameraWidthScale, SizedOnceAtStart) {
    Scene scene;
    scene.Module<Screen>().SetResolution(1000, 1200);
    GameObject* object = scene.CreateGameObject("Main Camera");
    auto* camera = object->AddComponent<Camera>();
    object->AddComponent<MyCameraWidthScale>()->SetCamera(camera);
    scene.Tick(1.0f / 60.0f);
    ASSERT_NEAR(camera->orthographicSize, 11.52f, 1e-4f);
    // Turning the phone later does not resize the view.
    scene.Module<Screen>().SetResolution(1200, 1000);
    scene.Tick(1.0f / 60.0f);
    // Sizing again for 1200 x 1000 would give 8, raised to 9.97, so an unchanged 11.52 shows that
    // the second tick left the camera alone.
    EXPECT_NEAR(camera->orthographicSize, 11.52f, 1e-4f);
}

// SetCamera is not called here, so the tick has to get by without a camera. The two getters pin
// the defaults that hold when a scene sets nothing.
TEST(MyCameraWidthScale, WithoutACameraNothingHappens) {
    Scene scene;
    auto* scale = scene.CreateGameObject("NoCamera")->AddComponent<MyCameraWidthScale>();
    EXPECT_FLOAT_EQ(scale->GetValue(), 19.2f);
    EXPECT_TRUE(scale->GetFitByHeight());
    scene.Tick(1.0f / 60.0f);
}

TEST(CameraRig, GameCameraIsTheMainCameraSizedForTheScreen) {
    Scene scene;
    scene.Module<Screen>().SetResolution(1080, 1920);
    CameraRig rig = BuildCameraRig(scene);
    ASSERT_NE(rig.camera, nullptr);
    ASSERT_NE(rig.moveByDrag, nullptr);
    ASSERT_NE(rig.widthScale, nullptr);
    ASSERT_NE(rig.glowEffect, nullptr);
    EXPECT_EQ(Camera::main(scene), rig.camera);
    EXPECT_EQ(rig.camera->gameObject().name(), "Main Camera");
    EXPECT_EQ(rig.camera->transform().position(), (Vec3{0, 0, GAME_CAMERA_Z}));
    EXPECT_FALSE(rig.moveByDrag->HasBounds()) << "the session sets the bounds per level";
    scene.Tick(1.0f / 60.0f);
    // This is the tall portrait screen of the first sizing case, so the rig's camera ends at the
    // upper limit.
    EXPECT_NEAR(rig.camera->orthographicSize, 12.38f, 1e-4f);

    // The glow is on until the interface switches it off behind a still frame.
    EXPECT_EQ(GlowEffect::ActiveOn(*rig.camera), rig.glowEffect);
    rig.glowEffect->SetOn(false);
    EXPECT_FALSE(rig.glowEffect->IsOn());
    // The component is still on the camera, but ActiveOn reports only an effect that is switched
    // on.
    EXPECT_EQ(GlowEffect::ActiveOn(*rig.camera), nullptr);
    rig.glowEffect->SetOn(true);
    EXPECT_EQ(GlowEffect::ActiveOn(*rig.camera), rig.glowEffect);
}

}  // namespace
}  // namespace pellora
