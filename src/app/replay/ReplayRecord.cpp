/*
 * Turns a game's record into text and back: one JSON object to a line, the start first, then what
 * happened in step order, with an end allowed only as the last line. StartLine and RecordLine
 * write what ParseReplay reads through ReadStart and ReadLine. Both sides share the names in
 * INPUT_NAMES but spell out the other members separately, so a change to one needs the same change
 * to the other. Reading throws ReplayFormatError at the first line it cannot accept; ReadReplay
 * adds the size limit and puts the file's name in the message.
 */
#include "app/replay/ReplayRecord.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/input/KeyNames.h"
#include "platform/storage/FileIO.h"

namespace pellora {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A coordinate goes out as the double of its float, which reads back to the same float; a whole
// number (a mouse's pixels) without its ".0".
OrderedJson Number(float v) {
    // The bound keeps the cast within int64_t, and NaN and infinities fail the comparison, so they
    // do not reach it. 12.0 goes out as 12, while 12.5 stays 12.5.
    if (std::abs(v) < 1e6f && std::floor(v) == v) return static_cast<int64_t>(v);
    return static_cast<double>(v);
}

OrderedJson Pair(Vec2 p) { return OrderedJson::array({Number(p.x), Number(p.y)}); }

struct InputName {
    InputEventType type;
    const char* name;
};

// Used in both directions: NameOf looks up the name to write, and ReadLine takes the first name
// here that the object has. Changing a name makes records already written unreadable, and a new
// type also needs a case in the switches of ReadLine and RecordLine.
constexpr InputName INPUT_NAMES[] = {
    {InputEventType::PointerDown, "down"},
    {InputEventType::PointerUp, "up"},
    {InputEventType::PointerMove, "move"},
    {InputEventType::KeyDown, "key_down"},
    {InputEventType::KeyUp, "key_up"},
    {InputEventType::TouchBegin, "touch_begin"},
    {InputEventType::TouchMove, "touch_move"},
    {InputEventType::TouchEnd, "touch_end"},
    {InputEventType::TouchCancel, "touch_cancel"},
    {InputEventType::Wheel, "wheel"},
    {InputEventType::FullScreenChanged, "full_screen"},
    {InputEventType::GamepadDown, "pad_down"},
    {InputEventType::GamepadUp, "pad_up"},
    {InputEventType::GamepadAxisMoved, "pad_axis"},
    {InputEventType::GamepadAdded, "pad_added"},
    {InputEventType::GamepadRemoved, "pad_removed"},
};

const char* NameOf(InputEventType type) {
    for (const InputName& n : INPUT_NAMES)
        if (n.type == type) return n.name;
    return "move";
}

// The hash goes out as text of exactly 16 hex digits, leading zeros included: 255 becomes
// 00000000000000ff. The 17th char of the buffer is the terminator.
void AddCheck(OrderedJson& line, const LevelCheck& check) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(check.hash));
    line["check"] = hash;
    line["gold"] = check.gold;
    line["lives"] = check.lives;
    line["wave"] = check.wave;
    line["crystals"] = check.crystals;
    line["enemies"] = check.enemies;
    line["towers"] = check.towers;
}

// Being noreturn, it lets the readers go on after a check as if the value were good, and lets
// ReadLine end without a return. Lines are counted from 1, the start line being the first.
[[noreturn]] void Fail(size_t line, const std::string& what) {
    throw ReplayFormatError("line " + std::to_string(line) + ": " + what);
}

// The limit of a million either way, itself allowed, also makes it safe for callers to cast a
// member to int, as they do for screen sizes and pad axes.
Vec2 ReadPair(const Json& value, size_t line, const char* member) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(line, std::string(member) + " needs two numbers");
    const double x = value[0].get<double>();
    const double y = value[1].get<double>();
    constexpr double LIMIT = 1e6;
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > LIMIT || std::abs(y) > LIMIT)
        Fail(line, std::string(member) + " is out of range");
    return {static_cast<float>(x), static_cast<float>(y)};
}

