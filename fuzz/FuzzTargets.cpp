/*
 * Turns arbitrary bytes into round trips through the level reader, the progress store and the play
 * driver, and aborts when a result contradicts what was written or promised. Input refused with an
 * expected exception ends the target quietly; other exceptions are left to escape, so the fuzzer
 * sees them. The two targets that need files get an emptied folder under one temporary root kept
 * for the whole process.
 */
#include "FuzzTargets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/PlayCommand.h"
#include "level/LevelChecker.h"
#include "level/LevelJson.h"
#include "level/LevelReader.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora::fuzz {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Broken(const char* promise) {
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

// One folder for the whole run, emptied before each input so that no input sees another's files.
const fs::path& EmptyFolder(const char* name) {
    // The root and the map live across calls. A std::map does not move its elements, so a returned
    // reference stays valid when another name is added.
    static TemporaryFolder root("pellora-fuzz");
    static std::map<std::string, fs::path> folders;
    fs::path& folder = folders[name];
    if (folder.empty()) folder = root.Path() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void LevelText(std::string_view data) {
    for (const std::string& problem : LevelChecker::CheckLevelText(data, "fuzz"))
        if (problem.empty()) Broken("every problem says something");
    LevelData level;
    try {
        level = LevelReader::ReadLevelText(data, "fuzz");
    } catch (const LevelFormatError&) {
        return;
    }
    std::string written;
    try {
        written = LevelDataToJsonText(level);
    } catch (const std::invalid_argument&) {
        return;  // a decoration at a position JSON cannot hold
    }
    // This second read stands outside any try: a LevelFormatError for text the writer itself
    // produced escapes and counts as a failure.
    if (LevelReader::ReadLevelText(written, "written") != level)
        Broken("a level written reads back the same");
}

void PrefsFile(std::string_view data) {
    const fs::path& folder = EmptyFolder("prefs");
    const fs::path file = folder / Prefs::FILE_NAME;
    // The temporary stream is closed at the end of this statement, so the whole input is in the
    // file before Prefs opens it.
    std::ofstream(file, std::ios::binary) << data;

    std::map<std::string, int32_t, std::less<>> expected;
    {
        // The enclosing block ends the first store's life before the second one opens the same
        // folder.
        Prefs prefs(folder);
        expected = prefs.Values();
        bool keptAside = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("prefs.json.damaged-")) {
                keptAside = true;
                if (Slurp(entry.path()) != data) Broken("a damaged file is kept whole");
            }
        }
        if (!keptAside && Slurp(file) != data) Broken("a file that was read is not changed by reading");
        if (keptAside && !expected.empty()) Broken("a damaged file gives no values");
        prefs.SetInt("FuzzWritten", 7);
        if (!prefs.IsSaved()) Broken("a writable folder saves");
    }
    expected["FuzzWritten"] = 7;
    Prefs again(folder);
    if (again.Values() != expected) Broken("the next opening sees every value");
}

void PlayScript(std::string_view data) {
    if (data.empty()) return;
    static const int32_t LEVELS[] = {1, 2, 10, 1001};
    static const float STEPS[] = {1.0f / 60.0f, 0.5f, 1e-6f, 1.0f};
    const unsigned pick = static_cast<unsigned char>(data.front());
    PlayOptions options;
    // The low two bits choose the level and the next two the step: a byte of 6 gives 6 % 4 = 2,
    // level 10, and 6 / 4 = 1, a step of 0.5.
    options.level = LEVELS[pick % 4];
    options.dt = STEPS[(pick / 4) % 4];
    options.script = "-";
    options.dataDir = EmptyFolder("play").string();

    std::istringstream script{std::string(data.substr(1))};
    std::vector<PlayAction> actions;
    try {
        actions = ParsePlayScript(script, 1 << 16);
    } catch (const std::runtime_error&) {
        return;  // refused with a line number or a size: what the command prints
    }
    // Long runs are the bot's business; here only what ends in a moment is played. A wait that
    // cannot fit the step at all is still handed over: the driver must refuse it.
    double frames = 0.0;
    bool unfit = false;
    for (const PlayAction& a : actions) {
        // At a step of 1e-6 a wait of 10 seconds is about 1e7 frames, so the script is skipped as
        // too long; 2000 seconds is about 2e9, above 1e9, and the script runs whatever its total.
        const double n = a.kind == PlayAction::Kind::Wait ? a.seconds / options.dt
                         : a.kind == PlayAction::Kind::Frames || a.kind == PlayAction::Kind::Hold ? a.frames
                                                                                                  : 12.0;
        frames += n;
        unfit = unfit || n > 1e9;
    }
    if (frames > 3000.0 && !unfit) return;
    std::ostringstream out, err;
    const int code = RunPlay(options, actions, out, err);
    if (code != 0 && err.str().empty()) Broken("a failed run says why");
}

}  // namespace pellora::fuzz
