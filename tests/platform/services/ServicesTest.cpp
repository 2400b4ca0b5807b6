/*
 * Checks how a set of services becomes the current one and gives way again. Constructing
 * TestServices or StandardServices installs a context that Services::Current returns, and the end
 * of its scope brings back the one before it. The tests nest such scopes and reopen stores on the
 * same folder to show what lasts on disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/StandardServices.h"
#include "platform/services/TestServices.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

TEST(Services, ATestContextIsInstalledWhileItLivesAndThenRemoved) {
    // A context may or may not be installed already when this test starts, so the state found here
    // is what must be there at the end.
    Services* before = Services::IsInstalled() ? &Services::Current() : nullptr;
    if (!before) {
        EXPECT_THROW(Services::Current(), std::logic_error);
    }
    // Declared outside the scope so that the folder's removal can be checked after its owner is
    // gone.
    fs::path folder;
    {
        TestServices outer;
        folder = outer.DataFolder();
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(&Services::Current(), &outer.Context());
        EXPECT_EQ(Services::Current().DataFolder(), folder);
        {
            TestServices inner;
            EXPECT_EQ(&Services::Current(), &inner.Context());
            EXPECT_NE(inner.DataFolder(), folder);
        }
        // Contexts nest like a stack: the end of the inner one must uncover the outer one, not
        // leave nothing installed.
        EXPECT_EQ(&Services::Current(), &outer.Context());
        EXPECT_EQ(&Services::Current().GetPrefs(), &outer.GetPrefs());
    }
    EXPECT_EQ(Services::IsInstalled() ? &Services::Current() : nullptr, before);
    EXPECT_FALSE(fs::exists(folder));
}

TEST(Services, RestartingTheTestStoreReadsItBackFromDisk) {
    TestServices services;
    Services::Current().GetPrefs().SetInt("CrystalsCount", 12);
    // The id is compared, not the address, because a new store may be placed where the old one
    // was.
    uint64_t before = services.GetPrefs().InstanceId();
    Prefs& reopened = services.RestartPrefs();
    EXPECT_NE(reopened.InstanceId(), before);
    EXPECT_EQ(&Services::Current().GetPrefs(), &reopened);
    EXPECT_EQ(Services::Current().GetPrefs().GetInt("CrystalsCount"), 12);
}

TEST(Services, TheProgramsContextKeepsEverythingInTheDataFolder) {
    TemporaryFolder tmp;
    Services* before = Services::IsInstalled() ? &Services::Current() : nullptr;
    ApplicationOptions options;
    // This subfolder does not exist yet, so finding it below shows that building the context
    // creates it.
    options.dataFolder = tmp.Path() / "data";
    options.language = "ru";
    {
        StandardServices standard(options);
        Services& services = Services::Current();
        EXPECT_EQ(&services, &standard.Context());
        EXPECT_TRUE(fs::is_directory(tmp.Path() / "data"));
        EXPECT_EQ(services.GetLocalisation().Language(), "ru");
        EXPECT_EQ(services.GetLocalisation().Get("level"), "Уровень");
        services.GetPrefs().SetInt("LevelFinished", 2);
        services.GetAnalytics().LevelStart("Level3");
    }
    EXPECT_EQ(Services::IsInstalled() ? &Services::Current() : nullptr, before);
    EXPECT_TRUE(fs::exists(tmp.Path() / "data" / "prefs.json"));
    EXPECT_TRUE(fs::exists(tmp.Path() / "data" / "analytics.jsonl"));
    // A second context on the same folder has to read the 2 that the first one saved.
    StandardServices again(options);
    EXPECT_EQ(Services::Current().GetPrefs().GetInt("LevelFinished"), 2);
}

}  // namespace
}  // namespace pellora
