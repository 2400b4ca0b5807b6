/*
 * Turns a level into a list of problem messages, starting from a record, a text, a level number or
 * a folder. The entry points are stacked: the folder and play checks fetch a text and pass it to
 * CheckLevelText, which has it parsed and passes the record to CheckLevelData, which runs one
 * Checker. The Checker's steps share the grid size, the marker cells and the message list, so
 * their order matters: the shape is settled before cells are indexed, and the markers are
 * collected before the routes are compared with them. Text the reader refuses comes back as a
 * message, while a folder that cannot be listed throws.
 */
#include "level/LevelChecker.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <system_error>

#include "level/LevelJson.h"
#include "level/LevelReader.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Resources.h"
#include "vocabulary/Constants.h"
#include "vocabulary/EnumNames.h"

namespace pellora {

namespace {

constexpr int32_t END_CODE = static_cast<int32_t>(BlockType::EndPoint);
constexpr int32_t FIRST_START_CODE = static_cast<int32_t>(BlockType::StartPoint1);
// Upper bound for the kind check in CheckTowers. The message there spells out kinds 1 to 4, so a
// new tower kind means changing both.
constexpr int32_t MAX_TOWER_KIND = static_cast<int32_t>(TowerTypes::Upgrade);

std::string Place(Vec2Int cell) {
    return "row " + std::to_string(cell.x) + ", column " + std::to_string(cell.y);
}

// An empty MemberName leaves just the number, so a code without a name still gives a readable
// message.
std::string CodeText(int32_t code) {
    std::string name(MemberName(static_cast<BlockType>(code)));
    return "code " + std::to_string(code) + (name.empty() ? "" : " (" + name + ")");
}

std::string PathName(int32_t number) { return "path" + std::to_string(number); }

std::string PathCell(int32_t number, size_t index, Vec2Int cell) {
    return PathName(number) + " cell " + std::to_string(index) + " (" + Place(cell) + ")";
}

// The half-open range holds as many codes as there are paths: with the first code at 10 and four
// paths, 10 to 13 pass and 14 does not. FindMarkers relies on this to index _starts.
bool IsStartCode(int32_t code) {
    return code >= FIRST_START_CODE && code < FIRST_START_CODE + LevelData::PATHS_COUNT;
}

// Codes the builder has a rule of its own for. Code 3 is not a BlockType member, but the builder
// draws ground for it just as for 2, so older files that use it still build.
bool IsCellCode(int32_t code) {
    // Tower codes are left out on purpose, so that CheckCodes can give them a message of their
    // own.
    return code == static_cast<int32_t>(BlockType::None) || code == static_cast<int32_t>(BlockType::Road) ||
           code == static_cast<int32_t>(BlockType::PlaceToBuild) || code == 3 || IsStartCode(code) ||
           code == END_CODE;
}

// Cells that enemies may walk over.
bool IsRoadCode(int32_t code) {
    // Narrower than IsCellCode: empty cells, build places and code 3 are valid in the grid, but a
    // route across them is reported.
    return code == static_cast<int32_t>(BlockType::Road) || IsStartCode(code) || code == END_CODE;
}

// In 64 bits: an edited file may hold cells near the ends of the 32-bit range.
bool AreNeighbours(Vec2Int a, Vec2Int b) {
    const int64_t dx = static_cast<int64_t>(a.x) - b.x;
    const int64_t dy = static_cast<int64_t>(a.y) - b.y;
    // Exactly 1 means one step along one axis: (2, 3) and (2, 4) give 0 + 1 = 1. A diagonal step
    // gives 2 and the same cell gives 0, so both are refused.
    return std::abs(dx) + std::abs(dy) == 1;
}

std::string PlacesList(const std::vector<Vec2Int>& cells) {
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) text += (i == 0 ? "" : "; ") + Place(cells[i]);
    return text;
}

// Checks one level, once. Run moves the message list out and the marker lists are never cleared,
// so a second level needs a new Checker.
class Checker {
public:
    // Keeps a reference, not a copy: the level must outlive the Checker.
    explicit Checker(const LevelData& level) : _level(level) {}

