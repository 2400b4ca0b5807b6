#pragma once

// A built-in player for one level of the game scene. It looks at the game as a player would see
// it (gold, the field and its roads, the towers standing, where the enemies are, dropped crystals)
// and acts only through the pointer, as a player does: it drags tower buttons onto cells, drags
// the lightning button onto the leading enemy, taps crystals, presses the speed button and pans
// the camera with swipes. Nothing it does reaches into the game's logic directly.
//
// Strategy: the bot knows the waves ahead (as the wave panel tells a player) and which road each
// takes. For every road it sums what its towers do, at the levels their upgrade neighbours give
// them: against one lone strong enemy (damage rate times the length of road inside the tower's
// range, over the enemy's speed) and against a queue (busy from the first enemy in range to the
// last one out, a rocket's blast catching several). Per road it measures how ready those sums are
// for the hardest strong enemy and the hardest queue of the next waves; a shortfall weighs far
// more than a surplus, and once more for the wave under way and the next one. It buys
// whatever adds most readiness per gold: one tower, or a planned cluster of shooting towers
// around an upgrade tower, built shooters first. It sells a tower through the panel when another
// kind would be clearly better on its cell, collects every crystal (panning to it), and casts the
// lightning on a strong enemy that the towers ahead of it will not bring down, on the thirty-wave
// levels or when the level is at stake; crystals carry over from level to level.
//
// The same level, seed and starting progress always give the same game.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "enemies/Wave.h"
#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

class GameController;
class InputDriver;
class EnemyController;
class Scene;
class TowerController;
class TowerPrices;

// One wave as the bot saw it, for tuning: what stood when it began and what it cost.
struct BotWaveRecord {
    int32_t wave = 0;
    int32_t goldAtStart = 0;
    int32_t livesLost = 0;
    int32_t towers[4] = {0, 0, 0, 0};  // standing at the start, by kind (Simple, Rocket, Laser, Upgrade)
    int32_t shootingLevels = 0;        // sum of the levels of the shooting towers at the start
    double readiness = 0.0;   // the bot's estimate of damage dealt over damage needed, 1 = just enough
    double healthLeft = 0.0;  // most health, as a share, that an enemy of the wave got through with
};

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
    std::vector<BotWaveRecord> waves;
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

    // How much of a route (cells in walking order) a tower of that kind on the cell reaches: the
    // length, in cells, of the enemies' walk from centre to centre inside its square range.
    static double Cover(TowerTypes kind, Vec2Int cell, const std::vector<Vec2Int>& route);

