#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <map>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Resources.h"

namespace pellora {

namespace {

constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;  // stereo
constexpr int BUFFER_SAMPLES = 1024;
constexpr int TOTAL_CHANNELS = SdlAudioBackend::VOICE_CHANNELS + SdlAudioBackend::ONE_SHOT_CHANNELS;
// Mix_ReserveChannels keeps the lowest channel numbers out of "any free channel".
constexpr int FIRST_ONE_SHOT_CHANNEL = SdlAudioBackend::VOICE_CHANNELS;

// The mixer's channel table is process-wide: only one backend may drive it at a time.
bool s_mixerTaken = false;

// 0..1 to the mixer's 0..128; anything that is not a number plays as silence.
int MixVolume(float volume) {
    if (!(volume > 0.0f)) return 0;
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// A clip name is a file name inside the sounds folder and nothing else.
bool IsPlainClipName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

}  // namespace

struct SdlAudioBackend::Impl {
    std::filesystem::path dir;
    bool sdlAudioStarted = false;
    bool mixerOpen = false;
    // Loaded clips; a name that failed (missing, damaged, refused) maps to nullptr so that it is
    // reported once and never tried again.
    std::map<std::string, Mix_Chunk*> chunks;
    // The chunk each one-shot channel was last given, to count plays of one clip.
    std::array<Mix_Chunk*, TOTAL_CHANNELS> channelChunk{};
    // Voice id -> its reserved channel.
    std::map<int, int> voices;
    bool warnedVoicesFull = false;

