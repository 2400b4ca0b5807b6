/*
 * Plays a list of levels with the built-in player and prints the outcome as JSON lines.
 * RunBotCommand parses the options, settles the data folder, sets aside levels that fail their
 * check, and then either hands the rest to worker processes or plays them here one by one through
 * RunBotLevel. Both ways carry one progress from level to level in that folder, so the order of
 * the levels matters and a progress that was not saved ends the run. A UsageError from the parsing
 * is not caught here and reaches the caller.
 */
#include "app/BotCommand.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/ArgParse.h"
#include "app/BotWorkers.h"
#include "app/HeadlessSession.h"
#include "level/LevelChecker.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/TemporaryFolder.h"
#include "vocabulary/Constants.h"

namespace pellora {

namespace {

// Both ends are included, so "all" gives 100 + 20 = 120 levels. Single numbers are checked by
// ParseLevelArgument instead, so a change of the ranges has to be made in both places.
constexpr int32_t CAMPAIGN_FIRST = 1, CAMPAIGN_LAST = 100;
constexpr int32_t SURVIVAL_FIRST = 1001, SURVIVAL_LAST = 1020;
constexpr int32_t MAX_JOBS = 256;

void AddRange(std::vector<int32_t>& levels, int32_t first, int32_t last) {
    for (int32_t level = first; level <= last; ++level) levels.push_back(level);
}

}  // namespace

BotOptions ParseBotOptions(CommandArgs args) {
    BotOptions options;
    // The readers write into options by reference; they run inside Parse, before options is
    // returned.
    OptionParser()
        .Value("--data-dir", "DIR",
               [&](const std::string& v) {
                   options.dataDir = OptionParser::NotEmpty(v, "--data-dir", "a folder");
               })
        .Value("--seed", "N", [&](const std::string& v) { options.seed = ParseSeedArgument(v); })
        .Value("--jobs", "N",
               [&](const std::string& text) {
                   const std::optional<int32_t> jobs = ParseInt32(text);
                   // "0", "257", "many" and a number too big for 32 bits all end in the same
                   // message, the last two because ParseInt32 returns nothing.
                   if (!jobs || *jobs < 1 || *jobs > MAX_JOBS)
                       throw UsageError("--jobs needs a whole number from 1 to " + std::to_string(MAX_JOBS) +
                                        ", not '" + Printable(text) + "'");
                   options.jobs = *jobs;
               })
        .Flag("--waves", [&] { options.waves = true; })
        .Value("--player", "expert or beginner",
               [&](const std::string& player) {
                   if (player == "expert")
                       options.player = BotStyle::Expert;
                   else if (player == "beginner")
                       options.player = BotStyle::Beginner;
                   else
                       throw UsageError("--player is expert or beginner, not '" + Printable(player) + "'");
               })
        .Positional([&](const std::string& arg) {
            // Each word appends to the list and duplicates stay: "5 campaign 5" plays level 5,
            // then 1 to 100, then 5 again, 102 games in all.
            if (arg == "all") {
                AddRange(options.levels, CAMPAIGN_FIRST, CAMPAIGN_LAST);
                AddRange(options.levels, SURVIVAL_FIRST, SURVIVAL_LAST);
            } else if (arg == "campaign") {
                AddRange(options.levels, CAMPAIGN_FIRST, CAMPAIGN_LAST);
            } else if (arg == "survival") {
                AddRange(options.levels, SURVIVAL_FIRST, SURVIVAL_LAST);
            } else {
                options.levels.push_back(ParseLevelArgument(arg));
            }
        })
        .Parse(args);
    // Checked only after the whole line was read, so a mistake in an option is reported before a
    // missing level.
    if (options.levels.empty())
        throw UsageError("missing LEVEL (" + Constants::LevelRangesText() + "), all, campaign or survival");
    return options;
}

BotResult RunBotLevel(int32_t level, uint64_t seed, const std::filesystem::path& dataDir, bool* progressKept,
                      BotStyle player, const BotLevelInspector& inspect) {
    HeadlessSessionOptions options;
    options.level = level;
    options.dataDir = dataDir;
    options.seed = seed;
    HeadlessSession session(options);
    session.Start();
    // The bot holds no clock of its own here: it moves the game on by calling back into the
    // session, which therefore has to outlive it.
    BotPlayer bot(session.scene(), session.input(), [&session](int frames) { session.Tick(frames); });
    bot.SetStyle(player);
    BotResult result = bot.Play();
    // Asked after the play, when the level has had its chance to save. The inspector also runs
    // before the return, while the session still exists; it must not keep references to it.
    if (progressKept) *progressKept = session.prefs().IsSaved();
    if (inspect) inspect(session, result);
    return result;
}

std::string BotWaveLine(int32_t level, const BotWaveRecord& wave) {
    // An ordered_json writes its keys in the order they are assigned below, which fixes the layout
    // of the line; a plain json object would sort them by name.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["level"] = level;
    line["wave"] = wave.wave;
    line["gold"] = wave.goldAtStart;
    line["livesLost"] = wave.livesLost;
    line["towers"] = wave.towers;
    line["levels"] = wave.shootingLevels;
    // Rounded to two decimals: 0.8765 becomes 87.65, then 88, then 0.88.
    line["readiness"] = std::round(wave.readiness * 100.0) / 100.0;
    line["healthLeft"] = std::round(wave.healthLeft * 100.0) / 100.0;
    return line.dump();
}

std::string BotResultLine(const BotResult& r, int64_t wallMs) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["level"] = r.level;
    line["won"] = r.won;
    line["stars"] = r.stars;
    line["lives"] = r.lives;
    line["wave"] = r.wave;
    line["maxWave"] = r.maxWave;
    line["gold"] = r.gold;
    // Rounded to one decimal: 512.34 becomes 5123.4, then 5123, then 512.3.
    line["gameSeconds"] = std::round(r.gameSeconds * 10.0) / 10.0;
    line["wallMs"] = wallMs;
    return line.dump();
}

