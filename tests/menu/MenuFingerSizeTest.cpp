/*
 * Opens the menu headlessly at several screen sizes and measures its buttons in screen pixels.
 * Each test first calls OpenAt, which fixes the resolution before the menu loads, then presses its
 * way to the page it needs and compares the rectangles there. The finger minimum is for the phone
 * cases, while staying on the screen and keeping clear of neighbours is checked at every size.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/menu/MenuScene.h"
#include "content/ui/SettingsPanel.h"
#include "menu/MenuSceneFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace pellora::menutest {
namespace {

namespace Names = MenuSceneNames;

// What a fingertip needs on a phone, in the screen's pixels.
constexpr float FINGER_PIXELS = 44.0f;

struct ScreenCase {
    int width;
    int height;
    bool phone;  // a portrait phone: every small button at least a finger each way
};

const ScreenCase SCREENS[] = {{390, 844, true},   {412, 915, true},    {844, 390, false},
                              {1280, 720, false}, {1920, 1080, false}, {1024, 768, false}};

class MenuFingerSize : public MenuSceneTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // Session() creates the scene if there is none, so it must come before the scene is used to
    // set the resolution. OpenMenu then reuses that scene.
    void OpenAt(const ScreenCase& c) {
        Session();
        scene->Module<Screen>().SetResolution(c.width, c.height);
        OpenMenu();
    }
    // A name that is not found gives a default Rect, not a failure, so assert Shown first where a
    // missing element matters.
    Rect ScreenRect(std::string_view name) const {
        GameObject* o = scene->Find(name);
        return o ? o->GetComponent<RectTransform>()->GetScreenRect() : Rect{};
    }
    // Strict comparisons let edges touch: a button from 0 to 44 and one starting at 44 do not
    // overlap.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on to its next button.
    void ExpectFingerSizedOnScreen(std::string_view name) const {
        const ScreenCase c = GetParam();
        ASSERT_TRUE(Shown(name)) << name;
        const Rect r = ScreenRect(name);
        // Half a pixel of rounding is allowed at the right and bottom: on a 390 wide screen an
        // edge at 390.5 passes, 390.6 fails.
        EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= static_cast<float>(c.width) + 0.5f &&
                    r.y + r.height <= static_cast<float>(c.height) + 0.5f)
            << name << " off the screen: " << r;
        if (!c.phone) return;
        EXPECT_GE(r.width, FINGER_PIXELS) << name << " " << r;
        EXPECT_GE(r.height, FINGER_PIXELS) << name << " " << r;
    }
};

TEST_P(MenuFingerSize, TheMainPagesSmallButtonsTakeAFinger) {
    OpenAt(GetParam());
    for (std::string_view name : {SettingsPanelNames::OPEN, Names::SHARE_BUTTON, Names::RATE_US_BUTTON,
                                  Names::INSTAGRAM_BUTTON, Names::SOUNDTRACK_BUTTON, Names::SOUND_BUTTON})
        ExpectFingerSizedOnScreen(name);
}

TEST_P(MenuFingerSize, TheSelectionsBackButtonTakesAFinger) {
    OpenAt(GetParam());
    Press(Names::START_BUTTON);
    ASSERT_TRUE(Shown(Names::SELECT_LEVEL_PANEL));
    ExpectFingerSizedOnScreen(Names::BACK_BUTTON);
    EXPECT_FALSE(Overlap(ScreenRect(Names::BACK_BUTTON), ScreenRect(SettingsPanelNames::OPEN)));
}

// The notice of a shut survival mode lies between the mode buttons and the small row, over neither:
// the taller row must not push under it.
TEST_P(MenuFingerSize, TheSurvivalNoticeLeavesTheButtonsAroundItClear) {
    OpenAt(GetParam());
    Press(Names::SURVIVAL_LOCKED_BUTTON);
    // A failed click ends only Press, so this assertion is what stops the test when the notice did
    // not open.
    ASSERT_TRUE(Shown(Names::SURVIVAL_LOCKED_NOTICE));
    const Rect notice = ScreenRect(Names::SURVIVAL_LOCKED_NOTICE);
    for (std::string_view name :
         {Names::START_BUTTON, Names::SURVIVAL_LOCKED_BUTTON, Names::SHARE_BUTTON, Names::RATE_US_BUTTON,
          Names::INSTAGRAM_BUTTON, Names::SOUNDTRACK_BUTTON, Names::SOUND_BUTTON})
        EXPECT_FALSE(Overlap(notice, ScreenRect(name))) << "the notice " << notice << " on " << name;
}

TEST_P(MenuFingerSize, ThePromptsButtonsTakeAFingerAndStayApart) {
    OpenAt(GetParam());
    // Each row holds the template to instantiate, the name used in the trace, then the two buttons
    // to compare.
    const std::vector<std::vector<std::string_view>> prompts = {
        {MenuTemplateNames::RATE_US_SCREEN, Names::RATE_US_SCREEN, Names::RATE_US_NOW_BUTTON,
         Names::RATE_US_LATER_BUTTON},
        {MenuTemplateNames::COMMUNITY_SCREEN, Names::COMMUNITY_SCREEN, Names::COMMUNITY_GO_BUTTON,
         Names::COMMUNITY_LATER_BUTTON}};
    for (const auto& prompt : prompts) {
        SCOPED_TRACE(prompt[1]);
        GameObject* shown = scene->Instantiate(prompt[0], {});
        ASSERT_NE(shown, nullptr);
        // A frame runs before the new prompt's rectangles are read.
        runner->Frames(1);
        ExpectFingerSizedOnScreen(prompt[2]);
        ExpectFingerSizedOnScreen(prompt[3]);
        EXPECT_FALSE(Overlap(ScreenRect(prompt[2]), ScreenRect(prompt[3])));
        // Taken down, with a frame run, before the next prompt is made, so each is measured alone.
        scene->Destroy(shown);
        runner->Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuFingerSize, ::testing::ValuesIn(SCREENS),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             // Test names must be unique and take no punctuation, hence "390x844";
                             // two cases of the same size would clash.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace pellora::menutest
