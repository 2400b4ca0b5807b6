// artgen [OUT_DIR] [--contact-sheet FILE] [--level-mock LEVEL_JSON FILE] [--icons THEME_DIR]
//        [--lives-chart EXPERT_LINES BEGINNER_LINES FILE]
// Draws the game's sprites into atlas pages and a manifest in OUT_DIR; the next two options also
// write pictures to look at, and --icons the game's icon at every size into an icon theme folder.
// --lives-chart draws the balance report's chart from two `bot campaign` runs' lines.

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "art/ArtGenerator.h"
#include "art/Icon.h"
#include "art/LivesChart.h"
#include "art/Preview.h"

namespace {

constexpr const char* USAGE =
    "usage: artgen [OUT_DIR] [--contact-sheet FILE] [--level-mock LEVEL_JSON FILE] [--icons THEME_DIR]\n"
    "              [--lives-chart EXPERT_LINES BEGINNER_LINES FILE]";

// Returns the exit code instead of exiting, so main can end with one return; 2 marks a wrong
// command line, apart from the 1 of a failed run.
int Fail(const std::string& message) {
    std::cerr << "artgen: " << message << '\n' << USAGE << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pellora::art;
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::filesystem::path> out, sheet, mockLevel, mockFile, icons;
    std::vector<std::filesystem::path> chart;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::cout << USAGE << '\n';
            return 0;
        } else if (args[i] == "--contact-sheet") {
            if (i + 1 >= args.size()) return Fail("--contact-sheet needs a file");
            sheet = args[++i];
        } else if (args[i] == "--level-mock") {
            if (i + 2 >= args.size()) return Fail("--level-mock needs a level file and an output file");
            mockLevel = args[++i];
            mockFile = args[++i];
        } else if (args[i] == "--lives-chart") {
            if (i + 3 >= args.size())
                return Fail("--lives-chart needs two files of bot lines and an output file");
            chart = {args[i + 1], args[i + 2], args[i + 3]};
            i += 3;
        } else if (args[i] == "--icons") {
            if (i + 1 >= args.size()) return Fail("--icons needs a folder");
            icons = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            return Fail("unknown option " + args[i]);
        } else if (out) {
            return Fail("only one output folder, got " + out->string() + " and " + args[i]);
        } else {
            out = args[i];
        }
    }
    if (!out && !icons && chart.empty()) return Fail("no output folder");
    if (!out && (sheet || mockLevel)) return Fail("the pictures need the atlas: give an output folder");
    try {
        if (icons) WriteIcons(*icons);
        if (!chart.empty()) WriteLivesChart(chart[0], chart[1], chart[2]);
        if (!out) return 0;
        const Atlas atlas = BuildAtlas(ArtCatalog());
        WriteAtlas(atlas, *out);
        if (sheet) WriteContactSheet(atlas, ArtCatalog(), *sheet);
        if (mockLevel) WriteLevelMock(atlas, ArtCatalog(), *mockLevel, *mockFile);
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
