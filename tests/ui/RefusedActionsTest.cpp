// What the player is told when the game refuses a move, in the whole game scene with the game's
// own English texts: a tower button pressed without the gold or on a level that has not opened its
// kind, a tower dropped on a plot already taken, the lightning pressed before its level, without
// the crystals or while it charges. And a drag called off with Escape or the other mouse button
// builds and casts nothing, and Escape then does not pause.

#include <gtest/gtest.h>

#include <string>

#include "game/GameControllerFixture.h"
#include "grid/EditorGrid.h"
#include "platform/input/Input.h"
#include "scenery/MoveByDrag.h"
#include "towers/Lightning.h"
#include "ui/DragButton.h"
#include "ui/GameButton.h"
#include "ui/InterfaceController.h"
#include "ui/NoticeLine.h"
#include "ui/SpecialAbilitiesController.h"
#include "vocabulary/GameData.h"

namespace pellora::scenetest {
namespace {

// Level 6 on the field it had in an earlier release: 100 gold, the four kinds open, the lightning
// unlocked; (4, 4) and (4, 5) are plots.
constexpr int32_t LEVEL6 = 6;
constexpr Vec2Int PLOT{4, 4};
constexpr Vec2Int OTHER_PLOT{4, 5};

class RefusedActions : public GameSceneTest {
protected:
    std::string Notice() const {
        NoticeLine* notice = NoticeLine::Find(*scene);
        return notice ? notice->ShownText() : std::string();
    }
    // Lets the notice shown go, so the next one is the next move's answer.
    void ClearNotice() { runner->Seconds(NoticeLine::SHORT_SECONDS + 0.1); }
    SpecialAbilitiesController* Abilities() const {
        return scene->FindObjectOfType<SpecialAbilitiesController>();
    }
    int TowersBuilt() const {
        int count = 0;
        const TowersKeeper* keeper = Controller()->GetTowersKeeper();
        for (int32_t r = 0; r < keeper->Rows(); ++r)
            for (int32_t c = 0; c < keeper->Columns(); ++c) count += TowerOn({r, c}) ? 1 : 0;
        return count;
    }
};

TEST_F(RefusedActions, TowerButtonsWithoutTheGoldOrNotYetOpenSayWhy) {
    StartLevel(LEVEL6, LevelSource::TestDataFile);
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, PLOT));
    ASSERT_EQ(Controller()->GetGold(), 50);
    EXPECT_EQ(Notice(), "") << "a bought tower is no refusal";

    ASSERT_TRUE(Press(GameHudNames::TowerButton(4)));
    EXPECT_EQ(Notice(), "Not enough gold: the Upgrade tower costs 100");
    ClearNotice();
    // A drag from the greyed button is refused the same way, and builds nothing.
    ASSERT_TRUE(DragTowerTo(TowerTypes::Upgrade, OTHER_PLOT));
    EXPECT_EQ(Notice(), "Not enough gold: the Upgrade tower costs 100");
    EXPECT_EQ(TowerOn(OTHER_PLOT), nullptr);
    ClearNotice();

    // With the gold it needs, a tap is no longer refused: the answer says how to build.
    ASSERT_TRUE(Press(GameHudNames::TowerButton(1)));
    EXPECT_EQ(Notice(), "Drag the Simple tower onto an earth plot");
}

TEST_F(RefusedActions, AKindTheLevelHasNotOpenedSaysItComesLater) {
    StartLevel(1, LevelSource::Assets);
    ASSERT_FALSE(Controller()->GetInterfaceController()->GetTowerButton(3)->IsEnabled());
    ASSERT_TRUE(Press(GameHudNames::TowerButton(3)));
    EXPECT_EQ(Notice(), "The Laser tower opens on a later level");
}

TEST_F(RefusedActions, ADropOnATakenPlotSaysSoAndCostsNothing) {
    StartLevel(LEVEL6, LevelSource::TestDataFile);
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, PLOT));
    ASSERT_NE(TowerOn(PLOT), nullptr);
    const int32_t gold = Controller()->GetGold();
    ASSERT_TRUE(DragTowerTo(TowerTypes::Rocket, PLOT));
    EXPECT_EQ(Notice(), "A tower already stands on this plot");
    ASSERT_NE(TowerOn(PLOT), nullptr);
    EXPECT_EQ(TowerOn(PLOT)->GetTowerType(), TowerTypes::Simple);
    EXPECT_EQ(Controller()->GetGold(), gold);
}

