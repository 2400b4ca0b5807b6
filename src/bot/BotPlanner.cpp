#include "bot/BotPlanner.h"

#include <algorithm>
#include <cmath>

#include "content/LevelSnapshot.h"
#include "enemies/IMovePointsKeeper.h"
#include "towers/TowerPrices.h"
#include "towers/TowersHelper.h"
#include "vocabulary/Constants.h"

namespace pellora {

namespace {

// What a rocket's blast reaches: enemies within this many units of its target, along the road.
constexpr double ROCKET_BLAST_REACH = 3.0;
// The share of the enemies in the blast that it really catches (the road bends, the queue thins).
constexpr double BLAST_SHARE = 0.6;
// Waves ahead (from the one under way) that the bot prepares for.
constexpr int32_t WAVES_AHEAD = 10;
// Damage the bot wants on paper per point of health: the estimate leaves out misses, overkill and
// the time a tower turns.
constexpr double LONE_MARGIN = 1.45;
constexpr double QUEUE_MARGIN = 1.3;
// How much more a shortfall weighs than the same amount of readiness beyond what is needed.
constexpr double SHORTFALL_WEIGHT = 4.0;
// The same for the wave under way and the next one, on top.
constexpr double URGENT_WEIGHT = 20.0;
// Three strong fast enemies close behind each other share the fire of the towers they pass.
constexpr double GROUP_SHARE = 0.6;
// A cheaper choice is taken instead of saving for the best one when it is at least this good per gold.
constexpr double GOOD_ENOUGH = 0.75;
// Gold below which a choice counts as this dear when choices are compared per gold (a swap of
// towers can cost next to nothing).
constexpr int32_t MIN_COST = 20;
// A tower is sold for a better one only when the field gains this share of an average tower.
constexpr double REPLACE_MARGIN = 0.25;

// Share of the damage on paper that the towers ahead of a strong enemy really deal, as measured
// on the late levels (misses, turning, overkill of the one in front).
constexpr double STRIKE_REALISM = 0.8;
// Levels of this many waves or more get the strikes; shorter ones save the crystals for them
// unless their lives fall to LIVES_AT_STAKE.
constexpr int32_t LONG_LEVEL_WAVES = 30;
constexpr int32_t LIVES_AT_STAKE = 5;
// Strikes' worth of crystals beyond which the lightning is also cast on ordinary enemies.
constexpr int32_t SPARE_STRIKES = 12;

}  // namespace

BotPlanner::BotPlanner(const BotField& field) : _field(field) {}

void BotPlanner::Prepare() {
    const size_t cells = static_cast<size_t>(_field.Rows()) * static_cast<size_t>(_field.Columns());
    const auto& routes = _field.Routes();
    _cover.assign(routes.size() * 4 * cells, 0.0);
    for (size_t route = 0; route < routes.size(); ++route)
        for (int32_t k = 1; k <= 4; ++k)
            for (int32_t row = 0; row < _field.Rows(); ++row)
                for (int32_t column = 0; column < _field.Columns(); ++column)
                    _cover[route * 4 * cells + static_cast<size_t>(k - 1) * cells +
                           static_cast<size_t>(_field.Index({row, column}))] =
                        Cover(static_cast<TowerTypes>(k), {row, column}, routes[route]);
}

double BotPlanner::Cover(TowerTypes kind, Vec2Int cell, const std::vector<Vec2Int>& route) {
    // Enemies walk from cell centre to cell centre; a square range r reaches the points at most r
    // away in rows and in columns. The cover is the length of that walk inside the square: a road
    // passing one cell further out than r never comes in reach, even when r has a half.
    const double range = TowersHelper::GetRange(kind, 1);
    auto inside = [&](double from, double step, double centre, double& t0, double& t1) {
        // Clip the parameter range [t0, t1] of from + t * step to |x - centre| <= range.
        if (step == 0.0) {
            if (std::abs(from - centre) > range) t1 = t0 - 1.0;
            return;
        }
        double a = (centre - range - from) / step, b = (centre + range - from) / step;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    };
    double covered = 0.0;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const Vec2Int from = route[i], to = route[i + 1];
        double t0 = 0.0, t1 = 1.0;
        inside(from.x, to.x - from.x, cell.x, t0, t1);
        inside(from.y, to.y - from.y, cell.y, t0, t1);
        if (t1 > t0) covered += (t1 - t0) * std::hypot(to.x - from.x, to.y - from.y);
    }
    return covered;
}

