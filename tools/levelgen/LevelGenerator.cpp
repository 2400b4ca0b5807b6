/*
 * Turns a level plan and a seed into a finished level, or throws when the plan cannot be met. The
 * builder starts from a field of open ground, lays the routes, clears the build cells, turns the
 * whole level and scatters decorations; the result must then pass the level checker. Each step
 * reads the cell codes left by the ones before, so their order matters. One random generator runs
 * through all of it, so one draw more or less changes every choice after it. The last function
 * measures how much grass of a level lies away from everything else.
 */
#include "levelgen/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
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
        // The state is unsigned, so the addition wraps around at 64 bits as the algorithm expects.
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo to hi, both included.
    int32_t Range(int32_t lo, int32_t hi) {
        // Needs hi >= lo; hi = lo - 1 would divide by zero. Range(-5, 5) takes the remainder by
        // 11, 0 to 10, and shifts it to -5 to 5.
        return lo + static_cast<int32_t>(Next() % static_cast<uint64_t>(hi - lo + 1));
    }
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        // Fisher-Yates from the back. A list of n items uses n - 1 draws and an empty one none, so
        // the length of the list decides which numbers later steps get.
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Next() % i]);
    }

private:
    uint64_t _state;
};

// Untouched grass: it fills the field at first, and a cell still holding it is free for a route, a
// build cell or a decoration.
constexpr int32_t GROUND = static_cast<int32_t>(BlockType::PlaceToBuild);
// The code of a cleared build cell, including those under the plan's towers.
constexpr int32_t EMPTY = static_cast<int32_t>(BlockType::None);
constexpr int32_t ROAD = static_cast<int32_t>(BlockType::Road);
constexpr int32_t END = static_cast<int32_t>(BlockType::EndPoint);
// Route j, counted from 0, gets this code plus j as its start marker, so the start point codes
// must follow one another.
constexpr int32_t FIRST_START = static_cast<int32_t>(BlockType::StartPoint1);

// Decoration codes: 1 tree, 2 bush, 3 rock, 4 flowers, 5 stump, 6 tuft of grass.
constexpr int32_t DECORATION_KINDS = 6;

// The reach of the short- and the long-range tower, in cells around their own.
constexpr int32_t NEAR_REACH = 1;
constexpr int32_t FAR_REACH = 3;

class Builder {
public:
    // Plan and generator are kept by reference and must outlive the builder. _walked is sized from
    // _plan, which is declared, and so set, before it.
    Builder(const LevelPlan& plan, Rng& rng)
        : _plan(plan), _rng(rng), _level(plan.width, plan.height), _walked(Size(), false) {
        for (auto& row : _level.field) std::fill(row.cells.begin(), row.cells.end(), GROUND);
    }

    // Call once: the level is moved out at the end. Fixed build cells come before the scored
    // plots, which choose from the ground that is left, and decorations come after the turn
    // because their positions follow the final width and height.
    LevelData Build() {
        if (_plan.width % 2 == 0 || _plan.height % 2 == 0 || _plan.width < 5 || _plan.height < 5)
            Fail("the field must be odd by odd, 5 x 5 at least");
        if (_plan.routes.empty() || _plan.routes.size() > static_cast<size_t>(LevelData::PATHS_COUNT))
            Fail("1 to 4 routes");
        for (size_t j = 0; j < _plan.routes.size(); ++j) LayRoute(static_cast<int32_t>(j));
        for (Vec2Int corner : _plan.gardens)
            for (int32_t dr = 0; dr < 3; ++dr)
                for (int32_t dc = 0; dc < 3; ++dc) MakeBuildCell(corner + Vec2Int{dr, dc}, "garden");
        for (Vec2Int cell : _plan.cells) MakeBuildCell(cell, "build cell");
        for (const TowerObject& tower : _plan.towers) {
            MakeBuildCell(tower.position, "tower");
            _level.towers.push_back(tower);
        }
        AddBuildCells(_plan.plots, false);
        AddBuildCells(_plan.farPlots, true);
        Turn();
        PlaceDecorations();
        return std::move(_level);
    }

private:
    const LevelPlan& _plan;
    Rng& _rng;
    LevelData _level;
    // Indexed in the plan's own orientation and not turned with the level, so it must not be read
    // after Turn().
    std::vector<bool> _walked;  // start markers and route cells, before the turn

