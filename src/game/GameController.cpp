/*
 * Runs one level from loading to its result. Start reads the record and wires the tower placement,
 * grid and builder together; building the field calls back into StartGame, which sets gold, lives
 * and the wave count. The first tower bought or upgraded schedules the first wave. From then on
 * each death, and each escape that leaves lives over, lowers one counter, and at zero the next
 * wave is scheduled after a pause. Moving past the last wave wins and running out of lives loses;
 * once _levelOver is set, enemy reports and waves are ignored.
 */
#include "game/GameController.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "audio/SoundController.h"
#include "enemies/EnemySpawner.h"
#include "enemies/WavesBuilder.h"
#include "game/TowerPlacement.h"
#include "game/UpgradePreview.h"
#include "grid/EditorGrid.h"
#include "grid/LevelAutoComplete.h"
#include "level/LevelBuilder2d.h"
#include "level/LevelReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/input/Input.h"
#include "platform/storage/FileIO.h"
#include "platform/ui/Fader.h"
#include "scenery/CameraFraming.h"
#include "scenery/CameraShaker.h"
#include "scenery/MoveByDrag.h"
#include "towers/RecentShotSounds.h"
#include "towers/TowerController.h"
#include "towers/TowersKeeper.h"
#include "ui/InterfaceController.h"
#include "ui/SpecialAbilitiesController.h"
#include "ui/UnplayableLevelNotice.h"
#include "ui/WaveProgress.h"
#include "ui/WaveWarning.h"
#include "vocabulary/AnalyticsHelper.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameControllerEvents.h"
#include "vocabulary/GameData.h"
#include "vocabulary/GameSession.h"

namespace pellora {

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
        case WaveType::Fast:
            return EnemyType::Fast;
        case WaveType::StrongSlow:
            return EnemyType::StrongSlow;
        case WaveType::FastAndStrong:
            return EnemyType::FastAndStrong;
        default:
            return EnemyType::Normal;
    }
}

LevelData ReadLevelFile(const std::filesystem::path& file) {
    std::string text, error;
    const ReadStatus status = LevelReader::ReadLevelFileText(file, text, error);
    if (status == ReadStatus::Missing) throw std::runtime_error("no file " + OneLine(file.string()));
    if (status != ReadStatus::Ok) throw std::runtime_error(error);
    return LevelReader::ReadLevelText(text, file.string());
}

// An empty name quietly gives nullptr, while a name without a template is logged first. Callers
// that need the object must test the result.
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

int32_t GameController::SelectedLevel() { return scene().Module<GameSession>().selectedLevel; }