    std::vector<std::string> Run() {
        // Stopping here protects the later steps, which index the grid by _width and _height
        // without further checks. The explicit move is needed because a member, unlike a local
        // variable, is not moved by a plain return.
        if (!CheckShape()) return std::move(_problems);
        CheckCodes();
        FindMarkers();
        CheckMarkers();
        CheckPathOrder();
        for (int32_t number = 1; number <= LevelData::PATHS_COUNT; ++number) CheckPath(number);
        CheckTowers();
        CheckBuildCells();
        // Pushed directly, because Add would merely count the line once the list is full. With 130
        // problems the result is 100 messages and then "and 30 more problems like these", so the
        // list can reach 101 entries.
        if (_unsaid > 0)
            _problems.push_back("and " + std::to_string(_unsaid) + " more problem" +
                                (_unsaid == 1 ? "" : "s") + " like these");
        return std::move(_problems);
    }

private:
    const LevelData& _level;
    std::vector<std::string> _problems;
    int32_t _width = 0;
    int32_t _height = 0;
    std::array<std::vector<Vec2Int>, LevelData::PATHS_COUNT> _starts;  // cells of code 10 + j
    // Cells holding END_CODE, in reading order. A sound level has one, but all are kept so that
    // the message can place them.
    std::vector<Vec2Int> _ends;

    // A file can be wrong in every one of its cells; a list of the first ones says enough.
    static constexpr size_t MAX_PROBLEMS = 100;
    // Problems found after the list was full; they are counted, and their texts dropped.
    size_t _unsaid = 0;

    void Add(std::string problem) {
        if (_problems.size() < MAX_PROBLEMS)
            _problems.push_back(std::move(problem));
        else
            ++_unsaid;
    }

    bool Inside(Vec2Int cell) const {
        // x is the row and so is held against the height, y is the column and goes with the width.
        // Swapping them would go unnoticed on square levels.
        return cell.x >= 0 && cell.x < _height && cell.y >= 0 && cell.y < _width;
    }

    // Does no bounds check of its own. Callers pass cells from loops over the grid or cells that
    // have passed Inside, and CheckShape has made sure that the rows are equally long.
    int32_t Code(Vec2Int cell) const { return _level.field[cell.x].cells[cell.y]; }

    std::string SizeText() const {
        return std::to_string(_height) + " rows and " + std::to_string(_width) + " columns";
    }

    // Without a rectangular grid nothing else can be said about the level.
    bool CheckShape() {
        _height = _level.Height();
        _width = _level.Width();
        // Tested before the width, which is also 0 when there are no rows; the other order would
        // complain about a row 0 that does not exist.
        if (_height == 0) {
            Add("the level has no rows");
            return false;
        }
        if (_width == 0) {
            Add("row 0 has no cells");
            return false;
        }
        // Comes before the comparison of rows, so an oversized grid gets one message instead of
        // one for each uneven row.
        if (_width > LevelData::MAX_EDGE || _height > LevelData::MAX_EDGE) {
            Add(LevelSizeProblem(_width, _height));
            return false;
        }
        bool rectangular = true;
        // Starts at row 1 because row 0 supplied _width. The loop goes on after a mismatch, so all
        // uneven rows are named in one go.
        for (int32_t row = 1; row < _height; ++row) {
            size_t cells = _level.field[row].cells.size();
            if (cells != static_cast<size_t>(_width)) {
                Add("row " + std::to_string(row) + " has " + std::to_string(cells) + " cells, row 0 has " +
                    std::to_string(_width));
                rectangular = false;
            }
        }
        if (!rectangular) return false;
        // The builder puts cell centres at half units from the middle, the grid on whole units;
        // they agree only when both sizes are odd.
        if (_width % 2 == 0)
            Add("the level is " + std::to_string(_width) +
                " columns wide: width and height must be odd, or the build cursor sits half a cell off the "
                "cells");
        if (_height % 2 == 0)
            Add("the level is " + std::to_string(_height) +
                " rows high: width and height must be odd, or the build cursor sits half a cell off the "
                "cells");
        // An even size is reported but still counts as a usable shape: the grid can be indexed, so
        // the remaining checks run and the designer sees their findings too.
        return true;
    }

