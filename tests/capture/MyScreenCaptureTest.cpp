// The S key of developer mode saves what the window shows; without a window it says why instead
// of pretending to have saved a picture.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/HeadlessSession.h"
#include "app/WindowGame.h"
#include "capture/MyScreenCapture.h"
#include "content/GameScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/ScreenCapture.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/OffscreenVideo.h"

namespace pellora {
namespace {

// Takes the date as people write it. std::tm counts years from 1900 and months from 0, so 2025 and
// 12 are stored as 125 and 11. Nothing normalises the result, so values out of range go through as
// they are.
std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Runs the test inside a folder of its own: pictures go to the working folder's "Screens".
class InFolder {
public:
    // The old folder is read in the initialiser list, before the body moves the whole process into
    // the new one.
    InFolder() : _old(std::filesystem::current_path()) { std::filesystem::current_path(_folder.Path()); }
    // The destructor body runs before the members are destroyed, so the process has left the
    // temporary folder by the time _folder goes.
    ~InFolder() { std::filesystem::current_path(_old); }
    const std::filesystem::path& Path() const { return _folder.Path(); }

private:
    TemporaryFolder _folder;
    std::filesystem::path _old;
};

std::vector<std::filesystem::path> Pictures(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    // directory_iterator throws on a folder that does not exist, so a run that saved nothing is
    // answered with an empty list.
    if (!std::filesystem::is_directory(folder / MyScreenCapture::FOLDER)) return found;
    for (const auto& entry : std::filesystem::directory_iterator(folder / MyScreenCapture::FOLDER))
        found.push_back(entry.path());
    return found;
}

TEST(MyScreenCapture, NamesThePictureByPrefixDateAndTime) {
    EXPECT_EQ(MyScreenCapture::FileName("screenshot", LocalTime(2025, 12, 23, 10, 15, 2)),
              std::filesystem::path("Screens/screenshot_251223_101502.png"));
    // Single digits are padded to two: 3:04:09 on 5 January 2026 becomes 260105_030409.
    EXPECT_EQ(MyScreenCapture::FileName("menu", LocalTime(2026, 1, 5, 3, 4, 9)),
              std::filesystem::path("Screens/menu_260105_030409.png"));
}

TEST(MyScreenCapture, WithoutAScreenItSavesNothingAndSaysWhy) {
    InFolder folder;
    TemporaryFolder data;
    // The last value turns developer mode on. OnlyDeveloperModeHasTheKey passes false there and
    // finds no capture object.
    HeadlessSession session({12, data.Path(), 1, 1.0f / 60.0f, true});
    session.Start();
    GameObject* object = session.scene().Find(SCREEN_CAPTURE_OBJECT);
    ASSERT_NE(object, nullptr) << "developer mode has the capture";
    // Opened after Start, so only what is logged from here on is looked at.
    LogCapture log;
    EXPECT_TRUE(object->GetComponent<MyScreenCapture>()->CaptureScreenshot().empty());
    EXPECT_TRUE(log.ContainsPrefix("Screen not saved: no screen")) << "the reason is told";
    EXPECT_FALSE(log.ContainsPrefix("Screen saved"));
    EXPECT_TRUE(Pictures(folder.Path()).empty());
}

// A screen whose picture is written when the test says, well or badly.
class LaterScreen : public IScreenCaptureBackend {
public:
    // Keeps the callback instead of calling it, so the test can look at the log between the
    // request and the end of the writing.
    void SaveNextFrame(const std::filesystem::path& png, Done done) override {
        asked = png;
        pending = std::move(done);
    }
    std::filesystem::path asked;
    Done pending;
};

TEST(MyScreenCapture, SaysSavedOnlyOnceTheFileIsWrittenAndOtherwiseThatItFailed) {
    for (bool written : {true, false}) {
        SCOPED_TRACE(written);
        InFolder folder;
        TemporaryFolder data;
        HeadlessSession session({12, data.Path(), 1, 1.0f / 60.0f, true});
        session.Start();
        LaterScreen screen;
        session.scene().Module<ScreenCapture>().SetBackend(&screen);
        auto* capture = session.scene().Find(SCREEN_CAPTURE_OBJECT)->GetComponent<MyScreenCapture>();
        LogCapture log;
        // The file name comes back at once, before anything is written, so a path returned here is
        // not yet proof of a saved picture.
        const std::filesystem::path file = capture->CaptureScreenshot();
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(screen.asked, file);
        EXPECT_FALSE(log.ContainsPrefix("Screen saved")) << "not before the frame is written";
        ASSERT_TRUE(screen.pending);
        // An empty path reports that the writing failed. No file is made in either round, so the
        // message has to rest on this answer alone.
        screen.pending(written ? screen.asked : std::filesystem::path());
        EXPECT_EQ(log.Contains("Screen saved " + file.string()), written);
        EXPECT_EQ(log.ContainsPrefix("Screen not saved: " + file.string()), !written);
        // screen is declared after session and so is destroyed before it; the module must let go
        // of the pointer while screen still exists.
        session.scene().Module<ScreenCapture>().SetBackend(nullptr);
    }
}

TEST(MyScreenCapture, OnlyDeveloperModeHasTheKey) {
    TemporaryFolder data;
    HeadlessSession session({12, data.Path(), 1, 1.0f / 60.0f, false});
    session.Start();
    EXPECT_EQ(session.scene().Find(SCREEN_CAPTURE_OBJECT), nullptr);
}

TEST(MyScreenCapture, TheKeyInTheWindowSavesWhatItShows) {
    // Comes before the WindowGame is built, since SDL chooses its video driver when video is
    // started.
    ASSERT_TRUE(test::UseOffscreenVideo());
    InFolder folder;
    GameOptions options;
    options.level = 12;
    options.windowWidth = 480;
    options.windowHeight = 320;
    options.mute = true;
    options.dev = true;
    // Kept beside "Screens" and not in it, so the game's data is not counted as a picture.
    options.dataDir = folder.Path() / "data";
    WindowGame game(options);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.Frame(1.0f / 60.0f));
    LogCapture log;
    // Press and release go through SDL's own event queue, the way real keys do, and wait there for
    // the frames below.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_s;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // The queued key has to be read and a frame drawn and written before there is a picture to
    // look for.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.Frame(1.0f / 60.0f));
    // The path is relative to the working folder, which InFolder has moved to the test's own.
    EXPECT_TRUE(log.ContainsPrefix("Screen saved Screens/screenshot_"));
    const std::vector<std::filesystem::path> pictures = Pictures(folder.Path());
    ASSERT_EQ(pictures.size(), 1u);
    SDL_Surface* picture = IMG_Load(pictures.front().string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 480);
    EXPECT_EQ(picture->h, 320);
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace pellora
