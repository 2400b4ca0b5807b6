#pragma once

// 16-bit PCM WAV files: the converter from the generator's float samples, the writer, and a
// reader that checks a file is what the game's sound backend expects.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sound/Synth.h"

namespace pellora::sound {

// Rounds to 16 bits; anything beyond full scale is held at the limit rather than wrapped.
std::vector<int16_t> ToPcm16(const Samples& samples);

// A complete mono file at `sampleRate`: the 44-byte header and the little-endian samples.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& pcm, int sampleRate = SAMPLE_RATE);

struct WavData {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples;
    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// Reads a 16-bit PCM file. On a damaged or unsupported file it returns nothing and says why in
// `error`.
std::optional<WavData> DecodeWav(const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace pellora::sound
