#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/menu/MenuScene.h"
#include "game/Constants.h"
#include "menu/MainMenuController.h"
#include "menu/MenuSceneFixture.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"

namespace pellora::menutest {
namespace {

namespace Names = MenuSceneNames;

// --- the survival lock --------------------------------------------------------------------------------

struct LockCase {
    int stars;
    bool open;
};

class SurvivalLock : public MenuSceneTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(SurvivalLock, OpensAtOneHundredStarsWithTheSurvivalWavesOnIt) {
    GiveStars(GetParam().stars);
    GameData::SetData(DataKey::SurvivalLevelWaves, 1001, 12);
    GameData::SetData(DataKey::SurvivalLevelWaves, 1004, 30);
    OpenMenu();
    EXPECT_EQ(TextOf(Names::STARS_TEXT), std::to_string(GetParam().stars));
    EXPECT_EQ(Shown(Names::SURVIVAL_BUTTON), GetParam().open);
    EXPECT_EQ(Shown(Names::SURVIVAL_LOCKED_BUTTON), !GetParam().open);
    if (GetParam().open) {
        EXPECT_EQ(TextOf(Names::SKULLS_TEXT), "42");
    }
}

INSTANTIATE_TEST_SUITE_P(Stars, SurvivalLock, ::testing::Values(LockCase{0, false}, LockCase{99, false},
                                                                 LockCase{100, true}, LockCase{300, true}));

using MainMenu = MenuSceneTest;

TEST_F(MainMenu, TheLockedNoticeStaysFiveSecondsAfterTheLastPress) {
    OpenMenu();
    ASSERT_FALSE(Shown(Names::SURVIVAL_LOCKED_NOTICE));
    Press(Names::SURVIVAL_LOCKED_BUTTON);
    EXPECT_TRUE(Shown(Names::SURVIVAL_LOCKED_NOTICE));
    EXPECT_FALSE(Selection()->gameObject().activeSelf()) << "the locked button opens nothing";

    ASSERT_TRUE(runner->GameSeconds(3.0));
    Press(Names::SURVIVAL_LOCKED_BUTTON);
    ASSERT_TRUE(runner->GameSeconds(4.6));  // 7.6 s after the first press
    EXPECT_TRUE(Shown(Names::SURVIVAL_LOCKED_NOTICE)) << "the second press restarted the five seconds";
    ASSERT_TRUE(runner->GameSeconds(0.5));
    EXPECT_FALSE(Shown(Names::SURVIVAL_LOCKED_NOTICE));
}

TEST_F(MainMenu, TheNoticeClosesWhenPressedAndWhenTheSelectionOpens) {
    OpenMenu();
    Press(Names::SURVIVAL_LOCKED_BUTTON);
    Press(Names::SURVIVAL_LOCKED_NOTICE);
    EXPECT_FALSE(Shown(Names::SURVIVAL_LOCKED_NOTICE));

    Press(Names::SURVIVAL_LOCKED_BUTTON);
    Press(Names::START_BUTTON);
    EXPECT_FALSE(Shown(Names::SURVIVAL_LOCKED_NOTICE));
    EXPECT_FALSE(Shown(Names::MAIN_MENU_PANEL));
    EXPECT_TRUE(Shown(Names::SELECT_LEVEL_PANEL));
    // Back on the main page before the old five seconds are up: the notice does not come back,
    // and no stale hide is waiting for a later press.
    Press(Names::BACK_BUTTON);
    EXPECT_FALSE(Shown(Names::SURVIVAL_LOCKED_NOTICE));
    EXPECT_FALSE(Menu()->IsInvoking(MainMenuController::DEACTIVATE_ERROR_PANEL));
}

// --- what the menu reads when it starts ---------------------------------------------------------------

TEST_F(MainMenu, ShowsTheVersionLine) {
    OpenMenu();
    EXPECT_EQ(TextOf(Names::VERSION_TEXT), "v." + Application::Version());
    EXPECT_NE(Application::Version(), "");
}

struct SoundCase {
    int soundOn;
    float volume;
};

class MenuSound : public MenuSceneTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(MenuSound, TheStoredSwitchSetsTheMasterVolume) {
    GameData::SetData(DataKey::SoundOn, GetParam().soundOn);
    OpenMenu();
    EXPECT_FLOAT_EQ(scene->Module<Audio>().masterVolume(), GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(Switch, MenuSound, ::testing::Values(SoundCase{1, 1.0f}, SoundCase{0, 0.0f}, SoundCase{7, 0.0f}));

TEST_F(MainMenu, TheSoundButtonSwitchesSoundOffAndOnAgain) {
    OpenMenu();
    Press(Names::SOUND_BUTTON);
    EXPECT_EQ(GameData::GetData(DataKey::SoundOn), 0);
    EXPECT_FLOAT_EQ(scene->Module<Audio>().masterVolume(), 0.0f);
    Press(Names::SOUND_BUTTON);
    EXPECT_EQ(GameData::GetData(DataKey::SoundOn), 1);
    EXPECT_FLOAT_EQ(scene->Module<Audio>().masterVolume(), 1.0f);
}

struct LanguageCase {
    const char* language;
    bool vk;
};

class CommunityButton : public MenuSceneTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(CommunityButton, FollowsThePlayersLanguage) {
    services.GetApplication().SetLanguage(GetParam().language);
    OpenMenu();
    EXPECT_EQ(Shown(Names::VK_BUTTON), GetParam().vk);
    EXPECT_EQ(Shown(Names::INSTAGRAM_BUTTON), !GetParam().vk);
}

INSTANTIATE_TEST_SUITE_P(Languages, CommunityButton,
                         ::testing::Values(LanguageCase{"ru", true}, LanguageCase{"en", false},
                                           LanguageCase{"de", false}));

// --- the way back from the game scene -------------------------------------------------------------------

struct ReopenCase {
    int32_t page;
    int32_t mode;
};

class ReopenSelection : public MenuSceneTest, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(ReopenSelection, OpensAtOnceInTheStoredModeAndConsumesTheFlag) {
    GiveStars(12);
    GameData::SetData(DataKey::SurvivalLevelWaves, 1002, 9);
    Session().shouldOpenLevelSelect = true;
    Session().levelSelectPage = GetParam().page;
    OpenMenu();
    EXPECT_FALSE(Session().shouldOpenLevelSelect);
    EXPECT_FALSE(Shown(Names::MAIN_MENU_PANEL));
    ASSERT_TRUE(Shown(Names::SELECT_LEVEL_PANEL));
    EXPECT_EQ(Selection()->Mode, GetParam().mode);
    const bool survival = GetParam().mode == SelectLevelController::SURVIVAL_MODE;
    EXPECT_EQ(Shown(Names::TOTAL_SKULLS_TEXT), survival);
    EXPECT_EQ(Shown(Names::TOTAL_STARS_TEXT), !survival);
    EXPECT_EQ(TextOf(survival ? Names::TOTAL_SKULLS_TEXT : Names::TOTAL_STARS_TEXT), survival ? "9" : "12 / 300");
    EXPECT_EQ(StateOf(survival ? 1001 : 1), survival ? "UnlockedSurvival" : "Unlocked");
}

// The game scene leaves page 0 behind until it first asks for a page; that reads as the campaign.
INSTANTIATE_TEST_SUITE_P(Pages, ReopenSelection,
                         ::testing::Values(ReopenCase{1, 1}, ReopenCase{2, 2}, ReopenCase{0, 1}));

TEST_F(MainMenu, WithoutTheFlagTheMainPageShows) {
    Session().levelSelectPage = 2;
    OpenMenu();
    EXPECT_TRUE(Shown(Names::MAIN_MENU_PANEL));
    EXPECT_FALSE(Shown(Names::SELECT_LEVEL_PANEL));
}

// --- the back key ------------------------------------------------------------------------------------------

TEST_F(MainMenu, BackKeyClosesTheSelectionFirstAndQuitsOnlyFromTheMainPage) {
    OpenMenu();
    Press(Names::START_BUTTON);
    PressKey("Escape");
    EXPECT_TRUE(Shown(Names::MAIN_MENU_PANEL));
    EXPECT_FALSE(Shown(Names::SELECT_LEVEL_PANEL));
    EXPECT_FALSE(services.GetApplication().QuitRequested()) << "one press closes the selection only";
    PressKey("Escape");
    EXPECT_TRUE(services.GetApplication().QuitRequested());
}

// --- outside pages ------------------------------------------------------------------------------------------

struct PageCase {
    std::string_view button;
    std::string url;
    std::string event;  // analytics event, or empty
};

class OutsidePage : public MenuSceneTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(OutsidePage, OpensOurOwnAddressAndReportsWhatWasAsked) {
    GameData::SetData(DataKey::LevelFinished, 17);
    services.GetApplication().SetLanguage(GetParam().button == Names::VK_BUTTON ? "ru" : "en");
    OpenMenu();
    LogCapture log;
    services.Analytics().Clear();
    Press(GetParam().button);
    EXPECT_TRUE(log.Contains("Opening " + GetParam().url));
    EXPECT_EQ(GetParam().url.rfind("https://pellora3.example.org/", 0), 0u);
    if (GetParam().event.empty()) {
        EXPECT_TRUE(services.Analytics().Events().empty());
    } else {
        ASSERT_EQ(services.Analytics().Events().size(), 1u);
        EXPECT_EQ(services.Analytics().Events()[0],
                  (AnalyticsEvent{AnalyticsEventKind::Custom, GetParam().event, {{"level_progress", 17}}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, OutsidePage,
    ::testing::Values(PageCase{Names::SHARE_BUTTON, std::string(Constants::ANDROID_APP_LINK), "share_clicked"},
                      PageCase{Names::RATE_US_BUTTON, std::string(Constants::ANDROID_APP_LINK), "rate_us_clicked"},
                      PageCase{Names::VK_BUTTON, std::string(Constants::VK_GROUP_LINK), ""},
                      PageCase{Names::INSTAGRAM_BUTTON, std::string(Constants::INSTAGRAM_LINK), ""},
                      PageCase{Names::SOUNDTRACK_BUTTON, std::string(Constants::SOUNDCLOUD_LINK), ""},
                      PageCase{"MoreGameButton2", std::string(MainMenuController::OTHER_GAME_LINKS[1]), ""}));

TEST_F(MainMenu, ShareLogsTheTextASheetWouldCarry) {
    OpenMenu();
    LogCapture log;
    Press(Names::SHARE_BUTTON);
    EXPECT_TRUE(log.Contains("Share \"Pellora 3\": Pellora 3. Android: " + std::string(Constants::ANDROID_APP_LINK) +
                             " and iOS: "));
}

// --- the prompts -----------------------------------------------------------------------------------------------

struct PromptCase {
    std::string_view templateName;
    std::string_view object;
    std::string_view button;
    std::vector<AnalyticsEvent> events;
    std::string opened;  // empty: no page
};

class Prompt : public MenuSceneTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(Prompt, AnswersGoToAnalyticsAndThePromptLeaves) {
    GameData::SetData(DataKey::LevelFinished, 25);
    OpenMenu();
    ASSERT_NE(scene->Instantiate(GetParam().templateName, {}), nullptr);
    runner->Frames(1);
    ASSERT_TRUE(Shown(GetParam().object));
    services.Analytics().Clear();
    LogCapture log;
    Press(GetParam().button);
    EXPECT_FALSE(Shown(GetParam().object));
    EXPECT_EQ(services.Analytics().Events(), GetParam().events);
    if (GetParam().opened.empty()) {
        EXPECT_FALSE(log.ContainsPrefix("Opening "));
    } else {
        EXPECT_TRUE(log.Contains("Opening " + GetParam().opened));
    }
}

const AnalyticsEvent RATE_YES{AnalyticsEventKind::Custom, "developer_rate_us_done", {{"success", true}}};
const AnalyticsEvent RATE_NO{AnalyticsEventKind::Custom, "developer_rate_us_done", {{"success", false}}};
const AnalyticsEvent RATE_CLICK{AnalyticsEventKind::Custom, "rate_us_clicked", {{"level_progress", 25}}};
const AnalyticsEvent JOIN_YES{AnalyticsEventKind::Custom, "developer_community_done", {{"success", true}}};
const AnalyticsEvent JOIN_NO{AnalyticsEventKind::Custom, "developer_community_done", {{"success", false}}};

INSTANTIATE_TEST_SUITE_P(
    Answers, Prompt,
    ::testing::Values(PromptCase{MenuTemplateNames::RATE_US_SCREEN, Names::RATE_US_SCREEN, Names::RATE_US_NOW_BUTTON,
                                 {RATE_YES, RATE_CLICK}, std::string(Constants::ANDROID_APP_LINK)},
                      PromptCase{MenuTemplateNames::RATE_US_SCREEN, Names::RATE_US_SCREEN,
                                 Names::RATE_US_LATER_BUTTON, {RATE_NO}, ""},
                      PromptCase{MenuTemplateNames::COMMUNITY_SCREEN, Names::COMMUNITY_SCREEN,
                                 Names::COMMUNITY_GO_BUTTON, {JOIN_YES}, std::string(Constants::VK_GROUP_LINK)},
                      PromptCase{MenuTemplateNames::COMMUNITY_SCREEN, Names::COMMUNITY_SCREEN,
                                 Names::COMMUNITY_LATER_BUTTON, {JOIN_NO}, ""}));

}  // namespace
}  // namespace pellora::menutest
