#include "sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace pellora::sound {

namespace {

// Polynomial band-limited step: takes the corners off the square and the saw, so high notes do
// not alias into a harsh whine.
float PolyBlep(float t, float dt) {
    if (dt <= 0.0f) return 0.0f;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Wrap(float phase) { return phase - std::floor(phase); }

}  // namespace

void Svf::Set(float cutoffHz, float q) {
    const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * static_cast<float>(SAMPLE_RATE));
    const float g = std::tan(PI * fc / static_cast<float>(SAMPLE_RATE));
    _k = 1.0f / std::max(q, 0.1f);
    _a1 = 1.0f / (1.0f + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

void Svf::Process(float x) {
    const float v3 = x - _ic2;
    const float v1 = _a1 * _ic1 + _a2 * v3;
    const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0f * v1 - _ic1;
    _ic2 = 2.0f * v2 - _ic2;
    _low = v2;
    _band = v1;
    _high = x - _k * v1 - v2;
}

float Oscillator(Wave wave, float phase, float increment, float duty, float time) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(TWO_PI * phase);
        case Wave::Triangle:
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Square: {
            const float d = std::clamp(duty, 0.05f, 0.95f);
            float v = phase < d ? 1.0f : -1.0f;
            v += PolyBlep(phase, increment);
            v -= PolyBlep(Wrap(phase + 1.0f - d), increment);
            // A pulse's average is 2d - 1; take it off so narrow pulses do not push the mix aside.
            return v - (2.0f * d - 1.0f);
        }
        case Wave::Saw:
            return 2.0f * phase - 1.0f - PolyBlep(phase, increment);
        case Wave::Bell: {
            // Partial ratios of a small struck bar; each higher one dies away sooner.
            constexpr float RATIOS[] = {1.0f, 2.76f, 5.4f, 8.93f};
            constexpr float LEVELS[] = {1.0f, 0.45f, 0.22f, 0.1f};
            constexpr float DECAYS[] = {0.0f, 9.0f, 16.0f, 26.0f};
            float v = 0.0f;
            for (int k = 0; k < 4; ++k) {
                if (RATIOS[k] * increment >= 0.45f) break;  // above the audible band: leave it out
                v += LEVELS[k] * std::exp(-DECAYS[k] * time) * std::sin(TWO_PI * Wrap(phase * RATIOS[k]));
            }
            return v / 1.77f;
        }
        case Wave::Noise:
        case Wave::Crackle:
            return 0.0f;  // drawn by the caller, which owns the generator
    }
    return 0.0f;
}

float Glide(float from, float to, float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    if (from > 0.0f && to > 0.0f) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

void FadeEdges(Samples& samples, float fadeInSeconds, float fadeOutSeconds) {
    const size_t n = samples.size();
    const size_t in = std::min(n, static_cast<size_t>(std::max(0, SecondsToSamples(fadeInSeconds))));
    const size_t out = std::min(n, static_cast<size_t>(std::max(0, SecondsToSamples(fadeOutSeconds))));
    for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    // The very last sample lands on zero.
    for (size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void NormalisePeak(Samples& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    if (largest <= 1e-9f) return;
    const float gain = peak / largest;
    for (float& s : samples) s *= gain;
}

void RemoveDc(Samples& samples) {
    if (samples.empty()) return;
    double sum = 0.0;
    for (float s : samples) sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(samples.size()));
    for (float& s : samples) s -= mean;
}

int SecondsToSamples(float seconds) {
    return static_cast<int>(std::lround(static_cast<double>(seconds) * SAMPLE_RATE));
}

}  // namespace pellora::sound
