/*
 * Drives the game scene with simulated drags, taps, button presses, keys and frames, then reads
 * back gold, lives, waves, towers, stored progress and analytics. StartLevel must run before
 * Controller() is used. The first purchase schedules wave 1 half a second later, so tests of waves
 * and results buy a tower and let time pass before they look. Some tests skip the input and call
 * the controllers directly, to report kills and leaks or to get past a button that would refuse.
 * The using aliases give one fixture several suite names, and the classes with WithParamInterface
 * run one body over a table of cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "enemies/EnemySpawner.h"
#include "game/GameControllerFixture.h"
#include "grid/EditorGrid.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/Localisation.h"
#include "platform/storage/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenery/MoveByDrag.h"
#include "ui/GameButton.h"
#include "ui/InterfaceController.h"
#include "ui/SpecialAbilitiesController.h"
#include "ui/UiText.h"
#include "vocabulary/GameData.h"

namespace pellora::scenetest {
namespace {

// Level 1 of the assets: a free cell beside the route, a road cell, the start gold.
constexpr Vec2Int LEVEL1_FREE_CELL{2, 5};
constexpr Vec2Int LEVEL1_ROAD_CELL{1, 6};
// The open-field fixtures (4, 11, 1001: no start points, row 2 is road).
constexpr Vec2Int OPEN_FREE_CELL{1, 3};
// Two columns from OPEN_FREE_CELL, so it lies outside that cell's ring of eight neighbours: a
// tower here is neither raised by an Upgrade tower there nor inside the block its panel must leave
// in sight.
constexpr Vec2Int OPEN_OTHER_CELL{3, 3};

// Turns the recorded events into text such as "level_start Level4", so that a whole run can be
// compared in order with one list. The cast is there to call Analytics() through a const
// reference; the loop only reads.
std::vector<std::string> AnalyticsLines(const TestServices& services) {
    std::vector<std::string> lines;
    for (const AnalyticsEvent& e : const_cast<TestServices&>(services).Analytics().Events())
        lines.push_back(ToString(e));
    return lines;
}

using GameControllerBuild = GameSceneTest;

// Follows one purchase from the drag to the first wave. The pointer from TowerOn is asserted
// before it is used, because a failed EXPECT would let the test run on into a null dereference.
TEST_F(GameControllerBuild, DraggingSimpleOntoAFreeCellBuysItAndStartsTheFirstWaveHalfASecondLater) {
    StartLevel(1, LevelSource::Assets);
    GameController& game = *Controller();
    ASSERT_EQ(game.GetGold(), 100);
    ASSERT_EQ(game.GetCurrentWave(), 0);

    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, LEVEL1_FREE_CELL)) << input->lastError();
    TowerController* tower = TowerOn(LEVEL1_FREE_CELL);
    ASSERT_NE(tower, nullptr);
    EXPECT_TRUE(tower->IsActivated());
    EXPECT_EQ(tower->GetTowerType(), TowerTypes::Simple);
    // 100 gold less 50 for the Simple tower. The checks after it cover what the drop has to put
    // back: no kind left to build, no grid cursor, and panning on again.
    EXPECT_EQ(game.GetGold(), 50);
    EXPECT_EQ(Towers().GetTowerTypeToBuild(), TowerTypes::None);
    EXPECT_FALSE(game.GetGridController()->IsCursorActive());
    EXPECT_TRUE(scene->FindObjectOfType<MoveByDrag>()->IsActive()) << "panning comes back after the drop";
    const std::vector<std::string> sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "tower_build"), sounds.end());

    EXPECT_TRUE(game.IsFirstWaveScheduled());
    GameSeconds(0.4);
    EXPECT_EQ(game.GetCurrentWave(), 0) << "not before half a second";
    // 0.4 + 0.15 = 0.55 seconds of game time, just past the half second. The two steps bracket the
    // delay, so a wave that starts too early fails as well as one that starts too late.
    GameSeconds(0.15);
    EXPECT_EQ(game.GetCurrentWave(), 1);
    EXPECT_TRUE(game.IsGameStarted());
    EXPECT_GT(game.GetEnemiesToKillToStartNewWave(), 0);
}

TEST_F(GameControllerBuild, DropsThatMissAFreeCellBuildNothing) {
    StartLevel(1, LevelSource::Assets);
    GameController& game = *Controller();
    EditorGrid& grid = *game.GetGridController();

    // On the road: the grid says "outside" and flashes the outline.
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, LEVEL1_ROAD_CELL));
    EXPECT_EQ(TowerOn(LEVEL1_ROAD_CELL), nullptr);
    EXPECT_EQ(game.GetGold(), 100);
    EXPECT_EQ(Towers().GetTowerTypeToBuild(), TowerTypes::None);
    EXPECT_FALSE(grid.IsCursorActive());
    // A running timer here is what tells a refused drop on the field from a drop outside it, which
    // leaves the timer alone.
    EXPECT_GT(grid.GetTimeToHideLineRenderer(), 0.0f);
    EXPECT_TRUE(scene->FindObjectOfType<MoveByDrag>()->IsActive());

    // Back over the tower bar: outside too, without the outline.
    runner->Seconds(1.0);
    // The second after the first drop has let the outline timer run out. If it were still running,
    // the check below could not tell whether this drop had started it again.
    const auto bar = input->ObjectScreenPoint(GameHudNames::TowerButton(2));
    ASSERT_TRUE(bar.has_value());
    const auto from = input->ObjectScreenPoint(GameHudNames::TowerButton(1));
    input->Drag(*from, *bar, 12);
    EXPECT_EQ(game.GetGold(), 100);
    EXPECT_FALSE(grid.IsCursorActive());
    EXPECT_LE(grid.GetTimeToHideLineRenderer(), 0.0f);
    EXPECT_FALSE(game.IsFirstWaveScheduled());

    // Onto a cell that already has a tower: no second purchase.
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, LEVEL1_FREE_CELL));
    // The 50 gold left would pay for a second Simple tower, so gold staying at 50 shows that the
    // occupied cell refuses the drop, not the price.
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, LEVEL1_FREE_CELL));
    EXPECT_EQ(game.GetGold(), 50);
}

// Both purchases fall inside the half-second delay. Were each to start a wave of its own, the
// counter would stand at 2 after two seconds.
TEST_F(GameControllerBuild, TwoPurchasesWithinHalfASecondStartTheFirstWaveOnce) {
    StartLevel(4);
    GameController& game = *Controller();
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
    ASSERT_TRUE(DragTowerTo(TowerTypes::Rocket, OPEN_OTHER_CELL));
    // 100 - 50 for the Simple tower - 50 for the Rocket tower = 0, so both drops were real
    // purchases.
    EXPECT_EQ(game.GetGold(), 0);
    GameSeconds(2.0);
    EXPECT_EQ(game.GetCurrentWave(), 1);
}

TEST_F(GameControllerBuild, TowerButtonsFollowTheGold) {
    StartLevel(4);  // 100 gold; Simple, Rocket and Laser cost 50, Upgrade 100
    InterfaceController& ui = *Controller()->GetInterfaceController();
    for (int kind = 1; kind <= 4; ++kind) EXPECT_TRUE(ui.GetTowerButton(kind)->IsInteractable()) << kind;

    // Leaves 100 - 50 = 50 gold: exactly enough for buttons 1 and 3, which shows that a price
    // equal to the gold is still affordable, and too little for the Upgrade tower's 100.
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
    EXPECT_TRUE(ui.GetTowerButton(1)->IsInteractable());
    EXPECT_TRUE(ui.GetTowerButton(3)->IsInteractable());
    EXPECT_FALSE(ui.GetTowerButton(4)->IsInteractable());

    // The refused button starts no drag: nothing is bought and the gold stays.
    ASSERT_TRUE(DragTowerTo(TowerTypes::Upgrade, OPEN_OTHER_CELL));
    // The drag itself was asserted true although nothing was built. DragTowerTo therefore reports
    // that the gesture was made, not that a tower was bought, and the cell has to be looked up to
    // know.
    EXPECT_EQ(TowerOn(OPEN_OTHER_CELL), nullptr);
    EXPECT_EQ(Controller()->GetGold(), 50);
}

TEST_F(GameControllerBuild, LevelOneOpensOnlySimpleTowers) {
    StartLevel(1, LevelSource::Assets);
    InterfaceController& ui = *Controller()->GetInterfaceController();
    EXPECT_TRUE(ui.GetTowerButton(1)->IsInteractable());
    // The 100 gold would pay for a Rocket tower, so it is the level that keeps these kinds closed.
    for (int kind = 2; kind <= 4; ++kind) EXPECT_FALSE(ui.GetTowerButton(kind)->IsInteractable()) << kind;
    ASSERT_TRUE(DragTowerTo(TowerTypes::Rocket, LEVEL1_FREE_CELL));
    EXPECT_EQ(TowerOn(LEVEL1_FREE_CELL), nullptr);
    EXPECT_EQ(Controller()->GetGold(), 100);
}

TEST_F(GameControllerBuild, GoldNeverGoesBelowZero) {
    StartLevel(4);
    GameController& game = *Controller();
    // Spends the whole 100 gold, which puts the next two attempts at exactly zero.
    ASSERT_TRUE(DragTowerTo(TowerTypes::Upgrade, OPEN_FREE_CELL));
    ASSERT_EQ(game.GetGold(), 0);
    // The upgrade button acts on the selected tower, so the tower is tapped first and the
    // selection asserted; without it the press could do nothing for the wrong reason.
    ASSERT_TRUE(TapCell(OPEN_FREE_CELL));
    ASSERT_EQ(Towers().GetSelectedTower(), TowerOn(OPEN_FREE_CELL));
    // The upgrade costs 110 now; with no gold the press changes nothing.
    ASSERT_TRUE(Press(GameHudNames::UPGRADE_BUTTON));
    EXPECT_EQ(TowerOn(OPEN_FREE_CELL)->GetLevel(), 1);
    EXPECT_EQ(game.GetGold(), 0);
    // Nor does a drop the interface would have refused.
    game.TowerDragStarted(static_cast<int32_t>(TowerTypes::Simple));
    // Together with TowerDragStarted this replays a drag and drop without the button, whose own
    // check of the gold is thereby passed over. The purchase has to refuse by itself, or the gold
    // would go to -50.
    Towers().GridClicked(CellCentreOf(OPEN_OTHER_CELL), {}, OPEN_OTHER_CELL, BlockType::None);
    EXPECT_EQ(TowerOn(OPEN_OTHER_CELL), nullptr);
    EXPECT_EQ(game.GetGold(), 0);
}

// --- selecting, upgrading, selling --------------------------------------------------------------

using GameControllerTowers = GameSceneTest;

// While a tower's panel is open the bar and the lightning stay, the panel leaves the tower and its
// eight neighbours in sight, and a tower dragged from the bar is built with the panel giving way.
TEST_F(GameControllerTowers, TheBarStaysWhileATowerIsSelectedAndThePanelLeavesItsNeighbours) {
    StartLevel(4);
    GameController& game = *Controller();
    // 100 + 500 = 600. The Upgrade tower takes 100, and without the extra gold nothing would be
    // left for the Simple tower bought at the end of the test.
    game.ChangeGold(500);
    ASSERT_TRUE(DragTowerTo(TowerTypes::Upgrade, OPEN_FREE_CELL));
    ASSERT_TRUE(TapCell(OPEN_FREE_CELL));
    ASSERT_TRUE(Shown(GameHudNames::SELECTED_TOWER_PANEL));
    for (int kind = 1; kind <= 4; ++kind) EXPECT_TRUE(Shown(GameHudNames::TowerButton(kind))) << kind;
    EXPECT_TRUE(Shown(GameHudNames::LIGHTNING_BUTTON));

    Camera* camera = Camera::main(*scene);
    const Rect panel =
        scene->Find(GameHudNames::SELECTED_TOWER_PANEL)->GetComponent<RectTransform>()->GetScreenRect();
    const Vec3 centre = CellCentreOf(OPEN_FREE_CELL);
    // The centre plus and minus 1.5 spans three cells each way, the tower's cell and one on every
    // side. Both corners are projected to the screen because the panel's rectangle is in screen
    // coordinates.
    const Rect block = Rect::MinMax(camera->WorldToScreenPoint(centre - Vec3(1.5f, 1.5f, 0.0f)).xy(),
                                    camera->WorldToScreenPoint(centre + Vec3(1.5f, 1.5f, 0.0f)).xy());
    EXPECT_FALSE(panel.Overlaps(block)) << panel << " over the tower's block " << block;

    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_OTHER_CELL));
    EXPECT_NE(TowerOn(OPEN_OTHER_CELL), nullptr) << "bought with the other tower's panel open";
    // Buying has to end the selection as well as hide the panel; the next check reads the
    // selection itself, since a hidden panel alone would not prove it.
    EXPECT_FALSE(Shown(GameHudNames::SELECTED_TOWER_PANEL));
    EXPECT_EQ(Towers().GetSelectedTower(), nullptr);
}

TEST_F(GameControllerTowers, TappingSelectsATowerAndASecondTapDeselectsIt) {
    StartLevel(4);
    ASSERT_TRUE(DragTowerTo(TowerTypes::Laser, OPEN_FREE_CELL));
    TowerController* tower = TowerOn(OPEN_FREE_CELL);
    ASSERT_NE(tower, nullptr);

    ASSERT_TRUE(TapCell(OPEN_FREE_CELL));
    EXPECT_EQ(Towers().GetSelectedTower(), tower);
    EXPECT_TRUE(tower->IsSelected());
    EXPECT_TRUE(Shown(GameHudNames::SELECTED_TOWER_PANEL));
    GameObject* frame = scene->Find(LevelTemplateNames::HIGHLIGHT_CELL_OBJECT);
    ASSERT_NE(frame, nullptr);
    // Only x and y are compared, so the frame may lie at another depth than the tower.
    EXPECT_EQ(frame->transform().position().xy(), tower->GetPosition().xy());

    ASSERT_TRUE(TapCell(OPEN_FREE_CELL));
    EXPECT_EQ(Towers().GetSelectedTower(), nullptr);
    EXPECT_FALSE(tower->IsSelected());
    EXPECT_FALSE(Shown(GameHudNames::SELECTED_TOWER_PANEL));
    // The frame is no longer to be found by name once nothing is selected, whereas the tower
    // itself stays and only loses its selected state.
    EXPECT_EQ(scene->Find(LevelTemplateNames::HIGHLIGHT_CELL_OBJECT), nullptr);

    // A tap on an empty cell after selecting closes the selection too.
    ASSERT_TRUE(TapCell(OPEN_FREE_CELL));
    ASSERT_TRUE(TapCell(OPEN_OTHER_CELL));
    EXPECT_EQ(Towers().GetSelectedTower(), nullptr);
}

// One row of the table below: the level to start and how far an Upgrade tower may rise in it.
struct UpgradeCase {
    int32_t level;
    int32_t opened;  // highest level the Upgrade tower may reach
};

class GameControllerUpgrades : public GameSceneTest, public ::testing::WithParamInterface<UpgradeCase> {};

// Presses upgrade four times, more often than the table opens levels. With opened = 2 the first
// press lifts the tower from 1 to 2 and three change nothing; with opened = 3 two presses count
// and two do not.
TEST_P(GameControllerUpgrades, AnUpgradeTowerGoesUpOnlyAsFarAsTheLevelOpens) {
    const UpgradeCase c = GetParam();
    StartLevel(c.level, LevelSource::TestData, /*dev=*/true);
    GameController& game = *Controller();
    EXPECT_EQ(game.GetTowerUpgradeLevelOpened(), c.opened);
    input->KeyDown("U");
    runner->Frames(10);
    input->KeyUp("U");
    // This frame comes after the release and must add no gold, so that exactly the ten held frames
    // count in the sum below.
    runner->Frames(1);
    // Ten frames at 200 each add 2000, far more than the upgrades cost, so a press that changes
    // nothing can only be stopped by the level's limit.
    const int32_t startGold =
        Constants::GetStartGold(c.level) + 10 * GameController::DEVELOPER_GOLD_PER_FRAME;
    ASSERT_EQ(game.GetGold(), startGold) << "holding U for 10 frames adds 2000";

    ASSERT_TRUE(DragTowerTo(TowerTypes::Upgrade, OPEN_FREE_CELL));
    ASSERT_TRUE(TapCell(OPEN_FREE_CELL));
    TowerController* tower = TowerOn(OPEN_FREE_CELL);
    ASSERT_NE(tower, nullptr);
    int32_t gold = game.GetGold();
    for (int press = 0; press < 4; ++press) {
        // Level and price are read before the press, because a successful press changes the level
        // from which the price is looked up.
        const int32_t levelBefore = tower->GetLevel();
        const int32_t price =
            scene->SceneModule<TowerPrices>().GetPrice(TowerTypes::Upgrade, levelBefore + 1);
        ASSERT_TRUE(Press(GameHudNames::UPGRADE_BUTTON));
        // Gold is lowered only in this branch. On a locked press the running total stays as it
        // was, so the comparison after the branches also proves that a refused upgrade charges
        // nothing.
        if (levelBefore < c.opened) {
            EXPECT_EQ(tower->GetLevel(), levelBefore + 1);
            gold -= price;
        } else {
            EXPECT_EQ(tower->GetLevel(), levelBefore) << "locked beyond level " << c.opened;
        }
        EXPECT_EQ(game.GetGold(), gold);
    }
    // -1 stands for "no upgrade to sell" in place of a price. It is read after the last press,
    // when the tower stands at the highest level opened.
    const int32_t shownPrice = game.GetInterfaceController()->GetUpgradePrice();
    EXPECT_EQ(shownPrice, -1) << "the panel shows the upgrade locked";
}

