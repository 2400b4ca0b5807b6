/*
 * Drives the HUD's drag buttons with simulated mouse and finger input and checks what they show
 * and what they report. A test builds the HUD, opens tower kinds and sets gold where it needs
 * them, then moves the pointer and runs frames so that the input takes effect. Reports are read
 * from the session's list of calls, or from a DragRecorder put in as the button's delegate. Later
 * tests cover the drag threshold, the hover tint and the info panel, where the time a pointer
 * rests decides the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "towers/TowerPrices.h"
#include "ui/DragButton.h"
#include "ui/DragThresholdSetup.h"
#include "ui/HudFixture.h"
#include "ui/TowerInfoPanel.h"

namespace pellora::testing {
namespace {

// Reports of a drag button, in order, with the world points of the movements.
class DragRecorder : public IDragButtonsDelegate {
public:
    // Holds all three kinds of report in order, while positions grows only with movements, so the
    // same index in the two lists need not be the same event.
    std::vector<std::string> calls;
    std::vector<Vec2> positions;
    void DragMovedTo(Vec2 position) override {
        calls.push_back("DragMovedTo");
        positions.push_back(position);
    }
    void ButtonSelected(int32_t number) override {
        calls.push_back("ButtonSelected(" + std::to_string(number) + ")");
    }
    void ButtonDeselected(int32_t number) override {
        calls.push_back("ButtonDeselected(" + std::to_string(number) + ")");
    }
};

using TowerBar = HudFixture;

TEST_F(TowerBar, ButtonsFollowTheGoldFromTheirPrice) {
    Build();
    // All four kinds are opened so that gold alone decides which buttons can be pressed.
    ui->SetTowerOpened(4);
    struct Case {
        int32_t gold;
        std::vector<bool> interactable;  // kinds 1..4 (Simple 50, Rocket 50, Laser 50, Upgrade 100)
    };
    // The amounts sit on both sides of the prices 50 and 100, and the last one falls again to show
    // that buttons also switch off.
    const std::vector<Case> cases = {
        {0, {false, false, false, false}},  {49, {false, false, false, false}},
        {50, {true, true, true, false}},  // the price itself is enough
        {99, {true, true, true, false}},    {100, {true, true, true, true}},
        {20, {false, false, false, false}},  // and back when gold is spent
    };
    for (const Case& c : cases) {
        ui->SetGold(c.gold);
        EXPECT_EQ(Label("GoldText"), std::to_string(c.gold));
        for (int kind = 1; kind <= 4; ++kind) {
            GameButton* button = TowerButton(kind);
            // Kinds count from 1 and the vector from 0, so kind 4 reads entry 3.
            EXPECT_EQ(button->IsInteractable(), c.interactable[kind - 1])
                << "gold " << c.gold << ", kind " << kind;
            // The button's own picture shows the state too.
            const Color expected =
                c.interactable[kind - 1] ? button->GetDefaultColor() : button->GetNoninteractingColor();
            EXPECT_EQ(Object(GameHudNames::TowerButton(kind))->GetComponent<Image>()->color, expected);
        }
    }
}

TEST_F(TowerBar, PricesShowOnTheButtonsAndMaxForNothingMoreToBuy) {
    Build();
    ui->SetTowerOpened(4);
    auto priceOf = [&](int kind) {
        // The price is looked up under the Enabled child, the part that a locked button hides.
        Transform* label =
            Object(GameHudNames::TowerButton(kind))->transform().Find("Enabled")->Find("PriceText");
        return label->gameObject().GetComponent<Text>()->text;
    };
    EXPECT_EQ(priceOf(1), "50");
    EXPECT_EQ(priceOf(4), "100");
    TowerPrices& prices = scene.SceneModule<TowerPrices>();
    prices.UpgradeTowerBuilt();
    // Building an upgrade tower raises its price from 100 to 110 in TowerPrices; the new figure is
    // handed to the HUD here before the label is read.
    ui->UpdateUpgradeTowerPrice(prices.GetPrice(TowerTypes::Upgrade, 1));
    EXPECT_EQ(priceOf(4), "110");
    // A price of 0 is not printed as a number: it stands for nothing more to buy.
    TowerButton(2)->SetPrice(0);
    EXPECT_EQ(priceOf(2), "Max");
}

TEST_F(TowerBar, LockedKindsStayGreyedAndRefusePresses) {
    Build(2);
    ui->SetTowerOpened(2);
    // Far above every price, so a button that stays off can only be off because its kind is
    // locked.
    ui->SetGold(5000);
    for (int kind = 1; kind <= 4; ++kind) {
        const bool open = kind <= 2;
        Transform* button = &Object(GameHudNames::TowerButton(kind))->transform();
        EXPECT_EQ(button->Find("Enabled")->gameObject().activeSelf(), open) << kind;
        EXPECT_EQ(button->Find("Disabled")->gameObject().activeSelf(), !open) << kind;
        EXPECT_EQ(TowerButton(kind)->IsInteractable(), open) << kind << ": a locked kind ignores the gold";
    }

    // The count before the drag shows that the refused press adds exactly one sound; checking the
    // last clip alone would miss extra ones.
    const size_t soundsBefore = Sounds().size();
    ASSERT_TRUE(input.DragObjectToWorld(GameHudNames::TowerButton(3), {0.0f, 0.0f, 0.0f}, 5))
        << input.lastError();
    EXPECT_EQ(session.Count("TowerDragStarted(3)"), 0);
    ASSERT_EQ(Sounds().size(), soundsBefore + 1);
    EXPECT_EQ(Sounds().back(), "click_fail");
}

TEST_F(TowerBar, LockedKindsFollowTheGoldAfterThePricesAreRebuiltButStillBuildNothing) {
    Build(2);
    ui->SetTowerOpened(2);
    // 40 is below the price of 50 and 60 is above it, so kind 3 should change between the two
    // checks if it follows the gold.
    ui->SetGold(40);
    // Updating the upgrade price rebuilds the price map for every button, and this is what brings
    // the locked kind 3 back under the gold check.
    ui->UpdateUpgradeTowerPrice(scene.SceneModule<TowerPrices>().GetPrice(TowerTypes::Upgrade, 1));
    EXPECT_FALSE(TowerButton(3)->IsInteractable());
    ui->SetGold(60);
    EXPECT_TRUE(TowerButton(3)->IsInteractable()) << "the rebuilt price map holds every button";
    EXPECT_TRUE(
        Object(GameHudNames::TowerButton(3))->transform().Find("Disabled")->gameObject().activeSelf());

    // The button now counts as interactable but its kind is still locked, so the refusal must come
    // from the lock and not from the gold.
    ASSERT_TRUE(input.DragObjectToWorld(GameHudNames::TowerButton(3), {0.0f, 0.0f, 0.0f}, 5))
        << input.lastError();
    EXPECT_EQ(session.Count("TowerDragStarted(3)"), 0) << "a kind this level has not opened is never built";
    // The same drag from an open kind does start, which shows that the gold and the gesture were
    // good enough for kind 3 as well.
    ASSERT_TRUE(input.DragObjectToWorld(GameHudNames::TowerButton(1), {0.0f, 0.0f, 0.0f}, 5))
        << input.lastError();
    EXPECT_EQ(session.Count("TowerDragStarted(1)"), 1);
}

TEST_F(TowerBar, DraggingReportsSelectionWorldPointsAndRelease) {
    // The density is set before Build, as in the threshold test below, so that the HUD comes up
    // with the 10 pixel threshold.
    scene.Module<Screen>().SetDpi(320.0f);  // a drag begins after 10 pixels
    Build();
    ui->SetTowerOpened(4);
    ui->SetGold(500);
    DragRecorder recorder;
    auto* drag = Object(GameHudNames::TowerButton(2))->GetComponent<DragButton>();
    drag->SetDelegate(&recorder);

    const Vec3 target{2.0f, 1.0f, 0.0f};
    const Vec2 from = *input.ObjectScreenPoint(GameHudNames::TowerButton(2));
    const Vec2 to = *input.WorldToScreen(target);
    // The press alone selects the button, before any movement.
    input.Press(from);
    input.Frames(1);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"ButtonSelected(2)"});
    EXPECT_TRUE(drag->IsDragActive());
    EXPECT_FLOAT_EQ(drag->transform().localScale().x, DragButton::PRESSED_SCALE);
    EXPECT_EQ(Sounds().back(), "click");

    // A few pixels: inside the drag threshold, no movement is reported yet.
    input.Move(from + Vec2(5.0f, 5.0f));
    input.Frames(1);
    EXPECT_EQ(recorder.calls.size(), 1u);

    for (int i = 1; i <= 4; ++i) {
        // The way is covered in quarters with a frame after each, so the drag sees several
        // movements and the last one lands on the target.
        input.Move(Vec2::Lerp(from, to, static_cast<float>(i) / 4.0f));
        input.Frames(1);
    }
    ASSERT_FALSE(recorder.positions.empty());
    EXPECT_NEAR(recorder.positions.back().x, target.x, 1e-3f);
    EXPECT_NEAR(recorder.positions.back().y, target.y, 1e-3f);

    input.Release(to);
    input.Frames(1);
    EXPECT_EQ(recorder.calls.back(), "ButtonDeselected(2)");
    // Crossing the threshold must not select the button a second time after the press already did.
    EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "ButtonSelected(2)"), 1);
    EXPECT_FALSE(drag->IsDragActive());
    EXPECT_FLOAT_EQ(drag->transform().localScale().x, 1.0f);
}

TEST_F(TowerBar, ARefusedPressReportsNothingAndAReleaseWithoutAPressNeither) {
    Build();
    ui->SetTowerOpened(4);
    // The cheapest tower costs 50, so with 10 gold the press is refused although the kind is open.
    ui->SetGold(10);  // nothing affordable
    DragRecorder recorder;
    auto* drag = Object(GameHudNames::TowerButton(1))->GetComponent<DragButton>();
    drag->SetDelegate(&recorder);
    ASSERT_TRUE(input.DragObjectToWorld(GameHudNames::TowerButton(1), {1.0f, 1.0f, 0.0f}, 4))
        << input.lastError();
    EXPECT_TRUE(recorder.calls.empty()) << "neither the press, the movement nor the release is reported";
    // The button is at its normal size, since a refused press must not leave it at the pressed
    // scale.
    EXPECT_FLOAT_EQ(drag->transform().localScale().x, 1.0f);
    EXPECT_EQ(Sounds().back(), "click_fail");
}

TEST_F(TowerBar, DraggingATowerSwapsTheBottomPanelForTheCancelPanelAndHidesTheHint) {
    Build(3);
    ui->SetTowerOpened(3);
    ui->SetGold(200);
    // The hint has to be up before the drag, otherwise hiding it and bringing it back could not be
    // told apart from its never showing.
    ui->ShowHintNumber(0);
    Animator* bottom = hud.bottomPanelAnimator.Get();
    Animator* cancel = hud.cancelActionPanelAnimator.Get();
    ASSERT_TRUE(bottom && cancel);
    EXPECT_TRUE(Active(GameHudNames::START_GAME_HINT));

    const Vec2 from = *input.ObjectScreenPoint(GameHudNames::TowerButton(1));
    input.Press(from);
    input.Frames(1);
    EXPECT_EQ(session.calls.back(), "TowerDragStarted(1)");
    EXPECT_FALSE(bottom->GetBool("visible"));
    EXPECT_TRUE(cancel->GetBool("visible"));
    EXPECT_FALSE(Active(GameHudNames::START_GAME_HINT));

    // The pointer goes 300 pixels up, clear of the bar, and stays pressed while the panels change
    // places.
    input.Move(from + Vec2(0.0f, 300.0f));
    input.Frames(2);
    // The cancel panel now lies where the bar was and takes presses there; the bar does not.
    EXPECT_EQ(cancel->currentState(), "Shown");
    // The ray goes through the point of the first press, not the pointer's present place, to see
    // which panel now lies in front there.
    auto hits = scene.Module<EventSystem>().RaycastAll(from);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), GameHudNames::CANCEL_ACTION_PANEL);

    input.Release(from + Vec2(0.0f, 300.0f));
    input.Frames(2);
    EXPECT_TRUE(bottom->GetBool("visible"));
    EXPECT_FALSE(cancel->GetBool("visible"));
    EXPECT_TRUE(Active(GameHudNames::START_GAME_HINT));
    // One start for the whole gesture: neither the movement nor the release may report another.
    EXPECT_EQ(session.Count("TowerDragStarted(1)"), 1);
}

TEST_F(TowerBar, DragThresholdFollowsTheScreenDensity) {
    struct Case {
        float dpi;
        int threshold;
    };
    // The threshold is one pixel for every 32 dpi: 320 gives 10 and 96 gives 3. 401 gives 12.53
    // and is expected as 13, so a fraction is not simply cut off.
    for (const Case& c :
         std::vector<Case>{{320.0f, 10}, {480.0f, 15}, {96.0f, 3}, {160.0f, 5}, {401.0f, 13}}) {
        EXPECT_EQ(DragThresholdSetup::ThresholdForDpi(c.dpi), c.threshold) << c.dpi;
    }
    scene.Module<Screen>().SetDpi(480.0f);
    Build();
    // Checks that building the HUD hands the computed value to the event system, which the calls
    // above do not touch.
    EXPECT_EQ(scene.Module<EventSystem>().pixelDragThreshold(), 15);
}

// --- what a tower does, before it is bought ----------------------------------------------------------

struct TowerInfoCase {
    // The texts are compared exactly as the panel prints them, units included; a dash stands for a
    // figure the tower does not have.
    int kind;
    const char* name;
    const char* damage;
    const char* reload;
    const char* range;
};

TEST_F(TowerBar, AMouseOverAButtonLightsItUpAndAFingerDoesNot) {
    Build(12);
    auto tint = [&](int kind) {
        // The hover shows in the image's tint, apart from the color that the gold test above
        // compares.
        return Object(GameHudNames::TowerButton(kind))->GetComponent<Image>()->tint();
    };
    const auto second = input.ObjectScreenPoint(GameHudNames::TowerButton(2));
    const auto lightning = input.ObjectScreenPoint(GameHudNames::LIGHTNING_BUTTON);
    ASSERT_TRUE(second && lightning);
    // Over the price label, a child of the button: still the button.
    input.Move({second->x, second->y - 40.0f});
    runner.Frames(1);
    EXPECT_EQ(tint(2), DragButton::HOVER_TINT);
    EXPECT_EQ(tint(1), Color::White()) << "only the button under the pointer";
    // Going straight from one button to the other must clear the first as well as light the
    // second.
    input.Move(*lightning);
    runner.Frames(1);
    EXPECT_EQ(tint(2), Color::White());
    EXPECT_EQ(Object(GameHudNames::LIGHTNING_BUTTON)->GetComponent<Image>()->tint(), DragButton::HOVER_TINT);
    input.Move({640.0f, 400.0f});
    runner.Frames(1);
    EXPECT_EQ(Object(GameHudNames::LIGHTNING_BUTTON)->GetComponent<Image>()->tint(), Color::White());

    // The touch goes through the input script directly, so no mouse movement comes with it that
    // could set the tint by itself.
    input.script().TouchBegin(0, *second);
    runner.Frames(1);
    EXPECT_EQ(tint(2), Color::White()) << "a finger has no hover";
    input.script().TouchEnd(0, *second);
    runner.Frames(1);
    EXPECT_EQ(tint(2), Color::White());
}

TEST_F(TowerBar, RestingOnATowerButtonTellsWhatTheTowerDoesAndLeavingHidesIt) {
    Build(12);
    auto* info = scene.FindObjectOfType<TowerInfoPanel>();
    ASSERT_NE(info, nullptr);
    // The panel object is fetched once and asked for its active state throughout, as the panel is
    // hidden and shown again rather than made anew.
    GameObject* panel = info->GetLayout().panel.Get();
    const std::vector<TowerInfoCase> cases = {{1, "Simple  [1]", "5", "0.3 s", "1.5"},
                                              {2, "Rocket  [2]", "8", "1.5 s", "2.5"},
                                              {3, "Laser  [3]", "25", "5 s", "3.5"},
                                              {4, "Upgrade  [4]", "-", "-", "-"}};  // it shoots nothing
    for (const TowerInfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto at = input.ObjectScreenPoint(GameHudNames::TowerButton(c.kind));
        ASSERT_TRUE(at.has_value());
        input.Move(*at);
        // Half the delay must not be enough; the full delay after it makes 1.5 times in all. From
        // the second button on, the check in between also proves that changing buttons hid the
        // panel and started the wait again.
        runner.Seconds(TowerInfoPanel::HOVER_DELAY * 0.5);
        EXPECT_FALSE(panel->activeSelf()) << "not while the pointer only passes over";
        runner.Seconds(TowerInfoPanel::HOVER_DELAY);
        ASSERT_TRUE(panel->activeSelf());
        EXPECT_EQ(info->GetShownKind(), c.kind);
        EXPECT_EQ(info->GetLayout().nameText->text, c.name) << "the name, with the key that picks the kind";
        EXPECT_FALSE(info->GetLayout().aboutText->text.empty());
        EXPECT_EQ(info->GetLayout().damageText->text, c.damage);
        EXPECT_EQ(info->GetLayout().reloadText->text, c.reload);
        EXPECT_EQ(info->GetLayout().rangeText->text, c.range);
    }
    input.Move({640.0f, 400.0f});
    runner.Frames(1);
    EXPECT_FALSE(panel->activeSelf());
    // The whole tour over the four buttons must leave the session's list of calls empty.
    EXPECT_TRUE(session.calls.empty()) << "looking buys nothing";
}

// A finger held still on a button lifts nothing, so the description can be read; the drag
// starts once the finger moves past the drag threshold, and a finger lifted where it was held
// builds nothing.
TEST_F(TowerBar, AFingerHeldStillLiftsNothingUntilItMoves) {
    Build(12);
    ui->SetTowerOpened(4);
    ui->SetGold(500);
    // From here on, presses and moves of the input helper act as a finger, which is treated
    // differently from a mouse when held still.
    input.SetPointer(PointerKind::Finger);
    auto* info = scene.FindObjectOfType<TowerInfoPanel>();
    for (const std::string& name :
         {GameHudNames::TowerButton(2), std::string(GameHudNames::LIGHTNING_BUTTON)}) {
        SCOPED_TRACE(name);
        const auto at = input.ObjectScreenPoint(name);
        ASSERT_TRUE(at.has_value());
        auto* drag = Object(name)->GetComponent<DragButton>();
        ASSERT_NE(drag, nullptr);
        // Cleared for each button, so the counts below belong to this round only.
        session.calls.clear();

        input.Press(*at);
        // Held for 1.2 times the long press, so the description has had time to open and a drag
        // started by time alone would show.
        runner.Seconds(TowerInfoPanel::LONG_PRESS * 1.2);
        EXPECT_FALSE(drag->IsDragActive()) << "a finger held still is reading";
        EXPECT_EQ(session.Count("TowerDragStarted(2)"), 0);
        // The lightning button shares the drag behaviour, but the kind shown and the tower drag
        // report are checked for the tower button only.
        const bool tower = name == GameHudNames::TowerButton(2);
        if (tower) {
            EXPECT_EQ(info->GetShownKind(), 2) << "its description shows";
        }
        input.Release(*at);
        runner.Frames(2);
        EXPECT_FALSE(drag->IsDragActive());
        EXPECT_EQ(session.Count("TowerDragStarted(2)"), 0) << "a finger lifted where it was held";

        // A new press after the quiet release: six steps of 30 pixels take the finger 180 pixels
        // up, well past the threshold.
        input.Press(*at);
        runner.Frames(2);
        for (int step = 1; step <= 6; ++step) {
            input.Move({at->x, at->y + 30.0f * static_cast<float>(step)});
            runner.Frames(2);
        }
        EXPECT_TRUE(drag->IsDragActive()) << "moved past the threshold, the drag starts";
        if (tower) {
            EXPECT_EQ(session.Count("TowerDragStarted(2)"), 1);
        }
        // The drag is cancelled before the finger lifts, so the release does not end it as a drop
        // and the next round starts without one.
        drag->Cancel();
        input.Release({at->x, at->y + 180.0f});
        runner.Frames(2);
    }
}

TEST_F(TowerBar, ALongPressOnATowerButtonShowsItsInfoAndADragDoesNot) {
    Build(12);
    auto* info = scene.FindObjectOfType<TowerInfoPanel>();
    GameObject* panel = info->GetLayout().panel.Get();
    const auto at = input.ObjectScreenPoint(GameHudNames::TowerButton(2));
    ASSERT_TRUE(at.has_value());
    input.Press(*at);
    // 0.8 of the long press is too short; the further 0.4 brings it to 1.2 and opens the panel.
    runner.Seconds(TowerInfoPanel::LONG_PRESS * 0.8);
    EXPECT_FALSE(panel->activeSelf()) << "a touch needs longer than a hover";
    runner.Seconds(TowerInfoPanel::LONG_PRESS * 0.4);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(info->GetShownKind(), 2);
    input.Release();
    runner.Frames(1);

    // A press that goes on to drag moves away at once: no info gets in the way of the drop.
    const auto other = input.ObjectScreenPoint(GameHudNames::TowerButton(1));
    input.Press(*other);
    runner.Frames(2);
    // Ten steps of 30 pixels with three frames each: the press goes on for a while, but the finger
    // has left its starting point early.
    for (int step = 1; step <= 10; ++step) {
        input.Move({other->x, other->y + 30.0f * static_cast<float>(step)});
        runner.Frames(3);
    }
    // The kind is compared and not the panel's state, as the point is that this press never
    // brought up the info of button 1.
    EXPECT_NE(info->GetShownKind(), 1);
    input.Release();
}

}  // namespace
}  // namespace pellora::testing
