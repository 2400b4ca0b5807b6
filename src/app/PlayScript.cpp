/*
 * Reads a play script into PlayAction values and works out how many frames a wait takes.
 * ParsePlayScript cuts the stream into lines and gives each one that is not blank to
 * ParsePlayAction, which finds the member naming the action and has the Read helpers check and
 * convert its values. A bad line goes through Fail, whose exception carries the line number, so
 * the caller gets either the whole list or none of it. CheckWaitsFitStep is a separate pass for
 * the caller to make once the step is known, before any wait is performed.
 */
#include "app/PlayScript.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <istream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ArgParse.h"
#include "platform/input/KeyNames.h"

namespace pellora {

namespace {

using Json = nlohmann::json;

// Limits that keep a typo from running for days: a day of real time, and as many frames.
constexpr double MAX_WAIT_SECONDS = 24.0 * 60.0 * 60.0;
// Comes to 20,736,000, which fits an int, so a count that has passed this bound can be cast
// without loss. A full day's wait at a step of 1/60 is 5,184,000 frames and stays within it.
constexpr int64_t MAX_FRAMES = 24LL * 60 * 60 * 240;

// Members that name an action; "to_world", "to_cell" and "at" are absent because they only
// accompany one. A new action needs an entry here and a branch in ParsePlayAction: with the entry
// alone it would fall into the last branch and be read as "state".
const std::set<std::string, std::less<>> ACTION_MEMBERS = {"wait",       "frames", "tap",   "tap_world",
                                                           "tap_screen", "press",  "drag",  "swipe",
                                                           "key",        "hold",   "wheel", "state"};

[[noreturn]] void Fail(int line, const std::string& what) { throw PlayScriptError(line, what); }

std::string Quoted(std::string_view text) { return "'" + Printable(text) + "'"; }

// The shift drops the fraction: 64 << 20 reads "64 MB" and 1,500,000 reads "1 MB", while 1,000,000
// is still given in bytes.
std::string SizeText(size_t bytes) {
    return bytes >= (size_t{1} << 20) ? std::to_string(bytes >> 20) + " MB"
                                      : std::to_string(bytes) + " bytes";
}

}  // namespace

// Frames a wait takes at the step dt, in double so that no wait can overflow the count.
double WaitFrames(double seconds, float dt) {
    // The small subtraction keeps a quotient a hair above a whole number from costing an extra
    // frame. At a step of 0.25, a wait of 1 is 4 frames and a wait of 1.1 is 4.4, so 5. A zero
    // wait gives a negative zero, which max turns into 0. The step divides, so it must be above
    // zero.
    return std::max(0.0, std::ceil(seconds / static_cast<double>(dt) - 1e-9));
}

// A wait is bounded in seconds when it is read; the step is known only now, and a tiny step
// turns a day into more frames than any run should take.
void CheckWaitsFitStep(const std::vector<PlayAction>& actions, float dt) {
    for (const PlayAction& action : actions) {
        if (action.kind != PlayAction::Kind::Wait) continue;
        const double frames = WaitFrames(action.seconds, dt);
        // Compared as doubles, before any cast to an integer. A day at a step of 0.001 is about
        // 86.4 million frames and is refused.
        if (frames > static_cast<double>(MAX_FRAMES)) {
            std::ostringstream what;
            // The fixed format is switched on only after the seconds and the step are written, so
            // those keep their short form and just the frame count is forced to no decimals.
            what << "wait " << action.seconds << " at --dt " << dt << " is " << std::fixed
                 << std::setprecision(0) << frames << " frames, more than the " << MAX_FRAMES
                 << " a run may take";
            Fail(action.line, what.str());
        }
    }
}

namespace {

// The value must be written as an integer: 10 passes, while 10.0 is a floating-point number to the
// JSON library and is refused.
int ReadFrames(const Json& value, int line, std::string_view member) {
    if (!value.is_number_integer()) Fail(line, std::string(member) + " needs a whole number of frames");
    // The library keeps integers from zero up as unsigned. Those beyond the signed range are
    // clamped, so they stay large and fail the bound below.
    const int64_t n = value.is_number_unsigned()
                          ? static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX))
                          : value.get<int64_t>();
    if (n < 0 || n > MAX_FRAMES)
        Fail(line, std::string(member) + " must be 0 to " + std::to_string(MAX_FRAMES) + " frames");
    return static_cast<int>(n);
}

// Holds in both directions.
constexpr int MAX_WHEEL_NOTCHES = 1000;

