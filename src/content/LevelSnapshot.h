#pragma once

// The running level as a player sees it, read in one place and at one moment: gold, lives, the
// wave, the speed, which screen shows, the towers on the field, the plots, the enemies, the
// crystals and the lightning, the view of the camera and the notice the game shows. It is a copy:
// reading it changes nothing, and it does not follow the game on. `play`'s state line prints it
// and the built-in player plans from it, so both see the field alike.
//
// Cells are (row, column), row by row from the top; a tower that stands on several cells is
// listed on each.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

class GameObject;
class IMovePointsKeeper;
class Scene;

struct TowerSnapshot {
    Vec2Int cell{};
    TowerTypes type = TowerTypes::None;
    int32_t level = 0;
    Vec3 position{};  // world
};

struct EnemySnapshot {
    Ref<GameObject> object;
    Vec3 position{};
    bool alive = false;
    bool leaving = false;  // at the end point, on its way out
    float health = 0.0f;
    float maxHealth = 0.0f;
    int32_t damage = 0;  // lives it costs when it gets through
    float speed = 0.0f;
    float passedDistance = 0.0f;
    int32_t movePoint = 0;                     // the move point it walks to
    const IMovePointsKeeper* route = nullptr;  // its route, while the level stands
};

// The lightning ability, where the scene has one.
struct LightningSnapshot {
    bool unlocked = false;
    float timer = 0.0f;  // seconds of cooldown left
    int32_t price = 0;
    bool buttonReady = false;  // its button is there and takes a press
};

struct LevelSnapshot {
    // A game runs: the rest of the level's facts are read only then.
    bool running = false;
    int32_t level = 0;
    int32_t gold = 0;
    int32_t lives = 0;
    int32_t wave = 0;
    int32_t maxWave = 0;
    // The running wave's enemies still to come or on the road, as the wave progress shows them.
    int32_t waveLeft = 0;
    bool levelOver = false;
    bool firstWaveScheduled = false;
    float timeScale = 1.0f;
    bool paused = false;
    // The result or pause screen that shows ("win_survival", "win", "loss", "pause"), if any.
    std::optional<std::string> screen;

    int32_t rows = 0;
    int32_t columns = 0;
    std::vector<TowerSnapshot> towers;  // row by row
    // Per cell, row by row: a plot a tower may stand on (taken or not).
    std::vector<bool> plots;
    std::vector<EnemySnapshot> enemies;  // every enemy object, in the engine's order
    int32_t enemiesAlive = 0;

    int32_t crystals = 0;
    std::optional<LightningSnapshot> lightning;
    // The world rectangle the camera shows; none without a camera.
    std::optional<Rect> view;
    // The camera's map from a world point (x, y) to a screen pixel, y up:
    // (a x + b y + c, d x + e y + f) as {a, b, c, d, e, f}; none without a camera.
    std::optional<std::array<float, 6>> toScreen;
    // Screen rectangles (pixels, y up) of the interface elements shown over the field.
    std::vector<Rect> hud;
    // The answer to a refused move while it shows; empty otherwise.
    std::string notice;

    // The tower standing on the cell; nullptr where none does (or outside the field).
    const TowerSnapshot* TowerAt(Vec2Int cell) const;
    bool IsPlot(Vec2Int cell) const;
    // Where a cell on the field is in the per-cell lists.
    size_t CellIndex(Vec2Int cell) const;

    // Per cell, row by row: the index in towers of the one standing there, or -1.
    std::vector<int32_t> towerOfCell;
};

LevelSnapshot ReadLevelSnapshot(Scene& scene);

}  // namespace pellora
