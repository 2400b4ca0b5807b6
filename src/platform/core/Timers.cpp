#include "platform/core/Timers.h"

#include <algorithm>
#include <limits>

#include "platform/core/Time.h"

namespace pellora {

namespace {

// Game time is a sum of float steps; a due time that equals it up to rounding counts as reached.
constexpr double TOLERANCE = 1e-6;
// A repeating timer with a tiny period in a huge frame must not hang the game.
constexpr int MAX_FIRINGS_PER_RUN = 100000;
constexpr double MIN_REPEAT = 1e-4;

double Now(const Time& time, Clock clock) { return clock == Clock::Game ? time.time() : time.unscaledTime(); }

}  // namespace

void Timers::Schedule(ObjectHandle owner, std::string name, double delay, double repeat, Clock clock,
                      std::function<void()> fn, const Time& time) {
    Entry e;
    e.owner = owner;
    e.name = std::move(name);
    e.due = Now(time, clock) + std::max(0.0, delay);
    e.repeat = repeat > 0.0 ? std::max(repeat, MIN_REPEAT) : 0.0;
    e.clock = clock;
    e.fn = std::move(fn);
    e.createdFrame = time.frameCount();
    e.sequence = _nextSequence++;
    (_running ? _added : _entries).push_back(std::move(e));
}

void Timers::Cancel(ObjectHandle owner) {
    for (auto* list : {&_entries, &_added})
        for (auto& e : *list)
            if (e.owner == owner) e.cancelled = true;
}

void Timers::Cancel(ObjectHandle owner, std::string_view name) {
    for (auto* list : {&_entries, &_added})
        for (auto& e : *list)
            if (e.owner == owner && e.name == name) e.cancelled = true;
}

bool Timers::IsScheduled(ObjectHandle owner, std::string_view name) const {
    for (auto* list : {&_entries, &_added})
        for (auto& e : *list)
            if (!e.cancelled && e.owner == owner && e.name == name) return true;
    return false;
}

int Timers::Count() const {
    int n = 0;
    for (auto* list : {&_entries, &_added})
        for (auto& e : *list)
            if (!e.cancelled) ++n;
    return n;
}

double Timers::SecondsToNextDue(const Time& time) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (auto* list : {&_entries, &_added}) {
        for (const auto& e : *list) {
            if (e.cancelled) continue;
            const double ahead = e.due - Now(time, e.clock);
            double seconds = ahead;
            if (e.clock == Clock::Game) {
                if (time.timeScale() <= 0.0f) continue;
                seconds = ahead / time.timeScale();
            }
            soonest = std::min(soonest, std::max(0.0, seconds));
        }
    }
    return soonest;
}

void Timers::Run(const Time& time) {
    _running = true;
    for (int firings = 0; firings < MAX_FIRINGS_PER_RUN; ++firings) {
        // The earliest due timer that may fire now; ties go to the one scheduled first.
        Entry* next = nullptr;
        for (auto& e : _entries) {
            if (e.cancelled || e.createdFrame >= time.frameCount()) continue;
            if (!HandleTable::IsAlive(e.owner)) {
                e.cancelled = true;
                continue;
            }
            if (e.due > Now(time, e.clock) + TOLERANCE) continue;
            if (!next || e.due < next->due || (e.due == next->due && e.sequence < next->sequence)) next = &e;
        }
        if (!next) break;
        // Copy the callback: firing may append to _added but never reallocates _entries.
        auto fn = next->fn;
        if (next->repeat > 0.0) {
            next->due += next->repeat;
        } else {
            next->cancelled = true;
        }
        fn();
    }
    _running = false;
    std::erase_if(_entries, [](const Entry& e) { return e.cancelled; });
    for (auto& e : _added)
        if (!e.cancelled) _entries.push_back(std::move(e));
    _added.clear();
}

}  // namespace pellora