// The order carries the set-up: the placement has to exist before the grid and the builder are
// tied to it, and all of them before BuildLevel, which calls back into this object. Each early
// return leaves the rest undone, so the other methods test for a part they may not have.
void GameController::Start() {
    const int32_t level = SelectedLevel();

    LevelData record;
    try {
        const std::filesystem::path& file = scene().Module<GameSession>().levelFile;
        // A file named in the session replaces only the field; the level number still picks the
        // waves, the start gold and the opened towers.
        record = file.empty() ? LevelReader::GetLevelData(level) : ReadLevelFile(file);
    } catch (const std::exception& e) {
        // Every level the menus offer has a file; a missing or damaged one leaves an empty field
        // and says why, instead of taking the program down.
        Log::Error("level " + std::to_string(level) + " cannot be played: " + e.what());
        return;
    }
    _levelSize = {record.Width(), record.Height()};
    _towerPlacement = gameObject().GetComponent<TowerPlacement>();
    if (!_towerPlacement) _towerPlacement = gameObject().AddComponent<TowerPlacement>();
    TowerPlacement& towers = *_towerPlacement;
    towers.SetDelegate(this);
    // What a dragged tower would do to its neighbours, shown while it is dragged.
    auto* preview = gameObject().GetComponent<UpgradePreview>();
    if (!preview) preview = gameObject().AddComponent<UpgradePreview>();
    preview->SetTowerPlacement(&towers);
    towers.BeginLevel(_levelSize);

    // PauseGame and ChangeSpeed write this same scale, 0 while paused and 4 at speed level 2, so a
    // level sets it to 1 before it begins.
    time().SetTimeScale(1.0f);

    if (GameObject* gridObject = InstantiateNamed(scene(), _settings.levelGridPrefab)) {
        _gridController = gridObject->GetComponent<EditorGrid>();
    }
    towers.SetGrid(_gridController.Get());
    if (EditorGrid* grid = _gridController.Get()) {
        grid->SetDelegate(&towers);
        // The grid keeps the cursor parts; the controller forgets them.
        if (_settings.cursorTransform) grid->SetCursorTransform(_settings.cursorTransform.Get());
        _settings.cursorTransform.Reset();
        if (_settings.towerTransform) grid->SetTowerCursorTransform(_settings.towerTransform.Get());
        _settings.towerTransform.Reset();
        if (_settings.cursorRangeTransform)
            grid->SetCursorRangeTransform(_settings.cursorRangeTransform.Get());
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
        Log::Error("the game scene has no level builder: level " + std::to_string(level) + " not built");
        return;
    }
    // Set before BuildLevel, which reports to this delegate while it runs: without it, neither the
    // pre-placed towers nor the finished build would arrive here.
    builder->Delegate = this;
    builder->BuildTowersHelper = _settings.towersHelper;
    builder->SetAdditionalFakeCellsCount(0);
    builder->LevelGrid = _gridController.Get();
    towers.SetBuilder(builder);

    record.field = LevelAutoComplete::AutoComplete(std::move(record.field));
    // Reports the pre-placed towers, then LevelBuildingFinished, which runs StartGame.
    try {
        builder->BuildLevel(record, nullptr, nullptr);
    } catch (const std::exception& e) {
        // A record the reader took but the builder cannot (a route too long) is the same case.
        Log::Error("level " + std::to_string(level) + " cannot be built: " + e.what());
        return;
    }

    // The order found here matters later: waves go round the start points in it, and the camera
    // takes the first as its start. The list is still empty while StartGame runs inside
    // BuildLevel, so nothing there may count spawners.
    for (EnemySpawner* spawner : scene().FindObjectsOfType<EnemySpawner>()) {
        spawner->SetEnemyDelegate(this);
        _enemySpawners.emplace_back(spawner);
    }
    // Once the start points are known: levels that send from all of them at once count each.
    ShowWaveCounts(0);

    if (MoveByDrag* camera = _settings.moveByDragCamera.Get()) {
        std::optional<Vec2> start;
        if (!_enemySpawners.empty() && _enemySpawners.front())
            start = _enemySpawners.front()->transform().position().xy();
        // A camera that frames levels shows this one whole (or from its start when too big) and
        // keeps its own bounds.
        if (CameraFraming* framing = camera->GetComponent<CameraFraming>()) {
            framing->FrameLevel(_levelSize, start);
        } else {
            if (start) {
                Transform& tr = camera->transform();
                tr.SetPosition({start->x, start->y, tr.position().z});
            }
            // Whole-number halves: a width of 15 gives bounds from -7 to 7, centred on the origin.
            const int32_t halfWidth = _levelSize.x / 2;
            const int32_t halfHeight = _levelSize.y / 2;
            camera->SetBounds({static_cast<float>(-halfWidth), static_cast<float>(-halfHeight)},
                              {static_cast<float>(halfWidth), static_cast<float>(halfHeight)});
        }
    }

    // A play-test of the editor's level borrows only the waves of a level number, not its tutorial.
    if (const auto card = _settings.tutorials.find(level);
        !scene().Module<GameSession>().playTest && card != _settings.tutorials.end()) {
        InstantiateNamed(scene(), card->second);
    }
}

void GameController::LevelBuildingFinished() { StartGame(); }

// Runs inside BuildLevel, so it must not rely on anything Start does after that call. The wave
// builder is made before _maxWave is read from it, and gold and lives are set before they are
// shown.
void GameController::StartGame() {
    _soundController = scene().FindObjectOfType<SoundController>();
    _interfaceController = scene().FindObjectOfType<InterfaceController>();
    _waveProgress = scene().FindObjectOfType<WaveProgress>();
    InterfaceController* ui = _interfaceController.Get();
    if (ui) ui->SetDelegate(this);
    if (TowerPlacement* towers = _towerPlacement.Get()) towers->SetInterface(ui, _soundController.Get());
    const int32_t level = SelectedLevel();

    SetupTowers();
    if (ui) ui->ShowHintNumber(0);

    _waveBuilder = std::make_unique<WavesBuilder>(level);
    _maxWave = _waveBuilder->GetWavesCount();
    _lives = IsEndlessMode() ? Constants::LIVES_COUNT_ENDLESS : Constants::LIVES_COUNT;
    _gold = Constants::GetStartGold(level);
    _currentWave = 0;
    _gameStarted = false;
    _enemiesKilled = 0;
    _startTime = time().time();
    // True for a level that is not in the list: its waves take turns at the start points instead
    // of coming from all of them at once.
    _useOnlyOneSpawnPointAtOnce =
        std::find(std::begin(ALL_START_POINTS_LEVELS), std::end(ALL_START_POINTS_LEVELS), level) ==
        std::end(ALL_START_POINTS_LEVELS);
    ShowGold();
    ShowLives();

    if (ui) ui->SetWave({0, _maxWave, EnemyType{}, 0, EnemyType{}, 0, IsEndlessMode()});
    AnalyticsHelper::LevelStart(level);
    SetupTowers();
}

