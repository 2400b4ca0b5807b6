/*
 * Lays out the HUD at six screen sizes and checks that its buttons can be pressed with a finger.
 * Each test builds the HUD for the current size, opens the panel or box it is about, if there is
 * one, and compares rectangles in screen pixels. Buttons must lie inside their panel, their box or
 * the screen and must not overlap one another; the minimum size is demanded just on the sizes
 * marked as phones.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/ui/GameHud.h"
#include "content/ui/SettingsPanel.h"
#include "platform/ui/RectTransform.h"
#include "ui/HudFixture.h"

namespace pellora::testing {
namespace {

// What a fingertip needs on a phone, in the screen's pixels.
constexpr float FINGER_PIXELS = 44.0f;

struct ScreenCase {
    int width;
    int height;
    bool phone;  // a portrait phone: every button at least a finger each way
};

const ScreenCase SCREENS[] = {{390, 844, true},   {412, 915, true},    {844, 390, false},
                              {1280, 720, false}, {1920, 1080, false}, {1024, 768, false}};

// The names are views that own no text, so they must point at strings that outlive the table.
struct BoxCase {
    const char* what;
    int level;
    std::string_view screen;
    std::vector<std::string_view> buttons;
};

struct FingerSize : HudFixture, ::testing::WithParamInterface<ScreenCase> {
    Rect ScreenRect(std::string_view name) const {
        GameObject* o = Object(name);
        // A missing object gives an empty rectangle, which Inside turns down because its width is
        // 0, so a lost button fails the test without a null access.
        return o ? o->GetComponent<RectTransform>()->GetScreenRect() : Rect{};
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        // The strict comparisons let edges touch: a button from 0 to 50 and one that starts at 50
        // are apart, because 50 < 50 is false. Rectangles must meet on both axes to overlap.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    static bool Inside(const Rect& r, const Rect& outer) {
        // Half a pixel of slack on each side absorbs rounding in the layout: a left edge at -0.4
        // still counts as inside a screen that starts at 0.
        return r.width > 0.0f && r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f &&
               r.x + r.width <= outer.x + outer.width + 0.5f &&
               r.y + r.height <= outer.y + outer.height + 0.5f;
    }
    void ExpectFingerSized(std::string_view name) const {
        const Rect r = ScreenRect(name);
        // On the other sizes a button of any size passes here; its place is still checked by the
        // callers.
        if (!GetParam().phone) return;
        EXPECT_GE(r.width, FINGER_PIXELS) << name << " " << r;
        EXPECT_GE(r.height, FINGER_PIXELS) << name << " " << r;
    }
};

// The pause and speed buttons in the corner: a finger's size on a phone, on the screen and apart.
TEST_P(FingerSize, TheCornerButtonsTakeAFingerAndStayApartOnTheScreen) {
    const ScreenCase c = GetParam();
    Build(7, BuildMode::DragFromUI, c.width, c.height);
    const Rect whole{0.0f, 0.0f, static_cast<float>(c.width), static_cast<float>(c.height)};
    for (std::string_view name : {GameHudNames::PAUSE_BUTTON, GameHudNames::SPEED_BUTTON}) {
        ASSERT_TRUE(Active(name)) << name;
        EXPECT_TRUE(Inside(ScreenRect(name), whole)) << name << " off the screen: " << ScreenRect(name);
        ExpectFingerSized(name);
    }
    EXPECT_FALSE(Overlap(ScreenRect(GameHudNames::PAUSE_BUTTON), ScreenRect(GameHudNames::SPEED_BUTTON)));
}

// The selected-tower panel's buttons, for a tower in the middle and one in a corner of the field.
TEST_P(FingerSize, TheTowerPanelsButtonsTakeAFingerInsideThePanelAndApart) {
    const ScreenCase c = GetParam();
    Build(7, BuildMode::DragFromUI, c.width, c.height);
    const std::vector<std::string_view> buttons = {GameHudNames::UPGRADE_BUTTON, GameHudNames::SELL_BUTTON,
                                                   GameHudNames::DESELECT_TOWER_BUTTON};
    for (const Vec2 tower : {Vec2{0.0f, 0.0f}, Vec2{-4.0f, -3.0f}}) {
        SCOPED_TRACE(std::to_string(tower.x) + "," + std::to_string(tower.y));
        ui->ShowCurrentTowerPanelWithUpgradePrice({60, 20, 5.0f, 0.3f, 0.0f}, tower);
        // The frame lets the opened panel be laid out before its rectangles are read.
        runner.Frames(1);
        ASSERT_TRUE(Active(GameHudNames::SELECTED_TOWER_PANEL));
        const Rect panel = ScreenRect(GameHudNames::SELECTED_TOWER_PANEL);
        for (size_t i = 0; i < buttons.size(); ++i) {
            ASSERT_TRUE(Active(buttons[i])) << buttons[i];
            EXPECT_TRUE(Inside(ScreenRect(buttons[i]), panel)) << buttons[i] << " off the panel";
            ExpectFingerSized(buttons[i]);
            // Starting at i + 1 compares each pair once: for three buttons 0-1, 0-2 and 1-2.
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(ScreenRect(buttons[i]), ScreenRect(buttons[j])))
                    << buttons[i] << " on " << buttons[j];
        }
        // Hidden again so that the second tower position opens the panel afresh and does not find
        // it already active.
        ui->HideCurrentTowerPanel();
        runner.Frames(1);
    }
}

// Every box's buttons: a finger's size on a phone, inside the box, apart; the box on the screen.
TEST_P(FingerSize, TheBoxesButtonsTakeAFingerInsideTheBoxAndApart) {
    const ScreenCase c = GetParam();
    const Rect whole{0.0f, 0.0f, static_cast<float>(c.width), static_cast<float>(c.height)};
    const std::vector<BoxCase> boxes = {
        {"pause",
         7,
         GameHudNames::PAUSE_PANEL,
         {GameHudNames::RESUME_BUTTON, GameHudNames::PREVIOUS_TRACK_BUTTON, GameHudNames::NEXT_TRACK_BUTTON,
          SettingsPanelNames::OPEN, GameHudNames::PAUSE_RESTART_BUTTON, GameHudNames::PAUSE_MENU_BUTTON}},
        {"win",
         7,
         GameHudNames::WIN_SCREEN,
         {GameHudNames::WIN_NEXT_LEVEL_BUTTON, GameHudNames::WIN_RESTART_BUTTON,
          GameHudNames::WIN_MENU_BUTTON}},
        {"survival",
         1005,
         GameHudNames::WIN_SCREEN_SURVIVAL,
         {GameHudNames::SURVIVAL_RESTART_BUTTON, GameHudNames::SURVIVAL_MENU_BUTTON}},
        {"loss",
         7,
         GameHudNames::LOOSE_SCREEN,
         {GameHudNames::LOOSE_RESTART_BUTTON, GameHudNames::LOOSE_MENU_BUTTON}},
    };
    for (const BoxCase& box : boxes) {
        SCOPED_TRACE(box.what);
        // A new HUD for each entry keeps the box opened before from lying under the next one, and
        // it brings in the entry's own level.
        Rebuild(box.level, BuildMode::DragFromUI, c.width, c.height);
        // One of these four conditions matches each entry. An entry for a further screen needs its
        // own line here, or the Active assertion below fails.
        if (box.screen == GameHudNames::PAUSE_PANEL) ui->PauseButton();
        if (box.screen == GameHudNames::WIN_SCREEN) ui->ShowWinScreen(2, 7, 0);
        if (box.screen == GameHudNames::WIN_SCREEN_SURVIVAL) ui->ShowWinScreen(0, box.level, 12);
        if (box.screen == GameHudNames::LOOSE_SCREEN) ui->ShowLooseScreen(7, 0);
        runner.Frames(1);
        ASSERT_TRUE(Active(box.screen));
        // The limit for the buttons is the child named "Box", not the screen object that holds it.
        const Rect boxRect = Object(box.screen)
                                 ->transform()
                                 .Find("Box")
                                 ->gameObject()
                                 .GetComponent<RectTransform>()
                                 ->GetScreenRect();
        EXPECT_TRUE(Inside(boxRect, whole)) << "the box off the screen: " << boxRect;
        for (size_t i = 0; i < box.buttons.size(); ++i) {
            ASSERT_TRUE(Active(box.buttons[i])) << box.buttons[i];
            EXPECT_TRUE(Inside(ScreenRect(box.buttons[i]), boxRect)) << box.buttons[i] << " off the box";
            ExpectFingerSized(box.buttons[i]);
            for (size_t j = i + 1; j < box.buttons.size(); ++j)
                EXPECT_FALSE(Overlap(ScreenRect(box.buttons[i]), ScreenRect(box.buttons[j])))
                    << box.buttons[i] << " on " << box.buttons[j];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FingerSize, ::testing::ValuesIn(SCREENS),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             // Gives test names such as 390x844. gtest requires the names to be
                             // unique and made of letters, digits and underscores, so a size can
                             // be listed only once.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace pellora::testing
