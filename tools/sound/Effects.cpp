/*
 * Turns a recipe into a finished buffer of samples. Each layer adds itself to the same buffer
 * through its own noise, filters and envelope; the echo, saturation, offset removal, fades and
 * peak then work on the whole mix, in that order. No state is kept here between calls, so a sound
 * depends on its recipe and seed.
 */
#include "sound/Effects.h"

#include <algorithm>
#include <cmath>

namespace pellora::sound {

namespace {

constexpr float EDGE_FADE_IN = 0.001f;  // short enough to keep a transient's snap
constexpr float EDGE_FADE_OUT = 0.006f;

float Envelope(const Layer& layer, float t) {
    if (t < layer.attack) return t / layer.attack;
    const float rest = std::max(layer.length - layer.attack, 1e-4f);
    const float x = std::clamp((t - layer.attack) / rest, 0.0f, 1.0f);
    return std::pow(1.0f - x, layer.curve);
}

void AddLayer(const Layer& layer, uint32_t seed, Samples& out) {
    Noise noise(seed);
    Svf lowpass;
    Svf highpass;
    if (layer.highpass > 0.0f) highpass.Set(layer.highpass, layer.resonance);
    const int first = SecondsToSamples(layer.start);
    const int count = SecondsToSamples(layer.length);
    // Without a glide time of its own, the pitch sweep is spread over the whole layer.
    const float glideTime = layer.glide > 0.0f ? layer.glide : layer.length;
    float phase = 0.0f;
    for (int j = 0; j < count; ++j) {
        const int i = first + j;
        if (i < 0) continue;
        if (i >= static_cast<int>(out.size())) break;
        const float t = static_cast<float>(j) / SAMPLE_RATE;
        float freq = layer.freqEnd > 0.0f ? Glide(layer.freq, layer.freqEnd, t / glideTime) : layer.freq;
        if (layer.vibratoSemitones != 0.0f)
            freq *= std::pow(2.0f, layer.vibratoSemitones / 12.0f * std::sin(TWO_PI * layer.vibratoHz * t));
        const float increment = freq / SAMPLE_RATE;
        float v = 0.0f;
        if (layer.wave == Wave::Noise) {
            v = noise.Next();
        } else if (layer.wave == Wave::Crackle) {
            // A click now and then, of random size and sign.
            v = noise.Unit() < increment ? noise.Next() * 2.0f : 0.0f;
        } else {
            v = Oscillator(layer.wave, phase, increment, layer.duty, t);
            phase += increment;
            phase -= std::floor(phase);
        }
        if (layer.lowpass > 0.0f) {
            // The coefficients follow the sweep every 16 samples: smooth to the ear, a fraction of the cost.
            if (j % 16 == 0)
                lowpass.Set(layer.lowpassEnd > 0.0f ? Glide(layer.lowpass, layer.lowpassEnd, t / layer.length)
                                                    : layer.lowpass,
                            layer.resonance);
            lowpass.Process(v);
            v = lowpass.low();
        }
        if (layer.highpass > 0.0f) {
            highpass.Process(v);
            v = highpass.high();
        }
        out[static_cast<size_t>(i)] += layer.gain * Envelope(layer, t) * v;
    }
}

// The wet signal feeds itself, so a click returns after each delay, weaker by the feedback: mix
// 0.18 and feedback 0.2 give 0.18, 0.036, 0.0072. The buffer does not grow, so a tail that runs
// past its end is lost.
void ApplyEcho(const EffectRecipe& recipe, Samples& samples) {
    const int delay = SecondsToSamples(recipe.echoDelay);
    if (delay <= 0 || recipe.echoMix <= 0.0f) return;
    Samples wet(samples.size(), 0.0f);
    for (size_t i = static_cast<size_t>(delay); i < samples.size(); ++i)
        wet[i] = samples[i - static_cast<size_t>(delay)] +
                 recipe.echoFeedback * wet[i - static_cast<size_t>(delay)];
    for (size_t i = 0; i < samples.size(); ++i) samples[i] += recipe.echoMix * wet[i];
}

}  // namespace

Samples RenderEffect(const EffectRecipe& recipe) {
    Samples out(static_cast<size_t>(std::max(0, SecondsToSamples(recipe.seconds))), 0.0f);
    // Layer k is seeded with seed + k, so moving a noise layer within a recipe changes its noise.
    for (size_t k = 0; k < recipe.layers.size(); ++k)
        AddLayer(recipe.layers[k], recipe.seed + static_cast<uint32_t>(k), out);
    ApplyEcho(recipe, out);
    if (recipe.drive > 0.0f) {
        // Bringing the mix to full scale first makes the drive bite equally whatever the layer
        // gains add up to; dividing by norm then keeps 1 at 1.
        NormalisePeak(out, 1.0f);
        const float norm = std::tanh(1.0f + recipe.drive);
        for (float& s : out) s = std::tanh(s * (1.0f + recipe.drive)) / norm;
    }
    // The fades follow the offset removal, which could otherwise lift the silent ends, and the
    // peak is set last because the steps before it can change the loudest sample.
    RemoveDc(out);
    FadeEdges(out, EDGE_FADE_IN, EDGE_FADE_OUT);
    NormalisePeak(out, recipe.peak);
    return out;
}

}  // namespace pellora::sound
