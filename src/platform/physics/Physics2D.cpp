/*
 * Finds newly touching trigger pairs once per physics phase and tells the components on both
 * sides. Step builds world boxes from the registered colliders, sweeps them from left to right,
 * and confirms the survivors with the exact shape test. The pairs found replace _touching, and
 * those absent from the old set are reported. Colliders enter and leave through Add and Remove,
 * which their enabling and disabling call.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"

namespace pellora {

namespace {

// Both argument orders give one key: indices 7 and 3 become 3 in the high half and 7 in the low.
// Remove relies on this layout to find a collider's pairs.
uint64_t PairKey(const Collider2D* a, const Collider2D* b) {
    uint64_t x = a->handle().index, y = b->handle().index;
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

// One direction is enough: category 2 with mask 4 against category 4 with mask 0 passes, because
// the first wants the second.
bool Admits(const Collider2D* a, const Collider2D* b) {
    return (a->category & b->mask) != 0 || (b->category & a->mask) != 0;
}

}  // namespace

Physics2D::Physics2D(Scene& scene) : _scene(scene) {
    _systemId = scene.AddSystem(FramePhase::Physics, [this](Scene&) { Step(); });
}

// The registered step captures this, so it must leave the scene before the object goes.
Physics2D::~Physics2D() { _scene.RemoveSystem(_systemId); }

void Physics2D::Add(Collider2D* c) {
    if (std::find(_colliders.begin(), _colliders.end(), c) == _colliders.end()) _colliders.push_back(c);
}

void Physics2D::Remove(Collider2D* c) {
    std::erase(_colliders, c);
    // A switched-off collider is no longer touching anything: switching it on again reports anew.
    uint64_t idx = c->handle().index;
    std::erase_if(_touching,
                  [idx](uint64_t key) { return (key >> 32) == idx || (key & 0xFFFFFFFFu) == idx; });
}

std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 p, uint32_t mask) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : _colliders)
        if ((c->category & mask) && !c->IsDestroying() && c->OverlapPoint(p)) out.push_back(c);
    return out;
}

void Physics2D::Step() {
    struct Item {
        float left, right, bottom, top;
        Collider2D* c;
    };
    std::vector<Item> items;
    items.reserve(_colliders.size());
    for (Collider2D* c : _colliders) {
        // Non-triggers stay registered, so OverlapPoint can still find them; they just take no
        // part in the sweep.
        if (c->IsDestroying() || !c->isTrigger) continue;
        Vec2 centre = c->WorldCentre(), h = c->HalfExtents();
        items.push_back({centre.x - h.x, centre.x + h.x, centre.y - h.y, centre.y + h.y, c});
    }
    // The sweep needs ascending left edges; the handle index settles ties, so registration order
    // does not matter.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.left < b.left || (a.left == b.left && a.c->handle().index < b.c->handle().index);
    });

    std::unordered_set<uint64_t> now;
    _enterScratch.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        // Once a left edge lies past this right edge, so do all later ones. With a right edge of
        // 2.0, a left edge of 2.0 is still tested and 2.1 ends the loop.
        for (size_t j = i + 1; j < items.size() && items[j].left <= items[i].right; ++j) {
            const Item &a = items[i], &b = items[j];
            if (a.bottom > b.top || b.bottom > a.top) continue;
            if (a.c->gameObject().transform().IsChildOf(b.c->transform()) ||
                b.c->gameObject().transform().IsChildOf(a.c->transform()))
                continue;  // parts of one object do not trigger each other
            if (!Admits(a.c, b.c) || !a.c->Overlaps(*b.c)) continue;
            uint64_t key = PairKey(a.c, b.c);
            now.insert(key);
            if (!_touching.count(key)) _enterScratch.emplace_back(a.c, b.c);
        }
    }
    // Stored before the callbacks, so a Remove caused by one edits the new set and its erasure is
    // not overwritten.
    _touching = std::move(now);

    // Report in creation order of the pairs' objects, and only to colliders that are
    // still there: a callback may switch off or destroy the other side.
    auto order = [](const auto& pair) {
        uint64_t x = pair.first->gameObject().serial(), y = pair.second->gameObject().serial();
        return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
    };
    std::sort(_enterScratch.begin(), _enterScratch.end(),
              [&](const auto& p, const auto& q) { return order(p) < order(q); });
    // Walking a copy keeps the loop intact if a callback reaches Step again, which clears the
    // member.
    auto enters = _enterScratch;
    for (auto& [ra, rb] : enters) {
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = side == 0 ? ra.Get() : rb.Get();
            Collider2D* other = side == 0 ? rb.Get() : ra.Get();
            if (!self || !other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled()) continue;
            auto& comps = self->gameObject().components();
            // The size is read again on each turn, and indexing stays valid if a callback makes
            // the list grow.
            for (size_t k = 0; k < comps.size(); ++k) {
                Component* comp = comps[k].get();
                if (!comp->IsDestroying()) comp->OnTriggerEnter2D(*other);
            }
        }
    }
}

}  // namespace pellora