int RunBotCommand(CommandArgs args, CommandIo& io) {
    const BotOptions options = ParseBotOptions(args);
    // The levels of one run are played as one player would: with one progress, so the crystals
    // gathered on a level are there for the next.
    std::optional<TemporaryFolder> fresh;
    // The optional is declared outside this condition because the temporary folder has to last
    // until the command returns, through every level played in it.
    if (!options.dataDir) fresh.emplace("pellora-bot");
    const std::filesystem::path dataDir =
        options.dataDir ? std::filesystem::path(*options.dataDir) : fresh->Path();
    // Progress that cannot be kept at all (a FIFO or an unreadable file in its place) stops the
    // run before it starts; the store has said why, in one line.
    if (!Prefs(dataDir).CanSave()) return ExitCode::Failure;
    int code = ExitCode::Ok;
    // A level that cannot be played is reported, one line per problem, and the others still played.
    std::vector<int32_t> playable;
    for (int32_t level : options.levels) {
        const std::vector<std::string> problems = LevelChecker::CheckLevelToPlay(level);
        if (problems.empty()) {
            playable.push_back(level);
            continue;
        }
        for (const std::string& problem : problems) io.err << "pellora3 bot: " << OneLine(problem) << '\n';
        // The failure is only remembered: later levels that play well do not set the code back to
        // Ok.
        code = ExitCode::Failure;
    }
    // There is no use for more workers than levels: 16 cores and 3 playable levels give 3 jobs.
    // With one playable level or none the result is 1 or 0, and the loop at the end plays what
    // there is in this process.
    const int jobs =
        std::min<int>(options.jobs.value_or(AvailableCores()), static_cast<int>(playable.size()));
    if (jobs > 1) {
        // Workers play in temporary folders of their own, so during a parallel run this object
        // alone writes the progress to dataDir. It has to live until RunBotWorkers returns, as
        // keep refers to it.
        Prefs prefs(dataDir);
        const BotProgress start(prefs.Values().begin(), prefs.Values().end());
        // The progress is kept in the folder after every level, as when they are played here.
        auto keep = [&prefs](const BotProgress& progress) {
            prefs.SetInts(progress);
            return prefs.IsSaved();
        };
        const BotWorkersReport report = RunBotWorkers(playable, options.seed, options.waves, options.player,
                                                      jobs, start, keep, io.out, io.err);
        // A clean report leaves code alone, so a level refused by the check above still makes the
        // command fail. The report's end progress is not needed, since keep has already stored it.
        if (report.failed) code = ExitCode::Failure;
        return code;
    }
    for (int32_t level : playable) {
        // A steady clock, so that a change of the system time during a level cannot distort
        // wallMs.
        const auto start = std::chrono::steady_clock::now();
        bool kept = true;
        const BotResult result = RunBotLevel(level, options.seed, dataDir, &kept, options.player);
        const auto wall =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (options.waves)
            for (const BotWaveRecord& wave : result.waves) io.out << BotWaveLine(level, wave) << '\n';
        io.out << BotResultLine(result, wall.count()) << '\n';
        // Flushed after each level so that a reader on a pipe sees the result at once, and before
        // the check below, so that a level whose progress was not kept is still reported.
        io.out.flush();
        // The next levels build on this one's progress: without it the run is not what was asked.
        if (!kept) return ExitCode::Failure;
    }
    return code;
}

}  // namespace pellora