    Mix_Chunk* Chunk(const std::string& name);
    int FreeVoiceChannel();
    void Close();
};

Mix_Chunk* SdlAudioBackend::Impl::Chunk(const std::string& name) {
    if (auto it = chunks.find(name); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (!IsPlainClipName(name)) {
        Log::Error("refusing sound name \"" + name + "\": it must be a plain file name");
    } else {
        const std::filesystem::path file = dir / (name + ".wav");
        // Read through the storage layer (regular files only, never waiting on one), then decoded
        // from memory: the chunk keeps its own samples.
        std::string bytes, error;
        const ReadStatus status = FileIO::ReadText(file, bytes, error);
        if (status == ReadStatus::Ok) {
            if (SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
                chunk = Mix_LoadWAV_RW(in, 1);
            if (!chunk) error = Mix_GetError();
        } else if (status == ReadStatus::Missing) {
            error = "there is no such file";
        }
        if (!chunk) Log::Error("cannot load sound " + OneLine(file.string()) + ": " + error);
    }
    chunks.emplace(name, chunk);
    return chunk;
}

int SdlAudioBackend::Impl::FreeVoiceChannel() {
    for (int ch = 0; ch < VOICE_CHANNELS; ++ch) {
        bool taken = false;
        for (auto it = voices.begin(); it != voices.end(); ++it) {
            if (it->second != ch) continue;
            if (Mix_Playing(ch)) {
                taken = true;
            } else {
                voices.erase(it);  // a voice that ran out: its channel is free again
            }
            break;
        }
        if (!taken) return ch;
    }
    return -1;
}

void SdlAudioBackend::Impl::Close() {
    if (mixerOpen) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        mixerOpen = false;
        s_mixerTaken = false;
    }
    chunks.clear();
    voices.clear();
    if (sdlAudioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioStarted = false;
    }
}

std::filesystem::path SdlAudioBackend::DefaultSoundsDir() { return Resources::Root() / "sounds"; }

SdlAudioBackend::SdlAudioBackend(std::filesystem::path soundsDir) : _impl(std::make_unique<Impl>()) {
    _impl->dir = std::move(soundsDir);
    if (s_mixerTaken) {
        Log::Warning("sound is already playing through another backend: this one stays silent");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound device (") + SDL_GetError() + "): playing silently");
        return;
    }
    _impl->sdlAudioStarted = true;
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_SAMPLES) != 0) {
        Log::Warning(std::string("no sound device (") + Mix_GetError() + "): playing silently");
        _impl->Close();
        return;
    }
    _impl->mixerOpen = true;
    s_mixerTaken = true;
    if (Mix_AllocateChannels(TOTAL_CHANNELS) != TOTAL_CHANNELS ||
        Mix_ReserveChannels(VOICE_CHANNELS) != VOICE_CHANNELS) {
        Log::Warning(std::string("cannot set up the sound channels (") + Mix_GetError() +
                     "): playing silently");
        _impl->Close();
        return;
    }
    if (!std::filesystem::is_directory(_impl->dir))
        Log::Warning("sounds folder " + _impl->dir.string() + " not found: clips will be missing");
}

SdlAudioBackend::~SdlAudioBackend() { _impl->Close(); }

bool SdlAudioBackend::active() const { return _impl->mixerOpen; }

const std::filesystem::path& SdlAudioBackend::soundsDir() const { return _impl->dir; }

void SdlAudioBackend::PlayOneShot(const std::string& clip, float volume) {
    if (!_impl->mixerOpen) return;
    const int mixVolume = MixVolume(volume);
    if (mixVolume == 0) return;  // inaudible: not worth a channel or a place under the cap
    Mix_Chunk* chunk = _impl->Chunk(clip);
    if (!chunk) return;
    int freeChannel = -1;
    int plays = 0;
    for (int ch = FIRST_ONE_SHOT_CHANNEL; ch < TOTAL_CHANNELS; ++ch) {
        if (Mix_Playing(ch)) {
            if (_impl->channelChunk[ch] == chunk) ++plays;
        } else if (freeChannel < 0) {
            freeChannel = ch;
        }
    }
    if (plays >= MAX_PLAYS_PER_CLIP || freeChannel < 0) return;
    // Volume first, so the first buffer of the sound is not mixed at the channel's old volume.
    Mix_Volume(freeChannel, mixVolume);
    if (Mix_PlayChannel(freeChannel, chunk, 0) == freeChannel) _impl->channelChunk[freeChannel] = chunk;
}

void SdlAudioBackend::StartVoice(int id, const std::string& clip, float volume, bool loop) {
    if (!_impl->mixerOpen) return;
    int channel = -1;
    if (auto it = _impl->voices.find(id); it != _impl->voices.end()) {
        // The same id again replaces what it played, on the same channel.
        channel = it->second;
        Mix_HaltChannel(channel);
        _impl->voices.erase(it);
    }
    Mix_Chunk* chunk = _impl->Chunk(clip);
    if (!chunk) return;
    if (channel < 0) channel = _impl->FreeVoiceChannel();
    if (channel < 0) {
        if (!_impl->warnedVoicesFull)
            Log::Warning("all " + std::to_string(VOICE_CHANNELS) + " voice channels are busy: \"" + clip +
                         "\" not started");
        _impl->warnedVoicesFull = true;
        return;
    }
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) {
        Log::Error("cannot play sound \"" + clip + "\": " + Mix_GetError());
        return;
    }
    _impl->voices[id] = channel;
}

void SdlAudioBackend::SetVoiceVolume(int id, float volume) {
    if (!_impl->mixerOpen) return;
    if (auto it = _impl->voices.find(id); it != _impl->voices.end())
        Mix_Volume(it->second, MixVolume(volume));
}

void SdlAudioBackend::StopVoice(int id) {
    if (!_impl->mixerOpen) return;
    if (auto it = _impl->voices.find(id); it != _impl->voices.end()) {
        Mix_HaltChannel(it->second);
        _impl->voices.erase(it);
    }
}

int SdlAudioBackend::PlayingChannels() const { return _impl->mixerOpen ? Mix_Playing(-1) : 0; }

bool SdlAudioBackend::VoicePlaying(int id) const {
    if (!_impl->mixerOpen) return false;
    auto it = _impl->voices.find(id);
    return it != _impl->voices.end() && Mix_Playing(it->second) != 0;
}

int SdlAudioBackend::VoiceMixVolume(int id) const {
    if (!_impl->mixerOpen) return -1;
    auto it = _impl->voices.find(id);
    return it == _impl->voices.end() ? -1 : Mix_Volume(it->second, -1);
}

}  // namespace pellora
