/*
 * Controls at most one Audio voice per source, held as an id in _voice, where 0 means none.
 * _endsAt says how long it counts as playing: a time on the real clock, -2 for a loop, or -1 when
 * stopped.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"

namespace pellora {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    Audio& audio = scene().Module<Audio>();
    // The old voice must be stopped before its id is overwritten, or nothing could stop it later.
    if (_voice) audio.StopVoice(_voice);
    _voice = audio.StartVoice(clip, mute ? 0.0f : volume, loop);
    _endsAt = loop ? -2.0 : time().unscaledTime() + Audio::Clip(clip).length;
}

void AudioSource::Stop() {
    if (_voice) scene().Module<Audio>().StopVoice(_voice);
    _voice = 0;
    _endsAt = -1.0;
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (mute) return;
    scene().Module<Audio>().PlayOneShot(oneShotClip, volume * volumeScale);
}

bool AudioSource::isPlaying() const {
    if (_endsAt == -2.0) return _voice != 0;
    // The id outlives the clip's length, so the clock decides here; the next Play or Stop releases
    // the voice.
    return _voice != 0 && time().unscaledTime() < _endsAt;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (_voice) scene().Module<Audio>().SetVoiceVolume(_voice, mute ? 0.0f : volume);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace pellora
