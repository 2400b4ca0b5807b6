/*
 * Exercises the HUD's popups: the new wave panel, the win, survival and loss screens, and the
 * tutorial cards. A test builds the HUD, opens a popup through ui or from a template, lets the
 * runner pass some time, then reads the popup's texts, sprites and active flags. Several tests
 * first set the time scale to zero, so a countdown that still runs must be using real time. The
 * fixture's session records the calls it gets in session.calls, which shows what a popup asked of
 * the game and which presses got past it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "platform/core/Templates.h"
#include "platform/render/GlowEffect.h"
#include "platform/services/FrameCapture.h"
#include "ui/HudFixture.h"
#include "ui/NewWavePanelController.h"
#include "ui/ScaleInElementsAnimator.h"
#include "ui/TutorialCanvasController.h"
#include "ui/UiText.h"
#include "ui/WinGameScreenController.h"

namespace pellora::testing {
namespace {

struct ResultScreens : HudFixture {
    SoundController* sound = nullptr;

    // The game's sound controller with the two star clips, as the game scene has it.
    void AddSoundController() {
        GameObject* o = scene.CreateGameObject("SoundController");
        sound = o->AddComponent<SoundController>();
        sound->SetStarSound("star");
        sound->SetLastStarSound("last_star");
    }
    // Counts by animator state, so a star counts as soon as it leaves "Hidden", even if its
    // animation is still playing.
    int StarsShown(WinGameScreenController& screen) {
        int shown = 0;
        for (const Ref<GameObject>& star : screen.GetLayout().starsPanel->GetElements())
            if (star->GetComponent<Animator>()->currentState() != "Hidden") ++shown;
        return shown;
    }
    // Keeps the order of play and drops every other clip, so unrelated sounds cannot upset the
    // comparison with a case's list.
    std::vector<std::string> StarSounds() const {
        std::vector<std::string> out;
        for (const std::string& clip : Sounds())
            if (clip == "star" || clip == "last_star") out.push_back(clip);
        return out;
    }
};

TEST_F(ResultScreens, NewWavePanelShowsTheWaveForThreeRealSecondsWhilePaused) {
    Build();
    scene.time().SetTimeScale(0.0f);
    const double gameTime = scene.time().time();
    // The first value is the wave number shown. After the 20 come the type and health of the first
    // group, then those of the second; an empty second type leaves block2 hidden.
    ui->SetWave({4, 20, EnemyType::StrongSlow, 150, EnemyType{}, 0, false});
    NewWavePanelController* panel = ui->GetLayout().newWavePanelController.Get();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->GetLayout().waveText->text, "4");
    EXPECT_EQ(panel->GetLayout().health1Text->text, "150");
    EXPECT_EQ(panel->GetLayout().image1->sprite, "enemy_strong_slow");
    EXPECT_FALSE(panel->GetLayout().block2->activeSelf());

    // The two waits bracket the three-second limit: still open at 2.9, closed at 3.05. The margins
    // leave room for time advancing in whole frames.
    runner.Seconds(2.9);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    runner.Seconds(0.15);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_DOUBLE_EQ(scene.time().time(), gameTime) << "the game stood still all along";
}

TEST_F(ResultScreens, NewWavePanelGroupsAndRestarts) {
    Build();
    NewWavePanelController* panel = ui->GetLayout().newWavePanelController.Get();
    // The second block needs both a type and a health above zero: Fast with 80 shows it, Fast with
    // 0 or an empty type with 80 does not.
    struct Case {
        EnemyType type2;
        int32_t health2;
        bool second;
    };
    for (const Case& c : std::vector<Case>{{EnemyType::Fast, 80, true},
                                           {EnemyType::Fast, 0, false},  // health 0: no second group
                                           {EnemyType{}, 80, false}}) {
        panel->SetEnemies({2, 20, EnemyType::Normal, 40, c.type2, c.health2, false});
        EXPECT_EQ(panel->GetLayout().block2->activeSelf(), c.second);
        if (c.second) {
            EXPECT_EQ(panel->GetLayout().health2Text->text, "80");
            EXPECT_EQ(panel->GetLayout().image2->sprite, "enemy_fast");
        }
    }
    // No enemies given: nothing changes.
    runner.Seconds(1.0);
    // An empty first type makes the call a no-op: the label keeps "2" instead of 9, and the
    // countdown goes on from 3 to about 2 after the second just run. The tolerance absorbs frame
    // rounding.
    panel->SetEnemies({9, 20, EnemyType{}, 0, EnemyType{}, 0, false});
    EXPECT_EQ(panel->GetLayout().waveText->text, "2");
    EXPECT_NEAR(panel->GetTimer(), 2.0f, 0.05f);
    // A new wave restarts the three seconds.
    panel->SetEnemies({3, 20, EnemyType::Route, 10, EnemyType{}, 0, false});
    EXPECT_FLOAT_EQ(panel->GetTimer(), 3.0f);
    EXPECT_EQ(panel->GetLayout().image1->sprite, "enemy_route");
    // Only 2 seconds were left before the restart, so a panel still open after 2.5 more proves
    // that the new wave reset the timer.
    runner.Seconds(2.5);
    EXPECT_TRUE(panel->gameObject().activeSelf());
}

TEST_F(ResultScreens, WinScreenShowsTheStarsOneByOneOnRealTime) {
    struct Case {
        int stars;
        std::vector<std::string> sounds;
    };
    // "last_star" belongs to the third star, not to the last one earned: a result of two stars
    // plays "star" twice.
    const std::vector<Case> cases = {
        {0, {}},
        {1, {"star"}},
        {2, {"star", "star"}},
        {3, {"star", "star", "last_star"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Each star count gets a freshly built HUD, so the sound controller has to be added again,
        // and exactly one "DeselectTower" is expected every time.
        Rebuild();
        AddSoundController();
        runner.Frames(1);
        // Drops whatever was played during set-up, so StarSounds reports only what this screen
        // plays.
        scene.Module<Audio>().ClearPlays();
        scene.time().SetTimeScale(0.0f);  // the session stops the game before the screen opens
        ui->ShowWinScreen(c.stars, 7, 0);
        WinGameScreenController* screen = ui->GetLayout().winGameScreen.Get();
        EXPECT_TRUE(screen->gameObject().activeSelf());
        EXPECT_EQ(screen->GetLayout().levelText->text, "Level 7") << "one label, centred as a whole";
        EXPECT_FALSE(screen->GetLayout().waveText->gameObject().activeSelf())
            << "no wave label on a campaign level";
        EXPECT_EQ(session.calls, std::vector<std::string>{"DeselectTower"});

        // The checks fall at 0.9, 1.1, 1.7 and 3.7 seconds after opening. With three stars they
        // expect 0, 1, 2 and 3 shown, so the third must not appear before 1.7. The min keeps the
        // same timetable valid for fewer stars: with one star, the count stays at 1 from 1.1 on.
        runner.Seconds(0.9);
        EXPECT_EQ(StarsShown(*screen), 0) << "the first star comes after one second";
        runner.Seconds(0.2);
        EXPECT_EQ(StarsShown(*screen), std::min(c.stars, 1));
        runner.Seconds(0.6);
        EXPECT_EQ(StarsShown(*screen), std::min(c.stars, 2));
        runner.Seconds(2.0);
        EXPECT_EQ(StarsShown(*screen), c.stars);
        EXPECT_EQ(screen->GetStarsAnimated(), c.stars);
        EXPECT_EQ(StarSounds(), c.sounds);
    }
}

TEST_F(ResultScreens, SurvivalResultGoesToItsOwnScreenWithTheWavesReached) {
    struct Case {
        int level, wave;
        std::string levelText, waveText;
    };
    // The label drops the 1000 that survival levels carry: 1005 reads "Survival 5" and 1020 reads
    // "Survival 20". A single wave takes the singular.
    for (const Case& c : std::vector<Case>{{1005, 37, "Survival 5", "37 waves"},
                                           {1020, 1, "Survival 20", "1 wave"},
                                           {1001, 101, "Survival 1", "101 waves"}}) {
        SCOPED_TRACE(c.level);
        Rebuild(c.level);
        // The same call as for a campaign level; the level number picks the screen. Level 7 opens
        // winGameScreen, while 1005 opens winGameScreenSurvival and leaves the other closed.
        ui->ShowWinScreen(0, c.level, c.wave);
        WinGameScreenController* screen = ui->GetLayout().winGameScreenSurvival.Get();
        EXPECT_TRUE(screen->gameObject().activeSelf());
        EXPECT_FALSE(ui->GetLayout().winGameScreen->gameObject().activeSelf());
        EXPECT_EQ(screen->GetLayout().levelText->text, c.levelText);
        EXPECT_TRUE(screen->GetLayout().waveText->gameObject().activeSelf());
        EXPECT_EQ(screen->GetLayout().waveText->text, c.waveText);
    }
}

TEST_F(ResultScreens, LossScreenAndWhatAPopupHides) {
    Build();
    ui->ShowLooseScreen(12, 0);
    EXPECT_TRUE(Active(GameHudNames::LOOSE_SCREEN));
    EXPECT_TRUE(ui->IsGameOver());
    EXPECT_EQ(session.calls, std::vector<std::string>{"DeselectTower"});
    for (std::string_view hidden :
         {GameHudNames::BOTTOM_PANEL, GameHudNames::PAUSE_BUTTON, GameHudNames::SPEED_BUTTON})
        EXPECT_FALSE(Active(hidden)) << hidden;
    GameObject* screen = Object(GameHudNames::LOOSE_SCREEN);
    // The labels are reached by child name, Box and then LevelText or WaveText, so renaming those
    // objects in the HUD means changing this test too.
    EXPECT_EQ(screen->transform().Find("Box")->Find("LevelText")->gameObject().GetComponent<Text>()->text,
              "Level 12");
    EXPECT_FALSE(screen->transform().Find("Box")->Find("WaveText")->gameObject().activeSelf());
}

// A drawing backend that hands out a picture of the last frame.
class FakeCapture : public IFrameCaptureBackend {
public:
    // Returns a 4 by 2 picture of 24 bytes, three per pixel, under the sprite name asked for. The
    // counter tells the test when, and how often, a picture was taken.
    CapturedFrame CaptureLastFrame(const std::string& spriteName) override {
        ++captures;
        return {4, 2, std::vector<uint8_t>(24, 7), spriteName};
    }
    int captures = 0;
};

TEST_F(ResultScreens, ResultScreensShowTheLastFrameBehindThemAndTurnTheGlowOff) {
    // The glow object is made before Build because the built layout is expected to point at this
    // very effect.
    GameObject* cameraEffects = scene.CreateGameObject("Glow");
    GlowEffect* glow = cameraEffects->AddComponent<GlowEffect>();
    auto backend = std::make_shared<FakeCapture>();
    scene.Module<FrameCapture>().SetBackend(backend);
    Build();
    ASSERT_EQ(ui->GetLayout().glowEffect.Get(), glow);
    EXPECT_TRUE(glow->IsOn());

    ui->ShowLooseScreen(3, 0);
    EXPECT_EQ(backend->captures, 0) << "the picture is taken once the frame is drawn";
    runner.Frames(1);
    EXPECT_EQ(backend->captures, 1);
    EXPECT_TRUE(Active(GameHudNames::POPUP_BACKGROUND));
    EXPECT_EQ(Object(GameHudNames::POPUP_BACKGROUND)->GetComponent<Image>()->sprite,
              FrameCapture::CAPTURED_FRAME_SPRITE);
    EXPECT_FALSE(glow->IsOn());

    // Resuming undoes both changes: the glow returns and the captured picture is hidden.
    ui->ResumeButton();
    EXPECT_TRUE(glow->IsOn());
    EXPECT_FALSE(Active(GameHudNames::POPUP_BACKGROUND));
}

// The picture is optional: with no backend set the background stays hidden even after two frames,
// yet the win screen still opens.
TEST_F(ResultScreens, WithoutADrawingBackendNoPictureIsShown) {
    Build();
    ui->ShowWinScreen(3, 2, 0);
    runner.Frames(2);
    EXPECT_FALSE(Active(GameHudNames::POPUP_BACKGROUND));
    EXPECT_TRUE(Active(GameHudNames::WIN_SCREEN));
}

// Escape over a card closes it once it invites the press, does nothing before, and never opens
// the pause panel behind it; the invitation names the press as the player makes it.
TEST_F(ResultScreens, EscapeClosesTheTutorialCardAndNothingOpensBehindIt) {
    struct Case {
        PointerKind pointer;
        const char* invitation;
    };
    for (const Case& c :
         {Case{PointerKind::Mouse, "Click to continue"}, Case{PointerKind::Finger, "Tap to continue"}}) {
        SCOPED_TRACE(c.invitation);
        Rebuild(1);
        RegisterUiTemplates();
        // Chosen before the card is made, since the wording of its invitation depends on the kind
        // of pointer.
        input.SetPointer(c.pointer);
        // A press elsewhere before the card, as the player reached the level.
        input.Click({5.0f, 400.0f});
        runner.Frames(1);
        // Forgets anything the earlier click may have caused, so the empty check below covers only
        // the time of the card.
        session.calls.clear();
        // The Ref turns false once the card is destroyed, which is how the test sees it close.
        Ref<GameObject> card = scene.Instantiate(*Templates::Find(TutorialTemplateName(1)));
        runner.Frames(1);
        input.PressKey("Escape");
        EXPECT_TRUE(card) << "not yet: the card has not invited the press";
        EXPECT_FALSE(Active(GameHudNames::PAUSE_PANEL));
        runner.Seconds(2.1);
        ASSERT_TRUE(Active(GameHudNames::TAP_TO_CONTINUE));
        EXPECT_EQ(Object(GameHudNames::TAP_TO_CONTINUE)->GetComponent<Text>()->text, c.invitation);
        input.PressKey("Escape");
        runner.Frames(1);
        EXPECT_FALSE(card);
        EXPECT_FALSE(Active(GameHudNames::PAUSE_PANEL)) << "the Escape was the card's";
        EXPECT_TRUE(session.calls.empty());
        // The same key now reaches the HUD, which shows that the card held it back only while it
        // was open.
        input.PressKey("Escape");
        EXPECT_TRUE(Active(GameHudNames::PAUSE_PANEL)) << "with the card gone Escape pauses";
    }
}

TEST_F(ResultScreens, TutorialOverlayClosesOnTheFirstTapAfterTwoRealSeconds) {
    Build(1);
    EXPECT_EQ(TutorialTemplateName(1), "UI/tutorial1");
    EXPECT_EQ(TutorialTemplateName(0), "");
    EXPECT_EQ(TutorialTemplateName(6), "");
    RegisterUiTemplates();  // again: harmless
    const Template* overlayTemplate = Templates::Find(TutorialTemplateName(1));
    ASSERT_NE(overlayTemplate, nullptr);
    // With the game clock stopped, the two-second wait can only end if the card counts real time.
    scene.time().SetTimeScale(0.0f);
    GameObject* overlay = scene.Instantiate(*overlayTemplate);
    // Tracks the overlay's lifetime. After the closing click only this Ref may be tested; the raw
    // pointer no longer leads to a live object.
    Ref<GameObject> alive = overlay;
    runner.Frames(1);
    EXPECT_FALSE(Active(GameHudNames::TAP_TO_CONTINUE));

    input.Click({640.0f, 360.0f});
    runner.Seconds(1.0);
    EXPECT_TRUE(alive) << "a tap in the first two seconds is ignored";
    EXPECT_TRUE(session.calls.empty()) << "and reaches nothing behind the overlay";

    // Completes the two seconds begun above. The early click did not restart the wait, or the
    // invitation would not be showing yet.
    runner.Seconds(1.0);
    EXPECT_TRUE(Active(GameHudNames::TAP_TO_CONTINUE));
    EXPECT_TRUE(overlay->GetComponent<TutorialCanvasController>()->IsTapActive());
    // A press on a HUD button's place closes the overlay and does not press the button.
    input.Click(*input.ObjectScreenPoint(GameHudNames::PAUSE_BUTTON));
    runner.Frames(1);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(session.calls.empty());
}

TEST_F(ResultScreens, EveryFirstLevelHasItsOverlay) {
    Build(1);
    // Covers levels 1 to 5, the range whose outer neighbours, 0 and 6, the previous test tries.
    for (int level = 1; level <= 5; ++level) {
        const Template* t = Templates::Find(TutorialTemplateName(level));
        ASSERT_NE(t, nullptr) << level;
        GameObject* overlay = scene.Instantiate(*t);
        EXPECT_NE(overlay->GetComponent<TutorialCanvasController>(), nullptr);
        EXPECT_NE(UiText::FindInChildren(*overlay, "TutorialText"), nullptr);
        // Each card is removed, and a frame run, before the next is made, so the cards do not pile
        // up in the scene.
        scene.Destroy(overlay);
        runner.Frames(1);
    }
}

}  // namespace
}  // namespace pellora::testing
