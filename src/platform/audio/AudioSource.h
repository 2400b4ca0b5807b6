#pragma once

// Plays a clip from an object. Play restarts the source's own voice; PlayOneShot layers a
// one-shot over it. isPlaying lasts for the clip's length (real time) or while a loop runs.

#include <string>

#include "platform/core/Component.h"

namespace pellora {

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
    bool isPlaying() const;
    void SetVolume(float v);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    int _voice = 0;
    double _endsAt = -1.0;
};

}  // namespace pellora
