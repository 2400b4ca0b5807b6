/*
 * Keeps one music object alive across scene loads and cycles its track list. Awake settles which
 * object survives, through a scene-world module; Start then finds or adds the audio source and
 * begins playback, and Update moves on whenever that source falls silent. Track changes all go
 * through PlayCurrent, which relies on its callers for a valid index.
 */
#include "audio/MusicPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace pellora {

namespace {

// The player that lives across the scene world's scenes: an application module, as the music
// outlives every scene.
struct SurvivingMusic {
    explicit SurvivingMusic(Scene&) {}
    Ref<GameObject> player;
};

}  // namespace

GameObject* MusicPlayer::Surviving(Scene& scene) { return scene.Module<SurvivingMusic>().player.Get(); }

void MusicPlayer::Awake() {
    Ref<GameObject>& surviving = scene().Module<SurvivingMusic>().player;
    GameObject* registered = surviving.Get();
    if (!registered) {
        surviving = &gameObject();
        scene().DontDestroyOnLoad(&gameObject());
    } else if (registered != &gameObject()) {
        // The player of an earlier scene keeps playing; this copy of it goes.
        _duplicate = true;
        scene().Destroy(&gameObject());
    }
}

void MusicPlayer::Start() {
    // Awake has already asked for this object's destruction; the flag keeps a copy silent should
    // Start or Update still run on it.
    if (_duplicate) return;
    _audioSource = gameObject().GetComponent<AudioSource>();
    if (!_audioSource) {
        AudioSource* source = gameObject().AddComponent<AudioSource>();
        source->playOnAwake = false;
        _audioSource = source;
    }
    StartRandom();
}

void MusicPlayer::Update() {
    if (_duplicate) return;
    AudioSource* source = _audioSource.Get();
    if (source && !source->isPlaying()) PlayNext();
}

void MusicPlayer::PlayNext() {
    if (_backgroundMusic.empty()) return;
    int count = static_cast<int>(_backgroundMusic.size());
    _currentTrackNumber = (_currentTrackNumber + 1) % count;
    PlayCurrent();
}

void MusicPlayer::PlayPrevious() {
    if (_backgroundMusic.empty()) return;
    int count = static_cast<int>(_backgroundMusic.size());
    // Adding count first keeps the dividend non-negative: from track 0 of 4, (0 + 4 - 1) % 4 gives
    // 3, where -1 % 4 would stay -1 and index out of range.
    _currentTrackNumber = (_currentTrackNumber + count - 1) % count;
    PlayCurrent();
}

void MusicPlayer::StartRandom() {
    if (_backgroundMusic.empty()) return;
    _currentTrackNumber = random().Range(0, static_cast<int>(_backgroundMusic.size()));
    // PlayNext advances before playing, so a draw of 3 among 4 tracks starts track 0.
    PlayNext();
}

void MusicPlayer::PlayCurrent() {
    AudioSource* source = _audioSource.Get();
    if (!source) return;
    source->clip = _backgroundMusic[static_cast<size_t>(_currentTrackNumber)];
    source->Play();
}

std::string MusicPlayer::GetCurrentClip() const {
    AudioSource* source = _audioSource.Get();
    return source ? source->clip : std::string();
}

}  // namespace pellora
