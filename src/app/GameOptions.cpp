/*
 * Turns the game's command line into a GameOptions, with a UsageError for a value that does not
 * fit. ParseGameOptions hands OptionParser one handler per option, and the handlers write into a
 * single options object as the arguments are parsed; sizes go through helpers that split the text
 * at the 'x' and check both edges. A level file is read and parsed once the arguments are done,
 * and just its path is kept. ParseScreenSize also serves the play command, so it takes the
 * option's name for its messages.
 */
#include "app/GameOptions.h"

#include <exception>
#include <string_view>

#include "app/ArgParse.h"
#include "level/LevelData.h"
#include "level/LevelReader.h"
#include "platform/storage/FileIO.h"

namespace pellora {

namespace {

void ParseWindowSize(std::string_view text, GameOptions& options) {
    const auto [w, h] = ParseScreenSize(text, "--window");
    options.windowWidth = w;
    options.windowHeight = h;
}

// "15x11" as columns and rows in range.
std::pair<int32_t, int32_t> ParseLevelSize(std::string_view text) {
    const size_t x = text.find('x');
    const std::string shown = "'" + Printable(text) + "'";
    const std::optional<int32_t> w =
        x == std::string_view::npos ? std::nullopt : ParseInt32(text.substr(0, x));
    // Without the npos test, x + 1 would wrap to 0 and a text with no 'x' would be read whole as
    // the rows. With "15x11", x is 2 and the rows come from "11"; with "15x" the rest is an empty
    // view, since substr accepts a start at the very end.
    const std::optional<int32_t> h =
        x == std::string_view::npos ? std::nullopt : ParseInt32(text.substr(x + 1));
    if (!w || !h) throw UsageError("--size needs columns x rows such as 15x11, not " + shown);
    if (*w < LevelData::MIN_EDGE || *h < LevelData::MIN_EDGE || *w > LevelData::MAX_EDGE ||
        *h > LevelData::MAX_EDGE)
        throw UsageError("--size edges must be " + std::to_string(LevelData::MIN_EDGE) + " to " +
                         std::to_string(LevelData::MAX_EDGE) + " cells, not " + shown);
    return {*w, *h};
}

// A level file the game can read; the reader's own message says what is wrong with it.
void CheckLevelFile(const std::filesystem::path& file) {
    std::string text, error;
    switch (LevelReader::ReadLevelFileText(file, text, error)) {
        // A file's name is shown whole, on one line: it is the user's own, not a value to quote.
        case ReadStatus::Missing:
            throw UsageError("--level-file: there is no file " + OneLine(file.string()));
        case ReadStatus::Failed:
            throw UsageError("--level-file: " + OneLine(error));
        case ReadStatus::Ok:
            break;
    }
    try {
        // Parsed just to see whether it throws: the result is dropped, and a standard exception
        // from the reader becomes a UsageError naming the option.
        LevelReader::ReadLevelText(text, file.string());
    } catch (const std::exception& e) {
        throw UsageError("--level-file: " + OneLine(e.what()));
    }
}

}  // namespace

std::pair<int32_t, int32_t> ParseScreenSize(std::string_view text, std::string_view option) {
    const size_t x = text.find('x');
    const std::string shown = "'" + Printable(text) + "'";
    const std::string name(option);
    if (x == std::string_view::npos) throw UsageError(name + " needs a size such as 1280x720, not " + shown);
    const std::optional<int32_t> w = ParseInt32(text.substr(0, x));
    const std::optional<int32_t> h = ParseInt32(text.substr(x + 1));
    if (!w || !h) throw UsageError(name + " needs a size such as 1280x720, not " + shown);
    // The limits themselves are accepted: 320x16384 passes, while 300x720 is refused for its width
    // although the height fits.
    if (*w < MIN_WINDOW_EDGE || *h < MIN_WINDOW_EDGE || *w > MAX_WINDOW_EDGE || *h > MAX_WINDOW_EDGE)
        throw UsageError(name + " edges must be " + std::to_string(MIN_WINDOW_EDGE) + " to " +
                         std::to_string(MAX_WINDOW_EDGE) + " pixels, not " + shown);
    return {*w, *h};
}

// The editor and watchFile fields have no option here and keep their defaults.
GameOptions ParseGameOptions(CommandArgs args) {
    GameOptions options;
    auto path = [](const std::string& v, std::string_view option, std::string_view meaning) {
        return std::filesystem::path(OptionParser::NotEmpty(v, option, meaning));
    };
    // The handlers capture options by reference, which holds because Parse runs them before this
    // function returns. A bare word ends in the positional handler, which refuses it.
    OptionParser()
        .Flag("--help", [&] { options.help = true; })
        .Flag("-h", [&] { options.help = true; })
        .Flag("--version", [&] { options.version = true; })
        .Value("--level", "N", [&](const std::string& v) { options.level = ParseLevelArgument(v); })
        .Value("--window", "WxH", [&](const std::string& v) { ParseWindowSize(v, options); })
        .Flag("--fullscreen", [&] { options.fullscreen = true; })
        .Value("--data-dir", "DIR",
               [&](const std::string& v) { options.dataDir = path(v, "--data-dir", "a folder"); })
        .Value("--lang", "CODE", [&](const std::string& v) { options.language = ParseLanguageArgument(v); })
        .Flag("--mute", [&] { options.mute = true; })
        .Flag("--dev", [&] { options.dev = true; })
        .Flag("--verbose", [&] { options.verbose = true; })
        .Value("--seed", "N", [&](const std::string& v) { options.seed = ParseSeedArgument(v); })
        .Value("--level-file", "FILE",
               [&](const std::string& v) { options.levelFile = path(v, "--level-file", "a file"); })
        .Value("--size", "WxH", [&](const std::string& v) { options.blankSize = ParseLevelSize(v); })
        .Value("--out", "FILE", [&](const std::string& v) { options.outFile = path(v, "--out", "a file"); })
        .Positional(
            [](const std::string& arg) { throw UsageError("unknown command '" + Printable(arg) + "'"); })
        .Parse(args);
    // Waits for Parse to finish, so a wrong option elsewhere on the line is reported before the
    // level file is opened.
    if (options.levelFile) CheckLevelFile(*options.levelFile);
    return options;
}

}  // namespace pellora
