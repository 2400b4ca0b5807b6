/*
 * Calls functions after a delay, once or repeatedly, on game time or real time. Schedule fills a
 * slot and lists it as new; Run admits new timers from earlier frames into one heap per clock,
 * then fires those that are due, earliest first. Heaps and owner lists hold slot indexes, not
 * pointers, because the slot vector may grow. Cancelling only marks an entry; its slot is freed
 * when Admit or Run comes across it.
 */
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
// A repeat of 0.00001 is raised to this, so half a second of clock time costs about 5000 firings,
// not 50000.
constexpr double MIN_REPEAT = 1e-4;

double Now(const Time& time, Clock clock) { return clock == Clock::Game ? time.time() : time.unscaledTime(); }

// std::push_heap keeps the largest on top: "later" is "larger".
struct Later {
    template <typename Q>
    bool operator()(const Q& a, const Q& b) const {
        // Of two timers due at 2.0, the one with sequence 3 fires before the one with sequence 5,
        // so equal times keep scheduling order.
        return a.due > b.due || (a.due == b.due && a.sequence > b.sequence);
    }
};

}  // namespace

uint32_t Timers::NewSlot() {
    if (!_freeSlots.empty()) {
        uint32_t slot = _freeSlots.back();
        _freeSlots.pop_back();
        return slot;
    }
    _slots.emplace_back();
    return static_cast<uint32_t>(_slots.size() - 1);
}

// A negative delay counts as 0, and a repeat of 0 or less means fire once. At game time 10.0,
// delay 0.5 with repeat 2 is due at 10.5, 12.5 and so on.
void Timers::Schedule(ObjectHandle owner, std::string name, double delay, double repeat, Clock clock,
                      std::function<void()> fn, const Time& time) {
    const uint32_t slot = NewSlot();
    Entry& e = _slots[slot];
    e.owner = owner;
    e.name = std::move(name);
    e.due = Now(time, clock) + std::max(0.0, delay);
    e.repeat = repeat > 0.0 ? std::max(repeat, MIN_REPEAT) : 0.0;
    e.clock = clock;
    e.fn = std::move(fn);
    e.createdFrame = time.frameCount();
    e.sequence = _nextSequence++;
    e.used = true;
    e.cancelled = false;
    e.queued = false;
    _byOwner[OwnerKey(owner)].push_back(slot);
    _new.push_back(slot);
    ++_live;
}

// The slot is not freed here, because a heap or the new list still holds its index. The early
// return keeps the live count from dropping twice.
void Timers::MarkCancelled(uint32_t slot) {
    Entry& e = _slots[slot];
    if (e.cancelled) return;
    e.cancelled = true;
    e.fn = nullptr;  // what it holds goes now, not when its turn in the queue comes
    --_live;
}

// Call only once no heap and no new list holds the slot: it may be handed out again at once, and a
// stale index would then reach a stranger's timer.
void Timers::FreeSlot(uint32_t slot) {
    Entry& e = _slots[slot];
    if (auto it = _byOwner.find(OwnerKey(e.owner)); it != _byOwner.end()) {
        std::erase(it->second, slot);
        if (it->second.empty()) _byOwner.erase(it);
    }
    if (!e.cancelled) --_live;
    e = Entry{};
    _freeSlots.push_back(slot);
}

void Timers::Cancel(ObjectHandle owner) {
    auto it = _byOwner.find(OwnerKey(owner));
    if (it == _byOwner.end()) return;
    for (uint32_t slot : it->second) MarkCancelled(slot);
}

void Timers::Cancel(ObjectHandle owner, std::string_view name) {
    auto it = _byOwner.find(OwnerKey(owner));
    if (it == _byOwner.end()) return;
    for (uint32_t slot : it->second)
        if (_slots[slot].name == name) MarkCancelled(slot);
}

