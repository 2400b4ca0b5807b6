/*
 * Exercises the tower registry in two forms: the plain one that only records which tower stands on
 * which cell, and the auto-upgrading one that also derives levels and lines from neighbouring
 * cells. Towers are made as scene objects and then registered by hand, so where a tower stands and
 * which cell it is registered under are separate facts. Adding or removing a tower makes the
 * auto-upgrading registry recompute at once. A change made directly on a tower shows in its
 * neighbours only after the next recompute, which UpdateTowers forces.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "CombatTestKit.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "towers/TowerController.h"
#include "towers/TowersKeeperAutoUpgradeTowersAfterBuild.h"
#include "towers/UpgradeTowerController.h"

namespace pellora {
namespace {

using combattest::CombatTest;

// A 5 x 5 level (columns, rows); towers are built from the shipped templates.
class TowersKeeperTest : public CombatTest {
protected:
    // The size is given as columns then rows, but cells are given as row then column; the square
    // grid hides the difference, which the non-square test below covers.
    TowersKeeperAutoUpgradeTowersAfterBuild keeper{Vec2Int{5, 5}};

    // Cell {row, column} is placed at x = column, y = -row, so {2, 3} stands at (3, -2) and a
    // higher row number lies further down. The line offsets expected below follow from this.
    TowerController* Build(TowerTypes type, Vec2Int cell) {
        GameObject* object = AddTower(TowersHelper{}.GetTowerPrefab(type), {float(cell.y), float(-cell.x)});
        auto* tower = object->GetComponent<TowerController>();
        keeper.AddTowerToTowersArray(tower, cell);
        return tower;
    }

    // The cast is unchecked, so pass only towers built as TowerTypes::Upgrade. The points are
    // offsets from the tower itself, beginning at zero.
    static std::vector<Vec3> Lines(TowerController* upgrade) {
        return static_cast<UpgradeTowerController*>(upgrade)->GetLineRenderer()->points;
    }
};

TEST_F(TowersKeeperTest, LevelIsOnePlusTheUpgradeTowersAroundIncludingDiagonals) {
    TowerController* simple = Build(TowerTypes::Simple, {2, 2});
    EXPECT_EQ(simple->GetLevel(), 1);
    Build(TowerTypes::Upgrade, {1, 1});  // diagonal
    EXPECT_EQ(simple->GetLevel(), 2);
    TowerController* side = Build(TowerTypes::Upgrade, {2, 3});
    EXPECT_EQ(simple->GetLevel(), 3);
    // Level 3 gives 15 and level 2 gives 10 below, so one level is worth 5 damage here.
    EXPECT_FLOAT_EQ(simple->GetAttackDamage(), 15.0f);

    // Selling lowers at once.
    keeper.RemoveTowerFromTowersArray(side);
    // Only the diagonal neighbour is left: 1 + 1 = 2.
    EXPECT_EQ(simple->GetLevel(), 2);
    EXPECT_FLOAT_EQ(simple->GetAttackDamage(), 10.0f);
    EXPECT_EQ(keeper.GetTower({2, 3}), nullptr);
}

TEST_F(TowersKeeperTest, UpgradeTowersTwoCellsAwayDoNothing) {
    TowerController* simple = Build(TowerTypes::Rocket, {2, 2});
    // The three offsets are two cells diagonally, two along the row, and a two-by-one step, so
    // being two away in just one direction is already too far.
    Build(TowerTypes::Upgrade, {0, 0});
    Build(TowerTypes::Upgrade, {2, 4});
    Build(TowerTypes::Upgrade, {4, 3});
    EXPECT_EQ(simple->GetLevel(), 1);
}

TEST_F(TowersKeeperTest, EightUpgradeTowersAroundGiveTheMaximumLevel) {
    TowerController* laser = Build(TowerTypes::Laser, {2, 2});
    std::vector<TowerController*> upgrades;
    // Fills the ring around {2, 2} row by row, so index 0 is the corner {1, 1} and index 1 is {1,
    // 2}, straight above the laser. The line checks below rely on that order.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (r != 2 || c != 2) upgrades.push_back(Build(TowerTypes::Upgrade, {r, c}));
    // 1 + 8 neighbours = 9.
    EXPECT_EQ(laser->GetLevel(), 9);
    EXPECT_FLOAT_EQ(laser->GetAttackDamage(), 225.0f);
    // Upgrade towers do not raise each other, and they keep the level the player bought.
    for (TowerController* u : upgrades) EXPECT_EQ(u->GetLevel(), 1);
    // Each draws its one line, to the laser: a corner one diagonally, a side one straight.
    EXPECT_EQ(Lines(upgrades[0]), (std::vector<Vec3>{{0, 0, 0}, {1, -1, 0}, {0, 0, 0}}));
    EXPECT_EQ(Lines(upgrades[1]), (std::vector<Vec3>{{0, 0, 0}, {0, -1, 0}, {0, 0, 0}}));
}

TEST_F(TowersKeeperTest, BoughtUpgradeLevelDoesNotRaiseNeighboursMore) {
    TowerController* simple = Build(TowerTypes::Simple, {2, 2});
    TowerController* upgrade = Build(TowerTypes::Upgrade, {2, 1});
    upgrade->Upgrade(0);
    upgrade->Upgrade(0);
    // The recompute has to leave the bought level 3 alone and still count this tower as one
    // neighbour, giving 1 + 1 = 2 and not 1 + 3 = 4.
    keeper.UpdateTowers();
    EXPECT_EQ(upgrade->GetLevel(), 3);
    EXPECT_EQ(simple->GetLevel(), 2);
}

TEST_F(TowersKeeperTest, UpgradeLinesGoToRaisedNeighboursOnly) {
    TowerController* corner = Build(TowerTypes::Upgrade, {0, 0});
    EXPECT_EQ(Lines(corner), (std::vector<Vec3>{{0, 0, 0}})) << "nothing around: a single point";
    Build(TowerTypes::Simple, {0, 1});   // right: number 4
    Build(TowerTypes::Upgrade, {1, 0});  // down: another upgrade tower, no line
    Build(TowerTypes::Laser, {1, 1});    // down-right: number 7
    // Each raised neighbour adds two points, one out to it and one back to zero, so two neighbours
    // make 1 + 2 * 2 = 5 points.
    EXPECT_EQ(Lines(corner), (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, -1, 0}, {0, 0, 0}}));

    // Selling the neighbour takes its line away.
    keeper.RemoveTowerFromTowersArray(keeper.GetTower({0, 1}));
    EXPECT_EQ(Lines(corner), (std::vector<Vec3>{{0, 0, 0}, {1, -1, 0}, {0, 0, 0}}));
}

TEST_F(TowersKeeperTest, LinesFollowTheNeighbourOrder) {
    TowerController* centre = Build(TowerTypes::Upgrade, {2, 2});
    // Built in scrambled order; the line visits them in the fixed neighbour order.
    for (Vec2Int cell : {Vec2Int{3, 3}, Vec2Int{1, 1}, Vec2Int{2, 1}, Vec2Int{1, 3}})
        Build(TowerTypes::Simple, cell);
    // The order is row by row from the top left: {1, 1}, {1, 3}, {2, 1}, {3, 3}. Four neighbours
    // make nine points.
    EXPECT_EQ(Lines(centre), (std::vector<Vec3>{{0, 0, 0},
                                                {-1, 1, 0},
                                                {0, 0, 0},
                                                {1, 1, 0},
                                                {0, 0, 0},
                                                {-1, 0, 0},
                                                {0, 0, 0},
                                                {1, -1, 0},
                                                {0, 0, 0}}));
}

TEST_F(TowersKeeperTest, EdgesOfANonSquareLevel) {
    // 3 columns, 2 rows: rows and columns must not be swapped anywhere.
    TowersKeeperAutoUpgradeTowersAfterBuild wide(Vec2Int{3, 2});
    // Build would register with the fixture's 5 x 5 keeper, so this one uses the wide grid. All
    // towers stand at the same spot, which shows that neighbours are found by cell and not by
    // position.
    auto build = [&](TowerTypes type, Vec2Int cell) {
        auto* t = AddTower(TowersHelper{}.GetTowerPrefab(type), {0, 0})->GetComponent<TowerController>();
        wide.AddTowerToTowersArray(t, cell);
        return t;
    };
    TowerController* far = build(TowerTypes::Simple, {1, 2});
    build(TowerTypes::Upgrade, {0, 1});
    EXPECT_EQ(far->GetLevel(), 2);
    EXPECT_EQ(wide.GetTower({1, 2}), far);
    // Row 2 does not exist in a two-row level; with rows and columns swapped, this would find the
    // far tower.
    EXPECT_EQ(wide.GetTower({2, 1}), nullptr);
}

TEST_F(TowersKeeperTest, RemovingAStrangerOnlyRecomputes) {
    TowerController* simple = Build(TowerTypes::Simple, {2, 2});
    TowerController* upgrade = Build(TowerTypes::Upgrade, {2, 1});
    // Placed in the scene but never registered with the keeper.
    TowerController* stranger =
        AddTower(TowersHelper{}.GetTowerPrefab(TowerTypes::Simple), {9, 9})->GetComponent<TowerController>();
    simple->Upgrade(7);  // something else changed the level: recomputing puts it right
    keeper.RemoveTowerFromTowersArray(stranger);
    keeper.RemoveTowerFromTowersArray(nullptr);
    EXPECT_EQ(simple->GetLevel(), 2);
    EXPECT_EQ(keeper.GetTower({2, 1}), upgrade);
}

TEST_F(TowersKeeperTest, DestroyedTowerCountsAsAnEmptyCell) {
    TowerController* simple = Build(TowerTypes::Simple, {2, 2});
    TowerController* upgrade = Build(TowerTypes::Upgrade, {2, 1});
    upgrade->Destroy();
    // The frame lets the destruction take effect. The tower was never removed from the keeper, so
    // its cell must read as empty without that call.
    Frames(1);
    EXPECT_EQ(keeper.GetTower({2, 1}), nullptr);
    keeper.UpdateTowers();
    EXPECT_EQ(simple->GetLevel(), 1);
}

TEST_F(TowersKeeperTest, PositionsOutsideTheGridAreRefusedWithAMessage) {
    LogCapture log;
    TowerController* simple =
        AddTower(TowersHelper{}.GetTowerPrefab(TowerTypes::Simple), {0, 0})->GetComponent<TowerController>();
    // Valid rows and columns run from 0 to 4, so this is one row too far and the next call one
    // column too few.
    keeper.AddTowerToTowersArray(simple, {5, 0});
    keeper.AddTowerToTowersArray(simple, {0, -1});
    EXPECT_TRUE(log.ContainsPrefix(
        "tower registry: grid position (5, 0) is outside the level of 5 rows and 5 columns"));
    EXPECT_EQ(keeper.GetTower({5, 0}), nullptr);
    EXPECT_EQ(keeper.GetTower({-1, -1}), nullptr);
    // A refused tower must not land on some other cell either, as a wrapped index could make it
    // do.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(keeper.GetTower({r, c}), nullptr);

    TowersKeeper broken(Vec2Int{-3, 4});
    EXPECT_TRUE(log.ContainsPrefix("tower registry: level size (-3, 4) is negative"));
    EXPECT_EQ(broken.GetTower({0, 0}), nullptr);
}

TEST_F(TowersKeeperTest, PlainRegistryOnlyRecords) {
    TowersKeeper plain(Vec2Int{3, 3});
    auto* simple =
        AddTower(TowersHelper{}.GetTowerPrefab(TowerTypes::Simple), {0, 0})->GetComponent<TowerController>();
    auto* upgrade =
        AddTower(TowersHelper{}.GetTowerPrefab(TowerTypes::Upgrade), {1, 0})->GetComponent<TowerController>();
    plain.AddTowerToTowersArray(simple, {1, 1});
    plain.AddTowerToTowersArray(upgrade, {1, 2});
    // The two cells are neighbours, so the auto-upgrading keeper would give level 2 here.
    EXPECT_EQ(simple->GetLevel(), 1);
    EXPECT_EQ(plain.GetTower({1, 1}), simple);
    // The same tower twice: removal clears the first cell only.
    plain.AddTowerToTowersArray(simple, {0, 0});
    // First means first in the grid, not first added: {0, 0} is cleared although the tower was
    // registered at {1, 1} earlier.
    plain.RemoveTowerFromTowersArray(simple);
    EXPECT_EQ(plain.GetTower({0, 0}), nullptr);
    EXPECT_EQ(plain.GetTower({1, 1}), simple);
}

}  // namespace
}  // namespace pellora