INSTANTIATE_TEST_SUITE_P(ByLevelNumber, GameControllerUpgrades,
                         ::testing::Values(UpgradeCase{4, 2}, UpgradeCase{11, 3}, UpgradeCase{1001, 3}));

// Uses level 11, which opens upgrades up to level 3, and adds gold with the U key, so neither the
// level nor the money can be what stops the upgrade.
TEST_F(GameControllerTowers, ASimpleTowerCannotBeUpgradedWhateverTheGold) {
    StartLevel(11, LevelSource::TestData, /*dev=*/true);
    input->KeyDown("U");
    runner->Frames(5);
    input->KeyUp("U");
    runner->Frames(1);
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
    ASSERT_TRUE(TapCell(OPEN_FREE_CELL));
    const int32_t gold = Controller()->GetGold();
    // Press returns false here, unlike for an Upgrade tower at its limit, where the button can
    // still be pressed and simply has no effect.
    EXPECT_FALSE(Press(GameHudNames::UPGRADE_BUTTON)) << "the panel offers no upgrade";
    // Calls the controller straight past the missing button: the rule has to hold there too, not
    // just in the panel.
    Controller()->UpgradeTower();
    EXPECT_EQ(TowerOn(OPEN_FREE_CELL)->GetLevel(), 1);
    EXPECT_EQ(Controller()->GetGold(), gold);
}

