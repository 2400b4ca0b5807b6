/*
 * Reads the play command's arguments into a PlayOptions: one level, a required script and optional
 * settings. Handlers fill the options while the arguments are parsed, and the two required parts
 * are checked afterwards, because they may come in either order.
 */
#include "app/PlayOptions.h"

#include <charconv>

#include "app/ArgParse.h"
#include "app/GameOptions.h"
#include "vocabulary/Constants.h"

namespace pellora {

namespace {

constexpr float MAX_DT = 1.0f;

}  // namespace

PlayOptions ParsePlayOptions(CommandArgs args) {
    PlayOptions options;
    std::optional<int32_t> level;
    // Kept apart from the script text, so the check below asks whether the option was given, not
    // what it held.
    bool haveScript = false;
    OptionParser()
        .Value("--script", "FILE or -",
               [&](const std::string& v) {
                   options.script = v;
                   haveScript = true;
               })
        .Value("--data-dir", "DIR",
               [&](const std::string& v) {
                   options.dataDir = OptionParser::NotEmpty(v, "--data-dir", "a folder");
               })
        .Value("--seed", "N", [&](const std::string& v) { options.seed = ParseSeedArgument(v); })
        .Value("--dt", "SECONDS",
               [&](const std::string& text) {
                   float dt = 0.0f;
                   const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), dt);
                   // The number must use up the whole text, so "0.5s" is refused. Writing !(dt >
                   // 0) instead of dt <= 0 also refuses "nan", which from_chars can read; "inf"
                   // fails the upper limit.
                   if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
                       !(dt > 0.0f) || dt > MAX_DT)
                       throw UsageError("--dt needs seconds above 0 and at most 1, not '" + Printable(text) +
                                        "'");
                   options.dt = dt;
               })
        .Value("--lang", "CODE", [&](const std::string& v) { options.language = ParseLanguageArgument(v); })
        .Flag("--dev", [&] { options.dev = true; })
        .Value("--screen", "WxH",
               [&](const std::string& v) {
                   const auto [w, h] = ParseScreenSize(v, "--screen");
                   options.screenWidth = w;
                   options.screenHeight = h;
               })
        .Positional([&](const std::string& arg) {
            // A second bare argument is refused rather than replacing the level.
            if (level) throw UsageError("unexpected argument '" + Printable(arg) + "'");
            level = ParseLevelArgument(arg);
        })
        .Parse(args);
    if (!level) throw UsageError("missing LEVEL: " + Constants::LevelRangesText());
    if (!haveScript) throw UsageError("missing --script FILE (or - for standard input)");
    options.level = *level;
    return options;
}

// The script's name for error messages, with "-" spelled out as standard input.
std::string ScriptName(const PlayOptions& options) {
    return options.script == "-" ? std::string("standard input") : OneLine(options.script);
}

}  // namespace pellora