void GameController::SetupTowers() {
    const int32_t level = SelectedLevel();
    // A play-test tries the level with everything the game has.
    const bool playTest = scene().Module<GameSession>().playTest;
    if (InterfaceController* ui = _interfaceController.Get())
        ui->SetTowerOpened(playTest ? static_cast<int32_t>(TowerTypes::Upgrade)
                                    : Constants::GetTowerOpened(level));
    int32_t opened = 1;
    // The threshold for three is tested first: in the other order a level past both would stop at
    // two.
    if (playTest || level >= FIRST_LEVEL_WITH_THREE_TOWER_LEVELS) {
        opened = 3;
    } else if (level >= FIRST_LEVEL_WITH_TWO_TOWER_LEVELS) {
        opened = 2;
    }
    if (TowerPlacement* towers = _towerPlacement.Get()) towers->SetTowerUpgradeLevelOpened(opened);
}

int32_t GameController::GetTowerUpgradeLevelOpened() const {
    return _towerPlacement ? _towerPlacement->GetTowerUpgradeLevelOpened() : 1;
}

TowersKeeper* GameController::GetTowersKeeper() const {
    return _towerPlacement ? _towerPlacement->GetTowersKeeper() : nullptr;
}

// --- waves ------------------------------------------------------------------------------------------

void GameController::CheckGameStartedAndInvokeFirstWaveAndHideHints() {
    // Two flags are needed: _gameStarted turns true only when the delay is over, and until then
    // _firstWaveScheduled keeps a second purchase from scheduling the first wave again.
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
    if (SelectedLevel() == TOWERS_AGAIN_AT_START_LEVEL) {
        SetupTowers();
        ShowGold();
    }
    for (GameObject* object : scene().FindGameObjectsWithTag(DESTROY_ON_START_TAG)) scene().Destroy(object);
}

// Moves on one wave and hands it to the spawners, or ends the level when none is left. In a
// 10-wave level the call after wave 10 raises the number to 11 and wins. That test has to come
// before CreateWave, which would throw for wave 101 of a survival level.
void GameController::StartNextWave() {
    if (_levelOver) return;
    scene().SceneModule<RecentShotSounds>().count = 0;
    _currentWave += 1;
    if (_currentWave > _maxWave) {
        Win();
        return;
    }
    const Wave wave = _waveBuilder->CreateWave(_currentWave);
    const int32_t spawners = static_cast<int32_t>(_enemySpawners.size());
    const int32_t factor = _useOnlyOneSpawnPointAtOnce ? 1 : spawners;
    // Added rather than assigned, so a count that fell below zero carries over: from -1, a wave of
    // 10 leaves 9 to kill. With two start points sending at once, the same wave adds 20.
    _enemiesToKillToStartNewWave += wave.enemiesCount * factor;
    _enemiesInWave = std::max(0, _enemiesToKillToStartNewWave);
    ShowWaveProgress();
    if (Log::IsWritten(LogLevel::Info))
        Log::Info("Enemies count +" + std::to_string(wave.enemiesCount) +
                  ". Total:" + std::to_string(_enemiesToKillToStartNewWave));

    const float repeatTime = Constants::GetEnemySpawnRepeatTime(wave.type);
    // With three start points the waves go to 0, 1, 2 and then 0 again. A lone start point takes
    // the other branch, so the index stays where it is.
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
    // The panel shows health with the kind's multiplier, cut to a whole number. A Slow wave is
    // shown as Normal and so uses Normal's multiplier.
    const int32_t health = static_cast<int32_t>(Constants::GetEnemyHealthMultipler(shown) *
                                                static_cast<float>(wave.enemyHealth));
    if (InterfaceController* ui = _interfaceController.Get())
        ui->SetWave({_currentWave, _maxWave, shown, health, EnemyType{}, 0, IsEndlessMode()});
    ShowWaveCounts(wave.enemiesCount);
    if (SpecialAbilitiesController* abilities = _specialAbilitiesController.Get())
        abilities->SetLightningDamage(static_cast<float>(wave.enemyHealth));
    Emit(GameControllerEvent::Kind::WaveStarted, _currentWave);
}

