#pragma once

// The desktop sound: plays the game's clips through SDL_mixer. Clips are NAME.wav files in one
// sounds folder, loaded the first time they are asked for and kept. When the machine has no sound
// device (servers, CI) the backend says so once in the log and stays silent; every call is then
// harmless. SDL's types stay in the .cpp so that only this folder sees SDL.
//
// Channels: a few are reserved for voices (music, long loops), one per running voice, so a burst
// of one-shots can never cut the music; the rest take one-shots, and a one-shot that finds them
// all busy is dropped. One clip never plays more than a few times at once, so a dozen towers
// firing together are not a dozen times as loud.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/Audio.h"

namespace pellora {

class SdlAudioBackend : public IAudioBackend {
public:
    static constexpr int VOICE_CHANNELS = 4;
    static constexpr int ONE_SHOT_CHANNELS = 32;
    // Simultaneous one-shots of one clip; further plays of it are dropped until one ends.
    static constexpr int MAX_PLAYS_PER_CLIP = 4;

    // The sounds folder among the game's files (Resources::Root()).
    static std::filesystem::path DefaultSoundsDir();

    // Opens the sound device; without one (or while another backend holds the mixer) it stays
    // silent and says why in one warning. Never throws for a missing device.
    explicit SdlAudioBackend(std::filesystem::path soundsDir = DefaultSoundsDir());
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Whether sound really reaches a device.
    bool active() const;
    const std::filesystem::path& soundsDir() const;

    void PlayOneShot(const std::string& clip, float volume) override;
    void StartVoice(int id, const std::string& clip, float volume, bool loop) override;
    void SetVoiceVolume(int id, float volume) override;
    void StopVoice(int id) override;

    // What the mixer is doing right now, for tests and diagnostics.
    int PlayingChannels() const;
    bool VoicePlaying(int id) const;
    // The channel volume of a running voice (0..128), -1 for an id that has none.
    int VoiceMixVolume(int id) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace pellora
