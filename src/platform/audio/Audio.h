#pragma once

// Sound for a scene: clips by name, a master volume and a backend that makes the noise. The
// desktop backend plays through the sound device; the headless one only records, so tests can
// assert on what the game asked to hear. The latest plays are also kept in plays() in both cases,
// a bounded number of them: a survival run plays thousands of sounds, the window for hours.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace pellora {

class Scene;

struct AudioClip {
    std::string name;
    float length = 0.5f;  // seconds, for isPlaying
};

// Where sounds end up. Volumes are final: master volume already applied.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual void PlayOneShot(const std::string& clip, float volume) = 0;
    // A looping or long voice (music); id is the caller's.
    virtual void StartVoice(int id, const std::string& clip, float volume, bool loop) = 0;
    virtual void SetVoiceVolume(int id, float volume) = 0;
    virtual void StopVoice(int id) = 0;
};

struct AudioPlay {
    std::string clip;
    float volume = 1.0f;  // after master volume
    double time = 0.0;    // real seconds since the scene world started
    bool oneShot = true;
};

class Audio {
public:
    explicit Audio(Scene& scene);

    // Registered lengths of clips; unknown clips count as half a second.
    static void RegisterClip(const AudioClip& clip);
    static AudioClip Clip(const std::string& name);

    void SetBackend(std::shared_ptr<IAudioBackend> backend) { _backend = std::move(backend); }
    float masterVolume() const { return _masterVolume; }
    // Applies at once, to voices already playing (the music) as well as to later sounds.
    void SetMasterVolume(float volume);
    // The player's two volumes under the master: voices (music) and one-shots (effects), 0 to 1.
    float musicVolume() const { return _musicVolume; }
    float effectsVolume() const { return _effectsVolume; }
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);

    void PlayOneShot(const std::string& clip, float volume = 1.0f);
    // A one-shot heard at a world position (the field is flat and small: only the volume counts).
    void PlayClipAtPoint(const std::string& clip, Vec3 position, float volume = 1.0f);
    int StartVoice(const std::string& clip, float volume, bool loop);
    void SetVoiceVolume(int id, float volume);
    void StopVoice(int id);

    // The last MAX_KEPT_PLAYS plays, oldest first; playCount() counts every play since the
    // record was last cleared, so a reader can tell which plays are new since it last looked.
    static constexpr size_t MAX_KEPT_PLAYS = 256;
    const std::deque<AudioPlay>& plays() const { return _plays; }
    uint64_t playCount() const { return _playCount; }
    void ClearPlays() {
        _plays.clear();
        _playCount = 0;
    }

private:
    Scene& _scene;
    std::shared_ptr<IAudioBackend> _backend;
    void UpdateVoices();

    float _masterVolume = 1.0f;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    int _nextVoice = 1;
    std::map<int, float> _voiceVolumes;  // running voices and their own volume, before the master
    std::deque<AudioPlay> _plays;
    uint64_t _playCount = 0;
    void Record(AudioPlay play);
};

}  // namespace pellora
