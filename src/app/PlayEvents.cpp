/*
 * Turns what happens in a running game into JSON lines on a stream. Level events and analytics
 * arrive by callback and are printed at once, while sounds and stored progress are found by
 * Observe, which compares the present state with what it saw last. Both ways end in Print, which
 * adds the game time and honours the mute.
 */
#include "app/PlayEvents.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <variant>

#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"
#include "vocabulary/EnumNames.h"
#include "vocabulary/GameControllerEvents.h"

namespace pellora {

namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson ToJson(const AnalyticsValue& value) {
    // Tested first so that a bool is written as true or false, not as a number.
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    return std::get<int32_t>(value);
}

}  // namespace

// The store's present values are copied as already known, so progress saved before the run is not
// reported as a write.
PlayEvents::PlayEvents(Scene& scene, Prefs& prefs, std::ostream& out)
    : _scene(scene), _prefs(prefs), _out(out), _knownPrefs(prefs.Values()) {
    _listener = _scene.Module<GameControllerEvents>().AddListener([this](const GameControllerEvent& e) {
        using Kind = GameControllerEvent::Kind;
        switch (e.kind) {
            case Kind::WaveStarted:
                Print("wave_started", e.value);
                break;
            case Kind::EnemyDead:
                Print("enemy_dead", e.value);
                break;
            case Kind::EnemyGone:
                Print("enemy_gone", e.value);
                break;
            case Kind::Gold:
                // An unset optional differs from every number, so the first value is printed;
                // after that 100, 100, 90 gives lines for 100 and 90.
                if (e.value != _lastGold) Print("gold", e.value);
                _lastGold = e.value;
                break;
            case Kind::Lives:
                if (e.value != _lastLives) Print("lives", e.value);
                _lastLives = e.value;
                break;
            case Kind::Win: {
                OrderedJson win = OrderedJson::object();
                win["stars"] = e.value;
                win["level"] = e.level;
                win["wave"] = e.wave;
                Print("win", std::move(win));
                break;
            }
            case Kind::Loss: {
                OrderedJson loss = OrderedJson::object();
                loss["level"] = e.level;
                loss["wave"] = e.wave;
                Print("loss", std::move(loss));
                break;
            }
        }
    });
}

// The listener holds this object's pointer, so it has to go before the object does; the scene must
// still exist here.
PlayEvents::~PlayEvents() { _scene.Module<GameControllerEvents>().RemoveListener(_listener); }

void PlayEvents::Print(std::string_view key, OrderedJson value) {
    // Callers update their last-seen values even when muted, so what happened under the mute is
    // not printed later.
    if (_muted) return;
    OrderedJson line = OrderedJson::object();
    // Milliseconds are plenty and keep the numbers short.
    line["t"] = std::round(_scene.time().time() * 1000.0) / 1000.0;
    line[std::string(key)] = std::move(value);
    _out << line.dump() << '\n';
}

void PlayEvents::Send(const AnalyticsEvent& event) {
    OrderedJson parameters = OrderedJson::object();
    for (const AnalyticsParameter& p : event.parameters) parameters[p.name] = ToJson(p.value);
    OrderedJson value = OrderedJson::object();
    value["event"] = ToString(event.kind);
    value["name"] = event.name;
    value["parameters"] = std::move(parameters);
    Print("analytics", std::move(value));
}

// Forgetting gold and lives makes the new scene's first values print even when they equal the old
// scene's last ones.
void PlayEvents::OnSceneLoaded(int index) {
    Print("scene", index);
    _lastGold.reset();
    _lastLives.reset();
}

void PlayEvents::Observe() {
    if (Audio* audio = _scene.FindModule<Audio>()) {
        // Only the latest plays are kept: those since the last frame are the last ones.
        const auto& plays = audio->plays();
        // A count below the one remembered means the sound record began again, so its plays are
        // counted from zero.
        if (audio->playCount() < _soundsSeen) _soundsSeen = 0;
        const uint64_t fresh = audio->playCount() - _soundsSeen;
        // With 5 plays kept and 2 fresh, first is 3 and the last two are printed. With 9 fresh,
        // min caps it at 5, so the subtraction cannot wrap below zero.
        const size_t first = plays.size() - static_cast<size_t>(std::min<uint64_t>(fresh, plays.size()));
        for (size_t i = first; i < plays.size(); ++i) Print("sound", plays[i].clip);
        _soundsSeen = audio->playCount();
    }
    const auto& values = _prefs.Values();
    for (const auto& [key, value] : values) {
        auto known = _knownPrefs.find(key);
        if (known != _knownPrefs.end() && known->second == value) continue;
        OrderedJson write = OrderedJson::object();
        write["key"] = key;
        write["value"] = value;
        Print("prefs", std::move(write));
    }
    // Replaces the whole copy, so a key removed from the store prints nothing, but prints again if
    // it comes back.
    _knownPrefs = values;
}

}  // namespace pellora
