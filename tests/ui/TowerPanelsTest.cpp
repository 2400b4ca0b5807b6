#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/HudFixture.h"
#include "ui/SelectedTowerPanel.h"

namespace pellora::testing {
namespace {

using TowerPanels = HudFixture;

// The view is 10 units high (camera size 5) and 1280 / 720 times as wide on a 1280 x 720 screen.
constexpr float VIEW_W = 10.0f * 1280.0f / 720.0f;

TEST_F(TowerPanels, BuyPanelStaysInsideTheViewAndDropsBelowCellsNearTheTop) {
    Build(7, BuildMode::ClickOnCellAndChoose);
    const float left = 3.2f - VIEW_W / 2.0f;
    const float right = VIEW_W / 2.0f - 3.2f;
    struct Case {
        Vec2 cell;
        Vec2 expected;
    };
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
    for (int nothing : {0, 5, -1})
        ui->HighlightTowerButton(nothing);
    EXPECT_EQ(imageOf(1)->color, Color::White());
    ui->SetGold(400);
    EXPECT_EQ(imageOf(3)->color, Color::White());
}

TEST_F(TowerPanels, SellNeedsTwoPressesAndIsDisarmedByReopeningUpgradingOrHiding) {
    Build();
    ui->SetGold(100);
    ui->ShowCurrentTowerPanelWithUpgradePrice({1.0f, 0.0f}, -1, 20, 5.0f, 0.3f, 0.0f);
    runner.Frames(1);
    Image* sell = Object(GameHudNames::SELL_BUTTON)->GetComponent<Image>();

    Press(GameHudNames::SELL_BUTTON);
    EXPECT_EQ(session.Count("SellTower"), 0) << "the first press only arms";
    EXPECT_TRUE(ui->IsSellButtonArmed());
    EXPECT_EQ(sell->color, ui->GetButtonRedColor());
    Press(GameHudNames::SELL_BUTTON);
    EXPECT_EQ(session.Count("SellTower"), 1);

    struct Disarm {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Disarm> disarms = {
        {"another tower's panel",
         [&] {
             ui->ShowCurrentTowerPanelWithUpgradePrice({-2.0f, 1.0f}, 0, 20, 8.0f, 1.5f, 0.0f);
         }},
        {"an upgrade", [&] { ui->UpgradeButton(); }},
        {"hiding the panel", [&] { ui->HideCurrentTowerPanel(); }},
    };
    for (const Disarm& d : disarms) {
        session.calls.clear();
        ui->ShowCurrentTowerPanelWithUpgradePrice({1.0f, 0.0f}, -1, 20, 5.0f, 0.3f, 0.0f);
        runner.Frames(1);
        Press(GameHudNames::SELL_BUTTON);
        ASSERT_TRUE(ui->IsSellButtonArmed()) << d.what;
        d.act();
        EXPECT_FALSE(ui->IsSellButtonArmed()) << d.what;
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
    ui->ShowCurrentTowerPanelWithUpgradePrice({0.0f, 0.0f}, 60, 20, 5.0f, 0.3f, 0.0f);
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
    const std::vector<Case> cases = {
        {5.0f, 0.3f, 0.0f, "5", "0.3", false},
        {0.0f, 1.5f, 0.35f, "35%", "1.5", true},
        {12.5f, 5.0f, 0.0f, "12.5", "5", false},
        {0.0f, 0.3f, 0.125f, "13%", "0.3", true},  // whole percent, rounded
        {1234567.0f, 0.25f, 0.0f, "1234567", "0.25", false},
    };
    GameObject* panel = Object(GameHudNames::SELECTED_TOWER_PANEL);
    for (const Case& c : cases) {
        ui->ShowCurrentTowerPanel(30, c.damage, c.reload, c.slow, {0.0f, 0.0f});
        EXPECT_EQ(Label("DamageText"), c.damageText);
        EXPECT_EQ(Label("ReloadText"), c.reloadText);
        EXPECT_EQ(Label("SellPriceText"), "30");
        Transform* top = panel->transform().Find("TopPanel");
        EXPECT_EQ(top->Find("FrostIcon")->gameObject().activeSelf(), c.frost) << c.damageText;
        EXPECT_EQ(top->Find("SwordIcon")->gameObject().activeSelf(), !c.frost) << c.damageText;
    }
}

TEST_F(TowerPanels, SelectedPanelSitsOnTheTowerAndTurnsItsHalvesNearTheEdges) {
    Build();
    GameObject* panel = Object(GameHudNames::SELECTED_TOWER_PANEL);
    auto halfY = [&](const char* half) { return panel->transform().Find(half)->localPosition().y; };
    const float top = 78.0f, bottom = -78.0f;
    struct Case {
        float y;
        float topY, bottomY;
    };
    // Camera size 5: the edges count from 3 up and from -3 down.
    const std::vector<Case> cases = {
        {0.0f, top, bottom},  {3.5f, bottom - 53.0f, bottom},  // near the top: both halves below the tower
        {3.0f, top, bottom},  {-3.5f, top, top + 55.0f},       // near the bottom: both above
        {-3.0f, top, bottom}, {2.0f, top, bottom},             // back to the laid-out places
    };
    for (const Case& c : cases) {
        ui->ShowCurrentTowerPanelWithUpgradePrice({-1.0f, c.y}, 0, 20, 5.0f, 0.3f, 0.0f);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FALSE(Object(GameHudNames::TOWER_BAR)->activeSelf())
            << "the bar gives way to the tower's panel";
        EXPECT_FLOAT_EQ(panel->transform().position().x, -1.0f);
        EXPECT_FLOAT_EQ(panel->transform().position().y, c.y);
        EXPECT_FLOAT_EQ(halfY("TopPanel"), c.topY) << c.y;
        EXPECT_FLOAT_EQ(halfY("BottomPanel"), c.bottomY) << c.y;
    }
    // After an upgrade the panel keeps its place.
    ui->ShowCurrentTowerPanelWithUpgradePrice({-1.0f, 3.5f}, 0, 20, 5.0f, 0.3f, 0.0f);
    ui->ShowCurrentTowerPanelWithUpgradePrice(-1, 40, 10.0f, 0.3f, 0.0f);
    EXPECT_FLOAT_EQ(panel->transform().position().y, 3.5f);
    EXPECT_FLOAT_EQ(halfY("TopPanel"), bottom - 53.0f);
    EXPECT_EQ(Label("SellPriceText"), "40");
    EXPECT_EQ(ui->GetUpgradePrice(), -1);

    ui->HideCurrentTowerPanel();
    EXPECT_FALSE(panel->activeSelf());
    ui->ShowTowersPanel(true);
    EXPECT_TRUE(Object(GameHudNames::TOWER_BAR)->activeSelf());
}

}  // namespace
}  // namespace pellora::testing
