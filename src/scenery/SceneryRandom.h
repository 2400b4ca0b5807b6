#pragma once

// The random numbers of decoration: which sprite a rock shows, where a cloud drifts, how the
// camera shakes. A scene module of its own, apart from the scene's Random, so that scenery never
// changes the draws the game's rules make and a seeded game plays the same with or without it.

#include <cstdint>

#include "platform/core/Random.h"

namespace pellora {

class Scene;

class SceneryRandom {
public:
    static constexpr uint64_t DEFAULT_SEED = 0x5CE4E12;

    explicit SceneryRandom(Scene&) : _random(DEFAULT_SEED) {}

    Random& random() { return _random; }
    void SetSeed(uint64_t seed) { _random.SetSeed(seed); }

private:
    Random _random;
};

}  // namespace pellora
