/*
 * Checks the laser tower, which hurts its target at once and then times two things from the shot:
 * the beam that vanishes and the bar that refills. Each test calls Prime() before it builds the
 * tower, so the first tick after that fires the shot from which the times are counted.
 */
#include <gtest/gtest.h>

#include "CombatTestKit.h"
#include "platform/render/LineRenderer.h"
#include "towers/LaserTowerController.h"

namespace pellora {
namespace {

using combattest::CombatTest;
using combattest::STEP;

class LaserTowerTest : public CombatTest {
protected:
    LaserTowerController* Laser(Vec2 at) {
        GameObject* tower = AddTower(TowersHelper{}.GetTowerPrefab(TowerTypes::Laser), at);
        auto* laser = tower->GetComponent<LaserTowerController>();
        // A fatal ASSERT returns without a value, so it cannot be used in this function, which
        // returns a pointer.
        EXPECT_NE(laser, nullptr);
        return laser;
    }
    static float Bar(LaserTowerController* laser) {
        return laser->GetReloadLineRenderer()->transform().localScale().x;
    }
};

TEST_F(LaserTowerTest, InstantHitDrawnAsAShortBeam) {
    auto* e = AddEnemy({3.0f, -2.0f}, 1.0f, 1000.0f);
    Prime();
    LaserTowerController* laser = Laser({1, 1});
    Frames(1);
    EXPECT_FLOAT_EQ(e->GetHealth(), 975.0f) << "25 damage at once, no bullet";
    LineRenderer* beam = laser->GetLaserLineRenderer();
    ASSERT_EQ(beam->positionCount(), 2);
    EXPECT_EQ(beam->points[0], Vec3(1, 1, 0));
    EXPECT_EQ(beam->points[1], Vec3(3, -2, 0));
    EXPECT_FLOAT_EQ(beam->startWidth, 0.1f);
    Frames(4);  // 0.067 s
    EXPECT_EQ(beam->positionCount(), 2);
    Frames(2);  // past 0.08 s
    EXPECT_EQ(beam->positionCount(), 0);
}

TEST_F(LaserTowerTest, ReloadBarFillsOverTheReload) {
    AddEnemy({0.5f, 0.0f}, 1.0f, 1e6f);
    Prime();
    LaserTowerController* laser = Laser({0, 0});
    Frames(2);
    EXPECT_NEAR(Bar(laser), 0.0f, 0.01f) << "empty right after a shot";
    // The shot fell in the first of the two ticks above, so one STEP has already passed and this
    // wait ends 2.5 s after it. Half full then means a reload of 5 s, and 4.5 s gives 0.9.
    Seconds(2.5 - STEP);
    EXPECT_NEAR(Bar(laser), 0.5f, 0.01f);
    Seconds(2.0);
    EXPECT_NEAR(Bar(laser), 0.9f, 0.01f);
}

TEST_F(LaserTowerTest, BarAndBeamKeepWorkingWithoutATarget) {
    auto* e = AddEnemy({0.5f, 0.0f}, 1.0f, 1e6f);
    Prime();
    LaserTowerController* laser = Laser({0, 0});
    Frames(1);
    e->gameObject().SetActive(false);  // gone right after the shot
    Frames(6);
    EXPECT_EQ(laser->GetLaserLineRenderer()->positionCount(), 0);
    Seconds(2.4);  // 2.5 s after the shot
    EXPECT_NEAR(Bar(laser), 0.5f, 0.02f);
}

}  // namespace
}  // namespace pellora
