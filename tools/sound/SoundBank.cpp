/*
 * Turns the recipe tables into sound files on disk. A clip name is looked up among the effects and
 * then the songs, rendered to float samples, converted to 16-bit PCM, wrapped as WAV and saved
 * under that name. Listed lengths are worked out from the recipes without rendering, so the
 * manifest is exact only while the renderers return that same number of samples.
 */
#include "sound/SoundBank.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "sound/Effects.h"
#include "sound/Music.h"
#include "sound/Recipes.h"
#include "sound/Wav.h"

namespace pellora::sound {

namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // Written beside the target and renamed, so an interrupted build never leaves half a file.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes can fail as late as the flush, so it comes before the check. The block's
        // end then closes the file ahead of the rename.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) throw std::runtime_error("cannot write " + path.string() + ": " + error.message());
}

}  // namespace

std::vector<ClipInfo> ClipList() {
    std::vector<ClipInfo> clips;
    for (const EffectRecipe& e : EffectRecipes())
        clips.push_back({e.name, false, SecondsToSamples(e.seconds)});
    for (const Song& s : Songs()) clips.push_back({s.name, true, SongSamples(s)});
    return clips;
}

ClipInfo FindClip(const std::string& name) {
    for (ClipInfo& clip : ClipList())
        if (clip.name == name) return clip;
    return {};
}

std::vector<int16_t> RenderClip(const std::string& name) {
    for (const EffectRecipe& e : EffectRecipes())
        if (e.name == name) return ToPcm16(RenderEffect(e));
    for (const Song& s : Songs())
        if (s.name == name) return ToPcm16(RenderSong(s));
    throw std::invalid_argument("no sound named '" + name + "'");
}

std::string ManifestJson(const std::vector<ClipInfo>& clips) {
    std::string json = "{\n";
    for (size_t i = 0; i < clips.size(); ++i) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.6f", clips[i].seconds());
        // Names go in unescaped, so a recipe name must hold no quote or backslash. The last entry
        // gets no comma, which JSON would reject.
        json += "  \"" + clips[i].name + "\": " + seconds + (i + 1 < clips.size() ? ",\n" : "\n");
    }
    return json + "}\n";
}

void WriteClips(const std::filesystem::path& folder, const std::vector<ClipInfo>& clips) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot make " + folder.string() + ": " + error.message());
    for (const ClipInfo& clip : clips)
        WriteFile(folder / (clip.name + ".wav"), EncodeWav(RenderClip(clip.name)));
    // Written last: if a clip fails, the exception leaves an earlier manifest as it was.
    const std::string manifest = ManifestJson(clips);
    WriteFile(folder / "manifest.json", std::vector<uint8_t>(manifest.begin(), manifest.end()));
}

}  // namespace pellora::sound
