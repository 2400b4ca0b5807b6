// A real game frame drawn with the static layer and without it, pixel for pixel, through SDL's
// software renderer: the layer must change nothing a player sees, as the game opens, while the
// view is dragged and once it rests. Faults caught here: a sprite of the field left out of the
// picture or drawn twice, the layer a frame behind the view, a moving part frozen into it.

#include <gtest/gtest.h>

#include <cmath>

#include "app/HeadlessSession.h"
#include "platform/draw/RenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/IRenderBackend.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSoftwareCanvas.h"
#include "platform/storage/TemporaryFolder.h"
#include "scenery/CameraFraming.h"

namespace pellora {
namespace {

constexpr int W = 640;
constexpr int H = 400;

// Draws each frame twice: as the list says (its static layer kept apart) and with no layer.
class BothWays : public IRenderBackend {
public:
    BothWays() : layered(W, H), plain(W, H), withLayer(layered.renderer()), without(plain.renderer()) {}
    void Draw(const DrawList& list) override {
        withLayer.Draw(list);
        flat = list;
        flat.staticCount = 0;
        without.Draw(flat);
        staticCount = list.staticCount;
    }
    bool SpriteSize(const std::string& sprite, Vec2& size) const override {
        return withLayer.SpriteSize(sprite, size);
    }
    int PixelsApart() const {
        int apart = 0;
        for (int row = 0; row < H; ++row)
            for (int x = 0; x < W; ++x) {
                const Color a = layered.Pixel(x, row), b = plain.Pixel(x, row);
                const float most =
                    std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
                apart += most > 2.5f / 255.0f ? 1 : 0;
            }
        return apart;
    }

    SdlSoftwareCanvas layered, plain;
    SdlRenderBackend withLayer, without;
    DrawList flat;
    uint32_t staticCount = 0;
};

TEST(StaticLayerPicture, AGameFrameLooksTheSameWithAndWithoutIt) {
    TemporaryFolder data;
    HeadlessSession session({12, data.Path(), 1, 1.0f / 60.0f, false});
    Scene& scene = session.scene();
    scene.Module<Screen>().SetResolution(W, H);
    BothWays both;
    RenderSystem& render = scene.Module<RenderSystem>();
    render.SetStaticLayer(true);
    render.SetBackend(&both);
    session.Start();
    session.Tick(30);
    EXPECT_GT(both.staticCount, 50u) << "the ground, the road and the plots are in the layer";
    EXPECT_EQ(both.PixelsApart(), 0) << "as the level opens";
    const int redrawsAtRest = both.withLayer.staticLayerRedraws();
    session.Tick(30);
    EXPECT_EQ(both.withLayer.staticLayerRedraws(), redrawsAtRest) << "the field stood still";

    Camera* camera = Camera::main(scene);
    ASSERT_NE(camera, nullptr);
    // Zoomed in, so that the view may pan: a level shown whole stays centred.
    CameraFraming* framing = camera->GetComponent<CameraFraming>();
    ASSERT_NE(framing, nullptr);
    framing->ZoomAbout(2.0f, {W * 0.5f, H * 0.5f});
    for (int i = 0; i < 4; ++i) {
        const Vec3 at = camera->transform().position();
        camera->transform().SetPosition({at.x + 0.37f, at.y - 0.21f, at.z});
        session.Tick(1);
        EXPECT_EQ(both.PixelsApart(), 0) << "while the view moves, frame " << i;
    }
    session.Tick(2);
    EXPECT_EQ(both.PixelsApart(), 0) << "once it rests";
    EXPECT_GT(both.withLayer.staticLayerRedraws(), redrawsAtRest);
    render.SetBackend(nullptr);
}

}  // namespace
}  // namespace pellora
