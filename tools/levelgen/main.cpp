// levelgen: makes the game's level files from their plans (LevelPlans.cpp) and a seed.
//
//   levelgen [--seed N] [--levels LIST] [--out DIR] [--ascii] [--print]
//   levelgen --show FILE...
//
// LIST is levels and ranges, "1-100,1001-1020" by default. --out writes N.json into DIR, --ascii
// prints each level as a map with its share of ground out of play, --print prints the level files.
// --show prints existing level files as maps. Every generated level is checked as check-levels
// would; a level with a problem is not written and the exit code is 1. 2 is a bad command line.

#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelChecker.h"
#include "level/LevelReader.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelPlan.h"
#include "levelgen/LevelText.h"
#include "vocabulary/Constants.h"

namespace {

using namespace pellora;

constexpr const char* USAGE =
    "usage: levelgen [--seed N] [--levels LIST] [--out DIR] [--ascii] [--print]\n"
    "       levelgen --show FILE...\n"
    "  LIST: levels and ranges such as 1-100,1001-1020 (the default)\n";

// Thrown for a bad command line. It does not derive from std::exception, so the handlers for
// failed levels in Show and Run let it through to main, which prints the usage and returns 2.
struct UsageError {
    std::string message;
};

// The whole text must be the number: "12x" fails because end stops at the x, and a value too large
// for T fails through error. from_chars skips no spaces and takes no plus sign, and for an
// unsigned T such as the seed it refuses a minus too.
template <typename T>
T ParseNumber(std::string_view text, const char* what) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw UsageError{std::string(what) + " '" + std::string(text) + "' is not a number"};
    return value;
}

// Keeps the order and any repeats as given: "1-3,7" yields 1, 2, 3, 7. An empty item, as in
// "1,,2", fails in ParseNumber, but one trailing comma passes because the list is empty by then.
// The first '-' is taken as the range dash, so "-5" fails on its empty left half.
std::vector<int32_t> ParseLevels(std::string_view list) {
    std::vector<int32_t> levels;
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        size_t dash = item.find('-');
        int32_t first = ParseNumber<int32_t>(item.substr(0, dash), "level");
        int32_t last =
            dash == std::string_view::npos ? first : ParseNumber<int32_t>(item.substr(dash + 1), "level");
        if (last < first) throw UsageError{"range '" + std::string(item) + "' runs backwards"};
        // A single number that is not a level refuses the whole list, so a range cannot bridge a
        // gap in the numbering.
        for (int32_t level = first; level <= last; ++level) {
            if (!Constants::IsLevelNumber(level))
                throw UsageError{"there is no level " + std::to_string(level) + ": " +
                                 Constants::LevelRangesText()};
            levels.push_back(level);
        }
    }
    if (levels.empty()) throw UsageError{"no levels given"};
    return levels;
}

// A file that cannot be opened or read as a level sets the result to 1 and the rest are still
// shown. Problems from the checker are printed under the map but do not change the result.
int Show(const std::vector<std::string>& files) {
    int code = 0;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << "levelgen: cannot read " << file << "\n";
            code = 1;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        try {
            LevelData level = LevelReader::ReadLevelText(text.str(), file);
            // Adding 0.5 before the cast rounds to the nearest whole percent: a share of 0.376
            // becomes 38.1 and prints as 38.
            std::cout << AsciiMap(level, file) << "  ground out of play "
                      << static_cast<int>(LevelGenerator::GrassOutOfPlay(level) * 100.0 + 0.5) << " %\n";
            for (const std::string& problem : LevelChecker::CheckLevelData(level))
                std::cout << "  problem: " << problem << "\n";
        } catch (const std::exception& error) {
            std::cerr << "levelgen: " << error.what() << "\n";
            code = 1;
        }
    }
    return code;
}

// Settles the whole command line before the first level is made, so a UsageError leaves no files
// behind. After that a failing level only sets the code to 1 and the loop goes on to the next. A
// repeated option overrides the earlier one.
int Run(const std::vector<std::string>& args) {
    uint64_t seed = LEVELGEN_SEED;
    std::vector<int32_t> levels = GameLevels();
    std::optional<std::filesystem::path> out;
    bool ascii = false;
    bool print = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on to the value, so the loop does not then read that value as an option of its
        // own.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError{arg + " needs a value"};
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (arg == "--show") {
            // Everything after --show is a file name, even text that looks like an option; options
            // before it have no effect on the result.
            std::vector<std::string> files(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            if (files.empty()) throw UsageError{"--show needs level files"};
            return Show(files);
        } else if (arg == "--seed") {
            seed = ParseNumber<uint64_t>(value(), "seed");
        } else if (arg == "--levels") {
            levels = ParseLevels(value());
        } else if (arg == "--out") {
            out = value();
        } else if (arg == "--ascii") {
            ascii = true;
        } else if (arg == "--print") {
            print = true;
        } else {
            throw UsageError{"unknown argument '" + arg + "'"};
        }
    }
    if (!out && !ascii && !print) throw UsageError{"nothing to do: give --out DIR, --ascii or --print"};
    // The folder must already exist; it is not created here.
    if (out && !std::filesystem::is_directory(*out)) throw UsageError{"no folder '" + out->string() + "'"};

    int code = 0;
    for (int32_t level : levels) {
        LevelData data;
        try {
            data = LevelGenerator::GenerateLevel(level, seed);
        } catch (const std::exception& error) {
            std::cerr << "levelgen: " << error.what() << "\n";
            code = 1;
            continue;
        }
        // The generator checks its own work; this says so again for whatever reaches a file.
        std::vector<std::string> problems = LevelChecker::CheckLevelData(data);
        for (const std::string& problem : problems)
            std::cerr << "levelgen: level " << level << ": " << problem << "\n";
        // A level with problems is left out of the map and the printout too, not just the folder.
        if (!problems.empty()) {
            code = 1;
            continue;
        }
        const std::string text = LevelFileText(data);
        if (ascii)
            std::cout << AsciiMap(data, "level " + std::to_string(level)) << "  ground out of play "
                      << static_cast<int>(LevelGenerator::GrassOutOfPlay(data) * 100.0 + 0.5) << " %\n\n";
        if (print) std::cout << text;
        if (out) {
            std::filesystem::path file = *out / (std::to_string(level) + ".json");
            // Binary mode keeps the line ends as plain newlines on every platform, so a level
            // gives the same bytes everywhere; trunc replaces an earlier file of that name.
            std::ofstream stream(file, std::ios::binary | std::ios::trunc);
            stream << text;
            // Closing comes before the test because buffered text may reach the disk only now, and
            // a full disk would otherwise go unreported.
            stream.close();
            if (!stream) {
                std::cerr << "levelgen: cannot write " << file.string() << "\n";
                code = 1;
            }
        }
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Skips argv[0], the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return Run(args);
    } catch (const UsageError& error) {
        std::cerr << "levelgen: " << error.message << "\n" << USAGE;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "levelgen: " << error.what() << "\n";
        return 1;
    }
}