// Selling takes two presses: the first arms the button and leaves tower and gold alone, the second
// removes the tower and pays. The armed state is read from the interface, not from the tower.
TEST_F(GameControllerTowers, TheSellButtonSellsOnItsSecondPress) {
    StartLevel(4);
    GameController& game = *Controller();
    ASSERT_TRUE(DragTowerTo(TowerTypes::Rocket, OPEN_FREE_CELL));
    ASSERT_EQ(game.GetGold(), 50);
    ASSERT_TRUE(TapCell(OPEN_FREE_CELL));
    InterfaceController& ui = *game.GetInterfaceController();

    ASSERT_TRUE(Press(GameHudNames::SELL_BUTTON));
    EXPECT_TRUE(ui.IsSellButtonArmed());
    EXPECT_NE(TowerOn(OPEN_FREE_CELL), nullptr) << "the first press only arms";
    EXPECT_EQ(game.GetGold(), 50);

    ASSERT_TRUE(Press(GameHudNames::SELL_BUTTON));
    // A frame is let through before the cell is read, so that the removal has taken effect.
    runner->Frames(1);
    EXPECT_EQ(TowerOn(OPEN_FREE_CELL), nullptr);
    EXPECT_EQ(game.GetGold(), 50 + scene->SceneModule<TowerPrices>().GetSellPrice(TowerTypes::Rocket, 1));
    EXPECT_EQ(Towers().GetSelectedTower(), nullptr);
    EXPECT_FALSE(Shown(GameHudNames::SELECTED_TOWER_PANEL));
    // The cell is free again.
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
    EXPECT_NE(TowerOn(OPEN_FREE_CELL), nullptr);
}

