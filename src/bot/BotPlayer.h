#pragma once

// A built-in player for one level of the game scene. It looks at the game as a player would see
// it (gold, the field and its roads, the towers standing, where the enemies are, dropped crystals)
// and acts only through the pointer, as a player does: it drags tower buttons onto cells, drags
// the lightning button onto the leading enemy, taps crystals, presses the speed button and pans
// the camera with swipes. Nothing it does reaches into the game's logic directly.
//
// Strategy, kept simple on purpose: a tower on a cell is worth, for each route, its damage rate
// against a close queue of enemies (a few cells of road in range are enough there, and a rocket's
// blast hits several) plus its damage to one lone strong enemy over all the road it covers, times
// the level its upgrade neighbours give it. An upgrade tower is worth the levels it adds. Each
// route counts under a square root, so that no road is left bare. The bot buys whatever adds most
// worth per gold as soon as it can pay (saving for a clearly better choice otherwise), sells a
// tower through the panel when another kind on its cell would be clearly better, collects
// crystals, and strikes the leading enemy with the lightning when it has the crystals.
//
// The same level, seed and starting progress always give the same game.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "game/Enums.h"
#include "platform/math/Vec.h"

namespace pellora {

class GameController;
class InputDriver;
class Scene;

struct BotResult {
    int32_t level = 0;
    bool won = false;
    int32_t stars = 0;
    int32_t lives = 0;
    int32_t wave = 0;
    int32_t maxWave = 0;
    int32_t gold = 0;
    double gameSeconds = 0.0;
    // The level ended (won or lost) before the time limit.
    bool finished = false;
    // What the bot did, for tests and tuning.
    int32_t towersBuilt = 0;
    int32_t towersSold = 0;
    int32_t lightnings = 0;
    int32_t crystalsTaken = 0;
};

class BotPlayer {
public:
    // Ticks that many frames of the session.
    using TickFunction = std::function<void(int frames)>;

    // Game time after which a level that has not ended is given up (survival levels the bot
    // holds for very long).
    static constexpr double DEFAULT_GAME_SECONDS_LIMIT = 4.0 * 60.0 * 60.0;

    BotPlayer(Scene& scene, InputDriver& input, TickFunction tick);

    void SetGameSecondsLimit(double seconds) { _gameSecondsLimit = seconds; }

    // Plays the level that the session has loaded, from its first frame to its end.
    BotResult Play();

private:
    struct Option {
        TowerTypes kind = TowerTypes::None;
        Vec2Int cell{};
        double gain = 0.0;    // value added to the field
        int32_t cost = 0;     // gold it takes, a sale counted in
        bool replaces = false;  // sells the tower on the cell first
    };
    // The kind on every cell of the field, row by row (None where no tower stands).
    using Layout = std::vector<TowerTypes>;

    GameController* Controller() const;
    void ReadRoads();
    bool IsFreeBuildCell(Vec2Int cell) const;
    // What a level-1 tower of that kind on the cell does against the enemies of one route.
    double CellWorth(TowerTypes kind, Vec2Int cell, const std::vector<Vec2Int>& route) const;
    // Damage per second of a shooting kind at level 1 against a queue, its blast counted in.
    static double DamageRate(TowerTypes kind);
    // Damage per second to a single target.
    static double SingleDamageRate(TowerTypes kind);

    Layout CurrentLayout() const;
    // What the towers of a layout are worth: per route the sum of level times CellWorth, under a
    // square root, summed over the routes.
    double Value(const Layout& layout) const;
    std::optional<Option> BestOption() const;
    int32_t Index(Vec2Int cell) const { return cell.x * _columns + cell.y; }

    // --- acting through the pointer ---
    void Tick(int frames);
    Vec2 ScreenSize() const;
    void Click(Vec2 screen);
    void Gesture(Vec2 from, const std::function<Vec2()>& target);
    std::optional<Vec2> ScreenOf(Vec3 world) const;
    Vec3 CellCentreOf(Vec2Int cell) const;
    // Swipes until the world point is near the screen point (or the camera stops at its bounds).
    void PanToShow(Vec3 world, Vec2 screen);
    // Closes a tower selection the bot made by accident (a swipe that began on a tower).
    void EnsureNothingSelected();
    void SetFastSpeed();
    bool Build(TowerTypes kind, Vec2Int cell);
    bool Sell(Vec2Int cell);
    bool Carry(const Option& option);
    void CollectCrystals();
    void CastLightningOnLeader();

    Scene& _scene;
    InputDriver& _input;
    TickFunction _tick;
    double _gameSecondsLimit = DEFAULT_GAME_SECONDS_LIMIT;
    int32_t _level = 0;
    int32_t _kindsOpened = 1;
    std::vector<std::vector<Vec2Int>> _routes;  // the cells of every route, in walking order
    int32_t _rows = 0, _columns = 0;
    std::vector<double> _worth;          // [route][kind - 1][cell]: CellWorth, worked out once
    std::set<std::pair<int32_t, int32_t>> _refusedCells;  // drops that did not build
    BotResult _result;
};

}  // namespace pellora