// Has to use the same factor as StartNextWave, or the announced size of the next wave would differ
// from the number counted. Eight enemies and three start points give 8 in turns and 24 at once.
int32_t GameController::EnemiesSentBy(const Wave& wave) const {
    const int32_t spawners = static_cast<int32_t>(_enemySpawners.size());
    return wave.enemiesCount * (_useOnlyOneSpawnPointAtOnce ? 1 : spawners);
}

// perSpawner belongs to the current wave and is 0 before the first; the next wave is worked out
// here. After the last wave its count is 0, and the kind beside it means nothing.
void GameController::ShowWaveCounts(int32_t perSpawner) {
    InterfaceController* ui = _interfaceController.Get();
    if (!ui || !_waveBuilder) return;
    const int32_t factor = _useOnlyOneSpawnPointAtOnce ? 1 : static_cast<int32_t>(_enemySpawners.size());
    // The wave builder is a pure function of the level: asking for the next wave early changes nothing.
    if (_currentWave + 1 <= _maxWave) {
        const Wave next = _waveBuilder->CreateWave(_currentWave + 1);
        ui->SetWaveCounts(perSpawner * factor, ShownEnemyType(next.type), EnemiesSentBy(next));
    } else {
        ui->SetWaveCounts(perSpawner * factor, EnemyType{}, 0);
    }
    ShowWaveWarnings();
}

void GameController::ShowWaveWarnings() {
    InterfaceController* ui = _interfaceController.Get();
    if (!ui || !_waveBuilder) return;
    // Wave 0 before the start and the one past the last have no warning, and the range test keeps
    // them from CreateWave, which throws outside 1 to 100.
    auto warningOf = [this](int32_t number) {
        if (number < 1 || number > _maxWave) return WaveWarning::None;
        return WarningFor(_waveBuilder->CreateWave(number).type, number, _maxWave, IsEndlessMode());
    };
    const WaveWarning current = warningOf(_currentWave);
    ui->SetWaveWarnings(current, warningOf(_currentWave + 1));
    // Sounds for the wave that is coming now, not for the one announced after it. At set-up the
    // current wave is 0, so that first call is silent.
    if (current != WaveWarning::None)
        if (SoundController* sound = _soundController.Get()) sound->PlayWaveWarning();
}

void GameController::EnemyDead(Vec3 position, int32_t price) {
    // A finished level takes no more reports: the result is written once.
    if (_levelOver) return;
    Emit(GameControllerEvent::Kind::EnemyDead, price, 0, 0, position);
    _enemiesKilled += 1;
    // The gold is paid before the count goes down, so the last kill of a wave is credited before
    // WaveEnded runs.
    ChangeGold(price);
    DecreaseEnemiesCount();
    if (SpecialAbilitiesController* abilities = _specialAbilitiesController.Get())
        abilities->TryDropChanceAndDropItem(position);
}

void GameController::EnemyGone(int32_t damage) {
    if (_levelOver) return;
    Emit(GameControllerEvent::Kind::EnemyGone, damage);
    if (SoundController* sound = _soundController.Get()) sound->PlayEnemyEnd();
    CameraShaker::Shake(scene());
    // Lives are settled first, and the enemy is counted off only if some are left, so a losing
    // escape schedules no new wave. With 3 lives, an enemy that costs 5 brings them to -2 and
    // loses.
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
    ShowWaveProgress();
    // Written on every kill: built only when someone reads it.
    if (Log::IsWritten(LogLevel::Info))
        Log::Info("To kill = " + std::to_string(_enemiesToKillToStartNewWave));
    // At or below zero, because a report beyond the expected number takes the count negative, and
    // the wave still has to count as ended.
    if (_enemiesToKillToStartNewWave <= 0) {
        WaveEnded();
    } else if (SelectedLevel() == TOWERS_AGAIN_AT_START_LEVEL && !_gameStarted) {
        if (InterfaceController* ui = _interfaceController.Get()) ui->HideHintAboutStartGame();
    }
}