    void CheckCodes() {
        for (int32_t row = 0; row < _height; ++row) {
            for (int32_t column = 0; column < _width; ++column) {
                Vec2Int cell{row, column};
                int32_t code = Code(cell);
                if (IsCellCode(code)) continue;
                // Asked after IsCellCode has refused the code, to tell a tower drawn into the grid
                // from a number with no meaning there. The two need different advice.
                if (Constants::IsTowerCode(code))
                    Add(Place(cell) + " holds the tower " + CodeText(code) +
                        ": the game refuses towers drawn into the grid; list it under \"towers\" on an empty "
                        "cell");
                else
                    Add(Place(cell) + " holds the unknown cell code " + std::to_string(code));
            }
        }
    }

    // Fills _starts and _ends for CheckMarkers and CheckPath, so it must run before both and just
    // once; a second run would list each marker twice.
    void FindMarkers() {
        for (int32_t row = 0; row < _height; ++row) {
            for (int32_t column = 0; column < _width; ++column) {
                Vec2Int cell{row, column};
                int32_t code = Code(cell);
                // IsStartCode keeps the index in range. Code 12 goes to _starts[2], which belongs
                // to path3.
                if (IsStartCode(code)) _starts[code - FIRST_START_CODE].push_back(cell);
                if (code == END_CODE) _ends.push_back(cell);
            }
        }
    }

    void CheckMarkers() {
        if (_ends.empty()) Add("no end point: one cell must have code " + std::to_string(END_CODE));
        if (_ends.size() > 1) Add("more than one end point (" + PlacesList(_ends) + "): a level has one");
        bool anyStart = false;
        for (int32_t j = 0; j < LevelData::PATHS_COUNT; ++j) {
            // Carried across all start codes, because a level needs one start point of whichever
            // number. A single missing number is no problem unless its path is filled, which
            // CheckPath looks at.
            anyStart = anyStart || !_starts[j].empty();
            if (_starts[j].size() > 1)
                Add("start point " + std::to_string(j + 1) + " (code " +
                    std::to_string(FIRST_START_CODE + j) + ") is drawn " + std::to_string(_starts[j].size()) +
                    " times (" + PlacesList(_starts[j]) + "): each start point is one cell");
        }
        if (!anyStart) Add("no start point: start points are the codes 10 to 13");
    }

    // Counts filled paths wherever they stand: path1 and path3 filled give 2, although path2 is
    // empty.
    int32_t FilledPaths() const {
        int32_t filled = 0;
        for (int32_t number = 1; number <= LevelData::PATHS_COUNT; ++number)
            filled += !_level.Path(number).empty();
        return filled;
    }

    // The builder reads as many routes as there are filled paths, always from path1 on.
    void CheckPathOrder() {
        int32_t filled = FilledPaths();
        // Looking at the first "filled" numbers is enough. If one of them is empty, a filled path
        // must stand further on, and if none is, there is no gap. With path1 and path3 filled the
        // count is 2, path2 is found empty, and the message says that path3 is filled but not
        // read. With no filled path the loop does not run.
        for (int32_t number = 1; number <= filled; ++number) {
            if (!_level.Path(number).empty()) continue;
            for (int32_t later = number + 1; later <= LevelData::PATHS_COUNT; ++later) {
                if (_level.Path(later).empty()) continue;
                std::string read = filled == 1   ? "path1"
                                   : filled == 2 ? "path1 and path2"
                                                 : "path1 to " + PathName(filled);
                Add(PathName(number) + " is empty but " + PathName(later) +
                    " is filled: routes fill path1 upward, and the game reads only " + read);
                // One gap is reported per level, since filling the paths from path1 up cures the
                // others as well.
                return;
            }
        }
    }