private:
    // What to build next: one tower, or the first tower of a planned cluster around an upgrade
    // tower (gain and cost are then the whole cluster's).
    struct Option {
        TowerTypes kind = TowerTypes::None;
        Vec2Int cell{};
        double gain = 0.0;      // value added to the field
        int32_t cost = 0;       // gold it takes, a sale counted in
        int32_t firstCost = 0;  // gold this first step takes
        bool replaces = false;  // sells the tower on the cell first
    };
    // The kind on every cell of the field, row by row (None where no tower stands).
    using Layout = std::vector<TowerTypes>;

    GameController* Controller() const;
    TowerPrices& Prices() const;
    void ReadRoads();
    // Per cell, row by row: whether a tower may be dropped there now.
    std::vector<bool> FreeBuildCells() const;
    std::vector<const TowerController*> StandingTowers() const;
    // Damage per second of a shooting kind at level 1 against its target.
    static double DamageRate(TowerTypes kind);

    // What the towers of a layout do, per route: TOTALS_PER_ROUTE sums of level times damage rate.
    // LONE: rate times cells in reach (over an enemy's speed, the damage one lone enemy takes);
    // QUEUE_*: the rates of the towers in reach of the road, COVER_*: those rates times the cells
    // in reach; DIRECT for single hits, BLAST for the rockets.
    enum Total : size_t { LONE, QUEUE_DIRECT, QUEUE_BLAST, COVER_DIRECT, COVER_BLAST, TOTALS_PER_ROUTE };
    // Adds a tower of that kind on the cell, at that many levels (negative to take it away).
    void AddTower(std::vector<double>& totals, TowerTypes kind, Vec2Int cell, double levels) const;

    // A wave as the towers meet it on one route.
    struct Threat {
        double health = 0.0;  // of one enemy
        double speed = 0.0;   // cells per second
        int32_t count = 1;
        double gap = 0.0;   // seconds between two enemies
        bool lone = false;  // strong enemies that each must die on their own walk
    };
    static Threat ThreatOf(const Wave& wave);
    // Damage the towers deal to the wave over what it takes to stop it (1: just enough on paper).
    static double Readiness(const double* totals, const Threat& threat);
    // Works out which waves take which route.
    void PlanThreats();

    Layout CurrentLayout() const;
    // A tower's level on a cell of the layout: one plus the upgrade towers around it.
    int32_t LevelAt(const Layout& layout, Vec2Int cell) const;
    std::vector<double> RouteTotals(const Layout& layout) const;
    // What the totals are worth against the waves ahead.
    double ValueOf(const std::vector<double>& totals) const;
    // Puts a kind (None to clear) on a cell of the layout and keeps the totals in step.
    void SetCell(Layout& layout, std::vector<double>& totals, Vec2Int cell, TowerTypes kind) const;
    std::optional<Option> BestOption() const;
    int32_t Index(Vec2Int cell) const { return cell.x * _columns + cell.y; }

    BotWaveRecord DescribeWave(int32_t wave) const;

    // --- acting through the pointer ---
    void Tick(int frames);
    Vec2 ScreenSize() const;
    void Click(Vec2 screen);
    void Gesture(Vec2 from, const std::function<Vec2()>& target);
    std::optional<Vec2> ScreenOf(Vec3 world) const;
    Vec3 CellCentreOf(Vec2Int cell) const;
    // Swipes until the world point is near the screen point (or the camera stops at its bounds).
    void PanToShow(Vec3 world, Vec2 screen);
    // Whether a screen point is one the bot acts on without panning first: over the field where
    // the HUD leaves it free, and where a drag there would not scroll the camera. When the camera
    // shows the whole level that is all of the free part of the screen.
    bool InSafeArea(Vec2 screen) const;
    // Closes a tower selection the bot made by accident (a swipe that began on a tower).
    void EnsureNothingSelected();
    void SetFastSpeed();
    bool Build(TowerTypes kind, Vec2Int cell);
    bool Sell(Vec2Int cell);
    bool Carry(const Option& option);
    void CollectCrystals();
    void CastLightning();
    // What the towers standing along its way are likely to do to a strong enemy before it is through.
    double DamageAhead(const EnemyController& enemy, const std::vector<const TowerController*>& towers) const;

    Scene& _scene;
    InputDriver& _input;
    TickFunction _tick;
    double _gameSecondsLimit = DEFAULT_GAME_SECONDS_LIMIT;
    int32_t _level = 0;
    int32_t _kindsOpened = 1;
    std::vector<std::vector<Vec2Int>> _routes;  // the cells of every route, in walking order
    int32_t _rows = 0, _columns = 0;
    std::vector<double> _cover;                    // [route][kind - 1][cell]: Cover, worked out once
    std::vector<Wave> _waves;                      // [wave number]
    std::vector<std::vector<size_t>> _waveRoutes;  // [wave number]: the routes it takes
    mutable std::vector<std::vector<Threat>> _threatsAhead;  // [route]: the waves ahead on it
    mutable std::vector<std::vector<Threat>> _threatsNext;   // [route]: the wave under way and the next
    std::set<std::pair<int32_t, int32_t>> _refusedCells;     // drops that did not build
    BotResult _result;
};

}  // namespace pellora
