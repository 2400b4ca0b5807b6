#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Fader.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIObjects.h"

namespace pellora {
namespace {

// Scene numbers of their own, so no other test's scenes are disturbed.
constexpr int MENU = 9301;
constexpr int GAME = 9302;
constexpr int OTHER = 9303;

struct FaderFixture : ::testing::Test {
    Scene scene;
    HeadlessRunner runner{scene, 0.1f};
    InputDriver input{scene, runner};

    static void SetUpTestSuite() {
        Scene::RegisterScene(MENU, "FaderTestMenu", [](Scene& s) { s.CreateGameObject("MenuMarker"); });
        Scene::RegisterScene(GAME, "FaderTestGame", [](Scene& s) {
            s.CreateGameObject("GameMarker");
            Fader::Create(s);
        });
        Scene::RegisterScene(OTHER, "FaderTestOther", [](Scene& s) { s.CreateGameObject("OtherMarker"); });
    }
    void SetUp() override {
        scene.Module<Screen>().SetResolution(1000, 1000);
        scene.LoadSceneNow(MENU);
    }
};

TEST_F(FaderFixture, DarkensThenLoadsOnRealTimeWhileTheGameIsPaused) {
    int clicks = 0;
    Button* restart = CreateButton(scene, "Restart", &CreateCanvas(scene, "Pause")->transform());
    restart->onClick.AddListener([&] { ++clicks; });
    Fader* fader = Fader::Create(scene);
    fader->fadeOutDuration = 0.55f;
    runner.Frames(6);  // the menu's own fade-in (0.5 s) is over
    EXPECT_FLOAT_EQ(fader->alpha(), 0.0f);
    EXPECT_FALSE(scene.Module<EventSystem>().IsPointerOverGameObject({100, 100}))
        << "an idle fader takes no press";

    scene.time().SetTimeScale(0.0f);  // paused: game time stands still
    const double pausedAt = scene.time().time();
    fader->LoadScene(GAME);
    fader->LoadScene(OTHER);  // a second tap while leaving changes nothing
    runner.Frames(3);
    EXPECT_NEAR(fader->alpha(), 0.3f / 0.55f, 1e-4f);
    EXPECT_TRUE(fader->isLoading());
    input.Click({500, 500});  // frames 4 and 5
    EXPECT_EQ(clicks, 0) << "nothing can be pressed on the way out";
    EXPECT_NE(scene.Find("MenuMarker"), nullptr);
    EXPECT_EQ(scene.activeSceneIndex(), MENU);

    runner.Frames(1);  // 0.6 s of real time
    EXPECT_EQ(scene.activeSceneIndex(), GAME);
    EXPECT_EQ(scene.Find("MenuMarker"), nullptr);
    EXPECT_NE(scene.Find("GameMarker"), nullptr);
    EXPECT_EQ(scene.time().time(), pausedAt) << "all of it on real time";

    // The game's own fader starts dark and clears, letting presses through as it does.
    Fader* next = scene.FindObjectOfType<Fader>();
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->alpha(), 1.0f);
    EXPECT_FALSE(scene.Module<EventSystem>().IsPointerOverGameObject({500, 500}));
    runner.Frames(6);
    EXPECT_FLOAT_EQ(next->alpha(), 0.0f);
    EXPECT_FALSE(next->GetComponent<Image>()->enabled());
}

TEST_F(FaderFixture, WithoutAWorkingFaderTheSceneStillLoads) {
    Fader::LoadSceneWithFade(scene, GAME);  // this menu has no fader
    runner.Frames(1);
    EXPECT_EQ(scene.activeSceneIndex(), GAME);

    Fader* fader = scene.FindObjectOfType<Fader>();
    ASSERT_NE(fader, nullptr);
    fader->gameObject().SetActive(false);
    Fader::LoadSceneWithFade(scene, OTHER);  // finds no active fader: loads at once
    fader->LoadScene(OTHER);                 // a switched-off fader would never get to it: it loads too
    runner.Frames(1);
    EXPECT_EQ(scene.activeSceneIndex(), OTHER);

    LogCapture log;
    Fader* again = Fader::Create(scene);
    again->LoadScene(-1);
    runner.Frames(10);
    EXPECT_EQ(scene.activeSceneIndex(), OTHER);
    EXPECT_FALSE(again->isLoading());
    EXPECT_TRUE(log.ContainsPrefix("fader asked to load scene -1"));
}

TEST_F(FaderFixture, AFaderThatSurvivesTheLoadClearsTheNewScene) {
    Fader* fader = Fader::Create(scene);
    scene.DontDestroyOnLoad(&fader->gameObject());
    runner.Frames(6);
    fader->LoadScene(OTHER);
    runner.Frames(6);
    EXPECT_EQ(scene.activeSceneIndex(), OTHER);
    EXPECT_FLOAT_EQ(fader->alpha(), 1.0f);
    runner.Frames(7);
    EXPECT_FLOAT_EQ(fader->alpha(), 0.0f);
    EXPECT_FALSE(fader->isLoading());
}

}  // namespace
}  // namespace pellora
