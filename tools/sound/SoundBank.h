#pragma once

// Every clip the generator makes, by name: the effects and the music loops of Recipes.cpp
// rendered to 16-bit samples, the WAV files and the manifest of their lengths.

#include <filesystem>
#include <string>
#include <vector>

#include "sound/Synth.h"

namespace pellora::sound {

struct ClipInfo {
    std::string name;
    bool music = false;
    int samples = 0;  // the file's length
    double seconds() const { return static_cast<double>(samples) / SAMPLE_RATE; }
};

// In table order: effects first, then the songs.
std::vector<ClipInfo> ClipList();
// Empty name when there is no such clip.
ClipInfo FindClip(const std::string& name);

// The clip's samples as they go into its file. Throws std::invalid_argument for an unknown name.
std::vector<int16_t> RenderClip(const std::string& name);

// {"name": seconds, ...} in table order, seconds to the sample (6 decimals).
std::string ManifestJson(const std::vector<ClipInfo>& clips);

// Writes NAME.wav for each clip and manifest.json into `folder` (made if missing). Throws
// std::runtime_error naming the file that could not be written.
void WriteClips(const std::filesystem::path& folder, const std::vector<ClipInfo>& clips);

}  // namespace pellora::sound
