#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/storage/FileIO.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/TestFiles.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

using testfiles::Slurp;
using testfiles::Spit;

// Lists folders as well as files, so leftovers of either kind show up. It sorts because
// directory_iterator promises no order.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileIO, WriteAtomicallyCreatesTheFolderAndReplacesWithoutLeftovers) {
    TemporaryFolder tmp;
    fs::path file = tmp.Path() / "a" / "b" / "data.json";
    ASSERT_TRUE(FileIO::WriteAtomically(file, "first"));
    ASSERT_TRUE(FileIO::WriteAtomically(file, "second, longer"));
    EXPECT_EQ(Slurp(file), "second, longer");
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"data.json"});
}

TEST(FileIO, FailedWriteNamesTheFileAndLeavesNothingBehind) {
    TemporaryFolder tmp;
    // A folder where the file should go: the temporary file is written, the rename fails.
    fs::create_directories(tmp.Path() / "data.json" / "inside");
    IoResult r = FileIO::WriteAtomically(tmp.Path() / "data.json", "text");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("data.json"), std::string::npos) << r.error;
    // The temporary file was written next to the target, so it must be removed after the failed
    // rename too.
    EXPECT_EQ(Names(tmp.Path()), std::vector<std::string>{"data.json"});
    EXPECT_TRUE(fs::is_directory(tmp.Path() / "data.json" / "inside"));

    // A file where the folder should be.
    Spit(tmp.Path() / "blocker", "x");
    // Here the parent is a plain file, so the write fails earlier, and the file in the way must
    // keep its content.
    r = FileIO::WriteAtomically(tmp.Path() / "blocker" / "data.json", "text");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("blocker"), std::string::npos) << r.error;
    EXPECT_EQ(Slurp(tmp.Path() / "blocker"), "x");
}

TEST(FileIO, AFolderThatCannotBeMadeIsNamedWithTheRealCause) {
    TemporaryFolder tmp;
    // The data folder two levels below a file: creating it fails, and that is what is reported,
    // not the "No such file or directory" of the file that could then not be opened.
    Spit(tmp.Path() / "blocker", "x");
    const fs::path folder = tmp.Path() / "blocker" / "pellora3";
    // Both ways of writing create missing folders, so both have to report the same cause.
    for (IoResult r :
         {FileIO::WriteAtomically(folder / "prefs.json", "{}"), FileIO::Append(folder / "a.jsonl", "{}")}) {
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find("cannot create the folder \"" + folder.string() + "\": Not a directory"),
                  std::string::npos)
            << r.error;
    }
}

TEST(FileIO, LeftoverTemporariesOfOneFileAreRemovedAndNothingElse) {
    TemporaryFolder tmp;
    const fs::path file = tmp.Path() / "prefs.json";
    Spit(file, "kept");
    Spit(tmp.Path() / "prefs.json.tmp-a1B2c3", "half a save");
    Spit(tmp.Path() / "prefs.json.tmp-Zz9y8x", "another");
    // Not the temporaries WriteAtomically makes for this file: left alone.
    const std::vector<std::string> others = {"prefs.json.tmp-short", "prefs.json.tmp-toolong1",
                                             "other.json.tmp-a1B2c3", "prefs.json.damaged-20260101-120000",
                                             "prefs.json"};
    // The store itself is in the list for the final comparison only; writing "x" to it would
    // destroy the "kept" checked below.
    for (const std::string& name : others)
        if (name != "prefs.json") Spit(tmp.Path() / name, "x");
    // "dir123" has the right six characters, but it is a folder, so it stays and the count is 2.
    fs::create_directory(tmp.Path() / "prefs.json.tmp-dir123");

    EXPECT_EQ(FileIO::RemoveLeftoverTemporaries(file), 2);
    std::vector<std::string> expected = others;
    expected.push_back("prefs.json.tmp-dir123");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(tmp.Path()), expected);
    EXPECT_EQ(Slurp(file), "kept");
    // A folder that does not exist simply has nothing to remove.
    EXPECT_EQ(FileIO::RemoveLeftoverTemporaries(tmp.Path() / "missing" / "prefs.json"), 0);
}

