/*
 * Plays the game scene's one-shot effects through a single audio source that Start adds to the
 * object. Start also registers the controller in a scene-world module, where the static Play finds
 * it by way of Of. The named methods and Play all end in PlayOneShot, which drops empty clips;
 * enemy deaths pass a rate cap first.
 */
#include "audio/SoundController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace pellora {

namespace {

// The scene world's current controller, across its scenes.
struct CurrentSoundController {
    explicit CurrentSoundController(Scene&) {}
    Ref<SoundController> controller;
};

}  // namespace

SoundController* SoundController::Of(Scene& scene) {
    return scene.Module<CurrentSoundController>().controller.Get();
}

void SoundController::Start() {
    // A controller left over from an earlier scene would play into the old scene's source.
    Ref<SoundController>& current = scene().Module<CurrentSoundController>().controller;
    if (SoundController* old = current.Get(); old && old != this) scene().Destroy(old);
    current = this;
    AudioSource* source = gameObject().AddComponent<AudioSource>();
    source->volume = 1.0f;
    source->playOnAwake = false;
    _source = source;
}

void SoundController::OnDestroy() {
    Ref<SoundController>& current = scene().Module<CurrentSoundController>().controller;
    // A replaced controller may be destroyed after its successor has registered; the comparison
    // keeps it from clearing the new entry.
    if (current.Get() == this) current.Reset();
}

void SoundController::SetEventSound(SoundTypes sound, std::string clip) {
    switch (sound) {
        case SoundTypes::CrystallCollected:
            _crystalCollectedSound = std::move(clip);
            break;
        case SoundTypes::BigLightning:
            _bigLightningSound = std::move(clip);
            break;
    }
}

const std::string& SoundController::GetEventSound(SoundTypes sound) const {
    // Every value but CrystallCollected reads the lightning clip, so a further event needs its own
    // branch here as well as a case in SetEventSound.
    return sound == SoundTypes::CrystallCollected ? _crystalCollectedSound : _bigLightningSound;
}

void SoundController::PlayOneShot(const std::string& clip, float volume) {
    // Before Start there is no source yet; a sound asked for that early is simply not heard.
    if (AudioSource* source = _source.Get(); source && !clip.empty()) source->PlayOneShot(clip, volume);
}

void SoundController::PlayTowerBuild() { PlayOneShot(_buildTowerSound, BUILD_VOLUME); }
void SoundController::PlayUpgradeTowerBuild() { PlayOneShot(_buildUpgradeTowerSound, BUILD_VOLUME); }
void SoundController::PlayEnemyEnd() { PlayOneShot(_enemyEnd, ENEMY_END_VOLUME); }
// Shares the enemy-end volume, so changing that constant alters both sounds.
void SoundController::PlayWaveWarning() { PlayOneShot(_waveWarning, ENEMY_END_VOLUME); }
void SoundController::PlayStar() { PlayOneShot(_star, STAR_VOLUME); }
void SoundController::PlayLastStar() { PlayOneShot(_lastStar, STAR_VOLUME); }

// Start times leave the front of the queue once they are 0.5 s old. With deaths played at 10.0,
// 10.1 and 10.2, one at 10.3 is refused, and one at 10.5 plays because 10.0 has just expired.
// Unscaled time keeps the cap the same at any game speed.
bool SoundController::PlayEnemyDeath() {
    const double now = time().unscaledTime();
    while (!_recentDeathSounds.empty() && now - _recentDeathSounds.front() >= ENEMY_DEATH_WINDOW)
        _recentDeathSounds.pop_front();
    // A refused sound is not recorded, so a steady stream of kills cannot hold the window full.
    if (static_cast<int>(_recentDeathSounds.size()) >= ENEMY_DEATH_SOUNDS_PER_WINDOW) return false;
    _recentDeathSounds.push_back(now);
    PlayOneShot(_enemyDeath, ENEMY_DEATH_VOLUME);
    return true;
}

void SoundController::PlayLevelWin() { PlayOneShot(_levelWin, RESULT_VOLUME); }
void SoundController::PlayLevelLose() { PlayOneShot(_levelLose, RESULT_VOLUME); }

void SoundController::Play(Scene& scene, SoundTypes sound) {
    SoundController* instance = Of(scene);
    if (!instance) return;
    instance->PlayOneShot(instance->GetEventSound(sound), EVENT_VOLUME);
}

}  // namespace pellora
