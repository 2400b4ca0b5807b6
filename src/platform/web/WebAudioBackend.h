#pragma once

// The browser's sound: clips and music through the page's Web Audio module, from the NAME.wav
// files the build packed. Browsers keep sound locked until the player first touches the page;
// until then the page drops one-shots and starts the music once it may.

#include "platform/audio/Audio.h"

namespace pellora {

class WebAudioBackend : public IAudioBackend {
public:
    void PlayOneShot(const std::string& clip, float volume) override;
    void StartVoice(int id, const std::string& clip, float volume, bool loop) override;
    void SetVoiceVolume(int id, float volume) override;
    void StopVoice(int id) override;
};

}  // namespace pellora