    // Compares one route with the grid and with the start point of the same number. Apart from an
    // empty path nothing ends the check early, so one route can give several messages.
    void CheckPath(int32_t number) {
        const auto& path = _level.Path(number);
        const auto& starts = _starts[number - 1];
        const int32_t startCode = FIRST_START_CODE + number - 1;
        const std::string startName = "start point " + std::to_string(number);
        // An empty path is fine as long as no start point with its number is drawn. The return is
        // also what lets front() and back() be used further down.
        if (path.empty()) {
            for (Vec2Int start : starts)
                Add(startName + " (code " + std::to_string(startCode) + ") at " + Place(start) +
                    " has no route: " + PathName(number) + " is empty");
            return;
        }
        if (starts.empty())
            Add(PathName(number) + " has no start point: no cell has code " + std::to_string(startCode));
        if (path.size() > static_cast<size_t>(Constants::MAX_LEVEL_MOVE_POINTS_COUNT))
            Add(PathName(number) + " has " + std::to_string(path.size()) + " cells: a route holds at most " +
                std::to_string(Constants::MAX_LEVEL_MOVE_POINTS_COUNT));

        for (size_t k = 0; k < path.size(); ++k) {
            Vec2Int cell = path[k];
            // Must come before Code, which would index past the grid for a cell outside it.
            if (!Inside(cell)) {
                Add(PathCell(number, k, cell) + " is outside the level, which has " + SizeText());
            } else {
                int32_t code = Code(cell);
                if (!IsRoadCode(code))
                    Add(PathCell(number, k, cell) + " is off the road: that cell has " + CodeText(code));
                else if (code == END_CODE && k + 1 < path.size())
                    Add(PathCell(number, k, cell) +
                        " is the end point but the path goes on: enemies start leaving as soon as they touch "
                        "it");
            }
            // The first cell has no predecessor; it is compared with the start point after the
            // loop instead.
            if (k == 0) continue;
            Vec2Int previous = path[k - 1];
            // Covers two equal cells in a row, which AreNeighbours would also refuse but with a
            // less helpful message. A route that comes back to a cell later on is not reported.
            // Cells outside the grid are compared too, which the 64-bit distance allows.
            if (previous == cell)
                Add(PathCell(number, k, cell) + " repeats cell " + std::to_string(k - 1));
            else if (!AreNeighbours(previous, cell))
                Add(PathCell(number, k, cell) + " is not next to cell " + std::to_string(k - 1) + " (" +
                    Place(previous) + "): each step goes to the cell above, below, left or right");
        }

        // Enemies appear on the start point and walk to the first cell; the start marker is turned
        // towards that cell.
        if (starts.size() == 1) {
            // With several cells of the same start code it is unclear which one the route belongs
            // to, and CheckMarkers has already reported them, so the comparison is made for a
            // single start cell.
            Vec2Int start = starts.front();
            if (path.front() == start)
                Add(PathName(number) + " starts on " + startName + " itself (" + Place(start) +
                    "): its first cell must be the road cell next to the start point, or the start marker "
                    "points "
                    "away from the road");
            else if (!AreNeighbours(path.front(), start))
                Add(PathCell(number, 0, path.front()) + " is not next to " + startName + " (" + Place(start) +
                    ")");
        }
        // With several end points, ending on one of them is enough, and the message names a place
        // just when there is a single one. With no end point CheckMarkers has spoken, and
        // repeating it for each path would add nothing.
        if (!_ends.empty() && std::find(_ends.begin(), _ends.end(), path.back()) == _ends.end())
            Add(PathName(number) + " ends at " + Place(path.back()) + ", not on the end point" +
                (_ends.size() == 1 ? " (" + Place(_ends.front()) + ")" : ""));
    }

