/*
 * Drives the in-level interface and checks both sides of it: the calls that arrive at the
 * recording session, and the objects, texts and rectangles left in the scene. A test builds the
 * interface, then presses elements through the scripted input or calls the controller directly,
 * and reads the result back, mostly by object name. When a direct call opens a panel, a frame is
 * run before its rectangles are measured or its buttons pressed. Tests that loop over levels or
 * screen sizes start each case from a new interface, so pointers taken from the one before must
 * not be kept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/MusicPlayer.h"
#include "content/ui/SettingsPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/FrameCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "ui/HudFixture.h"
#include "ui/ScaleInElementsAnimator.h"
#include "ui/StartHintPlacement.h"
#include "ui/UiText.h"
#include "ui/WinGameScreenController.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora::testing {
namespace {

using Hud = HudFixture;

TEST_F(Hud, PauseAndResumeReachTheSessionAndSwapWhatIsShown) {
    Build();
    // The hint has to be showing before the pause, or finding it inactive afterwards would prove
    // nothing.
    ui->ShowHintNumber(0);
    Press(GameHudNames::PAUSE_BUTTON);
    EXPECT_EQ(session.calls, std::vector<std::string>{"PauseGame(true)"});
    EXPECT_TRUE(Active(GameHudNames::PAUSE_PANEL));
    EXPECT_FALSE(Active(GameHudNames::PAUSE_BUTTON));
    EXPECT_FALSE(Active(GameHudNames::BOTTOM_PANEL));
    EXPECT_FALSE(Active(GameHudNames::START_GAME_HINT));

    Press(GameHudNames::RESUME_BUTTON);
    // The whole list is compared, not just its last entry, so a press that reached the session
    // twice would fail here as well as one that never arrived.
    EXPECT_EQ(session.calls, (std::vector<std::string>{"PauseGame(true)", "PauseGame(false)"}));
    EXPECT_FALSE(Active(GameHudNames::PAUSE_PANEL));
    EXPECT_TRUE(Active(GameHudNames::PAUSE_BUTTON));
    EXPECT_TRUE(Active(GameHudNames::BOTTOM_PANEL));
    EXPECT_FALSE(Active(GameHudNames::START_GAME_HINT)) << "the hint waits for the session to show it again";
}

TEST_F(Hud, NewWavePanelHiddenByAPauseStaysHidden) {
    Build();
    // Wave 1 of 20, not endless. It has to be a numbered wave: wave 0 is the set-up call, which
    // shows no panel for the pause to hide.
    ui->SetWave({1, 20, EnemyType::Normal, 30, EnemyType{}, 0, false});
    EXPECT_TRUE(Active(GameHudNames::NEW_WAVE_PANEL));
    ui->PauseButton();
    ui->ResumeButton();
    EXPECT_FALSE(Active(GameHudNames::NEW_WAVE_PANEL));
}

TEST_F(Hud, EscapeTogglesThePauseUntilTheLevelIsOver) {
    Build();
    input.PressKey("Escape");
    EXPECT_EQ(session.calls, std::vector<std::string>{"PauseGame(true)"});
    EXPECT_TRUE(Active(GameHudNames::PAUSE_PANEL));
    input.PressKey("Escape");
    EXPECT_EQ(session.calls.back(), "PauseGame(false)");
    EXPECT_FALSE(Active(GameHudNames::PAUSE_PANEL));

    // The level ends here with the game unpaused, so Escape would open the pause panel if the
    // controller did not check for a finished level.
    ui->ShowLooseScreen(7, 0);
    // Cleared after the screen has opened, so that anything found in the list below can only have
    // come from Escape.
    session.calls.clear();
    input.PressKey("Escape");
    EXPECT_TRUE(session.calls.empty());
    EXPECT_FALSE(Active(GameHudNames::PAUSE_PANEL));
}

TEST_F(Hud, SpeedButtonShowsTheSpeedLevel) {
    Build();
    Image* image = Object(GameHudNames::SPEED_BUTTON)->GetComponent<Image>();
    Animator* animator = Object(GameHudNames::SPEED_BUTTON)->GetComponent<Animator>();
    // Read before the first press, because the expected widths are all worked out from it. With a
    // height of 100 the wide picture gives 130 and the square one 100.
    const float height = image->rectTransform()->sizeDelta.y;
    struct Step {
        std::string sprite;
        float width;  // keeps the height, takes the picture's aspect (100 x 100 and 130 x 100)
        bool active;
        std::string speed;
    };
    EXPECT_EQ(Label("SpeedText"), "\u00d71");
    const std::vector<Step> steps = {{"ui_speed_2", height * 1.3f, true, "\u00d74"},
                                     {"ui_speed_1", height, false, "\u00d71"},
                                     {"ui_speed_2", height * 1.3f, true, "\u00d74"}};
    for (const Step& s : steps) {
        Press(GameHudNames::SPEED_BUTTON);
        EXPECT_EQ(image->sprite, s.sprite);
        EXPECT_EQ(Label("SpeedText"), s.speed) << "the speed the game runs at";
        EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta.x, s.width);
        EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta.y, height);
        EXPECT_EQ(animator->GetBool("active"), s.active);
    }
    EXPECT_EQ(session.Count("ChangeSpeed"), 3);
}

TEST_F(Hud, LeavingButtonsReachTheSession) {
    struct Case {
        std::function<void(InterfaceController&)> open;
        std::string_view button;
        std::string call;
    };
    // Each case opens a screen, names the button to press on it and the call expected from that
    // button. ShowWinScreen is used for two screens: with level 7 the ordinary win buttons are
    // pressed, with level 1003 the survival ones.
    const std::vector<Case> cases = {
        {[](InterfaceController& i) { i.PauseButton(); }, GameHudNames::PAUSE_RESTART_BUTTON,
         "RestartClickedOnPause"},
        {[](InterfaceController& i) { i.PauseButton(); }, GameHudNames::PAUSE_MENU_BUTTON, "MainMenuClicked"},
        {[](InterfaceController& i) { i.ShowWinScreen(2, 7, 0); }, GameHudNames::WIN_NEXT_LEVEL_BUTTON,
         "NextLevelClicked"},
        {[](InterfaceController& i) { i.ShowWinScreen(2, 7, 0); }, GameHudNames::WIN_RESTART_BUTTON,
         "RestartClickedAfterGameOver"},
        {[](InterfaceController& i) { i.ShowWinScreen(2, 7, 0); }, GameHudNames::WIN_MENU_BUTTON,
         "MainMenuClicked"},
        {[](InterfaceController& i) { i.ShowWinScreen(0, 1003, 12); }, GameHudNames::SURVIVAL_RESTART_BUTTON,
         "RestartClickedAfterGameOver"},
        {[](InterfaceController& i) { i.ShowWinScreen(0, 1003, 12); }, GameHudNames::SURVIVAL_MENU_BUTTON,
         "MainMenuClicked"},
        {[](InterfaceController& i) { i.ShowLooseScreen(7, 0); }, GameHudNames::LOOSE_RESTART_BUTTON,
         "RestartClickedAfterGameOver"},
        {[](InterfaceController& i) { i.ShowLooseScreen(7, 0); }, GameHudNames::LOOSE_MENU_BUTTON,
         "MainMenuClicked"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].button));
        Rebuild();  // the screens are one-way: every case starts from a new interface
        // The controller is passed in at this point because Rebuild has just replaced it; one
        // captured when the table was made would belong to a destroyed interface.
        cases[i].open(*ui);
        runner.Frames(1);
        Press(cases[i].button);
        ASSERT_FALSE(session.calls.empty());
        // Only the last call is compared, since opening the screen may record calls of its own
        // before the button is pressed.
        EXPECT_EQ(session.calls.back(), cases[i].call);
    }
}

TEST_F(Hud, WavesLabelAndTheSetUpCall) {
    struct Case {
        bool endless;
        int32_t wave, max;
        std::string text;
    };
    // An endless level shows the wave alone, so wave 37 of 100 reads "37", while a level with an
    // end reads "3 / 20". Wave 0 stands for the set-up call in both kinds.
    const std::vector<Case> cases = {
        {false, 0, 20, "0 / 20"}, {true, 0, 100, "0"}, {false, 3, 20, "3 / 20"}, {true, 37, 100, "37"}};
    // The cases share one interface, which is why the two set-up calls come first, while no wave
    // panel has been shown yet.
    Build();
    for (const Case& c : cases) {
        // A stars panel to be removed by the set-up call.
        GameObject* stars = scene.CreateGameObject("EndlessStars");
        // This is a copy of the controller's layout. The new stars panel reaches the controller
        // only through SetLayout, and the other fields go back as they were.
        InterfaceController::Layout layout = ui->GetLayout();
        layout.starsPanelForEndlessMode = stars->AddComponent<ScaleInElementsAnimator>();
        ui->SetLayout(layout);

        ui->SetWave({c.wave, c.max, c.wave == 0 ? EnemyType{} : EnemyType::Fast, c.wave == 0 ? 0 : 40,
                     EnemyType{}, 0, c.endless});
        EXPECT_EQ(Label("WavesText"), c.text);
        // The controller's reference to the panel is checked before any frame runs: the set-up
        // call must drop it at once, while a numbered wave leaves it in place.
        EXPECT_EQ(static_cast<bool>(ui->GetLayout().starsPanelForEndlessMode), c.wave != 0) << c.text;
        EXPECT_EQ(Active(GameHudNames::NEW_WAVE_PANEL), c.wave != 0) << "the set-up call shows no wave panel";
        // Destruction is completed by a frame, so the object itself is looked for only after this
        // one.
        runner.Frames(1);
        if (c.wave == 0) {
            EXPECT_EQ(Object("EndlessStars"), nullptr);
        }
        // A numbered wave keeps its stars panel, so the test removes it here; otherwise the next
        // case would add a second object of the same name.
        if (Object("EndlessStars")) scene.Destroy(Object("EndlessStars"));
        runner.Frames(1);
    }
}

TEST_F(Hud, LevelTitleAndLivesLabel) {
    struct Case {
        int level;
        std::string title;
    };
    // Numbers above 1000 are survival levels and are counted from there, so 1005 becomes "Survival
    // 5", while 100 is still an ordinary level.
    for (const Case& c : std::vector<Case>{{7, "Level 7"}, {1005, "Survival 5"}, {100, "Level 100"}}) {
        // Each case has a scene and a runner of its own in place of the fixture's. The level is
        // chosen before the interface is built, the same order the fixture keeps.
        Scene own;
        HeadlessRunner ownRunner{own};
        own.Module<GameSession>().selectedLevel = c.level;
        GameObject* cameraObject = own.CreateGameObject("Main Camera");
        cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject->AddComponent<Camera>();
        GameHud built = BuildGameHud(own);
        ownRunner.Frames(1);
        Text* title = built.interfaceController->GetLayout().levelNumberText.Get();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, c.title);
        built.interfaceController->SetLives(-2);
        EXPECT_EQ(built.interfaceController->GetLayout().livesText->text, "0")
            << "a last hit may take the lives below 0, but none is the least shown";
        // After the negative value the label must follow the next number given and not stay at 0.
        built.interfaceController->SetLives(3);
        EXPECT_EQ(built.interfaceController->GetLayout().livesText->text, "3");
    }
}

// The start hint keeps to the band between the tower bar and the ability button, shrunk to fit
// down to a readable size; where even that does not fit it stands above the band at full size.
TEST_F(Hud, TheStartHintFitsTheGapBesideTheBarOrStandsAboveIt) {
    struct Case {
        int width, height;
        bool inGap;
        float scale;  // 0: some shrink, below 1 and at least the smallest
    };
    // The sizes cover the three outcomes: the widest has room at full scale, the next needs some
    // shrinking, and for the last two the gap is too narrow, so the hint moves above the bar at
    // full scale.
    for (const Case& c : std::vector<Case>{{1920, 1080, true, 1.0f},
                                           {1280, 800, true, 0.0f},
                                           {800, 600, false, 1.0f},
                                           {540, 960, false, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Rebuild(7, BuildMode::DragFromUI, c.width, c.height);
        ui->ShowHintNumber(0);
        runner.Frames(1);
        const Rect hint =
            Object(GameHudNames::START_GAME_HINT)->GetComponent<RectTransform>()->GetScreenRect();
        // The fourth tower button stands for the whole bar: its right edge is where the gap begins
        // and its top is the bar's height.
        const Rect bar = Object(GameHudNames::TowerButton(4))->GetComponent<RectTransform>()->GetScreenRect();
        const Rect ability =
            Object(GameHudNames::LIGHTNING_BUTTON)->GetComponent<RectTransform>()->GetScreenRect();
        const float scale = Object(GameHudNames::START_GAME_HINT)->transform().localScale().x;
        if (c.scale > 0.0f) {
            EXPECT_FLOAT_EQ(scale, c.scale);
        } else {
            EXPECT_LT(scale, 1.0f);
            // The limit is read from the placement code, so changing the smallest scale there
            // needs no change here.
            EXPECT_GE(scale, StartHintPlacement::MIN_SCALE);
        }
        if (c.inGap) {
            EXPECT_GT(hint.x, bar.x + bar.width) << hint;
            EXPECT_LT(hint.x + hint.width, ability.x) << hint;
            // Screen y grows upwards, so y plus height is the top edge: in the gap the hint's top
            // stays below the bar's, and in the other case its bottom edge lies above the bar's
            // top.
            EXPECT_LT(hint.y + hint.height, bar.y + bar.height) << "no higher than the bar";
        } else {
            EXPECT_GT(hint.y, bar.y + bar.height) << hint;
        }
    }
}

TEST_F(Hud, StartHintAndTheFirstLevelsTutorialHand) {
    struct Case {
        int level;
        bool hand;
    };
    for (const Case& c : std::vector<Case>{{1, true}, {2, false}}) {
        SCOPED_TRACE(c.level);
        Rebuild(c.level);
        ui->ShowHintNumber(0);
        EXPECT_TRUE(Active(GameHudNames::START_GAME_HINT));
        EXPECT_TRUE(Active("HintText"));
        // Hint number 0 is the object without a number in its name; the five numbered ones must
        // stay hidden beside it.
        for (int i = 1; i <= 5; ++i) EXPECT_FALSE(Active("HintText" + std::to_string(i)));
        EXPECT_EQ(Active("TutorialHandRight"), c.hand);

        // Hiding can be undone, and showing the hint again must bring back the hand only on the
        // level that had it. Removing, further down, is final.
        ui->HideHintAboutStartGame();
        EXPECT_FALSE(Active(GameHudNames::START_GAME_HINT));
        EXPECT_FALSE(Active(GameHudNames::TUTORIAL_NODE));
        ui->ShowHintAboutStartGame();
        EXPECT_TRUE(Active(GameHudNames::START_GAME_HINT));
        EXPECT_EQ(Active("TutorialHandRight"), c.hand);

        ui->RemoveHintAboutStartGame();
        // The controller lets go of the hint at once, but the objects leave the scene during the
        // next frame, hence the frame before they are looked up.
        EXPECT_FALSE(ui->HasStartGameHint());
        runner.Frames(1);
        EXPECT_EQ(Object(GameHudNames::START_GAME_HINT), nullptr);
        EXPECT_EQ(Object(GameHudNames::TUTORIAL_NODE), nullptr);
        // From now on every hint operation finds nothing and does nothing.
        ui->ShowHintNumber(0);
        ui->ShowHintAboutStartGame();
        ui->HideHintAboutStartGame();
        // Pausing hides the hint too, so pause and resume have to cope with its absence just as
        // the hint calls do.
        ui->PauseButton();
        ui->ResumeButton();
        runner.Frames(1);
        EXPECT_EQ(Object("HintText"), nullptr);
    }
}

TEST_F(Hud, MusicButtonsStepThroughTheTracks) {
    GameObject* music = scene.CreateGameObject(MusicPlayer::OBJECT_NAME);
    music->AddComponent<AudioSource>();
    auto* player = music->AddComponent<MusicPlayer>();
    player->SetBackgroundMusic({"a", "b", "c"});
    Build();
    ui->PauseButton();
    runner.Frames(1);
    // The starting track is read and not assumed; the expected numbers are counted from it.
    const int first = player->GetCurrentTrackNumber();
    Press(GameHudNames::NEXT_TRACK_BUTTON);
    EXPECT_EQ(player->GetCurrentTrackNumber(), (first + 1) % 3);
    Press(GameHudNames::PREVIOUS_TRACK_BUTTON);
    Press(GameHudNames::PREVIOUS_TRACK_BUTTON);
    // One step forward and two back is one before the start, written as first + 2 to keep the
    // remainder positive. From track 0 the steps are 1, 0 and 2, so this also checks that going
    // back from the first track wraps round to the last.
    EXPECT_EQ(player->GetCurrentTrackNumber(), (first + 2) % 3);
    scene.DestroyImmediate(music);
}

TEST_F(Hud, TheWinKeyActsOnlyInDeveloperMode) {
    Build();
    input.PressKey("J");
    EXPECT_FALSE(Active(GameHudNames::WIN_SCREEN));
    EXPECT_FALSE(ui->IsGameOver());
    // The mode is switched on after the interface has started, so the controller has to look at it
    // when the key is pressed, not once at the start.
    scene.Module<GameSession>().developerMode = true;
    input.PressKey("J");
    EXPECT_TRUE(Active(GameHudNames::WIN_SCREEN));
    EXPECT_TRUE(ui->IsGameOver());
    // The fixture selected level 7, so the level named on this screen does not come from the
    // selection.
    EXPECT_EQ(ui->GetLayout().winGameScreen->GetLayout().levelText->text, "Level 20");
}

// The still behind a result screen is taken once: holding J, or a second screen over the first,
// takes no picture of the picture.
TEST_F(Hud, TheFrameBehindAResultScreenIsCapturedOnce) {
    Build();
    scene.Module<GameSession>().developerMode = true;
    input.KeyDown("J");
    // The key stays down for many frames, so a capture made on each frame of holding would push
    // the count far above 1.
    runner.Frames(30);
    input.KeyUp("J");
    runner.Frames(1);
    EXPECT_EQ(scene.Module<FrameCapture>().CaptureCount(), 1);
    // The second screen gets frames of its own to take a picture in, and the count must still not
    // move.
    ui->ShowLooseScreen(7, 0);
    runner.Frames(2);
    EXPECT_EQ(scene.Module<FrameCapture>().CaptureCount(), 1);
}

// Every pressable element lies on the screen, inside it and clear of the others, with the screen
// held either way.
TEST_F(Hud, LayoutFitsPortraitAndLandscape) {
    struct Case {
        int width, height;
    };
    for (const Case& c :
         std::vector<Case>{{1280, 720}, {720, 1280}, {1080, 2400}, {2400, 1080}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Rebuild(7, BuildMode::DragFromUI, c.width, c.height);
        const Rect screen{0.0f, 0.0f, static_cast<float>(c.width), static_cast<float>(c.height)};
        auto rectOf = [&](std::string_view name) {
            return Object(name)->GetComponent<RectTransform>()->GetScreenRect();
        };
        // Half a pixel of slack allows for rounding at the edges. The size must be positive as
        // well, so an element squeezed to nothing does not pass as being inside.
        auto inside = [&](const Rect& r) {
            return r.x >= screen.x - 0.5f && r.y >= screen.y - 0.5f && r.x + r.width <= screen.width + 0.5f &&
                   r.y + r.height <= screen.height + 0.5f && r.width > 0.0f && r.height > 0.0f;
        };
        // The comparisons are strict, so elements that only touch are not overlapping: one ending
        // at x = 100 and another starting at 100 pass.
        auto overlap = [](const Rect& a, const Rect& b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        };

        std::vector<std::string> hudElements = {std::string(GameHudNames::PAUSE_BUTTON),
                                                std::string(GameHudNames::SPEED_BUTTON),
                                                std::string(GameHudNames::LIGHTNING_BUTTON),
                                                "GoldPanel",
                                                "LivesPanel",
                                                "WavesPanel",
                                                "LevelNumberText",
                                                "CrystalsCounter"};
        for (int kind = 1; kind <= 4; ++kind) hudElements.push_back(GameHudNames::TowerButton(kind));
        for (const std::string& name : hudElements)
            EXPECT_TRUE(inside(rectOf(name))) << name << " " << rectOf(name);
        // Starting j at i + 1 compares each pair once and never an element with itself: 12
        // elements make 66 pairs.
        for (size_t i = 0; i < hudElements.size(); ++i)
            for (size_t j = i + 1; j < hudElements.size(); ++j)
                EXPECT_FALSE(overlap(rectOf(hudElements[i]), rectOf(hudElements[j])))
                    << hudElements[i] << " and " << hudElements[j];

        // Each one takes a press at its centre.
        for (const std::string& name : {std::string(GameHudNames::PAUSE_BUTTON), GameHudNames::TowerButton(4),
                                        std::string(GameHudNames::LIGHTNING_BUTTON)}) {
            // The first hit must be the named element itself, so anything lying over its centre,
            // even something transparent that takes presses, fails the check.
            auto hits = scene.Module<EventSystem>().RaycastAll(rectOf(name).center());
            ASSERT_FALSE(hits.empty()) << name;
            EXPECT_EQ(hits.front().gameObject->name(), name);
        }

        ui->PauseButton();
        runner.Frames(1);
        for (const std::string_view name : {GameHudNames::RESUME_BUTTON, GameHudNames::PAUSE_RESTART_BUTTON,
                                            GameHudNames::PAUSE_MENU_BUTTON, GameHudNames::NEXT_TRACK_BUTTON})
            EXPECT_TRUE(inside(rectOf(name))) << name;
        // The pause is lifted first, so that the win screen is measured in the state a running
        // level would show it in.
        ui->ResumeButton();
        ui->ShowWinScreen(3, 7, 0);
        runner.Frames(1);
        for (const std::string_view name : {GameHudNames::WIN_NEXT_LEVEL_BUTTON,
                                            GameHudNames::WIN_RESTART_BUTTON, GameHudNames::WIN_MENU_BUTTON})
            EXPECT_TRUE(inside(rectOf(name))) << name;
    }
}

// Each box the player reads over the still field (pause, settings, the three result screens) keeps
// its buttons inside it and clear of its rounded rim, and nothing in it on top of anything else, on a
// wide screen and a phone's.
TEST_F(Hud, EveryPopupBoxKeepsItsContentInsideAndApart) {
    struct Popup {
        std::string_view root;
        std::function<void()> open;
    };
    // The openers reach the controller through the fixture when they are called, so one table
    // serves for all sizes although Rebuild replaces the controller before each call.
    const std::vector<Popup> popups = {
        {GameHudNames::PAUSE_PANEL, [&] { ui->PauseButton(); }},
        {SettingsPanelNames::PANEL,
         [&] {
             // The settings page is reached through its button on the pause panel, which needs a
             // frame after opening before it can be pressed.
             ui->PauseButton();
             runner.Frames(1);
             Press(SettingsPanelNames::OPEN);
         }},
        {GameHudNames::WIN_SCREEN, [&] { ui->ShowWinScreen(2, 7, 0); }},
        {GameHudNames::WIN_SCREEN_SURVIVAL, [&] { ui->ShowWinScreen(0, 1004, 37); }},
        {GameHudNames::LOOSE_SCREEN, [&] { ui->ShowLooseScreen(7, 0); }},
    };
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (const Vec2Int screen : std::vector<Vec2Int>{{1280, 720}, {1920, 1080}, {390, 844}}) {
        for (const Popup& popup : popups) {
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y) + " " +
                         std::string(popup.root));
            // The survival screen is tested on an interface built for a survival level, the same
            // 1004 its opener passes in; the other popups use level 7.
            Rebuild(popup.root == GameHudNames::WIN_SCREEN_SURVIVAL ? 1004 : 7, BuildMode::DragFromUI,
                    screen.x, screen.y);
            popup.open();
            runner.Frames(1);
            ASSERT_TRUE(Active(popup.root));
            // The box is looked up below its own popup because each popup has a child of this
            // name, and a search of the whole scene could find another one's.
            Transform* box = Object(popup.root)->transform().Find("Box");
            ASSERT_NE(box, nullptr);
            auto* boxRect = box->gameObject().GetComponent<RectTransform>();
            const Rect b = boxRect->GetScreenRect();
            EXPECT_TRUE(b.x >= 0.0f && b.y >= 0.0f && b.x + b.width <= screen.x + 0.5f &&
                        b.y + b.height <= screen.y + 0.5f)
                << "the box " << b;
            // The rim: a button's corner must not reach into the box's rounded corners.
            const float rim = 24.0f * b.width / boxRect->sizeDelta.x;
            std::vector<std::pair<std::string, Rect>> buttons, labels;
            // Only direct children are sorted, so a caption inside a button is not compared with
            // that button. An object that has both a button and a text counts as a button, and an
            // empty text is left out because it draws nothing that could collide.
            for (Transform* child : box->children()) {
                GameObject& o = child->gameObject();
                if (!o.activeInHierarchy()) continue;
                const Rect r = o.GetComponent<RectTransform>()->GetScreenRect();
                if (o.GetComponent<Button>())
                    buttons.emplace_back(o.name(), r);
                else if (Text* t = o.GetComponent<Text>(); t && !t->text.empty())
                    labels.emplace_back(o.name(), r);
            }
            // Without this a box with no buttons would pass, since the loops below would have
            // nothing to check.
            ASSERT_FALSE(buttons.empty());
            // The rim is 24 of the box's own units turned into screen pixels: a box 600 units wide
            // that is drawn 300 pixels wide has a rim of 12 pixels.
            for (const auto& [name, r] : buttons)
                EXPECT_TRUE(r.x >= b.x + rim && r.y >= b.y + rim && r.x + r.width <= b.x + b.width - rim &&
                            r.y + r.height <= b.y + b.height - rim)
                    << name << " on the box's rim: " << r << " in " << b;
            for (size_t i = 0; i < buttons.size(); ++i) {
                for (size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
                        << buttons[i].first << " on " << buttons[j].first;
                for (const auto& [name, r] : labels)
                    EXPECT_FALSE(overlap(buttons[i].second, r)) << buttons[i].first << " on " << name;
            }
        }
    }
}

TEST_F(Hud, ThePausePanelOpensTheSettingsPageAndComesBackWhenItCloses) {
    Build();
    Press(GameHudNames::PAUSE_BUTTON);
    ASSERT_TRUE(Active(GameHudNames::PAUSE_PANEL));
    Press(SettingsPanelNames::OPEN);
    EXPECT_TRUE(Active(SettingsPanelNames::PANEL));
    EXPECT_FALSE(Active(GameHudNames::PAUSE_PANEL)) << "the page takes the pause panel's place";
    Press(SettingsPanelNames::EFFECTS_DOWN);
    // The stored setting is read while the page is still open, so the press itself must have
    // changed it, without waiting for the page to close.
    EXPECT_EQ(PlayerSettings::EffectsVolume(), 90);
    Press(SettingsPanelNames::CLOSE);
    EXPECT_FALSE(Active(SettingsPanelNames::PANEL));
    EXPECT_TRUE(Active(GameHudNames::PAUSE_PANEL));
    EXPECT_EQ(session.Count("PauseGame(false)"), 0) << "the game stays paused throughout";
}

// A new language in a level: the settings page stays open, and it, the pause panel behind it, the
// level title and the hint are in the new language at once, not half in the old one.
TEST_F(Hud, ALanguageSwitchInALevelRewritesEveryPageAtOnce) {
    Build();
    // The hint is put up before the pause hides it, so the switch has to rewrite a text that is
    // not on the screen at that moment.
    ui->ShowHintNumber(0);
    Press(GameHudNames::PAUSE_BUTTON);
    Press(SettingsPanelNames::OPEN);
    // Each press moves to another language. The limit of 16 presses makes a language that never
    // comes up end in the failed check below and not in an endless loop.
    for (int i = 0; i < 16 && services.GetLocalisation().Language() != "ru"; ++i)
        Press(SettingsPanelNames::LANGUAGE);
    ASSERT_EQ(services.GetLocalisation().Language(), "ru");
    EXPECT_TRUE(Active(SettingsPanelNames::PANEL)) << "the page stays open";
    // Returns the text of the named child, or of the object itself when child is null, and
    // "(none)" when nothing is found. Object also finds inactive objects, which is needed here
    // because the pause panel and the hint are hidden behind the settings page.
    auto text = [&](std::string_view parent, const char* child) {
        GameObject* o = Object(parent);
        if (o && child) o = UiText::FindInChildren(*o, child);
        return o ? o->GetComponent<Text>()->text : std::string("(none)");
    };
    EXPECT_EQ(text(SettingsPanelNames::PANEL, "Title"), "Настройки");
    EXPECT_EQ(text(GameHudNames::RESUME_BUTTON, "Caption"), "Продолжить");
    EXPECT_EQ(text(GameHudNames::PAUSE_PANEL, "Title"), "Пауза");
    EXPECT_EQ(text("LevelNumberText", nullptr), "Уровень 7");
    EXPECT_EQ(text(GameHudNames::START_GAME_HINT, "HintText"), "Перетащите башню на поле, чтобы начать");
    Press(SettingsPanelNames::CLOSE);
    EXPECT_TRUE(Active(GameHudNames::PAUSE_PANEL));
}

TEST_F(Hud, EscapeOnTheSettingsPageGoesBackToThePausePanelOnly) {
    Build();
    Press(GameHudNames::PAUSE_BUTTON);
    Press(SettingsPanelNames::OPEN);
    ASSERT_TRUE(Active(SettingsPanelNames::PANEL));
    // The settings page and the pause both answer to Escape. One press must be used up by the
    // page; if it also reached the pause, the game would resume behind the player's back.
    input.PressKey("Escape");
    EXPECT_FALSE(Active(SettingsPanelNames::PANEL));
    EXPECT_TRUE(Active(GameHudNames::PAUSE_PANEL));
    EXPECT_EQ(session.Count("PauseGame(false)"), 0) << "still paused";
    EXPECT_EQ(session.Count("PauseGame(true)"), 1) << "not paused a second time";
    // The next Escape is the pause panel's again.
    input.PressKey("Escape");
    EXPECT_FALSE(Active(GameHudNames::PAUSE_PANEL));
    EXPECT_EQ(session.calls.back(), "PauseGame(false)");
}

}  // namespace
}  // namespace pellora::testing
