// The game behind the main menu, run headless in a scene like the menu's: a main camera, the
// templates registered, then the demo added and left to play for a few minutes of game time.

#include "menu/FakeGameController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/menu/MenuDemo.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySpawner.h"
#include "enemies/WavesBuilder.h"
#include "game/GameController.h"
#include "level/LevelBuilder2d.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/Camera.h"
#include "platform/services/TestServices.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TemporaryFolder.h"
#include "towers/TowerController.h"
#include "vocabulary/Constants.h"

namespace pellora {
namespace {

// Watches every enemy of the scene after each frame: when one appears (a new object or a pooled
// one switched on again) and how its life ends (switched off with no health left: killed;
// with health left: got through).
class EnemyWatch {
public:
    explicit EnemyWatch(Scene& scene) : _scene(scene) {
        _system = scene.AddSystem(FramePhase::Render, [this](Scene& s) { Look(s); });
    }
    ~EnemyWatch() { _scene.RemoveSystem(_system); }

    const std::vector<double>& SpawnTimes() const { return _spawnTimes; }
    int Killed() const { return _killed; }
    int GotThrough() const { return _gotThrough; }

private:
    void Look(Scene& scene) {
        for (EnemyController* enemy : scene.FindObjectsOfType<EnemyController>(true)) {
            const bool active = enemy->gameObject().activeInHierarchy();
            bool& wasActive = _active[enemy];
            if (active && !wasActive) _spawnTimes.push_back(scene.time().time());
            if (!active && wasActive) (enemy->GetHealth() <= 0.0f ? _killed : _gotThrough) += 1;
            wasActive = active;
        }
    }

    Scene& _scene;
    int _system = 0;
    std::map<const EnemyController*, bool> _active;
    std::vector<double> _spawnTimes;
    int _killed = 0;
    int _gotThrough = 0;
};

class MenuDemoTest : public ::testing::Test {
protected:
    MenuDemoTest() : _savedRoot(Resources::Root()) {}
    ~MenuDemoTest() override {
        watch.reset();
        runner.reset();
        scene.reset();
        Resources::SetRoot(_savedRoot);
    }

    // The menu scene's part: the game's templates are registered when the program starts, and the
    // scene makes its main camera before it adds the demo. One frame starts everything.
    void StartDemo() {
        watch.reset();
        runner.reset();
        scene.reset();
        RegisterGameScene();
        scene = std::make_unique<Scene>();
        runner = std::make_unique<HeadlessRunner>(*scene);
        GameObject* cameraObject = scene->CreateGameObject("Main Camera");
        cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        cameraObject->AddComponent<Camera>()->orthographicSize = 5.0f;
        // A menu reached from a paused or finished game starts with time standing still.
        scene->time().SetTimeScale(0.0f);
        demoObject = BuildMenuDemo(*scene);
        watch = std::make_unique<EnemyWatch>(*scene);
        runner->Frames(1);
    }

    FakeGameController* Demo() const {
        return demoObject ? demoObject->GetComponent<FakeGameController>() : nullptr;
    }

    void RunGameSeconds(double seconds) { ASSERT_TRUE(runner->GameSeconds(seconds)); }

    void RemoveTowers() {
        for (TowerController* tower : scene->FindObjectsOfType<TowerController>(true))
            scene->Destroy(&tower->gameObject());
        runner->Frames(1);
    }

    void ExpectNoProgressWritten() {
        EXPECT_TRUE(services.GetPrefs().Values().empty());
        EXPECT_FALSE(std::filesystem::exists(services.GetPrefs().FilePath()));
        EXPECT_TRUE(services.Analytics().Events().empty());
    }

    TestServices services;
    LogCapture log;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<HeadlessRunner> runner;
    std::unique_ptr<EnemyWatch> watch;
    GameObject* demoObject = nullptr;

private:
    std::filesystem::path _savedRoot;
};

TEST_F(MenuDemoTest, BuildsLevel99WithBorderAndWiresItsSpawnersWithoutACameraOfItsOwn) {
    StartDemo();
    FakeGameController* demo = Demo();
    ASSERT_NE(demo, nullptr);

    // Level 99 has three start points and four towers standing from the start.
    ASSERT_EQ(demo->GetEnemySpawners().size(), 3u);
    for (const Ref<EnemySpawner>& spawner : demo->GetEnemySpawners()) {
        ASSERT_TRUE(spawner);
        EXPECT_TRUE(spawner->HasMovePointsKeeper());
    }
    EXPECT_EQ(scene->FindObjectsOfType<EnemySpawner>().size(), 3u);
    EXPECT_EQ(scene->FindObjectsOfType<TowerController>().size(), 4u);

    LevelBuilder2d* builder = scene->FindObjectOfType<LevelBuilder2d>();
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->GetAdditionalFakeCellsCount(), FakeGameController::ADDITIONAL_CELLS_COUNT);
    // 13 columns by 11 rows, centred on the origin.
    EXPECT_EQ(builder->GetLevelPosition(), Vec2(-6.5f, 5.5f));

