/*
 * Builds and keeps two tables of plain data: effects, each a stack of waveform layers with shared
 * echo and level settings, and songs, each a set of one-bar patterns strung together by form
 * strings. MakeEffects and MakeSongs write the tables out, while EffectRecipes and Songs each hold
 * one finished copy and lend it by const reference. No samples are made here; the numbers take
 * effect when a recipe or song is rendered. Each table is built on first request and does not
 * change afterwards, so callers may ask for either one at any time and in any order.
 */
#include "sound/Recipes.h"

// Every sound of the game, as numbers to tune. Frequencies in Hz, times in seconds. An effect's
// length is the length of its file (and what the game registers for the clip); its layers may end
// sooner. Note names in the comments: C6 = 1046.5 Hz.

namespace pellora::sound {

namespace {

using W = Wave;

// The tables read best a recipe to a block, a layer to a line or two.
// clang-format off
std::vector<EffectRecipe> MakeEffects() {
    // Designated initialisers must follow the order in which the members are declared, so a new
    // field goes in its declared place, and a field left out keeps its default. Each layer ends by
    // the recipe's seconds: the second bell of tower_build starts at 0.08, lasts 0.27 and so fills
    // the 0.35 exactly. Lengthening or delaying a layer can therefore mean raising seconds as
    // well. The peak is set at the end of rendering, so the gains mostly set the balance between
    // layers and may pass 1, as the 1.3 in big_lightning does.
    return {
        // --- towers -------------------------------------------------------------------------------
        // Heard several times a second: short, round and not too bright.
        {.name = "tower_shot_simple", .seconds = 0.16f, .peak = 0.8f, .seed = 11, .echoDelay = 0.031f,
         .echoFeedback = 0.2f, .echoMix = 0.18f, .layers = {
             {.wave = W::Noise, .length = 0.09f, .gain = 0.8f, .attack = 0.0005f, .curve = 3.0f,
              .lowpass = 7000.0f, .lowpassEnd = 900.0f},
             {.wave = W::Sine, .length = 0.08f, .freq = 220.0f, .freqEnd = 70.0f, .gain = 0.7f,
              .attack = 0.001f, .curve = 2.0f},
             {.wave = W::Square, .length = 0.025f, .freq = 1400.0f, .freqEnd = 500.0f, .gain = 0.22f,
              .curve = 2.0f, .duty = 0.3f},
         }},
        {.name = "tower_shot_rocket", .seconds = 0.6f, .peak = 0.75f, .seed = 21, .layers = {
             {.wave = W::Sine, .length = 0.1f, .freq = 160.0f, .freqEnd = 60.0f, .gain = 0.6f, .curve = 2.0f},
             {.wave = W::Noise, .length = 0.58f, .gain = 0.7f, .attack = 0.06f, .curve = 1.5f,
              .lowpass = 600.0f, .lowpassEnd = 3500.0f, .resonance = 1.3f},
             {.wave = W::Saw, .length = 0.45f, .freq = 110.0f, .freqEnd = 260.0f, .gain = 0.22f,
              .attack = 0.02f, .curve = 1.5f, .lowpass = 1200.0f},
             {.wave = W::Crackle, .length = 0.4f, .freq = 300.0f, .gain = 0.3f, .attack = 0.03f,
              .lowpass = 4000.0f},
         }},
        {.name = "tower_shot_laser", .seconds = 0.28f, .peak = 0.7f, .seed = 31, .echoDelay = 0.045f,
         .echoFeedback = 0.3f, .echoMix = 0.3f, .layers = {
             {.wave = W::Square, .length = 0.24f, .freq = 2200.0f, .freqEnd = 260.0f, .glide = 0.22f,
              .gain = 0.55f, .curve = 1.5f, .duty = 0.3f, .lowpass = 6000.0f, .vibratoHz = 30.0f,
              .vibratoSemitones = 0.5f},
             {.wave = W::Saw, .length = 0.22f, .freq = 1100.0f, .freqEnd = 130.0f, .gain = 0.3f,
              .curve = 1.6f, .lowpass = 8000.0f},
             {.wave = W::Sine, .length = 0.08f, .freq = 3300.0f, .freqEnd = 800.0f, .gain = 0.2f,
              .curve = 1.5f},
         }},
        {.name = "rocket_explosion", .seconds = 0.9f, .peak = 0.85f, .seed = 41, .drive = 1.0f,
         .echoDelay = 0.06f, .echoFeedback = 0.3f, .echoMix = 0.22f, .layers = {
             {.wave = W::Sine, .length = 0.6f, .freq = 110.0f, .freqEnd = 35.0f, .glide = 0.35f, .gain = 1.0f,
              .curve = 2.5f},
             {.wave = W::Noise, .length = 0.85f, .gain = 0.9f, .attack = 0.001f, .curve = 2.2f,
              .lowpass = 4500.0f, .lowpassEnd = 180.0f},
             {.wave = W::Crackle, .length = 0.5f, .freq = 1200.0f, .gain = 0.35f, .curve = 2.0f,
              .lowpass = 6000.0f},
             {.wave = W::Noise, .length = 0.04f, .gain = 0.4f, .attack = 0.0005f, .curve = 2.0f,
              .highpass = 2500.0f},
         }},

        // --- building -------------------------------------------------------------------------------
        {.name = "tower_build", .seconds = 0.35f, .peak = 0.75f, .seed = 51, .echoDelay = 0.07f,
         .echoFeedback = 0.25f, .echoMix = 0.2f, .layers = {
             {.wave = W::Sine, .length = 0.06f, .freq = 180.0f, .freqEnd = 90.0f, .gain = 0.5f,
              .curve = 2.0f},
             {.wave = W::Noise, .length = 0.02f, .gain = 0.25f, .curve = 2.0f, .lowpass = 3000.0f},
             {.wave = W::Bell, .length = 0.3f, .freq = 1046.5f, .gain = 0.55f, .attack = 0.003f,
              .curve = 2.0f},  // C6
             {.wave = W::Bell, .start = 0.08f, .length = 0.27f, .freq = 1568.0f, .gain = 0.5f,
              .attack = 0.003f, .curve = 2.0f},  // G6
         }},
        // The same chime climbing a whole chord: the upgrade tower lifts its neighbours.
        {.name = "upgrade_tower_build", .seconds = 0.5f, .peak = 0.75f, .seed = 61, .echoDelay = 0.08f,
         .echoFeedback = 0.3f, .echoMix = 0.22f, .layers = {
             {.wave = W::Sine, .length = 0.06f, .freq = 180.0f, .freqEnd = 90.0f, .gain = 0.45f,
              .curve = 2.0f},
             {.wave = W::Bell, .length = 0.2f, .freq = 1046.5f, .gain = 0.45f, .attack = 0.003f,
              .curve = 2.0f},  // C6
             {.wave = W::Bell, .start = 0.07f, .length = 0.2f, .freq = 1318.5f, .gain = 0.45f,
              .attack = 0.003f, .curve = 2.0f},  // E6
             {.wave = W::Bell, .start = 0.14f, .length = 0.22f, .freq = 1568.0f, .gain = 0.45f,
              .attack = 0.003f, .curve = 2.0f},  // G6
             {.wave = W::Bell, .start = 0.21f, .length = 0.29f, .freq = 2093.0f, .gain = 0.5f,
              .attack = 0.003f, .curve = 1.8f},  // C7
             {.wave = W::Triangle, .start = 0.05f, .length = 0.3f, .freq = 800.0f, .freqEnd = 2400.0f,
              .gain = 0.08f, .attack = 0.1f, .curve = 1.5f},
         }},

        // --- enemies --------------------------------------------------------------------------------
        {.name = "enemy_death", .seconds = 0.22f, .peak = 0.7f, .seed = 71, .layers = {
             {.wave = W::Sine, .length = 0.12f, .freq = 380.0f, .freqEnd = 1200.0f, .glide = 0.05f,
              .gain = 0.8f, .curve = 2.5f},
             {.wave = W::Triangle, .start = 0.02f, .length = 0.14f, .freq = 900.0f, .freqEnd = 520.0f,
              .gain = 0.3f, .curve = 2.0f},
             {.wave = W::Noise, .length = 0.05f, .gain = 0.25f, .curve = 2.0f, .lowpass = 2500.0f},
         }},
        // Something got through: a falling minor third with a worried wobble, clear but not harsh.
        {.name = "enemy_end", .seconds = 0.6f, .peak = 0.8f, .seed = 81, .layers = {
             {.wave = W::Square, .length = 0.24f, .freq = 987.8f, .gain = 0.5f, .attack = 0.008f,
              .curve = 0.8f, .lowpass = 3000.0f},  // B5
             {.wave = W::Triangle, .length = 0.24f, .freq = 493.9f, .gain = 0.4f, .attack = 0.008f,
              .curve = 0.8f},
             {.wave = W::Square, .start = 0.26f, .length = 0.34f, .freq = 830.6f, .freqEnd = 740.0f,
              .gain = 0.5f, .attack = 0.008f, .curve = 1.2f, .lowpass = 2600.0f, .vibratoHz = 7.0f,
              .vibratoSemitones = 0.4f},  // G#5
             {.wave = W::Triangle, .start = 0.26f, .length = 0.34f, .freq = 415.3f, .freqEnd = 370.0f,
              .gain = 0.4f, .attack = 0.008f, .curve = 1.2f},
         }},

        // A strong enemy or the last wave on its way: a low horn, rising, twice.
        {.name = "wave_warning", .seconds = 0.9f, .peak = 0.8f, .seed = 85, .echoDelay = 0.09f,
         .echoFeedback = 0.25f, .echoMix = 0.2f, .layers = {
             {.wave = W::Saw, .length = 0.34f, .freq = 174.6f, .freqEnd = 196.0f, .gain = 0.5f, .attack = 0.02f,
              .curve = 1.0f, .lowpass = 1400.0f},  // F3 up to G3
             {.wave = W::Square, .length = 0.34f, .freq = 349.2f, .freqEnd = 392.0f, .gain = 0.2f,
              .attack = 0.02f, .curve = 1.0f, .lowpass = 1800.0f},
             {.wave = W::Saw, .start = 0.4f, .length = 0.48f, .freq = 196.0f, .freqEnd = 233.1f, .gain = 0.55f,
              .attack = 0.02f, .curve = 1.2f, .lowpass = 1500.0f, .vibratoHz = 6.0f,
              .vibratoSemitones = 0.3f},  // G3 up to A#3
             {.wave = W::Square, .start = 0.4f, .length = 0.48f, .freq = 392.0f, .freqEnd = 466.2f, .gain = 0.2f,
              .attack = 0.02f, .curve = 1.2f, .lowpass = 1900.0f},
         }},

        // --- crystals and the lightning ---------------------------------------------------------------
        {.name = "crystal_collected", .seconds = 0.3f, .peak = 0.7f, .seed = 91, .echoDelay = 0.05f,
         .echoFeedback = 0.3f, .echoMix = 0.3f, .layers = {
             {.wave = W::Bell, .length = 0.12f, .freq = 1760.0f, .gain = 0.5f, .curve = 2.0f},
             {.wave = W::Bell, .start = 0.04f, .length = 0.12f, .freq = 2217.5f, .gain = 0.5f, .curve = 2.0f},
             {.wave = W::Bell, .start = 0.08f, .length = 0.12f, .freq = 2637.0f, .gain = 0.5f, .curve = 2.0f},
             {.wave = W::Bell, .start = 0.12f, .length = 0.16f, .freq = 3520.0f, .gain = 0.45f,
              .curve = 2.0f},
             {.wave = W::Noise, .length = 0.22f, .gain = 0.08f, .attack = 0.02f, .curve = 2.0f,
              .highpass = 8000.0f},
         }},
        {.name = "big_lightning", .seconds = 1.2f, .peak = 0.9f, .seed = 101, .drive = 1.5f,
         .echoDelay = 0.11f, .echoFeedback = 0.35f, .echoMix = 0.3f, .layers = {
             {.wave = W::Noise, .length = 0.12f, .gain = 1.0f, .attack = 0.0005f, .curve = 3.0f,
              .highpass = 1500.0f},
             {.wave = W::Crackle, .length = 0.35f, .freq = 2500.0f, .gain = 0.6f, .curve = 2.0f},
             {.wave = W::Saw, .length = 0.15f, .freq = 3000.0f, .freqEnd = 200.0f, .gain = 0.3f,
              .curve = 1.5f},
             {.wave = W::Noise, .start = 0.05f, .length = 1.15f, .gain = 1.3f, .attack = 0.08f, .curve = 1.6f,
              .lowpass = 400.0f, .lowpassEnd = 90.0f, .resonance = 1.0f},
             {.wave = W::Sine, .start = 0.03f, .length = 1.1f, .freq = 55.0f, .freqEnd = 38.0f, .gain = 0.6f,
              .attack = 0.05f, .curve = 1.8f, .vibratoHz = 6.0f, .vibratoSemitones = 1.0f},
         }},

        // --- interface ------------------------------------------------------------------------------
        {.name = "click", .seconds = 0.08f, .peak = 0.6f, .seed = 111, .layers = {
             {.wave = W::Sine, .length = 0.03f, .freq = 1500.0f, .freqEnd = 900.0f, .gain = 0.8f,
              .attack = 0.0005f, .curve = 3.0f},
             {.wave = W::Noise, .length = 0.006f, .gain = 0.3f, .attack = 0.0003f, .curve = 2.0f,
              .highpass = 3000.0f},
             {.wave = W::Triangle, .length = 0.05f, .freq = 700.0f, .gain = 0.3f, .attack = 0.001f,
              .curve = 3.0f},
         }},
        // A dull double knock: the press did nothing.
        {.name = "click_fail", .seconds = 0.15f, .peak = 0.6f, .seed = 121, .layers = {
             {.wave = W::Square, .length = 0.07f, .freq = 200.0f, .freqEnd = 150.0f, .gain = 0.6f,
              .curve = 1.5f, .lowpass = 1200.0f},
             {.wave = W::Square, .start = 0.075f, .length = 0.07f, .freq = 170.0f, .freqEnd = 130.0f,
              .gain = 0.55f, .curve = 1.5f, .lowpass = 1000.0f},
         }},

        // --- the win screen -------------------------------------------------------------------------
        // Each star rises into its note; the third lands higher still, on a full chord.
        {.name = "star", .seconds = 0.4f, .peak = 0.7f, .seed = 131, .echoDelay = 0.07f, .echoFeedback = 0.3f,
         .echoMix = 0.25f, .layers = {
             {.wave = W::Bell, .length = 0.38f, .freq = 1174.7f, .freqEnd = 1318.5f, .glide = 0.03f,
              .gain = 0.6f, .curve = 1.8f},  // D6 up to E6
             {.wave = W::Sine, .start = 0.05f, .length = 0.25f, .freq = 2637.0f, .gain = 0.2f, .curve = 2.0f},
             {.wave = W::Triangle, .length = 0.12f, .freq = 900.0f, .freqEnd = 2000.0f, .gain = 0.1f,
              .attack = 0.05f},
         }},
        {.name = "last_star", .seconds = 0.8f, .peak = 0.75f, .seed = 141, .echoDelay = 0.09f,
         .echoFeedback = 0.35f, .echoMix = 0.3f, .layers = {
             {.wave = W::Bell, .length = 0.7f, .freq = 1568.0f, .gain = 0.5f, .curve = 1.6f},  // G6
             {.wave = W::Bell, .start = 0.05f, .length = 0.65f, .freq = 1975.5f, .gain = 0.45f,
              .curve = 1.6f},  // B6
             {.wave = W::Bell, .start = 0.1f, .length = 0.6f, .freq = 2349.3f, .gain = 0.45f,
              .curve = 1.6f},  // D7
             {.wave = W::Sine, .start = 0.18f, .length = 0.1f, .freq = 3136.0f, .gain = 0.15f, .curve = 2.0f},
             {.wave = W::Sine, .start = 0.26f, .length = 0.1f, .freq = 3951.1f, .gain = 0.12f, .curve = 2.0f},
             {.wave = W::Sine, .start = 0.34f, .length = 0.1f, .freq = 4698.6f, .gain = 0.1f, .curve = 2.0f},
             {.wave = W::Triangle, .length = 0.5f, .freq = 392.0f, .gain = 0.25f, .attack = 0.01f,
              .curve = 1.5f},
         }},
        {.name = "level_win", .seconds = 1.8f, .peak = 0.8f, .seed = 151, .echoDelay = 0.12f,
         .echoFeedback = 0.3f, .echoMix = 0.22f, .layers = {
             {.wave = W::Square, .length = 0.14f, .freq = 523.3f, .gain = 0.4f, .curve = 0.7f,
              .duty = 0.25f},  // C5
             {.wave = W::Square, .start = 0.13f, .length = 0.14f, .freq = 659.3f, .gain = 0.4f, .curve = 0.7f,
              .duty = 0.25f},  // E5
             {.wave = W::Square, .start = 0.26f, .length = 0.14f, .freq = 784.0f, .gain = 0.4f, .curve = 0.7f,
              .duty = 0.25f},  // G5
             {.wave = W::Square, .start = 0.39f, .length = 1.3f, .freq = 1046.5f, .gain = 0.4f,
              .attack = 0.01f, .curve = 1.3f, .duty = 0.25f, .vibratoHz = 5.5f,
              .vibratoSemitones = 0.2f},  // C6
             {.wave = W::Triangle, .start = 0.39f, .length = 1.2f, .freq = 659.3f, .gain = 0.3f,
              .attack = 0.01f, .curve = 1.3f},
             {.wave = W::Triangle, .start = 0.39f, .length = 1.2f, .freq = 784.0f, .gain = 0.25f,
              .attack = 0.01f, .curve = 1.3f},
             {.wave = W::Triangle, .length = 0.36f, .freq = 98.0f, .gain = 0.45f, .curve = 0.8f},  // G2
             {.wave = W::Triangle, .start = 0.39f, .length = 1.0f, .freq = 130.8f, .gain = 0.5f,
              .curve = 1.2f},  // C3
             {.wave = W::Bell, .start = 0.42f, .length = 0.3f, .freq = 2093.0f, .gain = 0.2f, .curve = 2.0f},
             {.wave = W::Bell, .start = 0.52f, .length = 0.3f, .freq = 2637.0f, .gain = 0.2f, .curve = 2.0f},
             {.wave = W::Bell, .start = 0.62f, .length = 0.4f, .freq = 3136.0f, .gain = 0.2f, .curve = 2.0f},
         }},
        // Sorry, not scary: four falling steps and a drooping last note.
        {.name = "level_lose", .seconds = 1.8f, .peak = 0.75f, .seed = 161, .echoDelay = 0.13f,
         .echoFeedback = 0.25f, .echoMix = 0.2f, .layers = {
             {.wave = W::Square, .length = 0.18f, .freq = 392.0f, .gain = 0.45f, .curve = 0.8f,
              .lowpass = 2000.0f},
             {.wave = W::Square, .start = 0.2f, .length = 0.18f, .freq = 370.0f, .gain = 0.45f, .curve = 0.8f,
              .lowpass = 2000.0f},
             {.wave = W::Square, .start = 0.4f, .length = 0.18f, .freq = 349.2f, .gain = 0.45f, .curve = 0.8f,
              .lowpass = 2000.0f},
             {.wave = W::Square, .start = 0.6f, .length = 1.1f, .freq = 329.6f, .freqEnd = 293.7f,
              .glide = 1.1f, .gain = 0.45f, .attack = 0.01f, .curve = 1.2f, .lowpass = 1800.0f,
              .vibratoHz = 5.0f, .vibratoSemitones = 0.5f},
             {.wave = W::Triangle, .length = 0.58f, .freq = 130.8f, .gain = 0.4f, .curve = 0.6f},  // C3
             {.wave = W::Triangle, .start = 0.6f, .length = 1.1f, .freq = 110.0f, .gain = 0.45f,
              .curve = 1.3f},  // A2
         }},
    };
}

// A form string has one character per bar, and a letter picks a pattern from the same song's list:
// A is the first, B the second. Adjacent string literals join with nothing between them, so the
// three pieces of eight letters in music_game make one form of 24 for its 24 bars, and the line
// breaks only show the phrases. arpForm holds digits instead of letters, also one per bar. A
// change to bars must be matched in melodyForm, bassForm, drumForm and arpForm, and a letter past
// the end of its list names no pattern; CheckSong is there to report both.
std::vector<Song> MakeSongs() {
    // Only music_game uses these bars, and it takes a copy, so a change here leaves the other
    // songs alone. Each string has 16 characters without spaces, one per sixteenth note, and a dot
    // is a step with no hit. The beats fall on steps 1, 5, 9 and 13, so the snare on 5 and 13 is
    // the backbeat. In the third bar the hat stops after step 9, which leaves the snare run on
    // steps 13 to 16 in the clear. drumForm puts that bar at 8, 16 and 24, so the last fill leads
    // back into the start of the loop.
    const std::vector<DrumBar> straight = {
        // A: four on the floor, backbeat, eighth hats
        {.kick = "x...x...x...x...", .snare = "....x.......x...", .hat = "x.x.x.x.x.x.x.x."},
        // B: the same with open hats on the off-beats
        {.kick = "x...x...x...x...", .snare = "....x.......x...", .hat = "x.o.x.o.x.o.x.o."},
        // C: the fill at the end of a phrase
        {.kick = "x...x...x.x.x...", .snare = "....x...x.x.xxxo", .hat = "x.x.x.x.x......."},
    };
    // Melody and bass patterns are 16 tokens split by spaces: a number starts a note, a lone -
    // holds it and a dot is a rest. The spaces matter, since -1 is a note one step below the root,
    // while - 1 is a hold followed by a new note. Steps count from 0 in a seven-note scale, so 7
    // is the root an octave up and 12, being 7 + 5, is the sixth note of that higher octave.
    // chords counts from 0 as well, which is why I-V-vi-IV is written 0, 4, 5, 3.
    return {
        // Bright and busy: the main game theme. I-V-vi-IV in C, the melody written out in the key.
        {.name = "music_game",
         .bpm = 125.0f,
         .rootMidi = 60,
         .minor = false,
         .bars = 24,
         .seed = 1001,
         .chords = {0, 4, 5, 3},
         .melody =
             {
                 "4 - 4 - 2 - 4 - 7 - - - 4 - - -",
                 "6 - 6 - 4 - 6 - 8 - - - 6 - - -",
                 "7 - 7 - 5 - 7 - 9 - 8 - 7 - 5 -",
                 "5 - - - 3 - 5 - 4 - - - . . . .",
                 "4 - 4 - 2 - 4 - 7 - - - 9 - - -",
                 "8 - 7 - 6 - 4 - 6 - - - 8 - - -",
                 "9 - - - 7 - 5 - 7 - 9 - 11 - 9 -",
                 "10 - 9 - 7 - 5 - 4 - - - - - . .",
                 "7 . 7 . 9 - 7 - 4 . 4 . 2 - 0 -",
                 "1 . 1 . 4 - 6 - 8 - 6 - 4 - - -",
                 "2 . 2 . 5 - 7 - 9 - 7 - 5 - - -",
                 "3 - 5 - 7 - 10 - 9 - - - 8 - - -",
                 "7 . 7 . 9 - 11 - 9 - 7 - 4 - - -",
                 "8 - 6 - 4 - 6 - 8 - 11 - 8 - - -",
                 "9 - 7 - 5 - 7 - 9 - - - 12 - - -",
                 "10 - - - 9 - - - 8 - - - 6 - - -",
             },
         .melodyForm = "ABCDEFGH"
                       "IJKLMNOP"
                       "ABCDEFGH",
         .bass = {"0 - . 0 7 - . 0 0 - . 0 7 - 4 -", "0 . 7 . 0 . 7 . 0 . 7 . 0 . 7 ."},
         .bassForm = "AAAAAAAA"
                     "BBBBBBBB"
                     "AAAAAAAA",
         .drums = straight,
         .drumForm = "AAAAAAAC"
                     "BBBBBBBC"
                     "AAAAAAAC",
         .arpForm = "00000000"
                    "11111111"
                    "00001111",
         .leadDuty = 0.25f},
        // Darker and quicker, for the later waves: i-VI-III-VII in A minor, motifs that follow the chords.
        {.name = "music_game_2",
         .bpm = 150.0f,
         .rootMidi = 57,
         .minor = true,
         .bars = 24,
         .seed = 1002,
         .chords = {0, 5, 2, 6},
         .melody =
             {
                 "0 - 2 - 4 - 2 - 4 - 7 - 4 - 2 -",
                 "7 - - - 4 - 2 - 4 - - - 2 - 0 -",
                 "4 . 4 . 2 - 4 - 5 - 4 - 2 - 1 -",
                 "0 - - - - - - - 2 - 1 - 0 - -1 -",
                 "7 . 7 . 9 - 7 - 4 - 2 - 4 - - -",
             },
         .melodyForm = "ABAC"
                       "ABAD"
                       "EBEC"
                       "EBED"
                       "ABAC"
                       "ABAD",
         .melodyRelative = true,
         .bass = {"0 . 0 0 . 0 0 . 0 . 0 0 . 0 7 .", "0 - - 0 - - 0 - 4 - - 4 - - 7 -"},
         .bassForm = "AAAAAAAA"
                     "BBBBBBBB"
                     "AAAAAAAA",
         .drums =
             {
                 {.kick = "x.....x.x.......", .snare = "....x.......x...", .hat = "x.xxx.xxx.xxx.xx"},
                 {.kick = "x...x...x...x..x", .snare = "....x.......x..x", .hat = "..o...o...o...o."},
                 {.kick = "x.....x.x.......", .snare = "....x...x.xxoxxx", .hat = "x.x.x.x........."},
             },
         .drumForm = "AAAAAAAC"
                     "BBBBBBBC"
                     "AAAAAAAC",
         .arpForm = "00000000"
                    "11111111"
                    "11111111",
         .leadDuty = 0.33f,
         .leadGain = 0.27f},
        // Easy-going, with a swing: I-vi-ii-V in G.
        {.name = "music_game_3",
         .bpm = 100.0f,
         .rootMidi = 55,
         .minor = false,
         .bars = 16,
         .seed = 1003,
         .chords = {0, 5, 1, 4},
         .melody =
             {
                 "4 - - 2 - - 0 - 2 - 4 - - - . .",
                 "7 - - 4 - - 2 - 4 - - - 2 - 0 -",
                 "2 - 4 - 7 - 9 - 7 - - - 4 - - -",
                 "4 - 3 - 2 - 1 - 0 - - - . . . .",
             },
         .melodyForm = "ABAC"
                       "ABCD"
                       "ABAC"
                       "ABCD",
         .melodyRelative = true,
         .bass = {"0 - . 4 - . 7 - 0 - . 4 - . 7 -"},
         .bassForm = "AAAAAAAAAAAAAAAA",
         .drums =
             {
                 {.kick = "x.......x.x.....", .snare = "....x.......x...", .hat = "x.x.x.x.x.x.x.xo"},
                 {.kick = "x.......x.x.....", .snare = "....x.....x.x.xo", .hat = "x.x.x.x.x.x....."},
             },
         .drumForm = "AAAAAAAB"
                     "AAAAAAAB",
         .arpForm = "00000000"
                    "11111111",
         .leadDuty = 0.5f,
         .swing = 0.33f,
         .leadGain = 0.28f},
    };
}

// clang-format on

}  // namespace

const std::vector<EffectRecipe>& EffectRecipes() {
    // The table is made when control first reaches this line and kept from then on, so a run that
    // never asks for effects does not pay for it. The language makes a second thread that arrives
    // meanwhile wait until the table is complete. Being inside the function, it is also ready for
    // a caller that runs while another source file sets up its globals, when a table at namespace
    // scope might not exist yet. If building it throws, nothing is kept and the next call tries
    // again.
    static const std::vector<EffectRecipe> effects = MakeEffects();
    // Pointers and references to single recipes stay good until the program's statics are
    // destroyed at exit, because const keeps callers from growing the vector and moving its
    // elements. A call that stores the result in a plain auto copies the whole table, layers
    // included.
    return effects;
}

// Lends out the songs in the order they are written. Their patterns suit one chord per bar in a
// cycle of four, and bars is a multiple of four in each song, so the loop ends on the last chord
// and restarts on the first. music_game leaves melodyRelative out and spells every bar for its own
// chord: bar 2 uses mainly 4, 6 and 8, the triad on 4. Its letters can only move by whole groups
// of four bars, as A does from bar 1 to 17. The other two songs set melodyRelative, so one motif
// serves over different chords.
const std::vector<Song>& Songs() {
    // Built once, apart from the effects, so asking for one table does not build the other. A
    // sixteenth lasts 60 / bpm / 4 seconds. At 125 that is 0.12, which makes a bar 1.92 seconds
    // and 24 bars about 46; at 150 it is 0.1, and 24 bars take about 38; at 100 it is 0.15, and 16
    // bars again take about 38. A new bpm therefore changes the length of the loop as well as its
    // pace.
    static const std::vector<Song> songs = MakeSongs();
    // Shared and read-only on the same terms as the effects. To try another tempo, seed or key,
    // copy the Song and change the copy.
    return songs;
}

}  // namespace pellora::sound