    void CheckTowers() {
        std::map<std::pair<int32_t, int32_t>, size_t> standing;  // cell -> first tower there
        for (size_t k = 0; k < _level.towers.size(); ++k) {
            const TowerObject& tower = _level.towers[k];
            const std::string name = "tower " + std::to_string(k) + " (" + Place(tower.position) + ")";
            int32_t kind = static_cast<int32_t>(tower.type);
            // A wrong kind does not end the check of this tower: its position is still looked at
            // and still blocks the cell for others.
            if (kind < 1 || kind > MAX_TOWER_KIND)
                Add(name + " is of kind " + std::to_string(kind) +
                    ": tower kinds are 1 (Simple), 2 (Rocket), 3 (Laser) and 4 (Upgrade)");
            if (!Inside(tower.position)) {
                Add(name + " is outside the level, which has " + SizeText());
                // Skips the cell lookup, which needs a position inside the grid, and keeps the
                // tower out of the map.
                continue;
            }
            int32_t code = Code(tower.position);
            if (code != static_cast<int32_t>(BlockType::None))
                Add(name + " stands on " + CodeText(code) + ": towers stand on empty cells (code 0)");
            // try_emplace leaves an existing entry alone, so later towers are compared with the
            // first one on the cell. If towers 2, 5 and 7 share a cell, both 5 and 7 are reported
            // against tower 2.
            auto [it, first] = standing.try_emplace({tower.position.x, tower.position.y}, k);
            if (!first) Add(name + " stands on the same cell as tower " + std::to_string(it->second));
        }
    }

    // The game places towers by dragging them onto empty cells (code 0) that have no tower yet.
    void CheckBuildCells() {
        // One flag per cell, row after row: in a level 5 columns wide, row 2, column 3 is flag 2 *
        // 5 + 3 = 13. Towers outside the grid are skipped, as their index could hit another cell
        // or miss the vector.
        std::vector<bool> taken(static_cast<size_t>(_width) * static_cast<size_t>(_height), false);
        for (const TowerObject& tower : _level.towers)
            if (Inside(tower.position))
                taken[static_cast<size_t>(tower.position.x) * static_cast<size_t>(_width) +
                      static_cast<size_t>(tower.position.y)] = true;
        // Two counts, because the remedies differ: with no empty cells the grid must change, while
        // with empty cells that are all taken removing a tower is enough.
        int32_t empty = 0;
        int32_t free = 0;
        for (int32_t row = 0; row < _height; ++row) {
            for (int32_t column = 0; column < _width; ++column) {
                Vec2Int cell{row, column};
                if (Code(cell) != static_cast<int32_t>(BlockType::None)) continue;
                ++empty;
                free += !taken[static_cast<size_t>(row) * static_cast<size_t>(_width) +
                               static_cast<size_t>(column)];
            }
        }
        if (empty == 0)
            Add("no cell to build on: towers are built on empty cells (code 0), and the level has none");
        else if (free == 0)
            Add("no cell to build on: every empty cell (code 0) already has a tower");
    }
};

}  // namespace

// The temporary Checker lives until Run has returned, and the messages are moved out of it, so
// nothing refers to it afterwards.
std::vector<std::string> LevelChecker::CheckLevelData(const LevelData& level) { return Checker(level).Run(); }

std::vector<std::string> LevelChecker::CheckLevelText(std::string_view text, std::string_view sourceName) {
    LevelData level;
    try {
        level = LevelReader::ReadLevelText(text, sourceName);
    } catch (const LevelFormatError& error) {
        // Returns the problem without the source name in front. CheckLevelToPlay and CheckFolder
        // attach the file themselves, so the name would otherwise appear twice.
        return {error.Problem()};
    }
    return CheckLevelData(level);
}

std::vector<std::string> LevelChecker::CheckLevelToPlay(int32_t level) {
    const std::string resource = LevelReader::ResourceName(level);
    const std::string file = Resources::PathOf(resource).string();
    std::string text;
    try {
        text = Resources::LoadText(resource);
    } catch (const ResourceError& error) {
        // Passed on as worded by the resource loader, without the file prefix that the lines below
        // get.
        return {error.what()};
    }
    std::vector<std::string> lines = CheckLevelText(text, file);
    for (std::string& line : lines) line.insert(0, file + ": ");
    return lines;
}

