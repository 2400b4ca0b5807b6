#include "menu/FakeGameController.h"

#include <exception>
#include <optional>
#include <string>

#include "enemies/EnemySpawner.h"
#include "enemies/WavesBuilder.h"
#include "grid/EditorGrid.h"
#include "grid/LevelAutoComplete.h"
#include "level/LevelBuilder2d.h"
#include "level/LevelReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scenery/CameraFraming.h"
#include "towers/RecentShotSounds.h"
#include "towers/TowerController.h"
#include "vocabulary/Constants.h"

namespace pellora {

namespace {

constexpr const char* START_NEXT_WAVE = "StartNextWave";

// An unset template (empty name) makes nothing; the scene reports one that does not exist.
GameObject* InstantiateNamed(Scene& scene, const std::string& templateName) {
    return templateName.empty() ? nullptr : scene.Instantiate(templateName, Vec3{});
}

}  // namespace

FakeGameController::FakeGameController() = default;
FakeGameController::~FakeGameController() = default;

void FakeGameController::Start() {
    // The menu may come back from a paused or finished game, where time stood still.
    time().SetTimeScale(1.0f);

    EditorGrid* grid = nullptr;
    if (GameObject* gridObject = InstantiateNamed(scene(), _settings.levelGridPrefab))
        grid = gridObject->GetComponent<EditorGrid>();
    LevelBuilder2d* builder = nullptr;
    if (GameObject* builderObject = InstantiateNamed(scene(), _settings.levelBuilderPrefab))
        builder = builderObject->GetComponent<LevelBuilder2d>();
    if (!builder) {
        // The menu still works without its background game.
        Log::Error("menu demo: no level builder, the demo does not run");
        return;
    }
    builder->Delegate = this;
    builder->LevelGrid = grid;
    builder->BuildTowersHelper = _settings.towersHelper;
    builder->SetAdditionalFakeCellsCount(ADDITIONAL_CELLS_COUNT);

    LevelData record;
    try {
        record = LevelReader::GetLevelData(DEMO_LEVEL);
    } catch (const std::exception& e) {
        Log::Error("menu demo: level " + std::to_string(DEMO_LEVEL) + " cannot be read: " + e.what());
        return;
    }
    record.field = LevelAutoComplete::AutoComplete(std::move(record.field));
    // SetLevelData only takes the record; the field is put up by BuildLevel, which reports
    // LevelBuildingFinished and so starts the waves.
    builder->SetLevelData(record);
    try {
        builder->BuildLevel(record, nullptr, nullptr);
    } catch (const std::exception& e) {
        Log::Error("menu demo: level " + std::to_string(DEMO_LEVEL) + " cannot be built: " + e.what());
    }
    // Behind the menu the level shows whole, as the game opens it.
    if (grid)
        if (CameraFraming* framing = scene().FindObjectOfType<CameraFraming>())
            framing->FrameLevel(grid->GetGridSize(), std::nullopt);
}

void FakeGameController::StartGame() {
    _enemySpawners.clear();
    for (EnemySpawner* spawner : scene().FindObjectsOfType<EnemySpawner>()) {
        spawner->SetEnemyDelegate(this);
        spawner->RemoveArrow();
        _enemySpawners.emplace_back(spawner);
    }
    _waveBuilder = std::make_unique<WavesBuilder>(WAVES_LEVEL);
    // Building twice must not start a second chain of waves.
    CancelInvoke(START_NEXT_WAVE);
    StartNextWave();
}

void FakeGameController::StartNextWave() {
    scene().SceneModule<RecentShotSounds>().count = 0;
    if (_enemySpawners.empty()) return;

    const Wave wave = _waveBuilder->CreateWave(WAVE_NUMBER);
    const float repeatTime = Constants::GetEnemySpawnRepeatTime(wave.type);
    for (const Ref<EnemySpawner>& spawner : _enemySpawners)
        if (EnemySpawner* s = spawner.Get()) s->SetWave(wave, repeatTime, 0.0f);
    _wavesStarted += 1;

    Invoke(START_NEXT_WAVE, WAVE_REPEAT_TIME, [this] { StartNextWave(); });
}

}  // namespace pellora