// An absent member gives the fallback, but one of the wrong type is an error: 3.0 or "3" is
// refused where 3 is read. RecordLine relies on the fallback when it leaves out a button of 0.
template <typename T>
T ReadWhole(const Json& object, const char* member, size_t line, T fallback = T{}) {
    auto it = object.find(member);
    if (it == object.end()) return fallback;
    if (!it->is_number_integer()) Fail(line, std::string(member) + " needs a whole number");
    return it->get<T>();
}

LevelCheck ReadCheck(const Json& object, size_t line) {
    LevelCheck check;
    const Json& hash = object.at("check");
    if (!hash.is_string()) Fail(line, "check needs a hash");
    const std::string text = hash.get<std::string>();
    char* end = nullptr;
    // strtoull stops at the first character that is no hex digit, so end must have reached the
    // terminator: "12g4" stops at the g and is refused. More than 16 digits would not fit in 64
    // bits. The counts below may be absent and then read as 0.
    check.hash = std::strtoull(text.c_str(), &end, 16);
    if (text.empty() || text.size() > 16 || *end != '\0') Fail(line, "check needs a hash");
    check.gold = ReadWhole<int32_t>(object, "gold", line);
    check.lives = ReadWhole<int32_t>(object, "lives", line);
    check.wave = ReadWhole<int32_t>(object, "wave", line);
    check.crystals = ReadWhole<int32_t>(object, "crystals", line);
    check.enemies = ReadWhole<int32_t>(object, "enemies", line);
    check.towers = ReadWhole<int32_t>(object, "towers", line);
    return check;
}

ReplayStart ReadStart(const Json& object) {
    if (!object.is_object() || !object.contains("replay")) Fail(1, "not the start of a game's record");
    // Checked before the other members, so a record of another format is reported as that and not
    // as an incomplete one.
    if (object.at("replay") != Json(ReplayStart::FORMAT))
        Fail(1, "a record of another format (" + object.at("replay").dump() + ")");
    ReplayStart s;
    try {
        s.version = object.at("version").get<std::string>();
        s.level = object.at("level").get<int32_t>();
        s.levelFile = object.value("level_file", std::string());
        s.levelHash = object.value("level_hash", std::string());
        s.seed = object.at("seed").get<uint64_t>();
        const Vec2 screen = ReadPair(object.at("screen"), 1, "screen");
        s.screenWidth = static_cast<int>(screen.x);
        s.screenHeight = static_cast<int>(screen.y);
        s.dpi = object.value("dpi", 0.0f);
        s.language = object.value("lang", std::string());
        s.time = object.at("time").get<double>();
        s.unscaledTime = object.at("unscaled_time").get<double>();
        s.frameCount = object.at("frame").get<int64_t>();
        s.timeScale = object.value("time_scale", 1.0f);
        s.pointer = ReadPair(object.at("pointer"), 1, "pointer");
        s.musicPlaying = object.value("music", false);
        s.developerMode = object.value("dev", false);
        for (const auto& [key, value] : object.at("prefs").items()) s.prefs[key] = value.get<int32_t>();
        s.started = object.value("started", std::string());
    } catch (const Json::exception& e) {
        Fail(1, std::string("the start line is incomplete: ") + e.what());
    }
    // The casts above drop fractions, so a width of 0.5 has become 0 and is refused here too.
    if (s.screenWidth <= 0 || s.screenHeight <= 0) Fail(1, "the screen has no size");
    return s;
}