double BotPlanner::DamageRate(TowerTypes kind) {
    const float delay = TowersHelper::GetFireDelay(kind, 1);
    if (!IsShootingTower(kind) || delay <= 0.0f) return 0.0;
    return TowersHelper::GetDamage(kind, 1) / delay;
}

void BotPlanner::AddTower(std::vector<double>& totals, TowerTypes kind, Vec2Int cell, double levels) const {
    if (!IsShootingTower(kind) || levels == 0.0) return;
    const double rate = DamageRate(kind) * levels;
    const bool rocket = kind == TowerTypes::Rocket;
    const size_t cells = static_cast<size_t>(_field.Rows()) * static_cast<size_t>(_field.Columns());
    for (size_t route = 0; route < _field.Routes().size(); ++route) {
        const double cover = _cover[route * 4 * cells + (static_cast<size_t>(kind) - 1) * cells +
                                    static_cast<size_t>(_field.Index(cell))];
        if (cover <= 0.0) continue;
        double* t = &totals[route * TOTALS_PER_ROUTE];
        t[LONE] += rate * cover;
        t[rocket ? QUEUE_BLAST : QUEUE_DIRECT] += rate;
        t[rocket ? COVER_BLAST : COVER_DIRECT] += rate * cover;
    }
}

BotPlanner::Threat BotPlanner::ThreatOf(const Wave& wave) {
    const EnemyType type = Constants::GetWaveEnemyType(wave.type).value_or(EnemyType::Normal);
    Threat threat;
    threat.health = Constants::GetEnemyHealthMultipler(type) * static_cast<double>(wave.enemyHealth);
    threat.speed = Constants::DEFAULT_ENEMY_SPEED * Constants::GetEnemySpeedMultipler(type);
    threat.count = std::max(wave.enemiesCount, 1);
    threat.gap = Constants::GetEnemySpawnRepeatTime(wave.type);
    // The strong ones come alone or nearly: each has to die on its own walk past the towers.
    threat.lone = wave.type == WaveType::StrongSlow || wave.type == WaveType::FastAndStrong;
    return threat;
}

double BotPlanner::Readiness(const double* t, const Threat& threat) {
    if (threat.lone) {
        // Damage one of them takes on its walk: every tower in reach fires at it all the time it
        // is in range. Close followers split the fire.
        const double share = threat.count > 1 ? GROUP_SHARE : 1.0;
        return share * t[LONE] / threat.speed / (LONE_MARGIN * threat.health);
    }
    // A queue keeps a tower busy from the first enemy in range to the last one out; a blast hits
    // the enemies around the target as well.
    const double spacing = threat.speed * threat.gap;
    const double blast =
        std::min<double>(threat.count, 1.0 + BLAST_SHARE * 2.0 * ROCKET_BLAST_REACH / spacing);
    const double seconds = threat.count * threat.gap;
    const double damage = (t[QUEUE_DIRECT] + blast * t[QUEUE_BLAST]) * seconds +
                          (t[COVER_DIRECT] + blast * t[COVER_BLAST]) / threat.speed;
    return damage / (QUEUE_MARGIN * threat.count * threat.health);
}

