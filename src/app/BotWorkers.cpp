#include "app/BotWorkers.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/BotCommand.h"
#include "app/HeadlessSession.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/TemporaryFolder.h"
#include "ui/SpecialAbilitiesController.h"

namespace pellora {

namespace {

const std::string CRYSTALS_KEY = "CrystalsCount";
// Levels are played ahead while the last level's game stood for at least this many starting counts.
constexpr int64_t AHEAD_SPREAD = 50;

int32_t CrystalsOf(const BotProgress& progress) {
    auto it = progress.find(CRYSTALS_KEY);
    return it == progress.end() ? 0 : std::max(0, it->second);
}

// --- one worker ------------------------------------------------------------------------------------

nlohmann::json RunToJson(const BotLevelRun& run) {
    return {{"level", run.level},
            {"lines", run.lines},
            {"start", run.start},
            {"end", run.end},
            {"startCrystals", run.startCrystals},
            {"sameFrom", run.sameFrom},
            {"sameTo", run.sameTo}};
}

std::optional<BotLevelRun> RunFromJson(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    try {
        BotLevelRun run;
        run.level = j.at("level").get<int32_t>();
        run.lines = j.at("lines").get<std::vector<std::string>>();
        for (const auto& [key, value] : j.at("start").items()) run.start[key] = value.get<int32_t>();
        for (const auto& [key, value] : j.at("end").items()) run.end[key] = value.get<int32_t>();
        run.startCrystals = j.at("startCrystals").get<int32_t>();
        run.sameFrom = j.at("sameFrom").get<int32_t>();
        run.sameTo = j.at("sameTo").get<int32_t>();
        run.ok = true;
        return run;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    size_t index = 0;      // into the run's levels
    bool exact = false;    // started from the real progress, not an expected one
    int32_t crystals = 0;  // the count it started from
    std::string received;
};

// Forks a worker that plays the level and writes its run as one JSON text to a pipe.
std::optional<Worker> StartWorker(size_t index, int32_t level, uint64_t seed, bool waves, BotStyle style,
                                  const BotProgress& start, bool exact, std::ostream& out,
                                  std::ostream& err) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    out.flush();
    err.flush();
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(fds[0]);
        int code = 1;
        {
            const BotLevelRun run = PlayBotLevelFrom(level, seed, waves, style, start);
            if (WriteAll(fds[1], RunToJson(run).dump())) code = 0;
        }
        close(fds[1]);
        // Nothing of the parent's (its folders, its streams) is torn down by the worker.
        _exit(code);
    }
    close(fds[1]);
    Worker w;
    w.pid = pid;
    w.fd = fds[0];
    w.index = index;
    w.exact = exact;
    w.crystals = CrystalsOf(start);
    return w;
}

void StopWorker(Worker& w) {
    if (w.fd >= 0) close(w.fd);
    w.fd = -1;
    if (w.pid > 0) {
        kill(w.pid, SIGKILL);
        waitpid(w.pid, nullptr, 0);
    }
    w.pid = -1;
}

// Reads what the worker has written; true once it has finished (and was reaped).
bool ReadFrom(Worker& w) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(w.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
        if (n > 0) {
            w.received.append(buffer, static_cast<size_t>(n));
            if (static_cast<size_t>(n) < sizeof buffer) return false;  // poll says when there is more
            continue;
        }
        close(w.fd);
        w.fd = -1;
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        w.pid = -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) w.received.clear();
        return true;
    }
}

}  // namespace

// --- a level from a progress -------------------------------------------------------------------------

