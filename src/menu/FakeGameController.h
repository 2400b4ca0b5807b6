#pragma once

// The game that plays by itself behind the main menu. It builds level 99 (with a border of extra
// cells so the field runs past the screen's edges) and hands every start point the same easy wave
// every 18 seconds, for as long as the menu is open. It answers the builder, the enemies and the
// interface as the game controller would, but nobody builds, scores or loses: kills pay nothing,
// enemies that get through cost nothing, and nothing reaches the progress store or analytics.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "enemies/IEnemyDelegate.h"
#include "level/ILevelBuilderDelegate.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "towers/TowersHelper.h"
#include "ui/IInterfaceControllerDelegate.h"

namespace pellora {

class EnemySpawner;
class IWavesBuilder;
class TowerController;

class FakeGameController : public Component,
                           public ILevelBuilderDelegate,
                           public IEnemyDelegate,
                           public IInterfaceControllerDelegate {
public:
    static constexpr int32_t DEMO_LEVEL = 99;
    static constexpr int32_t ADDITIONAL_CELLS_COUNT = 4;
    static constexpr float WAVE_REPEAT_TIME = 18.0f;
    // The waves of level 0 are level 1's: the easiest the game has.
    static constexpr int32_t WAVES_LEVEL = 0;
    static constexpr int32_t WAVE_NUMBER = 1;

    // Values the menu scene sets on the controller's object.
    struct Settings {
        TowersHelper towersHelper;
        std::string levelGridPrefab;     // template of the level grid object
        std::string levelBuilderPrefab;  // template of the level builder object
    };
    void SetSettings(Settings settings) { _settings = std::move(settings); }
    const Settings& GetSettings() const { return _settings; }

    FakeGameController();
    ~FakeGameController() override;

    // --- ILevelBuilderDelegate ----------------------------------------------------------------
    void TowerWasBuilt(TowerController* /*tower*/, Vec2Int /*gridPosition*/) override {}
    void LevelBuildingFinished() override { StartGame(); }

    // Wires the spawners of the built level and starts the endless run of waves.
    void StartGame();

    // --- IEnemyDelegate: a demo enemy's end changes nothing -------------------------------------
    void EnemyDead(Vec3 /*position*/, int32_t /*price*/) override {}
    void EnemyGone(int32_t /*damage*/) override {}

    // --- IInterfaceControllerDelegate: nobody plays the demo ------------------------------------
    bool PreviewTower(int32_t /*type*/) override { return false; }
    void BuySelectedTower() override {}
    int32_t ChangeSpeed() override { return 0; }
    int32_t GetGold() override { return 0; }
    void UpgradeTower() override {}
    void SellTower() override {}
    void DeselectTower() override {}
    void PauseGame(bool /*pause*/) override {}
    void RestartClickedOnPause() override {}
    void RestartClickedAfterGameOver() override {}
    void MainMenuClicked() override {}
    void NextLevelClicked() override {}
    void TowerDragStarted(int32_t /*type*/) override {}
    void TowerDragEnded(int32_t /*type*/) override {}

    void SelectTower(TowerController* /*tower*/, bool /*firstTime*/) {}

    // --- state, for tests -------------------------------------------------------------------------
    const std::vector<Ref<EnemySpawner>>& GetEnemySpawners() const { return _enemySpawners; }
    const IWavesBuilder* GetWaveBuilder() const { return _waveBuilder.get(); }
    // Waves handed out so far (each one to every spawner).
    int32_t GetWavesStarted() const { return _wavesStarted; }

protected:
    void Start() override;

private:
    void StartNextWave();

    Settings _settings;
    std::vector<Ref<EnemySpawner>> _enemySpawners;
    std::unique_ptr<IWavesBuilder> _waveBuilder;
    int32_t _wavesStarted = 0;
};

}  // namespace pellora
