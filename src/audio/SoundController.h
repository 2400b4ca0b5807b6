#pragma once

// The one-shot effects of the game scene: tower builds, an enemy getting through, the stars of
// the win screen, and the two event sounds reached through Play (a collected crystal and the
// ability's lightning). The scene world's current controller is Of(scene), kept in a module of the
// scene world; a controller left from an earlier scene gives way to the new one when it starts.

#include <deque>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "vocabulary/Enums.h"

namespace pellora {

class AudioSource;
class Scene;

class SoundController : public Component {
public:
    static constexpr float BUILD_VOLUME = 0.4f;
    static constexpr float ENEMY_END_VOLUME = 1.0f;
    static constexpr float STAR_VOLUME = 0.6f;
    static constexpr float EVENT_VOLUME = 0.6f;
    static constexpr float ENEMY_DEATH_VOLUME = 0.5f;
    static constexpr float RESULT_VOLUME = 0.8f;
    // A burst of kills is heard as a few deaths, not as one roar: at most this many death
    // sounds start within any window of this many real seconds.
    static constexpr int ENEMY_DEATH_SOUNDS_PER_WINDOW = 3;
    static constexpr float ENEMY_DEATH_WINDOW = 0.5f;

    // The scene world's current controller, or nullptr before one has started.
    static SoundController* Of(Scene& scene);

    // --- clips the scene sets ----------------------------------------------------------------------
    void SetBuildTowerSound(std::string clip) { _buildTowerSound = std::move(clip); }
    void SetBuildUpgradeTowerSound(std::string clip) { _buildUpgradeTowerSound = std::move(clip); }
    void SetEnemyEndSound(std::string clip) { _enemyEnd = std::move(clip); }
    void SetWaveWarningSound(std::string clip) { _waveWarning = std::move(clip); }
    void SetStarSound(std::string clip) { _star = std::move(clip); }
    void SetLastStarSound(std::string clip) { _lastStar = std::move(clip); }
    void SetEnemyDeathSound(std::string clip) { _enemyDeath = std::move(clip); }
    void SetLevelWinSound(std::string clip) { _levelWin = std::move(clip); }
    void SetLevelLoseSound(std::string clip) { _levelLose = std::move(clip); }
    // The event sounds of Play; an empty clip keeps that event silent.
    void SetEventSound(SoundTypes sound, std::string clip);

    void PlayTowerBuild();
    void PlayUpgradeTowerBuild();
    void PlayEnemyEnd();
    // A strong enemy or the last wave is coming.
    void PlayWaveWarning();
    void PlayStar();
    void PlayLastStar();
    // False when the cap held the sound back.
    bool PlayEnemyDeath();
    void PlayLevelWin();
    void PlayLevelLose();
    // An event sound on the scene world's current controller; nothing when there is none.
    static void Play(Scene& scene, SoundTypes sound);

    AudioSource* GetSource() const { return _source.Get(); }
    const std::string& GetEventSound(SoundTypes sound) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void PlayOneShot(const std::string& clip, float volume);

    std::string _buildTowerSound;
    std::string _buildUpgradeTowerSound;
    std::string _enemyEnd;
    std::string _waveWarning;
    std::string _star;
    std::string _lastStar;
    std::string _enemyDeath;
    std::string _levelWin;
    std::string _levelLose;
    std::deque<double> _recentDeathSounds;  // real start times within the cap's window
    std::string _crystalCollectedSound;
    std::string _bigLightningSound;
    Ref<AudioSource> _source;
};

}  // namespace pellora