    size_t Size() const { return static_cast<size_t>(_plan.width) * static_cast<size_t>(_plan.height); }
    size_t At(Vec2Int p) const {
        return static_cast<size_t>(p.x) * static_cast<size_t>(_plan.width) + static_cast<size_t>(p.y);
    }
    // x is the row and y the column. The bounds come from _level, so they follow a swap of width
    // and height.
    bool Inside(Vec2Int p) const {
        return p.x >= 0 && p.x < _level.Height() && p.y >= 0 && p.y < _level.Width();
    }
    int32_t Code(Vec2Int p) const { return _level.field[p.x].cells[p.y]; }
    void Set(Vec2Int p, int32_t code) { _level.field[p.x].cells[p.y] = code; }

    [[noreturn]] void Fail(const std::string& problem) const {
        throw LevelGenerationError("level " + std::to_string(_plan.level) + ": " + problem);
    }
    static std::string Place(Vec2Int p) {
        return "row " + std::to_string(p.x) + ", column " + std::to_string(p.y);
    }

    // A route reads like "2,0 R3": the start marker goes on row 2, column 0, and the path holds
    // columns 1 to 3 of that row. The marker itself is not part of the path.
    void LayRoute(int32_t j) {
        const std::string where = "route " + std::to_string(j + 1);
        std::istringstream walk(_plan.routes[static_cast<size_t>(j)]);
        Vec2Int at{};
        char comma = 0;
        if (!(walk >> at.x >> comma >> at.y) || comma != ',') Fail(where + " does not begin with ROW,COLUMN");
        if (!Inside(at)) Fail(where + " starts outside the field, at " + Place(at));
        if (Code(at) != GROUND) Fail(where + " starts on a road, at " + Place(at));
        Set(at, FIRST_START + j);
        _walked[At(at)] = true;
        std::vector<Vec2Int>& path = _level.Path(j + 1);
        bool joined = false;
        std::string move;
        while (walk >> move) {
            // J ends the walk; words after it are not read.
            if (move == "J") {
                joined = Join(j, path);
                if (!joined) Fail(where + " joins no earlier road at " + Place(at));
                break;
            }
            Vec2Int step{};
            switch (move[0]) {
                case 'U':
                    step = {-1, 0};
                    break;
                case 'D':
                    step = {1, 0};
                    break;
                case 'L':
                    step = {0, -1};
                    break;
                case 'R':
                    step = {0, 1};
                    break;
                default:
                    Fail(where + ": unknown move '" + move + "'");
            }
            // atoi gives 0 when no digits follow the letter, so a bare "R" is refused below.
            const int32_t count = std::atoi(move.c_str() + 1);
            if (count < 1) Fail(where + ": move '" + move + "' has no length");
            for (int32_t k = 0; k < count; ++k) {
                // Tested before the step, so a route may arrive at the end point but not leave it.
                // The first route has no end point yet while it walks.
                if (!path.empty() && Code(path.back()) == END) Fail(where + " goes on past the end point");
                at = at + step;
                if (!Inside(at)) Fail(where + " leaves the field at " + Place(at));
                const int32_t code = Code(at);
                // Roads may be crossed or shared, by the route itself too, but no start marker may
                // be run over, not even its own.
                if (code != GROUND && code != ROAD && code != END)
                    Fail(where + " runs onto a start point at " + Place(at));
                // A later route arriving at the end point must leave its code in place.
                if (code != END) Set(at, ROAD);
                _walked[At(at)] = true;
                path.push_back(at);
            }
        }
        if (path.empty()) Fail(where + " has no cells");
        // The first route's last cell becomes the end point, so it has to be laid first; the
        // others must arrive there or join a road leading to it.
        if (j == 0) {
            Set(path.back(), END);
        } else if (!joined && Code(path.back()) != END) {
            // The last stretch reaches the end point: the cell it stepped on was the end.
            Fail(where + " ends at " + Place(path.back()) + ", neither on the end point nor with J");
        }
    }

