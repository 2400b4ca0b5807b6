// The crystals and the lightning ability in the game scene as the player meets it: the HUD's
// ability button, the camera, the session's waves and kills.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../game/GameControllerFixture.h"
#include "content/ui/GameHud.h"
#include "grid/EditorGrid.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "scenery/MoveByDrag.h"
#include "towers/DropItem.h"
#include "towers/Lightning.h"
#include "ui/GameButton.h"
#include "ui/SpecialAbilitiesController.h"
#include "vocabulary/GameData.h"

namespace pellora {
namespace {

using scenetest::GameSceneTest;
using scenetest::LevelSource;

// Level 7 of the campaign: the first with the ability that the tests need not set up by hand.
constexpr int32_t LEVEL7 = 7;
// FirstEnemyOut drops its tower here, so this has to be a cell of level 7 that takes one; a test
// on another level needs a cell of its own.
constexpr Vec2Int LEVEL7_FREE_CELL{2, 6};

class SpecialAbilitiesScene : public GameSceneTest {
protected:
    SpecialAbilitiesController* Abilities() const {
        return scene->FindObjectOfType<SpecialAbilitiesController>();
    }
    // Gives null both when the object is absent and when it carries no GameButton, so one null
    // check in a test covers both.
    GameButton* LightningButton() const {
        GameObject* button = scene->Find(GameHudNames::LIGHTNING_BUTTON);
        return button ? button->GetComponent<GameButton>() : nullptr;
    }
    // Counts exact clip names over the recorded list as it stands, so the result covers the run so
    // far and not just the last step.
    int Count(const std::string& clip) const {
        auto sounds = Sounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
    // Buys a tower so that the waves begin, and waits for the first enemy on the road.
    GameObject* FirstEnemyOut() {
        // A refused drag and a wait that runs out both end in null, so callers assert the result
        // before they use the enemy.
        if (!DragTowerTo(TowerTypes::Simple, LEVEL7_FREE_CELL)) return nullptr;
        if (!runner->Until([&] { return EnemiesOut() > 0; }, 60 * 20)) return nullptr;
        runner->Frames(10);  // well onto the road
        return scene->FindGameObjectWithTag("Enemy");
    }
};

TEST_F(SpecialAbilitiesScene, LevelFourShowsTheAbilityLocked) {
    // Stored before StartLevel, because the controller is expected to come up with the saved 40
    // even though the ability is locked.
    GameData::SetData(DataKey::CrystalsCount, 40);
    StartLevel(4);
    ASSERT_NE(Abilities(), nullptr);
    ASSERT_NE(LightningButton(), nullptr);
    EXPECT_FALSE(Abilities()->IsMagicUnlocked());
    EXPECT_FALSE(LightningButton()->IsEnabled());
    EXPECT_FALSE(LightningButton()->IsInteractable());
    EXPECT_EQ(Abilities()->GetCrystals(), 40);
}

TEST_F(SpecialAbilitiesScene, DraggedLightningStrikesTheEnemyUnderTheCursor) {
    // These 25 are enough to make the button usable, and the one strike below takes the count to
    // 0.
    GameData::SetData(DataKey::CrystalsCount, 25);
    StartLevel(LEVEL7, LevelSource::Assets);
    ASSERT_NE(Abilities(), nullptr);
    ASSERT_TRUE(LightningButton()->IsInteractable());
    EXPECT_EQ(Abilities()->GetObjectToDisableWhileDraggingAbility(), scene->FindObjectOfType<EditorGrid>())
        << "the session hands in the grid";

    GameObject* enemy = FirstEnemyOut();
    ASSERT_NE(enemy, nullptr);
    EXPECT_GT(Abilities()->GetLightningDamage(), 1.0f) << "the wave set the strike's damage";
    auto* target = enemy->GetComponent<EnemyController>();
    // Health and damage are read before the drag, since the strike changes the first and the check
    // further down needs both old values.
    const float healthBefore = target->GetHealth();
    const float damage = Abilities()->GetLightningDamage();
    const Vec3 at = enemy->transform().position();
    ASSERT_TRUE(input->DragObjectToWorld(GameHudNames::LIGHTNING_BUTTON, at, 6)) << input->lastError();

    // A mouse strikes where it is let go.
    Camera* camera = Camera::main(*scene);
    const Vec2 pointer = scene->Module<Input>().mousePosition();
    // The bolt is compared with the pointer's own world point and not with the position taken
    // before the drag, as frames pass while the pointer travels.
    const Vec3 released = camera->ScreenToWorldPoint(Vec3{pointer.x, pointer.y, 0.0f});
    auto bolts = scene->FindObjectsOfType<Lightning>(true);
    // Other Lightning objects may be in the scene; only one marked FromSky counts as the strike
    // itself.
    auto sky = std::find_if(bolts.begin(), bolts.end(), [](Lightning* l) { return l->FromSky; });
    ASSERT_NE(sky, bolts.end()) << "a lightning came down from the sky";
    EXPECT_NEAR((*sky)->transform().position().x, released.x, 1e-3f);
    EXPECT_NEAR((*sky)->transform().position().y, released.y, 1e-3f);
    runner->Frames(2);
    // With health 100 and damage 30 the enemy may have at most 70 left. It is a bound because the
    // bought tower may have hit it too. A dead enemy passes outright: from health 5 and damage 8
    // the bound would be -3, which health that stops at zero never reaches.
    EXPECT_TRUE(!target->IsAlive() || target->GetHealth() <= healthBefore - damage + 1e-3f)
        << "the enemy under the cursor took the strike";
    // The controller's count and the saved count are checked separately, so a spend that reaches
    // only one of them fails.
    EXPECT_EQ(Abilities()->GetCrystals(), 0);
    EXPECT_EQ(GameData::GetData(DataKey::CrystalsCount), 0);
    // A bound and not an exact value, because frames have already run since the strike started the
    // timer.
    EXPECT_GT(Abilities()->GetLightningTimer(), 39.0f);
    EXPECT_FALSE(LightningButton()->IsInteractable());
    EXPECT_EQ(Count("big_lightning"), 1);
    MoveByDrag* pan = camera->GetComponent<MoveByDrag>();
    ASSERT_NE(pan, nullptr);
    EXPECT_TRUE(pan->IsActive()) << "panning is back on after the drag";
}

TEST_F(SpecialAbilitiesScene, KilledEnemiesLeaveCrystalsToTap) {
    StartLevel(LEVEL7, LevelSource::Assets);
    ASSERT_NE(FirstEnemyOut(), nullptr);
    // Kill every enemy as it comes until one leaves a crystal behind (6 % each).
    ASSERT_TRUE(runner->Until(
        [&] {
            // The kill sits inside the condition, so it is repeated at every check and also
            // reaches enemies that come out later. At 6 % each, about one run of 50 kills in 22
            // leaves nothing, hence the long limit of 36000.
            KillAllEnemies();
            return !scene->FindObjectsOfType<DropItem>().empty();
        },
        60 * 600));
    runner->Frames(1);
    // The list is a temporary, but the address kept is that of the game object, which outlives it.
    GameObject* crystal = &scene->FindObjectsOfType<DropItem>().front()->gameObject();
    EXPECT_EQ(crystal->transform().position().z, -1.0f);
    ASSERT_TRUE(input->ClickWorld(crystal->transform().position())) << input->lastError();
    // This test stores no crystals beforehand, so the 1 here and in the saved data comes from the
    // single tap.
    EXPECT_EQ(Abilities()->GetCrystals(), 1);
    EXPECT_EQ(GameData::GetData(DataKey::CrystalsCount), 1);
    EXPECT_EQ(Count("crystal_collected"), 1);
}

}  // namespace
}  // namespace pellora