BotLevelRun PlayBotLevelFrom(int32_t level, uint64_t seed, bool waves, BotStyle style,
                             const BotProgress& start) {
    BotLevelRun run;
    run.level = level;
    run.start = start;
    TemporaryFolder folder("pellora-bot");
    Prefs(folder.Path()).SetInts(start);
    // Without the crystals' own account of the game (the scene left the level), only the very
    // start it had stands.
    run.startCrystals = run.sameFrom = run.sameTo = CrystalsOf(start);
    auto inspect = [&run](HeadlessSession& session, const BotResult& result) {
        if (const auto* abilities = session.scene().FindObjectOfType<SpecialAbilitiesController>(true)) {
            // The game's own decisions on the count, and the bot's.
            run.startCrystals = abilities->GetStartCrystals();
            const BotCrystalSlack& slack = result.crystalSlack;
            run.sameFrom = static_cast<int32_t>(
                std::max<int64_t>(abilities->GetSameGameFrom(), int64_t{run.startCrystals} - slack.down));
            run.sameTo = static_cast<int32_t>(
                std::min<int64_t>(abilities->GetSameGameTo(), int64_t{run.startCrystals} + slack.up));
        }
        for (const auto& [key, value] : session.prefs().Values()) run.end[key] = value;
    };
    const auto began = std::chrono::steady_clock::now();
    const BotResult result = RunBotLevel(level, seed, folder.Path(), nullptr, style, inspect);
    const auto wall =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    if (waves)
        for (const BotWaveRecord& wave : result.waves) run.lines.push_back(BotWaveLine(level, wave));
    run.lines.push_back(BotResultLine(result, wall.count()));
    run.ok = true;
    return run;
}

bool BotRunFits(const BotLevelRun& run, const BotProgress& actual) {
    if (!run.ok) return false;
    const int32_t crystals = CrystalsOf(actual);
    return crystals == run.startCrystals || (crystals >= run.sameFrom && crystals <= run.sameTo);
}

BotProgress BotProgressAfter(const BotLevelRun& run, const BotProgress& actual) {
    // What the level changed, on top of the real start. Everything but the crystals only ever
    // grows (levels finished, stars, records), and the level was played from an earlier progress
    // than the real one, so the larger of the two is what the level would have left.
    BotProgress after = actual;
    for (const auto& [key, value] : run.end) {
        auto was = run.start.find(key);
        if (was != run.start.end() && was->second == value) continue;
        if (key == CRYSTALS_KEY) continue;
        auto it = after.find(key);
        after[key] = it == after.end() ? value : std::max(it->second, value);
    }
    const int32_t shift = CrystalsOf(actual) - run.startCrystals;
    if (auto it = run.end.find(CRYSTALS_KEY); it != run.end.end())
        after[CRYSTALS_KEY] = static_cast<int32_t>(int64_t{it->second} + shift);
    return after;
}

int AvailableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

// --- the run -------------------------------------------------------------------------------------------