int32_t BotPlanner::LevelAt(const Layout& layout, Vec2Int cell) const {
    // A tower's level is one plus the upgrade towers around it, as the registry counts.
    int32_t level = 1;
    for (int32_t r = std::max(cell.x - 1, 0); r <= std::min(cell.x + 1, _field.Rows() - 1); ++r)
        for (int32_t c = std::max(cell.y - 1, 0); c <= std::min(cell.y + 1, _field.Columns() - 1); ++c)
            if ((r != cell.x || c != cell.y) &&
                layout[static_cast<size_t>(_field.Index({r, c}))] == TowerTypes::Upgrade)
                ++level;
    return std::min(level, TowersHelper::MaxLevel());
}

std::vector<double> BotPlanner::RouteTotals(const Layout& layout) const {
    std::vector<double> totals(_field.Routes().size() * TOTALS_PER_ROUTE, 0.0);
    for (int32_t row = 0; row < _field.Rows(); ++row) {
        for (int32_t column = 0; column < _field.Columns(); ++column) {
            const Vec2Int cell{row, column};
            const TowerTypes kind = layout[static_cast<size_t>(_field.Index(cell))];
            if (IsShootingTower(kind)) AddTower(totals, kind, cell, LevelAt(layout, cell));
        }
    }
    return totals;
}

double BotPlanner::ValueOf(const std::vector<double>& totals) const {
    // Per route, how ready the towers are for the hardest strong enemy and the hardest queue of
    // the waves ahead that take it. A shortfall costs much more than a surplus earns, so the
    // weaker of the two, and the weaker route, bid highest; beyond what is needed square roots
    // keep more of the same worth a little less.
    double value = 0.0;
    for (size_t route = 0; route < _field.Routes().size(); ++route) {
        const double* t = &totals[route * TOTALS_PER_ROUTE];
        double lone = -1.0, queue = -1.0;
        for (const Threat& threat : _threatsAhead[route]) {
            double& worst = threat.lone ? lone : queue;
            const double ready = Readiness(t, threat);
            if (worst < 0.0 || ready < worst) worst = ready;
        }
        for (double ready : {lone, queue}) {
            if (ready < 0.0) continue;
            const double shortfall = std::max(0.0, 1.0 - ready);
            value += std::sqrt(ready) - SHORTFALL_WEIGHT * shortfall * shortfall;
        }
        // The waves about to come cannot wait for a defence that pays off later.
        for (const Threat& threat : _threatsNext[route]) {
            const double shortfall = std::max(0.0, 1.0 - Readiness(t, threat));
            value -= URGENT_WEIGHT * shortfall * shortfall;
        }
    }
    return value;
}

void BotPlanner::SetCell(Layout& layout, std::vector<double>& totals, Vec2Int cell, TowerTypes kind) const {
    const size_t i = static_cast<size_t>(_field.Index(cell));
    const TowerTypes old = layout[i];
    if (old == kind) return;
    auto addShooter = [&](TowerTypes shooter, double sign) {
        if (IsShootingTower(shooter)) AddTower(totals, shooter, cell, sign * LevelAt(layout, cell));
    };
    // An upgrade tower coming or going changes the levels of the shooting towers around it.
    int32_t before[9] = {};
    const bool upgradeChanges = old == TowerTypes::Upgrade || kind == TowerTypes::Upgrade;
    auto forNeighbours = [&](auto&& visit) {
        int n = 0;
        for (int32_t r = cell.x - 1; r <= cell.x + 1; ++r)
            for (int32_t c = cell.y - 1; c <= cell.y + 1; ++c, ++n)
                if ((r != cell.x || c != cell.y) && r >= 0 && r < _field.Rows() && c >= 0 &&
                    c < _field.Columns() &&
                    IsShootingTower(layout[static_cast<size_t>(_field.Index({r, c}))]))
                    visit(Vec2Int{r, c}, n);
    };
    if (upgradeChanges) forNeighbours([&](Vec2Int at, int n) { before[n] = LevelAt(layout, at); });
    addShooter(old, -1.0);
    layout[i] = kind;
    addShooter(kind, 1.0);
    if (upgradeChanges) {
        forNeighbours([&](Vec2Int at, int n) {
            const int32_t change = LevelAt(layout, at) - before[n];
            if (change == 0) return;
            AddTower(totals, layout[static_cast<size_t>(_field.Index(at))], at, change);
        });
    }
}

