/*
 * Builds a small level around the ability controller and plays it with simulated pointer input and
 * fixed frames, to check when the lightning can be cast, what it costs, whom it hits and how
 * crystals are gained. AbilityLevel holds the scene, the runner and the input, and wires the
 * controller to the objects it switches; the fixture registers the templates before a level is
 * built. A typical test drags from the button to a screen point, releases, and then looks at
 * crystals, timer, labels and bolts. The crystal count also lives in GameData, outside the scene,
 * so each AbilityLevel writes its own starting count there before the controller is built.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "content/abilities/AbilitiesContent.h"
#include "content/towers/TowerTemplates.h"
#include "enemies/EnemyController.h"
#include "level/PathFinder.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/input/IWorldPointerHandler.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/TestServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenery/MoveByDrag.h"
#include "towers/DropItem.h"
#include "towers/Lightning.h"
#include "ui/DragButton.h"
#include "ui/GameButton.h"
#include "ui/NoticeLine.h"
#include "ui/ScreenFlash.h"
#include "ui/SpecialAbilitiesController.h"
#include "ui/UiText.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameData.h"
#include "vocabulary/GameSession.h"

namespace pellora {
namespace {

// Length of one runner frame: Frames(3) is 0.05 seconds, and a time lasting several seconds is
// reached in steps of this size, which is why some waits run a little past the moment they test.
constexpr float STEP = 1.0f / 60.0f;
// The camera below shows 10 units of height on the 720-pixel-high default screen.
constexpr float PIXELS_PER_UNIT = 72.0f;
// The panel covers the lowest 100 pixels of the screen, which is the world below y = (100 - 360) /
// 72, about -3.6. A strike point has to lie above that, or the release counts as one over the
// interface.
constexpr float BOTTOM_PANEL_HEIGHT = 100.0f;

// Stands in for the grid: the component the abilities switch off while one is dragged.
class FieldInput : public Component {};

// One level's scene: camera, a bottom panel holding the ability button, the labels and panels
// the abilities switch, and the controller wired to all of it, started by one frame.
class AbilityLevel {
public:
    // The order matters: the level number and the stored count are set first, because the
    // controller reads its starting state from them, and the scene objects must exist before
    // BuildAbilities is handed pointers to them.
    AbilityLevel(int32_t level, int32_t storedCrystals) {
        scene.Module<GameSession>().selectedLevel = level;
        GameData::SetData(DataKey::CrystalsCount, storedCrystals);

        GameObject* cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject->transform().SetPosition({0, 0, -10});
        // This is half the visible height, so 2 x 5 = 10 units fill 720 pixels. PIXELS_PER_UNIT
        // and Screen() depend on it and have to change along with it.
        cameraObject->AddComponent<Camera>()->orthographicSize = 5.0f;
        moveByDrag = cameraObject->AddComponent<MoveByDrag>();

        GameObject* canvasObject = scene.CreateGameObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        GameObject* panel = scene.CreateGameObject("BottomPanel", &canvasObject->transform());
        auto* panelRect = panel->AddComponent<RectTransform>();
        // Anchored to both lower corners with no extra width, the panel spans the canvas, and the
        // pivot on its lower edge makes its height grow upwards from the bottom of the screen.
        panelRect->SetAnchors({0, 0}, {1, 0});
        panelRect->pivot = {0.5f, 0.0f};
        panelRect->sizeDelta = {0, BOTTOM_PANEL_HEIGHT};
        panel->AddComponent<Image>();

        lightningButton = scene.CreateGameObject("LightningButton", &panel->transform());
        lightningButton->AddComponent<RectTransform>()->sizeDelta = {80, 80};
        buttonImage = lightningButton->AddComponent<Image>();
        gameButton = lightningButton->AddComponent<GameButton>();
        gameButton->AddImageToChangeColor(buttonImage);
        // This number ties the button to the lightning. GetCurrentAbility gives 1 while the
        // lightning is being dragged and 0 when nothing is.
        lightningButton->AddComponent<DragButton>()->SetType(SpecialAbilitiesController::LIGHTNING_ABILITY);

        crystalsText =
            scene.CreateGameObject("CrystalsText", &canvasObject->transform())->AddComponent<Text>();
        timerText =
            scene.CreateGameObject("LightningTimer", &canvasObject->transform())->AddComponent<Text>();
        // Timer hidden and price shown is the resting state. A cast swaps the two, and the end of
        // the cooldown swaps them back.
        timerText->gameObject().SetActive(false);
        priceObject = scene.CreateGameObject("LightningPrice", &canvasObject->transform());
        priceText = priceObject->AddComponent<Text>();
        cursor = scene.CreateGameObject("LightningCursor");
        cursor->SetActive(false);
        bottomAnimator = scene.CreateGameObject("BottomPanelAnimator")->AddComponent<Animator>();
        cancelAnimator = scene.CreateGameObject("CancelPanelAnimator")->AddComponent<Animator>();

        auto* sound = scene.CreateGameObject("SoundController")->AddComponent<SoundController>();
        // PlayCount looks for these clip names, so a name changed here must be changed in the
        // tests that count it.
        sound->SetEventSound(SoundTypes::CrystallCollected, "crystal_collected");
        sound->SetEventSound(SoundTypes::BigLightning, "big_lightning");

        field = scene.CreateGameObject("Field")->AddComponent<FieldInput>();

        AbilitySceneObjects objects;
        objects.skillsButtons = {lightningButton};
        objects.crystalsCounterText = crystalsText;
        objects.lightningTimerText = timerText;
        objects.lightningPrice = priceObject;
        objects.lightningCursor = cursor;
        objects.bottomPanelAnimator = bottomAnimator;
        objects.cancelActionPanelAnimator = cancelAnimator;
        objects.moveByDragCamera = moveByDrag;
        abilities = BuildAbilities(scene, objects);
        // The field is not among the AbilitySceneObjects and is handed over on its own. The tests
        // read its enabled flag to see whether a drag has switched it off and on again.
        abilities->SetObjectToDisableWhileDraggingAbility(field);
        runner.Frames(1);
    }

    // Turns a world point into screen pixels counted from the lower left. The camera looks at the
    // origin, which falls on the middle of the screen, so (1, 1) becomes (640 + 72, 360 + 72) =
    // (712, 432). This holds only while the camera stays where the constructor puts it.
    static Vec2 Screen(Vec2 world) {
        return {640.0f + world.x * PIXELS_PER_UNIT, 360.0f + world.y * PIXELS_PER_UNIT};
    }
    // The button sits in the centre of its panel, so its middle is at (640, 50).
    static Vec2 ButtonScreenPoint() { return {640.0f, BOTTOM_PANEL_HEIGHT / 2.0f}; }

    // A standing enemy with plenty of health.
    EnemyController* AddEnemy(Vec2 at, float health = 1000.0f) {
        GameObject* object = scene.CreateGameObject("enemy");
        object->SetTag("Enemy");
        object->transform().SetPosition(Vec3(at));
        object->AddComponent<SpriteRenderer>("enemy_test");
        auto* enemy = object->AddComponent<EnemyController>();
        enemy->SetSimplePathFindingMode(true);
        auto route = std::make_shared<PathFinder>();
        // The route leads 1000 units to the right, but the enemy stays where it is put, so the
        // distances worked out in the tests still hold after several frames.
        route->AddMovePoint(Vec3(at), 1);
        route->AddMovePoint(Vec3(at + Vec2{1000.0f, 0.0f}), 2);
        enemy->SetMovePointsKeeper(route);
        enemy->SetInitialMovePointPosition(Vec3(at));
        enemy->SetInitial(health, 0.0f, false, 1, 5);
        return enemy;
    }

    // Press on the ability button, drag to the screen point, release there.
    void DragAbility(Vec2 to) { input.Drag(ButtonScreenPoint(), to, 6); }

    std::vector<Lightning*> Lightnings() { return scene.FindObjectsOfType<Lightning>(); }
    // Goes through the scene's list of plays, so the result is a running total for this level and
    // not the plays since the last call.
    int PlayCount(const std::string& clip) {
        int n = 0;
        for (const AudioPlay& p : scene.Module<Audio>().plays()) n += p.clip == clip ? 1 : 0;
        return n;
    }

    // Declared in this order because the runner needs the scene and the input needs both. Members
    // are destroyed in reverse, so the scene outlives the two that refer to it.
    Scene scene;
    HeadlessRunner runner{scene, STEP};
    InputDriver input{scene, runner};

    // Plain pointers to components and objects that belong to the scene; the constructor fills
    // them in. After a test destroys one of those objects, its pointer here must not be used
    // again.
    SpecialAbilitiesController* abilities = nullptr;
    MoveByDrag* moveByDrag = nullptr;
    GameObject* lightningButton = nullptr;
    Image* buttonImage = nullptr;
    GameButton* gameButton = nullptr;
    Text* crystalsText = nullptr;
    Text* timerText = nullptr;
    GameObject* priceObject = nullptr;
    Text* priceText = nullptr;
    GameObject* cursor = nullptr;
    Animator* bottomAnimator = nullptr;
    Animator* cancelAnimator = nullptr;
    FieldInput* field = nullptr;
};

// gtest makes a new fixture for each test, so the services start afresh each time. Levels built
// one after another inside a single test share them, stored crystals included.
class SpecialAbilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTowerTemplates();
        RegisterAbilitiesSoundCameraTemplates();
    }

    static Vec2 Screen(Vec2 world) { return AbilityLevel::Screen(world); }

    TestServices services;
};

// --- start per level -------------------------------------------------------------------------------

TEST_F(SpecialAbilitiesTest, LevelFourHasNoAbilityButKeepsCrystals) {
    AbilityLevel lv(4, 30);
    EXPECT_FALSE(lv.abilities->IsMagicUnlocked());
    EXPECT_FALSE(lv.gameButton->IsEnabled());
    EXPECT_FALSE(lv.gameButton->IsInteractable()) << "30 crystals buy nothing where the ability is locked";
    EXPECT_EQ(lv.crystalsText->text, "30");
    EXPECT_EQ(lv.priceText->text, "") << "a locked ability sets no price";

    // A locked ability ignores the wave's damage, and a press on the dimmed button does nothing.
    lv.abilities->SetLightningDamage(50.0f);
    // The damage stays at its starting value of 1 instead of taking the 50.
    EXPECT_FLOAT_EQ(lv.abilities->GetLightningDamage(), 1.0f);
    lv.DragAbility(Screen({1, 1}));
    EXPECT_EQ(lv.abilities->GetCrystals(), 30);
    EXPECT_TRUE(lv.Lightnings().empty());
}

TEST_F(SpecialAbilitiesTest, FromLevelFiveTheButtonFollowsCrystalsAndPrice) {
    struct Case {
        int32_t level;
        int32_t crystals;
        bool interactable;
    };
    // Level 5 is the first number after the locked level 4, and 24 and 25 lie on either side of
    // the price. The label shows the price even when the crystals do not cover it.
    const Case cases[] = {{5, 0, false}, {5, 24, false}, {5, 25, true}, {1003, 25, true}, {37, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", crystals " + std::to_string(c.crystals));
        AbilityLevel lv(c.level, c.crystals);
        EXPECT_TRUE(lv.abilities->IsMagicUnlocked());
        EXPECT_TRUE(lv.gameButton->IsEnabled());
        EXPECT_EQ(lv.gameButton->IsInteractable(), c.interactable);
        EXPECT_EQ(lv.priceText->text, "25");
        EXPECT_EQ(lv.abilities->GetSkillPrice(), Constants::LIGHTNING_ABILITY_PRICE);
        EXPECT_FLOAT_EQ(lv.abilities->GetSkillReload(), 40.0f);
        EXPECT_EQ(lv.crystalsText->text, std::to_string(c.crystals));
    }
}

TEST_F(SpecialAbilitiesTest, FreeAbilityReadsFreeAndReloadsFast) {
    AbilityLevel lv(6, 0);
    lv.abilities->SetLightningPrice(0);
    EXPECT_EQ(lv.priceText->text, "Free");
    // A price of 0 also shortens the reload, from 40 seconds to 2.
    EXPECT_FLOAT_EQ(lv.abilities->GetSkillReload(), 2.0f);
    // The count stays at 0, and 0 crystals cover a price of 0, so the button has to be free
    // afterwards.
    lv.abilities->SetCrystals(0);
    EXPECT_TRUE(lv.gameButton->IsInteractable()) << "a free ability needs no crystals";
}

// --- countdown -------------------------------------------------------------------------------------

TEST(SpecialAbilitiesTimerText, WholeSecondsRoundedUpAsMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Rounding comes before the split into minutes: 59.5 becomes 60 and carries over to 1:00.
    // Whole values such as 9.0 stay as they are, and 0.01 still shows 0:01, so the text does not
    // read zero while time is left.
    const Case cases[] = {{40.0f, "0:40"}, {9.2f, "0:10"},    {65.0f, "1:05"},
                          {9.0f, "0:09"},  {0.01f, "0:01"},   {59.5f, "1:00"},
                          {60.0f, "1:00"}, {600.0f, "10:00"}, {10.0f, "0:10"}};
    for (const Case& c : cases)
        EXPECT_EQ(SpecialAbilitiesController::TimerText(c.seconds), c.text) << c.seconds;
}

TEST_F(SpecialAbilitiesTest, CastCostsThePriceAndCoolsDownOnGameTime) {
    AbilityLevel lv(5, 25);
    // The enemy has to stand at the strike point, because a drop that would hurt nobody is refused
    // and starts no cooldown.
    lv.AddEnemy({2, 1});
    ASSERT_TRUE(lv.gameButton->IsInteractable());
    lv.DragAbility(Screen({2, 1}));

    EXPECT_EQ(lv.abilities->GetCrystals(), 0);
    EXPECT_EQ(GameData::GetData(DataKey::CrystalsCount), 0) << "the payment is stored at once";
    EXPECT_EQ(lv.crystalsText->text, "0");
    EXPECT_FALSE(lv.gameButton->IsInteractable());
    EXPECT_TRUE(lv.timerText->gameObject().activeSelf());
    EXPECT_FALSE(lv.priceObject->activeSelf());
    EXPECT_EQ(lv.timerText->text, "0:40");

    // Paused: the cooldown waits.
    lv.scene.time().SetTimeScale(0.0f);
    lv.runner.Seconds(5.0);
    EXPECT_EQ(lv.timerText->text, "0:40");
    // Fast speed: four seconds of cooldown per real second.
    lv.scene.time().SetTimeScale(4.0f);
    // Five real seconds at scale 4 take 20 game seconds off the 40. Rounding up hides any fraction
    // of a second that has already gone by since the cast.
    lv.runner.Seconds(5.0);
    EXPECT_EQ(lv.timerText->text, "0:20");
    lv.scene.time().SetTimeScale(1.0f);
    // 20 - 19.5 leaves about half a second, which still reads 0:01 and keeps the timer on screen.
    // The next game second takes the timer past zero and brings the price label back.
    lv.runner.GameSeconds(19.5);
    EXPECT_EQ(lv.timerText->text, "0:01");
    EXPECT_TRUE(lv.timerText->gameObject().activeSelf());
    lv.runner.GameSeconds(1.0);

    EXPECT_LE(lv.abilities->GetLightningTimer(), 0.0f);
    EXPECT_FALSE(lv.timerText->gameObject().activeSelf());
    EXPECT_TRUE(lv.priceObject->activeSelf());
    EXPECT_FALSE(lv.gameButton->IsInteractable()) << "stays greyed until 25 crystals are owned again";
    // With the cooldown over, the count alone decides: one crystal short keeps the button greyed,
    // and the exact price frees it.
    lv.abilities->SetCrystals(24);
    EXPECT_FALSE(lv.gameButton->IsInteractable());
    lv.abilities->SetCrystals(25);
    EXPECT_TRUE(lv.gameButton->IsInteractable());
}

TEST_F(SpecialAbilitiesTest, TheLevelKnowsWhichStartingCountsPlayTheSameGame) {
    // Every answer on the count narrows the starting counts that would have given it: a start of
    // 30 with the button free says "25 or more"; a crystal and a strike later, 6 left, the button
    // greyed says "under 25 with 6 gained back from 30", so the start lay in 25..48.
    AbilityLevel lv(5, 30);
    EXPECT_EQ(lv.abilities->GetStartCrystals(), 30);
    // The button was free with the price at 25, which rules out starts below 25. Nothing has yet
    // ruled out a large start, so the upper bound is still the largest int32_t.
    EXPECT_EQ(lv.abilities->GetSameGameFrom(), 25);
    EXPECT_EQ(lv.abilities->GetSameGameTo(), INT32_MAX);
    // One crystal gained and 25 paid leave the start minus 24, so 30 becomes 6. From here a
    // question about n crystals is a question about a start of n + 24.
    lv.abilities->ItemCollected();
    lv.AddEnemy({2, 1});  // something to strike: a drop on nothing would be refused
    lv.DragAbility(Screen({2, 1}));
    ASSERT_EQ(lv.abilities->GetCrystals(), 6);
    lv.runner.GameSeconds(40.1);  // the cooldown ends and asks whether 25 are there
    EXPECT_FALSE(lv.gameButton->IsInteractable());
    EXPECT_EQ(lv.abilities->GetSameGameFrom(), 25);
    // The answer that 25 were not there means a start below 25 + 24 = 49, so 48 is the highest
    // left.
    EXPECT_EQ(lv.abilities->GetSameGameTo(), 48);
    // HasCrystals does more than answer: its result can move a bound, so even a caller that merely
    // looks may narrow the range. No to 7 means a start below 7 + 24 = 31, and yes to 6 means one
    // of at least 6 + 24 = 30, which leaves 30 alone.
    EXPECT_FALSE(lv.abilities->HasCrystals(7));
    EXPECT_EQ(lv.abilities->GetSameGameTo(), 30) << "7 not there: the start was below 31";
    EXPECT_TRUE(lv.abilities->HasCrystals(6));
    EXPECT_EQ(lv.abilities->GetSameGameFrom(), 30) << "6 there: the start was 30 at least";
}

TEST_F(SpecialAbilitiesTest, CooldownEndingWithEnoughCrystalsFreesTheButton) {
    AbilityLevel lv(5, 60);
    lv.AddEnemy({2, 1});
    lv.DragAbility(Screen({2, 1}));
    ASSERT_EQ(lv.abilities->GetCrystals(), 35);
    EXPECT_FALSE(lv.gameButton->IsInteractable()) << "enough crystals, but the cooldown runs";
    // A crystal collected during the cooldown does not free the button early.
    lv.abilities->ItemCollected();
    EXPECT_FALSE(lv.gameButton->IsInteractable());
    // The extra tenth of a second carries the frames past the end of the 40-second cooldown. The
    // count is then 35 + 1 = 36, enough for another cast, and the button takes its normal colour
    // again.
    lv.runner.GameSeconds(40.1);
    EXPECT_TRUE(lv.gameButton->IsInteractable());
    EXPECT_EQ(lv.buttonImage->color, lv.gameButton->GetDefaultColor());
}

// --- casting by drag ---------------------------------------------------------------------------------

TEST_F(SpecialAbilitiesTest, CursorFollowsWhereTheDragAimsAndStrikeLandsThere) {
    // A finger aims two units above itself, a mouse where it points; either way at the enemy.
    for (const bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "finger" : "mouse");
        AbilityLevel lv(5, 25);
        EnemyController* target = lv.AddEnemy({1.0f, 1.0f});
        lv.abilities->SetLightningDamage(30.0f);
        // The finger is held at y -1 because its aim lies two units higher; the mouse is held at y
        // 1. Both then aim at (1, 1), and the checks below can be the same for the two.
        const Vec2 held = Screen(touch ? Vec2{1.0f, -1.0f} : Vec2{1.0f, 1.0f});

        if (touch)
            lv.input.script().TouchBegin(0, AbilityLevel::ButtonScreenPoint());
        else
            lv.input.Press(AbilityLevel::ButtonScreenPoint());
        lv.input.Frames(1);
        if (touch) {
            // A finger held still may be reading the button: the lightning is lifted once it moves.
            EXPECT_EQ(lv.abilities->GetCurrentAbility(), 0);
            lv.input.script().TouchMove(0, held);
            lv.input.Frames(2);
        }
        EXPECT_EQ(lv.abilities->GetCurrentAbility(), 1);
        EXPECT_FALSE(lv.field->enabled()) << "the grid must not build while the ability is dragged";
        EXPECT_FALSE(lv.moveByDrag->IsActive());
        EXPECT_FALSE(lv.bottomAnimator->GetBool("visible"));
        EXPECT_TRUE(lv.cancelAnimator->GetBool("visible"));
        // A mouse press picks up the lightning at once, so the switches above are checked before
        // the mouse has moved. The finger has already been moved to its place by then.
        if (!touch) {
            EXPECT_FALSE(lv.cursor->activeSelf()) << "a mouse on the button aims at the button";
            lv.input.Move(held);
            lv.input.Frames(2);
        }
        ASSERT_TRUE(lv.cursor->activeSelf());
        EXPECT_NEAR(lv.cursor->transform().position().x, 1.0f, 1e-4f);
        EXPECT_NEAR(lv.cursor->transform().position().y, 1.0f, 1e-4f);

        if (touch)
            lv.input.script().TouchEnd(0, held);
        else
            lv.input.Release();
        lv.input.Frames(1);
        // The release has to undo what the start of the drag switched: field, camera drag and both
        // panels. If one were left behind, the level would stay blocked after the strike.
        EXPECT_FALSE(lv.cursor->activeSelf());
        EXPECT_TRUE(lv.field->enabled());
        EXPECT_TRUE(lv.moveByDrag->IsActive());
        EXPECT_TRUE(lv.bottomAnimator->GetBool("visible"));
        EXPECT_FALSE(lv.cancelAnimator->GetBool("visible"));
        EXPECT_EQ(lv.abilities->GetCurrentAbility(), 0);

        std::vector<Lightning*> bolts = lv.Lightnings();
        ASSERT_EQ(bolts.size(), 1u);
        Vec3 strike = bolts[0]->transform().position();
        EXPECT_NEAR(strike.x, 1.0f, 1e-4f);
        EXPECT_NEAR(strike.y, 1.0f, 1e-4f);
        EXPECT_EQ(strike.z, 0.0f);
        EXPECT_TRUE(bolts[0]->FromSky);
        EXPECT_EQ(bolts[0]->Jumps, SpecialAbilitiesController::LIGHTNING_JUMPS);
        EXPECT_EQ(lv.PlayCount("big_lightning"), 1);

        // A few frames give the bolt time to do its damage. The damage was set before the drag, so
        // the result is 1000 - 30 = 970.
        lv.runner.Frames(3);
        EXPECT_FLOAT_EQ(target->GetHealth(), 970.0f)
            << "the strike hits the enemy under the cursor with the wave's damage";
    }
}

TEST_F(SpecialAbilitiesTest, AStrikeLightsUpTheScreenAndThunders) {
    AbilityLevel lv(5, 25);
    // The flash is made after the controller and is not handed to it, so the strike has to find it
    // through the scene. The frame run before the first check lets the new component start and
    // hide its image.
    GameObject* flashObject = lv.scene.CreateGameObject("ScreenFlash");
    flashObject->AddComponent<RectTransform>();
    Image* flashImage = flashObject->AddComponent<Image>();
    auto* flash = flashObject->AddComponent<ScreenFlash>();
    lv.runner.Frames(1);
    EXPECT_FALSE(flashImage->enabled()) << "no flash before a strike";
    lv.AddEnemy({1.0f, 1.0f});
    lv.DragAbility(Screen({1.0f, 1.0f}));
    EXPECT_EQ(lv.PlayCount("big_lightning"), 1);
    EXPECT_TRUE(flashImage->enabled());
    EXPECT_GT(flashImage->color.a, 0.3f);
    // Over in a quarter of a real second, paused or not.
    lv.scene.time().SetTimeScale(0.0f);
    lv.runner.Seconds(0.3);
    EXPECT_FALSE(flashImage->enabled());
    EXPECT_FLOAT_EQ(flash->GetAlpha(), 0.0f);
}

TEST_F(SpecialAbilitiesTest, ReleaseOverTheInterfaceCastsNothing) {
    AbilityLevel lv(5, 30);
    lv.AddEnemy({0.0f, 0.0f});
    lv.input.Press(AbilityLevel::ButtonScreenPoint());
    lv.input.Frames(1);
    lv.input.Move(Screen({0.0f, -1.0f}));
    lv.input.Frames(2);
    ASSERT_TRUE(lv.cursor->activeSelf());
    // Back down onto the bottom panel, away from the button itself.
    lv.input.Move({100.0f, 40.0f});
    lv.input.Frames(2);
    EXPECT_FALSE(lv.cursor->activeSelf()) << "over the interface the cursor hides";
    lv.input.Release();
    lv.input.Frames(1);

    EXPECT_TRUE(lv.Lightnings().empty());
    EXPECT_EQ(lv.abilities->GetCrystals(), 30);
    // A timer at or below zero means that no cooldown is running, so the refused cast has cost
    // neither crystals nor waiting time.
    EXPECT_LE(lv.abilities->GetLightningTimer(), 0.0f);
    EXPECT_TRUE(lv.gameButton->IsInteractable());
    EXPECT_TRUE(lv.field->enabled());
    EXPECT_TRUE(lv.moveByDrag->IsActive());
    EXPECT_EQ(lv.abilities->GetCurrentAbility(), 0);
    EXPECT_EQ(lv.PlayCount("big_lightning"), 0);
}

TEST_F(SpecialAbilitiesTest, NotEnoughCrystalsAtReleaseCastsNothing) {
    // Starts with exactly the price, so the button is free when it is pressed and the count falls
    // below 25 only afterwards.
    AbilityLevel lv(5, 25);
    lv.input.Press(AbilityLevel::ButtonScreenPoint());
    lv.input.Frames(1);
    // The count changed while the finger was down.
    lv.abilities->SetCrystals(10);
    lv.input.Move(Screen({1, 1}));
    lv.input.Frames(2);
    lv.input.Release();
    lv.input.Frames(1);
    EXPECT_TRUE(lv.Lightnings().empty());
    EXPECT_EQ(lv.abilities->GetCrystals(), 10);
    EXPECT_LE(lv.abilities->GetLightningTimer(), 0.0f);
}

TEST_F(SpecialAbilitiesTest, OtherAbilityNumbersCastNothingAndCostNothing) {
    AbilityLevel lv(5, 25);
    // No button in this scene carries the number 2, so the test calls the controller directly, in
    // the order of a real drag: select, move, deselect.
    lv.abilities->ButtonSelected(2);
    EXPECT_FALSE(lv.cursor->activeSelf()) << "only the lightning has a cursor";
    lv.abilities->DragMovedTo({1, 1});
    EXPECT_FALSE(lv.cursor->activeSelf());
    lv.abilities->ButtonDeselected(2);
    EXPECT_TRUE(lv.Lightnings().empty());
    EXPECT_EQ(lv.abilities->GetCrystals(), 25);
    EXPECT_EQ(lv.abilities->GetCurrentAbility(), 0);
}

TEST_F(SpecialAbilitiesTest, TargetIsTheFirstListedEnemyWithinTwoUnits) {
    AbilityLevel lv(5, 0);
    EnemyController* far = lv.AddEnemy({11.5f, 0.0f});   // 1.5 from the point, listed first
    EnemyController* near = lv.AddEnemy({10.2f, 0.0f});  // 0.2 from the point
    lv.AddEnemy({-8.0f, 0.0f});                          // exactly 2 from its point below
    lv.runner.Frames(1);
    SpecialAbilitiesController& abilities = *lv.abilities;
    EXPECT_EQ(abilities.FindNearlestTarget({10.0f, 0.0f}), &far->gameObject())
        << "first in list order, not nearest";
    // The first enemy is about 1.39 away (1.3 across, 0.5 up) and the second only 0.5, yet the
    // first listed is still taken. Anything that changes the order of the list therefore changes
    // who is struck.
    EXPECT_EQ(abilities.FindNearlestTarget({10.2f, 0.5f}), &far->gameObject());
    EXPECT_EQ(abilities.FindNearlestTarget({-6.0f, 0.0f}), nullptr) << "the distance must be below 2";
    EXPECT_EQ(abilities.FindNearlestTarget({0.0f, 5.0f}), nullptr);
    far->gameObject().SetActive(false);
    EXPECT_EQ(abilities.FindNearlestTarget({10.0f, 0.0f}), &near->gameObject())
        << "switched-off (pooled) enemies are not listed";
}

TEST_F(SpecialAbilitiesTest, StrikeThatWouldHurtNoEnemyIsRefusedAndCostsNothing) {
    // The strike point is (3, 0). Nothing living within two units of it: no bolt, no price, no
    // cooldown, and a notice that says why.
    struct Case {
        const char* what;
        Vec2 enemy;
        bool dead;
    };
    // Measured from (3, 0), the first enemy is about 8.2 away and the second exactly 2, which is
    // already out of reach because the distance must be below 2. The third is at distance 0 and is
    // passed over only because it is dead.
    const Case cases[] = {
        {"an enemy far away", {-5.0f, -2.0f}, false},
        {"an enemy exactly two units away", {5.0f, 0.0f}, false},
        {"a dead enemy under the cursor", {3.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AbilityLevel lv(5, 25);
        EnemyController* enemy = lv.AddEnemy(c.enemy, c.dead ? 1.0f : 1000.0f);
        lv.runner.Frames(1);
        // 10 damage against a health of 1 kills the enemy before the drag begins.
        if (c.dead) enemy->SetDamage(10.0f, 0.0f);
        lv.DragAbility(Screen({3.0f, 0.0f}));
        EXPECT_TRUE(lv.Lightnings().empty());
        EXPECT_EQ(lv.abilities->GetCrystals(), 25);
        EXPECT_EQ(GameData::GetData(DataKey::CrystalsCount), 25);
        EXPECT_LE(lv.abilities->GetLightningTimer(), 0.0f);
        EXPECT_TRUE(lv.gameButton->IsInteractable());
        EXPECT_EQ(lv.PlayCount("big_lightning"), 0);
        // The level does not create a notice line itself, so finding one in the scene shows that
        // the refusal brought it up.
        const NoticeLine* notice = NoticeLine::Find(lv.scene);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->ShownText(), UiText::Localised("toast_lightning_no_enemy"));
        EXPECT_TRUE(lv.field->enabled()) << "the drag is over all the same";
    }
}

TEST_F(SpecialAbilitiesTest, StrikeAtTheEdgeOfItsReachIsCastAndPaid) {
    AbilityLevel lv(5, 25);
    // Taken together with the refused enemy at exactly 2 units, this fixes the limit from both
    // sides: 1.9 is struck and paid for, 2.0 is not.
    EnemyController* enemy = lv.AddEnemy({4.9f, 0.0f});  // 1.9 from the strike point
    lv.abilities->SetLightningDamage(30.0f);
    lv.DragAbility(Screen({3.0f, 0.0f}));
    ASSERT_EQ(lv.Lightnings().size(), 1u);
    EXPECT_EQ(lv.abilities->GetCrystals(), 0);
    lv.runner.Frames(3);
    EXPECT_FLOAT_EQ(enemy->GetHealth(), 970.0f);
}

TEST_F(SpecialAbilitiesTest, TheAimPredictsWhomTheStrikeHits) {
    // A queue 1.4 apart from near the strike point: the first strike and five jumps reach six of
    // them; the seventh is beyond the budget, the one 1.6 off the queue beyond a jump.
    AbilityLevel lv(5, 25);
    lv.abilities->SetLightningDamage(30.0f);
    std::vector<EnemyController*> queue;
    // The queue stands at x 0.5, 1.9, 3.3, 4.7, 6.1, 7.5 and 8.9. One strike and five jumps end at
    // 7.5, which leaves the last one untouched.
    for (int i = 0; i < 7; ++i) queue.push_back(lv.AddEnemy({0.5f + 1.4f * static_cast<float>(i), 0.0f}));
    // This enemy is about 1.68 from the strike point and so within the strike's own reach. It is
    // spared because it was added after the queue, and the strike takes the first in the list;
    // adding it earlier would change the outcome.
    EnemyController* aside = lv.AddEnemy({0.5f, 1.6f});
    lv.runner.Frames(1);

    // Asked before the drag, while the enemies stand as the strike will find them. The order
    // counts as well: the list runs from the first enemy struck to the last one jumped to.
    const std::vector<GameObject*> predicted = lv.abilities->Reach().PredictedHits(lv.scene, {0.0f, 0.0f});
    ASSERT_EQ(predicted.size(), 6u);
    for (size_t i = 0; i < predicted.size(); ++i) EXPECT_EQ(predicted[i], &queue[i]->gameObject()) << i;
    EXPECT_TRUE(lv.abilities->Reach().PredictedHits(lv.scene, {0.0f, 5.0f}).empty());

    lv.DragAbility(Screen({0.0f, 0.0f}));
    // A whole second gives the jumps time to finish. The loop below checks only who lost health,
    // not how much each jump took.
    lv.runner.GameSeconds(1.0);
    for (size_t i = 0; i < queue.size(); ++i)
        EXPECT_EQ(queue[i]->GetHealth() < 1000.0f, i < predicted.size()) << "enemy " << i;
    EXPECT_FLOAT_EQ(aside->GetHealth(), 1000.0f);
}

// --- crystals ---------------------------------------------------------------------------------------------

TEST_F(SpecialAbilitiesTest, DropChanceFollowsTheScenesSeededRandom) {
    AbilityLevel lv(2, 0);  // drops happen on locked levels too
    const uint64_t seed = 20240611;
    lv.scene.random().SetSeed(seed);
    // A second generator with the same seed foretells the drops. This works only while each try
    // draws exactly one value and nothing else draws from the scene's generator in between; one
    // extra draw would shift the results after it.
    Random replay(seed);
    std::vector<int> expected;
    for (int i = 0; i < 400; ++i)
        if (replay.Value() < 0.06f) expected.push_back(i);
    // 400 tries at a chance of 0.06 give about 24 drops on average, so a count between 11 and 39
    // shows that the seed is a usual one.
    ASSERT_GT(expected.size(), 10u) << "the seed should give a fair number of drops";
    ASSERT_LT(expected.size(), 40u);

    // The x position carries the number of the try, so each crystal found later can be matched to
    // the draw that made it.
    for (int i = 0; i < 400; ++i) lv.abilities->TryDropChanceAndDropItem({static_cast<float>(i), 0.5f, 7.0f});
    lv.runner.Frames(1);
    std::vector<DropItem*> items = lv.scene.FindObjectsOfType<DropItem>();
    ASSERT_EQ(items.size(), expected.size());
    for (size_t k = 0; k < items.size(); ++k) {
        // The items must come back in the order they were dropped for this comparison to hold.
        // Their z is -1 whatever height was passed in, here 7.
        EXPECT_EQ(items[k]->transform().position(), (Vec3{static_cast<float>(expected[k]), 0.5f, -1.0f}));
        EXPECT_EQ(items[k]->Delegate.Get(), lv.abilities);
    }
}

TEST_F(SpecialAbilitiesTest, TappingACrystalCollectsItOnce) {
    AbilityLevel lv(5, 24);
    ASSERT_FALSE(lv.gameButton->IsInteractable());
    GameObject* item = lv.abilities->DropItem({2.0f, 1.0f, 0.0f});
    ASSERT_NE(item, nullptr);
    // The raw pointer cannot tell that the object is gone, while the Ref turns false once it has
    // been destroyed. That is how the end of this test sees the item disappear.
    Ref<GameObject> itemRef = item;
    lv.runner.Frames(1);

    LogCapture log;
    // The tap lands 0.1 off the centre in both directions, so the crystal has to answer over an
    // area and not just at its exact position.
    ASSERT_TRUE(lv.input.ClickWorld({2.1f, 1.1f, 0.0f}));
    EXPECT_EQ(lv.abilities->GetCrystals(), 25);
    EXPECT_EQ(lv.crystalsText->text, "25");
    EXPECT_EQ(GameData::GetData(DataKey::CrystalsCount), 25);
    services.RestartPrefs();
    EXPECT_EQ(GameData::GetData(DataKey::CrystalsCount), 25) << "the crystal survives a restart of the app";
    EXPECT_TRUE(lv.gameButton->IsInteractable()) << "the 25th crystal makes the ability usable";
    EXPECT_EQ(lv.PlayCount("crystal_collected"), 1);
    EXPECT_TRUE(log.Contains("Item! Clicked"));
    EXPECT_FALSE(itemRef) << "a collected item is gone";

    // Tapping the same place again finds nothing there.
    ASSERT_TRUE(lv.input.ClickWorld({2.1f, 1.1f, 0.0f}));
    EXPECT_EQ(lv.abilities->GetCrystals(), 25);
}

// The grid's input area lies under everything at z 1; a crystal at z -1 takes the tap first.
class FieldTap : public Component, public IWorldPointerHandler {
public:
    // Counts the presses that get through to the field; a tap taken by a crystal leaves it
    // unchanged.
    int taps = 0;
    void OnWorldPointerDown() override { ++taps; }
};

// A hand-edited store may hold any count: the counter starts at no fewer than none and a crystal
// never wraps it round to a debt.
TEST_F(SpecialAbilitiesTest, StoredCountsAtTheEndsOfTheRangeStayInIt) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t stored;
        int32_t atStart;
        int32_t afterOneMore;
    };
    // At the maximum one more crystal changes nothing, and one below it the crystal still counts.
    // Negative stores start at 0, so -5 gives 0 and then 1, not -4.
    for (const Case& c : {Case{MAX, MAX, MAX}, Case{MAX - 1, MAX - 1, MAX}, Case{-5, 0, 1},
                          Case{std::numeric_limits<int32_t>::min(), 0, 1}}) {
        AbilityLevel lv(5, c.stored);
        EXPECT_EQ(lv.abilities->GetCrystals(), c.atStart) << c.stored;
        lv.abilities->ItemCollected();
        EXPECT_EQ(lv.abilities->GetCrystals(), c.afterOneMore) << c.stored;
        EXPECT_EQ(lv.crystalsText->text, std::to_string(c.afterOneMore)) << c.stored;
        // The clamped count must be the one that is stored, not just the one shown. The next case
        // is not affected, since its AbilityLevel writes a new count first.
        services.RestartPrefs();
        EXPECT_EQ(GameData::GetData(DataKey::CrystalsCount), c.afterOneMore) << c.stored;
    }
}

TEST_F(SpecialAbilitiesTest, CrystalIsTakenBeforeTheFieldUnderIt) {
    AbilityLevel lv(5, 0);
    GameObject* area = lv.scene.CreateGameObject("FieldArea");
    area->transform().SetPosition({0, 0, 1});
    // The box is far larger than the 10 units of visible height, so both taps fall on it and only
    // the crystal in front can keep the first one from it.
    area->AddComponent<BoxCollider2D>(Vec2{100, 100});
    auto* fieldTap = area->AddComponent<FieldTap>();
    // The crystal is dropped at z 5, behind the field at z 1, and still has to end up in front of
    // it; the drop puts it at z -1.
    lv.abilities->DropItem({-1.0f, -1.0f, 5.0f});
    lv.runner.Frames(1);
    ASSERT_TRUE(lv.input.ClickWorld({-1.0f, -1.0f, 0.0f}));
    EXPECT_EQ(lv.abilities->GetCrystals(), 1);
    EXPECT_EQ(fieldTap->taps, 0);
    ASSERT_TRUE(lv.input.ClickWorld({-1.0f, -1.0f, 0.0f}));
    EXPECT_EQ(fieldTap->taps, 1) << "with the crystal gone the field hears the tap";
}

TEST_F(SpecialAbilitiesTest, ItemOutlivingItsControllerCollectsNothing) {
    AbilityLevel lv(5, 3);
    GameObject* item = lv.abilities->DropItem({0.0f, 2.0f, 0.0f});
    // From here on lv.abilities must not be used. The item is an object of its own and stays in
    // the scene, and after the next frame its Delegate reads as empty.
    lv.scene.Destroy(&lv.abilities->gameObject());
    lv.runner.Frames(1);
    auto* drop = item->GetComponent<DropItem>();
    EXPECT_FALSE(drop->Delegate);
    // The handler is called directly, twice in a row. With no controller left to tell, neither
    // press may add to the 3 stored crystals.
    drop->OnWorldPointerDown();
    drop->OnWorldPointerDown();
    lv.runner.Frames(1);
    EXPECT_EQ(GameData::GetData(DataKey::CrystalsCount), 3);
}

}  // namespace
}  // namespace pellora