// The kind is not written down but told by which member the object has, so the order of these
// tests matters. An end line also carries a check and has to be recognised first; input comes
// last, after every other kind is ruled out.
ReplayLine ReadLine(const Json& object, size_t line) {
    if (!object.is_object()) Fail(line, "not a line of a record");
    auto stepIt = object.find("s");
    if (stepIt == object.end() || !stepIt->is_number_integer() || stepIt->get<int64_t>() < 0)
        Fail(line, "no step \"s\"");
    ReplayLine l;
    l.step = stepIt->get<int64_t>();
    // Only "s" is there, so the line says no more than that the game reached this step.
    if (object.size() == 1) return l;  // a mark
    if (object.contains("end")) {
        l.kind = ReplayLine::Kind::End;
        if (!object.at("end").is_string()) Fail(line, "end needs win, loss or left");
        l.end = object.at("end").get<std::string>();
        if (l.end != "win" && l.end != "loss" && l.end != "left") Fail(line, "end needs win, loss or left");
        l.stars = ReadWhole<int32_t>(object, "stars", line);
        l.wave = ReadWhole<int32_t>(object, "wave", line);
        // An end without a check is accepted and leaves l.check at its default values.
        if (object.contains("check")) l.check = ReadCheck(object, line);
        return l;
    }
    if (object.contains("check")) {
        l.kind = ReplayLine::Kind::Check;
        l.check = ReadCheck(object, line);
        return l;
    }
    if (object.contains("screen")) {
        l.kind = ReplayLine::Kind::Screen;
        const Vec2 size = ReadPair(object.at("screen"), line, "screen");
        l.width = static_cast<int>(size.x);
        l.height = static_cast<int>(size.y);
        if (l.width <= 0 || l.height <= 0) Fail(line, "the screen has no size");
        return l;
    }
    // Only the member's presence counts; its value is not looked at.
    if (object.contains("pause")) {
        l.kind = ReplayLine::Kind::Pause;
        return l;
    }
    l.kind = ReplayLine::Kind::Input;
    for (const InputName& n : INPUT_NAMES) {
        auto it = object.find(n.name);
        if (it == object.end()) continue;
        InputEvent& e = l.input;
        e.type = n.type;
        switch (n.type) {
            case InputEventType::PointerDown:
            case InputEventType::PointerUp:
                e.position = ReadPair(*it, line, n.name);
                // RecordLine leaves "b" out for button 0, which the fallback gives back.
                e.button = ReadWhole<int>(object, "b", line);
                break;
            case InputEventType::PointerMove:
                e.position = ReadPair(*it, line, n.name);
                break;
            case InputEventType::KeyDown:
            case InputEventType::KeyUp:
                // The name has to be one KeyNames knows. The message quotes at most 40 characters
                // of the offending value, so a damaged line cannot flood it.
                if (!it->is_string() || !KeyNames::IsKnown(it->get<std::string>()))
                    Fail(line, std::string(n.name) + " needs a key name, not " + it->dump().substr(0, 40));
                e.key = it->get<std::string>();
                break;
            case InputEventType::TouchBegin:
            case InputEventType::TouchMove:
            case InputEventType::TouchEnd:
            case InputEventType::TouchCancel:
                e.position = ReadPair(*it, line, n.name);
                e.fingerId = ReadWhole<int>(object, "f", line);
                break;
            case InputEventType::Wheel:
                // A wheel line holds two pairs: the scroll under the event's own name and the
                // pointer's place under "at". Neither has a default.
                e.scroll = ReadPair(*it, line, n.name);
                if (!object.contains("at")) Fail(line, "wheel needs \"at\"");
                e.position = ReadPair(object.at("at"), line, "at");
                break;
            case InputEventType::FullScreenChanged:
                if (!it->is_boolean()) Fail(line, "full_screen needs true or false");
                e.fullScreen = it->get<bool>();
                break;
            case InputEventType::GamepadDown:
            case InputEventType::GamepadUp:
                // A pad button is the value of the event's own member, not of "b" as for the
                // mouse.
                e.button = ReadWhole<int>(object, n.name, line, -1);
                if (e.button < 0 || e.button >= GAMEPAD_BUTTON_COUNT)
                    Fail(line, std::string(n.name) + " needs a pad button");
                break;
            case InputEventType::GamepadAxisMoved: {
                // The axis number travels as the first of two numbers and so arrives as a float.
                // Comparing it with its own cast refuses fractions: [1, -0.5] is axis 1 at -0.5,
                // but [1.5, 0] casts to 1, which is not 1.5.
                const Vec2 axis = ReadPair(*it, line, n.name);
                e.button = static_cast<int>(axis.x);
                e.value = axis.y;
                if (e.button < 0 || e.button >= GAMEPAD_AXIS_COUNT || static_cast<float>(e.button) != axis.x)
                    Fail(line, "pad_axis needs [axis, value]");
                break;
            }
            case InputEventType::GamepadAdded:
            case InputEventType::GamepadRemoved:
                // The number of the pad that came or went is carried in fingerId, and RecordLine
                // writes it from there.
                e.fingerId = ReadWhole<int>(object, n.name, line);
                break;
        }
        return l;
    }
    Fail(line, "not a line of a record: " + object.dump().substr(0, 80));
}

}  // namespace

