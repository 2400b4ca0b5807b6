// Behind a result screen the player sees the last frame of play, held still: whatever goes on in
// the field afterwards no longer shows.

#include <gtest/gtest.h>

#include <memory>

#include "content/ui/GameHud.h"
#include "platform/core/Log.h"
#include "platform/draw/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSoftwareCanvas.h"
#include "platform/services/FrameCapture.h"
#include "platform/storage/TemporaryFolder.h"
#include "platform/ui/Image.h"
#include "ui/HudFixture.h"

namespace pellora::testing {
namespace {

class StillFrame : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        backend = std::make_unique<SdlRenderBackend>(canvas.renderer(), empty.Path(), empty.Path());
        scene.Module<RenderSystem>().SetBackend(backend.get());
        scene.Module<FrameCapture>().SetBackend(
            std::shared_ptr<IFrameCaptureBackend>(std::shared_ptr<void>(), backend.get()));
    }
    void TearDown() override {
        scene.Module<RenderSystem>().SetBackend(nullptr);
        scene.Module<FrameCapture>().SetBackend(nullptr);
        HudFixture::TearDown();
    }

    // Whether the screen point (pixels, y up) shows red, however dimmed: the picture is taken
    // once the frame with the screen's dim on it is drawn, and shown under that dim again.
    bool RedAt(Vec2 screen) const {
        const Color c =
            canvas.Pixel(static_cast<int>(screen.x), Screen::DEFAULT_HEIGHT - 1 - static_cast<int>(screen.y));
        return c.r > 0.08f && c.r > c.g * 3.0f && c.r > c.b * 3.0f;
    }

    LogCapture quiet;  // no art or fonts here: plain shapes
    TemporaryFolder empty{"pellora-none"};
    SdlSoftwareCanvas canvas{Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT};
    std::unique_ptr<SdlRenderBackend> backend;
};

TEST_F(StillFrame, TheFieldNoLongerChangesUnderAResultScreen) {
    Build();
    // Something moving in the field, left of the result box.
    GameObject* mover = scene.CreateGameObject("mover");
    mover->transform().SetPosition(Vec3(-7.0f, 0.0f, 0.0f));
    auto* sprite = mover->AddComponent<SpriteRenderer>("plain_red", Vec2(1.0f, 1.0f), 50);
    sprite->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    const Vec2 left = camera->WorldToScreenPoint(Vec3(-7.0f, 0.0f, 0.0f)).xy();
    const Vec2 right = camera->WorldToScreenPoint(Vec3(7.0f, 0.0f, 0.0f)).xy();
    runner.Frames(1);
    ASSERT_TRUE(RedAt(left));
    ASSERT_FALSE(RedAt(right));

    // While playing, the field follows the mover.
    mover->transform().SetPosition(Vec3(7.0f, 0.0f, 0.0f));
    runner.Frames(1);
    EXPECT_FALSE(RedAt(left));
    EXPECT_TRUE(RedAt(right));

    ui->ShowLooseScreen(3, 0);
    runner.Frames(2);
    ASSERT_TRUE(Active(GameHudNames::POPUP_BACKGROUND));
    EXPECT_EQ(scene.Module<FrameCapture>().CaptureCount(), 1);
    EXPECT_TRUE(RedAt(right)) << "the last frame under the screen";

    // The mover goes on moving; the picture behind the screen does not.
    for (float x : {-7.0f, 0.0f, 3.0f}) {
        mover->transform().SetPosition(Vec3(x, 0.0f, 0.0f));
        runner.Frames(1);
        EXPECT_TRUE(RedAt(right)) << x;
        EXPECT_FALSE(RedAt(left)) << x;
    }
}

}  // namespace
}  // namespace pellora::testing
