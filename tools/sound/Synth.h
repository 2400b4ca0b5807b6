#pragma once

// The small DSP kit the sound generator builds every clip from: band-limited oscillators, seeded
// noise, a state-variable filter and the finishing steps (edge fades, peak normalising). All of it
// is plain arithmetic on float buffers, so the same recipe always renders the same samples.

#include <cstdint>
#include <vector>

namespace pellora::sound {

inline constexpr int SAMPLE_RATE = 44100;
inline constexpr float PI = 3.14159265358979f;
inline constexpr float TWO_PI = 2.0f * PI;

using Samples = std::vector<float>;

enum class Wave {
    Sine,
    Triangle,
    Square,  // pulse of a given duty
    Saw,
    Bell,     // sine with a few inharmonic partials that fade faster than the fundamental
    Noise,    // white
    Crackle,  // sparse random clicks; the frequency is the number of clicks per second
};

// xorshift32: small, fast and identical on every platform, unlike the standard distributions.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    uint32_t NextBits() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    // Uniform in [-1, 1).
    float Next() { return static_cast<float>(NextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }

private:
    uint32_t _state;
};

// Topology-preserving state-variable filter: stays stable while the cutoff sweeps every sample.
class Svf {
public:
    void Set(float cutoffHz, float q);
    // Runs one sample; the three outputs are then in low(), band() and high().
    void Process(float x);
    float low() const { return _low; }
    float band() const { return _band; }
    float high() const { return _high; }

private:
    float _a1 = 0, _a2 = 0, _a3 = 0, _k = 1;
    float _ic1 = 0, _ic2 = 0;
    float _low = 0, _band = 0, _high = 0;
};

// One oscillator sample at `phase` in [0, 1) advancing `increment` (frequency / rate) per sample.
// `time` is seconds since the note began (the bell's partials fade with it).
float Oscillator(Wave wave, float phase, float increment, float duty, float time);

// Exponential glide from `from` to `to` as x goes 0..1 (linear when either end is not positive).
float Glide(float from, float to, float x);

float MidiToHz(float note);

// Ramps the first and last `seconds` of the buffer so it starts and ends at silence.
void FadeEdges(Samples& samples, float fadeInSeconds, float fadeOutSeconds);
// Scales the buffer so its largest magnitude is `peak` (a silent buffer stays silent).
void NormalisePeak(Samples& samples, float peak);
// Removes a constant offset (the filters and the clicks can leave one).
void RemoveDc(Samples& samples);

int SecondsToSamples(float seconds);

}  // namespace pellora::sound
