/*
 * Checks the HUD's two tower panels: the buy panel opened at a field cell, and the panel of a
 * selected tower with its sell and upgrade controls. The fixture tests build a HUD, open panels
 * through ui and press buttons by object name, then read labels, colours, active flags and the log
 * in session.calls. That log keeps growing until a test clears it, so what it holds depends on the
 * last clear. The placement tests call the static PlaceBeside with plain numbers and need no HUD.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/HudFixture.h"
#include "ui/NoticeLine.h"
#include "ui/SelectedTowerPanel.h"
#include "vocabulary/CuePalette.h"

namespace pellora::testing {
namespace {

using TowerPanels = HudFixture;

// The view is 10 units high (camera size 5) and 1280 / 720 times as wide on a 1280 x 720 screen.
constexpr float VIEW_W = 10.0f * 1280.0f / 720.0f;

TEST_F(TowerPanels, BuyPanelStaysInsideTheViewAndDropsBelowCellsNearTheTop) {
    Build(7, BuildMode::ClickOnCellAndChoose);
    // Half the view is 10 x 16 / 9 / 2 = 8.889 units wide and the panel's centre keeps 3.2 units
    // from either side edge, so x is held between -5.689 and 5.689. A cell at x = -8 gives -5.689,
    // while one at x = 2 keeps its own x.
    const float left = 3.2f - VIEW_W / 2.0f;
    const float right = VIEW_W / 2.0f - 3.2f;
    struct Case {
        Vec2 cell;
        Vec2 expected;
    };
    // Vertically the panel either stays at the cell or drops by 2.65: y = 4 gives 1.35 and y = 3
    // gives 0.35, while 2.65 itself is left alone. The axes are corrected independently, as the
    // corner row shows.
    const std::vector<Case> cases = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},          {{-8.0f, 1.0f}, {left, 1.0f}},  // pushed in from the left edge
        {{8.0f, -3.0f}, {right, -3.0f}},                                       // and from the right
        {{2.0f, 4.0f}, {2.0f, 4.0f - 2.65f}},   // one unit from the top: drops below the cell
        {{2.0f, 2.65f}, {2.0f, 2.65f}},         // exactly at the limit it stays
        {{-8.0f, 3.0f}, {left, 3.0f - 2.65f}},  // a corner: both at once
    };
    GameObject* panel = Object(GameHudNames::BUY_TOWER_PANEL);
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        // The bool overload shows or hides, the Vec2 one opens at a cell. Hiding first makes the
        // activeSelf check prove that this case opened the panel, not the one before it.
        ui->ShowTowersPanel(false);
        ui->ShowTowersPanel(c.cell);
        EXPECT_TRUE(panel->activeSelf());
        const Vec3 at = panel->transform().position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << ToString(c.cell);
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << ToString(c.cell);
        EXPECT_FLOAT_EQ(at.z, 0.0f);
    }
    ui->ShowTowersPanel(false);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TowerPanels, BuyPanelButtonsReachTheSessionThroughTheirWorldSpaceCanvas) {
    Build(7, BuildMode::ClickOnCellAndChoose);
    ui->ShowTowersPanel(Vec2{1.0f, -1.0f});
    runner.Frames(1);

    Press(GameHudNames::BuyTowerKind(2));
    EXPECT_EQ(session.calls, std::vector<std::string>{"PreviewTower(2)"});
    // The session bought the previewed tower on the second choice: the interface closes up.
    session.previewBuys = true;
    Press(GameHudNames::BuyTowerKind(2));
    // The log has not been cleared, so its first entry is still the first press. With previewBuys
    // set, the second press ends in a purchase and the interface itself sends DeselectTower.
    EXPECT_EQ(session.calls,
              (std::vector<std::string>{"PreviewTower(2)", "PreviewTower(2)", "DeselectTower"}));

    session.calls.clear();
    Press(GameHudNames::BUY_TOWER_BUTTON);
    Press(GameHudNames::CANCEL_BUILD_BUTTON);
    EXPECT_EQ(session.calls, (std::vector<std::string>{"BuySelectedTower", "DeselectTower"}));
}

TEST_F(TowerPanels, HighlightColoursOnlyTheChosenButtonUntilTheNextGoldUpdate) {
    Build();
    ui->SetTowerOpened(4);
    ui->SetGold(500);
    auto imageOf = [&](int kind) { return Object(GameHudNames::TowerButton(kind))->GetComponent<Image>(); };
    ui->HighlightTowerButton(3);
    EXPECT_EQ(imageOf(3)->color, ui->GetButtonSelectedColor());
    EXPECT_EQ(imageOf(2)->color, Color::White());
    for (int nothing : {0, 5, -1}) ui->HighlightTowerButton(nothing);
    EXPECT_EQ(imageOf(1)->color, Color::White());
    // A gold update sets the button colours again and so drops the highlight; a highlight meant to
    // last has to be set after SetGold.
    ui->SetGold(400);
    EXPECT_EQ(imageOf(3)->color, Color::White());
}

TEST_F(TowerPanels, SellNeedsTwoPressesAndIsDisarmedByReopeningUpgradingOrHiding) {
    Build();
    ui->SetGold(100);
    // The figures are, in order, upgrade price, sell price, damage, reload time and slowing. A
    // price of -1 means that no upgrade can be bought, and 20 is what the sell label quotes. The
    // last argument is the tower's position in the world.
    ui->ShowCurrentTowerPanelWithUpgradePrice({-1, 20, 5.0f, 0.3f, 0.0f}, {1.0f, 0.0f});
    runner.Frames(1);
    Image* sell = Object(GameHudNames::SELL_BUTTON)->GetComponent<Image>();

    Press(GameHudNames::SELL_BUTTON);
    EXPECT_EQ(session.Count("SellTower"), 0) << "the first press only arms";
    EXPECT_TRUE(ui->IsSellButtonArmed());
    EXPECT_EQ(sell->color, CuePalette::Current().sellArmed);
    EXPECT_EQ(Label("SellPriceText"), "Sell 20?") << "armed, it asks";
    Press(GameHudNames::SELL_BUTTON);
    EXPECT_EQ(session.Count("SellTower"), 1);

    // An action that must disarm the button, with a name for failure messages. If the armed state
    // survived it, a single press could sell a tower the player had never been asked about.
    struct Disarm {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Disarm> disarms = {
        {"another tower's panel",
         [&] {
             ui->ShowCurrentTowerPanelWithUpgradePrice({0, 20, 8.0f, 1.5f, 0.0f}, {-2.0f, 1.0f});
         }},
        {"an upgrade", [&] { ui->UpgradeButton(); }},
        {"hiding the panel", [&] { ui->HideCurrentTowerPanel(); }},
    };
    for (const Disarm& d : disarms) {
        session.calls.clear();
        ui->ShowCurrentTowerPanelWithUpgradePrice({-1, 20, 5.0f, 0.3f, 0.0f}, {1.0f, 0.0f});
        runner.Frames(1);
        Press(GameHudNames::SELL_BUTTON);
        // Without this, the check after act would also pass for a button that had never been
        // armed.
        ASSERT_TRUE(ui->IsSellButtonArmed()) << d.what;
        d.act();
        EXPECT_FALSE(ui->IsSellButtonArmed()) << d.what;
        // Hiding leaves no button to press, so the colour and the further press are checked only
        // while the panel is still open.
        if (Object(GameHudNames::SELECTED_TOWER_PANEL)->activeSelf()) {
            EXPECT_EQ(sell->color, ui->GetButtonDefaultColor()) << d.what;
            runner.Frames(1);
            Press(GameHudNames::SELL_BUTTON);
            EXPECT_EQ(session.Count("SellTower"), 0) << d.what << ": the next press arms again";
        }
    }
}

TEST_F(TowerPanels, PanelButtonsReachTheSession) {
    Build();
    ui->SetGold(100);
    ui->ShowCurrentTowerPanelWithUpgradePrice({60, 20, 5.0f, 0.3f, 0.0f}, {0.0f, 0.0f});
    runner.Frames(1);
    Press(GameHudNames::UPGRADE_BUTTON);
    Press(GameHudNames::DESELECT_TOWER_BUTTON);
    EXPECT_EQ(session.calls, (std::vector<std::string>{"UpgradeTower", "DeselectTower"}));
    EXPECT_EQ(ui->GetUpgradePrice(), 60);
}

TEST_F(TowerPanels, TowerParametersShowDamageOrSlowing) {
    Build();
    struct Case {
        float damage, reload, slow;
        std::string damageText, reloadText;
        bool frost;
    };
    // A slowing tower shows its slowing in percent, the others their damage. 0.125 is 12.5 percent
    // and reads 13%, the half going up. 5.0 loses its trailing zero, and 1234567 must come out in
    // full, where a stream's default six digits would give 1.23457e+06.
    const std::vector<Case> cases = {
        {5.0f, 0.3f, 0.0f, "5", "0.3", false},
        {0.0f, 1.5f, 0.35f, "35%", "1.5", true},
        {12.5f, 5.0f, 0.0f, "12.5", "5", false},
        {0.0f, 0.3f, 0.125f, "13%", "0.3", true},  // whole percent, rounded
        {1234567.0f, 0.25f, 0.0f, "1234567", "0.25", false},
    };
    GameObject* panel = Object(GameHudNames::SELECTED_TOWER_PANEL);
    for (const Case& c : cases) {
        ui->ShowCurrentTowerPanel({0, 30, c.damage, c.reload, c.slow}, {0.0f, 0.0f});
        EXPECT_EQ(Label("DamageText"), c.damageText);
        EXPECT_EQ(Label("ReloadText"), c.reloadText);
        EXPECT_EQ(Label("SellPriceText"), "Sell 30") << "the word says what the button does";
        Transform* top = panel->transform().Find("TopPanel");
        EXPECT_EQ(top->Find("FrostIcon")->gameObject().activeSelf(), c.frost) << c.damageText;
        EXPECT_EQ(top->Find("SwordIcon")->gameObject().activeSelf(), !c.frost) << c.damageText;
    }
}

TEST(TowerPanelPlacement, StandsBesideTheCellInsideTheScreen) {
    // A 300 x 130 panel beside a 40-pixel cell, with 8 pixels to the cell and to the edges.
    const Vec2 panel{300.0f, 130.0f};
    struct Case {
        const char* what;
        Vec2 tower, screen, expected;
    };
    // Screen y grows upwards and a place is the panel's lower left corner. On the right, x = 400 +
    // 60 + 8 = 468, where 60 is one and a half cells, and y = 360 - 130 / 2 = 295. From 1100 the
    // right place would end at 1468, beyond 1280, so the left is taken: 1100 - 68 - 300 = 732.
    // Near the top, 635 is cut to 720 - 130 - 8 = 582; near the bottom, -55 is raised to 8.
    const std::vector<Case> cases = {
        {"room on the right", {400, 360}, {1280, 720}, {468, 295}},
        {"near the right edge: on the left", {1100, 360}, {1280, 720}, {732, 295}},
        {"near the top: pushed down inside", {400, 700}, {1280, 720}, {468, 582}},
        {"near the bottom: pushed up inside", {400, 10}, {1280, 720}, {468, 8}},
        {"portrait, no room on either side: below", {270, 480}, {540, 960}, {120, 282}},
        {"portrait, low on the screen: above", {270, 100}, {540, 960}, {120, 168}},
    };
    for (const Case& c : cases) {
        // In portrait neither side fits into 540 pixels: the right place would end at 638 and the
        // left one start at -98. Below gives y = 480 - 68 - 130 = 282; for the tower at y = 100
        // that would be -98, so the panel goes above, to 100 + 68 = 168.
        const Vec2 at = SelectedTowerPanel::PlaceBeside(c.tower, 40.0f, panel, c.screen);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.what;
        const Rect placed{at.x, at.y, panel.x, panel.y};
        const Rect block{c.tower.x - 60.0f, c.tower.y - 60.0f, 120.0f, 120.0f};
        EXPECT_FALSE(placed.Overlaps(block)) << c.what << ": the tower and its neighbours stay in sight";
        EXPECT_GE(placed.x, 0.0f) << c.what;
        EXPECT_GE(placed.y, 0.0f) << c.what;
        EXPECT_LE(placed.x + placed.width, c.screen.x) << c.what;
        EXPECT_LE(placed.y + placed.height, c.screen.y) << c.what;
    }
}

TEST(TowerPanelPlacement, KeepsClearOfOtherTowersAndTheHudWhereItCan) {
    const Vec2 panel{300.0f, 130.0f};
    const Vec2 screen{1280, 720};
    const Vec2 tower{400, 360};
    struct Case {
        const char* what;
        std::vector<Rect> avoid;
        Vec2 expected;
    };
    // Places rank right, left, below, above, and the first one with the fewest overlaps wins. The
    // right place spans x 468 to 768 and meets the tower at 480; the left one spans 32 to 332 and
    // meets the tower at 280. In the boxed-in row the counts are 3, 2, 1 and 1, so below beats
    // above by coming first.
    const std::vector<Case> cases = {
        {"a tower two cells to the right: on the left", {{480, 340, 40, 40}}, {32, 295}},
        {"towers two cells to both sides: below", {{480, 340, 40, 40}, {280, 340, 40, 40}}, {250, 162}},
        // Bands over the lower and the upper screen: every place covers one, the right one three.
        {"boxed in: the first place that covers fewest",
         {{480, 340, 40, 40}, {0, 0, 1280, 330}, {0, 390, 1280, 330}},
         {250, 162}},
    };
    for (const Case& c : cases) {
        const Vec2 at = SelectedTowerPanel::PlaceBeside(tower, 40.0f, panel, screen, c.avoid);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.what;
    }
}

TEST_F(TowerPanels, SelectedPanelStandsBesideTheTowerWithFingerSizedButtons) {
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{540, 960}}) {
        Rebuild(7, BuildMode::DragFromUI, static_cast<int>(screen.x), static_cast<int>(screen.y));
        ui->SetGold(1000);
        for (const Vec2 tower : {Vec2{0.0f, 0.0f}, Vec2{4.0f, 4.0f}, Vec2{-4.5f, -4.0f}}) {
            ui->ShowCurrentTowerPanelWithUpgradePrice({110, 20, 5.0f, 0.3f, 0.0f}, tower);
            runner.Frames(1);
            auto* rect = Object(GameHudNames::SELECTED_TOWER_PANEL)->GetComponent<RectTransform>();
            const Rect placed = rect->GetScreenRect();
            const Vec2 centre = camera->WorldToScreenPoint(Vec3(tower)).xy();
            // Half a cell in pixels, a cell being one unit: with 10 units over 720 pixels this is
            // 36. Only the tower's own cell has to stay clear here, not the block of neighbours.
            const float half = 0.5f / camera->worldUnitsPerPixel();
            const bool covers = placed.x < centre.x + half && centre.x - half < placed.x + placed.width &&
                                placed.y < centre.y + half && centre.y - half < placed.y + placed.height;
            EXPECT_FALSE(covers) << screen.x << "x" << screen.y << " tower " << tower.x << ", " << tower.y;
            EXPECT_GE(placed.x, 0.0f);
            EXPECT_GE(placed.y, 0.0f);
            EXPECT_LE(placed.x + placed.width, screen.x);
            EXPECT_LE(placed.y + placed.height, screen.y);
            for (std::string_view name : {GameHudNames::UPGRADE_BUTTON, GameHudNames::SELL_BUTTON,
                                          GameHudNames::DESELECT_TOWER_BUTTON}) {
                const Rect button = Object(name)->GetComponent<RectTransform>()->GetScreenRect();
                // The least height scales with the shorter side: 40 pixels on 1280 x 720, 60 on
                // 1920 x 1080 and 30 on 540 x 960.
                EXPECT_GE(button.height, 40.0f * std::min(screen.x, screen.y) / 720.0f) << name;
            }
        }
    }
    // After an upgrade the panel stays with its tower.
    Rebuild();
    ui->ShowCurrentTowerPanelWithUpgradePrice({110, 20, 5.0f, 0.3f, 0.0f}, {3.0f, 2.0f});
    // Without a position the call changes only the figures and relies on the place given by the
    // call before.
    ui->ShowCurrentTowerPanelWithUpgradePrice({-1, 40, 10.0f, 0.3f, 0.0f});
    EXPECT_EQ(hud.selectedTowerPanel->GetTowerWorldPosition(), Vec3(3.0f, 2.0f, 0.0f));
    EXPECT_EQ(Label("SellPriceText"), "Sell 40");
    EXPECT_EQ(ui->GetUpgradePrice(), -1);

    ui->HideCurrentTowerPanel();
    EXPECT_FALSE(Object(GameHudNames::SELECTED_TOWER_PANEL)->activeSelf());
    ui->ShowTowersPanel(true);
    EXPECT_TRUE(Object(GameHudNames::TOWER_BAR)->activeSelf());
}

TEST_F(TowerPanels, UpgradeControlsFollowTheKindTheGoldAndTheLevelsLimit) {
    Build();
    struct Case {
        const char* what;
        TowerTypes kind;
        int32_t upgradePrice;  // as the session hands it: -1 at the level's limit, 0 for no next level
        int32_t gold;
        bool shown, enabled, locked;
        std::string price;
    };
    // Whether the button is shown follows the kind: the shooting kinds hide it even with 1000
    // gold. For the Upgrade kind, gold equal to the price is enough, so 110 passes and 109 does
    // not, and -1 locks the button however much gold there is.
    const std::vector<Case> cases = {
        {"Simple", TowerTypes::Simple, 0, 1000, false, false, false, ""},
        {"Rocket", TowerTypes::Rocket, 0, 1000, false, false, false, ""},
        {"Laser", TowerTypes::Laser, 0, 1000, false, false, false, ""},
        {"Simple at the limit", TowerTypes::Simple, -1, 1000, false, false, true, ""},
        {"Upgrade, affordable", TowerTypes::Upgrade, 110, 110, true, true, false, "110"},
        {"Upgrade, short of gold", TowerTypes::Upgrade, 110, 109, true, false, false, "110"},
        {"Upgrade at the limit", TowerTypes::Upgrade, -1, 1000, true, false, true, ""},
    };
    SelectedTowerPanel* panel = hud.selectedTowerPanel.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.calls.clear();
        ui->SetGold(c.gold);
        // The panel call carries no tower kind, so the kind is set before it.
        ui->SetSelectedTowerKind(c.kind);
        ui->ShowCurrentTowerPanelWithUpgradePrice({c.upgradePrice, 20, 5.0f, 0.3f, 0.0f}, {0.0f, 0.0f});
        runner.Frames(1);
        EXPECT_EQ(Active(GameHudNames::UPGRADE_BUTTON), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(panel->IsUpgradeEnabled(), c.enabled);
        EXPECT_EQ(Active("UpgradeLock"), c.locked);
        if (!c.locked) {
            EXPECT_EQ(Label("UpgradePriceText"), c.price);
        }
        Press(GameHudNames::UPGRADE_BUTTON);
        EXPECT_EQ(session.Count("UpgradeTower"), c.enabled ? 1 : 0)
            << "a greyed or locked button does nothing";
    }
    // Gold coming in lights a greyed button up.
    ui->SetSelectedTowerKind(TowerTypes::Upgrade);
    ui->SetGold(50);
    ui->ShowCurrentTowerPanelWithUpgradePrice({110, 20, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_FALSE(panel->IsUpgradeEnabled());
    // The panel is not shown again in between: SetGold alone has to compare the new gold with the
    // price of 110.
    ui->SetGold(120);
    EXPECT_TRUE(panel->IsUpgradeEnabled());
}

TEST_F(TowerPanels, APressOnTheGreyedUpgradeSaysWhatItNeeds) {
    Build();
    struct Case {
        const char* what;
        int32_t upgradePrice;  // as the session hands it: -1 at the level's limit
        int32_t gold;
        std::string notice;  // empty: no refusal, the upgrade goes to the session
    };
    const std::vector<Case> cases = {
        {"short of gold", 110, 109, "Not enough gold: the upgrade costs 110"},
        {"at the level's limit", -1, 1000, "Higher tower levels open on later levels"},
        {"affordable", 110, 110, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runner.Seconds(NoticeLine::SHORT_SECONDS + 0.1);  // the last answer has gone
        session.calls.clear();
        ui->SetGold(c.gold);
        ui->SetSelectedTowerKind(TowerTypes::Upgrade);
        ui->ShowCurrentTowerPanelWithUpgradePrice({c.upgradePrice, 20, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f});
        runner.Frames(1);
        Press(GameHudNames::UPGRADE_BUTTON);
        NoticeLine* notice = NoticeLine::Find(scene);
        // No notice line in the scene counts as empty text. The wait at the top of the loop
        // matters for the last row, which expects nothing: the refusal from the row before would
        // otherwise still be on show.
        EXPECT_EQ(notice ? notice->ShownText() : std::string(), c.notice);
        EXPECT_EQ(session.Count("UpgradeTower"), c.notice.empty() ? 1 : 0);
    }
}

TEST_F(TowerPanels, TheUpgradeTowerShowsTheLevelItGives) {
    Build();
    ui->SetSelectedTowerKind(TowerTypes::Upgrade);
    ui->ShowCurrentTowerPanelWithUpgradePrice({110, 50, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_EQ(Label("UpgradeGivesText"), "+1 level around it");
    EXPECT_TRUE(Active("UpgradeGivesText"));
    EXPECT_FALSE(Active("DamageText")) << "no \"0 / 0\"";
    EXPECT_FALSE(Active("ReloadText"));
    EXPECT_TRUE(Active("UpgradeGivesIcon"));
    EXPECT_FALSE(Active("SwordIcon"));
    // A shooting tower opened next shows its damage again.
    ui->SetSelectedTowerKind(TowerTypes::Simple);
    // The same panel serves every kind, so each part switched for the Upgrade kind has to be
    // switched back, or this tower would inherit the last one's icon and text.
    ui->ShowCurrentTowerPanelWithUpgradePrice({0, 20, 5.0f, 0.3f, 0.0f}, {0.0f, 0.0f});
    EXPECT_EQ(Label("DamageText"), "5");
    EXPECT_TRUE(Active("DamageText"));
    EXPECT_TRUE(Active("SwordIcon"));
    EXPECT_FALSE(Active("UpgradeGivesIcon"));
    EXPECT_FALSE(Active("UpgradeGivesText"));
}

}  // namespace
}  // namespace pellora::testing