BotPlanner::PlanInputs BotPlanner::InputsOf(const LevelSnapshot& level, const TowerPrices& prices) const {
    PlanInputs in;
    in.gold = level.gold;
    in.wave = std::max(level.wave, 1);
    in.free = _field.FreeBuildCells(level);
    for (int32_t row = 0; row < _field.Rows(); ++row)
        for (int32_t column = 0; column < _field.Columns(); ++column)
            in.refused.push_back(_field.IsRefused({row, column}));
    for (const TowerSnapshot& t : level.towers) {
        in.numbers.insert(in.numbers.end(), {t.cell.x, t.cell.y, static_cast<int32_t>(t.type), t.level,
                                             prices.GetSellPrice(t.type, t.level)});
    }
    for (int32_t k = 1; k <= static_cast<int32_t>(TowerTypes::Upgrade); ++k)
        in.numbers.push_back(prices.GetPrice(static_cast<TowerTypes>(k), 1));
    return in;
}

std::optional<BotPlanner::Option> BotPlanner::BestOption(const LevelSnapshot& level,
                                                         const TowerPrices& prices) const {
    // What the plan is made of: the same gold, wave, field and prices give the same plan.
    PlanInputs in = InputsOf(level, prices);
    if (_lastPlan && _lastPlan->first == in) return _lastPlan->second;
    std::optional<Option> plan = Plan(level, prices);
    _lastPlan.emplace(std::move(in), plan);
    return plan;
}