// The -1 for an empty record lies below any step ReadLine accepts, so the first line passes
// ParseReplay's order check even at step 0.
int64_t ReplayRecord::LastStep() const { return lines.empty() ? -1 : lines.back().step; }

// Looking at the last line is enough, since ParseReplay refuses a line after an end. Null means
// the record stops without one. The pointer is into lines and holds only until they change.
const ReplayLine* ReplayRecord::End() const {
    return !lines.empty() && lines.back().kind == ReplayLine::Kind::End ? &lines.back() : nullptr;
}

// Searches from the back for a line of kind Check; the check values carried by an end line are not
// considered. Null when there is none.
const ReplayLine* ReplayRecord::LastCheck() const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->kind == ReplayLine::Kind::Check) return &*it;
    return nullptr;
}

ReplayRecord ParseReplay(std::string_view text) {
    ReplayRecord record;
    size_t number = 0;
    bool haveStart = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // A line without its newline is a write the end of the program cut short.
        if (end == std::string_view::npos) break;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        ++number;
        // With exceptions off, bad text gives a discarded value, so the error can name the line.
        // An empty line is not JSON either and is refused the same way.
        const Json object = Json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (object.is_discarded()) Fail(number, "not JSON");
        if (!haveStart) {
            record.start = ReadStart(object);
            haveStart = true;
            continue;
        }
        // End looks at the last line kept so far, so this catches whatever follows an end, even on
        // the same step.
        if (record.End()) Fail(number, "a line after the end");
        ReplayLine l = ReadLine(object, number);
        // Equal steps are fine, as several inputs can fall on one: 10, 10, 12 is accepted, but an
        // 11 after that is refused.
        if (l.step < record.LastStep())
            Fail(number, "step " + std::to_string(l.step) + " comes after a later one");
        record.lines.push_back(std::move(l));
    }
    if (!haveStart) throw ReplayFormatError("not a game's record: it has no start line");
    return record;
}

// A file that is missing or cannot be read throws a plain runtime_error, and one whose content is
// wrong a ReplayFormatError, so a caller can tell them apart. Prune catches both alike.
ReplayRecord ReadReplay(const std::filesystem::path& file) {
    std::string text;
    std::string error;
    switch (FileIO::ReadText(file, text, error)) {
        case ReadStatus::Missing:
            throw std::runtime_error("no such file " + file.string());
        case ReadStatus::Failed:
            throw std::runtime_error(error);
        case ReadStatus::Ok:
            break;
    }
    if (text.size() > MAX_REPLAY_BYTES)
        throw ReplayFormatError(file.string() + " is longer than any game's record");
    // Caught only to put the file's name before the message, which by itself knows just the line.
    try {
        return ParseReplay(text);
    } catch (const ReplayFormatError& e) {
        throw ReplayFormatError(file.string() + ", " + e.what());
    }
}

