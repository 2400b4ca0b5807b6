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
//
// Its parts: BotField reads the field, BotPlanner plans, BotActions acts through the pointer;
// BotPlayer runs the looks at the game and keeps the record.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "bot/BotActions.h"
#include "bot/BotField.h"
#include "bot/BotPlanner.h"

namespace pellora {

class GameController;
class InputDriver;
class Scene;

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

// How far the level's starting crystal count could have been lower or higher with every decision
// the bot took on the count the same: each answer to "are there that many" holds while the count
// stays on its side of the threshold.
struct BotCrystalSlack {
    int32_t down = INT32_MAX;
    int32_t up = INT32_MAX;
    // Whether count reaches needed, noted.
    bool Enough(int32_t count, int32_t needed) {
        const int64_t margin = int64_t{count} - needed;
        if (margin >= 0)
            down = static_cast<int32_t>(std::min<int64_t>(down, margin));
        else
            up = static_cast<int32_t>(std::min<int64_t>(up, -margin - 1));
        return margin >= 0;
    }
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
    BotCrystalSlack crystalSlack;
    std::vector<BotWaveRecord> waves;
};

// The expert plans as described above; the beginner builds as a plain player would
// (BeginnerStyle.h) and neither sells, casts nor gathers crystals.
enum class BotStyle { Expert, Beginner };

class BotPlayer {
public:
    // Ticks that many frames of the session.
    using TickFunction = BotActions::TickFunction;

    // Game time after which a level that has not ended is given up (survival levels the bot
    // holds for very long).
    static constexpr double DEFAULT_GAME_SECONDS_LIMIT = 4.0 * 60.0 * 60.0;

    BotPlayer(Scene& scene, InputDriver& input, TickFunction tick);

    void SetGameSecondsLimit(double seconds) { _gameSecondsLimit = seconds; }
    void SetStyle(BotStyle style) { _style = style; }

    // Plays the level that the session has loaded, from its first frame to its end.
    BotResult Play();

private:
    GameController* Controller() const;
    std::optional<BotPlanner::Option> BestOption() const;
    bool Carry(const BotPlanner::Option& option);
    // Builds what the beginner style asks for while the gold lasts.
    void BuildAsBeginner();
    void CollectCrystals();
    void CastLightning();
    BotWaveRecord DescribeWave(int32_t wave) const;

    Scene& _scene;
    double _gameSecondsLimit = DEFAULT_GAME_SECONDS_LIMIT;
    BotStyle _style = BotStyle::Expert;
    BotField _field;
    BotPlanner _planner{_field};
    BotActions _actions;
    BotResult _result;
};

}  // namespace pellora