std::optional<BotPlanner::Option> BotPlanner::Plan(const LevelSnapshot& level,
                                                   const TowerPrices& prices) const {
    const int32_t gold = level.gold;
    // The waves ahead, from the one under way.
    const int32_t current = std::max(level.wave, 1);
    const int32_t last = std::min(current + WAVES_AHEAD, static_cast<int32_t>(_field.Waves().size()) - 1);
    _threatsAhead.assign(_field.Routes().size(), {});
    _threatsNext.assign(_field.Routes().size(), {});
    for (int32_t n = current; n <= last; ++n) {
        for (size_t route : _field.WaveRoutes()[static_cast<size_t>(n)]) {
            _threatsAhead[route].push_back(ThreatOf(_field.Waves()[static_cast<size_t>(n)]));
            if (n <= current + 1)
                _threatsNext[route].push_back(ThreatOf(_field.Waves()[static_cast<size_t>(n)]));
        }
    }
    Layout layout = _field.CurrentLayout(level);
    std::vector<double> totals = RouteTotals(layout);
    const double now = ValueOf(totals);
    int32_t standingCount = 0;
    for (TowerTypes kind : layout) standingCount += kind != TowerTypes::None ? 1 : 0;
    const int32_t upgradePrice = prices.GetPrice(TowerTypes::Upgrade, 1);

    std::optional<Option> best, bestAffordable;
    auto ratio = [](const Option& o) { return o.gain / static_cast<double>(std::max(o.cost, MIN_COST)); };
    auto consider = [&](const Option& o) {
        if (o.gain <= 1e-6) return;
        if (!best || ratio(o) > ratio(*best)) best = o;
        if (o.firstCost <= gold && (!bestAffordable || ratio(o) > ratio(*bestAffordable))) bestAffordable = o;
    };
    const std::vector<bool> freeCells = _field.FreeBuildCells(level);
    auto isFree = [&](Vec2Int cell) {
        const size_t i = static_cast<size_t>(_field.Index(cell));
        return layout[i] == TowerTypes::None && freeCells[i];
    };

    for (int32_t row = 0; row < _field.Rows(); ++row) {
        for (int32_t column = 0; column < _field.Columns(); ++column) {
            const Vec2Int cell{row, column};
            const size_t i = static_cast<size_t>(_field.Index(cell));
            const TowerTypes standing = layout[i];
            const TowerSnapshot* tower = level.TowerAt(cell);
            const bool free = freeCells[i];
            const bool replaceable = standing != TowerTypes::None && tower && !_field.IsRefused(cell);
            if (!free && !replaceable) continue;
            // One tower on its own, or one in place of the standing one.
            for (int32_t k = 1; k <= _field.KindsOpened(); ++k) {
                const auto kind = static_cast<TowerTypes>(k);
                if (kind == standing) continue;
                Option o{kind, cell, 0.0, prices.GetPrice(kind, 1), 0, !free};
                if (o.replaces) o.cost -= prices.GetSellPrice(standing, tower->level);
                o.firstCost = o.cost;
                SetCell(layout, totals, cell, kind);
                o.gain = ValueOf(totals) - now;
                SetCell(layout, totals, cell, standing);
                // A sale is worth it only for a clear step up over an average tower.
                if (o.replaces && o.gain < REPLACE_MARGIN * now / std::max(1, standingCount)) continue;
                consider(o);
            }
            // A cluster: an upgrade tower on this free cell with the best shooting towers filled in
            // around it. Its first step is the best of those towers; the upgrade tower comes last.
            if (!free || _field.KindsOpened() < static_cast<int32_t>(TowerTypes::Upgrade)) continue;
            const std::vector<double> saved = totals;
            SetCell(layout, totals, cell, TowerTypes::Upgrade);
            std::vector<std::pair<Vec2Int, TowerTypes>> added;
            int32_t cost = upgradePrice;
            for (int step = 0; step < 8; ++step) {
                const double base = ValueOf(totals);
                std::optional<std::pair<Vec2Int, TowerTypes>> pick;
                double pickGain = 0.0;
                for (int32_t r = std::max(row - 1, 0); r <= std::min(row + 1, _field.Rows() - 1); ++r) {
                    for (int32_t c = std::max(column - 1, 0); c <= std::min(column + 1, _field.Columns() - 1);
                         ++c) {
                        const Vec2Int at{r, c};
                        if (!isFree(at)) continue;
                        for (int32_t k = 1; k < static_cast<int32_t>(TowerTypes::Upgrade); ++k) {
                            const auto kind = static_cast<TowerTypes>(k);
                            SetCell(layout, totals, at, kind);
                            const double gain = ValueOf(totals) - base;
                            SetCell(layout, totals, at, TowerTypes::None);
                            if (gain > pickGain) {
                                pickGain = gain;
                                pick = std::make_pair(at, kind);
                            }
                        }
                    }
                }
                if (!pick) break;
                SetCell(layout, totals, pick->first, pick->second);
                added.push_back(*pick);
                cost += prices.GetPrice(pick->second, 1);
                Option o{added.front().second,
                         added.front().first,
                         ValueOf(totals) - now,
                         cost,
                         prices.GetPrice(added.front().second, 1),
                         false};
                consider(o);
            }
            for (auto it = added.rbegin(); it != added.rend(); ++it)
                SetCell(layout, totals, it->first, TowerTypes::None);
            layout[i] = standing;
            totals = saved;
        }
    }
    if (!best) return std::nullopt;
    if (best->firstCost <= gold) return best;
    // Save for the best unless something cheaper is nearly as good.
    if (bestAffordable && ratio(*bestAffordable) >= GOOD_ENOUGH * ratio(*best)) return bestAffordable;
    return std::nullopt;
}