// The ordered JSON type keeps members in the order they are set here, so "replay" opens the line.
// An empty level file or hash is left out, and ReadStart gives the empty string back.
std::string StartLine(const ReplayStart& s) {
    OrderedJson line = OrderedJson::object();
    line["replay"] = ReplayStart::FORMAT;
    line["version"] = s.version;
    line["level"] = s.level;
    if (!s.levelFile.empty()) line["level_file"] = s.levelFile;
    if (!s.levelHash.empty()) line["level_hash"] = s.levelHash;
    line["seed"] = s.seed;
    line["screen"] = {s.screenWidth, s.screenHeight};
    line["dpi"] = s.dpi;
    line["lang"] = s.language;
    line["time"] = s.time;
    line["unscaled_time"] = s.unscaledTime;
    line["frame"] = s.frameCount;
    line["time_scale"] = s.timeScale;
    line["pointer"] = Pair(s.pointer);
    line["music"] = s.musicPlaying;
    line["dev"] = s.developerMode;
    // Made an object from the start, so that no values at all still go out as {}; ReadStart
    // refuses a start line without "prefs".
    OrderedJson prefs = OrderedJson::object();
    for (const auto& [key, value] : s.prefs) prefs[key] = value;
    line["prefs"] = std::move(prefs);
    line["started"] = s.started;
    // The newline completes the line: ParseReplay drops a last line that lacks it. Newlines inside
    // strings are escaped by dump, so they cannot split a record line.
    return line.dump() + '\n';
}

// The members set for each kind are what ReadLine recognises it by. A finger 1 touching down at
// (12.5, 40) on step 610 becomes {"s":610,"touch_begin":[12.5,40],"f":1}.
std::string RecordLine(const ReplayLine& l) {
    OrderedJson line = OrderedJson::object();
    line["s"] = l.step;
    switch (l.kind) {
        // Nothing may be added here: ReadLine knows a mark by "s" standing alone.
        case ReplayLine::Kind::Mark:
            break;
        case ReplayLine::Kind::Screen:
            line["screen"] = {l.width, l.height};
            break;
        case ReplayLine::Kind::Pause:
            line["pause"] = true;
            break;
        case ReplayLine::Kind::Check:
            AddCheck(line, l.check);
            break;
        case ReplayLine::Kind::End:
            line["end"] = l.end;
            line["stars"] = l.stars;
            line["wave"] = l.wave;
            // Written for every end, a level that was left included.
            AddCheck(line, l.check);
            break;
        case ReplayLine::Kind::Input: {
            const InputEvent& e = l.input;
            const char* name = NameOf(e.type);
            switch (e.type) {
                case InputEventType::PointerDown:
                case InputEventType::PointerUp:
                    line[name] = Pair(e.position);
                    if (e.button != 0) line["b"] = e.button;
                    break;
                case InputEventType::PointerMove:
                    line[name] = Pair(e.position);
                    break;
                case InputEventType::KeyDown:
                case InputEventType::KeyUp:
                    line[name] = e.key;
                    break;
                case InputEventType::TouchBegin:
                case InputEventType::TouchMove:
                case InputEventType::TouchEnd:
                case InputEventType::TouchCancel:
                    line[name] = Pair(e.position);
                    line["f"] = e.fingerId;
                    break;
                case InputEventType::Wheel:
                    line[name] = Pair(e.scroll);
                    line["at"] = Pair(e.position);
                    break;
                case InputEventType::FullScreenChanged:
                    line[name] = e.fullScreen;
                    break;
                case InputEventType::GamepadDown:
                case InputEventType::GamepadUp:
                    line[name] = e.button;
                    break;
                case InputEventType::GamepadAxisMoved:
                    // Two numbers in braces become a JSON array; the library makes an object only
                    // of pairs that begin with a string.
                    line[name] = {e.button, e.value};
                    break;
                case InputEventType::GamepadAdded:
                case InputEventType::GamepadRemoved:
                    line[name] = e.fingerId;
                    break;
            }
            break;
        }
    }
    return line.dump() + '\n';
}

// The 64-bit FNV-1a hash: each byte is mixed in first and multiplied after, and swapping the two
// steps would give other hashes. Taking the bytes as unsigned char keeps those above 127 from
// being sign-extended into the upper bits. Overflow in the multiplication just wraps, as unsigned
// arithmetic does.
std::string HashText(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    char out[17];
    // Padded to 16 digits, so the text has the same length for every hash.
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

}  // namespace pellora
