#pragma once

#include <string>
#include <vector>

#include "sound/Recipes.h"
#include "sound/Synth.h"

namespace pellora::sound {

// Sixteenth notes in a bar: every pattern string has this many steps.
inline constexpr int STEPS_PER_BAR = 16;

// Samples in one sixteenth at the song's tempo (whole samples, so every bar is the same length).
int StepSamples(const Song& song);
// The loop's length in samples: bars * 16 steps.
int SongSamples(const Song& song);

// One parsed pattern step: a scale step that starts sounding, a hold of the note before, or a rest.
struct PatternStep {
    enum Kind { Note, Hold, Rest } kind = Rest;
    int degree = 0;
};
// Reads a 16-token pattern; returns nothing and says why on a malformed one.
bool ParsePattern(const std::string& text, std::vector<PatternStep>& steps, std::string& error);

// Checks a song's tables: forms as long as the song, every form letter naming a pattern, every
// pattern well formed. Empty when it is fine.
std::string CheckSong(const Song& song);

// Renders the whole loop. Notes that ring past the end wrap round to the start, so the last
// sample flows into the first as smoothly as any two neighbours.
Samples RenderSong(const Song& song);

}  // namespace pellora::sound
