#pragma once

// pellora3 play LEVEL --script FILE|- [--data-dir DIR] [--seed N] [--dt SECONDS] [--dev]
//
// Plays the game scene without a window, driven by a script of input actions, and prints what
// happens as JSON lines, each with the game time "t". The script is JSON lines, one action per
// line, run in order; blank lines are skipped. Time passes only through "wait" and "frames":
//   {"wait": S}                       real seconds of frames (rounded up to whole frames)
//   {"frames": N}
//   {"tap": [row, col]}               press one frame, release the next, on that cell's centre
//   {"tap_world": [x, y]}             the same on a world point, through the camera
//   {"tap_screen": [px, py]}          the same on a screen point (pixels, y up)
//   {"press": "ObjectName"}           press and release on the centre of an active UI element
//   {"drag": "ObjectName", "to_world": [x, y]}
//                                     press on the element, move over several frames, release with
//                                     the pointer at that world point (a dragged tower lands one
//                                     finger offset above it)
//   {"drag": "ObjectName", "to_cell": [row, col]}
//                                     the same, released where a dragged tower lands on that cell
//   {"swipe": [[px, py], [qx, qy]]}   press at a screen point, move over several frames, release
//                                     at the other (pans the camera over the field)
//   {"key": "Escape"}                 down one frame, up the next
//   {"hold": "U", "frames": N}        held for N frames
//   {"state": true}                   one line {"t": ..., "state": {...}}, with the notice shown
//                                     (the answer to a refused move) or null
// A bad script line is reported with its line number and exit code 2, as are a folder or a text of
// more than MAX_PLAY_SCRIPT_BYTES given as the script. A level the checker finds problems in is not
// played: one line per problem on stderr, exit code 1.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Command.h"
#include "platform/math/Vec.h"

namespace pellora {

struct PlayAction {
    enum class Kind { Wait, Frames, Tap, TapWorld, TapScreen, Press, Drag, Swipe, Key, Hold, Wheel, State };
    Kind kind = Kind::Frames;
    int line = 0;          // 1-based line of the script
    double seconds = 0.0;  // Wait
    int frames = 0;        // Frames, Hold
    Vec2Int cell{};        // Tap, Drag to a cell: (row, column)
    Vec2 point{};          // TapWorld, TapScreen, Drag to a world point, Swipe: where it starts
    Vec2 to{};             // Swipe: where it ends
    float notches = 0.0f;  // Wheel: away from the user is positive (zooms in)
    bool at = false;       // Wheel: `point` is where the pointer is, else the screen's centre
    bool toCell = false;   // Drag: the target is `cell` rather than `point`
    std::string name;      // Press, Drag: the element; Key, Hold: the key
};

// A script line that is not an action; the message starts with "line N: ".
class PlayScriptError : public std::runtime_error {
public:
    PlayScriptError(int line, const std::string& what);
    int Line() const { return _line; }

private:
    int _line;
};

// A script is a few thousand lines at most; a device or a wrong file must not be read until
// memory runs out.
inline constexpr size_t MAX_PLAY_SCRIPT_BYTES = size_t{64} << 20;

// A script longer than the bound; nothing of it is run.
class PlayScriptSizeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every action of the script, in order; PlayScriptError for the first bad line,
// PlayScriptSizeError when the text goes on past maxBytes, std::runtime_error when reading fails.
std::vector<PlayAction> ParsePlayScript(std::istream& in, size_t maxBytes = MAX_PLAY_SCRIPT_BYTES);
PlayAction ParsePlayAction(std::string_view text, int line);

struct PlayOptions {
    int32_t level = 0;
    std::string script;  // a path, or "-" for standard input
    std::optional<std::string> dataDir;
    uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
    bool dev = false;
    int screenWidth = 1280;
    int screenHeight = 720;
    std::optional<std::string> language;  // --lang
};

// The options after the command name; UsageError for a mistake.
PlayOptions ParsePlayOptions(CommandArgs args);

// Runs a parsed script on a level and prints the JSON lines to out; the exit code. Used by the
// command and by tests that want the run in-process.
int RunPlay(const PlayOptions& options, const std::vector<PlayAction>& actions, std::ostream& out,
            std::ostream& err);

int RunPlayCommand(CommandArgs args, CommandIo& io);

}  // namespace pellora