BotWorkersReport RunBotWorkers(const std::vector<int32_t>& levels, uint64_t seed, bool waves, BotStyle style,
                               int jobs, const BotProgress& start,
                               const std::function<bool(const BotProgress&)>& keep, std::ostream& out,
                               std::ostream& err) {
    BotWorkersReport report;
    BotProgress progress = start;  // as it stands before levels[next]
    size_t next = 0;               // the first level whose lines are not yet out
    size_t started = 0;            // levels [0, started) have had a worker
    std::vector<std::optional<BotLevelRun>> runs(levels.size());
    std::vector<Worker> workers;
    // What the levels being played ahead are expected to change the count by: what the levels
    // already done changed it by, on average.
    int64_t shiftSum = 0, shiftCount = 0;
    int64_t lastSpread = INT32_MAX;  // of the starting counts the last level's game stood for
    auto expectedShift = [&] {
        return shiftCount == 0 ? 0
                               : static_cast<int32_t>(std::lround(static_cast<double>(shiftSum) /
                                                                  static_cast<double>(shiftCount)));
    };
    // Whether the level is being played from the count it really starts with (or, with
    // `exactOnly` false, from any count).
    auto running = [&](size_t index, bool exactOnly) {
        return std::any_of(workers.begin(), workers.end(), [&](const Worker& w) {
            return w.index == index && (!exactOnly || w.exact || w.crystals == CrystalsOf(progress));
        });
    };
    auto start_ = [&](size_t index, const BotProgress& from, bool exact) {
        std::optional<Worker> w =
            StartWorker(index, levels[index], seed, waves, style, from, exact, out, err);
        if (!w) return false;
        workers.push_back(std::move(*w));
        return true;
    };

    while (next < levels.size()) {
        // Out go the lines of every level, in order, whose game stands on the real progress.
        while (next < levels.size() && runs[next] && BotRunFits(*runs[next], progress)) {
            const BotLevelRun& run = *runs[next];
            for (const std::string& line : run.lines) out << line << '\n';
            out.flush();
            const BotProgress after = BotProgressAfter(run, progress);
            shiftSum += int64_t{CrystalsOf(after)} - CrystalsOf(progress);
            ++shiftCount;
            lastSpread = int64_t{run.sameTo} - run.sameFrom;
            progress = after;
            ++next;
            for (Worker& w : workers)  // anything still playing that level is not needed
                if (w.index < next) StopWorker(w);
            std::erase_if(workers, [](const Worker& w) { return w.pid < 0; });
            if (!keep(progress)) {
                // The next levels build on this one's progress: without it the run is not what was asked.
                report.failed = true;
                next = levels.size();
            }
        }
        if (next >= levels.size()) break;

        // Free workers: first the next level from the real progress, unless it is being played so
        // already; then levels further on from the progress expected for them.
        while (static_cast<int>(workers.size()) < jobs) {
            // (A level played ahead from another count may still stand, but a free worker plays it
            // from the real one meanwhile.)
            if (!running(next, true)) {
                if (runs[next] && !BotRunFits(*runs[next], progress)) ++report.replayed;
                runs[next].reset();
                if (!start_(next, progress, true)) break;
                started = std::max(started, next + 1);
                continue;
            }
            if (started >= levels.size()) break;
            // While the games hang on the exact count (the last one stood for a narrow range of
            // starting counts), a level played ahead would almost surely be played again: the
            // worker waits rather than take the processor from the level whose turn it is.
            if (lastSpread < AHEAD_SPREAD) break;
            BotProgress expected = progress;
            int64_t crystals = CrystalsOf(progress);
            for (size_t i = next; i < started; ++i) crystals += expectedShift();
            expected[CRYSTALS_KEY] = static_cast<int32_t>(std::clamp<int64_t>(crystals, 0, INT32_MAX));
            if (!start_(started, expected, false)) break;
            ++started;
        }
        if (workers.empty()) {
            err << "pellora3 bot: could not start a worker process\n";
            report.failed = true;
            break;
        }

        // Wait for a worker to finish.
        std::vector<pollfd> polls;
        polls.reserve(workers.size());
        for (const Worker& w : workers) polls.push_back({w.fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) {
            err << "pellora3 bot: waiting for the workers failed\n";
            report.failed = true;
            break;
        }
        for (size_t i = 0; i < workers.size(); ++i) {
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = workers[i];
            if (!ReadFrom(w)) continue;
            std::optional<BotLevelRun> run = RunFromJson(w.received);
            if (!run) {
                err << "pellora3 bot: the worker playing level " << levels[w.index] << " failed\n";
                if (w.exact) {
                    // Played from the real progress and still failed: the level is left out, as a
                    // level that cannot be played is, and the run goes on from the same progress.
                    report.failed = true;
                    runs[w.index] = BotLevelRun{};
                    runs[w.index]->ok = true;
                    runs[w.index]->startCrystals = CrystalsOf(progress);
                    runs[w.index]->sameFrom = 0;
                    runs[w.index]->sameTo = INT32_MAX;
                }
            } else if (!runs[w.index] || w.exact) {
                runs[w.index] = std::move(run);
            }
        }
        std::erase_if(workers, [](const Worker& w) { return w.pid < 0; });
    }
    for (Worker& w : workers) StopWorker(w);
    report.end = progress;
    return report;
}

}  // namespace pellora