    // The walk ends on a cell of an earlier route; from there it follows that route to its end.
    bool Join(int32_t j, std::vector<Vec2Int>& path) {
        if (path.empty()) return false;
        // Paths are numbered from 1, so 1 to j are the routes already laid. With several on the
        // cell, the lowest number wins; the first route has none to join.
        for (int32_t earlier = 1; earlier <= j; ++earlier) {
            const auto& other = _level.Path(earlier);
            auto it = std::find(other.begin(), other.end(), path.back());
            if (it == other.end()) continue;
            // The shared cell is already in the path, so copying starts one after it: X C joining
            // A B C D becomes X C D.
            path.insert(path.end(), it + 1, other.end());
            return true;
        }
        return false;
    }

    void MakeBuildCell(Vec2Int p, const char* what) {
        if (!Inside(p)) Fail(std::string(what) + " outside the field, at " + Place(p));
        // A cell that is already a build cell is accepted, so gardens, single cells and towers may
        // overlap.
        if (Code(p) != GROUND && Code(p) != EMPTY) Fail(std::string(what) + " on a road, at " + Place(p));
        Set(p, EMPTY);
    }

    // Counts over a square with the cell in its middle, diagonals included: reach 1 looks at 3 x 3
    // cells, reach 3 at 7 x 7. Parts beyond the border are skipped.
    int32_t WalkedWithin(Vec2Int p, int32_t reach) const {
        int32_t count = 0;
        for (int32_t dr = -reach; dr <= reach; ++dr)
            for (int32_t dc = -reach; dc <= reach; ++dc) {
                Vec2Int n{p.x + dr, p.y + dc};
                if (Inside(n) && _walked[At(n)]) ++count;
            }
        return count;
    }

    // The places that reach most road with the short-range tower (then the middle and the long
    // one) first; far places only where nothing but the long-range tower reaches the road.
    void AddBuildCells(int32_t count, bool far) {
        struct Place {
            Vec2Int cell;
            int32_t score;
        };
        std::vector<Place> places;
        for (int32_t r = 0; r < _level.Height(); ++r)
            for (int32_t c = 0; c < _level.Width(); ++c) {
                Vec2Int p{r, c};
                if (Code(p) != GROUND) continue;
                const int32_t nearRoad = WalkedWithin(p, NEAR_REACH);
                const int32_t middle = WalkedWithin(p, 2);
                const int32_t farRoad = WalkedWithin(p, FAR_REACH);
                // Near places need road among their eight neighbours. Far ones need none within
                // two cells but some within three, so the two kinds cannot compete for a cell.
                if (far ? (middle > 0 || farRoad == 0) : nearRoad == 0) continue;
                // The squares are nested, so a road cell next to the place adds 111, one two cells
                // away 11 and one three away 1.
                places.push_back({p, far ? farRoad : 100 * nearRoad + 10 * middle + farRoad});
            }
        // Shuffling before a stable sort leaves equal scores in random order, yet the same for a
        // seed everywhere. It draws even when count is 0.
        _rng.Shuffle(places);
        std::stable_sort(places.begin(), places.end(),
                         [](const Place& a, const Place& b) { return a.score > b.score; });
        if (static_cast<int32_t>(places.size()) < count)
            Fail("asks for " + std::to_string(count) + (far ? " far" : "") + " build cells; " +
                 std::to_string(places.size()) + " places are left");
        for (int32_t k = 0; k < count; ++k) Set(places[static_cast<size_t>(k)].cell, EMPTY);
    }

    // Mirrors and the swap of rows and columns, applied to every grid position of the level.
    void Turn() {
        const int32_t turn = _plan.turn;
        if (turn == 0) return;
        const int32_t h = _level.Height();
        const int32_t w = _level.Width();
        // Mirrors come before the swap. With w = 7 and turn 5, row 1, column 2 goes to column 4,
        // then to row 4, column 1.
        auto map = [&](Vec2Int p) {
            if (turn & 1) p.y = w - 1 - p.y;
            if (turn & 2) p.x = h - 1 - p.x;
            if (turn & 4) std::swap(p.x, p.y);
            return p;
        };
        LevelData turned = (turn & 4) ? LevelData(h, w) : LevelData(w, h);
        for (int32_t r = 0; r < h; ++r)
            for (int32_t c = 0; c < w; ++c) {
                Vec2Int p = map({r, c});
                turned.field[p.x].cells[p.y] = _level.field[r].cells[c];
            }
        for (int32_t n = 1; n <= LevelData::PATHS_COUNT; ++n)
            for (Vec2Int cell : _level.Path(n)) turned.Path(n).push_back(map(cell));
        for (TowerObject tower : _level.towers) {
            tower.position = map(tower.position);
            turned.towers.push_back(tower);
        }
        // Only the field, paths and towers were carried over; objects placed before the turn would
        // be lost.
        _level = std::move(turned);
    }