TEST_F(RefusedActions, ATapOnAButtonSaysToDragIt) {
    GameData::SetData(DataKey::CrystalsCount, 25);
    StartLevel(LEVEL6, LevelSource::TestDataFile);
    const int32_t gold = Controller()->GetGold();
    const int towers = TowersBuilt();
    ASSERT_TRUE(Press(GameHudNames::TowerButton(2)));
    EXPECT_EQ(Notice(), "Drag the Rocket tower onto an earth plot");
    EXPECT_EQ(TowersBuilt(), towers);
    EXPECT_EQ(Controller()->GetGold(), gold);
    EXPECT_FALSE(Controller()->GetGridController()->IsCursorActive());
    ClearNotice();
    ASSERT_TRUE(Press(GameHudNames::LIGHTNING_BUTTON));
    EXPECT_EQ(Notice(), "Drag the lightning onto the enemies");
    EXPECT_EQ(Abilities()->GetCrystals(), 25) << "nothing cast";
}

struct LightningCase {
    const char* what;
    int32_t level;
    int32_t crystals;
    bool castFirst;  // strike once, then press again while it charges
    const char* notice;
};

std::ostream& operator<<(std::ostream& out, const LightningCase& c) { return out << c.what; }

class RefusedLightning : public RefusedActions, public ::testing::WithParamInterface<LightningCase> {};

TEST_P(RefusedLightning, SaysWhatItNeeds) {
    const LightningCase& c = GetParam();
    GameData::SetData(DataKey::CrystalsCount, c.crystals);
    StartLevel(c.level, LevelSource::Assets);
    if (c.castFirst) {
        StandingEnemyAt(CellCentreOf(PLOT));
        ASSERT_TRUE(input->DragObjectToWorld(GameHudNames::LIGHTNING_BUTTON, CellCentreOf(PLOT), 12));
        ASSERT_EQ(Abilities()->GetCrystals(), c.crystals - 25) << "the first strike is paid";
    }
    const int32_t crystals = Abilities()->GetCrystals();
    ASSERT_TRUE(Press(GameHudNames::LIGHTNING_BUTTON));
    EXPECT_EQ(Notice(), c.notice);
    EXPECT_EQ(Abilities()->GetCrystals(), crystals);
    EXPECT_EQ(Abilities()->GetCurrentAbility(), 0) << "no drag began";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedLightning,
    ::testing::Values(LightningCase{"BeforeItsLevel", 4, 40, false, "The lightning opens on level 5"},
                      LightningCase{"WithoutTheCrystals", LEVEL6, 3, false,
                                    "The lightning needs 25 crystals, you have 3"},
                      LightningCase{"WhileItCharges", LEVEL6, 30, true, "The lightning is charging: 0:40"}),
    [](const ::testing::TestParamInfo<LightningCase>& info) { return std::string(info.param.what); });

// --- a kind picked by a key ----------------------------------------------------------------------

// A digit key picks the bar's kind; the next click on the field is its drop, with a drop's
// refusals, and a pick called off builds nothing. Level 6 starts with 100 gold: a Simple tower
// costs 50, the Upgrade tower 100.
TEST_F(RefusedActions, ADigitKeyPicksAKindTheNextClickBuilds) {
    StartLevel(LEVEL6, LevelSource::TestDataFile);
    auto cursorFollows = [&](Vec2Int cell) {
        const Vec2 screen = input->WorldToScreen(CellCentreOf(cell)).value();
        input->Move(screen);
        runner->Frames(2);
        const EditorGrid::CursorAim& aim = Controller()->GetGridController()->GetCursorAim();
        return aim.onField && aim.cell == cell;
    };

    // Picked, the cursor follows the mouse with no button held; the click builds there.
    input->PressKey("1");
    EXPECT_TRUE(Controller()->GetGridController()->IsCursorActive()) << "the picked kind is shown";
    EXPECT_TRUE(cursorFollows(OTHER_PLOT));
    EXPECT_TRUE(cursorFollows(PLOT));
    ASSERT_TRUE(TapCell(PLOT));
    runner->Frames(2);
    ASSERT_NE(TowerOn(PLOT), nullptr);
    EXPECT_EQ(TowerOn(PLOT)->GetTowerType(), TowerTypes::Simple);
    EXPECT_EQ(Controller()->GetGold(), 50);
    EXPECT_EQ(Notice(), "");
    EXPECT_FALSE(Controller()->GetGridController()->IsCursorActive()) << "a pick lasts one click";

    // A kind the gold cannot pay is refused as its button is, and picks nothing.
    input->PressKey("4");
    EXPECT_EQ(Notice(), "Not enough gold: the Upgrade tower costs 100");
    EXPECT_EQ(Towers().GetTowerTypeToBuild(), TowerTypes::None);
    ClearNotice();

    // A click on a taken plot is refused as a drop there is, and costs nothing.
    input->PressKey("1");
    ASSERT_TRUE(TapCell(PLOT));
    runner->Frames(2);
    EXPECT_EQ(Notice(), "A tower already stands on this plot");
    EXPECT_EQ(Controller()->GetGold(), 50);
    EXPECT_EQ(Towers().GetTowerTypeToBuild(), TowerTypes::None);
    ClearNotice();

    // Escape or the other mouse button calls the pick off: the next click builds nothing, and
    // Escape does not pause.
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "right button");
        input->PressKey("1");
        ASSERT_EQ(Towers().GetTowerTypeToBuild(), TowerTypes::Simple);
        if (escape) {
            input->PressKey("Escape");
        } else {
            const Vec2 at = input->WorldToScreen(CellCentreOf(OTHER_PLOT)).value();
            input->script().Press(at, 1);
            runner->Frames(1);
            input->script().Release(at, 1);
            runner->Frames(1);
        }
        EXPECT_FALSE(Controller()->GetGridController()->IsCursorActive());
        ASSERT_TRUE(TapCell(OTHER_PLOT));
        runner->Frames(2);
        EXPECT_EQ(TowerOn(OTHER_PLOT), nullptr);
        EXPECT_EQ(Controller()->GetGold(), 50);
        EXPECT_FALSE(Shown(GameHudNames::PAUSE_PANEL));
    }
}

