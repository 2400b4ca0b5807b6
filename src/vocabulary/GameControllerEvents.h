#pragma once

// What happened in a level, told to whoever watches a session from outside (the headless play
// command prints it, tests read it). A per-scene module, so it outlives restarts of the game scene
// and a watcher subscribes once. The session calls it after it has decided; nothing here can
// change the game.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/math/Vec.h"

namespace pellora {

class Scene;

struct GameControllerEvent {
    enum class Kind { WaveStarted, EnemyDead, EnemyGone, Gold, Lives, Win, Loss };
    Kind kind = Kind::Gold;
    // WaveStarted: the wave number; EnemyDead: the price; EnemyGone: the damage; Gold and Lives:
    // the new amount; Win and Loss: the stars (0 for a loss).
    int32_t value = 0;
    int32_t level = 0;  // Win and Loss
    int32_t wave = 0;   // Win and Loss: the wave number shown on the result screen
    Vec3 position{};    // EnemyDead: where the enemy died (world units)
};

class GameControllerEvents {
public:
    explicit GameControllerEvents(Scene&) {}

    using Listener = std::function<void(const GameControllerEvent&)>;
    int AddListener(Listener listener) {
        _listeners.emplace_back(_nextId, std::move(listener));
        return _nextId++;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void Emit(const GameControllerEvent& event) const {
        for (const auto& [id, listener] : _listeners) listener(event);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

}  // namespace pellora
