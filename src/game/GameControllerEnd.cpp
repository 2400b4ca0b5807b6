// GameController's end of the level: the win and the loss with what they save and report, the
// result screens' figures, and the ways out of the level (restart, main menu, next level).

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
#include "vocabulary/AnalyticsHelper.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameControllerEvents.h"
#include "vocabulary/GameData.h"
#include "vocabulary/GameSession.h"

namespace pellora {

// --- the end of the level ---------------------------------------------------------------------------

void GameController::Win() {
    _levelOver = true;
    time().SetTimeScale(0.0f);
    int32_t stars = 3;
    int32_t waveNumber = 0;
    if (IsEndlessMode()) {
        waveNumber = _currentWave;
    } else if (_lives >= THREE_STARS_LIVES) {
        stars = 3;
    } else if (_lives >= TWO_STARS_LIVES) {
        stars = 2;
    } else {
        stars = 1;
    }
    const int32_t level = SelectedLevel();
    Emit(GameControllerEvent::Kind::Win, stars, level, waveNumber);
    ShowResultFigures();
    if (IsEndlessMode()) ShowSurvivalRecord(level, waveNumber);
    if (InterfaceController* ui = _interfaceController.Get()) ui->ShowWinScreen(stars, level, waveNumber);
    SaveLevelToGameDataAndAnalytics(level, stars, _lives, _gold, _currentWave);
}

void GameController::Loose() {
    _levelOver = true;
    time().SetTimeScale(0.0f);
    const int32_t level = SelectedLevel();
    Emit(GameControllerEvent::Kind::Loss, 0, level, _currentWave);
    ShowResultFigures();
    if (IsEndlessMode()) {
        // A survival run always ends this way, and what it reached is the player's result.
        ShowSurvivalRecord(level, _currentWave);
        SaveLevelToGameDataAndAnalytics(level, 0, _lives, _gold, _currentWave);
        if (InterfaceController* ui = _interfaceController.Get()) ui->ShowWinScreen(0, level, _currentWave);
    } else if (InterfaceController* ui = _interfaceController.Get()) {
        ui->ShowLooseScreen(level, 0);
    }
}

void GameController::ShowSurvivalRecord(int32_t level, int32_t waves) {
    // Read before this run is saved: whether it beat the best so far. A trial from a level file
    // keeps no record, so it sets none.
    const int32_t best = GameData::GetData(DataKey::SurvivalLevelWaves, level);
    const bool counts = scene().Module<GameSession>().levelFile.empty();
    const bool isNew = counts && waves > best;
    if (InterfaceController* ui = _interfaceController.Get())
        ui->SetSurvivalRecord(isNew ? waves : best, isNew);
}

float GameController::GetSecondsPlayed() const { return static_cast<float>(time().time() - _startTime); }

void GameController::ShowResultFigures() {
    if (InterfaceController* ui = _interfaceController.Get())
        ui->SetResultFigures({std::max(_lives, 0), _gold, _enemiesKilled, GetSecondsPlayed()});
}

void GameController::SaveLevelToGameDataAndAnalytics(int32_t levelNumber, int32_t starsCount, int32_t lives,
                                                     int32_t gold, int32_t waveNumber) {
    // A level file from the editor is a trial: it earns no progress on the level whose waves it borrows.
    if (!scene().Module<GameSession>().levelFile.empty()) return;
    AnalyticsHelper::LevelComplete(levelNumber, lives, gold);
    if (IsEndlessMode()) {
        GameData::SetData(DataKey::LevelFinishedSurvival, levelNumber);
        GameData::SetData(DataKey::SurvivalLevelWaves, levelNumber, waveNumber);
    } else {
        GameData::SetData(DataKey::LevelFinished, levelNumber);
        GameData::SetData(DataKey::LevelStars, levelNumber, starsCount);
    }
}

// --- leaving the level ----------------------------------------------------------------------------------

void GameController::RestartGame() {
    AnalyticsHelper::LevelFail(SelectedLevel(), _currentWave, _lives);
    LoadSceneThroughFader(GAME_SCENE_INDEX);
}

void GameController::RestartClickedOnPause() { RestartGame(); }

void GameController::RestartClickedAfterGameOver() { RestartGame(); }

void GameController::MainMenuClicked() {
    // A play-test goes back to the editor, which opens the level as it was saved.
    if (scene().Module<GameSession>().playTest) {
        LoadSceneThroughFader(EDITOR_SCENE_INDEX);
        return;
    }
    AnalyticsHelper::LevelFail(SelectedLevel(), _currentWave, _lives);
    LoadSceneThroughFader(MENU_SCENE_INDEX);
}

void GameController::NextLevelClicked() {
    GameSession& session = scene().Module<GameSession>();
    const int32_t next = session.selectedLevel + 1;
    if (next > Constants::LEVELS_COUNT ||
        GameData::GetData(DataKey::TotalStars) < Constants::GetStarsNeededForLevel(next)) {
        session.shouldOpenLevelSelect = true;
        session.levelSelectPage = 1;
        LoadSceneThroughFader(MENU_SCENE_INDEX);
        return;
    }
    if (!CheckLevelBeforePlaying(scene(), next)) {
        session.shouldOpenLevelSelect = true;
        session.levelSelectPage = 1;
        LoadSceneThroughFader(MENU_SCENE_INDEX);
        return;
    }
    session.selectedLevel = next;
    session.levelFile.clear();  // the next level is the game's own, not the file just played
    scene().LoadScene(scene().activeSceneIndex());
}

void GameController::LoadSceneThroughFader(int index) { Fader::LoadSceneWithFade(scene(), index); }

}  // namespace pellora