    // Decorations on open ground, out of the way of roads and build cells.
    void PlaceDecorations() {
        const int32_t h = _level.Height();
        const int32_t w = _level.Width();
        std::vector<Vec2Int> cells;
        for (int32_t r = 0; r < h; ++r)
            for (int32_t c = 0; c < w; ++c) {
                Vec2Int p{r, c};
                bool open = Code(p) == GROUND;
                for (int32_t dr = -1; dr <= 1 && open; ++dr)
                    for (int32_t dc = -1; dc <= 1; ++dc) {
                        // Only the four side neighbours block a cell; diagonal ones and those
                        // beyond the border do not.
                        Vec2Int n{r + dr, c + dc};
                        if (Inside(n) && Code(n) != GROUND && !(dr == 0 && dc == 0) && (dr == 0 || dc == 0))
                            open = false;
                    }
                if (open) cells.push_back(p);
            }
        _rng.Shuffle(cells);
        std::vector<Vec2Int> used;
        for (Vec2Int p : cells) {
            // When room runs out there are simply fewer decorations than asked for, with no error,
            // unlike the plots.
            if (static_cast<int32_t>(used.size()) >= _plan.decorations) break;
            // Decorations keep at least three steps apart, counted along rows and columns.
            bool crowded = std::any_of(used.begin(), used.end(), [&](Vec2Int q) {
                return std::abs(p.x - q.x) + std::abs(p.y - q.y) < 3;
            });
            if (crowded) continue;
            used.push_back(p);
            // The cell centre in world units, moved by up to a quarter cell, in steps of 0.05.
            int32_t x = (2 * p.y + 1 - w) * 50 + _rng.Range(-5, 5) * 5;
            // Whole hundredths until the division. Rows run down while y runs up: with h = 5, row
            // 0 has its centre at 200, or 2.00.
            int32_t y = (h - 2 * p.x - 1) * 50 + _rng.Range(-5, 5) * 5;
            LevelObject object;
            object.position = Vec2(static_cast<float>(x) / 100.0f, static_cast<float>(y) / 100.0f);
            object.type = _rng.Range(1, DECORATION_KINDS);
            _level.objects.push_back(object);
        }
    }
};

}  // namespace

LevelData LevelGenerator::Generate(const LevelPlan& plan, uint64_t seed) {
    Rng rng(seed);
    LevelData level = Builder(plan, rng).Build();
    std::vector<std::string> problems = LevelChecker::CheckLevelData(level);
    // Only the first problem found is reported.
    if (!problems.empty())
        throw LevelGenerationError("level " + std::to_string(plan.level) + ": " + problems.front());
    return level;
}

LevelData LevelGenerator::GenerateLevel(int32_t level, uint64_t seed) {
    // Each level its own stream of numbers, so that changing one level's plan leaves the others.
    Rng mix(seed ^ (0xA0761D6478BD642Full * static_cast<uint64_t>(static_cast<uint32_t>(level))));
    // The multiplier is odd and the mixing reversible, so under one seed two different levels get
    // different seeds here.
    return Generate(PlanFor(level), mix.Next());
}

double LevelGenerator::GrassOutOfPlay(const LevelData& level) {
    const int32_t h = level.Height();
    const int32_t w = level.Width();
    if (h == 0 || w == 0) return 0.0;
    int32_t out = 0;
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) {
            // All eight neighbours inside the field must be grass too. In a 5 x 5 field with one
            // road cell in the middle, 9 cells drop out and the result is 16 / 25 = 0.64.
            bool grass = level.Get(r, c) == GROUND;
            for (int32_t dr = -1; dr <= 1 && grass; ++dr)
                for (int32_t dc = -1; dc <= 1 && grass; ++dc) {
                    const int32_t nr = r + dr, nc = c + dc;
                    if (nr >= 0 && nr < h && nc >= 0 && nc < w) grass = level.Get(nr, nc) == GROUND;
                }
            out += grass;
        }
    return static_cast<double>(out) / static_cast<double>(h * w);
}

}  // namespace pellora
