/*
 * Turns a command line into one saved picture of a level. The arguments are checked in full before
 * anything is created; then a headless session runs the level undrawn for a fixed number of
 * frames, and only after that is a software renderer attached and a single picture taken. The
 * session, canvas and backend live on the stack of one function, so their order of declaration and
 * the moment the backend is detached matter.
 */
#include "app/ScreenshotCommand.h"

#include <ostream>

#include "app/ArgParse.h"
#include "app/HeadlessSession.h"
#include "capture/Screenshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/draw/RenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSoftwareCanvas.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora {

namespace {

// Long enough for the fade-in of the scene to end and the field to settle.
constexpr int SETTLE_FRAMES = 75;

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280" has no x, leaves both sides
// unset and is refused. The options change only after both sides have passed, so a refused size
// leaves them as they were.
void ParseSize(std::string_view text, ScreenshotOptions& options) {
    const std::string shown = "'" + Printable(text) + "'";
    const size_t x = text.find('x');
    const std::optional<int32_t> w =
        x == std::string_view::npos ? std::nullopt : ParseInt32(text.substr(0, x));
    const std::optional<int32_t> h =
        x == std::string_view::npos ? std::nullopt : ParseInt32(text.substr(x + 1));
    if (!w || !h) throw UsageError("--size needs a size such as 1280x720, not " + shown);
    // Zero parses as a number and is caught here: "0x720" fails on its width.
    if (*w < 1 || *h < 1 || *w > MAX_SCREENSHOT_EDGE || *h > MAX_SCREENSHOT_EDGE)
        throw UsageError("--size takes 1 to " + std::to_string(MAX_SCREENSHOT_EDGE) + " pixels a side, not " +
                         shown);
    options.width = *w;
    options.height = *h;
}

}  // namespace

ScreenshotOptions ParseScreenshotOptions(CommandArgs args) {
    ScreenshotOptions options;
    if (args.empty() || LooksLikeOption(args.front()))
        throw UsageError("missing LEVEL: give the level to picture first");
    options.level = ParseLevelArgument(args.front());
    bool hasOut = false;
    OptionParser()
        .Value("--size", "WxH", [&](const std::string& v) { ParseSize(v, options); })
        .Value("--out", "DIR",
               [&](const std::string& v) {
                   options.out = OptionParser::NotEmpty(v, "--out", "a folder");
                   hasOut = true;
               })
        .Flag("--transparent", [&] { options.transparent = true; })
        .Parse(args.subspan(1));
    // Tracked by a flag of its own because the other options have defaults to fall back on, and a
    // folder has none.
    if (!hasOut) throw UsageError("missing --out DIR: the folder to write the picture into");
    return options;
}

int RunScreenshotCommand(CommandArgs args, CommandIo& io) {
    const ScreenshotOptions options = ParseScreenshotOptions(args);
    // Declared before the session, so it is destroyed after it and the folder outlasts the game
    // that writes there.
    TemporaryFolder data("pellora-screenshot");
    HeadlessSessionOptions sessionOptions;
    sessionOptions.level = options.level;
    sessionOptions.dataDir = data.Path();
    // The level is laid out and framed for the picture's own size, as a window of that size would.
    sessionOptions.screenWidth = options.width;
    sessionOptions.screenHeight = options.height;
    HeadlessSession session(sessionOptions);
    std::unique_ptr<SdlSoftwareCanvas> canvas;
    try {
        canvas = std::make_unique<SdlSoftwareCanvas>(options.width, options.height);
    } catch (const SdlError& e) {
        io.err << "pellora3: cannot draw a picture: " << e.what() << '\n';
        return ExitCode::Failure;
    }
    SdlRenderBackend backend(canvas->renderer());
    // Frames are not drawn while the game settles: only the picture is.
    session.Start();
    // The settling has to come before the backend is set, or these frames would be drawn too.
    session.Tick(SETTLE_FRAMES);
    GameObject* holder = session.scene().CreateGameObject("Screenshot");
    auto* screenshot = holder->AddComponent<Screenshot>();
    screenshot->width = options.width;
    screenshot->height = options.height;
    screenshot->baseFolder = options.out;
    screenshot->folder.clear();
    screenshot->filenamePrefix = "level" + std::to_string(options.level);
    screenshot->ensureTransparentBackground = options.transparent;
    RenderSystem& render = session.scene().Module<RenderSystem>();
    render.SetBackend(&backend);
    std::string why;
    const std::filesystem::path file = screenshot->TakeScreenshot(&why);
    // The backend is destroyed before the session, being declared later, so the scene must let go
    // of it here, on the failure path as well.
    render.SetBackend(nullptr);
    if (file.empty()) {
        io.err << "pellora3: no picture saved: " << OneLine(why) << '\n';
        return ExitCode::Failure;
    }
    io.out << "Screen saved " << OneLine(file.string()) << '\n';
    return ExitCode::Ok;
}

}  // namespace pellora
