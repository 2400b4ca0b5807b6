#pragma once

// Delayed and repeated calls, keyed by (owner, name). A timer never fires in the frame that
// scheduled it: a delay of 0 means "next frame". Timers of a destroyed owner are dropped.
// Callbacks may schedule and cancel timers freely: new timers wait for the next run, cancelled
// ones are skipped at once.
//
// Timers are kept by owner, so cancelling an owner's timers looks at those alone, and in a queue
// by due time per clock, so a run looks only at the timers that fire.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // Fires every due timer, earliest first (ties: the one scheduled first); repeating timers
    // catch up on every period passed.
    void Run(const Time& time);
    // Real seconds until the next timer is due (0 when one is due now); game-time timers count only
    // while game time runs. Infinity when none would fire without the game going on. Lets a loop
    // that waits for input wake in time.
    double SecondsToNextDue(const Time& time) const;
    void Clear();
    int Count() const { return _live; }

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
        bool used = false;  // the slot holds a timer (cancelled ones wait to be taken out)
        bool cancelled = false;
        bool queued = false;  // in a clock's queue; otherwise among the new ones
    };
    struct Queued {
        double due;
        uint64_t sequence;
        uint32_t slot;
    };

    static uint64_t OwnerKey(ObjectHandle owner) {
        return (static_cast<uint64_t>(owner.index) << 32) | owner.generation;
    }
    uint32_t NewSlot();
    void MarkCancelled(uint32_t slot);
    void FreeSlot(uint32_t slot);  // takes it off its owner's list too
    // Timers scheduled before this frame join their clock's queue.
    void Admit(const Time& time);
    std::vector<Queued>& QueueOf(Clock clock) { return clock == Clock::Game ? _gameQueue : _realQueue; }

    std::vector<Entry> _slots;
    std::vector<uint32_t> _freeSlots;
    std::unordered_map<uint64_t, std::vector<uint32_t>> _byOwner;  // live and cancelled-but-kept slots
    std::vector<uint32_t> _new;                                    // not yet in a queue
    std::vector<Queued> _gameQueue, _realQueue;                    // heaps, earliest on top
    int _live = 0;                                                 // not cancelled
    uint64_t _nextSequence = 0;
};

}  // namespace pellora