bool Timers::IsScheduled(ObjectHandle owner, std::string_view name) const {
    auto it = _byOwner.find(OwnerKey(owner));
    if (it == _byOwner.end()) return false;
    for (uint32_t slot : it->second)
        if (!_slots[slot].cancelled && _slots[slot].name == name) return true;
    return false;
}

void Timers::Clear() {
    _slots.clear();
    _freeSlots.clear();
    _byOwner.clear();
    _new.clear();
    _gameQueue.clear();
    _realQueue.clear();
    _live = 0;
}

// In real seconds: a game timer 3 seconds ahead at time scale 2 counts as 1.5. Game timers are
// skipped while the scale is 0, overdue ones give 0, and with none left the result is infinity.
double Timers::SecondsToNextDue(const Time& time) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Entry& e : _slots) {
        if (!e.used || e.cancelled) continue;
        const double ahead = e.due - Now(time, e.clock);
        double seconds = ahead;
        if (e.clock == Clock::Game) {
            if (time.timeScale() <= 0.0f) continue;
            seconds = ahead / time.timeScale();
        }
        soonest = std::min(soonest, std::max(0.0, seconds));
    }
    return soonest;
}

// A timer made in the current frame stays in the new list, so a callback that schedules with zero
// delay cannot keep Run going. Entries held back are packed to the front in place.
void Timers::Admit(const Time& time) {
    size_t kept = 0;
    for (uint32_t slot : _new) {
        Entry& e = _slots[slot];
        if (e.cancelled) {
            FreeSlot(slot);
        } else if (e.createdFrame >= time.frameCount()) {
            _new[kept++] = slot;
        } else {
            e.queued = true;
            auto& queue = QueueOf(e.clock);
            queue.push_back({e.due, e.sequence, slot});
            std::push_heap(queue.begin(), queue.end(), Later{});
        }
    }
    _new.resize(kept);
}

void Timers::Run(const Time& time) {
    Admit(time);
    const double now[2] = {Now(time, Clock::Game), Now(time, Clock::Real)};
    // Timers still due when the limit is reached stay queued for the next Run.
    for (int firings = 0; firings < MAX_FIRINGS_PER_RUN;) {
        // The earliest timer on top of either queue that has come due. A cancelled one, or one whose
        // owner is gone, is taken out on the way.
        std::vector<Queued>* pick = nullptr;
        for (std::vector<Queued>* queue : {&_gameQueue, &_realQueue}) {
            while (!queue->empty()) {
                const Entry& top = _slots[queue->front().slot];
                if (!top.cancelled && HandleTable::IsAlive(top.owner)) break;
                const uint32_t slot = queue->front().slot;
                std::pop_heap(queue->begin(), queue->end(), Later{});
                queue->pop_back();
                FreeSlot(slot);
            }
            if (queue->empty()) continue;
            const Queued& top = queue->front();
            const double clockNow = now[queue == &_gameQueue ? 0 : 1];
            if (top.due > clockNow + TOLERANCE) continue;
            if (!pick || Later{}(pick->front(), top)) pick = queue;
        }
        if (!pick) break;
        ++firings;
        std::pop_heap(pick->begin(), pick->end(), Later{});
        const uint32_t slot = pick->back().slot;
        pick->pop_back();
        Entry& e = _slots[slot];
        // Copy the callback: firing may schedule more, which may move the slots.
        auto fn = e.fn;
        // Requeued before the call, so the callback can cancel its own timer. The period is added
        // to the due time, not to now: due 1.0, repeat 0.5 and clock 2.2 gives firings for 1.0,
        // 1.5 and 2.0, leaving 2.5.
        if (e.repeat > 0.0) {
            e.due += e.repeat;
            pick->push_back({e.due, e.sequence, slot});
            std::push_heap(pick->begin(), pick->end(), Later{});
        } else {
            // Freed before the call, so the callback can schedule the same name afresh.
            MarkCancelled(slot);
            FreeSlot(slot);
        }
        fn();
    }
}

}  // namespace pellora
