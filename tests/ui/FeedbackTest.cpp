/*
 * Plays levels in the game scene and reads back what the player sees and hears: gold rising from
 * kills, lives lost, sounds, notices, the wave banner and preview, and the result screens. A test
 * starts a level, acts through the input helpers or calls the GameController directly, lets time
 * run, and then reads the texts and the record of played sounds. Many expected values come from
 * the game's own constants and getters or from a second WavesBuilder, so they follow changes in
 * balance. The last two tests check text formatting without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "enemies/WavesBuilder.h"
#include "game/GameControllerFixture.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/FeedbackController.h"
#include "ui/FloatingText.h"
#include "ui/InterfaceController.h"
#include "ui/NewWavePanelController.h"
#include "ui/NextWavePreview.h"
#include "ui/NoticeLine.h"
#include "ui/ResultFigures.h"
#include "ui/UiText.h"
#include "ui/WinGameScreenController.h"

namespace pellora::scenetest {
namespace {

// These cells belong to the maps of level 1 and fixture level 4 and must be changed along with
// them.
constexpr Vec2Int LEVEL1_FREE_CELL{2, 5};
constexpr Vec2Int LEVEL1_ROAD_CELL{1, 6};
constexpr Vec2Int OPEN_FREE_CELL{1, 3};

struct FeedbackTest : GameSceneTest {
    FeedbackController* Controls() const { return scene->FindObjectOfType<FeedbackController>(); }
    int Played(const std::string& clip) const {
        // Copying the record into a local makes begin() and end() belong to the same vector.
        const std::vector<std::string> sounds = Sounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
    std::vector<std::string> KillTexts() const {
        std::vector<std::string> out;
        // Texts already marked for destruction can still be listed by the scene; leaving them out
        // keeps an expired text from counting as shown.
        for (const auto& o : scene->objects())
            if (o->name() == FeedbackController::KILL_TEXT_NAME && !o->IsDestroying())
                out.push_back(o->GetComponent<TextMesh>()->text);
        return out;
    }
    // Starts the open-field fixture level 4 with its first wave under way.
    void StartOpenLevel() {
        StartLevel(4);
        // Placing the first tower sets the waves going, and 0.6 s of game time is enough for wave
        // 1 to begin. This helper must return void, because gtest's ASSERT macros leave with a
        // plain return.
        ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
        GameSeconds(0.6);
        ASSERT_EQ(Controller()->GetCurrentWave(), 1);
    }
};

TEST_F(FeedbackTest, AKillThatPaysRisesAsPlusItsPriceAndFadesAway) {
    StartLevel(1, LevelSource::Assets);
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, LEVEL1_FREE_CELL));
    // Waits at most 300 frames and stops as soon as an enemy is out, so there is exactly one to
    // kill and one text to find.
    ASSERT_TRUE(runner->Until([&] { return EnemiesOut() > 0; }, 60 * 5));
    ASSERT_EQ(KillAllEnemies(), 1);
    runner->Frames(1);
    EXPECT_EQ(KillTexts(), std::vector<std::string>{"+5"}) << "wave 1 of level 1 pays 5 a kill";
    EXPECT_EQ(Played("enemy_death"), 1);

    const double start = scene->time().unscaledTime();
    runner->Seconds(FloatingText::LIFETIME + 0.1);
    EXPECT_TRUE(KillTexts().empty()) << "still there " << scene->time().unscaledTime() - start << " s later";

    // A kill that pays nothing (a price of 0) says nothing.
    Controller()->EnemyDead({0, 0, 0}, 0);
    runner->Frames(1);
    EXPECT_TRUE(KillTexts().empty());
}

TEST_F(FeedbackTest, LivesLostShowMinusTheSumAndPulseTheHeartUntilTheyFade) {
    StartOpenLevel();
    GameController& game = *Controller();
    FeedbackController& feedback = *Controls();
    Text* lost = feedback.GetLayout().livesLostText.Get();
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->gameObject().activeSelf());

    game.EnemyGone(3);
    runner->Frames(1);
    EXPECT_TRUE(lost->gameObject().activeSelf());
    EXPECT_EQ(lost->text, "-3");
    EXPECT_TRUE(feedback.IsHeartPulsing());
    EXPECT_GT(feedback.GetLayout().heartIcon->transform().localScale().x, 1.0f);

    // A second loss while the first is still shown adds up.
    runner->Seconds(0.5);
    game.EnemyGone(2);
    // Read without running a frame: the loss changes the text at once. The sum is 3 + 2 = 5
    // because the first loss is still on show after 0.5 s.
    EXPECT_EQ(lost->text, "-5");
    EXPECT_EQ(game.GetLives(), 20 - 5);

    // The full time is waited from the second loss, which covers a display that started over with
    // it.
    runner->Seconds(FeedbackController::LIVES_LOST_TIME + 0.1);
    EXPECT_FALSE(lost->gameObject().activeSelf());
    EXPECT_FALSE(feedback.IsHeartPulsing());
    EXPECT_FLOAT_EQ(feedback.GetLayout().heartIcon->transform().localScale().x, 1.0f);

    // The next loss starts from its own count again.
    game.EnemyGone(1);
    EXPECT_EQ(lost->text, "-1");
}

TEST_F(FeedbackTest, ABurstOfKillsPlaysOnlyAFewDeathSounds) {
    StartOpenLevel();
    GameController& game = *Controller();
    // Eight deaths in one frame go beyond the cap on sounds but not on texts. The price must be
    // above 0, since a kill that pays nothing shows no text.
    for (int i = 0; i < 8; ++i) game.EnemyDead({0, 0, 0}, 1);
    EXPECT_EQ(Played("enemy_death"), SoundController::ENEMY_DEATH_SOUNDS_PER_WINDOW);
    EXPECT_EQ(KillTexts().size(), 8u) << "every kill still shows its gold";

    // Within the window the cap still holds; once it has passed, deaths are heard again.
    runner->Seconds(SoundController::ENEMY_DEATH_WINDOW * 0.5);
    game.EnemyDead({0, 0, 0}, 1);
    EXPECT_EQ(Played("enemy_death"), SoundController::ENEMY_DEATH_SOUNDS_PER_WINDOW);
    // Half a window and a whole one put the next death 1.5 windows after the burst, so the cap no
    // longer covers it.
    runner->Seconds(SoundController::ENEMY_DEATH_WINDOW);
    game.EnemyDead({0, 0, 0}, 1);
    EXPECT_EQ(Played("enemy_death"), SoundController::ENEMY_DEATH_SOUNDS_PER_WINDOW + 1);
}

TEST_F(FeedbackTest, AWinAndALossEachPlayTheirSoundOnce) {
    {
        StartOpenLevel();
        // A condition that is never true lets the waves play on until the level is over.
        PlayWavesUntil([] { return false; });
        ASSERT_TRUE(Controller()->IsLevelOver());
        runner->Seconds(3.0);  // the stars have come in
        EXPECT_EQ(Played("level_win"), 1);
        EXPECT_EQ(Played("level_lose"), 0);
    }
    {
        // The new level starts with a fresh record of sounds, which is why level_win is expected
        // to be 0 below after being 1 above.
        StartOpenLevel();
        // 30 is more than the 20 lives, so this one call ends the level.
        Controller()->EnemyGone(30);
        ASSERT_TRUE(Controller()->IsLevelOver());
        Controller()->EnemyGone(5);  // a late arrival after the end
        runner->Seconds(1.0);
        EXPECT_EQ(Played("level_lose"), 1);
        EXPECT_EQ(Played("level_win"), 0);
    }
}

TEST_F(FeedbackTest, ADropOffThePlotsSaysWhereToBuildAndACancelSaysNothing) {
    // Giving the text here ties the expected wording to this test and not to the game's
    // translations.
    services.GetLocalisation().SetTable("en", {{"toast_build_on_plot", "Build on an earth plot"}});
    StartLevel(1, LevelSource::Assets);
    auto shown = [&] {
        // A scene without a notice line reads the same as one whose line shows nothing, so the
        // test does not depend on when that object is made.
        NoticeLine* notice = NoticeLine::Find(*scene);
        return notice ? notice->ShownText() : std::string();
    };
    EXPECT_EQ(shown(), "");

    // Dropped back over the tower bar: a cancel, not a mistake.
    const auto from = input->ObjectScreenPoint(GameHudNames::TowerButton(1));
    const auto bar = input->ObjectScreenPoint(GameHudNames::TowerButton(2));
    ASSERT_TRUE(from && bar);
    input->Drag(*from, *bar, 12);
    EXPECT_EQ(shown(), "");

    // A true result means that the drag was carried out, not that a tower was built: nothing can
    // be built on the road, and the drop brings up the notice.
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, LEVEL1_ROAD_CELL));
    EXPECT_EQ(shown(), "Build on an earth plot");
    runner->Seconds(NoticeLine::SHORT_SECONDS + 0.1);
    EXPECT_EQ(shown(), "");

    // A tap on the road with nothing dragged is no drop.
    ASSERT_TRUE(TapCell(LEVEL1_ROAD_CELL));
    EXPECT_EQ(shown(), "");
}

// --- the wave banner and the next-wave preview ----------------------------------------------------

class WaveBanner : public GameSceneTest, public ::testing::WithParamInterface<int32_t> {};

// The screen is compared with a second builder for the same level, which relies on CreateWave
// giving equal waves for equal level and number. The loop starts waves by calling WaveEnded
// directly, so nothing has to be fought or to walk the road.
TEST_P(WaveBanner, ShowsTheWaveBuildersCountHealthAndNextWave) {
    const int32_t level = GetParam();
    StartLevel(level, LevelSource::Assets);
    GameController& game = *Controller();
    const InterfaceController::Layout& ui = game.GetInterfaceController()->GetLayout();
    const NewWavePanelController& panel = *ui.newWavePanelController;
    const NextWavePreview& preview = *ui.nextWavePreview;
    WavesBuilder builder(level);
    const std::vector<std::string> icons = preview.GetLayout().enemySprites;
    auto iconOf = [&](const Wave& w) {
        // The enemy type's number less one is its place in the sprite list, so type 1 takes
        // icons[0]. A wave type that maps to no enemy type counts as Normal.
        return icons[static_cast<size_t>(Constants::GetWaveEnemyType(w.type).value_or(EnemyType::Normal)) -
                     1];
    };

    // Before the first purchase the preview already tells what wave 1 brings.
    const Wave first = builder.CreateWave(1);
    EXPECT_TRUE(preview.gameObject().activeSelf());
    EXPECT_EQ(preview.GetLayout().countText->text, "x" + std::to_string(first.enemiesCount));
    EXPECT_EQ(preview.GetLayout().icon->sprite, iconOf(first));

    // Each wave on cue, without building or waiting for the enemies to walk.
    game.WaveEnded();
    // The extra 0.05 s carries game time past the moment the wave is due, so the result does not
    // hang on a frame boundary.
    GameSeconds(GameController::NEXT_WAVE_DELAY + 0.05);
    for (int32_t number = 1; number <= 4; ++number) {
        SCOPED_TRACE("wave " + std::to_string(number));
        ASSERT_EQ(game.GetCurrentWave(), number);
        const Wave wave = builder.CreateWave(number);
        const EnemyType kind = Constants::GetWaveEnemyType(wave.type).value_or(EnemyType::Normal);
        // The cast drops the fraction, and the banner has to do the same: a product of 37.5 is
        // expected as 37, not 38.
        const auto health = static_cast<int32_t>(Constants::GetEnemyHealthMultipler(kind) *
                                                 static_cast<float>(wave.enemyHealth));
        EXPECT_TRUE(panel.gameObject().activeSelf());
        EXPECT_EQ(panel.GetLayout().waveText->text, std::to_string(number));
        EXPECT_EQ(panel.GetLayout().count1Text->text, "x" + std::to_string(wave.enemiesCount));
        EXPECT_EQ(panel.GetLayout().health1Text->text, std::to_string(health));
        EXPECT_EQ(panel.GetLayout().image1->sprite, iconOf(wave));
        // The preview runs one ahead of the banner: while wave 4 is announced it shows wave 5.
        const Wave next = builder.CreateWave(number + 1);
        EXPECT_EQ(preview.GetLayout().countText->text, "x" + std::to_string(next.enemiesCount));
        EXPECT_EQ(preview.GetLayout().icon->sprite, iconOf(next));
        game.WaveEnded();
        GameSeconds(GameController::NEXT_WAVE_DELAY + 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(CampaignAndSurvival, WaveBanner, ::testing::Values(1, 1001));

TEST_F(FeedbackTest, ThePreviewHidesWhenNoWaveIsLeft) {
    StartOpenLevel();
    GameController& game = *Controller();
    const NextWavePreview& preview = *game.GetInterfaceController()->GetLayout().nextWavePreview;
    // Stops as soon as the last wave has begun; playing to the end of the level would test a
    // different moment.
    PlayWavesUntil([&] { return game.GetCurrentWave() == game.GetMaxWave(); });
    ASSERT_EQ(game.GetCurrentWave(), game.GetMaxWave());
    EXPECT_FALSE(preview.gameObject().activeSelf());
}

}  // namespace
}  // namespace pellora::scenetest

// --- the result screens' figures ---------------------------------------------------------------------

namespace pellora::scenetest {
namespace {

using ResultFiguresTest = GameSceneTest;

std::string LabelIn(GameObject& screen, std::string_view name) {
    GameObject* o = UiText::FindInChildren(screen, name);
    // A missing label comes back as a text such as "<no GoldText>", so the failure message names
    // it and the test does not stop on a null pointer. An object that is found must carry a Text.
    return o ? o->GetComponent<Text>()->text : "<no " + std::string(name) + ">";
}

// Meant for a level that is over: the labels are compared with what the getters return now, and
// those values move during play.
void ExpectFiguresOf(GameObject& screen, GameController& game) {
    EXPECT_EQ(LabelIn(screen, "LivesKeptText"), std::to_string(game.GetLives()));
    EXPECT_EQ(LabelIn(screen, "GoldText"), std::to_string(game.GetGold()));
    EXPECT_EQ(LabelIn(screen, "KilledText"), std::to_string(game.GetEnemiesKilled()));
    EXPECT_EQ(LabelIn(screen, "TimeText"), PlayTimeText(game.GetSecondsPlayed()));
}

TEST_F(ResultFiguresTest, AWinShowsTheSessionsFiguresTheStarRuleAndNextAsTheMainAction) {
    // The fixture levels come without texts: the rule's wording, with the places the numbers fill.
    services.GetLocalisation().SetTable("en", {{"stars_rule_3", "3 stars: lose at most {0} {1}"},
                                               {"stars_rule_2", "2 stars: at most {0} {1}"},
                                               {"life_one", "life"},
                                               {"life_few", "lives"},
                                               {"life_many", "lives"}});
    StartLevel(4);
    GameController& game = *Controller();
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
    GameSeconds(0.6);
    // Losing two lives makes the label read 20 - 2 = 18, which cannot be mistaken for an untouched
    // count.
    game.EnemyGone(2);
    PlayWavesUntil([] { return false; });
    ASSERT_TRUE(game.IsLevelOver());
    GameObject& screen = game.GetInterfaceController()->GetLayout().winGameScreen->gameObject();
    ASSERT_TRUE(screen.activeSelf());
    EXPECT_EQ(game.GetLives(), 18);
    EXPECT_GT(game.GetEnemiesKilled(), 0);
    EXPECT_GT(game.GetSecondsPlayed(), 1.0f);
    ExpectFiguresOf(screen, game);
    // {0} takes the number and {1} the word that fits it: 1 picks life_one, "life", and 10 picks
    // life_many, "lives".
    EXPECT_EQ(LabelIn(screen, "StarRule"), "3 stars: lose at most 1 life\n2 stars: at most 10 lives");

    // Next is the one wide, coloured button; the others share the row below it.
    GameObject* next = UiText::FindInChildren(screen, GameHudNames::WIN_NEXT_LEVEL_BUTTON);
    GameObject* restart = UiText::FindInChildren(screen, GameHudNames::WIN_RESTART_BUTTON);
    ASSERT_TRUE(next && restart);
    EXPECT_NE(next->GetComponent<Image>()->color, restart->GetComponent<Image>()->color);
    EXPECT_GT(next->GetComponent<RectTransform>()->sizeDelta.x,
              restart->GetComponent<RectTransform>()->sizeDelta.x);
    EXPECT_GT(next->GetComponent<RectTransform>()->anchoredPosition.y,
              restart->GetComponent<RectTransform>()->anchoredPosition.y);
}

TEST_F(ResultFiguresTest, ALossShowsTheFiguresAtTheMomentOfTheLossWithRestartFirst) {
    StartLevel(4);
    GameController& game = *Controller();
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
    GameSeconds(0.6);
    // The kills are reported by hand. The label must read exactly 3, so the tower itself must not
    // kill anyone in the 2.6 s of game time before the loss.
    for (int i = 0; i < 3; ++i) game.EnemyDead({0, 0, 0}, 4);
    GameSeconds(2.0);
    game.EnemyGone(25);
    ASSERT_TRUE(game.IsLevelOver());
    GameObject& screen = *game.GetInterfaceController()->GetLayout().looseGameScreen;
    ASSERT_TRUE(screen.activeSelf());
    // The loss takes 25 from 20 lives, and the label must stop at 0. ExpectFiguresOf compares with
    // GetLives() directly, so the figures are checked one by one here.
    EXPECT_EQ(LabelIn(screen, "LivesKeptText"), "0") << "lives below zero read as none kept";
    EXPECT_EQ(LabelIn(screen, "KilledText"), "3");
    EXPECT_EQ(LabelIn(screen, "GoldText"), std::to_string(game.GetGold()));
    EXPECT_EQ(LabelIn(screen, "TimeText"), PlayTimeText(game.GetSecondsPlayed()));
    GameObject* restart = UiText::FindInChildren(screen, GameHudNames::LOOSE_RESTART_BUTTON);
    GameObject* menu = UiText::FindInChildren(screen, GameHudNames::LOOSE_MENU_BUTTON);
    ASSERT_TRUE(restart && menu);
    EXPECT_NE(restart->GetComponent<Image>()->color, menu->GetComponent<Image>()->color);
}

TEST(PlayTimeText, ReadsAsMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut off, so 59.9 stays at 59 seconds. Hours appear once there are any: 3725 =
    // 3600 + 2 * 60 + 5 gives 1:02:05, with the minutes padded to two digits. A negative time
    // reads as zero.
    for (const Case& c : std::vector<Case>{{0.0f, "0:00"},
                                           {59.9f, "0:59"},
                                           {61.0f, "1:01"},
                                           {600.0f, "10:00"},
                                           {3725.0f, "1:02:05"},
                                           {-3.0f, "0:00"}})
        EXPECT_EQ(PlayTimeText(c.seconds), c.text) << c.seconds;
}

TEST(UiTextFormat, FillsNumberedPlacesAndPicksTheLivesWord) {
    // The list holds two replacements, so {2} has nothing to fill it and stays as written, while
    // {0} is filled in both places.
    EXPECT_EQ(UiText::Format("{0} of {1}, {0} again, {2} kept", {"a", "b"}), "a of b, a again, {2} kept");
    EXPECT_EQ(UiText::Format("{0}", {"{0}{0}"}), "{0}{0}") << "a replacement is not replaced again";

    TestServices services("ru");
    // The forms' own names serve as the words, so the result tells directly which form was picked.
    services.GetLocalisation().SetTable("ru",
                                        {{"life_one", "one"}, {"life_few", "few"}, {"life_many", "many"}});
    struct Case {
        int count;
        const char* word;
    };
    // In Russian the last digit decides, except for 11 to 14: 21 ends in 1 and takes "one", 24
    // ends in 4 and takes "few", but 11, 12 and 14 take "many" in spite of their last digits.
    for (const Case& c : std::vector<Case>{{1, "one"},
                                           {21, "one"},
                                           {11, "many"},
                                           {2, "few"},
                                           {4, "few"},
                                           {12, "many"},
                                           {14, "many"},
                                           {24, "few"},
                                           {5, "many"},
                                           {10, "many"}})
        EXPECT_EQ(UiText::LivesWord(c.count), c.word) << c.count;

    // Each language picks its own form: "21 lives" in English, "22 życia" but "25 żyć" in Polish,
    // "0 vie" in French, one form in Japanese.
    struct LanguageCase {
        const char* language;
        int count;
        const char* word;
    };
    // Polish keeps "one" for 1 alone, so 21 takes "many" where Russian takes "one". Japanese uses
    // its single form through the life_many entry, even for 1.
    for (const LanguageCase& c : std::vector<LanguageCase>{{"en", 1, "one"},
                                                           {"en", 21, "many"},
                                                           {"en", 0, "many"},
                                                           {"pl", 1, "one"},
                                                           {"pl", 22, "few"},
                                                           {"pl", 21, "many"},
                                                           {"pl", 12, "many"},
                                                           {"fr", 0, "one"},
                                                           {"fr", 2, "many"},
                                                           {"ja", 1, "many"},
                                                           {"de", 1, "one"}}) {
        services.GetLocalisation().SetLanguage(c.language);
        // The table is set for the language just chosen, so each case finds its three words
        // whatever the language.
        services.GetLocalisation().SetTable(
            c.language, {{"life_one", "one"}, {"life_few", "few"}, {"life_many", "many"}});
        EXPECT_EQ(UiText::LivesWord(c.count), c.word) << c.language << " " << c.count;
    }
}

}  // namespace
}  // namespace pellora::scenetest
