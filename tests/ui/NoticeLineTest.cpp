/*
 * Checks the notice line laid over the scene and the save failure message that is told through it.
 * A notice goes in through NoticeLine::Show and is read back in two forms: ShownText gives the
 * text as it was passed, the NoticeText object gives it as drawn, with its line breaks. The save
 * test makes real writes fail by putting a file where the data folder belongs, and
 * SaveFailureNotice::Check decides whether that is worth a notice. Tests that need a scene must
 * register the empty one before they load it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/Camera.h"
#include "platform/services/TestServices.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "ui/NoticeLine.h"
#include "ui/SaveFailureNotice.h"

namespace pellora {
namespace {

constexpr int NOTICE_TEST_SCENE = 90;

// Each test that loads the scene calls this itself, so any of them can run alone or in any order.
void RegisterEmptyScene() {
    Scene::RegisterScene(NOTICE_TEST_SCENE, "NoticeTest", [](Scene&) {});
}

TEST(NoticeLine, ShowsALineForSomeSecondsOfRealTimeAcrossSceneChanges) {
    RegisterEmptyScene();
    Scene scene;
    HeadlessRunner runner(scene);
    scene.LoadSceneNow(NOTICE_TEST_SCENE);
    NoticeLine::Show(scene, "first");
    runner.Frames(1);
    ASSERT_NE(NoticeLine::Find(scene), nullptr);
    EXPECT_EQ(NoticeLine::Find(scene)->ShownText(), "first");

    // Paused game time does not hold it, and a scene change does not take it away.
    scene.time().SetTimeScale(0.0f);
    scene.LoadSceneNow(NOTICE_TEST_SCENE);
    runner.Seconds(NoticeLine::SHOW_SECONDS - 1.0f);
    ASSERT_NE(NoticeLine::Find(scene), nullptr);
    EXPECT_EQ(NoticeLine::Find(scene)->ShownText(), "first");
    EXPECT_NE(scene.Find("NoticeText"), nullptr);

    // A new notice takes the place of the old and gets its full time.
    NoticeLine::Show(scene, "second");
    // Time is still scaled to 0 here. This stops one second short of the second notice's time, and
    // the 1.5 seconds after it end half a second past it, so the notice must go within that span.
    runner.Seconds(NoticeLine::SHOW_SECONDS - 1.0f);
    EXPECT_EQ(NoticeLine::Find(scene)->ShownText(), "second");
    runner.Seconds(1.5);
    EXPECT_EQ(NoticeLine::Find(scene)->ShownText(), "");
    EXPECT_EQ(scene.Find("NoticeText"), nullptr) << "nothing of it is drawn once it has gone";
    // The line itself outlives its text and is used again: two notices and a scene change leave
    // one, not several.
    EXPECT_EQ(scene.FindObjectsOfType<NoticeLine>(true).size(), 1u);
}

TEST(NoticeLine, BreaksTextTooLongForTheScreenAtSpaces) {
    struct Case {
        const char* text;
        size_t maxChars;
        const char* lines;
    };
    // "Build on an" has exactly 11 characters and still fits a limit of 11; at 12 "earth" would
    // bring the line to 17, so the break stays put. A word longer than the limit is kept whole on
    // a line of its own. Runs of spaces become one, and those at the ends are dropped.
    for (const Case& c : std::vector<Case>{
             {"Build on an earth plot", 40, "Build on an earth plot"},
             {"Build on an earth plot", 11, "Build on an\nearth plot"},
             {"Build on an earth plot", 12, "Build on an\nearth plot"},
             {"saved /a/very/long/path/to/the/file.json", 10, "saved\n/a/very/long/path/to/the/file.json"},
             {"  two   spaces  ", 20, "two spaces"},
             {"", 10, ""},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NoticeLine::BreakLines(c.text, c.maxChars), c.lines);
    }
}

TEST(NoticeLine, ALongNoticeTakesASecondLineOnANarrowScreenOnly) {
    RegisterEmptyScene();
    Scene scene;
    HeadlessRunner runner(scene);
    scene.LoadSceneNow(NOTICE_TEST_SCENE);
    const std::string text = "Level 3 cannot be played: 3.json: no end point";
    auto drawn = [&] { return scene.Find("NoticeText")->GetComponent<Text>()->text; };
    scene.Module<Screen>().SetResolution(1280, 720);
    NoticeLine::Show(scene, text);
    EXPECT_EQ(drawn(), text);
    scene.Module<Screen>().SetResolution(540, 960);
    NoticeLine::Show(scene, text);
    EXPECT_NE(drawn().find('\n'), std::string::npos) << drawn();
    // The break belongs to the drawn text only; the notice still reports what it was given.
    EXPECT_EQ(NoticeLine::Find(scene)->ShownText(), text);
}

// The window tells the player once when saving starts to fail, and again only after a save has
// worked in between.
TEST(SaveFailureNotice, TellsOncePerSpellOfFailedSaves) {
    RegisterEmptyScene();
    TestServices services;
    Scene scene;
    HeadlessRunner runner(scene);
    scene.LoadSceneNow(NOTICE_TEST_SCENE);
    const std::filesystem::path folder = services.DataFolder() / "data";
    // The unnamed stream closes at the end of the statement, so the file is in place before Prefs
    // is given the path.
    std::ofstream(folder) << "a file where the folder should be";
    Prefs prefs(folder);
    SaveFailureNotice notice;
    auto shown = [&] {
        NoticeLine* line = NoticeLine::Find(scene);
        return line ? line->ShownText() : std::string();
    };
    auto passTheNotice = [&] { runner.Seconds(NoticeLine::SHOW_SECONDS + 0.5); };

    notice.Check(scene, prefs);
    EXPECT_EQ(shown(), "") << "nothing has failed yet";

    prefs.SetInt("CrystalsCount", 1);
    notice.Check(scene, prefs);
    const std::string text = shown();
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning and leaves the rest of the message open.
    EXPECT_EQ(text.rfind("Progress cannot be saved in " + folder.string() + " (cannot create the folder \"" +
                             folder.string() + "\": Not a directory)",
                         0),
              0u)
        << text;

    // The first notice has to run out, or its text would still be up and hide whether Check had
    // spoken again.
    passTheNotice();
    prefs.SetInt("CrystalsCount", 2);
    notice.Check(scene, prefs);
    EXPECT_EQ(shown(), "") << "the same spell is told once";

    // With the file gone the folder can be made, so the next save works and ends the spell.
    std::filesystem::remove(folder);
    prefs.SetInt("CrystalsCount", 3);
    notice.Check(scene, prefs);
    EXPECT_EQ(shown(), "");

    // A folder with saved data now stands here, and plain remove fails on a folder that is not
    // empty.
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "in the way again";
    prefs.SetInt("CrystalsCount", 4);
    notice.Check(scene, prefs);
    EXPECT_EQ(shown(), text) << "a new spell after a save that worked is told again";
}

}  // namespace
}  // namespace pellora
