#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameControllerFixture.h"
#include "game/UpgradePreview.h"
#include "grid/EditorGrid.h"
#include "platform/ui/Text.h"
#include "ui/SelectedTowerPanel.h"

namespace pellora::scenetest {
namespace {

// The open field of fixture level 11: seven columns, five rows, row 2 the road.
class UpgradePreviewTest : public GameSceneTest {
protected:
    void SetUp() override {
        StartLevel(11, LevelSource::TestData, /*dev=*/true);
        input->KeyDown("U");  // gold for everything below
        runner->Frames(10);
        input->KeyUp("U");
        runner->Frames(1);
    }

    UpgradePreview& Preview() const { return *scene->FindObjectOfType<UpgradePreview>(); }

    // Holds a tower of the kind dragged over the cell, as a player pausing before the drop.
    void HoldOver(TowerTypes kind, Vec2Int cell) {
        const Vec2 from = input->ObjectScreenPoint(GameHudNames::TowerButton(static_cast<int>(kind))).value();
        input->PressAndMove(from, [&] { return input->WorldToScreen(CellCentreOf(cell)).value(); });
        runner->Frames(2);
    }
    void Drop() {
        input->Release();
        runner->Frames(2);
    }
    int32_t LevelOn(Vec2Int cell) const { return TowerOn(cell)->GetLevel(); }
};

TEST_F(UpgradePreviewTest, WhatTheDragShowsIsWhatTheDropGives) {
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, {1, 2}));
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, {1, 4}));
    ASSERT_TRUE(DragTowerTo(TowerTypes::Laser, {0, 3}));

    // An Upgrade tower between the three raises each of them by one.
    HoldOver(TowerTypes::Upgrade, {1, 3});
    std::vector<UpgradePreview::Raised> raised = Preview().GetRaised();
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[0].cell, (Vec2Int{0, 3}));
    EXPECT_EQ(raised[1].cell, (Vec2Int{1, 2}));
    EXPECT_EQ(raised[2].cell, (Vec2Int{1, 4}));
    for (const UpgradePreview::Raised& r : raised) EXPECT_EQ(r.level, 2);
    EXPECT_EQ(LevelOn({1, 2}), 1) << "a preview changes nothing";
    Drop();
    for (const UpgradePreview::Raised& r : raised) EXPECT_EQ(LevelOn(r.cell), r.level);
    EXPECT_TRUE(Preview().GetRaised().empty()) << "gone with the drop";

    // A second one beside the first raises two of them again, and not the first Upgrade tower.
    HoldOver(TowerTypes::Upgrade, {0, 2});
    raised = Preview().GetRaised();
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0].cell, (Vec2Int{0, 3}));
    EXPECT_EQ(raised[0].level, 3);
    EXPECT_EQ(raised[1].cell, (Vec2Int{1, 2}));
    EXPECT_EQ(raised[1].level, 3);
    Drop();
    EXPECT_EQ(LevelOn({0, 3}), 3);
    EXPECT_EQ(LevelOn({1, 2}), 3);
    EXPECT_EQ(LevelOn({1, 4}), 2);

    // A shooter held next to Upgrade towers shows the level it would start at.
    struct Case {
        Vec2Int cell;
        int32_t level;  // 0: nothing shown (no Upgrade tower beside it)
    };
    const Case cases[] = {{{0, 4}, 2}, {{0, 1}, 2}, {{1, 1}, 2}, {{4, 0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell " << c.cell.x << "," << c.cell.y);
        HoldOver(TowerTypes::Rocket, c.cell);
        EXPECT_EQ(Preview().GetCursorLevel(), c.level);
        EXPECT_TRUE(Preview().GetRaised().empty());
        Drop();
        ASSERT_NE(TowerOn(c.cell), nullptr);
        EXPECT_EQ(LevelOn(c.cell), c.level == 0 ? 1 : c.level);
    }
}

TEST_F(UpgradePreviewTest, NothingIsShownWhereTheTowerCannotStand) {
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, {1, 2}));
    HoldOver(TowerTypes::Upgrade, {2, 2});  // the road
    EXPECT_TRUE(Preview().GetRaised().empty());
    input->Release();
    runner->Frames(2);
    HoldOver(TowerTypes::Upgrade, {1, 2});  // taken
    EXPECT_TRUE(Preview().GetRaised().empty());
    Drop();
}

TEST_F(UpgradePreviewTest, ThePanelsSayWhereALevelComesFromAndWhatAnUpgradeDoesNotChange) {
    services.GetLocalisation().SetTable(
        "en", {{"note_level_none", "Level {0}: none beside it"},
               {"note_level_many", "Level {0}: {1} Upgrade towers beside it"},
               {"note_range", "Range {0} cells"},
               {"note_gives_one", "+1 level to the tower beside it"},
               {"note_own_upgrade", "Its upgrade gives them no more; it then sells for {0}"},
               {"sell_label", "Sell {price}"}});
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, {1, 2}));
    ASSERT_TRUE(DragTowerTo(TowerTypes::Upgrade, {1, 3}));
    ASSERT_TRUE(DragTowerTo(TowerTypes::Upgrade, {0, 1}));
    auto note = [&] {
        GameObject* text = scene->Find("TowerNoteText");
        return text && text->activeInHierarchy() ? text->GetComponent<Text>()->text : std::string();
    };
    auto label = [&](std::string_view name) { return scene->Find(name)->GetComponent<Text>()->text; };

    ASSERT_TRUE(TapCell({1, 2}));
    const std::string range = SelectedTowerPanel::FormatGeneral(TowerOn({1, 2})->GetRange());
    EXPECT_EQ(note(), "Level 3: 2 Upgrade towers beside it\nRange " + range + " cells");
    ASSERT_TRUE(Press(GameHudNames::DESELECT_TOWER_BUTTON));

    // The Upgrade tower's own upgrade, as the panel tells it before the player pays.
    ASSERT_TRUE(TapCell({1, 3}));
    const std::string promise = note();
    const size_t cut = promise.rfind(' ');
    ASSERT_NE(cut, std::string::npos);
    const std::string sellAfter = promise.substr(cut + 1);
    EXPECT_EQ(promise, "+1 level to the tower beside it\nIts upgrade gives them no more; it then sells for " +
                           sellAfter);
    ASSERT_TRUE(Press(GameHudNames::UPGRADE_BUTTON));
    ASSERT_EQ(TowerOn({1, 3})->GetLevel(), 2);
    EXPECT_EQ(LevelOn({1, 2}), 3) << "as promised, the neighbour gains nothing";
    EXPECT_EQ(label("SellPriceText"), "Sell " + sellAfter) << "and it sells for what the panel said";
}

}  // namespace
}  // namespace pellora::scenetest
