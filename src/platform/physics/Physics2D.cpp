#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

namespace {

struct Box {
    float left, right, bottom, top;
    Collider2D* c;
};

Box BoxOf(Collider2D* c) {
    Vec2 centre = c->WorldCentre(), h = c->HalfExtents();
    return {centre.x - h.x, centre.x + h.x, centre.y - h.y, centre.y + h.y, c};
}

// The colliders of one category and mask.
struct Group {
    uint32_t category, mask;
    std::vector<Collider2D*> members;
    std::vector<Box> boxes;  // made when the group takes part
};

// A uniform grid of the boxes of one group: each box is listed in every cell it covers.
class Grid {
public:
    // Cells at most this many per box, so a few huge boxes do not make a huge grid.
    static constexpr float MAX_CELLS_PER_BOX = 4.0f;

    explicit Grid(const std::vector<Box>& boxes) : _boxes(boxes) {
        _left = _bottom = std::numeric_limits<float>::max();
        float right = std::numeric_limits<float>::lowest(), top = right, extent = 0.0f;
        for (const Box& b : boxes) {
            _left = std::min(_left, b.left);
            _bottom = std::min(_bottom, b.bottom);
            right = std::max(right, b.right);
            top = std::max(top, b.top);
            extent += std::max(b.right - b.left, b.top - b.bottom);
        }
        // Cells of about a box's size; more when the boxes are spread wide.
        _cell = std::max(extent / static_cast<float>(boxes.size()), 1e-3f);
        const float width = right - _left, height = top - _bottom;
        const float wanted = MAX_CELLS_PER_BOX * static_cast<float>(boxes.size());
        if ((width / _cell + 1.0f) * (height / _cell + 1.0f) > wanted)
            _cell = std::max(_cell, std::sqrt(width * height / wanted) + 1e-3f);
        _scale = 1.0f / _cell;
        _columns = CellX(right) + 1;
        _rows = CellY(top) + 1;
        // Counting sort into one array: first how many per cell, then the lists.
        _start.assign(static_cast<size_t>(_columns) * static_cast<size_t>(_rows) + 1, 0);
        ForEachCell(boxes, [&](size_t cell, uint32_t) { ++_start[cell + 1]; });
        for (size_t i = 1; i < _start.size(); ++i) _start[i] += _start[i - 1];
        _listed.resize(_start.back());
        std::vector<uint32_t> fill(_start.begin(), _start.end() - 1);
        ForEachCell(boxes, [&](size_t cell, uint32_t index) { _listed[fill[cell]++] = index; });
    }

    // Calls fn(index) once for every box of the grid whose box overlaps b.
    template <typename F>
    void Query(const Box& b, F fn) const {
        if (b.right < _left || b.top < _bottom) return;
        const int x0 = CellX(b.left), x1 = std::min(CellX(b.right), _columns - 1);
        const int y0 = CellY(b.bottom), y1 = std::min(CellY(b.top), _rows - 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const size_t cell =
                    static_cast<size_t>(y) * static_cast<size_t>(_columns) + static_cast<size_t>(x);
                for (uint32_t k = _start[cell]; k < _start[cell + 1]; ++k) {
                    const uint32_t index = _listed[k];
                    const Box& o = _boxes[index];
                    if (o.left > b.right || b.left > o.right || o.bottom > b.top || b.bottom > o.top)
                        continue;
                    // A pair that shares several cells is taken in the one holding the corner of its overlap.
                    if (std::max(CellX(o.left), x0) != x || std::max(CellY(o.bottom), y0) != y) continue;
                    fn(index);
                }
            }
        }
    }

private:
    static int Clamped(float cells) {
        constexpr float MOST = 1 << 30;
        return cells <= 0.0f ? 0 : cells >= MOST ? static_cast<int>(MOST) : static_cast<int>(cells);
    }
    int CellX(float x) const { return Clamped((x - _left) * _scale); }
    int CellY(float y) const { return Clamped((y - _bottom) * _scale); }

    template <typename F>
    void ForEachCell(const std::vector<Box>& boxes, F fn) const {
        for (uint32_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            const int x1 = std::min(CellX(b.right), _columns - 1), y1 = std::min(CellY(b.top), _rows - 1);
            for (int y = CellY(b.bottom); y <= y1; ++y)
                for (int x = CellX(b.left); x <= x1; ++x)
                    fn(static_cast<size_t>(y) * static_cast<size_t>(_columns) + static_cast<size_t>(x), i);
        }
    }

    const std::vector<Box>& _boxes;
    float _left, _bottom, _cell, _scale;
    int _columns = 0, _rows = 0;
    std::vector<uint32_t> _start;   // per cell, where its list begins in _listed; one more at the end
    std::vector<uint32_t> _listed;  // box indices, cell after cell
};

}  // namespace

