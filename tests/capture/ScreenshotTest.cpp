// Pictures drawn off screen at a size of their own, for store pictures: what the camera sees,
// with a transparent background where nothing is drawn when asked.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "capture/Screenshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/draw/RenderSystem.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSoftwareCanvas.h"
#include "platform/services/TestServices.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotNames, FolderAndPrefixAreCleaned) {
    struct Case {
        const char* raw;
        const char* folder;
        const char* prefix;
    };
    // The same raw text is cleaned in two ways. A folder loses the slashes at its ends and keeps
    // the inner ones, while in a file name each slash becomes an underscore: "//store//shots//"
    // gives "store//shots" and "__store__shots__". Characters are replaced one for one, so a file
    // name keeps its length.
    const Case cases[] = {
        {"/Screenshots/", "Screenshots", "_Screenshots_"},
        {"//store//shots//", "store//shots", "__store__shots__"},
        {"shots:1", "shots:1", "shots_1"},  // a colon may stand in a path, not in a file name
        {"a|b<c>\"d", "a_b_c__d", "a_b_c__d"},
        {"what?*", "what?*", "what__"},
        {"back\\slash", "back\\slash", "back_slash"},
        {"tab\there", "tab_here", "tab_here"},
        {"///", "", "___"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(Screenshot::CleanFolder(c.raw), c.folder);
        EXPECT_EQ(Screenshot::CleanFileName(c.raw), c.prefix);
    }
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 3;
    t.tm_min = 4;
    t.tm_sec = 9;
    EXPECT_EQ(Screenshot::FileName("store", t), "store_260105_030409.png");
}

// A camera over a grey background and one red square in the middle, drawn by the desktop
// renderer on a canvas of its own.
class ScreenshotScene : public ::testing::Test {
protected:
    // The canvas is only 8 x 8, far smaller than the 64 x 32 picture asked for below, so that
    // picture cannot be a plain copy of it. The empty folder stands in both places where the
    // backend looks for files, so the test needs none of the game's.
    ScreenshotScene() : canvas(8, 8), backend(canvas.renderer(), empty.Path(), empty.Path()) {
        GameObject* cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject->transform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
        auto* camera = cameraObject->AddComponent<Camera>();
        // Half the height of the view: 2 makes it 4 units high, so in a picture of 32 rows one
        // unit takes 8 pixels.
        camera->orthographicSize = 2.0f;
        camera->backgroundColor = Color{0.5f, 0.5f, 0.5f, 1.0f};
        auto* square =
            scene.CreateGameObject("square")->AddComponent<SpriteRenderer>("red_square", Vec2(1.0f, 1.0f));
        square->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
        scene.Module<RenderSystem>().SetBackend(&backend);
        runner.Frames(1);
        shot = scene.CreateGameObject("Screenshot")->AddComponent<Screenshot>();
        shot->baseFolder = out.Path();
        // Left unclean on purpose: TakeScreenshot has to turn the folder into "store" and the
        // prefix below into "level_1".
        shot->folder = "/store/";
        shot->filenamePrefix = "level:1";
    }
    // Detaches the backend while it and the scene are both still there. After that the members go
    // in reverse order: the scene, then the backend, then the canvas whose renderer it draws with.
    ~ScreenshotScene() override { scene.Module<RenderSystem>().SetBackend(nullptr); }