TEST(FileIO, ReadTextTellsMissingFromUnreadable) {
    TemporaryFolder tmp;
    std::string text, error;
    EXPECT_EQ(FileIO::ReadText(tmp.Path() / "none.json", text, error), ReadStatus::Missing);
    Spit(tmp.Path() / "blocker", "x");
    // A path that leads through a plain file cannot exist either, so it counts as missing and not
    // as an error.
    EXPECT_EQ(FileIO::ReadText(tmp.Path() / "blocker" / "none.json", text, error), ReadStatus::Missing);

    // Something is there but cannot be read as text: callers must be able to tell this from a
    // first start without a file.
    EXPECT_EQ(FileIO::ReadText(tmp.Path(), text, error), ReadStatus::Failed);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    // Long enough to show that the whole file is read, not just a first piece.
    std::string big(100000, 'z');
    Spit(tmp.Path() / "big", big);
    EXPECT_EQ(FileIO::ReadText(tmp.Path() / "big", text, error), ReadStatus::Ok);
    EXPECT_EQ(text, big);
}

// What is not a regular file is refused at once (a FIFO would otherwise wait for a writer for
// ever), with one line that names it; so is a file over the size the caller allows.
TEST(FileIO, ReadTextRefusesOddFilesAtOnceWithOneLine) {
    TemporaryFolder tmp;
    ASSERT_EQ(::mkfifo((tmp.Path() / "fifo").c_str(), 0600), 0);
    Spit(tmp.Path() / "eleven", "eleven byte");
    struct Case {
        fs::path file;
        size_t maxBytes;
        const char* says;
    };
    const Case cases[] = {
        {tmp.Path() / "fifo", FileIO::MAX_READ_BYTES, "is a FIFO, not a regular file"},
        {tmp.Path(), FileIO::MAX_READ_BYTES, "is a folder, not a regular file"},
        {"/dev/null", FileIO::MAX_READ_BYTES, "is a device, not a regular file"},
        {tmp.Path() / "eleven", 10, "is larger than the 10 bytes it may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string text = "stale", error;
        EXPECT_EQ(FileIO::ReadText(c.file, text, error, c.maxBytes), ReadStatus::Failed);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
        EXPECT_TRUE(text.empty());
    }
    std::string text, error;
    EXPECT_EQ(FileIO::ReadText(tmp.Path() / "eleven", text, error, 11), ReadStatus::Ok);
    // A file's name with a newline in it still makes one line.
    EXPECT_EQ(FileIO::ReadText(tmp.Path() / "two\nlines", text, error), ReadStatus::Missing);
    ASSERT_EQ(::mkfifo((tmp.Path() / "fifo\nx").c_str(), 0600), 0);
    EXPECT_EQ(FileIO::ReadText(tmp.Path() / "fifo\nx", text, error), ReadStatus::Failed);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// A new file beside the user's never takes the place of anything already there, whatever it is,
// and never writes through a link: a taken name gets the next number.
TEST(FileIO, CreateNewNumbersTakenNamesAndNeverWritesThroughALink) {
    TemporaryFolder tmp;
    const fs::path target = tmp.Path() / "target";
    Spit(target, "precious");
    Spit(tmp.Path() / "shot.png", "earlier picture");
    fs::create_symlink(target, tmp.Path() / "shot-2.png");
    fs::create_symlink(tmp.Path() / "nowhere", tmp.Path() / "shot-3.png");  // a dangling one
    fs::create_directory(tmp.Path() / "shot-4.png");

    fs::path written;
    ASSERT_TRUE(FileIO::CreateNew(tmp.Path() / "shot.png", "new picture", written));
    EXPECT_EQ(written, tmp.Path() / "shot-5.png");
    EXPECT_EQ(Slurp(written), "new picture");
    EXPECT_EQ(Slurp(tmp.Path() / "shot.png"), "earlier picture");
    EXPECT_EQ(Slurp(target), "precious");
    EXPECT_TRUE(fs::is_symlink(tmp.Path() / "shot-2.png"));
    EXPECT_TRUE(fs::is_symlink(tmp.Path() / "shot-3.png"));
    EXPECT_FALSE(fs::exists(tmp.Path() / "nowhere"));

    // A second picture of the same name, a name without an extension, a folder still to make.
    ASSERT_TRUE(FileIO::CreateNew(tmp.Path() / "shot.png", "newer", written));
    EXPECT_EQ(written, tmp.Path() / "shot-6.png");
    ASSERT_TRUE(FileIO::CreateNew(tmp.Path() / "sub" / "record", "r", written));
    EXPECT_EQ(written, tmp.Path() / "sub" / "record");
    ASSERT_TRUE(FileIO::CreateNew(tmp.Path() / "sub" / "record", "r2", written));
    EXPECT_EQ(written, tmp.Path() / "sub" / "record-2");
    for (const auto& e : fs::recursive_directory_iterator(tmp.Path()))
        EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << "left behind: " << e.path();
}

// Appending follows no link and writes into nothing but a regular file (the analytics log).
TEST(FileIO, AppendRefusesALinkAndWhatIsNoFile) {
    TemporaryFolder tmp;
    const fs::path target = tmp.Path() / "target";
    Spit(target, "precious");
    fs::create_symlink(target, tmp.Path() / "link.jsonl");
    fs::create_symlink(tmp.Path() / "absent", tmp.Path() / "dangling.jsonl");
    ASSERT_EQ(::mkfifo((tmp.Path() / "fifo.jsonl").c_str(), 0600), 0);
    for (const char* name : {"link.jsonl", "dangling.jsonl", "fifo.jsonl"}) {
        SCOPED_TRACE(name);
        const IoResult r = FileIO::Append(tmp.Path() / name, "line\n");
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(name), std::string::npos) << r.error;
    }
    EXPECT_EQ(Slurp(target), "precious");
    EXPECT_FALSE(fs::exists(tmp.Path() / "absent"));
}

TEST(FileIO, AppendAddsToTheEnd) {
    TemporaryFolder tmp;
    fs::path file = tmp.Path() / "new" / "log.txt";
    // The first call has to create both the folder and the file.
    ASSERT_TRUE(FileIO::Append(file, "one\n"));
    ASSERT_TRUE(FileIO::Append(file, "two\n"));
    EXPECT_EQ(Slurp(file), "one\ntwo\n");
}

TEST(FileIO, MoveAsideNeverReplacesAnEarlierCopy) {
    TemporaryFolder tmp;
    fs::path file = tmp.Path() / "prefs.json";
    Spit(tmp.Path() / "prefs.json.old", "first copy");
    Spit(tmp.Path() / "prefs.json.old-2", "second copy");
    Spit(file, "third");

    fs::path movedTo;
    // ".old" and ".old-2" are taken, so the copy gets ".old-3", and movedTo tells the caller which
    // name was used.
    ASSERT_TRUE(FileIO::MoveAside(file, ".old", movedTo));
    EXPECT_EQ(movedTo, tmp.Path() / "prefs.json.old-3");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Slurp(tmp.Path() / "prefs.json.old"), "first copy");
    EXPECT_EQ(Slurp(tmp.Path() / "prefs.json.old-2"), "second copy");
    EXPECT_EQ(Slurp(movedTo), "third");

    // The file has already gone, so moving it again must fail and name it.
    IoResult r = FileIO::MoveAside(file, ".old", movedTo);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("prefs.json"), std::string::npos) << r.error;
}

