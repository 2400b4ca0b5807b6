#pragma once

// Delayed and repeated calls, keyed by (owner, name). A timer never fires in the frame that
// scheduled it: a delay of 0 means "next frame". Timers of a destroyed owner are dropped.
// Callbacks may schedule and cancel timers freely: new timers wait for the next run, cancelled
// ones are skipped at once.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace pellora {

class Time;

enum class Clock { Game, Real };

class Timers {
public:
    void Schedule(ObjectHandle owner, std::string name, double delay, double repeat, Clock clock,
                  std::function<void()> fn, const Time& time);
    void Cancel(ObjectHandle owner);
    void Cancel(ObjectHandle owner, std::string_view name);
    bool IsScheduled(ObjectHandle owner, std::string_view name) const;
    // Fires every due timer, earliest first; repeating timers catch up on every period passed.
    void Run(const Time& time);
    // Real seconds until the next timer is due (0 when one is due now); game-time timers count only
    // while game time runs. Infinity when none would fire without the game going on. Lets a loop
    // that waits for input wake in time.
    double SecondsToNextDue(const Time& time) const;
    void Clear() {
        _entries.clear();
        _added.clear();
    }
    int Count() const;

private:
    struct Entry {
        ObjectHandle owner;
        std::string name;
        double due = 0.0;
        double repeat = 0.0;  // <= 0: fires once
        Clock clock = Clock::Game;
        std::function<void()> fn;
        int64_t createdFrame = 0;
        uint64_t sequence = 0;
        bool cancelled = false;
    };

    std::vector<Entry> _entries;
    std::vector<Entry> _added;  // scheduled while Run is firing
    bool _running = false;
    uint64_t _nextSequence = 0;
};

}  // namespace pellora
