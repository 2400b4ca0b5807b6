#include "levelgen/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelChecker.h"
#include "vocabulary/Constants.h"

namespace pellora {

namespace {

// splitmix64: small, fast and the same on every platform, unlike the standard distributions.
// The shipped level files depend on every number it gives, so it must never change.
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}

    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo to hi, both included.
    int32_t Range(int32_t lo, int32_t hi) {
        return lo + static_cast<int32_t>(Next() % static_cast<uint64_t>(hi - lo + 1));
    }
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Next() % i]);
    }

private:
    uint64_t _state;
};

// Grid steps as (row, column): up, right, down, left.
constexpr std::array<Vec2Int, 4> STEPS = {Vec2Int{-1, 0}, Vec2Int{0, 1}, Vec2Int{1, 0}, Vec2Int{0, -1}};
int32_t TurnLeft(int32_t dir) { return (dir + 3) % 4; }
int32_t TurnRight(int32_t dir) { return (dir + 1) % 4; }

int32_t Manhattan(Vec2Int a, Vec2Int b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

constexpr int32_t NO_ROUTE = -1;
constexpr int32_t MARKER = -1;  // index of a start marker: enemies appear there, no route joins it

// Which cells the roads laid so far take, and by which route at which route cell.
class Board {
public:
    Board(int32_t width, int32_t height)
        : _width(width), _height(height), _route(Size(), NO_ROUTE), _index(Size(), MARKER) {}

    int32_t Width() const { return _width; }
    int32_t Height() const { return _height; }
    bool Inside(Vec2Int p) const { return p.x >= 0 && p.x < _height && p.y >= 0 && p.y < _width; }
    bool OnBorder(Vec2Int p) const {
        return Inside(p) && (p.x == 0 || p.y == 0 || p.x == _height - 1 || p.y == _width - 1);
    }
    // Roads keep off the outermost ring so that build cells fit on both sides of them.
    bool InRing(Vec2Int p) const { return p.x >= 1 && p.x <= _height - 2 && p.y >= 1 && p.y <= _width - 2; }
    bool Taken(Vec2Int p) const { return _route[At(p)] != NO_ROUTE; }
    int32_t RouteAt(Vec2Int p) const { return _route[At(p)]; }
    int32_t IndexAt(Vec2Int p) const { return _index[At(p)]; }
    void Take(Vec2Int p, int32_t route, int32_t index) {
        _route[At(p)] = route;
        _index[At(p)] = index;
    }
    size_t At(Vec2Int p) const {
        return static_cast<size_t>(p.x) * static_cast<size_t>(_width) + static_cast<size_t>(p.y);
    }
    size_t Size() const { return static_cast<size_t>(_width) * static_cast<size_t>(_height); }

private:
    int32_t _width;
    int32_t _height;
    std::vector<int32_t> _route;
    std::vector<int32_t> _index;
};

// A road being laid: the start marker first, then the route cells. Remembers where each of its
// cells is, so that the clearance test is a look at the nine cells around a candidate.
class Trail {
public:
    explicit Trail(const Board& board) : _board(board), _position(board.Size(), -1) {}

    const std::vector<Vec2Int>& Cells() const { return _cells; }
    Vec2Int Back() const { return _cells.back(); }
    size_t Size() const { return _cells.size(); }
    int32_t RouteLength() const { return static_cast<int32_t>(_cells.size()) - 1; }  // without the marker
    bool Has(Vec2Int p) const { return _position[_board.At(p)] >= 0; }

    void Push(Vec2Int p) {
        _position[_board.At(p)] = static_cast<int32_t>(_cells.size());
        _cells.push_back(p);
    }
    void Pop(size_t count = 1) {
        for (size_t k = 0; k < count; ++k) {
            _position[_board.At(_cells.back())] = -1;
            _cells.pop_back();
        }
    }

    // Whether the road may go on to p: p is free, and no road but the last two cells of this one
    // touches it, not even at a corner. So stretches of road always have ground between them.
    // `joining` lists cells of another road that may touch p (where this road meets it).
    bool Clear(Vec2Int p, const std::vector<Vec2Int>& joining = {}) const {
        if (!_board.Inside(p) || Has(p) || _board.Taken(p)) return false;
        const int32_t last = static_cast<int32_t>(_cells.size()) - 1;
        for (int32_t dr = -1; dr <= 1; ++dr) {
            for (int32_t dc = -1; dc <= 1; ++dc) {
                Vec2Int n{p.x + dr, p.y + dc};
                if (!_board.Inside(n)) continue;
                int32_t k = _position[_board.At(n)];
                if (k >= 0 && k < last - 1) return false;
                if (_board.Taken(n) && std::find(joining.begin(), joining.end(), n) == joining.end())
                    return false;
            }
        }
        return true;
    }

private:
    const Board& _board;
    std::vector<Vec2Int> _cells;
    std::vector<int32_t> _position;  // per board cell: index in _cells, -1 when not on this road
};

struct LaidRoute {
    Vec2Int start;
    std::vector<Vec2Int>
        cells;             // as the level file lists them: the cell after the start first, the end point last
    int32_t ownCells = 0;  // cells before it meets another road (all of them for route 1)
};

// Search for one road by depth-first growth in straight stretches, trying stretch lengths and
// bends in random order. A step budget keeps a hopeless start from taking long.
class RoadSearch {
public:
    RoadSearch(const Board& board, const LevelRecipe& recipe, const std::vector<LaidRoute>& laid, Rng& rng)
        : _board(board), _recipe(recipe), _laid(laid), _rng(rng), _trail(board) {}

    // Route 1: from the start marker to an end point, targetLength cells in all.
    std::optional<LaidRoute> MainRoute(Vec2Int start, int32_t inward, int32_t targetLength) {
        _joining = false;
        _target = targetLength;
        _maxLength = _recipe.routeMax;
        return Run(start, inward);
    }

    // A further route: from its own start marker until it meets a road already laid.
    std::optional<LaidRoute> JoiningRoute(Vec2Int start, int32_t inward) {
        _joining = true;
        _target = _recipe.sideRouteMin;
        _maxLength = std::min(_recipe.sideRouteMax, Constants::MAX_LEVEL_MOVE_POINTS_COUNT);
        return Run(start, inward);
    }

private:
    static constexpr int32_t STEP_BUDGET = 4000;

    const Board& _board;
    const LevelRecipe& _recipe;
    const std::vector<LaidRoute>& _laid;
    Rng& _rng;
    Trail _trail;
    bool _joining = false;
    int32_t _target = 0;
    int32_t _maxLength = 0;
    int32_t _steps = 0;
    std::optional<LaidRoute> _found;

    std::optional<LaidRoute> Run(Vec2Int start, int32_t inward) {
        _steps = 0;
        _found.reset();
        _trail.Push(start);
        Grow(inward, 0);
        _trail.Pop(_trail.Size());
        return _found;
    }

    bool Grow(int32_t dir, int32_t depth) {
        if (++_steps > STEP_BUDGET) return false;
        if (_trail.RouteLength() >= 1 && (_joining ? TryJoin(dir) : TryEnd(dir))) return true;
        if (_trail.RouteLength() >= _maxLength) return false;

        std::vector<int32_t> dirs;
        if (depth == 0) {
            dirs = {dir};
        } else {
            dirs = {TurnLeft(dir), TurnRight(dir)};
            _rng.Shuffle(dirs);
        }
        for (int32_t d : dirs) {
            // The longest straight stretch that fits; every shorter one fits too.
            const int32_t shortest = depth == 0 ? 1 : _recipe.straightMin;
            int32_t run = 0;
            while (run < _recipe.straightMax && _trail.RouteLength() + run < _maxLength) {
                Vec2Int next = _trail.Back() + STEPS[d];
                if (!_board.InRing(next) || !_trail.Clear(next)) break;
                _trail.Push(next);
                ++run;
            }
            _trail.Pop(static_cast<size_t>(run));
            std::vector<int32_t> lengths;
            for (int32_t length = shortest; length <= run; ++length) lengths.push_back(length);
            _rng.Shuffle(lengths);
            for (int32_t length : lengths) {
                for (int32_t k = 0; k < length; ++k) _trail.Push(_trail.Back() + STEPS[d]);
                if (Grow(d, depth + 1)) return true;
                _trail.Pop(static_cast<size_t>(length));
                if (_steps > STEP_BUDGET) return false;
            }
        }
        return false;
    }

    bool FarEnoughFromStarts(Vec2Int p) const {
        if (Manhattan(p, _trail.Cells().front()) < 6) return false;
        for (const LaidRoute& route : _laid)
            if (Manhattan(p, route.start) < 4) return false;
        return true;
    }

    LaidRoute Current() const {
        LaidRoute route;
        route.start = _trail.Cells().front();
        route.cells.assign(_trail.Cells().begin() + 1, _trail.Cells().end());
        route.ownCells = static_cast<int32_t>(route.cells.size());
        return route;
    }

    bool TryEnd(int32_t dir) {
        const int32_t length = _trail.RouteLength();
        if (_recipe.endOnBorder) {
            if (length + 1 < _target || length + 1 > _maxLength) return false;
            for (int32_t d : {dir, TurnLeft(dir), TurnRight(dir)}) {
                Vec2Int end = _trail.Back() + STEPS[d];
                if (!_board.OnBorder(end) || !_trail.Clear(end) || !FarEnoughFromStarts(end)) continue;
                _trail.Push(end);
                _found = Current();
                _trail.Pop();
                return true;
            }
            return false;
        }
        if (length < _target || length > _maxLength || !FarEnoughFromStarts(_trail.Back())) return false;
        _found = Current();
        return true;
    }

    // One more cell, next to a cell of a laid road, and the route follows that road to the end.
    bool TryJoin(int32_t dir) {
        const int32_t own = _trail.RouteLength() + 1;
        if (own < _target) return false;
        for (int32_t d : {dir, TurnLeft(dir), TurnRight(dir)}) {
            Vec2Int link = _trail.Back() + STEPS[d];
            if (!_board.InRing(link)) continue;
            for (int32_t e = 0; e < 4; ++e) {
                Vec2Int meet = link + STEPS[e];
                if (!_board.Inside(meet) || !_board.Taken(meet)) continue;
                int32_t route = _board.RouteAt(meet);
                int32_t index = _board.IndexAt(meet);
                if (index == MARKER) continue;
                const auto& cells = _laid[static_cast<size_t>(route)].cells;
                const int32_t count = static_cast<int32_t>(cells.size());
                // Not onto the first cells of a road (too close to its start) nor onto the end point.
                if (index < 2 || index > count - 2) continue;
                if (own + (count - index) > Constants::MAX_LEVEL_MOVE_POINTS_COUNT ||
                    own + (count - index) < _recipe.sideRouteTotalMin)
                    continue;
                // The link touches the road it meets only around the meeting cell.
                std::vector<Vec2Int> joining = {cells[static_cast<size_t>(index - 1)], meet,
                                                cells[static_cast<size_t>(index + 1)]};
                if (!_trail.Clear(link, joining)) continue;
                bool sideContact = false;
                for (int32_t f = 0; f < 4; ++f) {
                    Vec2Int n = link + STEPS[f];
                    sideContact = sideContact || (n != meet && _board.Inside(n) && _board.Taken(n));
                }
                if (sideContact) continue;
                LaidRoute found = Current();
                found.cells.push_back(link);
                found.ownCells = static_cast<int32_t>(found.cells.size());
                found.cells.insert(found.cells.end(), cells.begin() + index, cells.end());
                _found = std::move(found);
                return true;
            }
        }
        return false;
    }
};

struct Layout {
    std::vector<LaidRoute> routes;
};

// A start marker on the edge of the field, away from the corners, and the way into the field.
std::pair<Vec2Int, int32_t> RandomStart(const Board& board, Rng& rng) {
    int32_t side = rng.Range(0, 3);  // the edge the enemies come in from: top, right, bottom, left
    int32_t w = board.Width();
    int32_t h = board.Height();
    switch (side) {
        case 0:
            return {{0, rng.Range(2, w - 3)}, 2};
        case 1:
            return {{rng.Range(2, h - 3), w - 1}, 3};
        case 2:
            return {{h - 1, rng.Range(2, w - 3)}, 0};
        default:
            return {{rng.Range(2, h - 3), 0}, 1};
    }
}

// Share of the field within reach of a Laser (three cells) of some road: roads spread over the
// whole field score high, roads bunched in one corner low.
double Reach(const Board& board, const std::vector<const LaidRoute*>& routes) {
    std::vector<bool> reached(board.Size(), false);
    auto mark = [&](Vec2Int p) {
        for (int32_t dr = -3; dr <= 3; ++dr)
            for (int32_t dc = -3; dc <= 3; ++dc) {
                Vec2Int n{p.x + dr, p.y + dc};
                if (board.Inside(n)) reached[board.At(n)] = true;
            }
    };
    for (const LaidRoute* route : routes) {
        mark(route->start);
        for (Vec2Int p : route->cells) mark(p);
    }
    return static_cast<double>(std::count(reached.begin(), reached.end(), true)) /
           static_cast<double>(board.Size());
}

// Route 1 should reach across the field and offer places where one tower covers four road
// cells or more (inside bends, between two stretches).
double MainRouteScore(const Board& board, const LaidRoute& route) {
    std::vector<int32_t> near(board.Size(), 0);
    std::vector<bool> road(board.Size(), false);
    auto mark = [&](Vec2Int p) {
        road[board.At(p)] = true;
        for (int32_t dr = -1; dr <= 1; ++dr)
            for (int32_t dc = -1; dc <= 1; ++dc) {
                Vec2Int n{p.x + dr, p.y + dc};
                if (board.Inside(n)) ++near[board.At(n)];
            }
    };
    mark(route.start);
    for (Vec2Int p : route.cells) mark(p);
    int32_t hot = 0;
    for (size_t i = 0; i < board.Size(); ++i) hot += !road[i] && near[i] >= 4;
    return 10.0 * Reach(board, {&route}) + 0.1 * hot;
}

// How much road the best places beside route 1 reach: the road cells within three cells (the
// long-range tower) of each of the twenty best ground cells, added up.
double CompactRouteScore(const Board& board, const LaidRoute& route) {
    constexpr int32_t REACH = 3;
    constexpr size_t BEST_PLACES = 20;
    std::vector<bool> road(board.Size(), false);
    road[board.At(route.start)] = true;
    for (Vec2Int p : route.cells) road[board.At(p)] = true;
    std::vector<int32_t> near(board.Size(), 0);
    for (Vec2Int p : route.cells)
        for (int32_t dr = -REACH; dr <= REACH; ++dr)
            for (int32_t dc = -REACH; dc <= REACH; ++dc) {
                Vec2Int n{p.x + dr, p.y + dc};
                if (board.Inside(n) && !road[board.At(n)]) ++near[board.At(n)];
            }
    std::sort(near.begin(), near.end(), std::greater<>());
    int32_t total = 0;
    for (size_t i = 0; i < std::min(BEST_PLACES, near.size()); ++i) total += near[i];
    return static_cast<double>(total);
}

void Lay(Board& board, const LaidRoute& route, int32_t number) {
    board.Take(route.start, number, MARKER);
    for (int32_t k = 0; k < route.ownCells; ++k) board.Take(route.cells[static_cast<size_t>(k)], number, k);
}

std::optional<Layout> LayRoads(const LevelRecipe& recipe, Board& board, Rng& rng) {
    Layout layout;
    // Route 1: the best of a few that fit.
    std::optional<LaidRoute> best;
    double bestScore = -1.0;
    const int32_t wanted = recipe.compactRoad ? 30 : 10;
    for (int32_t attempt = 0, found = 0; attempt < 6 * wanted && found < wanted; ++attempt) {
        auto [start, inward] = RandomStart(board, rng);
        RoadSearch search(board, recipe, layout.routes, rng);
        auto route = search.MainRoute(start, inward, rng.Range(recipe.routeMin, recipe.routeMax));
        if (!route) continue;
        ++found;
        double score = recipe.compactRoad ? CompactRouteScore(board, *route) : MainRouteScore(board, *route);
        if (score > bestScore) {
            bestScore = score;
            best = std::move(route);
        }
    }
    if (!best) return std::nullopt;
    layout.routes.push_back(*best);
    Lay(board, *best, 0);
    // The end point belongs to no joinable stretch.
    board.Take(best->cells.back(), 0, MARKER);

    for (int32_t number = 1; number < recipe.startPoints; ++number) {
        std::optional<LaidRoute> chosen;
        double chosenScore = 0.0;
        for (int32_t attempt = 0, found = 0; attempt < 60 && found < 4; ++attempt) {
            auto [start, inward] = RandomStart(board, rng);
            // The marker stands clear of every road, like any road cell.
            Trail probe(board);
            if (!probe.Clear(start) || !probe.Clear(start + STEPS[inward])) continue;
            bool crowded = false;
            for (const LaidRoute& other : layout.routes)
                crowded =
                    crowded || Manhattan(other.start, start) < 5 || Manhattan(best->cells.back(), start) < 5;
            if (crowded) continue;
            RoadSearch search(board, recipe, layout.routes, rng);
            auto route = search.JoiningRoute(start, inward);
            if (!route) continue;
            ++found;
            // The route that brings the most of the field within reach, and the longer one of two alike.
            std::vector<const LaidRoute*> all;
            for (const LaidRoute& laid : layout.routes) all.push_back(&laid);
            all.push_back(&*route);
            double score = 10.0 * Reach(board, all) + 0.1 * route->ownCells;
            // Or the one that shares the most of route 1's walk.
            if (recipe.joinEarly)
                score = static_cast<double>(route->cells.size()) - static_cast<double>(route->ownCells) +
                        0.1 * score;
            if (!chosen || score > chosenScore) {
                chosenScore = score;
                chosen = std::move(route);
            }
        }
        if (!chosen) return std::nullopt;
        layout.routes.push_back(*chosen);
        Lay(board, *chosen, number);
    }
    return layout;
}

// ---- build cells, towers, decorations ----

constexpr int32_t GROUND = static_cast<int32_t>(BlockType::PlaceToBuild);
constexpr int32_t EMPTY = static_cast<int32_t>(BlockType::None);

class Furnisher {
public:
    Furnisher(const LevelRecipe& recipe, const Layout& layout, Rng& rng)
        : _recipe(recipe),
          _layout(layout),
          _rng(rng),
          _board(recipe.width, recipe.height),
          _level(recipe.width, recipe.height) {
        for (auto& row : _level.field) std::fill(row.cells.begin(), row.cells.end(), GROUND);
        _walked.assign(_board.Size(), false);
        for (size_t j = 0; j < layout.routes.size(); ++j) {
            const LaidRoute& route = layout.routes[j];
            Set(route.start, static_cast<int32_t>(BlockType::StartPoint1) + static_cast<int32_t>(j));
            _walked[_board.At(route.start)] = true;
            for (Vec2Int p : route.cells) {
                if (Code(p) == GROUND) Set(p, static_cast<int32_t>(BlockType::Road));
                _walked[_board.At(p)] = true;
            }
            _level.Path(static_cast<int32_t>(j) + 1) = route.cells;
        }
        Set(layout.routes.front().cells.back(), static_cast<int32_t>(BlockType::EndPoint));
    }

    LevelData Furnish() {
        ChooseBareStretches();
        PlaceBuildCells();
        PlaceTowers();
        PlaceDecorations();
        return std::move(_level);
    }

    int32_t BuildCellsPlaced() const { return _placed; }

private:
    const LevelRecipe& _recipe;
    const Layout& _layout;
    Rng& _rng;
    Board _board;  // only for the geometry
    LevelData _level;
    std::vector<bool> _walked;
    std::vector<bool> _bare;  // road cells no build cell may reach with the short-range tower
    int32_t _placed = 0;

    int32_t Code(Vec2Int p) const { return _level.field[p.x].cells[p.y]; }
    void Set(Vec2Int p, int32_t code) { _level.field[p.x].cells[p.y] = code; }

    // Walked cells (start markers included) in the 3 x 3 block around p: what a Simple tower on
    // p reaches.
    int32_t Cover(Vec2Int p) const {
        int32_t cover = 0;
        ForAround(p, 1, [&](Vec2Int n) { cover += _walked[_board.At(n)]; });
        return cover;
    }
    bool NearBare(Vec2Int p) const {
        bool near = false;
        ForAround(p, 1, [&](Vec2Int n) { near = near || _bare[_board.At(n)]; });
        return near;
    }
    bool NearRoad(Vec2Int p, int32_t radius) const {
        bool near = false;
        ForAround(p, radius, [&](Vec2Int n) { near = near || _walked[_board.At(n)]; });
        return near;
    }
    template <typename F>
    void ForAround(Vec2Int p, int32_t radius, F&& f) const {
        for (int32_t dr = -radius; dr <= radius; ++dr)
            for (int32_t dc = -radius; dc <= radius; ++dc) {
                Vec2Int n{p.x + dr, p.y + dc};
                if (_board.Inside(n)) f(n);
            }
    }

    bool Buildable(Vec2Int p) const { return Code(p) == GROUND && !NearBare(p); }

    void MakeBuildCell(Vec2Int p) {
        Set(p, EMPTY);
        ++_placed;
    }

    // Some straight stretches of road get no build cell beside them.
    void ChooseBareStretches() {
        _bare.assign(_board.Size(), false);
        std::vector<std::vector<Vec2Int>> stretches;
        int32_t walked = 0;
        for (const LaidRoute& route : _layout.routes) {
            walked += route.ownCells + 1;
            std::vector<Vec2Int> stretch;
            const int32_t own =
                std::min<int32_t>(route.ownCells, static_cast<int32_t>(route.cells.size()) - 1);
            for (int32_t k = 0; k < own; ++k) {
                Vec2Int p = route.cells[static_cast<size_t>(k)];
                bool bends = k + 1 < own && k > 0 &&
                             (route.cells[static_cast<size_t>(k + 1)] - p) !=
                                 (p - route.cells[static_cast<size_t>(k - 1)]);
                stretch.push_back(p);
                if (bends || k + 1 == own) {
                    if (stretch.size() >= 3) stretches.push_back(stretch);
                    stretch.clear();
                }
            }
        }
        _rng.Shuffle(stretches);
        int32_t wanted = static_cast<int32_t>(_recipe.bareShare * static_cast<float>(walked) + 0.5f);
        int32_t bare = 0;
        for (const auto& stretch : stretches) {
            if (bare >= wanted) break;
            for (Vec2Int p : stretch) _bare[_board.At(p)] = true;
            bare += static_cast<int32_t>(stretch.size());
        }
    }

    std::vector<Vec2Int> Candidates(int32_t minCover) const {
        std::vector<Vec2Int> cells;
        for (int32_t r = 0; r < _recipe.height; ++r)
            for (int32_t c = 0; c < _recipe.width; ++c) {
                Vec2Int p{r, c};
                if (Buildable(p) && Cover(p) >= minCover) cells.push_back(p);
            }
        return cells;
    }

    void PlaceBuildCells() {
        const int32_t total = _recipe.buildCells;
        // The best places first: where one tower reaches four road cells or more.
        const int32_t good = static_cast<int32_t>(_recipe.goodShare * static_cast<float>(total) + 0.5f);
        std::vector<Vec2Int> hot = Candidates(4);
        _rng.Shuffle(hot);
        std::stable_sort(hot.begin(), hot.end(), [&](Vec2Int a, Vec2Int b) { return Cover(a) > Cover(b); });
        std::vector<Vec2Int> goodCells;
        for (Vec2Int p : hot) {
            if (static_cast<int32_t>(goodCells.size()) >= good) break;
            MakeBuildCell(p);
            goodCells.push_back(p);
        }

        // Square blocks grown out of good cells, where an Upgrade tower can raise others.
        _rng.Shuffle(goodCells);
        const int32_t size = _recipe.clusterSize;
        int32_t clusters = 0;
        for (Vec2Int seed : goodCells) {
            if (clusters >= _recipe.clusters) break;
            std::vector<Vec2Int> corners;
            for (int32_t dr = 0; dr < size; ++dr)
                for (int32_t dc = 0; dc < size; ++dc) corners.push_back({-dr, -dc});
            _rng.Shuffle(corners);
            for (Vec2Int corner : corners) {
                Vec2Int origin = seed + corner;
                std::vector<Vec2Int> block;
                for (int32_t dr = 0; dr < size; ++dr)
                    for (int32_t dc = 0; dc < size; ++dc) block.push_back(origin + Vec2Int{dr, dc});
                bool fits = true;
                int32_t added = 0;
                for (Vec2Int p : block) {
                    if (!_board.Inside(p)) {
                        fits = false;
                        break;
                    }
                    if (Code(p) == EMPTY) continue;
                    fits = fits && Buildable(p);
                    ++added;
                }
                if (!fits || _placed + added > total) continue;
                for (Vec2Int p : block)
                    if (Code(p) != EMPTY) MakeBuildCell(p);
                ++clusters;
                break;
            }
        }

        // The rest in short rows along the side of the road.
        for (int32_t guard = 0; _placed < total && guard < 200; ++guard) {
            std::vector<Vec2Int> side = Candidates(2);
            if (side.empty()) side = Candidates(1);
            if (side.empty()) break;
            Vec2Int p = side[static_cast<size_t>(_rng.Range(0, static_cast<int32_t>(side.size()) - 1))];
            MakeBuildCell(p);
            // Grow the row along the road, one way or the other.
            int32_t length = _rng.Range(2, 4);
            std::vector<int32_t> dirs = {0, 1, 2, 3};
            _rng.Shuffle(dirs);
            for (int32_t d : dirs) {
                Vec2Int next = p + STEPS[d];
                int32_t grown = 1;
                while (grown < length && _placed < total && _board.Inside(next) && Buildable(next) &&
                       Cover(next) >= 1) {
                    MakeBuildCell(next);
                    next = next + STEPS[d];
                    ++grown;
                }
                if (grown > 1) break;
            }
        }
    }

    std::vector<Vec2Int> FreeBuildCellsByTheRoad() const {
        std::vector<Vec2Int> cells;
        for (int32_t r = 0; r < _recipe.height; ++r)
            for (int32_t c = 0; c < _recipe.width; ++c) {
                Vec2Int p{r, c};
                bool taken = std::any_of(_level.towers.begin(), _level.towers.end(),
                                         [&](const TowerObject& t) { return t.position == p; });
                if (Code(p) == EMPTY && !taken && Cover(p) >= 1) cells.push_back(p);
            }
        return cells;
    }

    // Pre-placed towers stand on build cells of their own: the demo's where they fight most, the
    // campaign's at ordinary places, so that they help without deciding the level.
    void PlaceTowers() {
        const bool demo = _recipe.level == 99;
        for (int32_t k = 0; k < _recipe.towers; ++k) {
            std::vector<Vec2Int> cells = Candidates(demo ? 3 : 2);
            if (!demo) {
                std::erase_if(cells, [&](Vec2Int p) { return Cover(p) > 3; });
            }
            if (cells.empty()) cells = Candidates(1);
            // A field whose every place by the road is a build cell already gives up one of them.
            if (cells.empty()) cells = FreeBuildCellsByTheRoad();
            if (cells.empty()) return;
            _rng.Shuffle(cells);
            if (demo)
                std::stable_sort(cells.begin(), cells.end(),
                                 [&](Vec2Int a, Vec2Int b) { return Cover(a) > Cover(b); });
            Vec2Int p = cells.front();
            Set(p, EMPTY);
            // Upgrade towers only help beside others: pre-placed ones are of the fighting kinds.
            int32_t kinds = std::min(_recipe.towerKinds, static_cast<int32_t>(TowerTypes::Laser));
            _level.towers.push_back({p, static_cast<TowerTypes>(_rng.Range(1, kinds))});
        }
    }

    // Decorations on open ground, out of the way of roads and build cells.
    void PlaceDecorations() {
        std::vector<Vec2Int> cells;
        for (int32_t r = 0; r < _recipe.height; ++r)
            for (int32_t c = 0; c < _recipe.width; ++c) {
                Vec2Int p{r, c};
                bool open = Code(p) == GROUND && !NearRoad(p, 1);
                ForAround(p, 1, [&](Vec2Int n) { open = open && Code(n) != EMPTY; });
                if (open) cells.push_back(p);
            }
        _rng.Shuffle(cells);
        std::vector<Vec2Int> used;
        for (Vec2Int p : cells) {
            if (static_cast<int32_t>(used.size()) >= _recipe.decorations) break;
            bool crowded =
                std::any_of(used.begin(), used.end(), [&](Vec2Int q) { return Manhattan(p, q) < 3; });
            if (crowded) continue;
            used.push_back(p);
            // The cell centre in world units, moved by up to a quarter cell, in steps of 0.05.
            int32_t x = (2 * p.y + 1 - _recipe.width) * 50 + _rng.Range(-5, 5) * 5;
            int32_t y = (_recipe.height - 2 * p.x - 1) * 50 + _rng.Range(-5, 5) * 5;
            LevelObject object;
            object.position = Vec2(static_cast<float>(x) / 100.0f, static_cast<float>(y) / 100.0f);
            object.type = _rng.Range(1, DECORATION_KINDS);
            _level.objects.push_back(object);
        }
    }

public:
    // Decoration codes: 1 tree, 2 bush, 3 rock, 4 flowers, 5 stump, 6 tuft of grass.
    static constexpr int32_t DECORATION_KINDS = 6;
};

}  // namespace