void Physics2D::Step() {
    // Groups by category and mask, in order of first appearance.
    std::vector<Group> groups;
    for (Collider2D* c : _colliders) {
        if (c->IsDestroying() || !c->isTrigger) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [c](const Group& g) {
            return g.category == c->category && g.mask == c->mask;
        });
        if (it == groups.end()) {
            groups.push_back({c->category, c->mask, {}, {}});
            it = groups.end() - 1;
        }
        it->members.push_back(c);
    }
    auto admits = [](const Group& a, const Group& b) {
        return (a.category & b.mask) != 0 || (b.category & a.mask) != 0;
    };
    std::vector<std::pair<size_t, size_t>> meetings;
    for (size_t p = 0; p < groups.size(); ++p)
        for (size_t q = p; q < groups.size(); ++q)
            if (admits(groups[p], groups[q]) && (p != q || groups[p].members.size() > 1))
                meetings.emplace_back(p, q);
    std::vector<bool> boxed(groups.size(), false);
    for (auto [p, q] : meetings) {
        for (size_t g : {p, q}) {
            if (boxed[g]) continue;
            boxed[g] = true;
            groups[g].boxes.reserve(groups[g].members.size());
            for (Collider2D* c : groups[g].members) groups[g].boxes.push_back(BoxOf(c));
        }
    }

    struct Contact {
        uint64_t key;
        Collider2D *a, *b;
    };
    std::vector<Contact> now;
    _enterScratch.clear();
    auto consider = [&](const Box& first, const Box& second) {
        // The pair as the one further left and the other: the order in which the two hear of it.
        const bool swap = second.left < first.left ||
                          (second.left == first.left && second.c->handle().index < first.c->handle().index);
        Collider2D* a = swap ? second.c : first.c;
        Collider2D* b = swap ? first.c : second.c;
        if (a->gameObject().transform().IsChildOf(b->transform()) ||
            b->gameObject().transform().IsChildOf(a->transform()))
            return;  // parts of one object do not trigger each other
        if (!a->Overlaps(*b)) return;
        now.push_back({PairKey(a, b), a, b});
    };
    for (const auto& meeting : meetings) {
        // Named copies, not a structured binding: the lambda below captures them, which clang 14
        // refuses for bindings.
        const size_t p = meeting.first;
        const size_t q = meeting.second;
        // The smaller group goes into the grid; the larger looks into it.
        const bool flip = groups[p].boxes.size() > groups[q].boxes.size();
        const std::vector<Box>& gridded = groups[flip ? q : p].boxes;
        const std::vector<Box>& looking = groups[flip ? p : q].boxes;
        const Grid grid(gridded);
        for (uint32_t i = 0; i < looking.size(); ++i) {
            const Box& b = looking[i];
            grid.Query(b, [&](uint32_t k) {
                if (p == q && k <= i) return;  // within one group: each pair once, never with itself
                consider(gridded[k], b);
            });
        }
    }
    std::sort(now.begin(), now.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
    std::vector<uint64_t> touching;
    touching.reserve(now.size());
    for (const Contact& contact : now) {
        touching.push_back(contact.key);
        if (!std::binary_search(_touching.begin(), _touching.end(), contact.key))
            _enterScratch.emplace_back(contact.a, contact.b);
    }
    _touching = std::move(touching);
    // Report in creation order of the pairs' objects, and only to colliders that are
    // still there: a callback may switch off or destroy the other side.
    auto order = [](const auto& pair) {
        uint64_t x = pair.first->gameObject().serial(), y = pair.second->gameObject().serial();
        return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
    };
    // Ties (two colliders on one object) go by the colliders' handles.
    auto handles = [](const auto& pair) { return PairKey(pair.first.Get(), pair.second.Get()); };
    std::sort(_enterScratch.begin(), _enterScratch.end(), [&](const auto& p, const auto& q) {
        return order(p) < order(q) || (order(p) == order(q) && handles(p) < handles(q));
    });
    auto enters = _enterScratch;
    for (auto& [ra, rb] : enters) {
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = side == 0 ? ra.Get() : rb.Get();
            Collider2D* other = side == 0 ? rb.Get() : ra.Get();
            if (!self || !other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled()) continue;
            auto& comps = self->gameObject().components();
            for (size_t k = 0; k < comps.size(); ++k) {
                Component* comp = comps[k].get();
                if (!comp->IsDestroying()) comp->OnTriggerEnter2D(*other);
            }
        }
    }
}

}  // namespace pellora
