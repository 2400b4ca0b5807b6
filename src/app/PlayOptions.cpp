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
    bool haveScript = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string_view what) -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError("option " + arg + " needs a value (" + std::string(what) + ")");
            return args[++i];
        };
        if (arg == "--script") {
            options.script = value("FILE or -");
            haveScript = true;
        } else if (arg == "--data-dir") {
            options.dataDir = value("DIR");
            if (options.dataDir->empty()) throw UsageError("--data-dir needs a folder");
        } else if (arg == "--seed") {
            options.seed = ParseSeedArgument(value("N"));
        } else if (arg == "--dt") {
            const std::string& text = value("SECONDS");
            float dt = 0.0f;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), dt);
            if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !(dt > 0.0f) ||
                dt > MAX_DT)
                throw UsageError("--dt needs seconds above 0 and at most 1, not '" + Printable(text) + "'");
            options.dt = dt;
        } else if (arg == "--lang") {
            options.language = ParseLanguageArgument(value("CODE"));
        } else if (arg == "--dev") {
            options.dev = true;
        } else if (arg == "--screen") {
            const auto [w, h] = ParseScreenSize(value("WxH"), "--screen");
            options.screenWidth = w;
            options.screenHeight = h;
        } else if (LooksLikeOption(arg)) {
            throw UsageError("unknown option '" + Printable(arg) + "'");
        } else if (!level) {
            level = ParseLevelArgument(arg);
        } else {
            throw UsageError("unexpected argument '" + Printable(arg) + "'");
        }
    }
    if (!level) throw UsageError("missing LEVEL: " + Constants::LevelRangesText());
    if (!haveScript) throw UsageError("missing --script FILE (or - for standard input)");
    options.level = *level;
    return options;
}

std::string ScriptName(const PlayOptions& options) {
    return options.script == "-" ? std::string("standard input") : OneLine(options.script);
}

}  // namespace pellora