// The price of Upgrade towers depends on how many stand: 100 with none, 110 with one. The order
// inside a sale therefore matters: the count has to fall before the payout is worked out, or the
// player would get 55 instead of 50.
TEST_F(GameControllerTowers, SellingAnUpgradeTowerLowersItsPriceBeforeThePayout) {
    StartLevel(6);  // a pre-placed Upgrade tower at (0, 0) and a Simple tower beside it at (1, 1)
    GameController& game = *Controller();
    InterfaceController& ui = *game.GetInterfaceController();
    EXPECT_EQ(scene->SceneModule<TowerPrices>().GetUpgradeTowersCount(), 1);
    EXPECT_EQ(TowerOn({1, 1})->GetLevel(), 2) << "raised by the upgrade tower beside it";
    EXPECT_EQ(ui.GetTowerButton(4)->IsInteractable(), false) << "110 is more than the 100 gold";

    ASSERT_TRUE(TapCell({0, 0}));
    ASSERT_TRUE(Press(GameHudNames::SELL_BUTTON));
    ASSERT_TRUE(Press(GameHudNames::SELL_BUTTON));
    runner->Frames(1);
    EXPECT_EQ(scene->SceneModule<TowerPrices>().GetUpgradeTowersCount(), 0);
    // Sold at the price of the field without it: half of 100, not of 110.
    EXPECT_EQ(game.GetGold(), 100 + 50);
    EXPECT_EQ(TowerOn({1, 1})->GetLevel(), 1) << "its neighbour drops back at once";
    // 150 gold against a price that is back at 100. Before the sale it was 100 against 110.
    EXPECT_TRUE(ui.GetTowerButton(4)->IsInteractable());
}

// A level that begins with a tower can be started without buying: the first upgrade schedules wave
// 1 just as a first purchase does.
TEST_F(GameControllerTowers, UpgradingAPrePlacedTowerBeforeBuyingStartsTheGame) {
    StartLevel(6, LevelSource::TestData, /*dev=*/true);
    GameController& game = *Controller();
    input->KeyDown("U");
    runner->Frames(1);
    input->KeyUp("U");
    runner->Frames(1);
    // 100 + one frame of 200. The U key is held for a single frame here.
    ASSERT_EQ(game.GetGold(), 300);
    ASSERT_TRUE(TapCell({0, 0}));
    // Checked between the tap and the press, so that the upgrade, not the selection, is shown to
    // start the game.
    EXPECT_FALSE(game.IsFirstWaveScheduled());
    ASSERT_TRUE(Press(GameHudNames::UPGRADE_BUTTON));
    ASSERT_EQ(TowerOn({0, 0})->GetLevel(), 2);
    EXPECT_EQ(game.GetGold(), 300 - 110) << "with one upgrade tower standing, every level costs 110";
    EXPECT_TRUE(game.IsFirstWaveScheduled());
    GameSeconds(0.6);
    EXPECT_EQ(game.GetCurrentWave(), 1);
}

