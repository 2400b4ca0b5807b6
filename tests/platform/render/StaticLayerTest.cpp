// The static layer and the frames left out for repeating the last. Faults caught here: a moving
// sprite kept in the layer (it would freeze on screen), a layer drawn over something that sorts
// under it, a stale layer after the view or a cell changed, a version that changes every frame
// (no saving at all), and a still screen that keeps being drawn, or a changed one that is not.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Scene.h"
#include "platform/draw/RenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/SpriteRenderer.h"

namespace pellora {
namespace {

// Builds small scenes and checks two savings in drawing them: the leading run of still sprites a
// backend can keep as one layer, and frames skipped when they repeat the last one. The layer tests
// build a draw list directly and read its static count and version. The frame tests tick a scene
// with this counting backend attached, whose counter shows which ticks reached Draw. Each such
// test detaches the backend before it ends.
class CountingBackend : public IRenderBackend {
public:
    void Draw(const DrawList& list) override {
        ++frames;
        staticCount = list.staticCount;
    }
    bool NeedsFrame() const override { return wantsFrame; }
    int frames = 0;
    uint32_t staticCount = 0;
    bool wantsFrame = false;
};

// Starts each test with a camera and the static layer switched on, but no sprites until Field() or
// Sprite() adds them.
struct StaticLayerFixture : ::testing::Test {
    Scene scene;
    Camera* camera = nullptr;
    RenderSystem* render = nullptr;

    void SetUp() override {
        scene.Module<Screen>().SetResolution(400, 300);
        GameObject* o = scene.CreateGameObject("Main Camera");
        o->SetTag(Camera::MAIN_CAMERA_TAG);
        o->transform().SetPosition({0, 0, -10});
        camera = o->AddComponent<Camera>();
        camera->orthographicSize = 5.0f;
        render = &scene.Module<RenderSystem>();
        render->SetStaticLayer(true);
    }

    SpriteRenderer* Sprite(const std::string& name, Vec3 at, int order, bool isStatic) {
        GameObject* o = scene.CreateGameObject(name);
        o->transform().SetPosition(at);
        auto* sprite = o->AddComponent<SpriteRenderer>(name, Vec2{1, 1}, order);
        sprite->isStatic = isStatic;
        return sprite;
    }

    // A field of four cells and a plot, with a tower on top.
    void Field() {
        // Cells stand at x = -2, -1, 0 and 1, all at order 0, below the plot at 1 and the tower at
        // 10.
        for (int i = 0; i < 4; ++i) Sprite("ground", {static_cast<float>(i) - 2.0f, 0, 0}, 0, true);
        plot = Sprite("plot", {0, 1, 0}, 1, true);
        tower = Sprite("tower", {0, 1, 0}, 10, false);
    }