// The browser copies its files to lasting storage when told of a change: every change that
// reached the disk must be told, with the file it left, and a failed one must not be.
TEST(FileIO, ChangeListenerHearsEverySuccessfulChangeAndNoFailure) {
    TemporaryFolder tmp;
    std::vector<fs::path> heard;
    // The listener is one setting for all of FileIO and holds a reference to a local vector, so it
    // must be taken out again before this test ends.
    FileIO::SetChangeListener([&heard](const fs::path& file) { heard.push_back(file); });
    const fs::path file = tmp.Path() / "prefs.json";
    fs::path aside;
    ASSERT_TRUE(FileIO::WriteAtomically(file, "{}"));
    ASSERT_TRUE(FileIO::Append(tmp.Path() / "log.jsonl", "line\n"));
    ASSERT_TRUE(FileIO::MoveAside(file, ".damaged", aside));
    Spit(tmp.Path() / "blocker", "x");
    EXPECT_FALSE(FileIO::WriteAtomically(tmp.Path() / "blocker" / "data.json", "text"));
    EXPECT_FALSE(FileIO::Append(tmp.Path() / "blocker" / "log.jsonl", "line\n"));
    EXPECT_FALSE(FileIO::MoveAside(tmp.Path() / "none.json", ".damaged", aside));
    FileIO::SetChangeListener(nullptr);
    ASSERT_TRUE(FileIO::WriteAtomically(file, "{}"));  // no listener: nobody to tell
    // Three successes give three entries in order. The atomic write reports the final name and not
    // its temporary, and the move reports the new name and not the old one.
    EXPECT_EQ(heard,
              (std::vector<fs::path>{file, tmp.Path() / "log.jsonl", tmp.Path() / "prefs.json.damaged"}));
}

}  // namespace
}  // namespace pellora
