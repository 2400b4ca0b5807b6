#pragma once

// A built-in player for one level of the game scene. It looks at the game as a player would see
// it (gold, the field and its roads, the towers standing, where the enemies are, dropped crystals)
// and acts only through the pointer, as a player does: it drags tower buttons onto cells, drags
// the lightning button onto the leading enemy, taps crystals, presses the speed button and pans
// the camera with swipes. Nothing it does reaches into the game's logic directly.
//
// Strategy, kept simple on purpose: every tower kind is valued as damage per second times the road
// it covers (cells of a route inside its square range, counted once per route that passes), at the
// level its upgrade neighbours give it; an upgrade tower is worth the extra level it gives the
// shooting towers around it. The bot buys whatever gives most value per gold as soon as it can
// pay, and waits for gold otherwise.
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
    // Cells of routes inside the square range of a tower of that kind on the cell.
    double Coverage(TowerTypes kind, Vec2Int cell) const;
    // Damage per second of a shooting kind at level 1, with its splash as a rough factor.
    static double DamageRate(TowerTypes kind);
    // Damage per second to a single target.
    static double SingleDamageRate(TowerTypes kind);
    // All route cells in range, uncapped: what a lone enemy walks under fire.
    double Reach(TowerTypes kind, Vec2Int cell) const;
    Layout CurrentLayout() const;
    // What the towers of a layout are worth: damage rate times level times road covered, summed.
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
    std::vector<double> _coverage;       // [kind - 1][cell]: Coverage, worked out once
    std::vector<double> _reach;          // [kind - 1][cell]: Reach
    std::set<std::pair<int32_t, int32_t>> _refusedCells;  // drops that did not build
    BotResult _result;
};

}  // namespace pellora
