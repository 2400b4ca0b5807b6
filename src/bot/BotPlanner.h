#pragma once

// The built-in player's planning, from what BotField and the level snapshot tell it. For every
// road it sums what the towers do, at the levels their upgrade neighbours give them: against one
// lone strong enemy (damage rate times the length of road inside the tower's range, over the
// enemy's speed) and against a queue (busy from the first enemy in range to the last one out, a
// rocket's blast catching several). Per road it measures how ready those sums are for the hardest
// strong enemy and the hardest queue of the next waves; a shortfall weighs far more than a
// surplus, and once more for the wave under way and the next one. The best option is whatever adds
// most readiness per gold: one tower, or a planned cluster of shooting towers around an upgrade
// tower, built shooters first; a tower is replaced only for a clear step up. The lightning goes to
// a strong enemy the towers ahead of it will not bring down.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "bot/BotField.h"
#include "content/LevelSnapshot.h"
#include "enemies/Wave.h"
#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

class TowerPrices;

class BotPlanner {
public:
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

    // What decides a strike, fixed when the bot considers one.
    struct StrikeRule {
        bool spare = false;      // crystals to spare: ordinary enemies may be struck too
        int32_t spareFrom = 0;   // the count that is to spare
        bool longLevel = false;  // a thirty-wave level: the strong enemies always may
        int32_t lives = 0;
        std::vector<TowerSnapshot> towers;  // the shooting towers standing
    };

    explicit BotPlanner(const BotField& field);

    // Works out what every tower kind reaches from every cell, once the field is read.
    void Prepare();

    // The option that adds most readiness per gold, or the one to save for; nothing when nothing
    // adds readiness or saving is better.
    // Worked out again only when the gold, the wave, the field or the prices have changed since
    // the last time.
    std::optional<Option> BestOption(const LevelSnapshot& level, const TowerPrices& prices) const;

    StrikeRule StrikeRuleFor(const LevelSnapshot& level) const;
    // The enemy to strike under the rule, or nullptr.
    static const EnemySnapshot* StrikeTarget(const StrikeRule& rule, const LevelSnapshot& level);

    // How ready the towers standing are for the wave (1: just enough on paper); the wave exists.
    double WaveReadiness(int32_t wave, const LevelSnapshot& level) const;

    // How much of a route (cells in walking order) a tower of that kind on the cell reaches: the
    // length, in cells, of the enemies' walk from centre to centre inside its square range.
    static double Cover(TowerTypes kind, Vec2Int cell, const std::vector<Vec2Int>& route);
    // Damage per second of a shooting kind at level 1 against its target.
    static double DamageRate(TowerTypes kind);
    // What the towers standing along its way are likely to do to a strong enemy before it is through.
    static double DamageAhead(const EnemySnapshot& enemy, const std::vector<const TowerSnapshot*>& towers);

private:
    using Layout = BotField::Layout;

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

    // A tower's level on a cell of the layout: one plus the upgrade towers around it.
    int32_t LevelAt(const Layout& layout, Vec2Int cell) const;
    std::vector<double> RouteTotals(const Layout& layout) const;
    // What the totals are worth against the waves ahead.
    double ValueOf(const std::vector<double>& totals) const;
    // Puts a kind (None to clear) on a cell of the layout and keeps the totals in step.
    void SetCell(Layout& layout, std::vector<double>& totals, Vec2Int cell, TowerTypes kind) const;

    const BotField& _field;
    std::vector<double> _cover;  // [route][kind - 1][cell]: Cover
    // Everything a plan is made of besides the field's roads and waves.
    struct PlanInputs {
        int32_t gold = 0, wave = 0;
        std::vector<bool> free, refused;  // per cell
        std::vector<int32_t> numbers;     // the towers standing (cell, kind, level, sale) and the prices
        bool operator==(const PlanInputs&) const = default;
    };
    PlanInputs InputsOf(const LevelSnapshot& level, const TowerPrices& prices) const;
    std::optional<Option> Plan(const LevelSnapshot& level, const TowerPrices& prices) const;
    mutable std::optional<std::pair<PlanInputs, std::optional<Option>>> _lastPlan;
    mutable std::vector<std::vector<Threat>> _threatsAhead;  // [route]: the waves ahead on it
    mutable std::vector<std::vector<Threat>> _threatsNext;   // [route]: the wave under way and the next
};

}  // namespace pellora
