/*
 * Drives the main menu scene through its buttons, keys and stored data, and checks what the player
 * would then see and what is saved, logged or reported. The tests share one path: write stored
 * data or session fields, call OpenMenu, act through Press or PressKey, then read the scene and
 * services back. That order matters because the menu takes in stars, sound, language and the
 * reopen flag as it starts. Parameterised fixtures run one body over a table of cases, and the
 * other tests use the MainMenu alias. The clipboard and share sheet fakes are locals, so each is
 * detached before its test returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/menu/MenuScene.h"
#include "content/ui/SettingsPanel.h"
#include "menu/MainMenuController.h"
#include "menu/MenuSceneFixture.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/services/Application.h"
#include "platform/services/Clipboard.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/SettingsPanelController.h"
#include "ui/UiText.h"
#include "vocabulary/Constants.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora::menutest {
namespace {

namespace Names = MenuSceneNames;

// --- the survival lock --------------------------------------------------------------------------------

struct LockCase {
    // The star count goes into the stored data before the menu opens; open is the state the
    // survival button must then have.
    int stars;
    bool open;
};

// MenuSceneTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class SurvivalLock : public MenuSceneTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(SurvivalLock, OpensAtOneHundredStarsWithTheSurvivalWavesOnIt) {
    GiveStars(GetParam().stars);
    // Two survival levels hold 12 and 30 waves, and the skull text must show their sum, 42. The
    // waves are stored in the locked cases too, so the star count alone decides whether the lock
    // opens.
    GameData::SetData(DataKey::SurvivalLevelWaves, 1001, 12);
    GameData::SetData(DataKey::SurvivalLevelWaves, 1004, 30);
    OpenMenu();
    EXPECT_EQ(TextOf(Names::STARS_TEXT), std::to_string(GetParam().stars));
    EXPECT_EQ(Shown(Names::SURVIVAL_BUTTON), GetParam().open);
    // Exactly one of the two buttons may show, so both are checked: an open lock with its locked
    // twin still visible would fail here.
    EXPECT_EQ(Shown(Names::SURVIVAL_LOCKED_BUTTON), !GetParam().open);
    if (GetParam().open) {
        EXPECT_EQ(TextOf(Names::SKULLS_TEXT), "42");
    }
}

// 99 and 100 sit on either side of the threshold, which catches an off-by-one or a strict
// comparison. 0 is the empty store, and 300 shows that the lock stays open well past the limit.
INSTANTIATE_TEST_SUITE_P(Stars, SurvivalLock,
                         ::testing::Values(LockCase{0, false}, LockCase{99, false}, LockCase{100, true},
                                           LockCase{300, true}));

using MainMenu = MenuSceneTest;

TEST_F(MainMenu, TheLockedNoticeStaysFiveSecondsAfterTheLastPress) {
    OpenMenu();
    ASSERT_FALSE(Shown(Names::SURVIVAL_LOCKED_NOTICE));
    Press(Names::SURVIVAL_LOCKED_BUTTON);
    EXPECT_TRUE(Shown(Names::SURVIVAL_LOCKED_NOTICE));
    EXPECT_FALSE(Selection()->gameObject().activeSelf()) << "the locked button opens nothing";

    // With presses at 0 s and 3.0 s, the check at 7.6 s is past the first press's limit of 5.0 s
    // but before the second's at 8.0 s, so the notice must still be up. Half a second later, at
    // 8.1 s, it must be gone. A hide left over from the first press would fail the earlier check.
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
    // The notice is itself pressable, and pressing it closes it without waiting for the timer.
    Press(Names::SURVIVAL_LOCKED_NOTICE);
    EXPECT_FALSE(Shown(Names::SURVIVAL_LOCKED_NOTICE));

    Press(Names::SURVIVAL_LOCKED_BUTTON);
    // Start is pressed while the notice is still up, so opening the selection has to take the
    // notice down as well as swap the two pages.
    Press(Names::START_BUTTON);
    EXPECT_FALSE(Shown(Names::SURVIVAL_LOCKED_NOTICE));
    EXPECT_FALSE(Shown(Names::MAIN_MENU_PANEL));
    EXPECT_TRUE(Shown(Names::SELECT_LEVEL_PANEL));
    // Back on the main page before the old five seconds are up: the notice does not come back,
    // and no stale hide is waiting for a later press.
    Press(Names::BACK_BUTTON);
    EXPECT_FALSE(Shown(Names::SURVIVAL_LOCKED_NOTICE));
    // A hidden notice does not show whether its timed hide was cancelled, so the pending call is
    // asked for by name. Left running, it would cut short a notice opened by the next press.
    EXPECT_FALSE(Menu()->IsInvoking(MainMenuController::DEACTIVATE_ERROR_PANEL));
}

// --- what the menu reads when it starts ---------------------------------------------------------------

TEST_F(MainMenu, ShowsTheVersionLine) {
    OpenMenu();
    EXPECT_EQ(TextOf(Names::VERSION_TEXT), "v." + Application::Version());
    // Without this check an empty version would pass, since the line above would then compare "v."
    // with "v.".
    EXPECT_NE(Application::Version(), "");
}

struct SoundCase {
    // The raw stored integer, not a bool, so that a value other than 0 and 1 can be tried.
    int soundOn;
    float volume;
};

class MenuSound : public MenuSceneTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(MenuSound, TheStoredSwitchSetsTheMasterVolume) {
    // Stored before OpenMenu, because the test is about the volume the menu sets from the switch
    // while starting.
    GameData::SetData(DataKey::SoundOn, GetParam().soundOn);
    OpenMenu();
    EXPECT_FLOAT_EQ(scene->Module<Audio>().masterVolume(), GetParam().volume);
}

// The 7 shows that the switch is not read as "anything but zero is on": 1 gives full volume, while
// 7 is silent just like 0.
INSTANTIATE_TEST_SUITE_P(Switch, MenuSound,
                         ::testing::Values(SoundCase{1, 1.0f}, SoundCase{0, 0.0f}, SoundCase{7, 0.0f}));

// Nothing is stored first, so the test also relies on sound being on in a fresh store: the first
// press has to produce 0 and the second 1. Each press must change the stored switch and the live
// volume together.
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
    // The language code given to the application before the menu opens; vk tells which of the two
    // community buttons must show for it.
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

// German is there beside English to show that the Instagram button is the fallback for other
// languages and not tied to "en".
INSTANTIATE_TEST_SUITE_P(Languages, CommunityButton,
                         ::testing::Values(LanguageCase{"ru", true}, LanguageCase{"en", false},
                                           LanguageCase{"de", false}));

// --- the way back from the game scene -------------------------------------------------------------------

struct ReopenCase {
    // The page is what the session holds when the menu opens, and mode is what the selection must
    // turn it into. They differ for page 0, which must open mode 1.
    int32_t page;
    int32_t mode;
};

class ReopenSelection : public MenuSceneTest, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(ReopenSelection, OpensAtOnceInTheStoredModeAndConsumesTheFlag) {
    // The two totals differ on purpose, 12 stars against 9 survival waves, so the text checked
    // below tells which mode filled the header.
    GiveStars(12);
    GameData::SetData(DataKey::SurvivalLevelWaves, 1002, 9);
    Session().shouldOpenLevelSelect = true;
    Session().levelSelectPage = GetParam().page;
    OpenMenu();
    // The flag must be cleared on use, or the next visit to the menu would jump to the selection
    // again.
    EXPECT_FALSE(Session().shouldOpenLevelSelect);
    EXPECT_FALSE(Shown(Names::MAIN_MENU_PANEL));
    ASSERT_TRUE(Shown(Names::SELECT_LEVEL_PANEL));
    EXPECT_EQ(Selection()->Mode, GetParam().mode);
    const bool survival = GetParam().mode == SelectLevelController::SURVIVAL_MODE;
    EXPECT_EQ(Shown(Names::TOTAL_SKULLS_TEXT), survival);
    EXPECT_EQ(Shown(Names::TOTAL_STARS_TEXT), !survival);
    EXPECT_EQ(TextOf(survival ? Names::TOTAL_SKULLS_TEXT : Names::TOTAL_STARS_TEXT),
              survival ? "9" : "12 / 300");
    // Survival levels are numbered from 1001 and campaign levels from 1, so the first level of the
    // open mode is looked up under a different number in each, and its unlocked state has a
    // different name.
    EXPECT_EQ(StateOf(survival ? 1001 : 1), survival ? "UnlockedSurvival" : "Unlocked");
}

// The game scene leaves page 0 behind until it first asks for a page; that reads as the campaign.
INSTANTIATE_TEST_SUITE_P(Pages, ReopenSelection,
                         ::testing::Values(ReopenCase{1, 1}, ReopenCase{2, 2}, ReopenCase{0, 1}));

// The counterpart of ReopenSelection: a page number left in the session must not open the
// selection by itself, because the flag alone decides.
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
    // The selection is closed by now, so this second press reaches the main page, where the back
    // key asks the application to quit.
    PressKey("Escape");
    EXPECT_TRUE(services.GetApplication().QuitRequested());
}

TEST_F(MainMenu, BackKeyOnTheSettingsPageClosesThePageOnly) {
    for (const bool fromSelection : {false, true}) {
        SCOPED_TRACE(fromSelection ? "over the selection" : "over the main page");
        OpenMenu();
        if (fromSelection) Press(Names::START_BUTTON);
        Press(SettingsPanelNames::OPEN);
        ASSERT_TRUE(Shown(SettingsPanelNames::PANEL));
        PressKey("Escape");
        EXPECT_FALSE(Shown(SettingsPanelNames::PANEL));
        // Escape may close one layer only. Over the main page, a press that fell through the
        // settings page would show up here as a quit request; over the selection, it would show up
        // in the next check as a closed selection.
        EXPECT_FALSE(services.GetApplication().QuitRequested());
        EXPECT_EQ(Shown(Names::SELECT_LEVEL_PANEL), fromSelection) << "the page under it stays";
        EXPECT_EQ(Shown(Names::MAIN_MENU_PANEL), !fromSelection);
    }
}

// The selection's header and the settings button share the top of the screen; on a narrow screen
// the header is as wide as the screen, so nothing may sit under the button.
TEST_F(MainMenu, TheSelectionsHeaderIsClearOfTheSettingsButtonOnWideAndNarrowScreens) {
    // A missing object yields an empty rectangle, which could pass the overlap test unnoticed.
    // That is why the loop below first asserts that the settings button has a width and that each
    // header item is shown.
    const auto rectOf = [&](std::string_view name) {
        GameObject* o = scene->Find(name);
        return o ? o->GetComponent<RectTransform>()->GetScreenRect() : Rect{};
    };
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: one
    // spanning x 0 to 10 and one starting at x 10 fail the test 10 < 10.
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{540, 960}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" +
                     std::to_string(static_cast<int>(screen.y)));
        // Each screen size gets a fresh scene. Session() is called for its side effect: the scene
        // has just been dropped and is used on the next line, so this call must have built a new
        // one. The resolution is set before OpenMenu so that the menu opens at that size.
        input.reset();
        runner.reset();
        scene.reset();
        Session();
        scene->Module<Screen>().SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
        OpenMenu();
        Press(Names::START_BUTTON);
        ASSERT_TRUE(Shown(Names::SELECT_LEVEL_PANEL));
        const Rect settings = rectOf(SettingsPanelNames::OPEN);
        ASSERT_GT(settings.width, 0.0f);
        // A braced list in a range-for needs elements of one type, so the plain literal is wrapped
        // in a string_view like the name constants.
        for (std::string_view name : {Names::BACK_BUTTON, std::string_view("LevelsText"),
                                      Names::TOTAL_STARS_ICON, Names::TOTAL_STARS_TEXT}) {
            ASSERT_TRUE(Shown(name)) << name;
            const Rect r = rectOf(name);
            EXPECT_FALSE(overlap(r, settings)) << name << " " << r << " under the button " << settings;
            EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= screen.x && r.y + r.height <= screen.y)
                << name << " off the screen: " << r;
        }
        // A press on the total goes to the header, not to the button.
        auto hits = scene->Module<EventSystem>().RaycastAll(rectOf(Names::TOTAL_STARS_TEXT).center());
        // The whole stack of hits is searched, not just the front one, so the settings button may
        // not lie even beneath the total.
        for (const RaycastResult& hit : hits) EXPECT_NE(hit.gameObject->name(), SettingsPanelNames::OPEN);
    }
}

// The main page lies over the moving demo: its title, total and buttons stay on the screen, apart,
// and (all but the title) on the card that keeps them legible, on a wide screen and a phone's.
TEST_F(MainMenu, TheMainPageFitsTheScreenWithItsButtonsOnTheCard) {
    const auto rectOf = [&](std::string_view name) {
        GameObject* o = scene->Find(name);
        return o ? o->GetComponent<RectTransform>()->GetScreenRect() : Rect{};
    };
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // Edges may stick out by up to half a unit: with the outer edge at x = 100, an item at 99.5
    // still counts as inside. The width check rejects the empty rectangle rectOf gives for a
    // missing object, so a wrong name fails here instead of passing.
    const auto inside = [](const Rect& r, const Rect& outer) {
        return r.width > 0.0f && r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f &&
               r.x + r.width <= outer.x + outer.width + 0.5f &&
               r.y + r.height <= outer.y + outer.height + 0.5f;
    };
    // Two wide screens and one tall one, each with a new scene as in the header test, so no layout
    // carries over from the size before.
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{390, 844}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" +
                     std::to_string(static_cast<int>(screen.y)));
        input.reset();
        runner.reset();
        scene.reset();
        Session();
        scene->Module<Screen>().SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
        OpenMenu();
        const Rect whole{0.0f, 0.0f, screen.x, screen.y};
        const Rect card = rectOf(Names::MAIN_MENU_CARD);
        ASSERT_TRUE(Shown(Names::MAIN_MENU_CARD));
        EXPECT_TRUE(inside(card, whole)) << "the card " << card;
        // What must lie within the card. No stars are given in this test, so the survival entry is
        // the locked button. The names are held as strings because the list is copied and extended
        // below.
        const std::vector<std::string> onCard = {"StarsCounter",
                                                 std::string(Names::START_BUTTON),
                                                 std::string(Names::SURVIVAL_LOCKED_BUTTON),
                                                 std::string(Names::SHARE_BUTTON),
                                                 std::string(Names::RATE_US_BUTTON),
                                                 std::string(Names::INSTAGRAM_BUTTON),
                                                 std::string(Names::SOUNDTRACK_BUTTON),
                                                 std::string(Names::SOUND_BUTTON),
                                                 "MoreGamesRow"};
        for (const std::string& name : onCard)
            EXPECT_TRUE(inside(rectOf(name), card)) << name << " off the card";
        // The nine items on the card plus the title, the settings button and the version line make
        // twelve that must keep clear of each other. The card is left out, since its own items
        // overlap it by design.
        std::vector<std::string> apart = onCard;
        apart.push_back("TitleText");
        apart.push_back(std::string(SettingsPanelNames::OPEN));
        apart.push_back(std::string(Names::VERSION_TEXT));
        for (const std::string& name : apart)
            EXPECT_TRUE(inside(rectOf(name), whole)) << name << " off the screen";
        // Starting j after i compares each pair once and never an item with itself: twelve items
        // give 66 pairs.
        for (size_t i = 0; i < apart.size(); ++i)
            for (size_t j = i + 1; j < apart.size(); ++j)
                EXPECT_FALSE(overlap(rectOf(apart[i]), rectOf(apart[j]))) << apart[i] << " on " << apart[j];
        EXPECT_FALSE(overlap(rectOf("TitleText"), card)) << "the title stands above the card";
        // The card is a backing only: a press on Play still reaches Play.
        auto hits = scene->Module<EventSystem>().RaycastAll(rectOf(Names::START_BUTTON).center());
        // front() needs at least one hit, so an empty list has to stop the test here. The first
        // hit is the one that takes the press.
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().gameObject->name(), Names::START_BUTTON);
    }
}

// While the settings page is open, the button that opened it lies under the page's dim: drawn
// before it and out of reach of a press.
TEST_F(MainMenu, TheSettingsButtonLiesUnderTheOpenSettingsPage) {
    for (const bool fromSelection : {false, true}) {
        SCOPED_TRACE(fromSelection ? "over the selection" : "over the main page");
        OpenMenu();
        if (fromSelection) Press(Names::START_BUTTON);
        // The button's centre is taken before the page opens, and the raycast and the click below
        // both reuse that one point.
        const Vec2 at =
            scene->Find(SettingsPanelNames::OPEN)->GetComponent<RectTransform>()->GetScreenRect().center();
        Press(SettingsPanelNames::OPEN);
        ASSERT_TRUE(Shown(SettingsPanelNames::PANEL));

        EventSystem& events = scene->Module<EventSystem>();
        auto hits = events.RaycastAll(at);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().gameObject->name(), "Dim") << "the page's dim takes the press";
        // -1 means "not found in the draw list". The two ASSERT_GE checks below catch it, because
        // an absent button at -1 would otherwise pass as drawn before the dim.
        int button = -1;
        int dim = -1;
        const auto drawn = events.GraphicsInDrawOrder();
        for (size_t i = 0; i < drawn.size(); ++i) {
            const GameObject& o = drawn[i].graphic->gameObject();
            if (o.name() == SettingsPanelNames::OPEN) button = static_cast<int>(i);
            // The name alone is not enough: a "Dim" counts only when its direct parent is the
            // settings panel. The parent is tested first because an object at the root has none.
            if (o.name() == "Dim" && o.transform().parent() &&
                o.transform().parent()->gameObject().name() == SettingsPanelNames::PANEL)
                dim = static_cast<int>(i);
        }
        ASSERT_GE(button, 0);
        ASSERT_GE(dim, 0);
        // A lower index is drawn earlier and so lies beneath. The message is printed on failure,
        // so it describes the wrong state.
        EXPECT_LT(button, dim) << "the button is drawn over the dim";

        // A click there leaves the page open; its own button closes it.
        input->Click(at);
        runner->Frames(1);
        EXPECT_TRUE(Shown(SettingsPanelNames::PANEL));
        Press(SettingsPanelNames::CLOSE);
        EXPECT_FALSE(Shown(SettingsPanelNames::PANEL));
        EXPECT_EQ(Shown(Names::SELECT_LEVEL_PANEL), fromSelection);
    }
}

// On a tall screen the level list reaches the corner the version line sits in: the line is drawn
// under the selection's background, not over its level buttons.
TEST_F(MainMenu, TheVersionLineLiesUnderTheOpenSelection) {
    OpenMenu();
    Press(Names::START_BUTTON);
    ASSERT_TRUE(Shown(Names::SELECT_LEVEL_PANEL));
    // Both start at -1, so a graphic missing from the draw list fails the ASSERT_GE checks instead
    // of comparing as lowest.
    int version = -1, selection = -1;
    const auto drawn = scene->Module<EventSystem>().GraphicsInDrawOrder();
    for (size_t i = 0; i < drawn.size(); ++i) {
        const std::string& name = drawn[i].graphic->gameObject().name();
        if (name == Names::VERSION_TEXT) version = static_cast<int>(i);
        // The panel object carries a graphic of its own, its background, and that graphic's place
        // in the draw order is what is compared with the version line.
        if (name == Names::SELECT_LEVEL_PANEL) selection = static_cast<int>(i);
    }
    ASSERT_GE(version, 0);
    ASSERT_GE(selection, 0);
    EXPECT_LT(version, selection) << "the version line is drawn over the level list";
}

// --- outside pages
// ------------------------------------------------------------------------------------------

struct PageCase {
    // The button to press, the address that must appear in the log, and the event that must be
    // reported.
    std::string_view button;
    std::string url;
    std::string event;  // analytics event, or empty
};

class OutsidePage : public MenuSceneTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(OutsidePage, OpensOurOwnAddressAndReportsWhatWasAsked) {
    // The 17 must come back as level_progress in the reported event, which ties the event to the
    // stored progress.
    GameData::SetData(DataKey::LevelFinished, 17);
    // The VK button shows only when the language is "ru", so the language has to follow the button
    // under test.
    services.GetApplication().SetLanguage(GetParam().button == Names::VK_BUTTON ? "ru" : "en");
    OpenMenu();
    LogCapture log;
    // Cleared after the menu has opened, so that the counts below include only what the press
    // itself reports.
    services.Analytics().Clear();
    Press(GetParam().button);
    EXPECT_TRUE(log.Contains("Opening " + GetParam().url));
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // test that does not search the rest of the string.
    EXPECT_EQ(GetParam().url.rfind("https://pellora3.example.org/", 0), 0u);
    if (GetParam().event.empty()) {
        EXPECT_TRUE(services.Analytics().Events().empty());
    } else {
        ASSERT_EQ(services.Analytics().Events().size(), 1u);
        EXPECT_EQ(services.Analytics().Events()[0],
                  (AnalyticsEvent{AnalyticsEventKind::Custom, GetParam().event, {{"level_progress", 17}}}));
    }
}

// Of these five, only the rate button reports an event; the others must leave analytics empty.
// Button names count from 1 and the link array from 0, so MoreGameButton2 goes with entry 1.
INSTANTIATE_TEST_SUITE_P(
    Buttons, OutsidePage,
    ::testing::Values(PageCase{Names::RATE_US_BUTTON, std::string(Constants::ANDROID_APP_LINK),
                               "rate_us_clicked"},
                      PageCase{Names::VK_BUTTON, std::string(Constants::VK_GROUP_LINK), ""},
                      PageCase{Names::INSTAGRAM_BUTTON, std::string(Constants::INSTAGRAM_LINK), ""},
                      PageCase{Names::SOUNDTRACK_BUTTON, std::string(Constants::SOUNDCLOUD_LINK), ""},
                      PageCase{"MoreGameButton2", std::string(MainMenuController::OTHER_GAME_LINKS[1]), ""}));

// A clipboard that keeps what it was given, or refuses.
class FakeClipboard : public IClipboardBackend {
public:
    // A refusal leaves the text as it was and fills in the reason if the caller gave a place for
    // it. The parameter hides the member of the same name, hence this->text.
    bool SetText(std::string_view text, std::string* why) override {
        if (refuse) {
            if (why) *why = "no owner for the selection";
            return false;
        }
        this->text = std::string(text);
        return true;
    }
    // Switched on halfway through the share test, so one backend serves both the success and the
    // failure.
    bool refuse = false;
    std::string text;
};

TEST_F(MainMenu, ShareCopiesTheTextToTheClipboardAndSaysSo) {
    const std::string shareText =
        "Pellora 3. Android: " + std::string(Constants::ANDROID_APP_LINK) + " and iOS: ";
    GameData::SetData(DataKey::LevelFinished, 17);
    OpenMenu();
    FakeClipboard clipboard;
    // The module is handed the address of a local, so the test must take it away again before
    // returning.
    scene->Module<Clipboard>().SetBackend(&clipboard);
    LogCapture log;
    services.Analytics().Clear();
    Press(Names::SHARE_BUTTON);
    EXPECT_EQ(clipboard.text, shareText);
    EXPECT_TRUE(log.Contains("Share \"Pellora 3\": " + shareText));
    EXPECT_FALSE(log.ContainsPrefix("Opening ")) << "no page opens";
    ASSERT_EQ(services.Analytics().Events().size(), 1u);
    EXPECT_EQ(services.Analytics().Events()[0],
              (AnalyticsEvent{AnalyticsEventKind::Custom, "share_clicked", {{"level_progress", 17}}}));
    ASSERT_TRUE(Shown(Names::SHARE_NOTICE));
    GameObject* notice = scene->Find(Names::SHARE_NOTICE);
    EXPECT_EQ(notice->transform().Find("NoticeText")->gameObject().GetComponent<Text>()->text,
              "Link copied: paste it to share the game");
    // A tenth of a second past the notice's own duration, so the check does not fall on the very
    // moment it hides.
    runner->Seconds(MainMenuController::SHARE_NOTICE_SECONDS + 0.1);
    EXPECT_FALSE(Shown(Names::SHARE_NOTICE)) << "the notice goes by itself";

    // A clipboard that refuses: the notice says the link was not copied, and the log says why.
    clipboard.refuse = true;
    // Emptied first, so that an empty text after the press proves the refusal stored nothing, and
    // not merely that the old text is still there.
    clipboard.text.clear();
    Press(Names::SHARE_BUTTON);
    EXPECT_TRUE(clipboard.text.empty());
    EXPECT_TRUE(Shown(Names::SHARE_NOTICE));
    EXPECT_EQ(notice->transform().Find("NoticeText")->gameObject().GetComponent<Text>()->text,
              "The link could not be copied");
    // The end of the logged line is the reason the fake wrote into why, so this also checks that
    // the reason is passed on.
    EXPECT_TRUE(log.Contains(
        "The share text reached neither a share sheet nor the clipboard: no owner for the selection"));
    // The scene belongs to the fixture and outlives the fake, so the module must let go of the
    // pointer before the local is destroyed.
    scene->Module<Clipboard>().SetBackend(nullptr);
}

// A phone's share sheet, which answers frames later: shared, closed by the player, or refused.
struct FakeShareSheet : IClipboardBackend {
    // Plain copying always fails here, so a success notice can come only from the answer given
    // through Share.
    bool SetText(std::string_view, std::string* why) override {
        if (why) *why = "only the sheet";
        return false;
    }
    // Only stores the text and the callback and returns at once. The test calls the callback
    // later, which is how it plays a sheet that takes several frames to answer.
    void Share(std::string_view text, ShareDone done) override {
        this->text = std::string(text);
        pending = std::move(done);
    }
    std::string text;
    // Empty until Share is called, so testing it shows whether a request is waiting for its
    // answer.
    ShareDone pending;
};

TEST_F(MainMenu, ShareThroughAPhonesSheetSaysWhichWayItWentWhenTheSheetAnswers) {
    struct Case {
        IClipboardBackend::Shared outcome;
        const char* notice;  // nullptr: no notice
    };
    // One case for each way the sheet can answer. A cancelled share says nothing, since the player
    // closed the sheet on purpose.
    const Case cases[] = {
        {IClipboardBackend::Shared::Sheet, "Link shared"},
        {IClipboardBackend::Shared::Copied, "Link copied: paste it to share the game"},
        {IClipboardBackend::Shared::Cancelled, nullptr},
        {IClipboardBackend::Shared::Failed, "The link could not be copied"},
    };
    OpenMenu();
    FakeShareSheet sheet;
    scene->Module<Clipboard>().SetBackend(&sheet);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice ? c.notice : "closed");
        // Waits out the notice of the case before. Otherwise it would still be up at the check
        // that nothing is said before the sheet answers.
        runner->Seconds(MainMenuController::SHARE_NOTICE_SECONDS + 0.1);
        Press(Names::SHARE_BUTTON);
        ASSERT_TRUE(sheet.pending);
        EXPECT_NE(sheet.text.find(std::string(Constants::ANDROID_APP_LINK)), std::string::npos);
        runner->Frames(3);
        EXPECT_FALSE(Shown(Names::SHARE_NOTICE)) << "nothing said before the sheet answers";
        // The exchange empties pending before the callback runs, so the ASSERT in the next round
        // can pass only if the button made a new request. The reason "refused" goes along with
        // each outcome, yet the notice must depend on the outcome alone.
        std::exchange(sheet.pending, nullptr)(c.outcome, "refused");
        EXPECT_EQ(Shown(Names::SHARE_NOTICE), c.notice != nullptr);
        if (c.notice) {
            EXPECT_EQ(scene->Find(Names::SHARE_NOTICE)
                          ->transform()
                          .Find("NoticeText")
                          ->gameObject()
                          .GetComponent<Text>()
                          ->text,
                      c.notice);
        }
    }
    // An answer after the menu has gone reaches nothing.
    Press(Names::SHARE_BUTTON);
    ASSERT_TRUE(sheet.pending);
    // The menu is destroyed while its answer is still outstanding, and a frame is run so that the
    // destruction takes effect before the callback is called.
    if (auto* menu = scene->FindObjectOfType<MainMenuController>()) scene->Destroy(&menu->gameObject());
    runner->Frames(1);
    // No check follows: the test passes if the late answer returns without touching the destroyed
    // controller.
    sheet.pending(IClipboardBackend::Shared::Sheet, "");
    scene->Module<Clipboard>().SetBackend(nullptr);
}

// --- the prompts
// -----------------------------------------------------------------------------------------------

struct PromptCase {
    // The template is what gets instantiated, while object is the name the prompt is then found
    // under in the scene.
    std::string_view templateName;
    std::string_view object;
    std::string_view button;
    // The full list expected after the press, in order; a missing, extra or swapped event fails
    // the comparison.
    std::vector<AnalyticsEvent> events;
    std::string opened;  // empty: no page
};

class Prompt : public MenuSceneTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(Prompt, AnswersGoToAnalyticsAndThePromptLeaves) {
    GameData::SetData(DataKey::LevelFinished, 25);
    OpenMenu();
    // The prompt is put into the scene directly, so the test does not depend on when the menu
    // itself would choose to show one.
    ASSERT_NE(scene->Instantiate(GetParam().templateName, {}), nullptr);
    runner->Frames(1);
    ASSERT_TRUE(Shown(GetParam().object));
    // Cleared once the prompt is up, so events from opening the menu or showing the prompt do not
    // mix with the answer's.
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
// The 25 matches the LevelFinished value the Prompt test stores before it opens the menu; change
// both together.
const AnalyticsEvent RATE_CLICK{AnalyticsEventKind::Custom, "rate_us_clicked", {{"level_progress", 25}}};
const AnalyticsEvent JOIN_YES{AnalyticsEventKind::Custom, "developer_community_done", {{"success", true}}};
const AnalyticsEvent JOIN_NO{AnalyticsEventKind::Custom, "developer_community_done", {{"success", false}}};

// Agreeing to rate gives two events, the answer and then the click, and opens the store page.
// Agreeing to join gives one event and a page. Either "later" answer gives one event with success
// false and opens nothing.
INSTANTIATE_TEST_SUITE_P(Answers, Prompt,
                         ::testing::Values(PromptCase{MenuTemplateNames::RATE_US_SCREEN,
                                                      Names::RATE_US_SCREEN,
                                                      Names::RATE_US_NOW_BUTTON,
                                                      {RATE_YES, RATE_CLICK},
                                                      std::string(Constants::ANDROID_APP_LINK)},
                                           PromptCase{MenuTemplateNames::RATE_US_SCREEN,
                                                      Names::RATE_US_SCREEN,
                                                      Names::RATE_US_LATER_BUTTON,
                                                      {RATE_NO},
                                                      ""},
                                           PromptCase{MenuTemplateNames::COMMUNITY_SCREEN,
                                                      Names::COMMUNITY_SCREEN,
                                                      Names::COMMUNITY_GO_BUTTON,
                                                      {JOIN_YES},
                                                      std::string(Constants::VK_GROUP_LINK)},
                                           PromptCase{MenuTemplateNames::COMMUNITY_SCREEN,
                                                      Names::COMMUNITY_SCREEN,
                                                      Names::COMMUNITY_LATER_BUTTON,
                                                      {JOIN_NO},
                                                      ""}));

// --- the settings page ------------------------------------------------------------------------------

std::string ValueOf(Scene& scene, std::string_view buttonOrPanel, const char* child = "Value") {
    GameObject* o = scene.Find(buttonOrPanel);
    GameObject* value = o ? UiText::FindInChildren(*o, child) : nullptr;
    return value ? value->GetComponent<Text>()->text : "<none>";
}

TEST_F(MainMenu, TheSettingsPageChangesAndStoresEachSettingAtOnce) {
    namespace S = SettingsPanelNames;
    OpenMenu();
    EXPECT_FALSE(Shown(S::PANEL));
    Press(S::OPEN);
    ASSERT_TRUE(Shown(S::PANEL));
    SettingsPanelController* page = scene->FindObjectOfType<SettingsPanelController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLayout().musicText->text, "100%");

    // Each press moves a volume by 10 points: music goes 100, 90, 80 and effects 100, 90, then one
    // press up brings music back to 90. The settings keep whole percentages, while the audio
    // module gets fractions, so 80 becomes 0.8.
    Press(S::MUSIC_DOWN);
    Press(S::MUSIC_DOWN);
    Press(S::EFFECTS_DOWN);
    EXPECT_EQ(page->GetLayout().musicText->text, "80%");
    EXPECT_EQ(page->GetLayout().effectsText->text, "90%");
    EXPECT_EQ(PlayerSettings::MusicVolume(), 80);
    EXPECT_FLOAT_EQ(scene->Module<Audio>().musicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(scene->Module<Audio>().effectsVolume(), 0.9f);
    Press(S::MUSIC_UP);
    EXPECT_EQ(PlayerSettings::MusicVolume(), 90);

    Press(S::FULL_SCREEN);
    EXPECT_TRUE(PlayerSettings::FullScreen());
    EXPECT_EQ(scene->Module<Screen>().PendingFullScreenRequest(), std::optional<bool>(true))
        << "the window is asked to go full screen";
    EXPECT_EQ(page->GetLayout().fullScreenText->text, "On");

    // The sound switch off: the page says so; a press on a volume's "up" brings the sound back.
    GameData::SetData(DataKey::SoundOn, 0);
    // The switch was changed in the store behind the page's back, so the page has to be told to
    // read it again.
    page->Refresh();
    EXPECT_EQ(page->GetLayout().effectsText->text, "Off");
    Press(S::EFFECTS_UP);
    EXPECT_TRUE(PlayerSettings::SoundOn());
    // With the sound off, the volume counts up from zero: effects stood at 90 before, yet the
    // press gives a single step and not 90 plus a step.
    EXPECT_EQ(PlayerSettings::EffectsVolume(), PlayerSettings::VOLUME_STEP);
    EXPECT_FLOAT_EQ(scene->Module<Audio>().masterVolume(), 1.0f);

    Press(S::CLOSE);
    EXPECT_FALSE(Shown(S::PANEL));
}

// The second tab holds reduced motion and the cue colours; each press is stored at once, and the
// first tab's rows are out of the way (and out of reach) meanwhile.
TEST_F(MainMenu, TheComfortTabSwitchesReducedMotionAndTheColoursAndKeepsThem) {
    namespace S = SettingsPanelNames;
    OpenMenu();
    Press(S::OPEN);
    SettingsPanelController* page = scene->FindObjectOfType<SettingsPanelController>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown(S::GENERAL_SECTION));
    EXPECT_FALSE(Shown(S::COMFORT_SECTION));

    Press(S::COMFORT_TAB);
    EXPECT_EQ(page->ShownSection(), 1u);
    // The first tab's rows must be hidden, not merely covered, while the second tab is open.
    EXPECT_FALSE(Shown(S::MUSIC_UP));
    EXPECT_TRUE(Shown(S::REDUCED_MOTION));
    EXPECT_EQ(page->GetLayout().reducedMotionText->text, "Off");
    Press(S::REDUCED_MOTION);
    EXPECT_TRUE(PlayerSettings::ReducedMotion());
    EXPECT_EQ(page->GetLayout().reducedMotionText->text, "On");

    struct Step {
        PlayerSettings::ColourVision vision;
        const char* shown;
    };
    EXPECT_EQ(page->GetLayout().colourVisionText->text, "Usual");
    // Each press moves one place on, and the third comes back to the usual colours. The fourth
    // leaves a value other than the default, so the check after reopening cannot pass on defaults
    // alone.
    for (const Step& step : {Step{PlayerSettings::ColourVision::RedGreen, "Red-green"},
                             Step{PlayerSettings::ColourVision::BlueYellow, "Blue-yellow"},
                             Step{PlayerSettings::ColourVision::Usual, "Usual"},
                             Step{PlayerSettings::ColourVision::RedGreen, "Red-green"}}) {
        Press(S::COLOUR_VISION);
        EXPECT_EQ(PlayerSettings::GetColourVision(), step.vision);
        EXPECT_EQ(page->GetLayout().colourVisionText->text, step.shown);
    }

    // Closed and opened again, the page comes back on the tab it was left on, with what was chosen.
    Press(S::CLOSE);
    // Called between closing and reopening, so the values read below must have survived it and
    // cannot come from the page's own texts.
    services.RestartPrefs();
    Press(S::OPEN);
    EXPECT_TRUE(Shown(S::COMFORT_SECTION));
    EXPECT_TRUE(PlayerSettings::ReducedMotion());
    EXPECT_EQ(PlayerSettings::GetColourVision(), PlayerSettings::ColourVision::RedGreen);
    Press(S::GENERAL_TAB);
    EXPECT_TRUE(Shown(S::MUSIC_UP));
    EXPECT_FALSE(Shown(S::REDUCED_MOTION));
}

// F11 switches the window by itself; the stored setting and an open page follow it.
TEST_F(MainMenu, TheWindowsOwnFullScreenSwitchIsStoredAndShownOnThePage) {
    namespace S = SettingsPanelNames;
    OpenMenu();
    Press(S::OPEN);
    SettingsPanelController* page = scene->FindObjectOfType<SettingsPanelController>();
    ASSERT_NE(page, nullptr);
    // The window has to start out of full screen, or the first event below would change nothing.
    ASSERT_FALSE(PlayerSettings::FullScreen());
    // Covers both directions and ends on true, so the press after the loop must switch full screen
    // off.
    for (const bool full : {true, false, true}) {
        SCOPED_TRACE(full);
        // The event goes into the scripted input and is picked up by the frame that follows.
        input->script().Push(InputEvent::FullScreenChanged(full));
        runner->Frames(1);
        EXPECT_EQ(PlayerSettings::FullScreen(), full);
        EXPECT_EQ(page->GetLayout().fullScreenText->text, full ? "On" : "Off");
        // A change that came from the window must not be sent back as a request, or the window and
        // the stored setting would keep answering each other.
        EXPECT_EQ(scene->Module<Screen>().PendingFullScreenRequest(), std::nullopt)
            << "the window is not asked again for what it already did";
    }
    // The page's own switch starts from what the window is now.
    Press(S::FULL_SCREEN);
    EXPECT_FALSE(PlayerSettings::FullScreen());
    EXPECT_EQ(scene->Module<Screen>().PendingFullScreenRequest(), std::optional<bool>(false));
}

// Every button that leads out of the game says on the screen whether its page opened.
TEST_F(MainMenu, LinkButtonsSayWhetherTheirPageOpened) {
    OpenMenu();
    // Kept in a named string outside the loops because the button list below holds only a view of
    // it.
    const std::string more = std::string(Names::MORE_GAME_BUTTON_PREFIX) + "1";
    // The opener is a command: "true" succeeds without opening anything, and the other path does
    // not exist, so starting it fails. std::pair turns the literals into const char pointers,
    // which gives both entries one type despite their different lengths.
    for (const auto& [opener, notice] :
         {std::pair{"true", "Opening the page in your browser"},
          std::pair{"/nowhere/no-such-opener", "This page cannot be opened here"}}) {
        services.GetApplication().SetUrlOpener(opener);
        for (const std::string_view button :
             {Names::RATE_US_BUTTON, Names::SOUNDTRACK_BUTTON, std::string_view(more)}) {
            SCOPED_TRACE(std::string(opener) + " " + std::string(button));
            // Links use the same notice object as sharing. Waiting it out before each press
            // ensures that the notice checked next was raised by this button.
            runner->Seconds(MainMenuController::SHARE_NOTICE_SECONDS + 0.1);
            ASSERT_FALSE(Shown(Names::SHARE_NOTICE));
            Press(button);
            ASSERT_TRUE(Shown(Names::SHARE_NOTICE));
            EXPECT_EQ(scene->Find(Names::SHARE_NOTICE)
                          ->transform()
                          .Find("NoticeText")
                          ->gameObject()
                          .GetComponent<Text>()
                          ->text,
                      notice);
        }
    }
    // Puts back a command that succeeds, so the failing opener does not last beyond the loop.
    services.GetApplication().SetUrlOpener("true");
}

TEST_F(MainMenu, ANewLanguageBuildsTheMenuAgainInIt) {
    namespace S = SettingsPanelNames;
    OpenMenu();
    Press(S::OPEN);
    Press(S::LANGUAGE);  // the system's, then English
    EXPECT_EQ(PlayerSettings::GetLanguage(), PlayerSettings::Language::English);
    // The rebuild gets two frames before the test looks again. The old menu's objects may be gone
    // by then, so everything is found afresh by name and no pointer is kept across the change.
    runner->Frames(2);
    ASSERT_TRUE(Shown(S::PANEL)) << "the page is open again in the menu built anew";
    Press(S::LANGUAGE);  // Russian
    EXPECT_EQ(PlayerSettings::GetLanguage(), PlayerSettings::Language::Russian);
    runner->Frames(2);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(Shown(S::PANEL));
    // The captions are read from the new scene objects, which shows that the menu was built in
    // Russian and not just that the setting was stored. "Caption" and "Title" replace the helper's
    // default child, "Value".
    EXPECT_EQ(ValueOf(*scene, Names::START_BUTTON, "Caption"), "Играть");
    EXPECT_EQ(ValueOf(*scene, S::OPEN, "Caption"), "Настройки");
    EXPECT_EQ(ValueOf(*scene, S::PANEL, "Title"), "Настройки");
    EXPECT_EQ(services.GetLocalisation().Language(), "ru");

    // Over the open level selection, the selection opens again too.
    Press(S::CLOSE);
    Press(Names::START_BUTTON);
    ASSERT_TRUE(Shown(Names::SELECT_LEVEL_PANEL));
    Press(S::OPEN);
    // One more press moves on from Russian. Which language comes next is not checked here; what
    // counts is that the rebuild restores two layers, the selection and the settings page above
    // it.
    Press(S::LANGUAGE);
    runner->Frames(2);
    EXPECT_TRUE(Shown(S::PANEL));
    EXPECT_TRUE(Shown(Names::SELECT_LEVEL_PANEL));
}

}  // namespace
}  // namespace pellora::menutest
