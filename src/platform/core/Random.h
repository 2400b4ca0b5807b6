#pragma once

// Seeded random numbers (PCG32): the same seed gives the same sequence on every machine and
// compiler, so a headless run repeats bit for bit.

#include <cstdint>

#include "platform/math/Vec.h"

namespace pellora {

class Random {
public:
    explicit Random(uint64_t seed = 1) { SetSeed(seed); }
    void SetSeed(uint64_t seed);

    // Uniform float in [0, 1], both ends included.
    float Value();
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform integer in [min, max): max is excluded; min when max <= min.
    int Range(int min, int max);
    // Uniform point inside the circle of radius 1 around the origin.
    Vec2 InsideUnitCircle();
    uint32_t NextUInt();

private:
    uint64_t _state = 0;
    uint64_t _inc = 0;
};

}  // namespace pellora
