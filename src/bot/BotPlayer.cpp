/*
 * Runs one level as a loop of looks at the game: a look spends gold, in the expert style then goes
 * for a crystal and the lightning, and lets a few frames pass. Purchases and strikes are decided
 * on fresh snapshots, because pointer actions let frames run too. A listener on the game's events
 * fills the wave records and raises the flag that ends the loop; this can happen in the middle of
 * an action, so the flag is tested between steps. The field has to be read before the planner is
 * prepared, and both come before the first plan.
 */
#include "bot/BotPlayer.h"

#include <algorithm>
#include <optional>

#include "bot/BeginnerStyle.h"
#include "content/LevelSnapshot.h"
#include "content/ui/GameHud.h"
#include "enemies/EnemyController.h"
#include "game/GameController.h"
#include "level/LevelReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "towers/TowerPrices.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameControllerEvents.h"

namespace pellora {

namespace {

// Frames between two looks at the game: at the fast speed a quarter of a game second.
constexpr int FRAMES_PER_LOOK = 4;
// The overlay of the first levels takes a tap only after two seconds of real time.
constexpr double TUTORIAL_SECONDS = 2.2;

}  // namespace

// Members are built in the order the class declares them, so _field exists before the planner
// binds its reference to it and before the actions receive it; keep that order.
BotPlayer::BotPlayer(Scene& scene, InputDriver& input, TickFunction tick)
    : _scene(scene), _actions(scene, input, std::move(tick), _field) {}

GameController* BotPlayer::Controller() const { return _scene.FindObjectOfType<GameController>(); }

std::optional<BotPlanner::Option> BotPlayer::BestOption() const {
    return _planner.BestOption(ReadLevelSnapshot(_scene), _scene.SceneModule<TowerPrices>());
}

// False can also follow a sale that went through when the build after it fails. The sale stays
// counted, and the caller plans again from the field as it then stands.
bool BotPlayer::Carry(const BotPlanner::Option& option) {
    if (option.replaces) {
        if (!_actions.Sell(option.cell)) return false;
        ++_result.towersSold;
    }
    if (!_actions.Build(option.kind, option.cell)) return false;
    ++_result.towersBuilt;
    return true;
}

void BotPlayer::BuildAsBeginner() {
    // A failed build does not end the loop, so the number of cells bounds the attempts: a field of
    // 8 by 12 gives at most 96.
    for (int32_t attempt = 0; attempt < _field.Rows() * _field.Columns(); ++attempt) {
        GameController* controller = Controller();
        if (!controller || controller->IsLevelOver()) return;
        const LevelSnapshot level = ReadLevelSnapshot(_scene);
        BeginnerField field{_field.Rows(),        _field.Columns(),
                            _field.Routes(),      _field.FreeBuildCells(level),
                            _field.KindsOpened(), {0, 0, 0}};
        for (const TowerSnapshot& tower : level.towers) {
            const int32_t kind = static_cast<int32_t>(tower.type);
            if (kind >= 1 && kind <= 3) ++field.standing[static_cast<size_t>(kind - 1)];
        }
        const std::optional<BeginnerMove> move = NextBeginnerTower(field);
        // When the chosen tower costs more than the gold at hand, the bot waits for it and tries
        // no cheaper one; a price equal to the gold is paid.
        if (!move || _scene.SceneModule<TowerPrices>().GetPrice(move->kind, 1) > level.gold) return;
        if (_actions.Build(move->kind, move->cell)) ++_result.towersBuilt;
    }
}

void BotPlayer::CollectCrystals() {
    if (_actions.CollectCrystal()) ++_result.crystalsTaken;
}

void BotPlayer::CastLightning() {
    const LevelSnapshot level = ReadLevelSnapshot(_scene);
    if (!level.lightning) return;
    const LightningSnapshot& lightning = *level.lightning;
    // Enough stands last because it also notes the margin, which should count only when the
    // crystals decide. With 7 crystals and a price of 5, down becomes at most 2; with 3 crystals,
    // up becomes at most 1, as one more would still be too few.
    if (!lightning.unlocked || lightning.timer > 0.0f ||
        !_result.crystalSlack.Enough(level.crystals, lightning.price))
        return;
    if (!lightning.buttonReady) return;
    const BotPlanner::StrikeRule rule = _planner.StrikeRuleFor(level);
    // Called only for its note: the rule already depends on this threshold, so the slack has to
    // cover it as well.
    _result.crystalSlack.Enough(level.crystals, rule.spareFrom);
    const EnemySnapshot* first = BotPlanner::StrikeTarget(rule, level);
    if (!first) return;
    _actions.ShowForStrike(first->position);
    // The camera moved, and the enemies with the frames it took.
    const LevelSnapshot shown = ReadLevelSnapshot(_scene);
    // The target is chosen again from the new snapshot, under the rule fixed before the camera
    // moved; the earlier choice may no longer qualify.
    first = BotPlanner::StrikeTarget(rule, shown);
    if (!first) return;
    const int32_t before = level.crystals;
    if (!_actions.Strike(first->object)) return;
    // A strike counts only if the crystals are now fewer than before the camera moved, so a
    // gesture that spent nothing is left out.
    if (const LevelSnapshot after = ReadLevelSnapshot(_scene); after.lightning && after.crystals < before)
        ++_result.lightnings;
}

BotWaveRecord BotPlayer::DescribeWave(int32_t wave) const {
    BotWaveRecord record;
    record.wave = wave;
    const LevelSnapshot level = ReadLevelSnapshot(_scene);
    if (!level.running) return record;
    record.goldAtStart = level.gold;
    for (const TowerSnapshot& t : level.towers) {
        const int32_t kind = static_cast<int32_t>(t.type);
        if (kind >= 1 && kind <= 4) ++record.towers[kind - 1];
        if (IsShootingTower(t.type)) record.shootingLevels += t.level;
    }
    // WaveReadiness needs a wave that exists; for others the readiness stays 0.
    if (_field.HasWave(wave)) record.readiness = _planner.WaveReadiness(wave, level);
    return record;
}

// --- the game ----------------------------------------------------------------------------------------------

BotResult BotPlayer::Play() {
    _result = BotResult{};
    const bool running = _field.Read(_scene);
    _result.level = _field.Level();
    if (!running) return _result;
    _planner.Prepare();
    GameController* controller = nullptr;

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
            // Losses go to the newest record, so an enemy of wave 3 that gets through after wave 4
            // has started is charged to wave 4.
            _result.waves.back().livesLost += e.value;
            for (GameObject* enemy : _scene.FindGameObjectsWithTag("Enemy")) {
                const auto* walker = enemy->GetComponent<EnemyController>();
                if (!walker || !walker->IsLeaving() || walker->GetMaxHealth() <= 0.0f) continue;
                // Keeps the largest share: an enemy leaving with 30 of 120 health gives 0.25, and
                // a later one with 0.1 does not lower it.
                _result.waves.back().healthLeft =
                    std::max(_result.waves.back().healthLeft,
                             static_cast<double>(walker->GetHealth() / walker->GetMaxHealth()));
            }
        }
    });

    if (!TutorialTemplateName(_field.Level()).empty()) {
        const double until = _scene.time().unscaledTime() + TUTORIAL_SECONDS;
        // The cap on ticks ends the wait even if the unscaled clock does not advance.
        for (int i = 0; i < 100000 && _scene.time().unscaledTime() < until; ++i) _actions.Tick(1);
        _actions.Click(_actions.ScreenSize() * 0.5f);
    }
    bool speedSet = false;
    while (!over) {
        controller = Controller();
        if (!controller || controller->IsLevelOver()) break;
        if (_scene.time().time() > _gameSecondsLimit) break;
        // Spend while it buys something; the first wave waits for the first purchase anyway.
        if (_style == BotStyle::Beginner) {
            BuildAsBeginner();
        } else {
            // Planned anew after every step, since a purchase or sale changes both the gold and
            // the field.
            for (std::optional<BotPlanner::Option> o = BestOption(); o && !over; o = BestOption()) {
                if (!Carry(*o) && !over) continue;
                if (Controller() == nullptr) break;
            }
        }
        if (!speedSet && !over && controller->IsFirstWaveScheduled()) {
            _actions.SetFastSpeed();
            speedSet = true;
        }
        if (!over && _style == BotStyle::Expert) CollectCrystals();
        if (!over && _style == BotStyle::Expert) CastLightning();
        if (!over) _actions.Tick(FRAMES_PER_LOOK);
    }
    // The listener refers to the local flag, so it has to be gone before this function returns.
    _scene.Module<GameControllerEvents>().RemoveListener(listener);

    controller = Controller();
    // Stays false when the time limit broke the loop.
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
