#include "bot/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ui/GameHud.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySpawner.h"
#include "enemies/IMovePointsKeeper.h"
#include "enemies/WavesBuilder.h"
#include "game/GameController.h"
#include "game/TowerPlacement.h"
#include "grid/EditorGrid.h"
#include "grid/LevelAutoComplete.h"
#include "level/LevelReader.h"
#include "level/LevelRoutes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/headless/InputDriver.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "scenery/CameraFraming.h"
#include "scenery/MoveByDrag.h"
#include "towers/DropItem.h"
#include "towers/TowerController.h"
#include "towers/TowerPrices.h"
#include "towers/TowersHelper.h"
#include "towers/TowersKeeper.h"
#include "ui/GameButton.h"
#include "ui/SpecialAbilitiesController.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameControllerEvents.h"
#include "vocabulary/GameSession.h"

namespace pellora {

namespace {

// --- tuning of the player ------------------------------------------------------------------------------

// Frames between two looks at the game: at the fast speed a quarter of a game second.
constexpr int FRAMES_PER_LOOK = 4;
// The overlay of the first levels takes a tap only after two seconds of real time.
constexpr double TUTORIAL_SECONDS = 2.2;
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

// Where the bot wants a cell it drops a tower on: the finger then rests a little below the middle
// of the screen, clear of the tower bar, the HUD and the zones where the camera scrolls by itself.
constexpr float TARGET_X = 0.5f;
constexpr float TARGET_Y = 0.56f;
constexpr float SAFE_LEFT = 0.25f, SAFE_RIGHT = 0.75f, SAFE_BOTTOM = 0.34f, SAFE_TOP = 0.62f;
// Longest single swipe, in pixels, and how many a pan may take.
constexpr float MAX_SWIPE = 280.0f;
constexpr int MAX_SWIPES = 6;

bool IsShooting(TowerTypes kind) {
    return kind == TowerTypes::Simple || kind == TowerTypes::Rocket || kind == TowerTypes::Laser;
}

bool Exists(const TowerController* tower) { return tower && tower->IsObjectPresent(); }

}  // namespace

BotPlayer::BotPlayer(Scene& scene, InputDriver& input, TickFunction tick)
    : _scene(scene), _input(input), _tick(std::move(tick)) {}

GameController* BotPlayer::Controller() const { return _scene.FindObjectOfType<GameController>(); }

TowerPrices& BotPlayer::Prices() const { return _scene.SceneModule<TowerPrices>(); }

// --- reading the field -----------------------------------------------------------------------------

void BotPlayer::ReadRoads() {
    _routes.clear();
    const LevelData data = LevelReader::ReadLevelText(Resources::LoadText(LevelReader::ResourceName(_level)),
                                                      LevelReader::ResourceName(_level));
    for (int32_t n = 1; n <= LevelData::PATHS_COUNT; ++n)
        if (!data.Path(n).empty()) _routes.push_back(data.Path(n));
}

std::vector<bool> BotPlayer::FreeBuildCells() const {
    std::vector<bool> free(static_cast<size_t>(_rows * _columns), false);
    GameController* controller = Controller();
    const EditorGrid* grid = controller ? controller->GetGridController() : nullptr;
    const TowersKeeper* keeper = controller ? controller->GetTowersKeeper() : nullptr;
    if (!grid || !keeper) return free;
    for (int32_t row = 0; row < _rows; ++row) {
        for (int32_t column = 0; column < _columns; ++column) {
            const Vec2Int cell{row, column};
            free[static_cast<size_t>(Index(cell))] = LevelAutoComplete::IsPlaceToBuild(grid->GetCell(cell)) &&
                                                     !_refusedCells.contains({row, column}) &&
                                                     !Exists(keeper->GetTower(cell));
        }
    }
    return free;
}

std::vector<const TowerController*> BotPlayer::StandingTowers() const {
    std::vector<const TowerController*> towers;
    GameController* controller = Controller();
    if (!controller) return towers;
    const TowersKeeper* keeper = controller->GetTowersKeeper();
    for (int32_t row = 0; row < _rows; ++row)
        for (int32_t column = 0; column < _columns; ++column)
            if (const TowerController* t = keeper->GetTower({row, column}); Exists(t)) towers.push_back(t);
    return towers;
}

double BotPlayer::Cover(TowerTypes kind, Vec2Int cell, const std::vector<Vec2Int>& route) {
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

double BotPlayer::DamageRate(TowerTypes kind) {
    const float delay = TowersHelper::GetFireDelay(kind, 1);
    if (!IsShooting(kind) || delay <= 0.0f) return 0.0;
    return TowersHelper::GetDamage(kind, 1) / delay;
}

void BotPlayer::AddTower(std::vector<double>& totals, TowerTypes kind, Vec2Int cell, double levels) const {
    if (!IsShooting(kind) || levels == 0.0) return;
    const double rate = DamageRate(kind) * levels;
    const bool rocket = kind == TowerTypes::Rocket;
    const size_t cells = static_cast<size_t>(_rows * _columns);
    for (size_t route = 0; route < _routes.size(); ++route) {
        const double cover = _cover[route * 4 * cells + (static_cast<size_t>(kind) - 1) * cells +
                                    static_cast<size_t>(Index(cell))];
        if (cover <= 0.0) continue;
        double* t = &totals[route * TOTALS_PER_ROUTE];
        t[LONE] += rate * cover;
        t[rocket ? QUEUE_BLAST : QUEUE_DIRECT] += rate;
        t[rocket ? COVER_BLAST : COVER_DIRECT] += rate * cover;
    }
}

void BotPlayer::PlanThreats() {
    // Which route a wave takes: every route on the levels that send each wave from all start
    // points, otherwise the start points take turns in the order the field lists them.
    GameController* controller = Controller();
    std::vector<size_t> routeOfSpawner;
    for (EnemySpawner* spawner : _scene.FindObjectsOfType<EnemySpawner>()) {
        const Vec3 at = spawner->transform().position();
        size_t nearest = 0;
        float best = 1e30f;
        for (size_t route = 0; route < _routes.size(); ++route) {
            const Vec3 first = CellCentreOf(_routes[route].front());
            const float d = std::abs(first.x - at.x) + std::abs(first.y - at.y);
            if (d < best) {
                best = d;
                nearest = route;
            }
        }
        routeOfSpawner.push_back(nearest);
    }
    const bool everyRoute = !controller->UsesOnlyOneSpawnPointAtOnce() || routeOfSpawner.size() <= 1;
    WavesBuilder builder(_level);
    const int32_t count = builder.GetWavesCount();
    _waveRoutes.assign(static_cast<size_t>(count) + 1, {});
    _waves.assign(static_cast<size_t>(count) + 1, Wave{});
    for (int32_t n = 1; n <= count; ++n) {
        _waves[static_cast<size_t>(n)] = builder.CreateWave(n);
        if (everyRoute) {
            for (size_t route = 0; route < _routes.size(); ++route)
                _waveRoutes[static_cast<size_t>(n)].push_back(route);
        } else {
            _waveRoutes[static_cast<size_t>(n)].push_back(
                routeOfSpawner[static_cast<size_t>(n - 1) % routeOfSpawner.size()]);
        }
    }
}

BotPlayer::Threat BotPlayer::ThreatOf(const Wave& wave) {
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

double BotPlayer::Readiness(const double* t, const Threat& threat) {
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

BotPlayer::Layout BotPlayer::CurrentLayout() const {
    const TowersKeeper* keeper = Controller()->GetTowersKeeper();
    Layout layout(static_cast<size_t>(_rows * _columns), TowerTypes::None);
    for (int32_t row = 0; row < _rows; ++row) {
        for (int32_t column = 0; column < _columns; ++column) {
            const TowerController* t = keeper->GetTower({row, column});
            if (Exists(t)) layout[static_cast<size_t>(Index({row, column}))] = t->GetTowerType();
        }
    }
    return layout;
}

int32_t BotPlayer::LevelAt(const Layout& layout, Vec2Int cell) const {
    // A tower's level is one plus the upgrade towers around it, as the registry counts.
    int32_t level = 1;
    for (int32_t r = std::max(cell.x - 1, 0); r <= std::min(cell.x + 1, _rows - 1); ++r)
        for (int32_t c = std::max(cell.y - 1, 0); c <= std::min(cell.y + 1, _columns - 1); ++c)
            if ((r != cell.x || c != cell.y) &&
                layout[static_cast<size_t>(Index({r, c}))] == TowerTypes::Upgrade)
                ++level;
    return std::min(level, TowersHelper::MaxLevel());
}

std::vector<double> BotPlayer::RouteTotals(const Layout& layout) const {
    std::vector<double> totals(_routes.size() * TOTALS_PER_ROUTE, 0.0);
    for (int32_t row = 0; row < _rows; ++row) {
        for (int32_t column = 0; column < _columns; ++column) {
            const Vec2Int cell{row, column};
            const TowerTypes kind = layout[static_cast<size_t>(Index(cell))];
            if (IsShooting(kind)) AddTower(totals, kind, cell, LevelAt(layout, cell));
        }
    }
    return totals;
}

double BotPlayer::ValueOf(const std::vector<double>& totals) const {
    // Per route, how ready the towers are for the hardest strong enemy and the hardest queue of
    // the waves ahead that take it. A shortfall costs much more than a surplus earns, so the
    // weaker of the two, and the weaker route, bid highest; beyond what is needed square roots
    // keep more of the same worth a little less.
    double value = 0.0;
    for (size_t route = 0; route < _routes.size(); ++route) {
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

void BotPlayer::SetCell(Layout& layout, std::vector<double>& totals, Vec2Int cell, TowerTypes kind) const {
    const size_t i = static_cast<size_t>(Index(cell));
    const TowerTypes old = layout[i];
    if (old == kind) return;
    auto addShooter = [&](TowerTypes shooter, double sign) {
        if (IsShooting(shooter)) AddTower(totals, shooter, cell, sign * LevelAt(layout, cell));
    };
    // An upgrade tower coming or going changes the levels of the shooting towers around it.
    int32_t before[9] = {};
    const bool upgradeChanges = old == TowerTypes::Upgrade || kind == TowerTypes::Upgrade;
    auto forNeighbours = [&](auto&& visit) {
        int n = 0;
        for (int32_t r = cell.x - 1; r <= cell.x + 1; ++r)
            for (int32_t c = cell.y - 1; c <= cell.y + 1; ++c, ++n)
                if ((r != cell.x || c != cell.y) && r >= 0 && r < _rows && c >= 0 && c < _columns &&
                    IsShooting(layout[static_cast<size_t>(Index({r, c}))]))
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
            AddTower(totals, layout[static_cast<size_t>(Index(at))], at, change);
        });
    }
}

std::optional<BotPlayer::Option> BotPlayer::BestOption() const {
    GameController* controller = Controller();
    const TowersKeeper* keeper = controller->GetTowersKeeper();
    const int32_t gold = controller->GetGold();
    // The waves ahead, from the one under way.
    const int32_t current = std::max(controller->GetCurrentWave(), 1);
    const int32_t last = std::min(current + WAVES_AHEAD, static_cast<int32_t>(_waves.size()) - 1);
    _threatsAhead.assign(_routes.size(), {});
    _threatsNext.assign(_routes.size(), {});
    for (int32_t n = current; n <= last; ++n) {
        for (size_t route : _waveRoutes[static_cast<size_t>(n)]) {
            _threatsAhead[route].push_back(ThreatOf(_waves[static_cast<size_t>(n)]));
            if (n <= current + 1) _threatsNext[route].push_back(ThreatOf(_waves[static_cast<size_t>(n)]));
        }
    }
    Layout layout = CurrentLayout();
    std::vector<double> totals = RouteTotals(layout);
    const double now = ValueOf(totals);
    int32_t standingCount = 0;
    for (TowerTypes kind : layout) standingCount += kind != TowerTypes::None ? 1 : 0;
    const int32_t upgradePrice = Prices().GetPrice(TowerTypes::Upgrade, 1);

    std::optional<Option> best, bestAffordable;
    auto ratio = [](const Option& o) { return o.gain / static_cast<double>(std::max(o.cost, MIN_COST)); };
    auto consider = [&](const Option& o) {
        if (o.gain <= 1e-6) return;
        if (!best || ratio(o) > ratio(*best)) best = o;
        if (o.firstCost <= gold && (!bestAffordable || ratio(o) > ratio(*bestAffordable))) bestAffordable = o;
    };
    const std::vector<bool> freeCells = FreeBuildCells();
    auto isFree = [&](Vec2Int cell) {
        const size_t i = static_cast<size_t>(Index(cell));
        return layout[i] == TowerTypes::None && freeCells[i];
    };

    for (int32_t row = 0; row < _rows; ++row) {
        for (int32_t column = 0; column < _columns; ++column) {
            const Vec2Int cell{row, column};
            const size_t i = static_cast<size_t>(Index(cell));
            const TowerTypes standing = layout[i];
            const TowerController* tower = keeper->GetTower(cell);
            const bool free = freeCells[i];
            const bool replaceable =
                standing != TowerTypes::None && Exists(tower) && !_refusedCells.contains({row, column});
            if (!free && !replaceable) continue;
            // One tower on its own, or one in place of the standing one.
            for (int32_t k = 1; k <= _kindsOpened; ++k) {
                const auto kind = static_cast<TowerTypes>(k);
                if (kind == standing) continue;
                Option o{kind, cell, 0.0, Prices().GetPrice(kind, 1), 0, !free};
                if (o.replaces) o.cost -= Prices().GetSellPrice(standing, tower->GetLevel());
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
            if (!free || _kindsOpened < static_cast<int32_t>(TowerTypes::Upgrade)) continue;
            const std::vector<double> saved = totals;
            SetCell(layout, totals, cell, TowerTypes::Upgrade);
            std::vector<std::pair<Vec2Int, TowerTypes>> added;
            int32_t cost = upgradePrice;
            for (int step = 0; step < 8; ++step) {
                const double base = ValueOf(totals);
                std::optional<std::pair<Vec2Int, TowerTypes>> pick;
                double pickGain = 0.0;
                for (int32_t r = std::max(row - 1, 0); r <= std::min(row + 1, _rows - 1); ++r) {
                    for (int32_t c = std::max(column - 1, 0); c <= std::min(column + 1, _columns - 1); ++c) {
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
                cost += Prices().GetPrice(pick->second, 1);
                Option o{added.front().second,
                         added.front().first,
                         ValueOf(totals) - now,
                         cost,
                         Prices().GetPrice(added.front().second, 1),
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

// --- acting ----------------------------------------------------------------------------------------------

void BotPlayer::Tick(int frames) { _tick(frames); }

Vec2 BotPlayer::ScreenSize() const {
    const Screen& screen = _scene.Module<Screen>();
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

void BotPlayer::Click(Vec2 screen) { _input.Click(screen); }

void BotPlayer::Gesture(Vec2 from, const std::function<Vec2()>& target) { _input.Drag(from, target); }

std::optional<Vec2> BotPlayer::ScreenOf(Vec3 world) const { return _input.WorldToScreen(world); }

Vec3 BotPlayer::CellCentreOf(Vec2Int cell) const {
    const Vec2Int size = Controller()->GetLevelSize();
    return CellCentre(LevelPositionOf(size.x, size.y), cell);
}

bool BotPlayer::InSafeArea(Vec2 screen) const {
    const Vec2 size = ScreenSize();
    const CameraFraming* framing = _scene.FindObjectOfType<CameraFraming>();
    const MoveByDrag* pan = _scene.FindObjectOfType<MoveByDrag>();
    if (framing && pan && pan->HasBounds() && pan->GetBoundsBottomLeft() == pan->GetBoundsTopRight()) {
        // The level is shown whole and the camera cannot move: anywhere on the free part will do.
        const Rect free = framing->GetFreeRect();
        return free.Contains(screen);
    }
    return screen.x >= SAFE_LEFT * size.x && screen.x <= SAFE_RIGHT * size.x &&
           screen.y >= SAFE_BOTTOM * size.y && screen.y <= SAFE_TOP * size.y;
}

void BotPlayer::PanToShow(Vec3 world, Vec2 screen) {
    const Vec2 size = ScreenSize();
    for (int i = 0; i < MAX_SWIPES; ++i) {
        const std::optional<Vec2> now = ScreenOf(world);
        if (!now) return;
        if (InSafeArea(*now)) return;
        Vec2 delta = screen - *now;
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        if (length > MAX_SWIPE) delta = delta * (MAX_SWIPE / length);
        const Vec2 from = size * 0.5f - delta * 0.5f;
        Gesture(from, [&]() { return from + delta; });
        EnsureNothingSelected();
        const std::optional<Vec2> after = ScreenOf(world);
        if (!after || std::abs(after->x - now->x) + std::abs(after->y - now->y) < 1.0f)
            return;  // at the bounds
    }
}

void BotPlayer::EnsureNothingSelected() {
    GameController* controller = Controller();
    if (!controller || controller->IsLevelOver()) return;
    const TowerPlacement* towers = controller->GetTowerPlacement();
    TowerController* selected = towers ? towers->GetSelectedTower() : nullptr;
    if (!selected) return;
    // A second tap on the selected tower closes the selection.
    if (const std::optional<Vec2> p = ScreenOf(selected->GetPosition())) Click(*p);
}

void BotPlayer::SetFastSpeed() {
    for (int i = 0; i < GameController::MAX_SPEED_LEVEL && _scene.time().timeScale() < 4.0f; ++i) {
        const std::optional<Vec2> p = _input.ObjectScreenPoint(GameHudNames::SPEED_BUTTON);
        if (!p) return;
        Click(*p);
    }
}

bool BotPlayer::Build(TowerTypes kind, Vec2Int cell) {
    GameController* controller = Controller();
    const Vec2 size = ScreenSize();
    PanToShow(CellCentreOf(cell), {TARGET_X * size.x, TARGET_Y * size.y});
    EnsureNothingSelected();
    const std::optional<Vec2> button =
        _input.ObjectScreenPoint(GameHudNames::TowerButton(static_cast<int>(kind)));
    if (!button) return false;
    // A mouse drops the tower where it points.
    Gesture(*button, [&]() { return ScreenOf(CellCentreOf(cell)).value_or(*button); });
    controller = Controller();
    if (!controller) return false;
    const TowerController* built = controller->GetTowersKeeper()->GetTower(cell);
    if (Exists(built) && built->GetTowerType() == kind) {
        ++_result.towersBuilt;
        return true;
    }
    _refusedCells.insert({cell.x, cell.y});
    EnsureNothingSelected();
    return false;
}

bool BotPlayer::Sell(Vec2Int cell) {
    const Vec2 size = ScreenSize();
    PanToShow(CellCentreOf(cell), {TARGET_X * size.x, TARGET_Y * size.y});
    EnsureNothingSelected();
    // Tap the tower, then the sell button twice: the first press only arms it.
    const std::optional<Vec2> p = ScreenOf(CellCentreOf(cell));
    if (!p) return false;
    Click(*p);
    for (int press = 0; press < 2; ++press) {
        const std::optional<Vec2> sell = _input.ObjectScreenPoint(GameHudNames::SELL_BUTTON);
        if (!sell) break;
        Click(*sell);
    }
    GameController* controller = Controller();
    if (!controller) return false;
    EnsureNothingSelected();
    if (Exists(controller->GetTowersKeeper()->GetTower(cell))) {
        _refusedCells.insert({cell.x, cell.y});
        return false;
    }
    ++_result.towersSold;
    return true;
}

bool BotPlayer::Carry(const Option& option) {
    if (option.replaces && !Sell(option.cell)) return false;
    return Build(option.kind, option.cell);
}

void BotPlayer::CollectCrystals() {
    const Vec2 size = ScreenSize();
    auto onField = [&](const std::optional<Vec2>& p) {
        // Only where the field shows: the bars at the top and bottom would take the tap.
        return p && InSafeArea(*p);
    };
    for (DropItem* item : _scene.FindObjectsOfType<DropItem>()) {
        if (item->IsCollected()) continue;
        const Ref<DropItem> kept(item);
        std::optional<Vec2> p = ScreenOf(item->transform().position());
        // Crystals wait where they fell: one out of view is brought into it first.
        if (!onField(p)) {
            PanToShow(item->transform().position(), {TARGET_X * size.x, TARGET_Y * size.y});
            if (!kept) return;
            p = ScreenOf(item->transform().position());
            if (!onField(p)) continue;
        }
        Click(*p);
        ++_result.crystalsTaken;
        EnsureNothingSelected();
        return;  // the list changed
    }
}

double BotPlayer::DamageAhead(const EnemyController& enemy,
                              const std::vector<const TowerController*>& towers) const {
    const IMovePointsKeeper* route = enemy.GetMovePointsKeeper().get();
    if (!route || enemy.GetSpeed() <= 0.0f) return 0.0;
    // The move points still ahead, one per cell; each cell in a tower's square range is a cell's
    // walk under its fire.
    std::vector<Vec3> ahead;
    for (int32_t n = std::max(enemy.GetCurrentMovePointNumber(), 1);
         n <= Constants::MAX_LEVEL_MOVE_POINTS_COUNT; ++n) {
        ahead.push_back(route->GetMovePoint(n));
        if (route->IsLastMovePoint(n)) break;
    }
    double damage = 0.0;
    for (const TowerController* tower : towers) {
        const Vec3 at = tower->GetPosition();
        const float range = TowersHelper::GetRange(tower->GetTowerType(), 1);
        int32_t cells = 0;
        for (const Vec3& point : ahead)
            if (std::abs(point.x - at.x) <= range && std::abs(point.y - at.y) <= range) ++cells;
        damage += tower->GetLevel() * DamageRate(tower->GetTowerType()) * cells;
    }
    return STRIKE_REALISM * damage / enemy.GetSpeed();
}

void BotPlayer::CastLightning() {
    auto* abilities = _scene.FindObjectOfType<SpecialAbilitiesController>();
    if (!abilities || !abilities->IsMagicUnlocked() || abilities->GetLightningTimer() > 0.0f ||
        abilities->GetCrystals() < abilities->GetSkillPrice())
        return;
    const GameButton* button = abilities->GetLightningButton();
    if (!button || !button->IsInteractable()) return;
    // The strike is kept for the strong enemies, which cost lives by the handful, and for the one
    // among them that the towers ahead of it will not bring down. With crystals to spare it also
    // thins an ordinary queue at its leader, though never just before or during a strong wave:
    // the cooldown would keep it from them.
    GameController* controller = Controller();
    const int32_t wave = controller ? controller->GetCurrentWave() : 0;
    auto strongWave = [this](int32_t n) {
        return n >= 1 && static_cast<size_t>(n) < _waves.size() &&
               ThreatOf(_waves[static_cast<size_t>(n)]).lone;
    };
    const bool spare = abilities->GetCrystals() >= SPARE_STRIKES * abilities->GetSkillPrice() &&
                       !strongWave(wave) && !strongWave(wave + 1);
    // Crystals last from level to level: on the shorter levels they are saved for the long ones
    // unless this level itself is at stake.
    const bool longLevel = controller && controller->GetMaxWave() >= LONG_LEVEL_WAVES;
    const int32_t lives = controller ? controller->GetLives() : 0;
    std::vector<const TowerController*> towers = StandingTowers();
    std::erase_if(towers, [](const TowerController* t) { return !IsShooting(t->GetTowerType()); });
    auto target = [&]() -> GameObject* {
        int32_t strongCount = 0;
        for (GameObject* enemy : _scene.FindGameObjectsWithTag("Enemy"))
            if (const auto* walker = enemy->GetComponent<EnemyController>();
                walker && walker->IsAlive() && walker->GetDamage() > 1)
                ++strongCount;
        GameObject* best = nullptr;
        double bestShortfall = 0.0;
        float furthest = -1.0f;
        for (GameObject* enemy : _scene.FindGameObjectsWithTag("Enemy")) {
            const auto* walker = enemy->GetComponent<EnemyController>();
            if (!walker || !walker->IsAlive() || walker->IsLeaving()) continue;
            if (walker->GetDamage() > 1) {
                if (!longLevel && lives - walker->GetDamage() > LIVES_AT_STAKE) continue;
                const double share = strongCount > 1 ? GROUP_SHARE : 1.0;
                const double shortfall = walker->GetHealth() - share * DamageAhead(*walker, towers);
                if (shortfall > bestShortfall) {
                    bestShortfall = shortfall;
                    best = enemy;
                }
            } else if (spare && bestShortfall <= 0.0 && walker->GetPassedDistance() > furthest) {
                furthest = walker->GetPassedDistance();
                best = enemy;
            }
        }
        return best;
    };
    GameObject* first = target();
    if (!first) return;
    const Vec2 size = ScreenSize();
    PanToShow(first->transform().position(), {TARGET_X * size.x, TARGET_Y * size.y});
    first = target();
    if (!first) return;
    const std::optional<Vec2> aim = ScreenOf(first->transform().position());
    if (!aim || !InSafeArea(*aim)) return;
    const std::optional<Vec2> from = _input.ObjectScreenPoint(GameHudNames::LIGHTNING_BUTTON);
    if (!from) return;
    const int32_t before = abilities->GetCrystals();
    // Follow the one aimed at while the finger moves.
    const Ref<GameObject> aimed(first);
    Gesture(*from, [&]() {
        GameObject* followed = aimed.Get();
        if (!followed) return *aim;
        return ScreenOf(followed->transform().position()).value_or(*aim);
    });
    if (auto* after = _scene.FindObjectOfType<SpecialAbilitiesController>();
        after && after->GetCrystals() < before)
        ++_result.lightnings;
}

BotWaveRecord BotPlayer::DescribeWave(int32_t wave) const {
    BotWaveRecord record;
    record.wave = wave;
    GameController* controller = Controller();
    if (!controller) return record;
    record.goldAtStart = controller->GetGold();
    for (const TowerController* t : StandingTowers()) {
        const int32_t kind = static_cast<int32_t>(t->GetTowerType());
        if (kind >= 1 && kind <= 4) ++record.towers[kind - 1];
        if (IsShooting(t->GetTowerType())) record.shootingLevels += t->GetLevel();
    }
    if (wave >= 1 && static_cast<size_t>(wave) < _waves.size()) {
        const std::vector<double> totals = RouteTotals(CurrentLayout());
        const Threat threat = ThreatOf(_waves[static_cast<size_t>(wave)]);
        double worst = -1.0;
        for (size_t route : _waveRoutes[static_cast<size_t>(wave)]) {
            const double ready = Readiness(&totals[route * TOTALS_PER_ROUTE], threat);
            if (worst < 0.0 || ready < worst) worst = ready;
        }
        // The margins are taken back out: 1 means just enough on paper.
        record.readiness = std::max(worst, 0.0) * (threat.lone ? LONE_MARGIN : QUEUE_MARGIN);
    }
    return record;
}

// --- the game ----------------------------------------------------------------------------------------------

BotResult BotPlayer::Play() {
    GameController* controller = Controller();
    _result = BotResult{};
    _level = _scene.Module<GameSession>().selectedLevel;
    _result.level = _level;
    if (!controller) return _result;
    _kindsOpened = Constants::GetTowerOpened(_level);
    ReadRoads();
    _rows = controller->GetTowersKeeper()->Rows();
    _columns = controller->GetTowersKeeper()->Columns();
    const size_t cells = static_cast<size_t>(_rows * _columns);
    _cover.assign(_routes.size() * 4 * cells, 0.0);
    for (size_t route = 0; route < _routes.size(); ++route)
        for (int32_t k = 1; k <= 4; ++k)
            for (int32_t row = 0; row < _rows; ++row)
                for (int32_t column = 0; column < _columns; ++column)
                    _cover[route * 4 * cells + static_cast<size_t>(k - 1) * cells +
                           static_cast<size_t>(Index({row, column}))] =
                        Cover(static_cast<TowerTypes>(k), {row, column}, _routes[route]);
    PlanThreats();

    bool over = false;
    const int listener = _scene.Module<GameControllerEvents>().AddListener([&](const GameControllerEvent& e) {
        if (e.kind == GameControllerEvent::Kind::Win) {
            _result.won = true;
            _result.stars = e.value;
            over = true;
        } else if (e.kind == GameControllerEvent::Kind::Loss) {
            over = true;
        } else if (e.kind == GameControllerEvent::Kind::WaveStarted) {
            _result.waves.push_back(DescribeWave(e.value));
        } else if (e.kind == GameControllerEvent::Kind::EnemyGone && !_result.waves.empty()) {
            _result.waves.back().livesLost += e.value;
            for (GameObject* enemy : _scene.FindGameObjectsWithTag("Enemy")) {
                const auto* walker = enemy->GetComponent<EnemyController>();
                if (!walker || !walker->IsLeaving() || walker->GetMaxHealth() <= 0.0f) continue;
                _result.waves.back().healthLeft =
                    std::max(_result.waves.back().healthLeft,
                             static_cast<double>(walker->GetHealth() / walker->GetMaxHealth()));
            }
        }
    });

    if (!TutorialTemplateName(_level).empty()) {
        const double until = _scene.time().unscaledTime() + TUTORIAL_SECONDS;
        for (int i = 0; i < 100000 && _scene.time().unscaledTime() < until; ++i) Tick(1);
        Click(ScreenSize() * 0.5f);
    }
    bool speedSet = false;
    while (!over) {
        controller = Controller();
        if (!controller || controller->IsLevelOver()) break;
        if (_scene.time().time() > _gameSecondsLimit) break;
        // Spend while it buys something; the first wave waits for the first purchase anyway.
        for (std::optional<Option> o = BestOption(); o && !over; o = BestOption()) {
            if (!Carry(*o) && !over) continue;
            if (Controller() == nullptr) break;
        }
        if (!speedSet && !over && controller->IsFirstWaveScheduled()) {
            SetFastSpeed();
            speedSet = true;
        }
        if (!over) CollectCrystals();
        if (!over) CastLightning();
        if (!over) Tick(FRAMES_PER_LOOK);
    }
    _scene.Module<GameControllerEvents>().RemoveListener(listener);

    controller = Controller();
    _result.finished = over;
    if (controller) {
        _result.lives = controller->GetLives();
        _result.maxWave = controller->GetMaxWave();
        _result.gold = controller->GetGold();
        // A win comes when a wave would start beyond the last one: the count is then one past it.
        _result.wave = std::min(controller->GetCurrentWave(), std::max(_result.maxWave, 0));
    }
    _result.gameSeconds = _scene.time().time();
    return _result;
}

}  // namespace pellora
