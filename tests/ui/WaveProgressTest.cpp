/*
 * Checks the line that shows either how many enemies of a wave are left or how long it is until
 * the next wave. The fixture builds a small canvas by hand and gives its label and bar to
 * WaveProgress; the tests then call the component, step the runner and read the label's text and
 * the bar's right anchor. The last test needs no scene, since CountdownText is static.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/services/TestServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/WaveProgress.h"

namespace pellora {
namespace {

struct WaveProgressTest : ::testing::Test {
    WaveProgressTest() {
        services.GetLocalisation().SetTable("en", {{"wave_left", "{0} left"},
                                                   {"next_wave_in", "Next wave {0} s"},
                                                   {"next_wave_paused", "Next wave: paused"}});
        GameObject* canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = scene.CreateGameObject("WaveProgress", &canvas->transform());
        panel->AddComponent<RectTransform>();
        label = scene.CreateGameObject("Label", &panel->transform())->AddComponent<Text>();
        GameObject* bar = scene.CreateGameObject("Bar", &panel->transform());
        fill = bar->AddComponent<RectTransform>();
        progress = panel->AddComponent<WaveProgress>();
        progress->SetLayout({label, fill, nullptr});
        runner.Frames(1);
    }

    bool Shown() const { return label->gameObject().activeSelf() && !label->text.empty(); }

    // The order of these members counts: the runner is built from the scene, so the scene comes
    // first, and the services outlive both because members are destroyed in reverse.
    TestServices services;
    Scene scene;
    HeadlessRunner runner{scene};
    Text* label = nullptr;
    RectTransform* fill = nullptr;
    WaveProgress* progress = nullptr;
};

TEST_F(WaveProgressTest, TheCountAndTheBarFollowTheEnemiesLeft) {
    // The bar shows the share already gone: 4 left of 10 gives 1 - 0.4 = 0.6. A count below zero
    // is held at 0, which fills the bar.
    progress->ShowLeft(10, 10);
    EXPECT_EQ(label->text, "10 left");
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.0f);
    progress->ShowLeft(4, 10);
    EXPECT_EQ(label->text, "4 left");
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.6f);
    progress->ShowLeft(-2, 10);
    EXPECT_EQ(label->text, "0 left") << "never below none";
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
    progress->Hide();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(fill->gameObject().activeSelf());
}

TEST_F(WaveProgressTest, TheWaitForTheNextWaveShowsRealSecondsAtOnceOnASpeedChangeOrAPause) {
    progress->StartCountdown(1.0f);
    EXPECT_EQ(label->text, "Next wave 1.0 s");
    runner.Seconds(0.5);
    EXPECT_EQ(label->text, "Next wave 0.5 s");
    // Four times the speed: the half second of game time left is an eighth of a real one.
    scene.time().SetTimeScale(4.0f);
    runner.Frames(1);
    // 0.5 / 4 = 0.125 real seconds, less the frame just run, is rounded up to the next tenth.
    EXPECT_EQ(label->text, "Next wave 0.2 s");
    scene.time().SetTimeScale(0.0f);
    runner.Seconds(3.0);
    EXPECT_EQ(label->text, "Next wave: paused");
    EXPECT_TRUE(progress->IsCountingDown());
    scene.time().SetTimeScale(1.0f);
    // No game time passes during the pause, so at most half a second is left and 0.6 seconds run
    // it out.
    runner.Seconds(0.6);
    EXPECT_FALSE(progress->IsCountingDown());
    EXPECT_FALSE(Shown()) << "the line goes when the wave comes";
}

TEST(WaveProgressText, TenthsRoundUpSoTheWaitNeverReadsNought) {
    TestServices services;
    services.GetLocalisation().SetTable("en", {{"next_wave_in", "{0}"}, {"next_wave_paused", "paused"}});
    struct Case {
        float seconds, scale;
        const char* text;
    };
    // The wait is seconds divided by scale, rounded up to a tenth: 1 / 4 = 0.25 reads 0.3. 0.4 / 4
    // is already a whole tenth and must stay 0.1, so a tiny float excess may not lift it to 0.2.
    const Case cases[] = {{1.0f, 1.0f, "1.0"},  {0.01f, 1.0f, "0.1"}, {1.0f, 4.0f, "0.3"},
                          {0.33f, 1.0f, "0.4"}, {0.4f, 4.0f, "0.1"},  {1.0f, 0.0f, "paused"}};
    for (const Case& c : cases)
        EXPECT_EQ(WaveProgress::CountdownText(c.seconds, c.scale), c.text) << c.seconds << " at x" << c.scale;
}

}  // namespace
}  // namespace pellora