double BotPlanner::DamageAhead(const EnemySnapshot& enemy, const std::vector<const TowerSnapshot*>& towers) {
    const IMovePointsKeeper* route = enemy.route;
    if (!route || enemy.speed <= 0.0f) return 0.0;
    // The move points still ahead, one per cell; each cell in a tower's square range is a cell's
    // walk under its fire.
    std::vector<Vec3> ahead;
    for (int32_t n = std::max(enemy.movePoint, 1); n <= Constants::MAX_LEVEL_MOVE_POINTS_COUNT; ++n) {
        ahead.push_back(route->GetMovePoint(n));
        if (route->IsLastMovePoint(n)) break;
    }
    double damage = 0.0;
    for (const TowerSnapshot* tower : towers) {
        const Vec3 at = tower->position;
        const float range = TowersHelper::GetRange(tower->type, 1);
        int32_t cells = 0;
        for (const Vec3& point : ahead)
            if (std::abs(point.x - at.x) <= range && std::abs(point.y - at.y) <= range) ++cells;
        damage += tower->level * DamageRate(tower->type) * cells;
    }
    return STRIKE_REALISM * damage / enemy.speed;
}

BotPlanner::StrikeRule BotPlanner::StrikeRuleFor(const LevelSnapshot& level) const {
    // The strike is kept for the strong enemies, which cost lives by the handful, and for the one
    // among them that the towers ahead of it will not bring down. With crystals to spare it also
    // thins an ordinary queue at its leader, though never just before or during a strong wave:
    // the cooldown would keep it from them.
    StrikeRule rule;
    const int32_t wave = level.running ? level.wave : 0;
    auto strongWave = [this](int32_t n) {
        return _field.HasWave(n) && ThreatOf(_field.Waves()[static_cast<size_t>(n)]).lone;
    };
    const int32_t price = level.lightning ? level.lightning->price : 0;
    rule.spareFrom = SPARE_STRIKES * price;
    rule.spare = level.crystals >= rule.spareFrom && !strongWave(wave) && !strongWave(wave + 1);
    // Crystals last from level to level: on the shorter levels they are saved for the long ones
    // unless this level itself is at stake.
    rule.longLevel = level.running && level.maxWave >= LONG_LEVEL_WAVES;
    rule.lives = level.running ? level.lives : 0;
    for (const TowerSnapshot& tower : level.towers)
        if (IsShootingTower(tower.type)) rule.towers.push_back(tower);
    return rule;
}

const EnemySnapshot* BotPlanner::StrikeTarget(const StrikeRule& rule, const LevelSnapshot& level) {
    std::vector<const TowerSnapshot*> towers;
    for (const TowerSnapshot& tower : rule.towers) towers.push_back(&tower);
    int32_t strongCount = 0;
    for (const EnemySnapshot& enemy : level.enemies)
        if (enemy.alive && enemy.damage > 1) ++strongCount;
    const EnemySnapshot* best = nullptr;
    double bestShortfall = 0.0;
    float furthest = -1.0f;
    for (const EnemySnapshot& enemy : level.enemies) {
        if (!enemy.alive || enemy.leaving) continue;
        if (enemy.damage > 1) {
            if (!rule.longLevel && rule.lives - enemy.damage > LIVES_AT_STAKE) continue;
            const double share = strongCount > 1 ? GROUP_SHARE : 1.0;
            const double shortfall = enemy.health - share * DamageAhead(enemy, towers);
            if (shortfall > bestShortfall) {
                bestShortfall = shortfall;
                best = &enemy;
            }
        } else if (rule.spare && bestShortfall <= 0.0 && enemy.passedDistance > furthest) {
            furthest = enemy.passedDistance;
            best = &enemy;
        }
    }
    return best;
}

double BotPlanner::WaveReadiness(int32_t wave, const LevelSnapshot& level) const {
    const std::vector<double> totals = RouteTotals(_field.CurrentLayout(level));
    const Threat threat = ThreatOf(_field.Waves()[static_cast<size_t>(wave)]);
    double worst = -1.0;
    for (size_t route : _field.WaveRoutes()[static_cast<size_t>(wave)]) {
        const double ready = Readiness(&totals[route * TOTALS_PER_ROUTE], threat);
        if (worst < 0.0 || ready < worst) worst = ready;
    }
    // The margins are taken back out: 1 means just enough on paper.
    return std::max(worst, 0.0) * (threat.lone ? LONE_MARGIN : QUEUE_MARGIN);
}

}  // namespace pellora
