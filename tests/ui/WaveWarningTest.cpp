/*
 * Checks wave announcements on two levels: first the bare rule that turns a wave's type, number,
 * wave count and endless flag into a warning, then a played level where the HUD texts and sounds
 * are read back. The scene tests share a fixture with two readers, one for the text a player can
 * see and one that counts how often a clip was played. The last scene test uses the same fixture
 * for the lives shown as lost at the end point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/EndPoint.h"
#include "game/GameControllerFixture.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "ui/InterfaceController.h"
#include "ui/NewWavePanelController.h"
#include "ui/NextWavePreview.h"
#include "ui/WaveWarning.h"

namespace pellora::scenetest {
namespace {

TEST(WaveWarning, TheStrongWavesAndTheLastOneAreTheOnesAnnounced) {
    struct Case {
        WaveType type;
        int32_t number, maxWave;
        bool endless;
        WaveWarning warning;
    };
    // The two rows for wave 15 of 15 differ in type alone, so they pin the order of precedence:
    // Fast gives LastWave, StrongSlow gives StrongEnemy.
    const Case cases[] = {
        {WaveType::Normal, 3, 15, false, WaveWarning::None},
        {WaveType::StrongSlow, 10, 15, false, WaveWarning::StrongEnemy},
        {WaveType::FastAndStrong, 20, 30, false, WaveWarning::StrongEnemy},
        {WaveType::Fast, 15, 15, false, WaveWarning::LastWave},
        {WaveType::StrongSlow, 15, 15, false, WaveWarning::StrongEnemy},  // the strong enemy is the news
        {WaveType::Normal, 100, 100, true, WaveWarning::None},            // survival has no last wave
        {WaveType::Normal, 0, 15, false, WaveWarning::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WarningFor(c.type, c.number, c.maxWave, c.endless), c.warning) << "wave " << c.number;
}

struct WarningScene : GameSceneTest {
    // A missing text and one on an inactive object both read as an empty string, whatever text the
    // hidden object still holds.
    std::string Shown(const Ref<Text>& text) const {
        const Text* t = text.Get();
        return t && t->gameObject().activeInHierarchy() ? t->text : std::string();
    }
    int Played(const std::string& clip) const {
        const std::vector<std::string> sounds = Sounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
};

TEST_F(WarningScene, AStrongWaveIsAnnouncedAheadOnTheNextLineThenOnItsBannerWithItsSound) {
    services.GetLocalisation().SetTable(
        "en", {{"warning_strong", "A strong enemy comes!"}, {"warning_next_strong", "Strong enemy next"}});
    // Fixture level 4: fifteen waves, the strong slow enemy in waves 10 and 15.
    StartLevel(4);
    const InterfaceController::Layout& hud = Controller()->GetInterfaceController()->GetLayout();
    const Ref<Text>& next = hud.nextWavePreview->GetLayout().warningText;
    const Ref<Text>& banner = hud.newWavePanelController->GetLayout().warningText;
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, {1, 3}));
    GameSeconds(0.6);
    // Wave 9 comes just before the strong wave 10, so the preview must speak already while the
    // banner and the sound still wait.
    PlayWavesUntil([&] { return Controller()->GetCurrentWave() == 9; });
    EXPECT_EQ(Shown(next), "Strong enemy next");
    EXPECT_EQ(Shown(banner), "") << "wave 9 itself is an ordinary one";
    EXPECT_EQ(Played("wave_warning"), 0);

    PlayWavesUntil([&] { return Controller()->GetCurrentWave() == 10; });
    EXPECT_EQ(Shown(banner), "A strong enemy comes!");
    EXPECT_EQ(Shown(next), "");
    EXPECT_EQ(Played("wave_warning"), 1);

    // The count staying at 1 shows that the sound did not play again for wave 11.
    PlayWavesUntil([&] { return Controller()->GetCurrentWave() == 11; });
    EXPECT_EQ(Shown(banner), "");
    EXPECT_EQ(Played("wave_warning"), 1);
}

TEST_F(WarningScene, AnEnemyThatGetsThroughShowsTheLivesItCostOverTheEndPoint) {
    StartLevel(1, LevelSource::Assets);
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, {2, 5}));
    GameSeconds(0.6);
    // The 2 passed here is the number the marker must show as "-2".
    Controller()->EnemyGone(2);
    runner->Frames(1);
    const GameObject* end =
        scene->FindObjectOfType<EndPoint>() ? &scene->FindObjectOfType<EndPoint>()->gameObject() : nullptr;
    ASSERT_NE(end, nullptr);
    const GameObject* shown = scene->Find("LivesLostAtEnd");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<TextMesh>()->text, "-2");
    // Only x is compared, which leaves the marker free to sit higher than the end point.
    EXPECT_NEAR(shown->transform().position().x, end->transform().position().x, 1e-3f);
}

}  // namespace
}  // namespace pellora::scenetest
