#pragma once

// The lines a headless run prints for what happens in the game, each stamped with the game time
// "t": wave_started, enemy_dead, enemy_gone, gold, lives, win, loss, analytics, prefs, sound and
// scene. The play command and the replay command print the same lines for the same game.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/IAnalytics.h"

namespace pellora {

class Prefs;
class Scene;

class PlayEvents : public IAnalytics {
public:
    // Listens to the level's events from now on; prefs is the store whose writes are told.
    PlayEvents(Scene& scene, Prefs& prefs, std::ostream& out);
    ~PlayEvents() override;
    PlayEvents(const PlayEvents&) = delete;
    PlayEvents& operator=(const PlayEvents&) = delete;

    // One line {"t": ..., key: value}.
    void Print(std::string_view key, nlohmann::ordered_json value);
    // Analytics events, printed as they are sent.
    void Send(const AnalyticsEvent& event) override;
    void OnSceneLoaded(int index);
    // Sounds played and progress written since the last call; after every frame.
    void Observe();
    // Nothing is printed while muted (a run that wants only its last line).
    void SetMuted(bool muted) { _muted = muted; }

private:
    Scene& _scene;
    Prefs& _prefs;
    std::ostream& _out;
    int _listener = 0;
    bool _muted = false;
    std::map<std::string, int32_t, std::less<>> _knownPrefs;
    uint64_t _soundsSeen = 0;  // plays counted by the sound record
    std::optional<int32_t> _lastGold;
    std::optional<int32_t> _lastLives;
};

}  // namespace pellora
