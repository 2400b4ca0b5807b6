#pragma once

// Runs one level of the game scene from start to end. When it starts it reads the selected level,
// has the level builder put up the field, wires the grid, the spawners and the interface to
// itself and sets up gold, lives and the waves. The first wave comes half a second after the
// player's first purchase or upgrade, every further one a second after the last enemy of the
// running wave is gone; kills pay gold, enemies that get through cost lives, and the level ends in
// a win or a loss whose result goes to the progress store and to analytics. It also places, sells
// and upgrades towers for the grid and the interface, and handles speed, pause, restart, the way
// back to the menu and the step to the next level.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "enemies/IEnemyDelegate.h"
#include "game/Enums.h"
#include "game/GameControllerEvents.h"
#include "grid/ILevelGridDelegate.h"
#include "level/ILevelBuilderDelegate.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "towers/TowersHelper.h"
#include "ui/IInterfaceControllerDelegate.h"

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
class TowersKeeper;
struct Wave;

class GameController : public Component,
                       public ILevelBuilderDelegate,
                       public IEnemyDelegate,
                       public IInterfaceControllerDelegate,
                       public ILevelGridDelegate {
public:
    // The level to play: campaign 1 to 100, survival 1001 to 1020. The level selection sets it
    // before loading the game scene; a game scene started on its own plays level 96.
    static int32_t SelectedLevel;
    // A level file to play instead of the selected level's own field (the editor's "play", the
    // --level-file option); the waves still follow SelectedLevel. Empty: the level's own file.
    static std::filesystem::path LevelFile;
    static constexpr int32_t DEFAULT_SELECTED_LEVEL = 96;
    // Development keys (U adds gold) act only when this is set (`--dev`); a player's game has it off.
    static bool DeveloperMode;
    static constexpr int32_t MAX_SPEED_LEVEL = 2;
    static constexpr int32_t DEVELOPER_GOLD_PER_FRAME = 200;
    // Stars of a won campaign level by the lives left: 3 from 19 on, 2 from 10 on, else 1.
    static constexpr int32_t LIVES_FOR_THREE_STARS = 19;
    static constexpr int32_t LIVES_FOR_TWO_STARS = 10;
    static constexpr float FIRST_WAVE_DELAY = 0.5f;
    static constexpr float NEXT_WAVE_DELAY = 1.0f;
    static constexpr int GAME_SCENE_INDEX = 1;
    static constexpr int MAIN_MENU_SCENE_INDEX = 0;

    // The main menu reopens the level selection at this page when the next-level button cannot
    // go on (after level 100 and on survival levels). They stand in for the menu's own statics
    // until the menu exists.
    static bool s_ShouldOpenLevelSelect;
    static int32_t s_LevelSelectPage;

    // Values the scene sets on the controller's object; never changed by code afterwards.
    struct Settings {
        std::string levelGridPrefab;     // template of the level grid object
        std::string levelBuilderPrefab;  // template of the level builder object
        TowersHelper towersHelper;
        std::string developerRateUsScreen, developerCommunityJoinScreen;  // not shown by any step of a level
        std::vector<std::string> tutorials;  // templates of the overlays of levels 1 to 5, index level - 1
        Ref<MoveByDrag> moveByDragCamera;    // optional
        Ref<GameObject> highlightCell;       // the frame around the chosen cell or tower; carries a LineRenderer
        BuildMode buildMode = BuildMode::DragFromUI;
        // Cursor parts handed to the grid at start-up; each optional.
        Ref<GameObject> cursorTransform, towerTransform, cursorRangeTransform;
        std::vector<std::string> towerIcons;  // cursor sprite per tower kind, index kind - 1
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
    void UpgradeTower() override;
    void SellTower() override;
    void DeselectTower() override;
    void PauseGame(bool pause) override;
    void RestartClickedOnPause() override;
    void RestartClickedAfterGameOver() override;
    void MainMenuClicked() override;
    void NextLevelClicked() override;
    void TowerDragStarted(int32_t type) override;
    void TowerDragEnded(int32_t type) override;

    // --- ILevelGridDelegate ---------------------------------------------------------------------
    void GridClicked(Vec3 cellPosition, Vec3 clickPosition, Vec2Int gridPosition, BlockType type) override;
    void GridClickedOutside() override;
    void GridDropRefused() override;
    bool IsCellEmpty(Vec2Int gridPosition) override;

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
    int32_t GetTowerUpgradeLevelOpened() const { return _towerUpgradeLevelOpened; }
    bool UsesOnlyOneSpawnPointAtOnce() const { return _useOnlyOneSpawnPointAtOnce; }
    TowerTypes GetTowerTypeToBuild() const { return _towerTypeToBuild; }
    TowerController* GetSelectedTower() const;
    Vec2Int GetSelectedGridCellPosition() const { return _selectedGridCellPosition; }
    const std::vector<Ref<EnemySpawner>>& GetEnemySpawners() const { return _enemySpawners; }
    TowersKeeper* GetTowersKeeper() const { return _towersKeeper.get(); }
    EditorGrid* GetGridController() const { return _gridController.Get(); }
    LevelBuilder2d* GetBuilder() const { return _builder.Get(); }
    InterfaceController* GetInterfaceController() const { return _interfaceController.Get(); }
    // Level size as (columns, rows).
    Vec2Int GetLevelSize() const { return _levelSize; }

    static constexpr int32_t ENDLESS_WAVES_COUNT = 100;

protected:
    void Start() override;
    void Update() override;

private:
    void SetupTowers();
    void CheckGameStartedAndInvokeFirstWaveAndHideHints();
    void StartFirstWave();
    void StartNextWave();
    void DecreaseEnemiesCount();
    // The enemies a wave sends in all, from one start point or from all of them at once.
    int32_t EnemiesSentBy(const Wave& wave) const;
    // Tells the interface how many the wave under way sends and what the next one brings.
    void ShowWaveCounts(int32_t enemiesPerSpawner);
    void ShowResultFigures();
    void Win();
    void Loose();
    void SaveLevelToGameDataAndAnalytics(int32_t levelNumber, int32_t starsCount, int32_t lives, int32_t gold,
                                         int32_t waveNumber);
    void ChangeGold(int32_t value);
    void ShowGold();
    void ShowLives();
    // False (and nothing changes) when the gold does not cover the kind's purchase price.
    bool BuyTower(TowerController* tower, Vec2Int gridPosition);
    void SelectTower(TowerController* tower);
    void HighlighTower(TowerController* tower);
    void ShowTowerPanel(TowerController* tower, Vec2 position);
    void ShowUpgradeTowerPrice();
    void HideHighlight();
    void SetCameraPanning(bool active);
    void SetCursorActive(bool active);
    // A tower that is still standing: its object exists and is not being destroyed.
    static bool Exists(const TowerController* tower);
    TowerController* TowerOn(Vec2Int gridPosition) const;
    void LoadSceneThroughFader(int index);
    // Tells the session's watchers (GameControllerEvents) what happened.
    void Emit(GameControllerEvent::Kind kind, int32_t value, int32_t level = 0, int32_t wave = 0,
              Vec3 position = {});

    Settings _settings;
    TowerTypes _towerTypeToBuild = TowerTypes::None;
    int32_t _gold = 0;
    int32_t _lives = 0;
    int32_t _currentWave = 0;
    int32_t _maxWave = 0;
    int32_t _gameSpeedLevel = 1;
    Ref<TowerController> _selectedTower;
    Vec2Int _selectedGridCellPosition{};
    std::vector<Ref<EnemySpawner>> _enemySpawners;
    Ref<InterfaceController> _interfaceController;
    std::unique_ptr<IWavesBuilder> _waveBuilder;
    Ref<SoundController> _soundController;
    Ref<EditorGrid> _gridController;
    Ref<LevelBuilder2d> _builder;
    Ref<SpecialAbilitiesController> _specialAbilitiesController;
    std::unique_ptr<TowersKeeper> _towersKeeper;
    bool _gameStarted = false;
    int32_t _enemiesToKillToStartNewWave = 0;
    int32_t _towerUpgradeLevelOpened = 1;
    bool _useOnlyOneSpawnPointAtOnce = true;
    int32_t _currentPathNumber = 0;

    bool _firstWaveScheduled = false;
    bool _levelOver = false;
    Vec2Int _levelSize{};
    int32_t _enemiesKilled = 0;
    double _startTime = 0.0;
};

}  // namespace pellora
