#pragma once

// A game's record: what a level started from and every input that reached it, step by step, so
// that playing the same input on the same start gives the same game. It is JSON lines, written
// as the game goes:
//   {"replay": 1, "version": ..., "level": 12, "seed": ..., "screen": [w, h], ...}   the start
//   {"s": 310, "down": [x, y], "b": 0}      an input on step 310 (up, move, key_down, key_up,
//                                           touch_begin/move/end/cancel with "f", wheel with "at",
//                                           full_screen)
//   {"s": 311, "screen": [w, h]}            the window took another size before that step
//   {"s": 400, "pause": true}               the game paused itself before that step (a hidden page)
//   {"s": 600, "check": "9f...", "gold": 120, "lives": 20, "wave": 3, ...}
//                                           the level's state as that step began
//   {"s": 660}                              the game went on to that step (nothing else happened)
//   {"s": 9000, "end": "win", "stars": 3, "check": ...}
//                                           the level was won, lost or left there, in that state
// A step is a fixed frame of the game scene, counted from 0 after the scene loaded. A record cut
// short by a crash or a kill is whole up to its last full line.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/math/Vec.h"

namespace pellora {

// The level's state at a step, in the figures a player sees and a hash over everything that
// decides how the game goes on (each tower, each enemy's place and health).
struct LevelCheck {
    uint64_t hash = 0;
    int32_t gold = 0;
    int32_t lives = 0;
    int32_t wave = 0;
    int32_t crystals = 0;
    int32_t enemies = 0;
    int32_t towers = 0;

    bool operator==(const LevelCheck&) const = default;
};

struct ReplayStart {
    static constexpr int FORMAT = 1;

    std::string version;  // the program's version; a record replays only on the same one
    int32_t level = 0;
    // For a game on a level file of its own: the file, and the hash of its content.
    std::string levelFile;
    std::string levelHash;  // of the level file the game played, whichever it was
    uint64_t seed = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    float dpi = 0.0f;
    std::string language;
    // The clocks as the level began: a replay starts them there.
    double time = 0.0;
    double unscaledTime = 0.0;
    int64_t frameCount = 0;
    float timeScale = 1.0f;
    Vec2 pointer{};
    // Whether the music played on from an earlier scene (the level's own player then stays silent
    // and draws no random number).
    bool musicPlaying = false;
    bool developerMode = false;
    // The progress store as the level began (crystals, settings, what the tutorials have shown).
    std::map<std::string, int32_t, std::less<>> prefs;
    // Wall-clock time of the start, for people reading a folder of records.
    std::string started;
};

struct ReplayLine {
    enum class Kind { Input, Screen, Pause, Check, Mark, End };
    Kind kind = Kind::Mark;
    int64_t step = 0;
    InputEvent input;   // Input
    int width = 0;      // Screen
    int height = 0;     // Screen
    LevelCheck check;   // Check, End: the state there
    std::string end;    // End: "win", "loss" or "left"
    int32_t stars = 0;  // End
    int32_t wave = 0;   // End
};

struct ReplayRecord {
    ReplayStart start;
    std::vector<ReplayLine> lines;
    // The last step the record reaches; -1 when it holds no step yet.
    int64_t LastStep() const;
    // The end line, when the level was won, lost or left.
    const ReplayLine* End() const;
    // The last check line, if any.
    const ReplayLine* LastCheck() const;
};

// A record that cannot be read as one; the message names the line.
class ReplayFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A record longer than any game writes is not read.
inline constexpr size_t MAX_REPLAY_BYTES = size_t{32} << 20;

// The lines of a record in its text. A last line without its newline (the write a kill cut
// short) is left out; any other line that is not one of the record's is a ReplayFormatError.
ReplayRecord ParseReplay(std::string_view text);
// Reads and parses a file; std::runtime_error (or ReplayFormatError) saying why it cannot.
ReplayRecord ReadReplay(const std::filesystem::path& file);

// One line of the record, with its newline.
std::string StartLine(const ReplayStart& start);
std::string RecordLine(const ReplayLine& line);

// A 64-bit FNV-1a hash, as hex text: the level file's content in the start line.
std::string HashText(std::string_view text);

}  // namespace pellora