std::optional<int32_t> LevelChecker::LevelOfFileName(std::string_view fileName) {
    constexpr std::string_view extension = ".json";
    // The size test also refuses a bare ".json", so digits holds at least one character and
    // front() is allowed.
    if (fileName.size() <= extension.size() || !fileName.ends_with(extension)) return std::nullopt;
    std::string_view digits = fileName.substr(0, fileName.size() - extension.size());
    // Four digits cap the number at 9999, so the sum below cannot overflow. Refusing a leading
    // zero also rules out "0.json" and leaves each level a single possible file name.
    if (digits.size() > 4 || digits.front() == '0') return std::nullopt;
    int32_t level = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // "1007" builds up as 1, 10, 100, 1007.
        level = level * 10 + (c - '0');
    }
    if (!Constants::IsLevelNumber(level)) return std::nullopt;
    return level;
}

LevelFolderReport LevelChecker::CheckFolder(const std::filesystem::path& folder, bool expectEveryLevel) {
    namespace fs = std::filesystem;
    std::error_code error;
    // is_directory also gives false when the query itself fails, so a path that does not exist
    // ends here too. The overload with an error code keeps filesystem exceptions from escaping in
    // place of LevelFolderError.
    if (!fs::is_directory(folder, error))
        throw LevelFolderError("'" + folder.string() + "' is not a folder of level files");

    std::map<int32_t, std::string> levelFiles;  // level -> file name
    std::vector<std::string> strangers;
    fs::directory_iterator it(folder, error);
    if (error) throw LevelFolderError("cannot read the folder '" + folder.string() + "': " + error.message());
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        // Separate from the listing's error: an entry whose type cannot be read is not a failed
        // listing. It counts as no directory and goes on to be judged by its name.
        std::error_code typeError;
        if (it->is_directory(typeError)) continue;  // a subfolder is none of the game's business
        std::string name = it->path().filename().string();
        if (auto level = LevelOfFileName(name))
            levelFiles[*level] = name;
        else
            strangers.push_back(name);
    }
    // A failed increment turns the iterator into the end iterator, so the loop can stop as if the
    // listing were complete. Without this test, files not yet listed would be reported as missing.
    if (error) throw LevelFolderError("cannot read the folder '" + folder.string() + "': " + error.message());

    LevelFolderReport report;
    std::vector<LevelProblem>& problems = report.problems;
    auto checkFile = [&](const std::string& name) {
        // Counted before the read, so a level file that cannot be read is included in the number.
        ++report.levelFilesChecked;
        std::string text, error;
        // A FIFO or a device under a level's name is refused at once, without waiting on it.
        if (LevelReader::ReadLevelFileText(folder / name, text, error) != ReadStatus::Ok) {
            problems.push_back({name, error.empty() ? "cannot be read" : "cannot be read: " + error});
            return;
        }
        for (std::string& message : CheckLevelText(text, name))
            problems.push_back({name, std::move(message)});
    };
    // There is no file to take a name from, so the expected one is built from the number, in the
    // form LevelOfFileName accepts.
    auto missing = [&](int32_t level) {
        std::string kind = Constants::IsSurvivalLevel(level) ? "survival level " : "campaign level ";
        problems.push_back(
            {std::to_string(level) + ".json",
             "missing: the game has " + kind + std::to_string(level) + " and reads it from this file"});
    };

    // Goes by level number rather than by listing order, which puts the problems in level order.
    // The two ranges below must cover whatever IsLevelNumber accepts; a level outside them would
    // be neither checked nor listed as a stranger.
    auto expectRange = [&](int32_t first, int32_t last) {
        for (int32_t level = first; level <= last; ++level) {
            auto found = levelFiles.find(level);
            if (found != levelFiles.end())
                checkFile(found->second);
            else if (expectEveryLevel)
                missing(level);
        }
    };
    expectRange(1, Constants::LEVELS_COUNT);
    expectRange(Constants::SURVIVAL_LEVEL_BASE + 1,
                Constants::SURVIVAL_LEVEL_BASE + Constants::SURVIVAL_LEVELS_COUNT);

    // Directory order is unspecified; sorting gives the same report on each run.
    std::sort(strangers.begin(), strangers.end());
    for (const std::string& name : strangers)
        problems.push_back({name, "not a level file: the game reads level N from N.json (" +
                                      Constants::LevelRangesText() + ")"});
    return report;
}

}  // namespace pellora