// L picks the lightning: the next click on the field casts it there, with a drop's refusals, and
// Escape or the other mouse button lets it go.
TEST_F(RefusedActions, TheLKeyPicksTheLightningTheNextClickCasts) {
    GameData::SetData(DataKey::CrystalsCount, 25);
    StartLevel(LEVEL6, LevelSource::TestDataFile);
    SpecialAbilitiesController& abilities = *Abilities();

    // Nothing in reach: refused with a notice, nothing spent.
    input->PressKey("L");
    EXPECT_TRUE(abilities.IsLightningPicked());
    ASSERT_TRUE(TapCell(PLOT));
    runner->Frames(2);
    EXPECT_EQ(Notice(), "No enemy in the lightning's reach: nothing spent");
    EXPECT_EQ(abilities.GetCrystals(), 25);
    EXPECT_FALSE(abilities.IsLightningPicked()) << "a pick lasts one click";
    ClearNotice();

    StandingEnemyAt(CellCentreOf(PLOT));
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "right button");
        input->PressKey("L");
        if (escape) {
            input->PressKey("Escape");
        } else {
            const Vec2 at = input->WorldToScreen(CellCentreOf(PLOT)).value();
            input->script().Press(at, 1);
            runner->Frames(1);
            input->script().Release(at, 1);
            runner->Frames(1);
        }
        EXPECT_FALSE(abilities.IsLightningPicked());
        ASSERT_TRUE(TapCell(PLOT));
        runner->Frames(2);
        EXPECT_EQ(abilities.GetCrystals(), 25) << "let go, the click casts nothing";
        EXPECT_FALSE(Shown(GameHudNames::PAUSE_PANEL));
    }

    // Aimed at the enemy, the click casts and pays.
    input->PressKey("L");
    ASSERT_TRUE(TapCell(PLOT));
    runner->Frames(2);
    EXPECT_EQ(abilities.GetCrystals(), 0);
    EXPECT_GT(abilities.GetLightningTimer(), 0.0f);
    EXPECT_EQ(TowerOn(PLOT), nullptr) << "the click cast; it built nothing";

    // Charging now: the key is refused as the button is.
    input->PressKey("L");
    EXPECT_FALSE(abilities.IsLightningPicked());
    EXPECT_NE(Notice().find("charging"), std::string::npos) << Notice();
}

// --- a drag called off -----------------------------------------------------------------------------

enum class CallOff { Escape, RightButton, FingerTakenAway };

class CalledOffDrag : public RefusedActions, public ::testing::WithParamInterface<CallOff> {
protected:
    // Presses the element, moves the pointer onto the world point and holds it there, calls the
    // drag off, then lets go where it is.
    void DragAndCallOff(std::string_view element, Vec3 world) {
        const Vec2 from = input->ObjectScreenPoint(element).value();
        const Vec2 to = input->WorldToScreen(world).value();
        if (GetParam() == CallOff::FingerTakenAway) {
            // The system takes the finger over the target (a gesture of its own, a call): the
            // release that comes is a cancel, and must not count as a drop there.
            input->SetPointer(PointerKind::Finger);
            input->PressAndMove(from, [&]() { return to; });
            input->Cancel(to);
            input->Frames(2);
            input->SetPointer(PointerKind::Mouse);
            return;
        }
        input->PressAndMove(from, [&]() { return to; });
        if (GetParam() == CallOff::Escape) {
            input->PressKey("Escape");
        } else {
            input->script().Press(to, 1);
            runner->Frames(1);
            input->script().Release(to, 1);
            runner->Frames(1);
        }
        heldAfterCallOff = scene->Module<Input>().GetMouseButton(0);
        input->Release(to);
        runner->Frames(2);
    }
    bool heldAfterCallOff = false;
};

