#include "bot/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ui/GameHud.h"
#include "enemies/EnemyController.h"
#include "game/Constants.h"
#include "game/GameController.h"
#include "game/GameControllerEvents.h"
#include "grid/EditorGrid.h"
#include "grid/LevelAutoComplete.h"
#include "level/LevelReader.h"
#include "level/LevelRoutes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "platform/core/Transform.h"
#include "towers/DropItem.h"
#include "towers/SpecialAbilitiesController.h"
#include "towers/TowerController.h"
#include "towers/TowersHelper.h"
#include "towers/TowersKeeper.h"
#include "ui/GameButton.h"

namespace pellora {

namespace {

// --- tuning of the player ------------------------------------------------------------------------------

// Frames between two looks at the game: at the fast speed a quarter of a game second.
constexpr int FRAMES_PER_LOOK = 4;
// The overlay of the first levels takes a tap only after two seconds of real time.
constexpr double TUTORIAL_SECONDS = 2.2;
// Enemies of a queue a rocket's blast (three units) catches besides its target's share.
constexpr double ROCKET_SPLASH_FACTOR = 6.0;
// Road in range, in cells, beyond which a tower does no more to each enemy of a queue.
constexpr double COVER_CAP = 2.5;
// What each further cell of road in range is still worth: once the leaders die the ones behind
// them get the time.
constexpr double QUEUE_WEIGHT = 0.5;
// Weight of the damage one lone enemy takes on its whole walk (the strong slow one of every fifth
// wave, the three strong fast ones at the end) against the damage to queues.
constexpr double SINGLE_WEIGHT = 5.0;
// A cheaper choice is taken instead of saving for the best one when it is at least this good per gold.
constexpr double GOOD_ENOUGH = 0.75;
// Gold below which a choice counts as this dear when choices are compared per gold (a swap of
// towers can cost next to nothing).
constexpr int32_t MIN_COST = 20;
// A tower is sold for a better one only when the field gains this share of an average tower.
constexpr double REPLACE_MARGIN = 0.25;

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

// --- reading the field -----------------------------------------------------------------------------

void BotPlayer::ReadRoads() {
    _routes.clear();
    const LevelData data = LevelReader::ReadLevelText(Resources::LoadText(LevelReader::ResourceName(_level)),
                                                      LevelReader::ResourceName(_level));
    for (int32_t n = 1; n <= LevelData::PATHS_COUNT; ++n)
        if (!data.Path(n).empty()) _routes.push_back(data.Path(n));
}

bool BotPlayer::IsFreeBuildCell(Vec2Int cell) const {
    GameController* controller = Controller();
    const EditorGrid* grid = controller ? controller->GetGridController() : nullptr;
    const TowersKeeper* keeper = controller ? controller->GetTowersKeeper() : nullptr;
    if (!grid || !keeper) return false;
    if (!LevelAutoComplete::IsPlaceToBuild(grid->GetCell(cell))) return false;
    if (_refusedCells.contains({cell.x, cell.y})) return false;
    return !Exists(keeper->GetTower(cell));
}

double BotPlayer::CellWorth(TowerTypes kind, Vec2Int cell, const std::vector<Vec2Int>& route) const {
    // Enemies walk through cell centres; a square range r reaches the centres at most r away in
    // rows and in columns, and halfway into the next cell when r has a half.
    const float range = TowersHelper::GetRange(kind, 1);
    const int32_t whole = static_cast<int32_t>(std::floor(range));
    const bool half = range - static_cast<float>(whole) >= 0.5f;
    double covered = 0.0;
    for (Vec2Int road : route) {
        const int32_t d = std::max(std::abs(road.x - cell.x), std::abs(road.y - cell.y));
        if (d <= whole) covered += 1.0;
        else if (half && d == whole + 1) covered += 0.5;
    }
    if (covered <= 0.0) return 0.0;
    // A wave is a close queue of enemies, and a tower shoots the leader: each enemy is under fire
    // for about the gap to the next one whatever the stretch in range, so road beyond a few cells
    // adds little there. A lone strong enemy takes fire all the way through the range.
    const double queue = DamageRate(kind) * (std::min(covered, COVER_CAP) + QUEUE_WEIGHT * covered);
    const double lone = SingleDamageRate(kind) * covered;
    return queue + SINGLE_WEIGHT * lone;
}

double BotPlayer::SingleDamageRate(TowerTypes kind) {
    const float delay = TowersHelper::GetFireDelay(kind, 1);
    if (!IsShooting(kind) || delay <= 0.0f) return 0.0;
    return TowersHelper::GetDamage(kind, 1) / delay;
}

double BotPlayer::DamageRate(TowerTypes kind) {
    const float delay = TowersHelper::GetFireDelay(kind, 1);
    if (!IsShooting(kind) || delay <= 0.0f) return 0.0;
    const double rate = TowersHelper::GetDamage(kind, 1) / delay;
    return kind == TowerTypes::Rocket ? rate * ROCKET_SPLASH_FACTOR : rate;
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

double BotPlayer::Value(const Layout& layout) const {
    // Each route is walked by its own waves (or by all at once on some levels), so each has to be
    // held on its own: the square root of a route's worth lets a weak route outbid a strong one.
    std::vector<double> routes(_routes.size(), 0.0);
    const size_t cells = static_cast<size_t>(_rows * _columns);
    for (int32_t row = 0; row < _rows; ++row) {
        for (int32_t column = 0; column < _columns; ++column) {
            const TowerTypes kind = layout[static_cast<size_t>(Index({row, column}))];
            if (!IsShooting(kind)) continue;
            // A tower's level is one plus the upgrade towers around it, as the registry counts.
            int32_t level = 1;
            for (int32_t r = std::max(row - 1, 0); r <= std::min(row + 1, _rows - 1); ++r)
                for (int32_t c = std::max(column - 1, 0); c <= std::min(column + 1, _columns - 1); ++c)
                    if (layout[static_cast<size_t>(Index({r, c}))] == TowerTypes::Upgrade) ++level;
            level = std::min(level, TowersHelper::MaxLevel());
            const size_t at = (static_cast<size_t>(kind) - 1) * cells + static_cast<size_t>(Index({row, column}));
            for (size_t route = 0; route < routes.size(); ++route)
                routes[route] += level * _worth[route * 4 * cells + at];
        }
    }
    double value = 0.0;
    for (double worth : routes) value += std::sqrt(worth);
    return value;
}

std::optional<BotPlayer::Option> BotPlayer::BestOption() const {
    GameController* controller = Controller();
    const TowersKeeper* keeper = controller->GetTowersKeeper();
    const int32_t gold = controller->GetGold();
    Layout layout = CurrentLayout();
    const double now = Value(layout);
    int32_t standingCount = 0;
    for (TowerTypes kind : layout) standingCount += kind != TowerTypes::None ? 1 : 0;
    std::optional<Option> best, bestAffordable;
    auto ratio = [](const Option& o) { return o.gain / static_cast<double>(std::max(o.cost, MIN_COST)); };
    auto consider = [&](const Option& o) {
        if (o.gain <= 1e-6) return;
        if (!best || ratio(o) > ratio(*best)) best = o;
        if (o.cost <= gold && (!bestAffordable || ratio(o) > ratio(*bestAffordable))) bestAffordable = o;
    };
    for (int32_t row = 0; row < _rows; ++row) {
        for (int32_t column = 0; column < _columns; ++column) {
            const Vec2Int cell{row, column};
            const size_t i = static_cast<size_t>(Index(cell));
            const TowerTypes standing = layout[i];
            const TowerController* tower = keeper->GetTower(cell);
            const bool free = IsFreeBuildCell(cell);
            const bool replaceable = standing != TowerTypes::None && Exists(tower) &&
                                     !_refusedCells.contains({row, column});
            if (!free && !replaceable) continue;
            for (int32_t k = 1; k <= _kindsOpened; ++k) {
                const auto kind = static_cast<TowerTypes>(k);
                if (kind == standing) continue;
                Option o{kind, cell, 0.0, TowersHelper::GetPrice(kind, 1), !free};
                if (o.replaces) o.cost -= TowersHelper::GetSellPrice(standing, tower->GetLevel());
                layout[i] = kind;
                o.gain = Value(layout) - now;
                layout[i] = standing;
                // A sale is worth it only for a clear step up over an average tower.
                if (o.replaces && o.gain < REPLACE_MARGIN * now / std::max(1, standingCount)) continue;
                consider(o);
            }
        }
    }
    if (!best) return std::nullopt;
    if (best->cost <= gold) return best;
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

void BotPlayer::Click(Vec2 screen) {
    _input.Move(screen);
    _input.Press(screen);
    Tick(1);
    _input.Release(screen);
    Tick(1);
}

void BotPlayer::Gesture(Vec2 from, const std::function<Vec2()>& target) {
    constexpr int STEPS = 12;
    _input.Move(from);
    _input.Press(from);
    Tick(1);
    for (int step = 1; step <= STEPS; ++step) {
        const float f = static_cast<float>(step) / static_cast<float>(STEPS);
        _input.Move(from + (target() - from) * f);
        Tick(1);
    }
    const Vec2 to = target();
    _input.Move(to);
    _input.Release(to);
    Tick(1);
}

std::optional<Vec2> BotPlayer::ScreenOf(Vec3 world) const { return _input.WorldToScreen(world); }

Vec3 BotPlayer::CellCentreOf(Vec2Int cell) const {
    const Vec2Int size = Controller()->GetLevelSize();
    return CellCentre(LevelPositionOf(size.x, size.y), cell);
}

void BotPlayer::PanToShow(Vec3 world, Vec2 screen) {
    const Vec2 size = ScreenSize();
    for (int i = 0; i < MAX_SWIPES; ++i) {
        const std::optional<Vec2> now = ScreenOf(world);
        if (!now) return;
        if (now->x >= SAFE_LEFT * size.x && now->x <= SAFE_RIGHT * size.x && now->y >= SAFE_BOTTOM * size.y &&
            now->y <= SAFE_TOP * size.y)
            return;
        Vec2 delta = screen - *now;
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        if (length > MAX_SWIPE) delta = delta * (MAX_SWIPE / length);
        const Vec2 from = size * 0.5f - delta * 0.5f;
        Gesture(from, [&]() { return from + delta; });
        EnsureNothingSelected();
        const std::optional<Vec2> after = ScreenOf(world);
        if (!after || std::abs(after->x - now->x) + std::abs(after->y - now->y) < 1.0f) return;  // at the bounds
    }
}

void BotPlayer::EnsureNothingSelected() {
    GameController* controller = Controller();
    if (!controller || controller->IsLevelOver()) return;
    TowerController* selected = controller->GetSelectedTower();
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
    const std::optional<Vec2> button = _input.ObjectScreenPoint(GameHudNames::TowerButton(static_cast<int>(kind)));
    if (!button) return false;
    Gesture(*button, [&]() { return ScreenOf(CellCentreOf(cell) - Constants::FingerOffset).value_or(*button); });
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
    for (DropItem* item : _scene.FindObjectsOfType<DropItem>()) {
        if (item->IsCollected()) continue;
        const std::optional<Vec2> p = ScreenOf(item->transform().position());
        // Only where the field shows: the bars at the top and bottom would take the tap.
        if (!p || p->x < 0.05f * size.x || p->x > 0.95f * size.x || p->y < 0.2f * size.y || p->y > 0.85f * size.y)
            continue;
        Click(*p);
        ++_result.crystalsTaken;
        EnsureNothingSelected();
        return;  // the list changed
    }
}

void BotPlayer::CastLightningOnLeader() {
    auto* abilities = _scene.FindObjectOfType<SpecialAbilitiesController>();
    if (!abilities || !abilities->IsMagicUnlocked() || abilities->GetLightningTimer() > 0.0f ||
        abilities->GetCrystals() < abilities->GetSkillPrice())
        return;
    const GameButton* button = abilities->GetLightningButton();
    if (!button || !button->IsInteractable()) return;
    auto leader = [this]() -> GameObject* {
        GameObject* best = nullptr;
        float furthest = -1.0f;
        for (GameObject* enemy : _scene.FindGameObjectsWithTag("Enemy")) {
            const auto* walker = enemy->GetComponent<EnemyController>();
            if (!walker || !walker->IsAlive() || walker->IsLeaving()) continue;
            if (walker->GetPassedDistance() > furthest) {
                furthest = walker->GetPassedDistance();
                best = enemy;
            }
        }
        return best;
    };
    GameObject* first = leader();
    if (!first) return;
    const Vec2 size = ScreenSize();
    const std::optional<Vec2> aim = ScreenOf(first->transform().position() - Constants::FingerOffset);
    if (!aim || aim->x < SAFE_LEFT * size.x || aim->x > SAFE_RIGHT * size.x || aim->y < 0.2f * size.y ||
        aim->y > SAFE_TOP * size.y)
        return;
    const std::optional<Vec2> from = _input.ObjectScreenPoint(GameHudNames::LIGHTNING_BUTTON);
    if (!from) return;
    const int32_t before = abilities->GetCrystals();
    Gesture(*from, [&]() {
        GameObject* target = leader();
        if (!target) return *aim;
        return ScreenOf(target->transform().position() - Constants::FingerOffset).value_or(*aim);
    });
    if (auto* after = _scene.FindObjectOfType<SpecialAbilitiesController>(); after && after->GetCrystals() < before)
        ++_result.lightnings;
}

// --- the game ----------------------------------------------------------------------------------------------

BotResult BotPlayer::Play() {
    GameController* controller = Controller();
    _result = BotResult{};
    _level = GameController::SelectedLevel;
    _result.level = _level;
    if (!controller) return _result;
    _kindsOpened = Constants::GetTowerOpened(_level);
    ReadRoads();
    _rows = controller->GetTowersKeeper()->Rows();
    _columns = controller->GetTowersKeeper()->Columns();
    const size_t cells = static_cast<size_t>(_rows * _columns);
    _worth.assign(_routes.size() * 4 * cells, 0.0);
    for (size_t route = 0; route < _routes.size(); ++route)
        for (int32_t k = 1; k <= 4; ++k)
            for (int32_t row = 0; row < _rows; ++row)
                for (int32_t column = 0; column < _columns; ++column)
                    _worth[route * 4 * cells + static_cast<size_t>(k - 1) * cells + static_cast<size_t>(Index({row, column}))] =
                        CellWorth(static_cast<TowerTypes>(k), {row, column}, _routes[route]);

    bool over = false;
    const int listener = _scene.Module<GameControllerEvents>().AddListener([&](const GameControllerEvent& e) {
        if (e.kind == GameControllerEvent::Kind::Win) {
            _result.won = true;
            _result.stars = e.value;
            over = true;
        } else if (e.kind == GameControllerEvent::Kind::Loss) {
            over = true;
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
        if (!over) CastLightningOnLeader();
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