    EXPECT_EQ(scene->FindObjectsOfType<Camera>().size(), 1u);
    EXPECT_EQ(scene->FindObjectOfType<GameController>(), nullptr);
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
    EXPECT_FALSE(log.ContainsPrefix("menu demo:"));
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(MenuDemoTest, EveryEighteenSecondsEverySpawnerSendsWaveOneOfLevelZero) {
    StartDemo();
    FakeGameController* demo = Demo();
    ASSERT_NE(demo, nullptr);
    const size_t spawners = demo->GetEnemySpawners().size();
    ASSERT_GT(spawners, 0u);

    WavesBuilder reference(0);
    const Wave wave = reference.CreateWave(1);
    const float repeatTime = Constants::GetEnemySpawnRepeatTime(wave.type);
    // A wave is sent out well within its 18 seconds, so each window holds exactly one wave.
    ASSERT_LT(repeatTime * static_cast<float>(wave.enemiesCount - 1),
              FakeGameController::WAVE_REPEAT_TIME - 1.0f);

    constexpr int WAVES = 6;
    RunGameSeconds(FakeGameController::WAVE_REPEAT_TIME * WAVES - 1.0);
    EXPECT_EQ(demo->GetWavesStarted(), WAVES);
    for (const Ref<EnemySpawner>& spawner : demo->GetEnemySpawners())
        EXPECT_EQ(spawner->GetCurrentWave(), wave);

    const std::vector<double>& times = watch->SpawnTimes();
    ASSERT_FALSE(times.empty());
    const double first = times.front();
    const double frame = runner->step();
    std::vector<int> perWindow(WAVES, 0);
    std::vector<double> windowStart(WAVES, -1.0);
    for (double t : times) {
        const int k =
            static_cast<int>(std::floor((t - first + frame) / FakeGameController::WAVE_REPEAT_TIME));
        ASSERT_GE(k, 0);
        ASSERT_LT(k, WAVES) << "spawn at " << t;
        if (windowStart[static_cast<size_t>(k)] < 0.0) windowStart[static_cast<size_t>(k)] = t;
        perWindow[static_cast<size_t>(k)] += 1;
    }
    for (int k = 0; k < WAVES; ++k) {
        SCOPED_TRACE("wave " + std::to_string(k + 1));
        EXPECT_EQ(perWindow[static_cast<size_t>(k)], wave.enemiesCount * static_cast<int>(spawners));
        EXPECT_NEAR(windowStart[static_cast<size_t>(k)] - first, FakeGameController::WAVE_REPEAT_TIME * k,
                    2.0 * frame);
    }
}

// Whether the towers kill the demo's enemies or the enemies walk through, the run goes on the same:
// no gold, lives, stars or analytics, time keeps running, and the waves keep coming.
TEST_F(MenuDemoTest, EnemiesThatDieOrGetThroughChangeNothing) {
    struct Case {
        const char* name;
        bool removeTowers;
    };
    for (const Case& c : {Case{"towers shoot", false}, Case{"nobody defends", true}}) {
        SCOPED_TRACE(c.name);
        StartDemo();
        FakeGameController* demo = Demo();
        ASSERT_NE(demo, nullptr);
        if (c.removeTowers) RemoveTowers();

        RunGameSeconds(FakeGameController::WAVE_REPEAT_TIME * 5);
        if (c.removeTowers) {
            EXPECT_GT(watch->GotThrough(), 0);
            EXPECT_EQ(watch->Killed(), 0);
        } else {
            EXPECT_GT(watch->Killed(), 0);
        }
        for (GameObject* enemy : scene->FindGameObjectsWithTag("Enemy")) {
            if (auto* controller = enemy->GetComponent<EnemyController>()) {
                EXPECT_EQ(controller->GetDelegate(), static_cast<IEnemyDelegate*>(demo));
            }
        }

        EXPECT_EQ(scene->time().timeScale(), 1.0f);
        // The five waves handed out at 0, 18, 36, 54 and 72 seconds, and the sixth just now.
        EXPECT_EQ(demo->GetWavesStarted(), 6);
        ExpectNoProgressWritten();
    }
}

TEST_F(MenuDemoTest, PressesOnTheDemoInterfaceDoNothing) {
    StartDemo();
    FakeGameController* demo = Demo();
    ASSERT_NE(demo, nullptr);
    IInterfaceControllerDelegate& ui = *demo;
    EXPECT_FALSE(ui.PreviewTower(static_cast<int32_t>(TowerTypes::Simple)));
    EXPECT_EQ(ui.ChangeSpeed(), 0);
    EXPECT_EQ(ui.GetGold(), 0);
    ui.PauseGame(true);
    ui.MainMenuClicked();
    ui.NextLevelClicked();
    ui.RestartClickedAfterGameOver();
    runner->Frames(2);
    // Neither pause nor a scene change: the demo just keeps playing.
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
    EXPECT_EQ(Demo(), demo);
    EXPECT_EQ(demo->GetEnemySpawners().size(), 3u);
    ExpectNoProgressWritten();
}

// Without a readable level 99 the menu still opens: the demo says why and stays empty.
TEST_F(MenuDemoTest, MissingOrDamagedLevelLeavesTheMenuWithoutDemo) {
    struct Case {
        const char* name;
        const char* levelText;  // nullptr: no file at all
    };
    for (const Case& c : {Case{"missing", nullptr}, Case{"damaged", "{\"field\": [ {\"cells\": [1, 2"},
                          Case{"not a level", "[1, 2, 3]"}}) {
        SCOPED_TRACE(c.name);
        TemporaryFolder root("menudemo");
        std::filesystem::create_directories(root.Path() / "Levels");
        if (c.levelText) std::ofstream(root.Path() / "Levels" / "99.json") << c.levelText;
        Resources::SetRoot(root.Path());
        log.Clear();

        StartDemo();
        RunGameSeconds(FakeGameController::WAVE_REPEAT_TIME * 2);
        FakeGameController* demo = Demo();
        ASSERT_NE(demo, nullptr);
        EXPECT_TRUE(log.ContainsPrefix("menu demo: level 99 cannot be read"));
        EXPECT_TRUE(demo->GetEnemySpawners().empty());
        EXPECT_EQ(demo->GetWavesStarted(), 0);
        EXPECT_TRUE(watch->SpawnTimes().empty());
        EXPECT_EQ(scene->time().timeScale(), 1.0f);
    }
}

}  // namespace
}  // namespace pellora
