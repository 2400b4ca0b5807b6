/*
 * Converts float samples to 16-bit PCM, and packs and unpacks the RIFF/WAVE container around them.
 * Numbers are built and read byte by byte with shifts, so files are little-endian whatever the
 * host. Encoding emits one fixed layout, while decoding walks the chunks, skips kinds it does not
 * know and returns at the first data chunk, which must follow a format chunk. The read helpers
 * check no bounds, so the decoder has to establish that the bytes exist before calling them.
 */
#include "sound/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pellora::sound {

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

uint32_t Get32(const std::vector<uint8_t>& in, size_t at) {
    // Each byte is widened to unsigned first; left as a promoted int, a high top byte shifted by
    // 24 would run into the sign bit.
    return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8 |
           static_cast<uint32_t>(in[at + 2]) << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

uint16_t Get16(const std::vector<uint8_t>& in, size_t at) {
    return static_cast<uint16_t>(in[at] | in[at + 1] << 8);
}

bool TagIs(const std::vector<uint8_t>& in, size_t at, const char* tag) {
    return std::memcmp(&in[at], tag, 4) == 0;
}

}  // namespace

std::vector<int16_t> ToPcm16(const Samples& samples) {
    std::vector<int16_t> pcm;
    pcm.reserve(samples.size());
    for (float s : samples) {
        // NaN would pass through the clamp and has no defined rounding, so non-finite samples
        // become silence. Full scale is symmetric: 1.0 gives 32767 and -1.0 gives -32767.
        const float scaled = std::isfinite(s) ? s * 32767.0f : 0.0f;
        pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(scaled, -32768.0f, 32767.0f))));
    }
    return pcm;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& pcm, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so 44 header bytes count as 36. For 100
    // samples the data is 200 bytes and this field 236.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    Put16(out, 2);                                      // bytes per frame
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));
    return out;
}

std::optional<WavData> DecodeWav(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    if (Get32(bytes, 4) != bytes.size() - 8) {
        error = "RIFF size " + std::to_string(Get32(bytes, 4)) + " does not match the file (" +
                std::to_string(bytes.size() - 8) + " bytes after the header)";
        return std::nullopt;
    }
    WavData wav;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Get32(bytes, at + 4);
        const size_t body = at + 8;
        // Compared with the bytes remaining, because adding a huge size to the offset could
        // overflow. The loop condition keeps the subtraction from going below zero.
        if (size > bytes.size() - body) {
            error =
                "chunk '" + std::string(reinterpret_cast<const char*>(&bytes[at]), 4) + "' runs past the end";
            return std::nullopt;
        }
        if (TagIs(bytes, at, "fmt ")) {
            // The fields read below end at byte 15 of the body; a longer chunk is accepted and its
            // extra bytes ignored.
            if (size < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            if (Get16(bytes, body) != 1) {
                error = "not PCM (format " + std::to_string(Get16(bytes, body)) + ")";
                return std::nullopt;
            }
            wav.channels = Get16(bytes, body + 2);
            wav.sampleRate = static_cast<int>(Get32(bytes, body + 4));
            wav.bitsPerSample = Get16(bytes, body + 14);
            const uint32_t blockAlign = Get16(bytes, body + 12);
            const uint32_t byteRate = Get32(bytes, body + 8);
            // The derived fields must agree with the basic ones: stereo at 44100 Hz needs a block
            // of 4 bytes and 176400 bytes per second.
            if (wav.bitsPerSample != 16 || wav.channels < 1 || blockAlign != 2u * wav.channels ||
                byteRate != static_cast<uint32_t>(wav.sampleRate) * blockAlign) {
                error = "unsupported or inconsistent format (" + std::to_string(wav.channels) +
                        " channels, " + std::to_string(wav.bitsPerSample) + " bits)";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return std::nullopt;
            }
            if (size % 2 != 0) {
                error = "data chunk has an odd number of bytes";
                return std::nullopt;
            }
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(Get16(bytes, body + 2 * i));
            return wav;
        }
        // The pad byte is not counted in the size, so a 5-byte chunk advances 6. If the file ends
        // without that pad, the loop simply stops.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

}  // namespace pellora::sound
