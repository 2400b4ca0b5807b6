#pragma once

// The play command's script: JSON lines, one input action each (see PlayCommand.h for the
// actions), read into a list of actions before anything runs, so that a bad line stops the run
// before its first frame.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// Frames a wait takes at the step dt (whole frames, rounded up).
double WaitFrames(double seconds, float dt);
// A wait is bounded in seconds when it is read; at the run's step it must also fit the frame
// bound. PlayScriptError for the first wait that does not.
void CheckWaitsFitStep(const std::vector<PlayAction>& actions, float dt);

}  // namespace pellora