// In this mode a cell is chosen first and a kind second. The first choice of a kind puts up an
// inactive, unpaid preview; choosing the same kind again buys it. Another kind or another cell
// throws the preview away.
TEST_F(GameControllerTowers, ClickModeChoosesAKindTwiceToBuyAndMovesThePreviewWithTheCell) {
    StartLevel(4);
    GameController& game = *Controller();
    // The settings are fetched, changed in one field and handed back, which keeps the others as
    // the scene set them.
    TowerPlacement::Settings settings = Towers().GetSettings();
    settings.buildMode = BuildMode::ClickOnCellAndChoose;
    Towers().SetSettings(settings);
    // Click mode builds on PlaceToBuild cells: (4, 6) of the fixture.
    constexpr Vec2Int place{4, 6};
    Towers().GridClicked(CellCentreOf(place), {}, place, BlockType::PlaceToBuild);
    EXPECT_EQ(Towers().GetSelectedGridCellPosition(), place);
    // PreviewTower returns false while it only shows a tower and true when it buys one, as the
    // last two calls of this test show.
    EXPECT_FALSE(Towers().PreviewTower(static_cast<int32_t>(TowerTypes::Simple)));
    // Held as a Ref because the object is about to be destroyed: the Ref then tests false, while a
    // raw pointer would be left dangling.
    Ref<TowerController> preview = Towers().GetSelectedTower();
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->IsActivated());
    EXPECT_EQ(game.GetGold(), 100);

    // Another kind replaces the preview; nothing is charged.
    EXPECT_FALSE(Towers().PreviewTower(static_cast<int32_t>(TowerTypes::Laser)));
    // The old preview is tested a frame after it was replaced, to give its destruction time to
    // happen.
    runner->Frames(1);
    EXPECT_FALSE(preview) << "the Simple preview is gone";
    Ref<TowerController> laser = Towers().GetSelectedTower();
    ASSERT_TRUE(laser);
    EXPECT_EQ(laser->GetTowerType(), TowerTypes::Laser);
    EXPECT_EQ(game.GetGold(), 100);

    // Choosing another cell takes the old preview away.
    constexpr Vec2Int other{4, 5};
    Towers().GridClicked(CellCentreOf(other), {}, other, BlockType::PlaceToBuild);
    runner->Frames(1);
    EXPECT_EQ(Towers().GetSelectedTower(), nullptr);
    EXPECT_FALSE(laser);
    EXPECT_EQ(Towers().GetSelectedGridCellPosition(), other);

    // The same kind twice buys it on the chosen cell.
    EXPECT_FALSE(Towers().PreviewTower(static_cast<int32_t>(TowerTypes::Rocket)));
    EXPECT_TRUE(Towers().PreviewTower(static_cast<int32_t>(TowerTypes::Rocket)));
    TowerController* bought = TowerOn(other);
    ASSERT_NE(bought, nullptr);
    EXPECT_TRUE(bought->IsActivated());
    // 100 - 50 for the one Rocket tower. The three previews before it cost nothing.
    EXPECT_EQ(game.GetGold(), 50);
    EXPECT_TRUE(game.IsFirstWaveScheduled());
}

// --- waves ---------------------------------------------------------------------------------------

using GameControllerWaves = GameSceneTest;

// Only one start point sends enemies per wave, and the other keeps the number of the last wave it
// sent.
TEST_F(GameControllerWaves, WavesAlternateBetweenTwoStartPoints) {
    StartLevel(2);
    GameController& game = *Controller();
    const auto& spawners = game.GetEnemySpawners();
    ASSERT_EQ(spawners.size(), 2u);
    ASSERT_TRUE(game.UsesOnlyOneSpawnPointAtOnce());

    // Without a purchase no wave would ever come.
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, {2, 1}));
    std::vector<int> waveOf[2];
    for (int wave = 1; wave <= 3; ++wave) {
        ASSERT_TRUE(runner->Until([&] { return game.GetCurrentWave() == wave; }, 60 * 10)) << wave;
        for (int s = 0; s < 2; ++s)
            waveOf[s].push_back(spawners[static_cast<size_t>(s)]->GetCurrentWave().number);
        // Every enemy of the wave dies as it comes out.
        ASSERT_TRUE(runner->Until(
            [&] {
                KillAllEnemies();
                // Two ways to see the end: the count reaches zero, or the next wave has already
                // begun and set a new count, in which case waiting for zero alone would run into
                // the next wave.
                return game.GetCurrentWave() > wave || game.GetEnemiesToKillToStartNewWave() <= 0;
            },
            60 * 60));
    }
    // Read by column: wave 1 comes from the first point while the second still shows 0, wave 2
    // from the second while the first keeps 1, and wave 3 from the first again.
    EXPECT_EQ(waveOf[0], (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(waveOf[1], (std::vector<int>{0, 2, 2}));
}

class GameControllerBothAtOnce : public GameSceneTest, public ::testing::WithParamInterface<int32_t> {};

// Here both points send the wave's full count, so with a count of 10 the wave ends after 20 kills,
// not after 10.
TEST_P(GameControllerBothAtOnce, EveryWaveComesFromBothStartPointsAndEndsAfterTwiceItsCount) {
    StartLevel(GetParam());
    GameController& game = *Controller();
    ASSERT_FALSE(game.UsesOnlyOneSpawnPointAtOnce());
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, {2, 1}));
    ASSERT_TRUE(runner->Until([&] { return game.GetCurrentWave() == 1; }, 60 * 10));
    const auto& spawners = game.GetEnemySpawners();
    ASSERT_EQ(spawners.size(), 2u);
    const int32_t perSpawner = spawners[0]->GetCurrentWave().enemiesCount;
    EXPECT_EQ(spawners[1]->GetCurrentWave().number, 1);
    EXPECT_EQ(game.GetEnemiesToKillToStartNewWave(), 2 * perSpawner);

    // Half of them is not the end of the wave.
    for (int32_t i = 0; i < perSpawner; ++i) game.EnemyDead({0, 0, 0}, 0);
    GameSeconds(1.5);
    EXPECT_EQ(game.GetCurrentWave(), 1);
    ASSERT_TRUE(runner->Until(
        [&] {
            // Called again on each check because enemies keep coming out; killing once would miss
            // those still to come.
            KillAllEnemies();
            return game.GetCurrentWave() == 2;
        },
        60 * 60));
    EXPECT_EQ(spawners[0]->GetCurrentWave().number, 2);
    EXPECT_EQ(spawners[1]->GetCurrentWave().number, 2);
}

INSTANTIATE_TEST_SUITE_P(Levels10And30, GameControllerBothAtOnce, ::testing::Values(10, 30));

