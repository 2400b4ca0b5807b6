/*
 * Checks the settings store against real files in a temporary folder, mostly by changing one store
 * and then reading prefs.json directly or through a second store on the same folder. The tests
 * cover the exact file format, merging between two open stores, duplicate keys, damaged or
 * unreadable files and saves that fail. The log counts as part of the behaviour: a LogCapture is
 * created before the store whose opening or saving should report something, and the number of
 * lines is checked along with their text. Failures come from a plain file standing where the
 * folder should be, from scoped simulated file errors, or from real permissions.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/FileFailures.h"
#include "support/TestFiles.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

using testfiles::Slurp;
using testfiles::Spit;

// Files in the folder whose name starts with prefix, sorted.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    // An empty prefix matches every name, which is how tests list the whole folder. The sort is
    // needed because directory_iterator gives entries in no fixed order, while callers compare
    // whole vectors.
    std::vector<fs::path> found;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with(prefix)) found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own temporary folder
// and cannot see another test's prefs.json.
class PrefsTest : public ::testing::Test {
protected:
    TemporaryFolder _tmp;
    fs::path PrefsFile() const { return _tmp.Path() / "prefs.json"; }
};

TEST_F(PrefsTest, FreshStoreGivesDefaultsAndWritesNothing) {
    Prefs prefs(_tmp.Path());
    EXPECT_EQ(prefs.GetInt("SoundOn", 1), 1);
    EXPECT_EQ(prefs.GetInt("CrystalsCount"), 0);
    // GetInt with a default of 1 must not have stored that default as a side effect.
    EXPECT_FALSE(prefs.HasKey("SoundOn"));
    EXPECT_TRUE(FilesStartingWith(_tmp.Path(), "").empty());
}

TEST_F(PrefsTest, EveryChangeIsOnDiskInTheVersionedFormat) {
    Prefs prefs(_tmp.Path());
    prefs.SetInt("LevelStars5", 2);
    // Compared byte for byte, so indentation, key order and the final newline are all part of the
    // format. Changing any of them breaks this test even if the JSON still means the same.
    EXPECT_EQ(Slurp(PrefsFile()), "{\n  \"values\": {\n    \"LevelStars5\": 2\n  },\n  \"version\": 1\n}\n");
    prefs.SetInt("CrystalsCount", -4);
    prefs.SetInt("LevelStars5", 3);
    // Keys come out sorted, not in order of writing: CrystalsCount was set second but stands
    // first.
    EXPECT_EQ(Slurp(PrefsFile()),
              "{\n  \"values\": {\n    \"CrystalsCount\": -4,\n    \"LevelStars5\": 3\n  },\n  \"version\": "
              "1\n}\n");
    prefs.DeleteKey("CrystalsCount");
    EXPECT_EQ(Slurp(PrefsFile()), "{\n  \"values\": {\n    \"LevelStars5\": 3\n  },\n  \"version\": 1\n}\n");
    EXPECT_TRUE(prefs.IsSaved());
    // Only the store itself: no temporary files left next to it.
    EXPECT_EQ(FilesStartingWith(_tmp.Path(), ""), std::vector<fs::path>{PrefsFile()});
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
    // The two ends of the accepted range. The TooLarge and TooSmall cases further down go one step
    // past them, to 2147483648 and -2147483649.
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    const int32_t highest = std::numeric_limits<int32_t>::max();
    {
        Prefs first(_tmp.Path());
        first.SetInt("LevelFinished", 7);
        first.SetInt("low", lowest);
        first.SetInt("high", highest);
        first.SetInt("gone", 1);
        first.DeleteKey("gone");
        // A key outside ASCII has to pass through writing and parsing unchanged.
        first.SetInt("Уровень", 3);
    }
    Prefs second(_tmp.Path());
    EXPECT_EQ(second.GetInt("LevelFinished"), 7);
    EXPECT_EQ(second.GetInt("low"), lowest);
    EXPECT_EQ(second.GetInt("high"), highest);
    EXPECT_EQ(second.GetInt("Уровень"), 3);
    EXPECT_FALSE(second.HasKey("gone"));

    // Called on the store that loaded the values, so the third store shows that the emptied state
    // reached the disk too.
    second.DeleteAll();
    Prefs third(_tmp.Path());
    EXPECT_TRUE(third.Values().empty());
}

TEST_F(PrefsTest, StoresOpenedOneAfterAnotherSeeEachOthersWrites) {
    Prefs a(_tmp.Path());
    a.SetInt("CrystalsCount", 5);
    Prefs b(_tmp.Path());
    // The first store is still open here, so the 5 must have been written by SetInt itself and not
    // on destruction.
    EXPECT_EQ(b.GetInt("CrystalsCount"), 5);
    b.SetInt("SoundOn", 0);
    // The default 1 differs from the stored 0, so a missing key could not pass for a saved one.
    EXPECT_EQ(Prefs(_tmp.Path()).GetInt("SoundOn", 1), 0);
}

// Two programs on one folder, each with the store open: neither loses what the other saved.
// Records written with RaiseInt keep the higher value, other keys the latest write, keys only one
// of them has are kept, and a key removed by one is gone.
TEST_F(PrefsTest, TwoStoresOnOneFolderMergeInsteadOfOverwriting) {
    // Both stores open before either writes, so each starts with an empty view and can learn of
    // the other's values only through the file.
    Prefs survival(_tmp.Path());
    Prefs campaign(_tmp.Path());
    survival.RaiseInt("SurvivalLevelWaves1001", 20);
    survival.SetInt("CrystalsCount", 9);
    survival.SetInt("Old", 1);
    campaign.RaiseInt("LevelFinished", 3);
    campaign.RaiseInt("SurvivalLevelWaves1001", 5);  // lower than the other's record
    campaign.SetInt("CrystalsCount", 4);             // the latest write
    // The last save comes from the store that still remembers CrystalsCount as 9. The file must
    // keep the other store's 4, so a save may not write back every value held in memory, only what
    // this store changed since.
    survival.DeleteKey("Old");

    const Prefs after(_tmp.Path());
    EXPECT_EQ(after.Values(),
              (std::map<std::string, int32_t, std::less<>>{
                  {"CrystalsCount", 4}, {"LevelFinished", 3}, {"SurvivalLevelWaves1001", 20}}));
    // Each store now holds what it merged at its last save.
    EXPECT_EQ(campaign.GetInt("SurvivalLevelWaves1001"), 20);
    // The survival store picked this up while saving the removal of "Old", its only save after the
    // other store wrote LevelFinished.
    EXPECT_EQ(survival.GetInt("LevelFinished"), 3);

    // A record the other store raised since is not lowered by a stale value here.
    campaign.RaiseInt("LevelStars2", 1);
    // The file goes 1, 3, and then stays at 3. The campaign store last knew 1, so 2 looks like a
    // raise from its side; the comparison has to be made against the value in the file as well.
    survival.RaiseInt("LevelStars2", 3);
    campaign.RaiseInt("LevelStars2", 2);
    EXPECT_EQ(Prefs(_tmp.Path()).GetInt("LevelStars2"), 3);
    EXPECT_TRUE(survival.IsSaved());
    EXPECT_TRUE(campaign.IsSaved());
    EXPECT_EQ(FilesStartingWith(_tmp.Path(), ""), std::vector<fs::path>{PrefsFile()});
}

// A key named twice: the JSON reader would keep one copy silently. The store keeps the higher
// value, says so in one warning naming the keys (cut short), and the next save writes it once.
TEST_F(PrefsTest, AKeyFoundTwiceKeepsItsHighestValueWithOneWarning) {
    // Long enough that a warning quoting it in full would go far past the 400 characters allowed
    // below.
    const std::string longKey(100000, 'k');
    // The higher value comes first for LevelStars1 (3, then 1) and last for SoundOn (0, then 1),
    // so neither "first wins" nor "last wins" would pass.
    Spit(PrefsFile(),
         "{\"version\":1,\"values\":{\"LevelStars1\":3,\"SoundOn\":0,\"LevelStars1\":1,"
         "\"SoundOn\":1,\"" +
             longKey + "\":1,\"" + longKey + "\":2,\"Once\":7}}");
    LogCapture log;
    Prefs prefs(_tmp.Path());
    EXPECT_EQ(prefs.GetInt("LevelStars1"), 3);
    EXPECT_EQ(prefs.GetInt("SoundOn"), 1);
    EXPECT_EQ(prefs.GetInt(longKey), 2);
    EXPECT_EQ(prefs.GetInt("Once"), 7);
    // ASSERT instead of EXPECT, because the next line indexes the first entry and must not run on
    // an empty log.
    ASSERT_EQ(log.Lines().size(), 1u);
    const LogLine& warning = log.Lines()[0];
    EXPECT_EQ(warning.level, LogLevel::Warning);
    // Three keys are counted; "Once" is not among them. The third name is matched only by its
    // beginning, since the warning cuts it short.
    EXPECT_NE(warning.text.find("names 3 keys more than once: \"LevelStars1\", \"SoundOn\", \"kkk"),
              std::string::npos)
        << warning.text.substr(0, 300);
    EXPECT_LT(warning.text.size(), 400u);
    EXPECT_TRUE(FilesStartingWith(_tmp.Path(), "prefs.json.damaged-").empty()) << "not damaged";

    // Any change rewrites the file, and with it the repeated keys.
    prefs.SetInt("CrystalsCount", 1);
    const std::string saved = Slurp(PrefsFile());
    // The first and last match fall on the same position, so there is no second copy.
    EXPECT_EQ(saved.find("LevelStars1"), saved.rfind("LevelStars1")) << saved.substr(0, 300);
}

// Saves that fail, one after another, are said once, not once per change.
TEST_F(PrefsTest, ASpellOfFailedSavesIsSaidInOneLine) {
    fs::path folder = _tmp.Path() / "blocked";
    Spit(folder, "not a folder");
    LogCapture log;
    Prefs prefs(folder);
    // Each round sets a different value, so each one is a real change that tries to save: eleven
    // failures, one line in the log.
    for (int32_t crystals = 1; crystals <= 11; ++crystals) prefs.SetInt("CrystalsCount", crystals);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(prefs.IsSaved());
}

// One bad prefs.json and the text its warning must contain. The name also becomes the end of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct DamagedCase {
    const char* name;
    std::string content;
    const char* reason;  // part of the warning
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because PrefsTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class PrefsDamagedTest : public PrefsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PrefsDamagedTest, IsKeptAsideReportedAndNeverTouchedAgain) {
    const DamagedCase& c = GetParam();
    Spit(PrefsFile(), c.content);

    LogCapture log;
    Prefs prefs(_tmp.Path());
    EXPECT_TRUE(prefs.Values().empty());

    auto aside = FilesStartingWith(_tmp.Path(), "prefs.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Slurp(aside[0]), c.content);
    // The file was moved, not copied, which leaves the name free for the next save.
    EXPECT_FALSE(fs::exists(PrefsFile()));

    ASSERT_EQ(log.Lines().size(), 1u);
    const LogLine& warning = log.Lines()[0];
    EXPECT_EQ(warning.level, LogLevel::Warning);
    // The closing quote matters: the name of the file kept aside begins with the same path, so
    // without the quote a warning naming only that one would match.
    EXPECT_NE(warning.text.find(PrefsFile().string() + "\""), std::string::npos) << warning.text;
    EXPECT_NE(warning.text.find(aside[0].string()), std::string::npos) << warning.text;
    EXPECT_NE(warning.text.find(c.reason), std::string::npos) << warning.text;

    // Saving starts a new prefs.json beside the damaged one, whose bytes must stay as they were.
    prefs.SetInt("LevelFinished", 4);
    EXPECT_EQ(Slurp(aside[0]), c.content);
    EXPECT_EQ(Prefs(_tmp.Path()).GetInt("LevelFinished"), 4);
}

// One bad entry condemns the whole file: FloatValue also holds a valid "a", yet the test expects
// no values at all. The reasons are fragments of the warning, so rewording a message in the store
// means changing them here too.
INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsDamagedTest,
    ::testing::Values(
        DamagedCase{"Empty", "", "not valid JSON"},
        DamagedCase{"CutShort", "{\"version\":1,\"values\":{\"LevelFinished\":", "not valid JSON"},
        DamagedCase{"NotAnObject", "[1,2,3]", "not a JSON object"},
        DamagedCase{"NoVersion", "{\"values\":{}}", "no \"version\""},
        DamagedCase{"VersionNotANumber", "{\"version\":\"1\",\"values\":{}}", "\"version\" is not"},
        DamagedCase{"NewerVersion", "{\"version\":2,\"values\":{}}", "version 2 is newer"},
        DamagedCase{"NoValues", "{\"version\":1}", "no \"values\""},
        DamagedCase{"ValuesNotAnObject", "{\"version\":1,\"values\":[]}", "\"values\" is not"},
        DamagedCase{"FloatValue", "{\"version\":1,\"values\":{\"a\":1,\"LevelStars3\":2.5}}",
                    "\"LevelStars3\" is not a 32-bit integer"},
        DamagedCase{"TooLarge", "{\"version\":1,\"values\":{\"CrystalsCount\":2147483648}}",
                    "\"CrystalsCount\" is not a 32-bit integer"},
        DamagedCase{"TooSmall", "{\"version\":1,\"values\":{\"CrystalsCount\":-2147483649}}",
                    "\"CrystalsCount\" is not a 32-bit integer"},
        DamagedCase{"Bool", "{\"version\":1,\"values\":{\"SoundOn\":true}}",
                    "\"SoundOn\" is not a 32-bit integer"},
        DamagedCase{"Text", "{\"version\":1,\"values\":{\"SoundOn\":\"1\"}}",
                    "\"SoundOn\" is not a 32-bit integer"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each store lives in its own block and only has to open, since opening is what moves the file.
// Were the name reused, the second move would destroy the first copy.
TEST_F(PrefsTest, ASecondDamagedFileGetsANameOfItsOwn) {
    Spit(PrefsFile(), "first damage");
    { Prefs prefs(_tmp.Path()); }
    Spit(PrefsFile(), "second damage");
    { Prefs prefs(_tmp.Path()); }

    auto aside = FilesStartingWith(_tmp.Path(), "prefs.json.damaged-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{Slurp(aside[0]), Slurp(aside[1])};
    // Sorted by content, so the test does not depend on which name the store gave to which file.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(PrefsTest, AFolderThatCannotBeWrittenKeepsValuesInMemory) {
    // A file where the folder should be: fails for every user, root included.
    fs::path folder = _tmp.Path() / "blocked";
    Spit(folder, "not a folder");

    LogCapture log;
    Prefs prefs(folder);
    prefs.SetInt("CrystalsCount", 3);
    EXPECT_EQ(prefs.GetInt("CrystalsCount"), 3);
    EXPECT_FALSE(prefs.IsSaved());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("prefs: not saved (")) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("blocked"), std::string::npos) << log.Lines()[0].text;

    // Once the folder can be written, setting the same value again saves what was only in memory.
    fs::remove(folder);
    prefs.SetInt("CrystalsCount", 3);
    EXPECT_TRUE(prefs.IsSaved());
    EXPECT_EQ(Prefs(folder).GetInt("CrystalsCount"), 3);
}

TEST_F(PrefsTest, ADamagedFileThatCannotBeMovedIsNeverOverwritten) {
    Spit(PrefsFile(), "{damaged");
    LogCapture log;
    // Optional so that the store can be opened inside the block where moving fails and still be
    // used after that block ends.
    std::optional<Prefs> prefs;
    {
        // A read-only folder, as far as moving the file aside goes; root could rename in a real one.
        const auto readOnly = test::ScopedFileFailures::ReadOnlyFolder(_tmp.Path());
        prefs.emplace(_tmp.Path());
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("could not be kept aside"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("Permission denied"), std::string::npos) << log.Lines()[0].text;

    // Writable again, the store still refuses this run: the file is the only copy of the progress.
    prefs->SetInt("LevelFinished", 9);
    EXPECT_EQ(prefs->GetInt("LevelFinished"), 9);
    // Saving would succeed on disk by now, so the refusal comes from what the store remembers of
    // its opening.
    EXPECT_FALSE(prefs->IsSaved());
    EXPECT_EQ(Slurp(PrefsFile()), "{damaged");
}

TEST_F(PrefsTest, TemporaryFilesOfASaveThatWasKilledGoWhenTheStoreOpens) {
    Spit(PrefsFile(), "{\"version\":1,\"values\":{\"LevelFinished\":6}}");
    // Neither content is a complete store: one is cut off, the other only blanks. Clean-up goes by
    // the file name, and prefs.json itself is still read as usual.
    Spit(_tmp.Path() / "prefs.json.tmp-k1LLed", "{\"version\":1,\"val");
    Spit(_tmp.Path() / "prefs.json.tmp-0ther1", std::string(1000, ' '));

    LogCapture log;
    Prefs prefs(_tmp.Path());
    EXPECT_EQ(prefs.GetInt("LevelFinished"), 6);
    EXPECT_TRUE(FilesStartingWith(_tmp.Path(), "prefs.json.tmp-").empty());
    EXPECT_TRUE(log.ContainsPrefix("prefs: removed 2 temporary files")) << log.Lines().size();
}

// A file the game may not read is out of reach, not damaged: it is neither moved nor replaced.
void ExpectUnreadableFileLeftAlone(const fs::path& file, const LogCapture& log, Prefs& prefs,
                                   const std::string& cause) {
    // Expects a log holding only what opening the store wrote, so callers create the capture just
    // before the store and change nothing until this check has run.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& text = log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    EXPECT_NE(text.find(cause), std::string::npos) << text;
    // The message contains the full path, so no folder on the way to the file may have this word
    // in its name.
    EXPECT_EQ(text.find("damaged"), std::string::npos) << text;
    EXPECT_TRUE(FilesStartingWith(file.parent_path(), "prefs.json.damaged-").empty());

    // The value is usable for the rest of the run, but the store must report that it is not on
    // disk and name the file in the way.
    prefs.SetInt("LevelFinished", 9);
    EXPECT_EQ(prefs.GetInt("LevelFinished"), 9);
    EXPECT_FALSE(prefs.IsSaved());
    EXPECT_NE(prefs.SaveError().find(file.string()), std::string::npos) << prefs.SaveError();
}

TEST_F(PrefsTest, AFileInTheWayThatIsNoFileIsLeftAlone) {
    // Makes prefs.json itself a folder. The one inside it gives the test something to find
    // afterwards, proof that the folder was not replaced.
    fs::create_directories(PrefsFile() / "inside");
    LogCapture log;
    Prefs prefs(_tmp.Path());
    ExpectUnreadableFileLeftAlone(PrefsFile(), log, prefs, "is a folder, not a regular file");
    EXPECT_TRUE(fs::is_directory(PrefsFile() / "inside"));
}

TEST_F(PrefsTest, AFileWithoutReadPermissionIsLeftAloneAndNotCalledDamaged) {
    const std::string progress = "{\"version\":1,\"values\":{\"LevelFinished\":40}}";
    Spit(PrefsFile(), progress);
    LogCapture log;
    std::optional<Prefs> prefs;
    {
        // No read permission, for root too.
        const auto unreadable = test::ScopedFileFailures::Unreadable(PrefsFile());
        // Only the opening meets the simulated error. By the time the helper calls SetInt the file
        // can be read again, and the store must still leave it alone.
        prefs.emplace(_tmp.Path());
    }
    ExpectUnreadableFileLeftAlone(PrefsFile(), log, *prefs, "Permission denied");
    EXPECT_EQ(Slurp(PrefsFile()), progress);
}

// The same with the file's real permissions, where the test does not run as root (root reads it).
TEST_F(PrefsTest, AFileWithItsReadPermissionTakenIsLeftAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads files without read permission; the test above covers it";
    const std::string progress = "{\"version\":1,\"values\":{\"LevelFinished\":40}}";
    Spit(PrefsFile(), progress);
    // Unlike the simulated failure above, this stays in force through the helper's SetInt as well.
    fs::permissions(PrefsFile(), fs::perms::none);
    LogCapture log;
    Prefs prefs(_tmp.Path());
    ExpectUnreadableFileLeftAlone(PrefsFile(), log, prefs, "Permission denied");
    // Has to come before Slurp, which could not read the file otherwise.
    fs::permissions(PrefsFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Slurp(PrefsFile()), progress);
}

// A spell runs from the first failed save to the next one that succeeds. The count goes 0, 1, 1
// for two failures in a row, stays 1 after a success, and reaches 2 when saving fails again.
TEST_F(PrefsTest, ASpellOfFailedSavesIsCountedOnceAndANewOneAgain) {
    fs::path folder = _tmp.Path() / "blocked";
    Spit(folder, "not a folder");
    LogCapture log;
    Prefs prefs(folder);
    EXPECT_EQ(prefs.SaveFailureSpells(), 0u);
    EXPECT_EQ(prefs.SaveError(), "");

    prefs.SetInt("CrystalsCount", 1);
    prefs.SetInt("CrystalsCount", 2);
    EXPECT_EQ(prefs.SaveFailureSpells(), 1u);
    EXPECT_NE(prefs.SaveError().find("cannot create the folder \"" + folder.string() + "\""),
              std::string::npos)
        << prefs.SaveError();

    fs::remove(folder);
    prefs.SetInt("CrystalsCount", 3);
    EXPECT_TRUE(prefs.IsSaved());
    // Success clears the error text but not the count, which covers the store's whole life.
    EXPECT_EQ(prefs.SaveError(), "");
    EXPECT_EQ(prefs.SaveFailureSpells(), 1u);

    // remove_all, because the path is now a real folder with prefs.json in it and fs::remove
    // refuses a folder that is not empty.
    fs::remove_all(folder);
    Spit(folder, "not a folder again");
    prefs.SetInt("CrystalsCount", 4);
    EXPECT_EQ(prefs.SaveFailureSpells(), 2u);
}

TEST_F(PrefsTest, KeysThatAreNotUtf8AreRefused) {
    Prefs prefs(_tmp.Path());
    LogCapture log;
    // The byte 0xFF cannot occur in UTF-8. Such a key is not even kept in memory, unlike a good
    // key whose save fails.
    prefs.SetInt("bad\xff", 1);
    EXPECT_FALSE(prefs.HasKey("bad\xff"));
    EXPECT_TRUE(log.ContainsPrefix("prefs: refused a key"));
    // The store still saves good keys afterwards.
    prefs.SetInt("good", 2);
    EXPECT_EQ(Prefs(_tmp.Path()).GetInt("good"), 2);
}

}  // namespace
}  // namespace pellora
