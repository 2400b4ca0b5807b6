#pragma once

// A game scene as the player meets it, without a window: the whole scene of index 1 built from
// its content, on a level of the assets or of tests/data/Levels, driven by real pointer and key
// input through the camera, the interface and the grid.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/level/LevelTemplates.h"
#include "content/ui/GameHud.h"
#include "enemies/EnemyController.h"
#include "game/GameController.h"
#include "game/TowerPlacement.h"
#include "level/LevelRoutes.h"
#include "level/PathFinder.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/services/TestServices.h"
#include "platform/storage/Resources.h"
#include "towers/TowerController.h"
#include "towers/TowerPrices.h"
#include "towers/TowersKeeper.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameSession.h"

namespace pellora::scenetest {

// TestDataFile: the game's own assets, but the field read from the test data's
// Levels/campaign_N.json (campaign fields of an earlier release, kept for tests that aim at their
// cells), as a level file played on its own is; gold and waves are level N's.
enum class LevelSource { Assets, TestData, TestDataFile };

class GameSceneTest : public ::testing::Test {
public:
    GameSceneTest() : _savedRoot(Resources::Root()) {}

    ~GameSceneTest() override {
        input.reset();
        runner.reset();
        scene.reset();
        Resources::SetRoot(_savedRoot);
    }

    // Loads the game scene on the level and runs its first frame (everything starts, the field is
    // built). Call it once per test, after setting what the scene should find (prefs).
    void StartLevel(int32_t level, LevelSource source = LevelSource::TestData, bool dev = false,
                    Vec2Int screen = {Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT}) {
        Resources::SetRoot(source == LevelSource::TestData ? std::filesystem::path(PELLORA_TEST_DATA_DIR)
                                                           : _savedRoot);
        RegisterGameScene();
        scene = std::make_unique<Scene>();
        GameSession& session = scene->Module<GameSession>();
        session.selectedLevel = level;
        session.developerMode = dev;
        if (source == LevelSource::TestDataFile)
            session.levelFile = std::filesystem::path(PELLORA_TEST_DATA_DIR) / "Levels" /
                                ("campaign_" + std::to_string(level) + ".json");
        runner = std::make_unique<HeadlessRunner>(*scene);
        input = std::make_unique<InputDriver>(*scene, *runner);
        scene->Module<Screen>().SetResolution(screen.x, screen.y);
        scene->LoadSceneNow(GAME_SCENE_INDEX);
        runner->Frames(1);
        ASSERT_NE(Controller(), nullptr);
        if (!TutorialTemplateName(level).empty()) DismissTutorial();
    }

    // A level with a tutorial card (1 to 5, then the levels that bring in something new) opens under
    // it; the card takes every press until it is tapped away, which it allows two seconds after it
    // appears.
    void DismissTutorial() {
        runner->Seconds(2.1);
        const Screen& screen = scene->Module<Screen>();
        input->Click({static_cast<float>(screen.width()) * 0.5f, static_cast<float>(screen.height()) * 0.5f});
        runner->Frames(1);
    }

    GameController* Controller() const { return scene->FindObjectOfType<GameController>(); }
    TowerPlacement& Towers() const { return *Controller()->GetTowerPlacement(); }
    GameSession& Session() const { return scene->Module<GameSession>(); }

    Vec3 CellCentreOf(Vec2Int cell) const {
        const Vec2Int size = Controller()->GetLevelSize();
        return CellCentre(LevelPositionOf(size.x, size.y), cell);
    }

    // Drags the tower button of the kind with the mouse and lets go over the cell.
    bool DragTowerTo(TowerTypes kind, Vec2Int cell) {
        return input->DragObjectToWorld(GameHudNames::TowerButton(static_cast<int>(kind)), CellCentreOf(cell),
                                        12);
    }
    bool DragTowerToWorld(TowerTypes kind, Vec3 world) {
        return input->DragObjectToWorld(GameHudNames::TowerButton(static_cast<int>(kind)), world, 12);
    }
    bool TapCell(Vec2Int cell) { return input->ClickWorld(CellCentreOf(cell)); }
    bool Press(std::string_view name) { return input->ClickObject(name); }

    TowerController* TowerOn(Vec2Int cell) const {
        TowerController* tower = Controller()->GetTowersKeeper()->GetTower(cell);
        return tower && tower->IsObjectPresent() ? tower : nullptr;
    }

    // An enemy standing at a world point with plenty of health, outside every wave: something for
    // the lightning to strike where the test aims it. Its death is reported to nobody.
    EnemyController* StandingEnemyAt(Vec3 world) {
        GameObject* object = scene->CreateGameObject("standingEnemy");
        object->SetTag("Enemy");
        object->transform().SetPosition(world);
        auto* enemy = object->AddComponent<EnemyController>();
        enemy->SetSimplePathFindingMode(true);
        auto route = std::make_shared<PathFinder>();
        route->AddMovePoint(world, 1);
        route->AddMovePoint(world + Vec3{1000.0f, 0.0f, 0.0f}, 2);
        enemy->SetMovePointsKeeper(route);
        enemy->SetInitialMovePointPosition(world);
        enemy->SetInitial(1000.0f, 0.0f, false, 1, 5);
        return enemy;
    }

    // Game seconds: ticks until the game clock has moved this far.
    void GameSeconds(double seconds) { ASSERT_TRUE(runner->GameSeconds(seconds)); }

    // What a tower's shot would do, to every enemy out on the field.
    int KillAllEnemies() {
        int killed = 0;
        for (GameObject* enemy : scene->FindGameObjectsWithTag("Enemy")) {
            auto* controller = enemy->GetComponent<EnemyController>();
            if (controller && controller->IsAlive()) {
                controller->SetDamage(1e9f, 0.0f);
                ++killed;
            }
        }
        return killed;
    }
    // On a field without start points the test plays the enemies' part: every enemy of each wave
    // dies as soon as the wave starts, until stop() holds or the level is over.
    void PlayWavesUntil(const std::function<bool()>& stop) {
        GameController& game = *Controller();
        for (int guard = 0; guard < 200 && !game.IsLevelOver() && !stop(); ++guard) {
            const int32_t wave = game.GetCurrentWave();
            const int32_t toKill = game.GetEnemiesToKillToStartNewWave();
            for (int32_t i = 0; i < toKill; ++i) game.EnemyDead({0, 0, 0}, 1);
            ASSERT_TRUE(
                runner->Until([&] { return game.IsLevelOver() || game.GetCurrentWave() > wave; }, 60 * 5));
        }
    }

    int EnemiesOut() const { return static_cast<int>(scene->FindGameObjectsWithTag("Enemy").size()); }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> clips;
        if (Audio* audio = scene->FindModule<Audio>())
            for (const AudioPlay& play : audio->plays()) clips.push_back(play.clip);
        return clips;
    }

    bool Shown(std::string_view objectName) const { return scene->Find(objectName) != nullptr; }

    TestServices services;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<HeadlessRunner> runner;
    std::unique_ptr<InputDriver> input;

private:
    std::filesystem::path _savedRoot;
};

}  // namespace pellora::scenetest
