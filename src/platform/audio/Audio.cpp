/*
 * Turns volume requests into final loudness, logs each play and passes it to the backend, if one
 * is set. One-shots are scaled by effects and master volume and then forgotten. Voices keep their
 * own volume under an id until StopVoice, so a later music or master change can be applied to
 * them.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <map>

#include "platform/core/Scene.h"

namespace pellora {

namespace {

// A function-local static is built on first use, so clips can be registered even during static
// initialization. All Audio instances share it.
std::map<std::string, AudioClip>& Clips() {
    static std::map<std::string, AudioClip> clips;
    return clips;
}

}  // namespace

Audio::Audio(Scene& scene) : _scene(scene) {}

void Audio::RegisterClip(const AudioClip& clip) { Clips()[clip.name] = clip; }

AudioClip Audio::Clip(const std::string& name) {
    auto it = Clips().find(name);
    return it == Clips().end() ? AudioClip{name, 0.5f} : it->second;
}

void Audio::SetMasterVolume(float volume) {
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
    UpdateVoices();
}

void Audio::SetMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    UpdateVoices();
}

// No UpdateVoices here: voices ignore this volume, and one-shots already playing keep theirs.
void Audio::SetEffectsVolume(float volume) { _effectsVolume = std::clamp(volume, 0.0f, 1.0f); }

void Audio::UpdateVoices() {
    if (!_backend) return;
    for (auto& [id, own] : _voiceVolumes) _backend->SetVoiceVolume(id, own * _musicVolume * _masterVolume);
}

void Audio::Record(AudioPlay play) {
    if (_plays.size() == MAX_KEPT_PLAYS) _plays.pop_front();
    _plays.push_back(std::move(play));
    ++_playCount;
}

void Audio::PlayOneShot(const std::string& clip, float volume) {
    if (clip.empty()) return;
    float v = std::clamp(volume, 0.0f, 1.0f) * _effectsVolume * _masterVolume;
    // Recorded before the backend check, so muted and headless plays are logged too.
    Record({clip, v, _scene.time().unscaledTime(), true});
    if (_backend && v > 0.0f) _backend->PlayOneShot(clip, v);
}

void Audio::PlayClipAtPoint(const std::string& clip, Vec3, float volume) { PlayOneShot(clip, volume); }

int Audio::StartVoice(const std::string& clip, float volume, bool loop) {
    int id = _nextVoice++;
    _voiceVolumes[id] = std::clamp(volume, 0.0f, 1.0f);
    // For example, own volume 0.8 with music 0.5 and master 0.5 plays at 0.2.
    float v = _voiceVolumes[id] * _musicVolume * _masterVolume;
    Record({clip, v, _scene.time().unscaledTime(), false});
    if (_backend) _backend->StartVoice(id, clip, v, loop);
    return id;
}

void Audio::SetVoiceVolume(int id, float volume) {
    if (auto it = _voiceVolumes.find(id); it != _voiceVolumes.end())
        it->second = std::clamp(volume, 0.0f, 1.0f);
    if (_backend) _backend->SetVoiceVolume(id, std::clamp(volume, 0.0f, 1.0f) * _musicVolume * _masterVolume);
}

void Audio::StopVoice(int id) {
    _voiceVolumes.erase(id);
    if (_backend) _backend->StopVoice(id);
}

}  // namespace pellora