Vec2 ReadPoint(const Json& value, int line, std::string_view member) {
    // The size is tested before the elements are read, since indexing a const array past its end
    // is undefined. Whole numbers are accepted as well as fractions.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(line, std::string(member) + " needs two numbers [x, y]");
    const double x = value[0].get<double>();
    const double y = value[1].get<double>();
    // Far outside any screen or level; also keeps the float conversion finite.
    constexpr double LIMIT = 1e6;
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > LIMIT || std::abs(y) > LIMIT)
        Fail(line, std::string(member) + " is out of range");
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Checks the form and a wide range only; the level's size is not known here, so negative cells and
// cells beyond the grid pass.
Vec2Int ReadCell(const Json& value, int line, std::string_view member) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer())
        Fail(line, std::string(member) + " needs two whole numbers [row, column]");
    constexpr int64_t LIMIT = 1'000'000;
    auto whole = [](const Json& v) {
        // Without the clamp 18446744073709551615 would wrap to -1 and pass as a row; clamped, it
        // is far over the limit and refused.
        return v.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX))
                                      : v.get<int64_t>();
    };
    const int64_t row = whole(value[0]);
    const int64_t column = whole(value[1]);
    if (std::abs(row) > LIMIT || std::abs(column) > LIMIT)
        Fail(line, std::string(member) + " is out of range");
    return {static_cast<int32_t>(row), static_cast<int32_t>(column)};
}

// Whether such an object exists is found out only when the action is performed.
std::string ReadName(const Json& value, int line, std::string_view member) {
    if (!value.is_string() || value.get<std::string>().empty())
        Fail(line, std::string(member) + " needs the name of an object");
    return value.get<std::string>();
}

std::string ReadKey(const Json& value, int line, std::string_view member) {
    if (!value.is_string()) Fail(line, std::string(member) + " needs a key name such as \"Escape\" or \"U\"");
    std::string key = value.get<std::string>();
    // Checked while reading, so a mistyped key stops the script before its first frame.
    if (!KeyNames::IsKnown(key)) Fail(line, "unknown key " + Quoted(key));
    return key;
}

// Makes a misplaced or misspelt member an error instead of ignoring it: {"tap": [1, 2], "at": [3,
// 4]} fails on 'at'.
void ExpectOnly(const Json& object, int line, std::initializer_list<std::string_view> allowed) {
    for (const auto& [member, value] : object.items()) {
        bool ok = false;
        for (std::string_view a : allowed) ok = ok || member == a;
        if (!ok) Fail(line, "unexpected member " + Quoted(member));
    }
}

}  // namespace

PlayScriptError::PlayScriptError(int line, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ": " + what), _line(line) {}