TEST_F(GameControllerWaves, KillsPayTheirPriceAndEnemiesThatGetThroughCostLives) {
    StartLevel(1, LevelSource::Assets);
    GameController& game = *Controller();
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, LEVEL1_FREE_CELL));
    ASSERT_TRUE(runner->Until([&] { return EnemiesOut() > 0; }, 60 * 5));
    const int32_t gold = game.GetGold();
    // Exactly one enemy is out at this moment, so the gold can be compared with the price of a
    // single kill. The sale below changes the gold too, which is why this is checked first.
    ASSERT_EQ(KillAllEnemies(), 1);
    runner->Frames(1);
    EXPECT_EQ(game.GetGold(), gold + 5) << "wave 1 of level 1 pays 5 a kill";
    // The rest walk the whole route with nobody stopping them (the tower is sold).
    ASSERT_TRUE(TapCell(LEVEL1_FREE_CELL));
    ASSERT_TRUE(Press(GameHudNames::SELL_BUTTON));
    ASSERT_TRUE(Press(GameHudNames::SELL_BUTTON));
    ASSERT_TRUE(runner->Until([&] { return game.GetCurrentWave() == 2; }, 60 * 120));
    // Ten enemies came in the wave: one was killed and nine got through at a life each, so 20 - 9
    // = 11. Wave 2 began all the same, so enemies that get through count towards the end of a wave
    // as kills do.
    EXPECT_EQ(game.GetLives(), 20 - 9);
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "enemy_end"), 9);
}

// --- the end of a level ----------------------------------------------------------------------------

struct StarsCase {
    int32_t livesLost;
    int32_t stars;
};

class GameControllerStars : public GameSceneTest, public ::testing::WithParamInterface<StarsCase> {};

// Takes the lives away in one report during wave 1, then plays the level to its end, so the rating
// rests on the row's number alone.
TEST_P(GameControllerStars, AWonLevelIsRatedByTheLivesLeft) {
    const StarsCase c = GetParam();
    StartLevel(4);
    GameController& game = *Controller();
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
    GameSeconds(0.6);
    ASSERT_EQ(game.GetCurrentWave(), 1);
    if (c.livesLost > 0) {
        game.EnemyGone(c.livesLost);
    }
    // The condition is never true, so play goes on until the level is over.
    PlayWavesUntil([] { return false; });
    ASSERT_TRUE(game.IsLevelOver());
    // Winning carries the counter one past the last wave; in level 4 it ends at 16.
    EXPECT_EQ(game.GetCurrentWave(), game.GetMaxWave() + 1);
    EXPECT_EQ(scene->time().timeScale(), 0.0f);
    EXPECT_TRUE(Shown(GameHudNames::WIN_SCREEN));
    EXPECT_EQ(GameData::GetData(DataKey::LevelFinished), 4);
    EXPECT_EQ(GameData::GetData(DataKey::LevelStars, 4), c.stars);
}

// With 20 lives the rows sit on both sides of each border: 19 left still gives three stars, 18
// gives two, 10 still two, 9 gives one, and so does a single life.
INSTANTIATE_TEST_SUITE_P(LivesLeft, GameControllerStars,
                         ::testing::Values(StarsCase{0, 3}, StarsCase{1, 3}, StarsCase{2, 2},
                                           StarsCase{10, 2}, StarsCase{11, 1}, StarsCase{19, 1}));

using GameControllerEnd = GameSceneTest;

// A lost survival run still counts as a result: it shows the survival win screen, stores the wave
// reached and reports level_complete.
TEST_F(GameControllerEnd, ASurvivalRunLostInWave37StoresWave37) {
    StartLevel(1001);
    GameController& game = *Controller();
    ASSERT_TRUE(game.IsEndlessMode());
    ASSERT_EQ(game.GetLives(), 10);
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
    GameSeconds(0.6);
    PlayWavesUntil([&] { return game.GetCurrentWave() == 37; });
    ASSERT_EQ(game.GetCurrentWave(), 37);
    // 10 - 4 = 6 lives, so the run goes on. The 7 that follow overshoot, and -1 is kept and
    // reported, not rounded up to 0.
    game.EnemyGone(4);
    EXPECT_FALSE(game.IsLevelOver());
    game.EnemyGone(7);
    ASSERT_TRUE(game.IsLevelOver());
    EXPECT_EQ(game.GetLives(), -1);
    runner->Frames(1);
    EXPECT_TRUE(Shown(GameHudNames::WIN_SCREEN_SURVIVAL));
    EXPECT_EQ(GameData::GetData(DataKey::SurvivalLevelWaves, 1001), 37);
    EXPECT_EQ(GameData::GetData(DataKey::LevelFinishedSurvival), 1001);
    // Survival progress has keys of its own and must leave the campaign's untouched.
    EXPECT_FALSE(services.GetPrefs().HasKey("LevelFinished"));
    const auto& events = services.Analytics().Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(ToString(events.back()), ToString(AnalyticsEvent{AnalyticsEventKind::LevelComplete,
                                                               "Level1001",
                                                               {{"lives", -1}, {"gold", game.GetGold()}}}));

    // Reports that arrive after the end change nothing.
    game.EnemyGone(1);
    game.EnemyDead({0, 0, 0}, 100);
    EXPECT_EQ(game.GetLives(), -1);
    EXPECT_EQ(services.Analytics().Events().size(), events.size());
}

