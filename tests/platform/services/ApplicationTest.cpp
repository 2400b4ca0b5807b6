/*
 * Checks how the program settles its surroundings: where its data lives, which language it speaks,
 * which addresses it hands to an opener, and how quitting is asked for. The static functions that
 * decide from plain input are run over tables of cases. The rest is tested on Application objects
 * with an explicit folder and language, with LogCapture showing the reason behind a false result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

// One row of the search for the data folder. The name becomes part of the test's name, so it must
// be unique and hold just letters, digits or underscores.
struct FolderCase {
    const char* name;
    std::optional<fs::path> option;
    std::map<std::string, std::string> environment;
    fs::path expected;
};

class DataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderTest, ResolvesInOrder) {
    const FolderCase& c = GetParam();
    // Behaves like getenv: null for a variable that is not set, and an empty string for one set to
    // nothing, which the cases keep apart. The pointers stay valid because the map belongs to the
    // test parameter.
    auto environment = [&](const char* name) -> const char* {
        auto it = c.environment.find(name);
        return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(Application::ResolveDataFolder(c.option, environment), c.expected);
}

// With every source set at once, the result shows which one wins.
const std::map<std::string, std::string> ALL{
    {"PELLORA_DATA_DIR", "/env/pellora"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};

// The first cases take the sources away one by one. An option or PELLORA_DATA_DIR is used as it
// stands, XDG_DATA_HOME gets "pellora3" added, and HOME gets ".local/share/pellora3". A relative
// path is accepted from the option ("saves" stays "saves") but not from XDG_DATA_HOME, where the
// search moves on to HOME.
INSTANTIATE_TEST_SUITE_P(
    Application, DataFolderTest,
    ::testing::Values(FolderCase{"OptionFirst", fs::path("/from/cli"), ALL, "/from/cli"},
                      FolderCase{"ThenPelloraDataDir", std::nullopt, ALL, "/env/pellora"},
                      FolderCase{"ThenXdgDataHome",
                                 std::nullopt,
                                 {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
                                 "/xdg/pellora3"},
                      FolderCase{
                          "ThenHome", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/pellora3"},
                      FolderCase{"EmptyOptionAndVariablesCountAsUnset",
                                 fs::path(),
                                 {{"PELLORA_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
                                 "/home/p/.local/share/pellora3"},
                      FolderCase{"RelativeXdgDataHomeIsIgnored",
                                 std::nullopt,
                                 {{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/p"}},
                                 "/home/p/.local/share/pellora3"},
                      FolderCase{"RelativeOptionIsKept", fs::path("saves"), ALL, "saves"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Application, LanguageFromLocale) {
    // The part before the territory, encoding or modifier counts, in lower case: "de_DE@euro"
    // gives "de" and "RU" gives "ru". Whatever does not begin with a language code, such as
    // "C.UTF-8" or "../x", gives "en".
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"en_GB.UTF-8", "en"}, {"de_DE@euro", "de"}, {"RU", "ru"},
        {"C.UTF-8", "en"},     {"POSIX", "en"},       {"", "en"},           {"../x", "en"},
    };
    for (auto [locale, language] : cases)
        EXPECT_EQ(Application::LanguageFromLocale(locale), language) << locale;
}

TEST(Application, LanguageOptionReplacesTheSystemLanguage) {
    ApplicationOptions options;
    options.dataFolder = "/unused";
    options.language = "ru";
    EXPECT_EQ(Application(options).SystemLanguage(), "ru");
}

TEST(Application, OnlyWebAddressesAreOpenable) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/game?id=3&x=y", true},
        {"http://example.org", true},
        {"HTTPS://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"https://example.org/\x7f", false},
        {"", false},
    };
    for (auto [url, openable] : cases) EXPECT_EQ(Application::IsOpenableUrl(url), openable) << url;
}

TEST(Application, OpenUrlRefusesOtherSchemesWithoutStartingAnything) {
    Application app("/unused", "en");
    // Would succeed at once if it were started.
    app.SetUrlOpener("true");
    LogCapture log;
    EXPECT_FALSE(app.OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(log.ContainsPrefix("not opening \"file:///etc/passwd\""));
}

TEST(Application, OpenUrlReportsAMissingOpener) {
    Application app("/unused", "en");
    // No program of this name is expected on the search path, so the failure to start it has to
    // come back as false, with both the address and the program named in the log.
    app.SetUrlOpener("pellora-no-such-opener");
    LogCapture log;
    EXPECT_FALSE(app.OpenURL("https://example.org"));
    EXPECT_TRUE(log.ContainsPrefix("cannot open \"https://example.org\": pellora-no-such-opener"));
}

TEST(Application, EnsureDataFolderCreatesItOrSaysWhy) {
    TemporaryFolder tmp;
    Application nested(tmp.Path() / "a" / "b", "en");
    EXPECT_TRUE(nested.EnsureDataFolder());
    EXPECT_TRUE(fs::is_directory(tmp.Path() / "a" / "b"));

    // A file already has the folder's name, so creation fails for root as well.
    std::ofstream(tmp.Path() / "file") << "x";
    Application blocked(tmp.Path() / "file", "en");
    LogCapture log;
    EXPECT_FALSE(blocked.EnsureDataFolder());
    EXPECT_TRUE(
        log.ContainsPrefix("cannot create the data folder \"" + (tmp.Path() / "file").string() + "\""));
}

// Quit only raises a flag: the test goes on running after the call, and whoever runs the loop has
// to ask QuitRequested.
TEST(Application, QuitIsARequestForTheFrameLoop) {
    Application app("/unused", "en");
    EXPECT_FALSE(app.QuitRequested());
    app.Quit();
    EXPECT_TRUE(app.QuitRequested());
}

}  // namespace
}  // namespace pellora
