/*
 * Hands out handles from one table of slots and tells whether a handle still names a live owner.
 * Released slots are reused, last freed first, and the generation tells their successive owners
 * apart.
 */
#include "platform/core/Object.h"

#include <vector>

namespace pellora {

namespace {

struct Slot {
    uint32_t generation = 1;
    bool used = false;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<uint32_t> free;
    int live = 0;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

ObjectHandle HandleTable::Acquire() {
    Table& t = TheTable();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].used = true;
    ++t.live;
    return {index, t.slots[index].generation};
}

void HandleTable::Release(ObjectHandle handle) {
    // A null or stale handle stops here, so no slot enters the free list twice.
    if (!IsAlive(handle)) return;
    Table& t = TheTable();
    Slot& s = t.slots[handle.index];
    s.used = false;
    // Slot 5 released at generation 1 is next handed out as {5, 2}; {5, 1} stays dead.
    ++s.generation;
    t.free.push_back(handle.index);
    --t.live;
}

bool HandleTable::IsAlive(ObjectHandle handle) {
    const Table& t = TheTable();
    return handle.index != 0 && handle.index < t.slots.size() && t.slots[handle.index].used &&
           t.slots[handle.index].generation == handle.generation;
}

int HandleTable::LiveCount() { return TheTable().live; }

}  // namespace pellora