    // The pixel (r, g, b, a) of a PNG.
    static SDL_Color PixelOf(SDL_Surface* picture, int x, int y) {
        Uint32 value = 0;
        // A row may be padded, so rows are stepped by pitch and not by width times the bytes per
        // pixel.
        const Uint8* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch +
                         x * picture->format->BytesPerPixel;
        // Copies just the bytes of one pixel into a zeroed value. A picture may load with 3 bytes
        // per pixel, where reading 4 would run into the next pixel or past the end of the last
        // one.
        std::memcpy(&value, p, picture->format->BytesPerPixel);
        SDL_Color c{};
        // For a format without an alpha channel SDL reports alpha 255, so the opaque check works
        // whether or not the file has one.
        SDL_GetRGBA(value, picture->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    TestServices services;
    TemporaryFolder out{"pellora-shots"};
    TemporaryFolder empty{"pellora-none"};
    LogCapture quiet;  // the missing art and fonts are expected here
    SdlSoftwareCanvas canvas;
    // Draws with the canvas's renderer and takes its paths from empty, so both have to be declared
    // before it.
    SdlRenderBackend backend;
    Scene scene;
    HeadlessRunner runner{scene};
    Screenshot* shot = nullptr;
};

TEST_F(ScreenshotScene, APictureOfTheAskedSizeWithTransparentPixelsWhereNothingIsDrawn) {
    // The first round replaces the folder and prefix in the component with their cleaned forms, so
    // the second round starts from clean values and must come to the same names.
    for (bool transparent : {true, false}) {
        SCOPED_TRACE(transparent);
        shot->width = 64;
        shot->height = 32;
        shot->ensureTransparentBackground = transparent;
        LogCapture log;
        std::string why;
        const fs::path file = shot->TakeScreenshot(&why);
        ASSERT_FALSE(file.empty()) << why;
        EXPECT_EQ(file.parent_path(), out.Path() / "store");
        // rfind from position 0 can only match at the very start, so this asks whether the name
        // begins with the prefix; the date and time follow it.
        EXPECT_EQ(file.filename().string().rfind("level_1_", 0), 0u) << file;
        EXPECT_EQ(file.extension(), ".png");
        EXPECT_EQ(shot->folder, "store") << "the cleaned values are kept";
        EXPECT_EQ(shot->filenamePrefix, "level_1");
        EXPECT_TRUE(log.Contains("Screenshot saved to:\n" + file.string()));

        SDL_Surface* picture = IMG_Load(file.string().c_str());
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        EXPECT_EQ(picture->w, 64);
        EXPECT_EQ(picture->h, 32);
        // The view is 4 units high: the unit square fills the middle 8 x 8 pixels of 32 rows.
        const SDL_Color middle = PixelOf(picture, 32, 16);
        EXPECT_EQ(middle.r, 255);
        EXPECT_EQ(middle.g, 0);
        EXPECT_EQ(middle.a, 255);
        const SDL_Color corner = PixelOf(picture, 1, 1);
        if (transparent) {
            EXPECT_EQ(corner.a, 0);
        } else {
            EXPECT_EQ(corner.a, 255);
            // The camera's grey is 0.5 * 255 = 127.5, so one step either way is allowed for
            // rounding.
            EXPECT_NEAR(corner.r, 128, 1);
        }
        SDL_FreeSurface(picture);
        // Names are exact only to the second and both rounds may fall into the same one, so the
        // second round starts with the name free again.
        fs::remove(file);
    }
    // The screen the scene lays out for is its own again.
    EXPECT_EQ(scene.Module<Screen>().width(), Screen::DEFAULT_WIDTH);
    EXPECT_EQ(scene.Module<Screen>().height(), Screen::DEFAULT_HEIGHT);
}

TEST_F(ScreenshotScene, FailuresSaveNothingAndSayWhy) {
    struct Case {
        const char* name;
        int width, height;
        bool folderIsAFile;
        bool noBackend;
        const char* reason;
    };
    const Case cases[] = {
        {"no size", 0, 32, false, false, "a picture of 0x32 pixels cannot be made"},
        {"absurd size", 100000, 32, false, false, "a picture of 100000x32 pixels cannot be made"},
        {"folder is a file", 16, 16, true, false, "cannot create the folder"},
        {"nothing draws", 16, 16, false, true, "nothing draws pictures here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shot->width = c.width;
        shot->height = c.height;
        shot->baseFolder = c.folderIsAFile ? out.Path() / "taken" : out.Path();
        // The temporary stream is closed at the end of the statement, so the plain file is in
        // place before TakeScreenshot tries to make a folder beneath it.
        if (c.folderIsAFile) std::ofstream(out.Path() / "taken") << "not a folder";
        if (c.noBackend) scene.Module<RenderSystem>().SetBackend(nullptr);
        LogCapture log;
        std::string why;
        EXPECT_TRUE(shot->TakeScreenshot(&why).empty());
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        // The reason goes to the caller who asked for it, not to the log as well.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        // Put back after each row, so the row without a backend has no effect on a row added after
        // it.
        scene.Module<RenderSystem>().SetBackend(&backend);
    }
    // None of the failures may leave even the empty folder behind, which includes a bad size and a
    // missing backend.
    EXPECT_FALSE(fs::exists(out.Path() / "store"));
}

// --- the command -------------------------------------------------------------------------------------

struct CommandRun {
    int code;
    std::string out, err;
};

// Runs the command inside the test process with string streams in place of the standard ones, so
// exit code, output and errors can be checked together. The input is empty: a command that read
// from it would meet the end at once.
CommandRun RunPellora(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int code = RunCommandLine(args, in, out, err);
    return {code, out.str(), err.str()};
}

TEST(ScreenshotCommand, WritesAPictureOfTheLevelAndSaysWhere) {
    TemporaryFolder out("pellora-shots");
    const CommandRun run =
        RunPellora({"screenshot", "2", "--size", "96x54", "--out", out.Path().string(), "--transparent"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.out.rfind("Screen saved " + out.Path().string() + "/level2_", 0), 0u) << run.out;
    // The output is "Screen saved ", 13 characters, then the path and a line break, so the path is
    // 14 characters shorter than the whole. The start is asserted above because this cut relies on
    // it.
    const std::string file = run.out.substr(std::string("Screen saved ").size(), run.out.size() - 14);
    SDL_Surface* picture = IMG_Load(file.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 96);
    EXPECT_EQ(picture->h, 54);
    SDL_FreeSurface(picture);
}

// The output folder may be shared: links planted at every name a picture of these seconds could
// take (the numbered ones and the old temporary names included) are neither followed nor
// replaced, and two pictures in one second are two files.
TEST(ScreenshotCommand, PlantedLinksAndTakenNamesAreNeverWrittenOverOrThrough) {
    TemporaryFolder out("pellora-shots");
    TemporaryFolder elsewhere("pellora-victim");
    const fs::path target = elsewhere.Path() / "victim";
    std::ofstream(target) << "precious";
    std::vector<fs::path> links;
    const std::time_t now = std::time(nullptr);
    // From one second back to 20 ahead are 22 seconds with 4 links each, 88 in all, so a slow run
    // still meets planted names.
    for (std::time_t t = now - 1; t <= now + 20; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        const std::string name = Screenshot::FileName("level1", local);
        // Cuts off the 4 characters of ".png", so that the number can go in front of the ending.
        const std::string stem = name.substr(0, name.size() - 4);
        for (const std::string& planted : {name, name + ".part", stem + "-2.png", stem + "-3.png"}) {
            links.push_back(out.Path() / planted);
            // The links lead to a file that exists, so a write that followed one would show as a
            // change to "precious".
            fs::create_symlink(target, links.back());
        }
    }
    std::vector<std::string> saved;
    // Two runs straight after each other are likely to fall into one second. As "-2" and "-3" are
    // planted too, each picture has to find a name beyond the planted ones.
    for (int run = 0; run < 2; ++run) {
        const CommandRun r = RunPellora({"screenshot", "1", "--size", "32x32", "--out", out.Path().string()});
        ASSERT_EQ(r.code, 0) << r.err;
        saved.push_back(r.out.substr(std::string("Screen saved ").size(), r.out.size() - 14));
        // is_regular_file follows links, so a planted link to the target would pass the next
        // check; this one looks at the link itself.
        EXPECT_FALSE(fs::is_symlink(saved.back())) << saved.back();
        EXPECT_TRUE(fs::is_regular_file(saved.back())) << saved.back();
    }
    EXPECT_NE(saved[0], saved[1]);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    // A link replaced by a new file would leave the target untouched and go unnoticed above, so
    // each link is checked to be a link still.
    for (const fs::path& link : links) EXPECT_TRUE(fs::is_symlink(link)) << link;
}

TEST(ScreenshotCommand, WrongArgumentsAreOneLineAndExitTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each row gives a piece of the expected line, not the whole of it. Sizes fail in two ways:
    // "12" is not two numbers with an x between them, while "0x10" and "9000x10" can be read but
    // have a side outside 1 to 8192.
    const Case cases[] = {
        {{"screenshot"}, "missing LEVEL"},
        {{"screenshot", "0", "--out", "x"}, "0"},
        {{"screenshot", "1"}, "missing --out DIR"},
        {{"screenshot", "1", "--out"}, "--out needs a value"},
        {{"screenshot", "1", "--out", "x", "--size", "12"}, "--size needs a size such as 1280x720, not '12'"},
        {{"screenshot", "1", "--out", "x", "--size", "0x10"},
         "--size takes 1 to 8192 pixels a side, not '0x10'"},
        {{"screenshot", "1", "--out", "x", "--size", "9000x10"}, "--size takes 1 to 8192 pixels a side"},
        {{"screenshot", "1", "--out", "x", "--loud"}, "unknown option '--loud'"},
        {{"screenshot", "1", "--out", "x", "extra"}, "unexpected argument 'extra'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const CommandRun run = RunPellora(c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // The path of a saved picture goes to this stream, so a reader of it must find nothing
        // there after wrong arguments.
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(ScreenshotCommand, AnUnwritableFolderFailsWithoutSayingSaved) {
    TemporaryFolder out("pellora-shots");
    // A plain file stands where the output folder should be, so the arguments are well formed and
    // the failure comes only when the folder is to be made.
    std::ofstream(out.Path() / "file") << "in the way";
    const CommandRun run =
        RunPellora({"screenshot", "1", "--size", "32x32", "--out", (out.Path() / "file").string()});
    // 1 is a run that failed with good arguments; wrong arguments end with 2.
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out.find("Screen saved"), std::string::npos);
    EXPECT_NE(run.err.find("no picture saved: cannot create the folder"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
}  // namespace pellora
