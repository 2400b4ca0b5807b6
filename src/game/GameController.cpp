#include "game/GameController.h"

#include <exception>
#include <optional>
#include <string>

#include "audio/SoundController.h"
#include "enemies/EnemySpawner.h"
#include "enemies/WavesBuilder.h"
#include "game/AnalyticsHelper.h"
#include "game/Constants.h"
#include "game/GameControllerEvents.h"
#include "game/GameData.h"
#include "grid/EditorGrid.h"
#include "grid/LevelAutoComplete.h"
#include "level/LevelBuilder2d.h"
#include "level/LevelReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Fader.h"
#include "scenery/CameraFraming.h"
#include "scenery/MoveByDrag.h"
#include "towers/BulletsPool.h"
#include "towers/SpecialAbilitiesController.h"
#include "towers/TowerController.h"
#include "towers/TowersKeeperAutoUpgradeTowersAfterBuild.h"
#include "ui/InterfaceController.h"

namespace pellora {

int32_t GameController::SelectedLevel = GameController::DEFAULT_SELECTED_LEVEL;
bool GameController::DeveloperMode = false;
bool GameController::s_ShouldOpenLevelSelect = false;
int32_t GameController::s_LevelSelectPage = 1;

namespace {

constexpr const char* START_FIRST_WAVE = "StartFirstWave";
constexpr const char* START_NEXT_WAVE = "StartNextWave";
constexpr const char* DESTROY_ON_START_TAG = "DestroyOnStart";
constexpr const char* DEVELOPER_GOLD_KEY = "U";

// Both time scales of the speed levels: 1 at level 1, 4 at level 2.
float TimeScaleOfSpeed(int32_t speedLevel) { return static_cast<float>((speedLevel - 1) * 3 + 1); }

// The kind shown on the wave panel: waves of slow enemies show the ordinary one.
EnemyType ShownEnemyType(WaveType type) {
    switch (type) {
        case WaveType::Fast: return EnemyType::Fast;
        case WaveType::StrongSlow: return EnemyType::StrongSlow;
        case WaveType::FastAndStrong: return EnemyType::FastAndStrong;
        default: return EnemyType::Normal;
    }
}

GameObject* InstantiateNamed(Scene& scene, const std::string& templateName) {
    if (templateName.empty()) return nullptr;
    const Template* build = Templates::Find(templateName);
    if (!build) {
        Log::Error("no template \"" + templateName + "\"");
        return nullptr;
    }
    return scene.Instantiate(*build);
}

}  // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::SetSettings(Settings settings) { _settings = std::move(settings); }

// --- start-up ---------------------------------------------------------------------------------------

void GameController::Start() {
    BulletsPool::Instance().Reset();
    TowersHelper::ResetUpgradeTowersCount();

    LevelData record;
    try {
        record = LevelReader::GetLevelData(SelectedLevel);
    } catch (const std::exception& e) {
        // Every level the menus offer has a file; a missing or damaged one leaves an empty field
        // and says why, instead of taking the program down.
        Log::Error("level " + std::to_string(SelectedLevel) + " cannot be played: " + e.what());
        return;
    }
    _levelSize = {record.Width(), record.Height()};
    _towersKeeper = std::make_unique<TowersKeeperAutoUpgradeTowersAfterBuild>(_levelSize);

    time().SetTimeScale(1.0f);

    if (GameObject* gridObject = InstantiateNamed(scene(), _settings.levelGridPrefab)) {
        _gridController = gridObject->GetComponent<EditorGrid>();
    }
    if (EditorGrid* grid = _gridController.Get()) {
        grid->SetDelegate(this);
        // The grid keeps the cursor parts; the controller forgets them.
        if (_settings.cursorTransform) grid->SetCursorTransform(_settings.cursorTransform.Get());
        _settings.cursorTransform.Reset();
        if (_settings.towerTransform) grid->SetTowerCursorTransform(_settings.towerTransform.Get());
        _settings.towerTransform.Reset();
        if (_settings.cursorRangeTransform) grid->SetCursorRangeTransform(_settings.cursorRangeTransform.Get());
        _settings.cursorRangeTransform.Reset();
    } else {
        Log::Error("the game scene has no level grid: taps on the field do nothing");
    }

    if (auto* abilities = scene().FindObjectOfType<SpecialAbilitiesController>()) {
        _specialAbilitiesController = abilities;
        abilities->SetObjectToDisableWhileDraggingAbility(_gridController.Get());
    }

    if (GameObject* builderObject = InstantiateNamed(scene(), _settings.levelBuilderPrefab)) {
        _builder = builderObject->GetComponent<LevelBuilder2d>();
    }
    LevelBuilder2d* builder = _builder.Get();
    if (!builder) {
        // Without a builder there is no field to play on; say so rather than run an empty level.
        Log::Error("the game scene has no level builder: level " + std::to_string(SelectedLevel) + " not built");
        return;
    }
    builder->Delegate = this;
    builder->BuildTowersHelper = _settings.towersHelper;
    builder->SetAdditionalFakeCellsCount(0);
    builder->LevelGrid = _gridController.Get();

    record.field = LevelAutoComplete::AutoComplete(std::move(record.field));
    // Reports the pre-placed towers, then LevelBuildingFinished, which runs StartGame.
    try {
        builder->BuildLevel(record, nullptr, nullptr);
    } catch (const std::exception& e) {
        // A record the reader took but the builder cannot (a route too long) is the same case.
        Log::Error("level " + std::to_string(SelectedLevel) + " cannot be built: " + e.what());
        return;
    }

    for (EnemySpawner* spawner : scene().FindObjectsOfType<EnemySpawner>()) {
        spawner->SetEnemyDelegate(this);
        _enemySpawners.emplace_back(spawner);
    }

    if (MoveByDrag* camera = _settings.moveByDragCamera.Get()) {
        std::optional<Vec2> start;
        if (!_enemySpawners.empty() && _enemySpawners.front()) start = _enemySpawners.front()->transform().position().xy();
        // A camera that frames levels shows this one whole (or from its start when too big) and
        // keeps its own bounds.
        if (CameraFraming* framing = camera->GetComponent<CameraFraming>()) {
            framing->FrameLevel(_levelSize, start);
        } else {
            if (start) {
                Transform& tr = camera->transform();
                tr.SetPosition({start->x, start->y, tr.position().z});
            }
            const int32_t halfWidth = _levelSize.x / 2;
            const int32_t halfHeight = _levelSize.y / 2;
            camera->SetBounds({static_cast<float>(-halfWidth), static_cast<float>(-halfHeight)},
                              {static_cast<float>(halfWidth), static_cast<float>(halfHeight)});
        }
    }

    if (SelectedLevel >= 1 && SelectedLevel <= 5 &&
        static_cast<size_t>(SelectedLevel) <= _settings.tutorials.size()) {
        InstantiateNamed(scene(), _settings.tutorials[static_cast<size_t>(SelectedLevel - 1)]);
    }
}

void GameController::LevelBuildingFinished() { StartGame(); }

void GameController::StartGame() {
    _soundController = scene().FindObjectOfType<SoundController>();
    _interfaceController = scene().FindObjectOfType<InterfaceController>();
    InterfaceController* ui = _interfaceController.Get();
    if (ui) ui->SetDelegate(this);

    SetupTowers();
    if (ui) ui->ShowHintNumber(0);

    _waveBuilder = std::make_unique<WavesBuilder>(SelectedLevel);
    _maxWave = _waveBuilder->GetWavesCount();
    _lives = IsEndlessMode() ? Constants::LIVES_COUNT_ENDLESS : Constants::LIVES_COUNT;
    _gold = Constants::GetStartGold(SelectedLevel);
    _currentWave = 0;
    _gameStarted = false;
    // Levels 10 and 30 send every wave from all their start points at once.
    _useOnlyOneSpawnPointAtOnce = !(SelectedLevel == 10 || SelectedLevel == 30);
    ShowGold();
    ShowLives();

    if (ui) ui->SetWave(0, _maxWave, 0, EnemyType{}, 0, EnemyType{}, IsEndlessMode());
    AnalyticsHelper::LevelStart(SelectedLevel);
    SetupTowers();
}

void GameController::SetupTowers() {
    if (InterfaceController* ui = _interfaceController.Get()) ui->SetTowerOpened(Constants::GetTowerOpened(SelectedLevel));
    if (SelectedLevel == 1) {
        _towerUpgradeLevelOpened = 1;
    } else if (SelectedLevel < 10) {
        _towerUpgradeLevelOpened = 2;
    } else {
        _towerUpgradeLevelOpened = 3;
    }
}

// --- waves ------------------------------------------------------------------------------------------

void GameController::CheckGameStartedAndInvokeFirstWaveAndHideHints() {
    if (_gameStarted || _firstWaveScheduled) return;
    _firstWaveScheduled = true;
    if (InterfaceController* ui = _interfaceController.Get()) ui->RemoveHintAboutStartGame();
    Invoke(START_FIRST_WAVE, FIRST_WAVE_DELAY, [this] { StartFirstWave(); });
}

void GameController::StartFirstWave() {
    for (const Ref<EnemySpawner>& spawner : _enemySpawners)
        if (spawner) spawner->RemoveArrow();
    _gameStarted = true;
    StartNextWave();
    if (SelectedLevel == 5) {
        SetupTowers();
        ShowGold();
    }
    for (GameObject* object : scene().FindGameObjectsWithTag(DESTROY_ON_START_TAG)) scene().Destroy(object);
}

void GameController::StartNextWave() {
    if (_levelOver) return;
    TowerController::ResetShotsWithSoundCount();
    _currentWave += 1;
    if (_currentWave > _maxWave) {
        Win();
        return;
    }
    const Wave wave = _waveBuilder->CreateWave(_currentWave);
    const int32_t spawners = static_cast<int32_t>(_enemySpawners.size());
    const int32_t factor = _useOnlyOneSpawnPointAtOnce ? 1 : spawners;
    _enemiesToKillToStartNewWave += wave.enemiesCount * factor;
    Log::Info("Enemies count +" + std::to_string(wave.enemiesCount) + ". Total:" +
              std::to_string(_enemiesToKillToStartNewWave));

    const float repeatTime = Constants::GetEnemySpawnRepeatTime(wave.type);
    if (_useOnlyOneSpawnPointAtOnce && spawners > 1) {
        if (EnemySpawner* spawner = _enemySpawners[static_cast<size_t>(_currentPathNumber)].Get())
            spawner->SetWave(wave, repeatTime, 0.0f);
        _currentPathNumber += 1;
        if (_currentPathNumber >= spawners) _currentPathNumber = 0;
    } else {
        for (const Ref<EnemySpawner>& spawner : _enemySpawners)
            if (spawner) spawner->SetWave(wave, repeatTime, 0.0f);
    }

    const EnemyType shown = ShownEnemyType(wave.type);
    const int32_t health =
        static_cast<int32_t>(Constants::GetEnemyHealthMultipler(shown) * static_cast<float>(wave.enemyHealth));
    if (InterfaceController* ui = _interfaceController.Get())
        ui->SetWave(_currentWave, _maxWave, health, shown, 0, EnemyType{}, IsEndlessMode());
    if (SpecialAbilitiesController* abilities = _specialAbilitiesController.Get())
        abilities->SetLightningDamage(static_cast<float>(wave.enemyHealth));
    Emit(GameControllerEvent::Kind::WaveStarted, _currentWave);
}

void GameController::EnemyDead(Vec3 position, int32_t price) {
    // A finished level takes no more reports: the result is written once.
    if (_levelOver) return;
    Emit(GameControllerEvent::Kind::EnemyDead, price);
    ChangeGold(price);
    DecreaseEnemiesCount();
    if (SpecialAbilitiesController* abilities = _specialAbilitiesController.Get())
        abilities->TryDropChanceAndDropItem(position);
}

void GameController::EnemyGone(int32_t damage) {
    if (_levelOver) return;
    Emit(GameControllerEvent::Kind::EnemyGone, damage);
    if (SoundController* sound = _soundController.Get()) sound->PlayEnemyEnd();
    _lives -= damage;
    ShowLives();
    if (_lives > 0) {
        DecreaseEnemiesCount();
    } else {
        Loose();
    }
}

void GameController::DecreaseEnemiesCount() {
    _enemiesToKillToStartNewWave -= 1;
    Log::Info("To kill = " + std::to_string(_enemiesToKillToStartNewWave));
    if (_enemiesToKillToStartNewWave <= 0) {
        WaveEnded();
    } else if (SelectedLevel == 5 && !_gameStarted) {
        if (InterfaceController* ui = _interfaceController.Get()) ui->HideHintAboutStartGame();
    }
}

void GameController::WaveEnded() {
    CancelInvoke(START_NEXT_WAVE);
    Invoke(START_NEXT_WAVE, NEXT_WAVE_DELAY, [this] { StartNextWave(); });
}

// --- the end of the level ---------------------------------------------------------------------------

void GameController::Win() {
    _levelOver = true;
    time().SetTimeScale(0.0f);
    int32_t stars = 3;
    int32_t waveNumber = 0;
    if (IsEndlessMode()) {
        waveNumber = _currentWave;
    } else if (_lives >= 19) {
        stars = 3;
    } else if (_lives >= 10) {
        stars = 2;
    } else {
        stars = 1;
    }
    Emit(GameControllerEvent::Kind::Win, stars, SelectedLevel, waveNumber);
    if (InterfaceController* ui = _interfaceController.Get()) ui->ShowWinScreen(stars, SelectedLevel, waveNumber);
    SaveLevelToGameDataAndAnalytics(SelectedLevel, stars, _lives, _gold, _currentWave);
}

void GameController::Loose() {
    _levelOver = true;
    time().SetTimeScale(0.0f);
    Emit(GameControllerEvent::Kind::Loss, 0, SelectedLevel, _currentWave);
    if (IsEndlessMode()) {
        // A survival run always ends this way, and what it reached is the player's result.
        SaveLevelToGameDataAndAnalytics(SelectedLevel, 0, _lives, _gold, _currentWave);
        if (InterfaceController* ui = _interfaceController.Get()) ui->ShowWinScreen(0, SelectedLevel, _currentWave);
    } else if (InterfaceController* ui = _interfaceController.Get()) {
        ui->ShowLooseScreen(SelectedLevel, 0);
    }
}

void GameController::SaveLevelToGameDataAndAnalytics(int32_t levelNumber, int32_t starsCount, int32_t lives,
                                                      int32_t gold, int32_t waveNumber) {
    AnalyticsHelper::LevelComplete(levelNumber, lives, gold);
    if (IsEndlessMode()) {
        GameData::SetData(DataKey::LevelFinishedSurvival, levelNumber);
        GameData::SetData(DataKey::SurvivalLevelWaves, levelNumber, waveNumber);
    } else {
        GameData::SetData(DataKey::LevelFinished, levelNumber);
        GameData::SetData(DataKey::LevelStars, levelNumber, starsCount);
    }
}

// --- gold, lives, speed ------------------------------------------------------------------------------

void GameController::ChangeGold(int32_t value) {
    _gold += value;
    ShowGold();
}

void GameController::ShowGold() {
    if (InterfaceController* ui = _interfaceController.Get()) ui->SetGold(_gold);
    Emit(GameControllerEvent::Kind::Gold, _gold);
}

void GameController::ShowLives() {
    if (InterfaceController* ui = _interfaceController.Get()) ui->SetLives(_lives);
    Emit(GameControllerEvent::Kind::Lives, _lives);
}

void GameController::Update() {
    if (!DeveloperMode) return;
    if (Input* input = scene().FindModule<Input>(); input && input->GetKey(DEVELOPER_GOLD_KEY))
        ChangeGold(DEVELOPER_GOLD_PER_FRAME);
}

int32_t GameController::ChangeSpeed() {
    const int32_t r = _gameSpeedLevel % MAX_SPEED_LEVEL;
    _gameSpeedLevel = r + 1;
    time().SetTimeScale(static_cast<float>(r * 3 + 1));
    return _gameSpeedLevel;
}

void GameController::PauseGame(bool pause) {
    time().SetTimeScale(pause ? 0.0f : TimeScaleOfSpeed(_gameSpeedLevel));
}

// --- leaving the level ----------------------------------------------------------------------------------

void GameController::RestartGame() {
    AnalyticsHelper::LevelFail(SelectedLevel, _currentWave, _lives);
    LoadSceneThroughFader(GAME_SCENE_INDEX);
}

void GameController::RestartClickedOnPause() { RestartGame(); }

void GameController::RestartClickedAfterGameOver() { RestartGame(); }

void GameController::MainMenuClicked() {
    AnalyticsHelper::LevelFail(SelectedLevel, _currentWave, _lives);
    LoadSceneThroughFader(MAIN_MENU_SCENE_INDEX);
}

void GameController::NextLevelClicked() {
    const int32_t next = SelectedLevel + 1;
    if (next > Constants::LEVELS_COUNT ||
        GameData::GetData(DataKey::TotalStars) < Constants::GetStarsNeededForLevel(next)) {
        s_ShouldOpenLevelSelect = true;
        s_LevelSelectPage = 1;
        LoadSceneThroughFader(MAIN_MENU_SCENE_INDEX);
        return;
    }
    SelectedLevel = next;
    scene().LoadScene(scene().activeSceneIndex());
}

void GameController::LoadSceneThroughFader(int index) { Fader::LoadSceneWithFade(scene(), index); }

// --- towers: the grid ----------------------------------------------------------------------------------

bool GameController::Exists(const TowerController* tower) { return tower && tower->IsObjectPresent(); }

TowerController* GameController::GetSelectedTower() const {
    TowerController* tower = _selectedTower.Get();
    return Exists(tower) ? tower : nullptr;
}

TowerController* GameController::TowerOn(Vec2Int gridPosition) const {
    if (!_towersKeeper) return nullptr;
    TowerController* tower = _towersKeeper->GetTower(gridPosition);
    return Exists(tower) ? tower : nullptr;
}

bool GameController::IsCellEmpty(Vec2Int gridPosition) { return TowerOn(gridPosition) == nullptr; }

void GameController::GridClicked(Vec3 cellPosition, Vec3 /*clickPosition*/, Vec2Int gridPosition, BlockType type) {
    InterfaceController* ui = _interfaceController.Get();
    const Vec2 cell = cellPosition.xy();

    if (_settings.buildMode == BuildMode::ClickOnCellAndChoose) {
        const int32_t code = static_cast<int32_t>(type);
        if (type == BlockType::PlaceToBuild || Constants::IsTowerCode(code)) {
            TowerController* tower = TowerOn(gridPosition);
            if (ui) {
                ui->HideCurrentTowerPanel();
                ui->ShowTowersPanel(false);
            }
            if (!tower) {
                // A preview stands only on the chosen cell: choosing another cell takes it away,
                // so that a purchase always registers the tower where it stands.
                if (TowerController* selected = GetSelectedTower(); selected && !selected->IsActivated()) {
                    selected->Destroy();
                    _selectedTower.Reset();
                    _towerTypeToBuild = TowerTypes::None;
                }
                if (ui) ui->ShowTowersPanel(cell);
                _selectedGridCellPosition = gridPosition;
                if (GameObject* frame = _settings.highlightCell.Get()) {
                    frame->transform().SetPosition(cellPosition);
                    frame->SetActive(true);
                }
                return;
            }
            if (tower == GetSelectedTower()) return;
            DeselectTower();
            ShowTowerPanel(tower, cell);
            SelectTower(tower);
            HighlighTower(tower);
            return;
        }
        if (ui) {
            ui->HideCurrentTowerPanel();
            ui->ShowTowersPanel(false);
        }
        return;
    }

    // DragFromUI: the grid reports a drop only where the tower may stand.
    if (_towerTypeToBuild != TowerTypes::None) {
        const TowerTypes kind = _towerTypeToBuild;
        // Gold never goes below zero: a drop the gold cannot pay for builds nothing.
        if (TowerOn(gridPosition) || TowersHelper::GetPrice(kind, 1) > _gold || !_builder) {
            GridClickedOutside();
            return;
        }
        if (TowerController* tower = _builder->AddTower(kind, 1, gridPosition, false)) BuyTower(tower, gridPosition);
        _towerTypeToBuild = TowerTypes::None;
        SetCursorActive(false);
        SetCameraPanning(true);
        return;
    }
    if (TowerController* tower = TowerOn(gridPosition)) {
        if (tower != GetSelectedTower()) {
            DeselectTower();
            SelectTower(tower);
            HighlighTower(tower);
            ShowTowerPanel(tower, cell);
        } else {
            SetCursorActive(false);
            DeselectTower();
        }
        return;
    }
    SetCursorActive(false);
    DeselectTower();
}

void GameController::GridClickedOutside() {
    DeselectTower();
    SetCursorActive(false);
    SetCameraPanning(true);
}

// --- towers: the interface ------------------------------------------------------------------------------

bool GameController::PreviewTower(int32_t type) {
    const TowerTypes kind = static_cast<TowerTypes>(type);
    if (TowerController* selected = GetSelectedTower()) {
        if (kind == _towerTypeToBuild && !selected->IsActivated()) {
            // The second choice of the same kind buys it; with too little gold nothing happens.
            if (TowersHelper::GetPrice(kind, 1) > _gold) return false;
            BuySelectedTower();
            return true;
        }
        if (!selected->IsActivated()) {
            selected->Destroy();
        } else {
            selected->SetSelected(false);
        }
        _selectedTower.Reset();
    }
    _towerTypeToBuild = kind;
    if (!_builder) return false;
    TowerController* preview = _builder->AddTower(kind, 1, _selectedGridCellPosition, false);
    if (!preview) return false;
    _selectedTower = preview;
    preview->SetSelected(true);
    if (InterfaceController* ui = _interfaceController.Get()) ui->HighlightTowerButton(type);
    return false;
}

void GameController::BuySelectedTower() {
    TowerController* selected = GetSelectedTower();
    if (!selected || selected->IsActivated()) return;
    if (!BuyTower(selected, _selectedGridCellPosition)) return;
    selected->SetSelected(false);
    _selectedTower.Reset();
}

bool GameController::BuyTower(TowerController* tower, Vec2Int gridPosition) {
    const TowerTypes kind = tower->GetTowerType();
    const int32_t price = TowersHelper::GetPrice(kind, 1);
    if (price > _gold) return false;
    ChangeGold(-price);
    tower->Activate();
    TowerWasBuilt(tower, gridPosition);
    if (SoundController* sound = _soundController.Get()) {
        if (kind == TowerTypes::Upgrade) {
            sound->PlayUpgradeTowerBuild();
        } else {
            sound->PlayTowerBuild();
        }
    }
    CheckGameStartedAndInvokeFirstWaveAndHideHints();
    return true;
}

void GameController::TowerWasBuilt(TowerController* tower, Vec2Int gridPosition) {
    if (!tower) return;
    if (_towersKeeper) _towersKeeper->AddTowerToTowersArray(tower, gridPosition);
    if (tower->GetTowerType() == TowerTypes::Upgrade) {
        TowersHelper::UpgradeTowerBuilt();
        ShowUpgradeTowerPrice();
    }
}

void GameController::ShowUpgradeTowerPrice() {
    // Towers the builder places are reported before the interface is attached.
    if (InterfaceController* ui = _interfaceController.Get())
        ui->UpdateUpgradeTowerPrice(TowersHelper::GetPrice(TowerTypes::Upgrade, 1));
}

void GameController::SelectTower(TowerController* tower) {
    tower->SetSelected(true);
    _selectedTower = tower;
}

void GameController::HighlighTower(TowerController* tower) {
    GameObject* frame = _settings.highlightCell.Get();
    if (!frame) return;
    const Vec2Int size = TowersHelper::GetSize(tower->GetTowerType());
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    frame->transform().SetPosition(tower->GetPosition());
    frame->SetActive(true);
    if (auto* line = frame->GetComponent<LineRenderer>()) {
        line->points = {{-w / 2, h / 2, 0}, {w / 2, h / 2, 0}, {w / 2, -h / 2, 0}, {-w / 2, -h / 2, 0}};
    }
}

void GameController::ShowTowerPanel(TowerController* tower, Vec2 position) {
    InterfaceController* ui = _interfaceController.Get();
    if (!ui) return;
    const TowerTypes kind = tower->GetTowerType();
    const int32_t level = tower->GetLevel();
    const int32_t upgradePrice = level + 1 > _towerUpgradeLevelOpened ? -1 : TowersHelper::GetPrice(kind, level + 1);
    ui->SetSelectedTowerKind(kind);
    ui->ShowCurrentTowerPanelWithUpgradePrice(position, upgradePrice, TowersHelper::GetSellPrice(kind, level),
                                              tower->GetAttackDamage(), tower->GetAttackDelay(), tower->GetSlowRatio());
}

void GameController::UpgradeTower() {
    TowerController* tower = GetSelectedTower();
    if (!tower) return;
    const TowerTypes kind = tower->GetTowerType();
    // The panel shows levels beyond what this level opens as locked; the button must not buy them either.
    if (tower->GetLevel() + 1 > _towerUpgradeLevelOpened) return;
    const int32_t price = TowersHelper::GetPrice(kind, tower->GetLevel() + 1);
    if (price == 0 || price > _gold) return;
    ChangeGold(-price);
    tower->SetSelected(false);
    tower->Upgrade(0);
    tower->SetSelected(true);
    if (InterfaceController* ui = _interfaceController.Get()) {
        const int32_t level = tower->GetLevel();
        const int32_t upgradePrice =
            level + 1 > _towerUpgradeLevelOpened ? -1 : TowersHelper::GetPrice(kind, level + 1);
        ui->ShowCurrentTowerPanelWithUpgradePrice(upgradePrice, TowersHelper::GetSellPrice(kind, level),
                                                  tower->GetAttackDamage(), tower->GetAttackDelay(),
                                                  tower->GetSlowRatio());
    }
    CheckGameStartedAndInvokeFirstWaveAndHideHints();
}

void GameController::SellTower() {
    TowerController* tower = GetSelectedTower();
    if (!tower) return;
    const TowerTypes kind = tower->GetTowerType();
    if (kind == TowerTypes::Upgrade) {
        // The count goes down first: the sell price is that of the field without this tower.
        TowersHelper::UpgradeTowerSold();
        ShowUpgradeTowerPrice();
    }
    ChangeGold(TowersHelper::GetSellPrice(kind, tower->GetLevel()));
    if (_towersKeeper) _towersKeeper->RemoveTowerFromTowersArray(tower);
    tower->Destroy();
    _selectedTower.Reset();
    DeselectTower();
}

void GameController::DeselectTower() {
    _towerTypeToBuild = TowerTypes::None;
    HideHighlight();
    if (TowerController* selected = GetSelectedTower()) {
        if (selected->IsActivated()) {
            selected->SetSelected(false);
        } else {
            selected->Destroy();
        }
    }
    _selectedTower.Reset();
    if (InterfaceController* ui = _interfaceController.Get()) {
        ui->HideCurrentTowerPanel();
        ui->ShowTowersPanel(_settings.buildMode == BuildMode::DragFromUI);
    }
}

void GameController::TowerDragStarted(int32_t type) {
    const TowerTypes kind = static_cast<TowerTypes>(type);
    _towerTypeToBuild = kind;
    if (EditorGrid* grid = _gridController.Get()) {
        grid->SetCursorActive(true);
        grid->SetCursorSizeAndRange(TowersHelper::GetSize(kind), TowersHelper::GetRange(kind, 1));
        if (type >= 1 && static_cast<size_t>(type) <= _settings.towerIcons.size())
            grid->SetCursorSprite(_settings.towerIcons[static_cast<size_t>(type - 1)]);
    }
    SetCameraPanning(false);
}

void GameController::TowerDragEnded(int32_t /*type*/) {}

void GameController::HideHighlight() {
    if (GameObject* frame = _settings.highlightCell.Get()) frame->SetActive(false);
}

void GameController::SetCameraPanning(bool active) {
    if (MoveByDrag* camera = _settings.moveByDragCamera.Get()) camera->SetActive(active);
}

void GameController::SetCursorActive(bool active) {
    if (EditorGrid* grid = _gridController.Get()) grid->SetCursorActive(active);
}

void GameController::Emit(GameControllerEvent::Kind kind, int32_t value, int32_t level, int32_t wave) {
    GameControllerEvent event;
    event.kind = kind;
    event.value = value;
    event.level = level;
    event.wave = wave;
    scene().Module<GameControllerEvents>().Emit(event);
}

}  // namespace pellora
