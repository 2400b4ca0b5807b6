/*
 * Checks that texts are looked up in the current language, then in English, and finally shown as
 * the bare key, and that the shipped tables agree with the English one. Some tests read the real
 * assets, some replace tables in memory with SetTable, and the fixture's tests point Resources at
 * a temporary folder of hand-written JSON. Fallbacks are checked twice over: by the text returned
 * and by the lines a LogCapture gathers, so where the capture starts decides which lines are
 * counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Localisation.h"
#include "platform/storage/Json.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TemporaryFolder.h"
#include "vocabulary/Languages.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

// The places a text fills in ("{0}", "{price}"), in the order they appear.
std::vector<std::string> PlacesIn(const std::string& text) {
    // The result is sorted, so a translation may put its places in another order: "{1} of {0}" and
    // "{0} of {1}" compare equal. Repeats are kept, so a place used twice in English must be used
    // twice in the translation.
    std::vector<std::string> places;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        // With no closing brace after this point, no later opening brace can have one either.
        if (close == std::string::npos) break;
        places.push_back(text.substr(open, close - open + 1));
    }
    std::sort(places.begin(), places.end());
    return places;
}

// Every shipped table holds exactly English's keys, each a text with the same places to fill and
// the same two-character line breaks of the sound button.
TEST(Localisation, ShippedTablesHaveTheSameKeysAndPlaces) {
    std::string error;
    auto en = ParseJson(Resources::LoadText("locale/en"), error);
    // An assertion rather than an expectation, because the loops below dereference en.
    ASSERT_TRUE(en) << error;
    for (const LanguageInfo& language : Languages::All()) {
        if (language.code == "en") continue;
        SCOPED_TRACE(std::string(language.code));
        auto table = ParseJson(Resources::LoadText("locale/" + std::string(language.code)), error);
        ASSERT_TRUE(table && table->is_object()) << error;
        for (auto& [key, value] : en->items()) {
            ASSERT_TRUE(value.is_string()) << key;
            if (!table->contains(key)) {
                ADD_FAILURE() << "assets/locale/" << language.code << ".json lacks \"" << key
                              << "\": every text the game shows needs all the shipped languages";
                // Goes on to the next key, so one run lists every gap in the table and the lookup
                // below only meets keys that exist.
                continue;
            }
            const auto& text = (*table)[key];
            ASSERT_TRUE(text.is_string()) << key;
            EXPECT_FALSE(text.get<std::string>().empty()) << key;
            EXPECT_EQ(PlacesIn(text.get<std::string>()), PlacesIn(value.get<std::string>())) << key;
            const bool escapedBreak = value.get<std::string>().find("\\n") != std::string::npos;
            EXPECT_EQ(text.get<std::string>().find("\\n") != std::string::npos, escapedBreak) << key;
        }
        // The loop above finds keys the translation lacks; this one finds keys that only the
        // translation has.
        for (auto& [key, value] : table->items()) EXPECT_TRUE(en->contains(key)) << "en lacks " << key;
    }
}

TEST(Localisation, AGapInATranslationShowsEnglishAndIsSaidOnce) {
    LogCapture log;
    Localisation texts("de");
    texts.SetTable("en", {{"level", "Level"}, {"wave", "wave"}});
    texts.SetTable("de", {{"level", "Level"}});
    EXPECT_EQ(texts.Get("wave"), "wave");
    EXPECT_EQ(texts.Get("wave"), "wave");
    EXPECT_EQ(log.Count("no \"de\" text for \"wave\"; shown in English"), 1);
    // "level" reads the same in both tables, yet counts as translated: a gap is a missing key, not
    // a text equal to the English.
    EXPECT_EQ(log.Count("no \"de\" text for \"level\"; shown in English"), 0);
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
    texts.SetTable("ru", {{"level", "Уровень"}});
    // Capturing starts after the tables are set, so the count of one line below covers the lookups
    // alone.
    LogCapture log;
    EXPECT_EQ(texts.Get("level"), "Уровень");
    EXPECT_EQ(texts.Get("wave"), "wave");
    EXPECT_EQ(texts.Find("wave"), "wave");
    // Find gives nullopt for an unknown key and logs nothing, as the single line counted next
    // shows; Get returns the key itself and logs it once.
    EXPECT_EQ(texts.Find("nothing"), std::nullopt);
    // The gap in the Russian table is said once, however often the text is asked for.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("no \"ru\" text for \"wave\"; shown in English"), 1);
    EXPECT_EQ(texts.Get("nothing"), "nothing");
    EXPECT_EQ(texts.Get("nothing"), "nothing");
    EXPECT_EQ(log.Count("no text for \"nothing\""), 1);
}

class LocalisationFilesTest : public ::testing::Test {
protected:
    LocalisationFilesTest() : _previousRoot(Resources::Root()) {
        fs::create_directories(_tmp.Path() / "locale");
        Resources::SetRoot(_tmp.Path());
    }
    // The root is restored before the members are destroyed, so Resources no longer points at the
    // temporary folder when that goes.
    ~LocalisationFilesTest() override { Resources::SetRoot(_previousRoot); }

    void Write(const std::string& language, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a test loads it.
        std::ofstream(_tmp.Path() / "locale" / (language + ".json")) << text;
    }

    TemporaryFolder _tmp;
    fs::path _previousRoot;
};

TEST_F(LocalisationFilesTest, BadTablesAreReportedAndLeaveEnglish) {
    Write("en", R"({"level": "Level", "count": 3, "wave": "wave"})");
    Write("ru", R"({"level": "Уровень",)");
    LogCapture log;
    Localisation texts("ru");
    EXPECT_EQ(texts.Get("level"), "Level");
    EXPECT_EQ(texts.Get("wave"), "wave");
    // A value of the wrong type loses only its own key, while the syntax error in "ru" discards
    // that whole table, including its readable "level".
    EXPECT_EQ(texts.Get("count"), "count");
    EXPECT_TRUE(log.ContainsPrefix("texts \"locale/ru\" not loaded: ")) << log.Lines().size();
    EXPECT_TRUE(log.Contains("texts \"locale/en\": the value of \"count\" is not a text; skipped"));
}

TEST_F(LocalisationFilesTest, ALanguageWithoutTextsUsesEnglish) {
    Write("en", R"({"level": "Level"})");
    LogCapture log;
    Localisation texts("de");
    // The chosen language stays "de" although every text comes from English.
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
