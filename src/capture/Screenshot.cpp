#include "capture/Screenshot.h"

#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/core/Scene.h"
#include "platform/draw/RenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/IRenderBackend.h"
#include "platform/services/Services.h"
#include "platform/storage/FileIO.h"

namespace pellora {

namespace {

// Limit for each edge on its own: 8192 by 8192 passes, 8193 by 1 is refused.
constexpr int MAX_PICTURE_EDGE = 8192;

bool InvalidInPath(char c) {
    // Without the cast, bytes above 127 would be negative where char is signed, and every
    // non-ASCII letter would count as a control character. '/' passes, so a folder may be nested.
    return static_cast<unsigned char>(c) < 32 || c == '"' || c == '<' || c == '>' || c == '|';
}

// Slashes count here too, so a prefix cannot add a folder level: "a/b:c" becomes "a_b_c".
bool InvalidInFileName(char c) {
    return InvalidInPath(c) || c == ':' || c == '*' || c == '?' || c == '\\' || c == '/';
}

template <typename Invalid>
std::string Replace(std::string_view text, Invalid invalid) {
    std::string out(text);
    for (char& c : out)
        if (invalid(c)) c = '_';
    return out;
}

}  // namespace

// "/shots/big|1/" becomes "shots/big_1"; inner slashes stay. Text of slashes alone gives an empty
// folder, and the picture then goes straight into the base folder.
std::string Screenshot::CleanFolder(std::string_view folder) {
    const size_t first = folder.find_first_not_of('/');
    if (first == std::string_view::npos) return {};
    const size_t last = folder.find_last_not_of('/');
    return Replace(folder.substr(first, last - first + 1), InvalidInPath);
}

std::string Screenshot::CleanFileName(std::string_view name) { return Replace(name, InvalidInFileName); }

std::string Screenshot::FileName(const std::string& prefix, const std::tm& localTime) {
    char stamp[32];
    if (std::strftime(stamp, sizeof stamp, "%y%m%d_%H%M%S", &localTime) == 0) stamp[0] = '\0';
    return prefix + "_" + stamp + ".png";
}

std::filesystem::path Screenshot::TakeScreenshot(std::string* why) {
    // A caller who asks why says it itself: one failure, one line.
    auto fail = [why](const std::string& reason) {
        if (why)
            *why = reason;
        else
            Log::Error("Screenshot not saved: " + reason);
        return std::filesystem::path();
    };
    folder = CleanFolder(folder);
    filenamePrefix = CleanFileName(filenamePrefix);
    if (width <= 0 || height <= 0 || width > MAX_PICTURE_EDGE || height > MAX_PICTURE_EDGE)
        return fail("a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels cannot be made");
    std::filesystem::path base = baseFolder;
    if (base.empty()) {
        if (!Services::IsInstalled()) return fail("there is no data folder to save into");
        base = Services::Current().DataFolder();
    }
    const std::filesystem::path target = folder.empty() ? base : base / folder;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path file = target / FileName(filenamePrefix, local);

    RenderSystem& render = scene().Module<RenderSystem>();
    IRenderBackend* backend = render.backend();
    if (!backend) return fail("nothing draws pictures here");
    // The scene laid out and seen for the picture's size, then back to the screen's.
    Screen& screen = scene().Module<Screen>();
    const int screenWidth = screen.width(), screenHeight = screen.height();
    screen.SetResolution(width, height);
    DrawList list = render.BuildDrawList();
    screen.SetResolution(screenWidth, screenHeight);
    if (ensureTransparentBackground) list.clearColor = Color::Clear();

    // The engine draws in gamma space already: the pixels go to the file as they are.
    RgbaImage image;
    std::string reason;
    if (!backend->RenderOffscreen(list, image, &reason)) return fail(reason);
    std::string png;
    if (!backend->EncodePng(image, png, &reason)) return fail("cannot make the picture: " + reason);
    // The folder may be shared: a name already taken (by an earlier picture of the same second, or
    // by a link planted there) gets a number instead of being written over or through.
    std::filesystem::path written;
    if (IoResult saved = FileIO::CreateNew(file, png, written); !saved) return fail(saved.error);
    Log::Info("Screenshot saved to:\n" + OneLine(written.string()));
    return written;
}

}  // namespace pellora