void GameController::WaveEnded() {
    // If the end is reported again during the pause, the old call is dropped and the wait starts
    // anew; otherwise two waves would start.
    CancelInvoke(START_NEXT_WAVE);
    // Scheduled after the last wave too: StartNextWave then finds no wave left and calls Win.
    Invoke(START_NEXT_WAVE, NEXT_WAVE_DELAY, [this] { StartNextWave(); });
    if (WaveProgress* progress = _waveProgress.Get()) {
        // After the last wave comes the result, not a wave to wait for.
        if (_currentWave < _maxWave)
            progress->StartCountdown(NEXT_WAVE_DELAY);
        else
            progress->Hide();
    }
}

int32_t GameController::GetWaveLeft() const { return std::max(0, _enemiesToKillToStartNewWave); }

void GameController::ShowWaveProgress() {
    if (WaveProgress* progress = _waveProgress.Get()) progress->ShowLeft(GetWaveLeft(), _enemiesInWave);
}

// --- gold, lives, speed ------------------------------------------------------------------------------

void GameController::ChangeGold(int32_t value) {
    // No lower bound here: whoever passes a negative value must first check that the gold is
    // enough.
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

void GameController::TowerBoughtOrUpgraded() { CheckGameStartedAndInvokeFirstWaveAndHideHints(); }

void GameController::Update() {
    // Gold is added once per frame in which the key reads as pressed, so the total depends on the
    // frame rate. The input module may be absent, hence the test.
    if (!scene().Module<GameSession>().developerMode) return;
    if (Input* input = scene().FindModule<Input>(); input && input->GetKey(DEVELOPER_GOLD_KEY))
        ChangeGold(DEVELOPER_GOLD_PER_FRAME);
}

int32_t GameController::ChangeSpeed() {
    // Goes round the levels: with a maximum of 2, level 1 gives 1 % 2 + 1 = 2, and level 2 gives 0
    // + 1 = 1.
    const int32_t r = _gameSpeedLevel % MAX_SPEED_LEVEL;
    _gameSpeedLevel = r + 1;
    time().SetTimeScale(TimeScaleOfSpeed(_gameSpeedLevel));
    return _gameSpeedLevel;
}

void GameController::PauseGame(bool pause) {
    // The speed level is left alone during a pause, so ending one at level 2 goes straight back to
    // scale 4.
    time().SetTimeScale(pause ? 0.0f : TimeScaleOfSpeed(_gameSpeedLevel));
}

// --- towers: passed on to the tower placement -------------------------------------------------------

void GameController::TowerWasBuilt(TowerController* tower, Vec2Int gridPosition) {
    // The builder already reports the pre-placed towers during BuildLevel, before StartGame has
    // given the placement its interface.
    if (TowerPlacement* towers = _towerPlacement.Get()) towers->TowerWasBuilt(tower, gridPosition);
}

bool GameController::PreviewTower(int32_t type) {
    TowerPlacement* towers = _towerPlacement.Get();
    return towers && towers->PreviewTower(type);
}

void GameController::BuySelectedTower() {
    if (TowerPlacement* towers = _towerPlacement.Get()) towers->BuySelectedTower();
}

void GameController::UpgradeTower() {
    if (TowerPlacement* towers = _towerPlacement.Get()) towers->UpgradeTower();
}

void GameController::SellTower() {
    if (TowerPlacement* towers = _towerPlacement.Get()) towers->SellTower();
}

void GameController::DeselectTower() {
    if (TowerPlacement* towers = _towerPlacement.Get()) towers->DeselectTower();
}

void GameController::TowerDragStarted(int32_t type) {
    if (TowerPlacement* towers = _towerPlacement.Get()) towers->TowerDragStarted(type);
}

void GameController::TowerPicked(int32_t type) {
    if (TowerPlacement* towers = _towerPlacement.Get()) towers->TowerPicked(type);
}

void GameController::TowerDragEnded(int32_t /*type*/) {}

void GameController::TowerDragCancelled(int32_t /*type*/) {
    if (TowerPlacement* towers = _towerPlacement.Get()) towers->TowerDragCancelled();
}

// The meaning of value depends on the kind: the new total for Gold and Lives, the kill's price for
// EnemyDead, the lives lost for EnemyGone and the wave number for WaveStarted. EnemyDead also
// passes where it happened.
void GameController::Emit(GameControllerEvent::Kind kind, int32_t value, int32_t level, int32_t wave,
                          Vec3 position) {
    GameControllerEvent event;
    event.kind = kind;
    event.value = value;
    event.level = level;
    event.wave = wave;
    event.position = position;
    scene().Module<GameControllerEvents>().Emit(event);
}

}  // namespace pellora
