#pragma once

// Runs one level of the game scene from start to end. When it starts it reads the selected level,
// has the level builder put up the field, wires the grid, the spawners and the interface to
// itself and sets up gold, lives and the waves. The first wave comes half a second after the
// player's first purchase or upgrade, every further one a second after the last enemy of the
// running wave is gone; kills pay gold, enemies that get through cost lives, and the level ends in
// a win or a loss whose result goes to the progress store and to analytics. The towers themselves
// are the tower placement's (a component on the same object), which the controller wires to the
// grid and the builder and passes the interface's tower presses to. It also handles speed, pause,
// restart, the way back to the menu and the step to the next level. The level to play comes from
// the scene's GameSession.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "enemies/IEnemyDelegate.h"
#include "game/ITowerPlacementDelegate.h"
#include "level/ILevelBuilderDelegate.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "towers/TowersHelper.h"
#include "ui/IInterfaceControllerDelegate.h"
#include "vocabulary/Enums.h"
#include "vocabulary/GameControllerEvents.h"

namespace pellora {

class EditorGrid;
class EnemySpawner;
class GameObject;
class IWavesBuilder;
class InterfaceController;
class LevelBuilder2d;
class MoveByDrag;
class SoundController;
class SpecialAbilitiesController;
class TowerController;
class WaveProgress;
class TowerPlacement;
class TowersKeeper;
struct Wave;

class GameController : public Component,
                       public ILevelBuilderDelegate,
                       public IEnemyDelegate,
                       public IInterfaceControllerDelegate,
                       public ITowerPlacementDelegate {
public:
    static constexpr int32_t MAX_SPEED_LEVEL = 2;
    static constexpr int32_t DEVELOPER_GOLD_PER_FRAME = 200;
    static constexpr float FIRST_WAVE_DELAY = 0.5f;
    static constexpr float NEXT_WAVE_DELAY = 1.0f;
    static constexpr int32_t ENDLESS_WAVES_COUNT = 100;
    // Stars of a won campaign level by the lives kept: this many or more for three, for two.
    static constexpr int32_t THREE_STARS_LIVES = 19;
    static constexpr int32_t TWO_STARS_LIVES = 10;
    // The levels that send every wave from all their start points at once.
    static constexpr int32_t ALL_START_POINTS_LEVELS[] = {10, 30};
    // The tutorial level that opens its towers again, and shows the gold, once the first wave is out.
    static constexpr int32_t TOWERS_AGAIN_AT_START_LEVEL = 5;
    // Tower levels opened: only the first on level 1, two up to level 9, all three from level 10.
    static constexpr int32_t FIRST_LEVEL_WITH_TWO_TOWER_LEVELS = 2;
    static constexpr int32_t FIRST_LEVEL_WITH_THREE_TOWER_LEVELS = 10;

    // Values the scene sets on the controller's object; never changed by code afterwards.
    struct Settings {
        std::string levelGridPrefab;     // template of the level grid object
        std::string levelBuilderPrefab;  // template of the level builder object
        TowersHelper towersHelper;
        std::string developerRateUsScreen, developerCommunityJoinScreen;  // not shown by any step of a level
        std::map<int32_t, std::string> tutorials;  // template of the card a level opens on, by level
        Ref<MoveByDrag> moveByDragCamera;          // optional
        // Cursor parts handed to the grid at start-up; each optional.
        Ref<GameObject> cursorTransform, towerTransform, cursorRangeTransform;
    };
    void SetSettings(Settings settings);
    const Settings& GetSettings() const { return _settings; }

    GameController();
    ~GameController() override;

    // --- ILevelBuilderDelegate ----------------------------------------------------------------
    void TowerWasBuilt(TowerController* tower, Vec2Int gridPosition) override;
    void LevelBuildingFinished() override;

    // Attaches the interface and sets up the level's values.
    void StartGame();

    // --- IEnemyDelegate -------------------------------------------------------------------------
    void EnemyDead(Vec3 position, int32_t price) override;
    void EnemyGone(int32_t damage) override;

    // Schedules the next wave a second from now.
    void WaveEnded();

    // --- IInterfaceControllerDelegate -----------------------------------------------------------
    bool PreviewTower(int32_t type) override;
    void BuySelectedTower() override;
    int32_t ChangeSpeed() override;
    int32_t GetGold() override { return _gold; }
    // The tower presses go on to the tower placement.
    void UpgradeTower() override;
    void SellTower() override;
    void DeselectTower() override;
    void PauseGame(bool pause) override;
    void RestartClickedOnPause() override;
    void RestartClickedAfterGameOver() override;
    void MainMenuClicked() override;
    void NextLevelClicked() override;
    void TowerDragStarted(int32_t type) override;
    void TowerPicked(int32_t type) override;
    void TowerDragEnded(int32_t type) override;
    void TowerDragCancelled(int32_t type) override;

    // --- ITowerPlacementDelegate ------------------------------------------------------------------
    void ChangeGold(int32_t value) override;
    void TowerBoughtOrUpgraded() override;

    void RestartGame();

    // --- state, for the interface's tests and the headless reports -------------------------------
    int32_t GetLives() const { return _lives; }
    int32_t GetCurrentWave() const { return _currentWave; }
    int32_t GetMaxWave() const { return _maxWave; }
    int32_t GetGameSpeedLevel() const { return _gameSpeedLevel; }
    bool IsGameStarted() const { return _gameStarted; }
    // Whether the first wave has been scheduled or has started.
    bool IsFirstWaveScheduled() const { return _firstWaveScheduled; }
    bool IsEndlessMode() const { return _maxWave == ENDLESS_WAVES_COUNT; }
    // The level ended in a win or a loss; the controller takes no more reports.
    bool IsLevelOver() const { return _levelOver; }
    int32_t GetEnemiesKilled() const { return _enemiesKilled; }
    // Game seconds since the level was set up.
    float GetSecondsPlayed() const;
    int32_t GetEnemiesToKillToStartNewWave() const { return _enemiesToKillToStartNewWave; }
    // The running wave's enemies still to come or on the road, as the wave progress shows them.
    int32_t GetWaveLeft() const;
    int32_t GetTowerUpgradeLevelOpened() const;
    bool UsesOnlyOneSpawnPointAtOnce() const { return _useOnlyOneSpawnPointAtOnce; }
    const std::vector<Ref<EnemySpawner>>& GetEnemySpawners() const { return _enemySpawners; }
    // The towers of the level; made with the controller's object.
    TowerPlacement* GetTowerPlacement() const { return _towerPlacement.Get(); }
    TowersKeeper* GetTowersKeeper() const;
    EditorGrid* GetGridController() const { return _gridController.Get(); }
    LevelBuilder2d* GetBuilder() const { return _builder.Get(); }
    InterfaceController* GetInterfaceController() const { return _interfaceController.Get(); }
    // Level size as (columns, rows).
    Vec2Int GetLevelSize() const { return _levelSize; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetupTowers();
    void CheckGameStartedAndInvokeFirstWaveAndHideHints();
    void StartFirstWave();
    void StartNextWave();
    void DecreaseEnemiesCount();
    void ShowWaveProgress();
    // The enemies a wave sends in all, from one start point or from all of them at once.
    int32_t EnemiesSentBy(const Wave& wave) const;
    // Tells the interface how many the wave under way sends and what the next one brings.
    void ShowWaveCounts(int32_t enemiesPerSpawner);
    // Announces the strong waves: the one under way on its banner, with a sound, and the next.
    void ShowWaveWarnings();
    void ShowResultFigures();
    void ShowSurvivalRecord(int32_t level, int32_t waves);
    void Win();
    void Loose();
    void SaveLevelToGameDataAndAnalytics(int32_t levelNumber, int32_t starsCount, int32_t lives, int32_t gold,
                                         int32_t waveNumber);
    void ShowGold();
    void ShowLives();
    int32_t SelectedLevel();
    void LoadSceneThroughFader(int index);
    // Tells the session's watchers (GameControllerEvents) what happened.
    void Emit(GameControllerEvent::Kind kind, int32_t value, int32_t level = 0, int32_t wave = 0,
              Vec3 position = {});

    Settings _settings;
    Ref<TowerPlacement> _towerPlacement;
    int32_t _gold = 0;
    int32_t _lives = 0;
    int32_t _currentWave = 0;
    int32_t _maxWave = 0;
    int32_t _gameSpeedLevel = 1;
    std::vector<Ref<EnemySpawner>> _enemySpawners;
    Ref<InterfaceController> _interfaceController;
    std::unique_ptr<IWavesBuilder> _waveBuilder;
    Ref<SoundController> _soundController;
    Ref<EditorGrid> _gridController;
    Ref<LevelBuilder2d> _builder;
    Ref<SpecialAbilitiesController> _specialAbilitiesController;
    bool _gameStarted = false;
    int32_t _enemiesToKillToStartNewWave = 0;
    int32_t _enemiesInWave = 0;  // what _enemiesToKillToStartNewWave was when the running wave began
    Ref<WaveProgress> _waveProgress;
    bool _useOnlyOneSpawnPointAtOnce = true;
    int32_t _currentPathNumber = 0;

    bool _firstWaveScheduled = false;
    bool _levelOver = false;
    Vec2Int _levelSize{};
    int32_t _enemiesKilled = 0;
    double _startTime = 0.0;
};

}  // namespace pellora