PlayAction ParsePlayAction(std::string_view text, int line) {
    // With exceptions off, bad text gives a discarded value, which the next line turns into an
    // error with the line number.
    const Json object = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (object.is_discarded()) Fail(line, "not JSON");
    if (!object.is_object()) Fail(line, "an action is a JSON object such as {\"wait\": 1}");

    // The action is the one member that names one; "hold" also carries "frames".
    std::string action;
    // Looked for first because "frames" is an action too: the loop below would count {"hold": "U",
    // "frames": 10} as two.
    if (object.contains("hold")) {
        action = "hold";
    } else {
        // The library iterates members sorted by name, not as written, so {"wait": 1, "tap": [0,
        // 0]} is reported as 'tap' and 'wait'.
        for (const auto& [member, value] : object.items()) {
            if (!ACTION_MEMBERS.contains(member)) continue;
            if (!action.empty())
                Fail(line, "one action per line, found " + Quoted(action) + " and " + Quoted(member));
            action = member;
        }
    }
    if (action.empty()) {
        if (object.empty()) Fail(line, "empty action");
        Fail(line, "unknown action " + Quoted(object.begin().key()));
    }

    PlayAction a;
    a.line = line;
    const Json& value = object.at(action);
    if (action == "wait") {
        ExpectOnly(object, line, {"wait"});
        if (!value.is_number()) Fail(line, "wait needs a number of seconds");
        a.kind = PlayAction::Kind::Wait;
        a.seconds = value.get<double>();
        if (!std::isfinite(a.seconds) || a.seconds < 0.0 || a.seconds > MAX_WAIT_SECONDS)
            Fail(line,
                 "wait must be 0 to " + std::to_string(static_cast<int64_t>(MAX_WAIT_SECONDS)) + " seconds");
    } else if (action == "frames") {
        ExpectOnly(object, line, {"frames"});
        a.kind = PlayAction::Kind::Frames;
        a.frames = ReadFrames(value, line, "frames");
    } else if (action == "tap") {
        ExpectOnly(object, line, {"tap"});
        a.kind = PlayAction::Kind::Tap;
        a.cell = ReadCell(value, line, "tap");
    } else if (action == "tap_world") {
        ExpectOnly(object, line, {"tap_world"});
        a.kind = PlayAction::Kind::TapWorld;
        a.point = ReadPoint(value, line, "tap_world");
    } else if (action == "tap_screen") {
        ExpectOnly(object, line, {"tap_screen"});
        a.kind = PlayAction::Kind::TapScreen;
        a.point = ReadPoint(value, line, "tap_screen");
    } else if (action == "press") {
        ExpectOnly(object, line, {"press"});
        a.kind = PlayAction::Kind::Press;
        a.name = ReadName(value, line, "press");
    } else if (action == "drag") {
        ExpectOnly(object, line, {"drag", "to_world", "to_cell"});
        a.kind = PlayAction::Kind::Drag;
        a.name = ReadName(value, line, "drag");
        const bool world = object.contains("to_world");
        const bool cell = object.contains("to_cell");
        // Equal means both targets or neither, and both cases are refused.
        if (world == cell)
            Fail(line, "drag needs one target: \"to_world\": [x, y] or \"to_cell\": [row, column]");
        if (world) {
            a.point = ReadPoint(object.at("to_world"), line, "to_world");
        } else {
            a.toCell = true;
            a.cell = ReadCell(object.at("to_cell"), line, "to_cell");
        }
    } else if (action == "swipe") {
        ExpectOnly(object, line, {"swipe"});
        if (!value.is_array() || value.size() != 2)
            Fail(line, "swipe needs two screen points [[x, y], [x, y]]");
        a.kind = PlayAction::Kind::Swipe;
        a.point = ReadPoint(value[0], line, "swipe");
        a.to = ReadPoint(value[1], line, "swipe");
    } else if (action == "key") {
        ExpectOnly(object, line, {"key"});
        a.kind = PlayAction::Kind::Key;
        a.name = ReadKey(value, line, "key");
    } else if (action == "hold") {
        ExpectOnly(object, line, {"hold", "frames"});
        a.kind = PlayAction::Kind::Hold;
        a.name = ReadKey(value, line, "hold");
        if (!object.contains("frames")) Fail(line, "hold needs \"frames\": N");
        a.frames = ReadFrames(object.at("frames"), line, "frames");
    } else if (action == "wheel") {
        ExpectOnly(object, line, {"wheel", "at"});
        // The type test must come first: get<double> on a string would throw the library's own
        // exception, which has no script line.
        if (!value.is_number() || !std::isfinite(value.get<double>()) ||
            std::abs(value.get<double>()) > MAX_WHEEL_NOTCHES)
            Fail(line, "wheel needs a number of notches, -" + std::to_string(MAX_WHEEL_NOTCHES) + " to " +
                           std::to_string(MAX_WHEEL_NOTCHES));
        a.kind = PlayAction::Kind::Wheel;
        a.notches = static_cast<float>(value.get<double>());
        if (object.contains("at")) {
            // A flag of its own, since (0, 0) is a valid pointer position and could not stand for
            // "not given".
            a.at = true;
            a.point = ReadPoint(object.at("at"), line, "at");
        }
    } else {  // state
        ExpectOnly(object, line, {"state"});
        // Only the literal true is accepted; 1 is a different JSON type and is refused.
        if (value != Json(true)) Fail(line, "state takes true");
        a.kind = PlayAction::Kind::State;
    }
    return a;
}

std::vector<PlayAction> ParsePlayScript(std::istream& in, size_t maxBytes) {
    std::vector<PlayAction> actions;
    int line = 0;
    auto takeLine = [&](std::string text) {
        // Counted before blank lines are dropped, so the numbers in messages match those in an
        // editor.
        ++line;
        // Lets scripts with Windows line ends through.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find_first_not_of(" \t") == std::string::npos) return;
        actions.push_back(ParsePlayAction(text, line));
    };
    // Read in blocks and count: getline alone would take one endless line whole.
    std::string pending;
    size_t total = 0;
    char block[1 << 16];
    while (in) {
        // The last, short block sets the stream's fail state but still delivers bytes, so the
        // count decides whether there is anything to use.
        in.read(block, sizeof block);
        const size_t got = static_cast<size_t>(in.gcount());
        if (got == 0) break;
        total += got;
        // Tested before the block is cut into lines. Earlier blocks have been parsed by then, so a
        // bad line in one of them is reported instead of the size.
        if (total > maxBytes)
            throw PlayScriptSizeError("longer than " + SizeText(maxBytes) +
                                      ", more than any play script needs");
        std::string_view rest(block, got);
        for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
            // Whatever the previous block left unfinished is already in pending, so a line split
            // across two blocks is joined here.
            pending.append(rest.substr(0, end));
            takeLine(std::move(pending));
            // A moved-from string has unspecified contents; clearing it gives the next line an
            // empty start.
            pending.clear();
        }
        pending.append(rest);
    }
    // Reaching the end sets the fail state too, so only bad() tells a read error. It is tested
    // before the last line is taken, so a line cut short by an error is not parsed as if complete.
    if (in.bad()) throw std::runtime_error("could not read the script");
    // The last line may lack its newline.
    if (!pending.empty()) takeLine(std::move(pending));
    return actions;
}

}  // namespace pellora
