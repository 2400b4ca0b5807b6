/*
 * Checks how the game finds its files from the place of its own program, with an environment
 * variable that overrides the search. Table cases build a small folder tree, run the search with a
 * made-up environment and compare either the folder found or the message about the failure. The
 * last test does the same from outside: it copies the built program to a bare folder, runs it
 * through the shell and looks at its exit code and error output.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/storage/AssetFolder.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/TestFiles.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

// A folder tree for the search: "+dir" makes a game-files folder (it holds Levels), "dir" an
// empty one. Paths are relative to the tree's root.
struct SearchCase {
    // Also the ending of the test's name, so it must be unique and free of spaces and punctuation
    // other than underscores.
    const char* name;
    std::vector<std::string> folders;
    std::string program;                    // where the program lies
    std::optional<std::string> named;       // PELLORA_ASSETS_DIR; "@" stands for the tree's root
    std::optional<std::string> found;       // expected folder, relative to the root
    std::vector<std::string> problemNames;  // what the message must name when nothing is found
};

// gtest names the case in ctest's list instead of dumping its bytes.
void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class AssetFolderSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(AssetFolderSearchTest, FindsTheGameFiles) {
    const SearchCase& c = GetParam();
    TemporaryFolder tree("pellora_assets");
    const fs::path root = tree.Path();
    // Taken by value because the leading "+" is cut off: "+build/assets" becomes build/assets with
    // a Levels folder inside, while "usr/bin" is created as it is.
    for (std::string folder : c.folders) {
        const bool holds = folder.front() == '+';
        if (holds) folder.erase(0, 1);
        fs::create_directories(root / folder / (holds ? "Levels" : ""));
    }
    // Must outlive the search, since the lambda below hands out a pointer into it.
    std::string named;
    if (c.named) {
        named = *c.named;
        // "@/mine" becomes the tree's root followed by "/mine"; the root is not known until the
        // test runs.
        if (named.rfind('@', 0) == 0) named = root.string() + named.substr(1);
    }
    auto environment = [&](const char* variable) -> const char* {
        // Null means not set. The case with an empty name returns an empty string instead, and the
        // search must treat both alike.
        return c.named && std::string(variable) == "PELLORA_ASSETS_DIR" ? named.c_str() : nullptr;
    };

    // The program file itself is never created: the search works from its path alone.
    const AssetFolderSearch search = AssetFolder::Find(root / c.program, environment);
    if (c.found) {
        ASSERT_TRUE(search.folder.has_value()) << search.problem;
        // Both sides are normalised, so a result spelled with ".." or reached through a link still
        // counts as the same place.
        EXPECT_EQ(fs::weakly_canonical(*search.folder), fs::weakly_canonical(root / *c.found));
        EXPECT_EQ(search.problem, "");
    } else {
        EXPECT_FALSE(search.folder.has_value()) << *search.folder;
        EXPECT_EQ(search.problem.find('\n'), std::string::npos) << search.problem;
        for (const std::string& part : c.problemNames) {
            const std::string expected = part.rfind('@', 0) == 0 ? root.string() + part.substr(1) : part;
            EXPECT_NE(search.problem.find(expected), std::string::npos) << search.problem;
        }
    }
}

// For p/bin/pellora3 the search tries p/share/pellora3 and then p/bin/assets, and takes the first
// that holds Levels. A folder named in the environment replaces both places: if it has no Levels
// the search fails, even with a good p/share/pellora3 beside it.
INSTANTIATE_TEST_SUITE_P(
    AssetFolder, AssetFolderSearchTest,
    ::testing::Values(
        SearchCase{"Installed",
                   {"usr/bin", "+usr/share/pellora3"},
                   "usr/bin/pellora3",
                   {},
                   "usr/share/pellora3",
                   {}},
        SearchCase{"BuildFolder", {"+build/assets"}, "build/pellora3", {}, "build/assets", {}},
        SearchCase{"InstalledBeforeBuildFolder",
                   {"+p/share/pellora3", "+p/bin/assets"},
                   "p/bin/pellora3",
                   {},
                   "p/share/pellora3",
                   {}},
        SearchCase{"FolderWithoutLevelsIsPassedOver",
                   {"p/share/pellora3", "+p/bin/assets"},
                   "p/bin/pellora3",
                   {},
                   "p/bin/assets",
                   {}},
        SearchCase{"NamedFolderWins", {"+p/share/pellora3", "+mine"}, "p/bin/pellora3", "@/mine", "mine", {}},
        SearchCase{
            "EmptyNameCountsAsUnset", {"+p/share/pellora3"}, "p/bin/pellora3", "", "p/share/pellora3", {}},
        SearchCase{"NamedFolderWithoutFilesIsAnErrorNotAFallback",
                   {"+p/share/pellora3", "empty"},
                   "p/bin/pellora3",
                   "@/empty",
                   {},
                   {"@/empty", "PELLORA_ASSETS_DIR"}},
        SearchCase{"NothingFoundNamesEveryPlaceLooked",
                   {"p/bin"},
                   "p/bin/pellora3",
                   {},
                   {},
                   {"@/p/share/pellora3", "@/p/bin/assets", "PELLORA_ASSETS_DIR"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssetFolder, ThisProgramIsFoundFromProc) {
    const fs::path program = AssetFolder::ProgramFile();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(fs::is_regular_file(program)) << program;
}

// The built program copied away from its files: it says so in one line and stops, yet still
// answers --version; given the files through the environment, it runs.
TEST(AssetFolderProgram, CopyWithoutItsFilesFailsInOneLine) {
    TemporaryFolder place("pellora_moved");
    // The bin folder matters: the search then looks in share/pellora3 and bin/assets under this
    // place, and neither exists.
    const fs::path program = place.Path() / "bin" / "pellora3";
    fs::create_directories(program.parent_path());
    fs::copy_file(PELLORA_BINARY, program);
    const fs::path assets = fs::path(PELLORA_BINARY).parent_path() / "assets";

    // Runs the copy and returns its exit code, with its error output in err. A PELLORA_ASSETS_DIR
    // inherited from the tester's shell is removed first, so only the assignment passed in counts.
    // Paths are put in single quotes and must not contain one themselves.
    auto run = [&](const std::string& environment, const std::string& arguments, std::string& err) {
        const fs::path errFile = place.Path() / "err";
        const std::string command = "env -u PELLORA_ASSETS_DIR " + environment + " '" + program.string() +
                                    "' " + arguments + " >/dev/null 2>'" + errFile.string() + "' </dev/null";
        const int status = std::system(command.c_str());
        err = testfiles::Slurp(errFile);
        // A program ended by a signal gives -1, which no exit code can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    std::string err;
    EXPECT_EQ(run("", "waves 1", err), 1);
    // The first newline is the last character, so the message is a single finished line.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_NE(err.find((place.Path() / "share" / "pellora3").string()), std::string::npos) << err;

    EXPECT_EQ(run("", "--version", err), 0) << err;
    EXPECT_EQ(run("PELLORA_ASSETS_DIR='" + assets.string() + "'", "waves 1", err), 0) << err;
    // This folder exists but has no Levels, so naming it must fail and the message must point to
    // the variable.
    EXPECT_EQ(run("PELLORA_ASSETS_DIR='" + place.Path().string() + "'", "waves 1", err), 1);
    EXPECT_NE(err.find("PELLORA_ASSETS_DIR"), std::string::npos) << err;
}

}  // namespace
}  // namespace pellora