// The survival result shows no stars, the waves reached and the record, new or the one it did not
// beat, with the record's medal and the next one.
TEST_F(GameControllerEnd, TheSurvivalResultShowsTheRecordAndWhetherItIsNew) {
    struct Case {
        int32_t best;
        const char* record;
        const char* medal;
    };
    // Remembered before the first StartLevel, because the loop below has to set it back after each
    // level start.
    const std::filesystem::path assets = Resources::Root();
    // Every run is lost in wave 1, so only the stored record differs. 0 is beaten and gives a new
    // record; 1 is merely equalled and does not count as new. 1 also covers the singular "wave",
    // 25 a medal with another to come, and 47 the last medal, with no next one named.
    for (const Case& c : {Case{0, "New record: 1 wave!", "Next medal at wave 10"},
                          Case{5, "Record: 5 waves", "Next medal at wave 10"},
                          Case{1, "Record: 1 wave", "Next medal at wave 10"},
                          Case{25, "Record: 25 waves", "Silver medal · Next medal at wave 30"},
                          Case{47, "Record: 47 waves", "Diamond medal"}}) {
        SCOPED_TRACE(c.record);
        // Clears what the previous round stored. A best of 0 then means no record at all, not a
        // stored zero.
        services.GetPrefs().DeleteKey("SurvivalLevelWaves1001");
        if (c.best > 0) GameData::SetData(DataKey::SurvivalLevelWaves, 1001, c.best);
        StartLevel(1001);
        // The open-field test level, with the game's own English texts on the result screen.
        Resources::SetRoot(assets);
        services.GetLocalisation() = Localisation(Localisation::FALLBACK_LANGUAGE);
        GameController& game = *Controller();
        ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
        GameSeconds(0.6);
        ASSERT_EQ(game.GetCurrentWave(), 1);
        // Takes exactly the lives there are, so this also shows that a run ends at 0 and not only
        // below it.
        game.EnemyGone(game.GetLives());
        ASSERT_TRUE(game.IsLevelOver());
        runner->Frames(1);
        ASSERT_TRUE(Shown(GameHudNames::WIN_SCREEN_SURVIVAL));
        GameObject* box = scene->Find(GameHudNames::WIN_SCREEN_SURVIVAL);
        // A text that is missing or switched off comes back as "(hidden)", so a mismatch shows in
        // the failure message instead of ending in a null dereference.
        auto text = [&](const char* name) {
            GameObject* o = UiText::FindInChildren(*box, name);
            return o && o->activeInHierarchy() ? o->GetComponent<Text>()->text : std::string("(hidden)");
        };
        EXPECT_EQ(text("WaveText"), "1 wave");
        EXPECT_EQ(text("RecordText"), c.record);
        EXPECT_EQ(text("MedalText"), c.medal);
        GameObject* stars = UiText::FindInChildren(*box, "StarsPanel");
        EXPECT_FALSE(stars && stars->activeInHierarchy()) << "no stars in survival";
        // A worse run must not lower the record: with a best of 5 it stays 5, with none it becomes
        // 1.
        EXPECT_EQ(GameData::GetData(DataKey::SurvivalLevelWaves, 1001), std::max(c.best, 1));
    }
}

TEST_F(GameControllerEnd, ASurvivalRunThroughAllHundredWavesShowsThreeStarsAndWave101) {
    StartLevel(1001);
    GameController& game = *Controller();
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
    GameSeconds(0.6);
    PlayWavesUntil([] { return false; });
    ASSERT_TRUE(game.IsLevelOver());
    // One past the hundredth wave, as after a won campaign level, and this same number is stored
    // as the record below.
    EXPECT_EQ(game.GetCurrentWave(), 101);
    runner->Frames(1);
    EXPECT_TRUE(Shown(GameHudNames::WIN_SCREEN_SURVIVAL));
    EXPECT_EQ(GameData::GetData(DataKey::SurvivalLevelWaves, 1001), 101);
    EXPECT_EQ(GameData::GetData(DataKey::LevelFinishedSurvival), 1001);
}

// A lost campaign level writes neither progress nor stars. The failure is reported at the restart,
// before the new run's start event.
TEST_F(GameControllerEnd, ACampaignLossStoresNothingAndARestartReportsTheFailure) {
    StartLevel(4);
    GameController& game = *Controller();
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
    GameSeconds(0.6);
    PlayWavesUntil([&] { return game.GetCurrentWave() == 3; });
    // More than the 20 lives, so the later report carries 20 - 25 = -5.
    game.EnemyGone(25);
    ASSERT_TRUE(game.IsLevelOver());
    runner->Frames(1);
    EXPECT_TRUE(Shown(GameHudNames::LOOSE_SCREEN));
    EXPECT_EQ(scene->time().timeScale(), 0.0f);
    EXPECT_TRUE(services.GetPrefs().Values().empty() ||
                (!services.GetPrefs().HasKey("LevelFinished") && !services.GetPrefs().HasKey("LevelStars4")));
    EXPECT_EQ(AnalyticsLines(services), (std::vector<std::string>{"level_start Level4"}))
        << "the failure is reported only when the player leaves";

    ASSERT_TRUE(Press(GameHudNames::LOOSE_RESTART_BUTTON));
    // Waits for three events: the first start, the failure and the new start. The list is compared
    // only once the new run has announced itself.
    ASSERT_TRUE(runner->Until([&] { return services.Analytics().Events().size() >= 3; }, 60 * 5));
    EXPECT_EQ(AnalyticsLines(services),
              (std::vector<std::string>{"level_start Level4", "level_fail Level4 {wave: 3, lives: -5}",
                                        "level_start Level4"}));
    EXPECT_EQ(Session().selectedLevel, 4);
}

// The menu button reports a level_fail after the level_complete, even for a won level, with the
// counter at 16 and the 17 lives left of 20.
TEST_F(GameControllerEnd, AnalyticsOfAWinLeftThroughTheMenuComeInOrder) {
    StartLevel(4);
    GameController& game = *Controller();
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
    GameSeconds(0.6);
    game.EnemyGone(3);
    PlayWavesUntil([] { return false; });
    ASSERT_TRUE(game.IsLevelOver());
    // Read now, because the menu press replaces the scene this controller belongs to.
    const int32_t gold = game.GetGold();
    runner->Frames(1);
    ASSERT_TRUE(Press(GameHudNames::WIN_MENU_BUTTON));
    ASSERT_TRUE(runner->Until([&] { return scene->activeSceneIndex() == 0; }, 60 * 5));
    EXPECT_EQ(
        AnalyticsLines(services),
        (std::vector<std::string>{"level_start Level4",
                                  "level_complete Level4 {lives: 17, gold: " + std::to_string(gold) + "}",
                                  "level_fail Level4 {wave: 16, lives: 17}"}));
}

// One row: the level just played, then the session and the scene expected after the next-level
// button. Scene 0 is the menu, scene 1 the game.
struct NextLevelCase {
    int32_t level;
    int32_t selectedAfter;
    int sceneAfter;
    bool opensLevelSelect;
};

