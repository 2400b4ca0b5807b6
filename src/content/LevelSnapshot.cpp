/*
 * Copies the state of a running level out of the scene's objects into one plain structure.
 * ReadLevelSnapshot looks for the game controller first and gives up without one; otherwise it
 * fills in the level's numbers, then the field, the enemies, the abilities, the camera's map and
 * the interface. The per-cell lists share one index, CellIndex, which the later lookups TowerAt
 * and IsPlot use without going back to the scene.
 */
#include "content/LevelSnapshot.h"

#include <string_view>
#include <utility>

#include "content/ui/GameHud.h"
#include "enemies/EnemyController.h"
#include "game/GameController.h"
#include "grid/EditorGrid.h"
#include "grid/LevelAutoComplete.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "scenery/CameraFraming.h"
#include "towers/TowerController.h"
#include "towers/TowersKeeper.h"
#include "ui/GameButton.h"
#include "ui/HudElements.h"
#include "ui/NoticeLine.h"
#include "ui/SpecialAbilitiesController.h"
#include "vocabulary/GameData.h"
#include "vocabulary/GameSession.h"

namespace pellora {

namespace {

// A screen counts as shown when the scene finds an object of its name; the first hit in the list
// wins.
std::optional<std::string> ShownScreen(Scene& scene) {
    // In the order a player would name them when two show at once (a win over the pause panel).
    const std::pair<std::string_view, const char*> screens[] = {
        {GameHudNames::WIN_SCREEN_SURVIVAL, "win_survival"},
        {GameHudNames::WIN_SCREEN, "win"},
        {GameHudNames::LOOSE_SCREEN, "loss"},
        {GameHudNames::PAUSE_PANEL, "pause"},
    };
    for (const auto& [name, shown] : screens)
        if (scene.Find(name)) return std::string(shown);
    return std::nullopt;
}

void ReadField(const GameController& controller, LevelSnapshot& snapshot) {
    const TowersKeeper* keeper = controller.GetTowersKeeper();
    // Rows and columns then stay 0, so TowerAt and IsPlot turn down every cell before touching the
    // empty lists.
    if (!keeper) return;
    snapshot.rows = keeper->Rows();
    snapshot.columns = keeper->Columns();
    const EditorGrid* grid = controller.GetGridController();
    const size_t cells = static_cast<size_t>(snapshot.rows) * static_cast<size_t>(snapshot.columns);
    snapshot.plots.assign(cells, false);
    // Both lists get their full size first, as the loop writes by index; -1 means no tower.
    snapshot.towerOfCell.assign(cells, -1);
    for (int32_t row = 0; row < snapshot.rows; ++row) {
        for (int32_t column = 0; column < snapshot.columns; ++column) {
            const Vec2Int cell{row, column};
            const size_t index = snapshot.CellIndex(cell);
            // Without a grid no cell counts as a plot, but the towers are still read.
            if (grid) snapshot.plots[index] = LevelAutoComplete::IsPlaceToBuild(grid->GetCell(cell));
            const TowerController* tower = keeper->GetTower(cell);
            if (!tower || !tower->IsObjectPresent()) continue;
            // Must come before the push: the size now is the index the new entry will get. With
            // two towers listed, the third is stored as 2.
            snapshot.towerOfCell[index] = static_cast<int32_t>(snapshot.towers.size());
            snapshot.towers.push_back({cell, tower->GetTowerType(), tower->GetLevel(), tower->GetPosition()});
        }
    }
}

void ReadEnemies(Scene& scene, LevelSnapshot& snapshot) {
    for (GameObject* object : scene.FindGameObjectsWithTag("Enemy")) {
        const auto* walker = object->GetComponent<EnemyController>();
        if (!walker) continue;
        EnemySnapshot enemy;
        enemy.object = Ref<GameObject>(object);
        enemy.position = object->transform().position();
        enemy.alive = walker->IsAlive();
        enemy.leaving = walker->IsLeaving();
        enemy.health = walker->GetHealth();
        enemy.maxHealth = walker->GetMaxHealth();
        enemy.damage = walker->GetDamage();
        enemy.speed = walker->GetSpeed();
        enemy.passedDistance = walker->GetPassedDistance();
        enemy.movePoint = walker->GetCurrentMovePointNumber();
        // A plain pointer, which does not keep the route alive.
        enemy.route = walker->GetMovePointsKeeper().get();
        // Dead enemies are listed as well, so this count can be smaller than the list.
        if (enemy.alive) ++snapshot.enemiesAlive;
        snapshot.enemies.push_back(enemy);
    }
}

}  // namespace

// Here x is the row and y the column: with 9 columns, cell (2, 3) gives 2 * 9 + 3 = 21. There is
// no range check, so callers check the cell first.
size_t LevelSnapshot::CellIndex(Vec2Int cell) const {
    return static_cast<size_t>(cell.x) * static_cast<size_t>(columns) + static_cast<size_t>(cell.y);
}

// The result points into this snapshot's own list, so it must not be used after the snapshot is
// gone or towers changes.
const TowerSnapshot* LevelSnapshot::TowerAt(Vec2Int cell) const {
    if (cell.x < 0 || cell.x >= rows || cell.y < 0 || cell.y >= columns) return nullptr;
    const int32_t index = towerOfCell[CellIndex(cell)];
    return index < 0 ? nullptr : &towers[static_cast<size_t>(index)];
}

bool LevelSnapshot::IsPlot(Vec2Int cell) const {
    if (cell.x < 0 || cell.x >= rows || cell.y < 0 || cell.y >= columns) return false;
    return plots[CellIndex(cell)];
}

LevelSnapshot ReadLevelSnapshot(Scene& scene) {
    LevelSnapshot snapshot;
    GameController* controller = scene.FindObjectOfType<GameController>();
    // Everything keeps its default, with running false.
    if (!controller) return snapshot;
    snapshot.running = true;
    snapshot.level = scene.Module<GameSession>().selectedLevel;
    snapshot.gold = controller->GetGold();
    snapshot.lives = controller->GetLives();
    snapshot.wave = controller->GetCurrentWave();
    snapshot.maxWave = controller->GetMaxWave();
    snapshot.waveLeft = controller->GetWaveLeft();
    snapshot.levelOver = controller->IsLevelOver();
    snapshot.firstWaveScheduled = controller->IsFirstWaveScheduled();
    snapshot.timeScale = scene.time().timeScale();
    // Read apart from the screen's name: with a win screen over the pause panel, screen says "win"
    // while paused is still true.
    snapshot.paused = scene.Find(GameHudNames::PAUSE_PANEL) != nullptr;
    snapshot.screen = ShownScreen(scene);
    ReadField(*controller, snapshot);
    ReadEnemies(scene, snapshot);
    const auto* abilities = scene.FindObjectOfType<SpecialAbilitiesController>();
    // Without an abilities controller the count comes from the game data instead.
    snapshot.crystals = abilities ? abilities->GetCrystals() : GameData::GetData(DataKey::CrystalsCount);
    if (abilities) {
        LightningSnapshot lightning;
        lightning.unlocked = abilities->IsMagicUnlocked();
        lightning.timer = abilities->GetLightningTimer();
        lightning.price = abilities->GetSkillPrice();
        const GameButton* button = abilities->GetLightningButton();
        lightning.buttonReady = button && button->IsInteractable();
        snapshot.lightning = lightning;
    }
    if (const Camera* camera = Camera::main(scene)) {
        snapshot.view = CameraFraming::ViewRect(*camera);
        // Read off the camera itself, so it holds however the camera turns or zooms the field.
        const Vec3 origin = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
        // The pixel shift for one world unit along x; subtracting the origin's pixel leaves only
        // the direction and scale.
        const Vec3 alongX = camera->WorldToScreenPoint({1.0f, 0.0f, 0.0f}) - origin;
        const Vec3 alongY = camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f}) - origin;
        // If the origin lands on pixel (640, 360) and a world unit is 80 pixels with no turn, this
        // is {80, 0, 640, 0, 80, 360}, and the point (2, -1) maps to (800, 280). Six numbers
        // suffice only while the map is linear across the field.
        snapshot.toScreen = {alongX.x, alongY.x, origin.x, alongX.y, alongY.y, origin.y};
    }
    if (const HudElements* elements = HudElements::Find(scene)) snapshot.hud = elements->ShownScreenRects();
    if (const NoticeLine* notice = NoticeLine::Find(scene)) snapshot.notice = notice->ShownText();
    return snapshot;
}

}  // namespace pellora
