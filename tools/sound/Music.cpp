/*
 * Renders a song table into a loop of samples. The song is checked first; then, bar by bar, its
 * form letters pick patterns, the patterns become timed notes, and each note is synthesised
 * straight into one of two circular buffers. Lead and arpeggio go to one, bass and drums to the
 * other, because only the first gets an echo when the two are summed. One noise generator runs
 * through all the snares and hats, so the order in which they are rendered is part of the result.
 */
#include "sound/Music.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace pellora::sound {

namespace {

constexpr float LOOP_SEAM_FADE = 0.004f;

// Semitones above the root for the seven steps of each scale; ScaleSemitones adds the octaves.
constexpr int MAJOR[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int MINOR[] = {0, 2, 3, 5, 7, 8, 10};

// Sounds into a buffer that is a circle: whatever runs past the end comes in again at the start.
class LoopBuffer {
public:
    explicit LoopBuffer(int size) : _samples(static_cast<size_t>(size), 0.0f) {}
    // The remainder of a negative number is negative in C++, hence the second n: with n = 100,
    // position 105 lands on 5 and -3 on 97. The buffer must not be empty, since its size is the
    // divisor.
    void Add(int64_t at, float v) {
        const int64_t n = static_cast<int64_t>(_samples.size());
        _samples[static_cast<size_t>(((at % n) + n) % n)] += v;
    }
    // Hands out the buffer itself, not a copy: RenderSong mixes and finishes the song in place
    // through this reference.
    Samples& samples() { return _samples; }

private:
    Samples _samples;
};

// Degrees count scale steps from 0 at the root and may be negative or pass the octave. The
// division rounds down, not towards zero, so the index stays within 0 to 6. In major, degree 9 is
// octave 1, index 2, so 12 + 4 = 16 semitones; degree -1 is octave -1, index 6, so -12 + 11 = -1.
int ScaleSemitones(const Song& song, int degree) {
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int index = degree - octave * 7;
    return octave * 12 + (song.minor ? MINOR : MAJOR)[index];
}

// A note placed in the loop. The gate is only the held part: the lead and bass add their release
// after it, while the arpeggio ends with it.
struct Note {
    int64_t start = 0;  // sample
    int gate = 0;       // samples the key is held
    float midi = 60.0f;
    float velocity = 1.0f;
};

// Attack, decay to a sustain, release after the gate: the classic organ-style envelope.
float Adsr(int i, int gate, float attack, float decay, float sustain, float release) {
    const float t = static_cast<float>(i) / SAMPLE_RATE;
    const float held = static_cast<float>(gate) / SAMPLE_RATE;
    // Both branches meet at 1 when the attack ends, so there is no jump there; from then on the
    // level sinks towards the sustain without quite reaching it.
    auto level = [&](float time) {
        if (time < attack) return time / attack;
        return sustain + (1.0f - sustain) * std::exp(-(time - attack) / decay);
    };
    if (t < held) return level(t);
    const float r = (t - held) / release;
    // The release starts from the level the note had when the key went up, even if that was still
    // in the attack or decay, so short notes do not click. It falls as a square: halfway through,
    // a quarter of that level is left.
    return r >= 1.0f ? 0.0f : level(held) * (1.0f - r) * (1.0f - r);
}

// Adds one lead note, a pulse with a triangle under it. It sounds for the gate plus the release,
// so its tail may overlap the next note or wrap past the end of the loop.
void RenderLead(const Song& song, const Note& note, LoopBuffer& out) {
    constexpr float RELEASE = 0.05f;
    const int total = note.gate + SecondsToSamples(RELEASE);
    const float hz = MidiToHz(note.midi);
    Svf soften;  // the pulse's top harmonics only make it shrill
    soften.Set(5500.0f, 0.707f);
    float phase = 0.0f;
    for (int i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Vibrato creeps in on held notes only, as a player would add it.
        const float depth = std::clamp((t - 0.15f) / 0.2f, 0.0f, 1.0f) * 0.18f;
        // The depth is in semitones, hence the division by 12. It grows from nothing at 0.15 s to
        // 0.18 at 0.35 s, where the pitch swings by about one percent; shorter notes stay steady.
        const float f = hz * std::pow(2.0f, depth / 12.0f * std::sin(TWO_PI * 5.5f * t));
        const float inc = f / SAMPLE_RATE;
        const float v = 0.8f * Oscillator(Wave::Square, phase, inc, song.leadDuty, t) +
                        0.35f * Oscillator(Wave::Triangle, phase, inc, 0.5f, t);
        // Adding up increments, rather than computing the phase from the time, keeps the wave
        // continuous while the vibrato changes the pitch. Dropping the whole part holds the phase
        // within one cycle.
        phase += inc;
        phase -= std::floor(phase);
        soften.Process(v);
        out.Add(note.start + i, song.leadGain * note.velocity *
                                    Adsr(i, note.gate, 0.004f, 0.09f, 0.65f, RELEASE) * soften.low());
    }
}

// Built like the lead but without vibrato, and with only the square going through the filter: the
// triangle is added after it and keeps its full tone.
void RenderBass(const Song& song, const Note& note, LoopBuffer& out) {
    constexpr float RELEASE = 0.03f;
    const int total = note.gate + SecondsToSamples(RELEASE);
    const float hz = MidiToHz(note.midi);
    Svf tone;
    tone.Set(700.0f, 0.9f);
    float phase = 0.0f;
    for (int i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float inc = hz / SAMPLE_RATE;
        // Triangle for the body, a filtered square for the growl that small speakers can carry.
        tone.Process(Oscillator(Wave::Square, phase, inc, 0.5f, t));
        const float v = Oscillator(Wave::Triangle, phase, inc, 0.5f, t) + 0.55f * tone.low();
        phase += inc;
        phase -= std::floor(phase);
        out.Add(note.start + i,
                song.bassGain * note.velocity * Adsr(i, note.gate, 0.003f, 0.12f, 0.55f, RELEASE) * v);
    }
}

// The envelope itself falls to nearly zero by the end of the gate, so there is no release to add,
// and the caller can use a whole step as the gate without notes overlapping. The note's velocity
// is not used.
void RenderArpNote(const Song& song, const Note& note, LoopBuffer& out) {
    const int total = note.gate;
    const float hz = MidiToHz(note.midi);
    Svf soften;
    soften.Set(4500.0f, 0.707f);
    float phase = 0.0f;
    for (int i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float inc = hz / SAMPLE_RATE;
        const float x = static_cast<float>(i) / static_cast<float>(total);
        // A 2 ms ramp avoids a click at the start; the square makes the note a pluck, down to a
        // quarter at its middle.
        const float env = std::min(1.0f, t / 0.002f) * (1.0f - x) * (1.0f - x);
        soften.Process(Oscillator(Wave::Square, phase, inc, 0.125f, t));
        out.Add(note.start + i, song.arpGain * env * soften.low());
        phase += inc;
        phase -= std::floor(phase);
    }
}

// A sine whose pitch drops from 150 towards 48 Hz with a time constant of 70 ms in the call,
// inside a 0.22 s hit. The phase is accumulated so that the falling pitch leaves no jumps in the
// wave.
void RenderKick(int64_t start, float gain, LoopBuffer& out) {
    const int total = SecondsToSamples(0.22f);
    float phase = 0.0f;
    for (int i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float f = Glide(150.0f, 48.0f, t / 0.07f);
        phase += f / SAMPLE_RATE;
        phase -= std::floor(phase);
        const float x = static_cast<float>(i) / static_cast<float>(total);
        const float env = std::min(1.0f, t / 0.001f) * (1.0f - x) * (1.0f - x);
        out.Add(start + i, gain * 0.5f * env * std::sin(TWO_PI * phase));
    }
}

// Mixes filtered noise with a short falling tone. An open hit only lengthens the noise: the tone
// is gone after 60 ms either way. Each sample draws from the shared generator, so adding or
// lengthening a hit changes the noise of the snares and hats after it.
void RenderSnare(int64_t start, float gain, bool open, Noise& noise, LoopBuffer& out) {
    const int total = SecondsToSamples(open ? 0.24f : 0.15f);
    Svf band;
    band.Set(1900.0f, 0.7f);
    float phase = 0.0f;
    for (int i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        band.Process(noise.Next());
        const float x = static_cast<float>(i) / static_cast<float>(total);
        const float body = std::sin(TWO_PI * phase) * std::max(0.0f, 1.0f - t / 0.06f);
        phase += Glide(210.0f, 170.0f, t / 0.05f) / SAMPLE_RATE;
        phase -= std::floor(phase);
        const float env = std::min(1.0f, t / 0.001f) * std::pow(1.0f - x, 3.0f);
        out.Add(start + i, gain * 0.24f * (env * 1.6f * band.band() + 0.5f * body));
    }
}

// Open and closed hats differ only in length, 0.14 s against 0.035 s. Like the snare, every hat
// moves the shared noise on.
void RenderHat(int64_t start, float gain, bool open, Noise& noise, LoopBuffer& out) {
    const int total = SecondsToSamples(open ? 0.14f : 0.035f);
    Svf high;
    high.Set(7500.0f, 0.8f);
    for (int i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        high.Process(noise.Next());
        const float x = static_cast<float>(i) / static_cast<float>(total);
        const float env = std::min(1.0f, t / 0.001f) * std::pow(1.0f - x, 2.0f);
        out.Add(start + i, gain * 0.09f * env * high.high());
    }
}

// A pattern as notes: each note from its step to the next note or rest, in sixteenths.
struct PatternNote {
    int step;
    int length;
    int degree;
};

// A hold lengthens the last note only if it follows on directly; after a rest, or at the start of
// a bar, it does nothing, so no note is tied across a bar line. "4 - 4 - 2 - 4 - 7 - - - 4 - - -"
// gives six notes, the fifth from step 8 with length 4 and degree 7.
std::vector<PatternNote> NotesOf(const std::string& pattern) {
    std::vector<PatternStep> steps;
    std::string error;
    if (!ParsePattern(pattern, steps, error)) throw std::invalid_argument(error);
    std::vector<PatternNote> notes;
    for (int s = 0; s < STEPS_PER_BAR; ++s) {
        const PatternStep& step = steps[static_cast<size_t>(s)];
        if (step.kind == PatternStep::Note)
            notes.push_back({s, 1, step.degree});
        else if (step.kind == PatternStep::Hold && !notes.empty() &&
                 notes.back().step + notes.back().length == s)
            ++notes.back().length;
    }
    return notes;
}

// Finds the pattern for a bar, or null for a silent one: a '.', or a letter beyond the list. The
// pointer leads into the song's own list, so it is good only while that list stays unchanged.
const std::string* Pick(const std::vector<std::string>& patterns, const std::string& form, int bar) {
    if (bar >= static_cast<int>(form.size())) return nullptr;
    const char c = form[static_cast<size_t>(bar)];
    if (c < 'A' || c > 'Z') return nullptr;
    const size_t index = static_cast<size_t>(c - 'A');
    return index < patterns.size() ? &patterns[index] : nullptr;
}

}  // namespace

// A beat holds four sixteenths, so 125 bpm gives 0.12 s a step. The tempo must be above zero;
// RenderSong makes sure of that through CheckSong.
int StepSamples(const Song& song) {
    return static_cast<int>(std::lround(60.0 * SAMPLE_RATE / (static_cast<double>(song.bpm) * 4.0)));
}

int SongSamples(const Song& song) { return StepSamples(song) * STEPS_PER_BAR * song.bars; }

// Splits on white space, so the spacing between tokens is free. On failure the steps read so far
// stay in the list and the caller must not use them.
bool ParsePattern(const std::string& text, std::vector<PatternStep>& steps, std::string& error) {
    steps.clear();
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        PatternStep step;
        if (token == "-") {
            step.kind = PatternStep::Hold;
        } else if (token == ".") {
            step.kind = PatternStep::Rest;
        } else {
            size_t used = 0;
            try {
                step.degree = std::stoi(token, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stoi stops at the first character it cannot use, so "4x" is caught by the length and
            // "abc" by the exception, which leaves used at 0. "-1" is a degree below the root,
            // since only a lone "-" is a hold.
            if (used != token.size() || used == 0) {
                error = "'" + token + "' is not a scale step, '-' or '.'";
                return false;
            }
            step.kind = PatternStep::Note;
        }
        steps.push_back(step);
    }
    if (steps.size() != static_cast<size_t>(STEPS_PER_BAR)) {
        error = "pattern \"" + text + "\" has " + std::to_string(steps.size()) + " steps, not " +
                std::to_string(STEPS_PER_BAR);
        return false;
    }
    return true;
}

// Returns the first problem found, with the song's name in front. RenderSong relies on these
// checks for its indexing: a chord to cycle through, one form letter per bar and 16 characters in
// each drum lane.
std::string CheckSong(const Song& song) {
    if (song.bars <= 0 || song.bpm <= 0.0f) return song.name + ": needs a positive length and tempo";
    if (song.chords.empty()) return song.name + ": no chords";
    struct Form {
        const char* what;
        const std::string& form;
        size_t patterns;
    };
    const Form forms[] = {{"melody", song.melodyForm, song.melody.size()},
                          {"bass", song.bassForm, song.bass.size()},
                          {"drum", song.drumForm, song.drums.size()},
                          {"arpeggio", song.arpForm, 0}};
    for (const Form& f : forms) {
        if (f.form.size() != static_cast<size_t>(song.bars))
            return song.name + ": " + f.what + " form has " + std::to_string(f.form.size()) +
                   " bars, the song " + std::to_string(song.bars);
        // The arpeggio has no patterns, only a switch for each bar, so just its length is checked.
        // A part with an empty list is let through the same way; Pick then finds nothing and the
        // part is silent.
        if (f.patterns == 0) continue;
        for (char c : f.form) {
            if (c == '.') continue;
            if (c < 'A' || static_cast<size_t>(c - 'A') >= f.patterns)
                return song.name + ": " + f.what + " form names pattern '" + std::string(1, c) +
                       "' it does not have";
        }
    }
    std::vector<PatternStep> steps;
    std::string error;
    for (const auto* list : {&song.melody, &song.bass})
        for (const std::string& p : *list)
            if (!ParsePattern(p, steps, error)) return song.name + ": " + error;
    for (const DrumBar& d : song.drums)
        for (const std::string* lane : {&d.kick, &d.snare, &d.hat})
            if (lane->size() != static_cast<size_t>(STEPS_PER_BAR))
                return song.name + ": drum lane \"" + *lane + "\" is not " + std::to_string(STEPS_PER_BAR) +
                       " steps";
    return {};
}

Samples RenderSong(const Song& song) {
    if (std::string problem = CheckSong(song); !problem.empty()) throw std::invalid_argument(problem);
    const int step = StepSamples(song);
    // Two buffers of equal length, because the echo must hear the lead and arpeggio without the
    // bass and drums.
    LoopBuffer lead(SongSamples(song));
    LoopBuffer rest(SongSamples(song));
    Noise noise(song.seed);
    const int gap = SecondsToSamples(0.012f);  // a breath between notes keeps repeated ones distinct
    // Swing delays only the off-beat eighths, steps 2, 6, 10 and 14, by a fraction of a step: at
    // 0.33 they come a third of a sixteenth late. The melody, bass, arpeggio and drums all take
    // their starts from here, so they swing together.
    auto stepStart = [&](int bar, int s) {
        const int64_t swing = s % 4 == 2 ? static_cast<int64_t>(std::lround(song.swing * step)) : 0;
        return (static_cast<int64_t>(bar) * STEPS_PER_BAR + s) * step + swing;
    };
    for (int bar = 0; bar < song.bars; ++bar) {
        // The chords repeat for as long as the song lasts: four chords in a 24-bar song come round
        // six times.
        const int chord = song.chords[static_cast<size_t>(bar) % song.chords.size()];
        if (const std::string* p = Pick(song.melody, song.melodyForm, bar)) {
            for (const PatternNote& n : NotesOf(*p)) {
                // A relative melody moves with the chord, so degree 2 over chord 5 becomes 7;
                // otherwise its degrees count from the key's root. The bass below always follows
                // the chord.
                const int degree = song.melodyRelative ? chord + n.degree : n.degree;
                const float velocity = n.step % 4 == 0 ? 1.0f : 0.85f;  // the beat leans a little
                RenderLead(song,
                           {stepStart(bar, n.step), n.length * step - gap,
                            static_cast<float>(song.rootMidi + 12 + ScaleSemitones(song, degree)), velocity},
                           lead);
            }
        }
        if (const std::string* p = Pick(song.bass, song.bassForm, bar)) {
            for (const PatternNote& n : NotesOf(*p))
                RenderBass(
                    song,
                    {stepStart(bar, n.step), n.length * step - gap,
                     static_cast<float>(song.rootMidi - 24 + ScaleSemitones(song, chord + n.degree)), 1.0f},
                    rest);
        }
        if (song.arpForm[static_cast<size_t>(bar)] == '1') {
            // Root, third, fifth and octave in scale steps, so the scale decides whether a chord
            // is major or minor. In C major, chord 4 gives steps 4, 6, 8 and 11: G, B, D, G.
            constexpr int TONES[] = {0, 2, 4, 7};
            for (int s = 0; s < STEPS_PER_BAR; ++s) {
                const int degree = chord + TONES[s % 4];
                RenderArpNote(song,
                              {stepStart(bar, s), step,
                               static_cast<float>(song.rootMidi + 12 + ScaleSemitones(song, degree)), 1.0f},
                              lead);
            }
        }
        const char drumLetter = song.drumForm[static_cast<size_t>(bar)];
        // A '.' sorts before 'A' and so leaves the bar without drums.
        if (drumLetter >= 'A' && static_cast<size_t>(drumLetter - 'A') < song.drums.size()) {
            const DrumBar& d = song.drums[static_cast<size_t>(drumLetter - 'A')];
            for (int s = 0; s < STEPS_PER_BAR; ++s) {
                const size_t k = static_cast<size_t>(s);
                const int64_t at = stepStart(bar, s);
                // In every lane 'x' and 'o' are hits and any other character is silence; the kick
                // sounds the same for both.
                if (d.kick[k] == 'x' || d.kick[k] == 'o') RenderKick(at, song.drumGain, rest);
                if (d.snare[k] == 'x' || d.snare[k] == 'o')
                    RenderSnare(at, song.drumGain, d.snare[k] == 'o', noise, rest);
                if (d.hat[k] == 'x' || d.hat[k] == 'o')
                    RenderHat(at, song.drumGain, d.hat[k] == 'o', noise, rest);
            }
        }
    }
    // A dotted-eighth echo on the lead and the arpeggio, read round the circle so it loops too.
    Samples& dry = lead.samples();
    Samples& out = rest.samples();
    const int64_t n = static_cast<int64_t>(out.size());
    const int64_t delay = 3 * step;
    constexpr float TAPS[] = {0.32f, 0.14f, 0.06f};
    for (int64_t i = 0; i < n; ++i) {
        float v = dry[static_cast<size_t>(i)];
        for (int k = 0; k < 3; ++k) {
            // Each tap reads the dry buffer, which is never written here, so there are exactly
            // three echoes, 3, 6 and 9 steps late. At i = 0 the first tap reads n - delay, so the
            // end of the loop echoes into its start.
            const int64_t from = (((i - delay * (k + 1)) % n) + n) % n;
            v += TAPS[k] * dry[static_cast<size_t>(from)];
        }
        out[static_cast<size_t>(i)] += v;
    }
    RemoveDc(out);
    // The tracks also follow one another, not only loop: a few milliseconds of fade at the seam
    // make both ends silent. Nothing starts there but the downbeat, which rises from zero anyway.
    FadeEdges(out, LOOP_SEAM_FADE, LOOP_SEAM_FADE);
    // Last, so that the echo, offset removal and fades cannot move the peak away from the song's
    // setting.
    NormalisePeak(out, song.peak);
    return out;
}

}  // namespace pellora::sound