    // Both stay null until Field() has run.
    SpriteRenderer* plot = nullptr;
    SpriteRenderer* tower = nullptr;
};

TEST_F(StaticLayerFixture, TheStillSpritesUnderEverythingElseMakeTheLayer) {
    Field();
    const DrawList& list = render->BuildDrawList();
    ASSERT_EQ(list.commands.size(), 6u);
    // Four ground cells and the plot come first; the moving tower, sorted last, ends the run at 5
    // of 6 commands.
    EXPECT_EQ(list.staticCount, 5u);
    EXPECT_NE(list.staticVersion, 0u);
    EXPECT_EQ(list.LeadingStaticCount(), 5u);
}

TEST_F(StaticLayerFixture, SomethingThatMovesSortedBetweenEndsTheLayerThere) {
    Field();
    Sprite("shadow", {0, 0, 0}, 0, false);  // order 0, after the ground: under the plot
    const DrawList& list = render->BuildDrawList();
    // The plot is static too, but a layer holding it would be drawn before the shadow and so end
    // up beneath it.
    EXPECT_EQ(list.staticCount, 4u) << "the ground only: the plot lies over the shadow";
}

TEST_F(StaticLayerFixture, SwitchedOffThereIsNoLayer) {
    Field();
    render->SetStaticLayer(false);
    const DrawList& list = render->BuildDrawList();
    EXPECT_EQ(list.staticCount, 0u);
    // Version 0 goes with having no layer, which is why a real layer's version must differ from 0.
    EXPECT_EQ(list.staticVersion, 0u);
}

TEST_F(StaticLayerFixture, TheVersionChangesWhenTheViewOrACellChangesAndOnlyThen) {
    Field();
    const uint64_t first = render->BuildDrawList().staticVersion;
    tower->transform().SetPosition({0.5f, 1, 0});
    EXPECT_EQ(render->BuildDrawList().staticVersion, first) << "a tower moving leaves the field as it was";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up, as none is undone, so each version is compared with the one just
    // before. The plot is switched off only after its sprite and colour were edited while it was
    // still on.
    const std::vector<Change> changes = {
        {"the camera panned",
         [&] {
             camera->transform().SetPosition({0.25f, 0, -10});
         }},
        {"the camera zoomed", [&] { camera->orthographicSize = 4.0f; }},
        {"a cell's sprite", [&] { plot->sprite = "plot_used"; }},
        {"a cell's colour", [&] { plot->color = Color(1, 1, 1, 0.5f); }},
        {"a cell switched off", [&] { plot->gameObject().SetActive(false); }},
        {"the window resized", [&] { scene.Module<Screen>().SetResolution(500, 300); }},
    };
    uint64_t last = first;
    for (const Change& change : changes) {
        change.apply();
        const uint64_t version = render->BuildDrawList().staticVersion;
        EXPECT_NE(version, last) << change.what;
        // A second build with nothing touched must repeat the version; one counted up on every
        // build would fail here.
        EXPECT_EQ(render->BuildDrawList().staticVersion, version) << change.what << ", then still";
        last = version;
    }
}

TEST_F(StaticLayerFixture, VersionsOfTwoScenesNeverMeet) {
    Field();
    Scene other;
    other.Module<RenderSystem>().SetStaticLayer(true);
    GameObject* o = other.CreateGameObject("ground");
    o->AddComponent<SpriteRenderer>("ground", Vec2{1, 1}, 0)->isStatic = true;
    // Both scenes build their first list here, so versions counted separately in each scene from
    // the same start would be equal.
    EXPECT_NE(render->BuildDrawList().staticVersion,
              other.Module<RenderSystem>().BuildDrawList().staticVersion);
}

TEST_F(StaticLayerFixture, RepeatedFramesAreLeftOutOnlyWhenAsked) {
    Field();
    CountingBackend backend;
    render->SetBackend(&backend);
    for (int i = 0; i < 3; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(backend.frames, 3) << "by default every frame is drawn";
    EXPECT_EQ(backend.staticCount, 5u);

    render->SetSkipUnchangedFrames(true);
    for (int i = 0; i < 3; ++i) scene.Tick(1.0f / 60.0f);
    // Even the first tick after switching on is skipped, so it is compared with a frame drawn
    // while skipping was still off.
    EXPECT_EQ(backend.frames, 3) << "a still scene is not drawn again";
    EXPECT_FALSE(render->lastFrameDrawn());

    tower->transform().SetPosition({0.5f, 1, 0});
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(backend.frames, 4) << "something moved";
    EXPECT_TRUE(render->lastFrameDrawn());
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(backend.frames, 4);

    // Nothing in the scene changes here, so the one extra draw comes from this call alone and is
    // used up by the next tick.
    render->Invalidate();
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(backend.frames, 5) << "what was shown got lost";
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(backend.frames, 5) << "once";

    backend.wantsFrame = true;
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(backend.frames, 6) << "the backend asked for the frame";
    // The backend is a local that dies before the fixture's scene, so the scene must let go of it
    // first.
    render->SetBackend(nullptr);
}

TEST(SceneTick, StepsWithoutDrawingKeepTheirAfterFrameCallsForTheFrameThatIsDrawn) {
    Scene scene;
    CountingBackend backend;
    scene.Module<RenderSystem>().SetBackend(&backend);
    int calls = 0;
    scene.CallAfterFrame([&] { ++calls; });
    // With false, a tick still counts as a frame, but draws nothing and leaves the queued call
    // waiting. The third tick draws and runs it once.
    scene.Tick(1.0f / 60.0f, false);
    scene.Tick(1.0f / 60.0f, false);
    EXPECT_EQ(backend.frames, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scene.time().frameCount(), 2);
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(backend.frames, 1);
    EXPECT_EQ(calls, 1);
    // Locals are destroyed in reverse order, so the backend goes before the scene that points to
    // it.
    scene.Module<RenderSystem>().SetBackend(nullptr);
}

}  // namespace
}  // namespace pellora
