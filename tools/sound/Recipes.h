#pragma once

// What every clip is made of. The tables themselves live in Recipes.cpp, in one place, so a sound
// is tuned by editing numbers there; Effects.cpp and Music.cpp only know how to play them.

#include <cstdint>
#include <string>
#include <vector>

#include "sound/Synth.h"

namespace pellora::sound {

// One voice of an effect: an oscillator or noise with its own start, length, pitch glide,
// envelope and filters. Effects are a few of these added together.
struct Layer {
    Wave wave = Wave::Sine;
    float start = 0.0f;    // seconds into the clip
    float length = 0.1f;   // seconds
    float freq = 440.0f;   // Hz at the start (Crackle: clicks per second)
    float freqEnd = 0.0f;  // Hz the glide reaches; 0: no glide
    float glide = 0.0f;    // seconds the glide takes; 0: the whole layer
    float gain = 1.0f;
    float attack = 0.002f;    // seconds of linear rise
    float curve = 1.0f;       // after the attack the level falls as (1 - x)^curve; higher dies sooner
    float duty = 0.5f;        // Square only
    float lowpass = 0.0f;     // Hz; 0: open
    float lowpassEnd = 0.0f;  // Hz the low-pass sweeps to; 0: stays
    float highpass = 0.0f;    // Hz; 0: none
    float resonance = 0.707f;
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
};

struct EffectRecipe {
    std::string name;
    float seconds = 0.0f;
    float peak = 0.8f;       // of full scale, after mixing
    uint32_t seed = 1;       // the noise of layer i starts from seed + i
    float drive = 0.0f;      // soft saturation before normalising; 0: clean
    float echoDelay = 0.0f;  // seconds; 0: no echo
    float echoFeedback = 0.0f;
    float echoMix = 0.0f;
    std::vector<Layer> layers;
};

// A drum bar: one character per sixteenth, 'x' a hit, 'o' a long (open) one, anything else rest.
struct DrumBar {
    std::string kick;
    std::string snare;
    std::string hat;
};

// A chiptune loop: a chord progression with a lead, a bass, an arpeggio and drums, each picked
// bar by bar from a few patterns. Patterns are 16 sixteenth-note tokens a bar: a number is a step
// of the scale (negative goes down), "-" holds the previous note, "." rests.
struct Song {
    std::string name;
    float bpm = 120.0f;  // 100, 125, 150...: a sixteenth is then a whole number of samples, the loop exact
    int rootMidi = 60;   // the key's tonic; the lead plays an octave above, the bass two below
    bool minor = false;
    int bars = 16;
    uint32_t seed = 1;
    std::vector<int> chords;  // chord root as a scale step, one a bar, repeating
    std::vector<std::string> melody;
    std::string melodyForm;         // a letter a bar: 'A' is melody[0] and so on; '.' a silent bar
    bool melodyRelative = false;    // melody steps count from the bar's chord root, not the tonic
    std::vector<std::string> bass;  // steps from the chord root
    std::string bassForm;
    std::vector<DrumBar> drums;
    std::string drumForm;
    std::string arpForm;  // '1' where the arpeggio plays
    float leadDuty = 0.25f;
    float swing = 0.0f;  // off-beat eighths come this fraction of a sixteenth late
    float leadGain = 0.30f;
    float bassGain = 0.34f;
    float arpGain = 0.09f;
    float drumGain = 1.0f;
    float peak = 0.78f;
};

const std::vector<EffectRecipe>& EffectRecipes();
const std::vector<Song>& Songs();

}  // namespace pellora::sound