TEST_P(CalledOffDrag, ATowerDragBuildsNothingAndTheBarComesBack) {
    StartLevel(LEVEL6, LevelSource::TestDataFile);
    const int32_t gold = Controller()->GetGold();
    const int towers = TowersBuilt();
    DragAndCallOff(GameHudNames::TowerButton(1), CellCentreOf(PLOT));
    // (A finger taken away is its own release.)
    if (GetParam() != CallOff::FingerTakenAway) {
        EXPECT_TRUE(heldAfterCallOff) << "called off while the button was still held";
    }
    EXPECT_EQ(TowerOn(PLOT), nullptr);
    EXPECT_EQ(TowersBuilt(), towers);
    EXPECT_EQ(Controller()->GetGold(), gold);
    EXPECT_FALSE(Controller()->GetGridController()->IsCursorActive());
    EXPECT_EQ(Towers().GetTowerTypeToBuild(), TowerTypes::None);
    EXPECT_FALSE(Shown(GameHudNames::PAUSE_PANEL)) << "Escape called the drag off and did not pause";
    EXPECT_EQ(Notice(), "");
    auto* pan = Camera::main(*scene)->GetComponent<MoveByDrag>();
    EXPECT_TRUE(pan->IsActive()) << "the field pans again";

    // The next drag works as ever, and Escape with nothing dragged pauses.
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, PLOT));
    EXPECT_NE(TowerOn(PLOT), nullptr);
    input->PressKey("Escape");
    EXPECT_TRUE(Shown(GameHudNames::PAUSE_PANEL));
}

TEST_P(CalledOffDrag, ALightningDragCastsNothing) {
    GameData::SetData(DataKey::CrystalsCount, 25);
    StartLevel(LEVEL6, LevelSource::TestDataFile);
    DragAndCallOff(GameHudNames::LIGHTNING_BUTTON, CellCentreOf(PLOT));
    if (GetParam() != CallOff::FingerTakenAway) {
        EXPECT_TRUE(heldAfterCallOff);
    }
    EXPECT_EQ(Abilities()->GetCrystals(), 25);
    EXPECT_EQ(Abilities()->GetLightningTimer(), 0.0f);
    EXPECT_EQ(Abilities()->GetCurrentAbility(), 0);
    EXPECT_TRUE(scene->FindObjectsOfType<Lightning>().empty()) << "no strike";
    EXPECT_FALSE(Shown(GameHudNames::LIGHTNING_CURSOR));
    EXPECT_TRUE(Controller()->GetGridController()->isActiveAndEnabled()) << "the grid hears the field again";
    EXPECT_FALSE(Shown(GameHudNames::PAUSE_PANEL));
}

INSTANTIATE_TEST_SUITE_P(WaysToCallOff, CalledOffDrag,
                         ::testing::Values(CallOff::Escape, CallOff::RightButton, CallOff::FingerTakenAway),
                         [](const ::testing::TestParamInfo<CallOff>& info) {
                             switch (info.param) {
                                 case CallOff::Escape:
                                     return std::string("Escape");
                                 case CallOff::RightButton:
                                     return std::string("RightButton");
                                 case CallOff::FingerTakenAway:
                                     break;
                             }
                             return std::string("FingerTakenAway");
                         });

TEST_F(RefusedActions, EscapeClosesAnOpenTowerPanelBeforeItPauses) {
    StartLevel(LEVEL6, LevelSource::TestDataFile);
    ASSERT_TRUE(DragTowerTo(TowerTypes::Simple, PLOT));
    ASSERT_TRUE(TapCell(PLOT));
    ASSERT_TRUE(Shown(GameHudNames::SELECTED_TOWER_PANEL));
    input->PressKey("Escape");
    EXPECT_FALSE(Shown(GameHudNames::SELECTED_TOWER_PANEL));
    EXPECT_EQ(Towers().GetSelectedTower(), nullptr);
    EXPECT_FALSE(Shown(GameHudNames::PAUSE_PANEL));
    EXPECT_TRUE(Shown(GameHudNames::TOWER_BAR)) << "the bar is back for the next tower";
    input->PressKey("Escape");
    EXPECT_TRUE(Shown(GameHudNames::PAUSE_PANEL));
    input->PressKey("Escape");
    EXPECT_FALSE(Shown(GameHudNames::PAUSE_PANEL));
}

}  // namespace
}  // namespace pellora::scenetest
