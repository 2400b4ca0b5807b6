/*
 * Runs the menu's level selection in a headless scene: a test stores progress, opens the panel
 * through the menu buttons, presses a level and looks at the button states, sounds, notices and
 * the active scene. Progress has to be stored before the panel is shown, because the panel reads
 * it then. Campaign levels are numbered 1 to 100, survival levels from 1001, and a survival button
 * shows its number less 1000. Later tests leave the menu out and build a single row or button from
 * its template.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "content/menu/MenuScene.h"
#include "content/ui/GameHud.h"
#include "game/GameController.h"
#include "menu/LevelButtonController.h"
#include "menu/LevelButtonsBlockController.h"
#include "menu/MenuSceneFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollList.h"
#include "support/BrokenLevelAssets.h"
#include "ui/NoticeLine.h"
#include "vocabulary/GameSession.h"

namespace pellora::menutest {
namespace {

namespace Names = MenuSceneNames;

class LevelSelection : public MenuSceneTest {
public:
    // Opens the menu and the selection in the mode.
    void OpenSelection(int32_t mode) {
        OpenMenu();
        // Any mode other than survival opens the campaign. The survival button needs stars, so
        // tests of that mode call GiveStars first.
        Press(mode == SelectLevelController::SURVIVAL_MODE ? Names::SURVIVAL_BUTTON : Names::START_BUTTON);
        runner->Frames(1);
    }
    ScrollList* List() const { return scene->Find(Names::LEVEL_LIST)->GetComponent<ScrollList>(); }
    // Scrolls the list to the row of the level's button.
    void ShowLevel(int level) {
        // The list scrolls by item, and world headers are items too: campaign level 9 is in item
        // 3, after the first header and the rows 1 to 4 and 5 to 8. Rows are reused while
        // scrolling, so a distant level may have no button until this is done.
        List()->ScrollToItem(Selection()->ItemOfLevel(level));
        runner->Frames(1);
    }
    std::string NumberOf(int level) const {
        // A missing button or number gives "(none)", so a test fails with a readable difference
        // instead of following a null pointer.
        GameObject* button = scene->Find(Names::LevelButton(level));
        GameObject* number = button ? UiText::FindInChildren(*button, "NumberText") : nullptr;
        return number ? number->GetComponent<Text>()->text : "(none)";
    }
    std::vector<std::string> ClipsPlayed() const {
        std::vector<std::string> clips;
        for (const AudioPlay& play : scene->Module<Audio>().plays()) clips.push_back(play.clip);
        return clips;
    }
    std::string ShownNotice() const {
        NoticeLine* notice = NoticeLine::Find(*scene);
        return notice ? notice->ShownText() : std::string();
    }
};

// Nothing is finished, so level 1 is open and level 2 waits for it. The total of 300 is three
// stars for each of 100 levels.
TEST_F(LevelSelection, AFreshPlayerHasTheFirstCampaignLevelOpen) {
    OpenSelection(SelectLevelController::CAMPAIGN_MODE);
    EXPECT_EQ(TextOf(Names::TOTAL_STARS_TEXT), "0 / 300");
    EXPECT_FALSE(Shown(Names::TOTAL_SKULLS_TEXT));
    // Five worlds, each a header row with its name and then five rows of four levels.
    EXPECT_EQ(List()->count(), 30);
    EXPECT_EQ(TextOf("LevelsText"), "Levels");
    EXPECT_EQ(TextOf("WorldHeader"), "Green Vale");
    EXPECT_EQ(StateOf(1), "Unlocked");
    EXPECT_EQ(StateOf(2), "LockedByProgress");
    EXPECT_EQ(NumberOf(2), "2");
}

TEST_F(LevelSelection, AFreshSurvivorHasTheFirstSurvivalLevelOpen) {
    GiveStars(100);  // for the survival button; no survival level is finished
    OpenSelection(SelectLevelController::SURVIVAL_MODE);
    EXPECT_EQ(TextOf(Names::TOTAL_SKULLS_TEXT), "0");
    EXPECT_FALSE(Shown(Names::TOTAL_STARS_TEXT));
    EXPECT_EQ(List()->count(), 10);  // a header and a row of four for each world
    EXPECT_EQ(TextOf("LevelsText"), "Survival");
    EXPECT_EQ(StateOf(1001), "UnlockedSurvival");
    EXPECT_EQ(NumberOf(1001), "1");
    GameObject* waves = UiText::FindInChildren(*scene->Find(Names::LevelButton(1001)), "WavesNumber");
    EXPECT_EQ(waves->GetComponent<Text>()->text, "0");
    EXPECT_EQ(StateOf(1002), "LockedByProgress");
    EXPECT_EQ(NumberOf(1002), "2");
}

// A survival record's best medal stands in the button's corner; a record short of wave 10 has none.
TEST_F(LevelSelection, ASurvivalButtonShowsItsRecordsMedal) {
    GiveStars(100);
    GameData::SetData(DataKey::LevelFinishedSurvival, 1002);
    // The middle argument is the level and the last one its number of waves: 25 earns silver,
    // while 9 stays just under the first medal.
    GameData::SetData(DataKey::SurvivalLevelWaves, 1001, 25);
    GameData::SetData(DataKey::SurvivalLevelWaves, 1002, 9);
    OpenSelection(SelectLevelController::SURVIVAL_MODE);
    // Returns null for a hidden icon as well as for a missing one, so both count as no medal.
    auto medal = [&](int level) {
        GameObject* icon = UiText::FindInChildren(*scene->Find(Names::LevelButton(level)), "MedalIcon");
        return icon && icon->activeInHierarchy() ? icon->GetComponent<Image>() : nullptr;
    };
    ASSERT_NE(medal(1001), nullptr);
    EXPECT_EQ(medal(1001)->color, Color::Hex(0xd9dde3)) << "silver";
    EXPECT_EQ(medal(1002), nullptr);
}

struct OpenCase {
    int32_t finished;
    int level;
    std::string state;
};

class CampaignProgress : public LevelSelection, public ::testing::WithParamInterface<OpenCase> {};

// A level is open when it is at most one above the last finished one: with 7 finished, 8 is open
// and 9 is locked. The list is scrolled first because the row of a level such as 100 is far from
// the top.
TEST_P(CampaignProgress, LevelsUpToTheOneAfterTheLastFinishedAreOpen) {
    GameData::SetData(DataKey::LevelFinished, GetParam().finished);
    OpenSelection(SelectLevelController::CAMPAIGN_MODE);
    ShowLevel(GetParam().level);
    EXPECT_EQ(StateOf(GetParam().level), GetParam().state);
}

// The pair 98 and 100 tests the end of the campaign: 99 comes next, so 100 stays locked. With the
// largest int32_t stored, one more does not fit the type, and a wrapped negative value would lock
// every level.
INSTANTIATE_TEST_SUITE_P(Levels, CampaignProgress,
                         ::testing::Values(OpenCase{7, 1, "Unlocked"}, OpenCase{7, 8, "Unlocked"},
                                           OpenCase{7, 9, "LockedByProgress"},
                                           OpenCase{7, 40, "LockedByProgress"}, OpenCase{99, 100, "Unlocked"},
                                           OpenCase{100, 97, "Unlocked"},
                                           OpenCase{98, 100, "LockedByProgress"},
                                           // a hand-edited store: the next level after it does not wrap round
                                           OpenCase{std::numeric_limits<int32_t>::max(), 1, "Unlocked"},
                                           OpenCase{std::numeric_limits<int32_t>::max(), 100, "Unlocked"}));

TEST_F(LevelSelection, ALockedLevelPlaysTheFailSoundAndStaysInTheMenu) {
    GameData::SetData(DataKey::LevelFinished, 7);
    OpenSelection(SelectLevelController::CAMPAIGN_MODE);
    // Drops the sounds made on the way here, so that what is found later comes from the press on
    // the locked button.
    scene->Module<Audio>().ClearPlays();
    const int32_t before = Session().selectedLevel;
    ShowLevel(9);
    Press(Names::LevelButton(9));
    // Starting a level goes through the fader and takes a while, so the scene is checked only
    // after some time has passed.
    runner->Seconds(1.5);
    EXPECT_EQ(scene->activeSceneIndex(), MENU_SCENE_INDEX);
    EXPECT_EQ(Session().selectedLevel, before);
    const auto clips = ClipsPlayed();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "click_fail"), clips.end());
}

TEST_F(LevelSelection, ALevelWithProblemsIsNotStartedAndANoticeSaysWhy) {
    test::BrokenLevelAssets assets(3);
    // Level 3 is well inside the open range, so progress cannot be what stops it.
    GameData::SetData(DataKey::LevelFinished, 7);
    OpenSelection(SelectLevelController::CAMPAIGN_MODE);
    scene->Module<Audio>().ClearPlays();
    const int32_t before = scene->Module<GameSession>().selectedLevel;
    LogCapture log;
    Press(Names::LevelButton(3));
    runner->Seconds(1.5);

    EXPECT_EQ(scene->activeSceneIndex(), MENU_SCENE_INDEX);
    EXPECT_EQ(scene->Module<GameSession>().selectedLevel, before);
    EXPECT_TRUE(Selection()->gameObject().activeInHierarchy()) << "the selection stays";
    const auto clips = ClipsPlayed();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "click_fail"), clips.end());
    EXPECT_EQ(std::find(clips.begin(), clips.end(), "click"), clips.end());
    // The log gives the whole path of the file, while the notice gets by with the file name.
    EXPECT_TRUE(
        log.Contains("level 3: " + assets.File().string() + ": no end point: one cell must have code 20"));
    NoticeLine* notice = NoticeLine::Find(*scene);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->ShownText().rfind(
                  "Level 3 cannot be played: 3.json: no end point: one cell must have code 20", 0),
              0u)
        << notice->ShownText();

    // The levels beside it still start.
    Press(Names::LevelButton(4));
    EXPECT_TRUE(runner->Until([&] { return scene->activeSceneIndex() == GAME_SCENE_INDEX; }, 120));
}

TEST_F(LevelSelection, ALockedLevelSaysWhichLevelToFinishFirst) {
    // Setting the table here fixes the wording the test compares with; {0} takes the level number.
    services.GetLocalisation().SetTable("en", {{"toast_finish_level", "Finish level {0} first"}});
    GameData::SetData(DataKey::LevelFinished, 7);
    GameData::SetData(DataKey::LevelFinishedSurvival, 1002);
    GiveStars(120);
    struct Case {
        int32_t mode;
        int level;
        const char* notice;
    };
    // The notice names the level directly before the pressed one, not the next one the player can
    // win: with 7 finished, level 12 asks for 11 and not 8. Survival numbers are shown without the
    // 1000, so 1004 asks for 3.
    for (const Case& c :
         std::vector<Case>{{SelectLevelController::CAMPAIGN_MODE, 9, "Finish level 8 first"},
                           {SelectLevelController::CAMPAIGN_MODE, 12, "Finish level 11 first"},
                           {SelectLevelController::SURVIVAL_MODE, 1004, "Finish level 3 first"}}) {
        SCOPED_TRACE(c.level);
        OpenSelection(c.mode);
        ShowLevel(c.level);
        Press(Names::LevelButton(c.level));
        EXPECT_EQ(ShownNotice(), c.notice) << "a notice is shown";
        runner->Seconds(NoticeLine::SHORT_SECONDS + 0.1);
        EXPECT_EQ(ShownNotice(), "") << "and goes away by itself";
        Press(Names::BACK_BUTTON);
    }
    // An open level starts without a word.
    OpenSelection(SelectLevelController::CAMPAIGN_MODE);
    Press(Names::LevelButton(8));
    EXPECT_EQ(ShownNotice(), "");
}

struct StartCase {
    int32_t mode;
    int level;
};

class StartingALevel : public LevelSelection, public ::testing::WithParamInterface<StartCase> {};

// The session is checked right after the press, before the scene changes, and must hold the
// internal number: 1003 and not the 3 written on the button.
TEST_P(StartingALevel, HandsTheInternalNumberToTheGameSceneAndLoadsIt) {
    GameData::SetData(DataKey::LevelFinished, 7);
    GameData::SetData(DataKey::LevelFinishedSurvival, 1002);
    GiveStars(120);
    OpenSelection(GetParam().mode);
    scene->Module<Audio>().ClearPlays();
    Press(Names::LevelButton(GetParam().level));
    EXPECT_EQ(Session().selectedLevel, GetParam().level);
    const auto clips = ClipsPlayed();
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(scene->Module<Audio>().plays().front().clip, "click");
    ASSERT_TRUE(runner->Until([&] { return scene->activeSceneIndex() == GAME_SCENE_INDEX; }, 120))
        << "the fader loads the game scene";
    runner->Frames(1);
    ASSERT_NE(scene->FindObjectOfType<GameController>(), nullptr);
}

// Both are the last open level of their mode, one above the finished 7 and 1002.
INSTANTIATE_TEST_SUITE_P(Levels, StartingALevel,
                         ::testing::Values(StartCase{SelectLevelController::CAMPAIGN_MODE, 8},
                                           StartCase{SelectLevelController::SURVIVAL_MODE, 1003}));

// Stars are stored per level: 2 for level 3 and 3 for level 4 make the total of 5. Level 1 counts
// as finished but has no stars stored, which makes it the sample for an empty star.
TEST_F(LevelSelection, StarsOfALevelAreColouredByWhatWasEarned) {
    GameData::SetData(DataKey::LevelFinished, 5);
    GameData::SetData(DataKey::LevelStars, 3, 2);
    GameData::SetData(DataKey::LevelStars, 4, 3);
    OpenSelection(SelectLevelController::CAMPAIGN_MODE);
    EXPECT_EQ(TextOf(Names::TOTAL_STARS_TEXT), "5 / 300");
    const auto colourOf = [&](int level, int star) {
        GameObject* button = scene->Find(Names::LevelButton(level));
        return UiText::FindInChildren(*button, "StarIcon" + std::to_string(star))
            ->GetComponent<Image>()
            ->color;
    };
    const Color full = colourOf(4, 1);
    const Color empty = colourOf(1, 1);
    // Without this check the comparisons below would also pass if all stars had the same colour.
    EXPECT_NE(full, empty);
    EXPECT_EQ(colourOf(3, 1), full);
    EXPECT_EQ(colourOf(3, 2), full);
    EXPECT_EQ(colourOf(3, 3), empty);
    EXPECT_EQ(colourOf(4, 3), full);
}

// Progress changes while the panel is hidden, and the new values are expected afterwards, so the
// panel may not keep what it read the first time. The check before leaving proves that level 2
// really changes state.
TEST_F(LevelSelection, ShowingThePanelAgainReadsTheProgressAgain) {
    OpenSelection(SelectLevelController::CAMPAIGN_MODE);
    ASSERT_EQ(StateOf(2), "LockedByProgress");
    Press(Names::BACK_BUTTON);
    // As if level 1 had been won meanwhile.
    GameData::SetData(DataKey::LevelFinished, 1);
    GameData::SetData(DataKey::LevelStars, 1, 3);
    Press(Names::START_BUTTON);
    EXPECT_EQ(StateOf(2), "Unlocked");
    EXPECT_EQ(TextOf(Names::TOTAL_STARS_TEXT), "3 / 300");
}

// The jumps go down, to the end, back to the top and to the middle, so reused rows get levels far
// apart. With 30 finished, 31 is the last open level, and the row of 29 to 32 mixes both states.
TEST_F(LevelSelection, RowsReusedWhileScrollingShowOnlyTheirNewLevel) {
    GameData::SetData(DataKey::LevelFinished, 30);
    OpenSelection(SelectLevelController::CAMPAIGN_MODE);
    // Each world is a header item and then five rows.
    for (int item : {8, 29, 0, 14}) {
        List()->ScrollToItem(item);
        runner->Frames(1);
        for (int index : List()->VisibleItems()) {
            if (index % 6 == 0) continue;  // a world's name
            // Six items make a world, and the headers are taken out of the count: item 8 gives 8 /
            // 6 * 5 + 8 % 6 - 1 = 6, the seventh row, which holds levels 25 to 28.
            const int row = index / 6 * 5 + index % 6 - 1;
            for (int k = 1; k <= LEVEL_BUTTONS_PER_ROW; ++k) {
                const int level = row * LEVEL_BUTTONS_PER_ROW + k;
                EXPECT_EQ(StateOf(level), level <= 31 ? "Unlocked" : "LockedByProgress") << "level " << level;
            }
        }
    }
}

// --- one row on its own ---------------------------------------------------------------------------------

struct RowCase {
    // 1 stands for the campaign and 2 for survival.
    int32_t type;
    int32_t index;
    int32_t buttonsPerRow;
    std::vector<std::string> shown;  // numbers on the buttons
    std::vector<int> levels;         // internal numbers handed to the callback
};

class Row : public MenuSceneTest, public ::testing::WithParamInterface<RowCase> {};

// Works on one row without the list. The templates are registered before the row's template is
// looked up, and the button count is set before SetupBlock because the row's first level depends
// on it.
TEST_P(Row, HoldsItsLevelsAndHandsOnTheirInternalNumbers) {
    GameData::SetData(DataKey::LevelFinished, 100);
    GameData::SetData(DataKey::LevelFinishedSurvival, 1020);
    RegisterMenuScene();
    scene = std::make_unique<Scene>();
    runner = std::make_unique<HeadlessRunner>(*scene);
    input = std::make_unique<InputDriver>(*scene, *runner);
    GameObject* object = scene->Instantiate(*Templates::Find(MenuTemplateNames::LEVEL_BUTTONS_BLOCK));
    auto* row = object->GetComponent<LevelButtonsBlockController>();
    row->SetButtonsCount(GetParam().buttonsPerRow);
    std::vector<int> pressed;
    row->SetupBlock(GetParam().type, GetParam().index, [&](int32_t level) { pressed.push_back(level); });

    std::vector<std::string> shown;
    for (LevelButtonController* button : row->GetButtons()) {
        shown.push_back(
            UiText::FindInChildren(button->gameObject(), "NumberText")->GetComponent<Text>()->text);
        // Invokes the click directly, with no pointer or frame in between, so pressed is complete
        // when the loop ends.
        button->GetButton()->onClick.Invoke();
    }
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_EQ(pressed, GetParam().levels);
}

// The first number of a row is index times buttons plus one: 24 * 4 + 1 = 97, and 20 * 5 + 1 =
// 101. Survival hands on 1000 more than it shows. The last case shows that a row passes on numbers
// above 100 as well; refusing them is left to SelectLevelController.
INSTANTIATE_TEST_SUITE_P(
    Rows, Row,
    ::testing::Values(RowCase{1, 24, 4, {"97", "98", "99", "100"}, {97, 98, 99, 100}},
                      RowCase{2, 4, 4, {"17", "18", "19", "20"}, {1017, 1018, 1019, 1020}},
                      RowCase{1, 0, 4, {"1", "2", "3", "4"}, {1, 2, 3, 4}},
                      RowCase{1, 20, 5, {"101", "102", "103", "104", "105"}, {101, 102, 103, 104, 105}}));

TEST_F(LevelSelection, LevelsBeyondTheMadeOnesAreNotDevelopedAndNeverStart) {
    // Five to a row, the last campaign row runs past level 100.
    GameData::SetData(DataKey::LevelFinished, 100);
    RegisterMenuScene();
    scene = std::make_unique<Scene>();
    runner = std::make_unique<HeadlessRunner>(*scene);
    input = std::make_unique<InputDriver>(*scene, *runner);
    GameObject* object = scene->Instantiate(*Templates::Find(MenuTemplateNames::LEVEL_BUTTONS_BLOCK));
    auto* row = object->GetComponent<LevelButtonsBlockController>();
    row->SetButtonsCount(5);
    row->SetupBlock(1, 20, [](int32_t) {});
    const auto buttons = row->GetButtons();
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_TRUE(UiText::FindInChildren(buttons[0]->gameObject(), "LockedByDevelop")->activeSelf());
    EXPECT_FALSE(UiText::FindInChildren(buttons[0]->gameObject(), "Unlocked")->activeSelf());

    // Everything finished: 101 passes the progress check, yet there is no such level to play.
    GameObject* panel = scene->CreateGameObject("Panel");
    auto* selection = panel->AddComponent<SelectLevelController>();
    selection->Mode = SelectLevelController::CAMPAIGN_MODE;
    // A known value to start from, so a change made by LevelButton would be noticed.
    Session().selectedLevel = 50;
    // Calls the handler itself, so what is tested is its own refusal and not a button that cannot
    // be pressed.
    selection->LevelButton(101);
    runner->Frames(60);
    EXPECT_EQ(Session().selectedLevel, 50);
    // This scene was built by hand and no numbered scene was loaded into it, so the index is still
    // -1 if nothing was started.
    EXPECT_EQ(scene->activeSceneIndex(), -1);
}

// The button goes through five states in turn, and after each step only the latest may be visible.
TEST_F(LevelSelection, AReusedButtonShowsOnlyTheStateOfItsNewLevel) {
    RegisterMenuScene();
    scene = std::make_unique<Scene>();
    GameObject* object = scene->Instantiate(*Templates::Find(MenuTemplateNames::LEVEL_BUTTON));
    auto* button = object->GetComponent<LevelButtonController>();
    // Joins the names of all the state children that are switched on, so a leftover shows up as
    // "Unlocked,LockedByStars" and fails the comparison.
    const auto state = [&] {
        std::string out;
        for (const char* child :
             {"Unlocked", "UnlockedSurvival", "LockedByStars", "LockedByProgress", "LockedByDevelop"})
            if (UiText::FindInChildren(*object, child)->activeSelf())
                out += out.empty() ? child : std::string(",") + child;
        return out;
    };
    button->Lock(5, 12, LevelButtonController::LOCKED_BY_STARS);
    EXPECT_EQ(state(), "LockedByStars");
    EXPECT_EQ(UiText::FindInChildren(*object, "StarsNeededText")->GetComponent<Text>()->text, "12");
    // The last argument picks the mode: 2 shows 41 as waves, while 1 further down gives the
    // campaign state.
    button->Unlock(3, 41, 2);
    EXPECT_EQ(state(), "UnlockedSurvival");
    EXPECT_EQ(UiText::FindInChildren(*object, "WavesNumber")->GetComponent<Text>()->text, "41");
    button->Lock(104, 0, LevelButtonController::LOCKED_BY_DEVELOP);
    EXPECT_EQ(state(), "LockedByDevelop");
    button->Unlock(7, 1, 1);
    EXPECT_EQ(state(), "Unlocked");
    button->Lock(9, 0, LevelButtonController::LOCKED_BY_PROGRESS);
    EXPECT_EQ(state(), "LockedByProgress");
    EXPECT_EQ(UiText::FindInChildren(*object, "NumberText")->GetComponent<Text>()->text, "9");
}

TEST_F(LevelSelection, SelectionAndFlagFollowTheButton) {
    RegisterMenuScene();
    scene = std::make_unique<Scene>();
    GameObject* object = scene->Instantiate(*Templates::Find(MenuTemplateNames::LEVEL_BUTTON));
    auto* button = object->GetComponent<LevelButtonController>();
    Image* image = object->GetComponent<Image>();
    // Kept to prove that deselecting brings back the exact colour.
    const Color original = image->color;
    button->SetSelected(true);
    EXPECT_NE(image->color, original);
    button->SetSelected(false);
    EXPECT_EQ(image->color, original);

    GameObject* flag = UiText::FindInChildren(*object, "Flag");
    button->ShowFlag(0);
    EXPECT_TRUE(flag->activeSelf());
    EXPECT_EQ(UiText::FindInChildren(*flag, "FlagText")->GetComponent<Text>()->text, "-");
    EXPECT_EQ(UiText::FindInChildren(*flag, "FlagImage")->GetComponent<Image>()->color, Color::White());
    // Set before ShowFlag is called again, so that the flag is expected in the disabled colour
    // instead of white.
    button->GetButton()->SetInteractable(false);
    button->ShowFlag(14);
    EXPECT_EQ(UiText::FindInChildren(*flag, "FlagText")->GetComponent<Text>()->text, "14");
    EXPECT_EQ(UiText::FindInChildren(*flag, "FlagImage")->GetComponent<Image>()->color,
              button->GetButton()->colors.disabledColor);
    button->HideFlag();
    EXPECT_FALSE(flag->activeSelf());
}

}  // namespace
}  // namespace pellora::menutest