class GameControllerNextLevel : public GameSceneTest, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(GameControllerNextLevel, GoesOnToTheNextLevelOrBackToTheLevelSelection) {
    const NextLevelCase c = GetParam();
    StartLevel(4);
    // The button works from the session's level number, so changing it is enough to try the ends
    // of the ranges without playing those levels.
    Session().selectedLevel = c.level;  // as if this scene had been started on that level
    services.Analytics().Clear();
    std::vector<int> loaded;
    // Added after StartLevel, so only loads caused by the click are recorded, and the comparison
    // below demands exactly one.
    scene->AddSceneLoadedListener([&](int index) { loaded.push_back(index); });
    Controller()->NextLevelClicked();
    ASSERT_TRUE(runner->Until([&] { return !loaded.empty(); }, 60 * 5));
    EXPECT_EQ(loaded, std::vector<int>{c.sceneAfter});
    EXPECT_EQ(Session().selectedLevel, c.selectedAfter);
    EXPECT_EQ(Session().shouldOpenLevelSelect, c.opensLevelSelect);
    if (c.opensLevelSelect) {
        EXPECT_EQ(Session().levelSelectPage, 1);
    }
    for (const AnalyticsEvent& e : services.Analytics().Events())
        EXPECT_NE(e.kind, AnalyticsEventKind::LevelFail) << "the next level is no failure";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GameControllerNextLevel,
    ::testing::Values(NextLevelCase{1, 2, 1, false}, NextLevelCase{100, 100, 0, true},
                      NextLevelCase{1005, 1005, 0, true},
                      // the test folder's level 4 has no start or end point: not playable
                      NextLevelCase{3, 3, 0, true}));

// --- speed, pause and the development keys ------------------------------------------------------------

using GameControllerSpeed = GameSceneTest;

// Speed level 2 means a time scale of 4, not 2. A pause sets the scale to 0 and leaves the speed
// level alone, so resuming returns to 4 instead of 1.
TEST_F(GameControllerSpeed, SpeedTwoRunsFourTimesAsFastAndSurvivesAPause) {
    StartLevel(1, LevelSource::Assets);
    ASSERT_EQ(scene->time().timeScale(), 1.0f);
    ASSERT_TRUE(Press(GameHudNames::SPEED_BUTTON));
    EXPECT_EQ(Controller()->GetGameSpeedLevel(), 2);
    EXPECT_EQ(scene->time().timeScale(), 4.0f);

    ASSERT_TRUE(Press(GameHudNames::PAUSE_BUTTON));
    EXPECT_EQ(scene->time().timeScale(), 0.0f);
    EXPECT_TRUE(Shown(GameHudNames::PAUSE_PANEL));
    const double paused = scene->time().time();
    runner->Seconds(1.0);
    EXPECT_EQ(scene->time().time(), paused) << "no game time passes while paused";

    ASSERT_TRUE(Press(GameHudNames::RESUME_BUTTON));
    EXPECT_EQ(scene->time().timeScale(), 4.0f);
    EXPECT_FALSE(Shown(GameHudNames::PAUSE_PANEL));
    runner->Frames(2);  // the scale applies from the next step
    const double before = scene->time().time();
    runner->Frames(60);
    // 60 frames are one second of real time, which at scale 4 makes 4 seconds of game time. The
    // tolerance takes up the rounding of 60 added steps.
    EXPECT_NEAR(scene->time().time() - before, 4.0, 1e-3);

    // Escape pauses and resumes as well.
    input->PressKey("Escape");
    EXPECT_EQ(scene->time().timeScale(), 0.0f);
    input->PressKey("Escape");
    EXPECT_EQ(scene->time().timeScale(), 4.0f);

    // There are two speeds, so a second press goes back to the first.
    ASSERT_TRUE(Press(GameHudNames::SPEED_BUTTON));
    EXPECT_EQ(Controller()->GetGameSpeedLevel(), 1);
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
}

TEST_F(GameControllerSpeed, TheGoldKeyWorksOnlyInDeveloperMode) {
    // The level is started afresh for each mode, so both rounds begin at 100 gold; with the key
    // working, ten frames add 2000.
    for (bool dev : {false, true}) {
        StartLevel(1, LevelSource::Assets, dev);
        input->KeyDown("U");
        runner->Frames(10);
        input->KeyUp("U");
        runner->Frames(1);
        EXPECT_EQ(Controller()->GetGold(), dev ? 2100 : 100) << dev;
    }
}

TEST_F(GameControllerSpeed, AGameSceneStartedOnItsOwnPlaysLevel96) {
    // A Scene of its own, without StartLevel, because that would choose a level and hide the
    // default.
    Scene fresh;
    EXPECT_EQ(fresh.Module<GameSession>().selectedLevel, 96);
}

// --- the lightning ability ------------------------------------------------------------------------------

TEST_F(GameControllerTowers, TheLightningCostsItsCrystalsAndItsDamageFollowsTheWave) {
    // Stored before the level starts, so that the ability has its crystals when the scene comes
    // up.
    GameData::SetData(DataKey::CrystalsCount, 30);
    StartLevel(11);
    GameController& game = *Controller();
    auto* abilities = scene->FindObjectOfType<SpecialAbilitiesController>();
    ASSERT_NE(abilities, nullptr);
    ASSERT_TRUE(abilities->IsMagicUnlocked());
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, OPEN_FREE_CELL));
    // Wave 1 has to be running before the damage is read, since the damage is taken from the wave.
    GameSeconds(0.6);
    ASSERT_EQ(game.GetCurrentWave(), 1);
    EXPECT_GT(abilities->GetLightningDamage(), 1.0f) << "the wave's base health";

    StandingEnemyAt(CellCentreOf(OPEN_OTHER_CELL));
    ASSERT_TRUE(input->DragObjectToWorld(GameHudNames::LIGHTNING_BUTTON, CellCentreOf(OPEN_OTHER_CELL), 12));
    EXPECT_EQ(abilities->GetCrystals(), 30 - Constants::LIGHTNING_ABILITY_PRICE);
    // The stored count is checked beside the controller's own, so crystals spent here stay spent
    // after the level.
    EXPECT_EQ(GameData::GetData(DataKey::CrystalsCount), 30 - Constants::LIGHTNING_ABILITY_PRICE);
    EXPECT_GT(abilities->GetLightningTimer(), 0.0f);
    EXPECT_TRUE(game.GetGridController()->enabled()) << "the grid works again after the drag";
    EXPECT_EQ(TowerOn(OPEN_OTHER_CELL), nullptr) << "the ability's drop builds nothing";
}

}  // namespace
}  // namespace pellora::scenetest
