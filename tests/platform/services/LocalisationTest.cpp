/*
 * Checks the lookup of texts by key: current language first, then English, then the key itself.
 * The shipped tables are compared with each other, tables set in memory pin down the fallback, and
 * files in a temporary resource root show what happens when tables are broken or absent. Logging
 * is part of the behaviour, so LogCapture is set up before the lookups or the construction that
 * should report.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/services/Localisation.h"
#include "platform/storage/Json.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

TEST(Localisation, ShippedTablesHaveTheSameKeys) {
    std::string error;
    auto en = ParseJson(Resources::LoadText("locale/en"), error);
    ASSERT_TRUE(en) << error;
    auto ru = ParseJson(Resources::LoadText("locale/ru"), error);
    ASSERT_TRUE(ru) << error;
    // Keys are compared in both directions, because one pass over English would not notice a key
    // that exists only in Russian.
    for (auto& [key, value] : en->items()) {
        EXPECT_TRUE(value.is_string()) << key;
        EXPECT_TRUE(ru->contains(key)) << "ru lacks " << key;
    }
    for (auto& [key, value] : ru->items()) EXPECT_TRUE(en->contains(key)) << "en lacks " << key;
}

TEST(Localisation, ReadsTheCurrentLanguageFromTheAssets) {
    Localisation texts("ru");
    EXPECT_EQ(texts.Get("level"), "Уровень");
    texts.SetLanguage("en");
    EXPECT_EQ(texts.Get("level"), "Level");
    // The sound button's label keeps its line break as the two characters backslash and n.
    EXPECT_EQ(texts.Get("on"), "Sound\\non");
}

TEST(Localisation, FallsBackToEnglishThenToTheKey) {
    Localisation texts("ru");
    texts.SetTable("en", {{"level", "Level"}, {"wave", "wave"}});
    // Russian lacks "wave" here, so that lookup has to go on to the English table.
    texts.SetTable("ru", {{"level", "Уровень"}});
    LogCapture log;
    EXPECT_EQ(texts.Get("level"), "Уровень");
    EXPECT_EQ(texts.Get("wave"), "wave");
    EXPECT_EQ(texts.Find("wave"), "wave");
    EXPECT_EQ(texts.Find("nothing"), std::nullopt);
    // Falling back to English is silent, and so is Find for an unknown key, which gives nullopt.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(texts.Get("nothing"), "nothing");
    EXPECT_EQ(texts.Get("nothing"), "nothing");
    // The second Get of the same key adds no second line, so a text asked for in every frame
    // cannot flood the log.
    EXPECT_EQ(log.Count("no text for \"nothing\""), 1);
}

// Points the resource root, which is shared by the whole process, at a temporary folder. The
// destructor puts the old root back before the members are destroyed, so the root does not name a
// deleted folder.
class LocalisationFilesTest : public ::testing::Test {
protected:
    LocalisationFilesTest() : _previousRoot(Resources::Root()) {
        fs::create_directories(_tmp.Path() / "locale");
        Resources::SetRoot(_tmp.Path());
    }
    ~LocalisationFilesTest() override { Resources::SetRoot(_previousRoot); }

    // Call this before constructing the Localisation that should see the table.
    void Write(const std::string& language, const std::string& text) {
        std::ofstream(_tmp.Path() / "locale" / (language + ".json")) << text;
    }

    TemporaryFolder _tmp;
    fs::path _previousRoot;
};

TEST_F(LocalisationFilesTest, BadTablesAreReportedAndLeaveEnglish) {
    Write("en", R"({"level": "Level", "count": 3, "wave": "wave"})");
    // The missing brace costs the whole Russian table, so "level" comes from English. In the
    // English file only the "count" entry is dropped, and its lookup ends at the key.
    Write("ru", R"({"level": "Уровень",)");
    LogCapture log;
    Localisation texts("ru");
    EXPECT_EQ(texts.Get("level"), "Level");
    EXPECT_EQ(texts.Get("wave"), "wave");
    EXPECT_EQ(texts.Get("count"), "count");
    EXPECT_TRUE(log.ContainsPrefix("texts \"locale/ru\" not loaded: ")) << log.Lines().size();
    EXPECT_TRUE(log.Contains("texts \"locale/en\": the value of \"count\" is not a text; skipped"));
}

TEST_F(LocalisationFilesTest, ALanguageWithoutTextsUsesEnglish) {
    Write("en", R"({"level": "Level"})");
    LogCapture log;
    Localisation texts("de");
    // The language keeps the requested name even though all its texts come from English.
    EXPECT_EQ(texts.Language(), "de");
    EXPECT_EQ(texts.Get("level"), "Level");
    EXPECT_TRUE(log.Contains("no texts for language \"de\" (locale/de); using English"));
}

TEST_F(LocalisationFilesTest, NoTablesAtAllShowTheKeys) {
    LogCapture log;
    Localisation texts("en");
    EXPECT_EQ(texts.Get("level"), "level");
    EXPECT_TRUE(log.Contains("no texts for language \"en\" (locale/en); using English"));
}

}  // namespace
}  // namespace pellora