LevelData LevelGenerator::Generate(const LevelRecipe& recipe, uint64_t seed) {
    if (recipe.width % 2 == 0 || recipe.height % 2 == 0 || recipe.width < 9 || recipe.height < 9)
        throw LevelGenerationError("level " + std::to_string(recipe.level) +
                                   ": the field must be odd by odd, 9 x 9 at least");
    if (recipe.startPoints < 1 || recipe.startPoints > LevelData::PATHS_COUNT)
        throw LevelGenerationError("level " + std::to_string(recipe.level) + ": 1 to 4 start points");
    Rng rng(seed);
    std::string lastProblem = "no road fits";
    for (int32_t attempt = 0; attempt < 40; ++attempt) {
        Board board(recipe.width, recipe.height);
        std::optional<Layout> layout = LayRoads(recipe, board, rng);
        if (!layout) continue;
        Furnisher furnisher(recipe, *layout, rng);
        LevelData level = furnisher.Furnish();
        // A field that offers far fewer build cells than asked is another try.
        if (furnisher.BuildCellsPlaced() < recipe.buildCells * 3 / 4) {
            lastProblem = "only " + std::to_string(furnisher.BuildCellsPlaced()) + " build cells fit";
            continue;
        }
        std::vector<std::string> problems = LevelChecker::CheckLevelData(level);
        if (problems.empty()) return level;
        lastProblem = problems.front();
    }
    throw LevelGenerationError("level " + std::to_string(recipe.level) + ": no layout after 40 tries (" +
                               lastProblem + ")");
}

LevelData LevelGenerator::GenerateLevel(int32_t level, uint64_t seed, std::optional<int32_t> variant) {
    LevelRecipe recipe = RecipeFor(level);
    if (variant) recipe.variant = *variant;
    // Each level its own stream of numbers, so that changing one level's recipe leaves the others;
    // variant 0 is the first layout, and every other number another one.
    Rng mix(seed ^ (0xA0761D6478BD642Full * static_cast<uint64_t>(static_cast<uint32_t>(level))) ^
            (0xE7037ED1A0B428DBull * static_cast<uint64_t>(static_cast<uint32_t>(recipe.variant))));
    return Generate(recipe, mix.Next());
}

}  // namespace pellora
