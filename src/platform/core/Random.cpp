/*
 * Steps a 64-bit state and scrambles the old state into 32 output bits. The other draws are built
 * on NextUInt, so the order and number of calls decide what each caller gets.
 */
#include "platform/core/Random.h"

namespace pellora {

void Random::SetSeed(uint64_t seed) {
    _state = 0;
    // The increment must be odd for the state to run through its full period.
    _inc = (seed << 1u) | 1u;
    NextUInt();
    _state += 0x853c49e6748fea9bULL ^ seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

float Random::Value() {
    // 24 bits map exactly onto floats; dividing by 2^24 - 1 lets 1.0 come out too.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    // With span 10 the limit is 4294967290, so the six draws from there up are thrown away.
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        float x = Range(-1.0f, 1.0f);
        float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

}  // namespace pellora
