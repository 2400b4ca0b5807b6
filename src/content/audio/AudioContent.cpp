#include "content/audio/AudioContent.h"

#include <string>
#include <vector>

#include "audio/ClickSound.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/services/Services.h"
#include "vocabulary/GameData.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {

namespace {

namespace Clips = ClipNames;

// --- tuning ----------------------------------------------------------------------------------------

// Lengths the sound generator renders the clips at; the player needs them to know when a track
// has ended and the next one is due.
struct ClipLength {
    std::string_view name;
    float seconds;
};
constexpr ClipLength CLIP_LENGTHS[] = {
    {Clips::TOWER_BUILD, 0.35f},
    {Clips::UPGRADE_TOWER_BUILD, 0.5f},
    {Clips::ENEMY_END, 0.6f},
    {Clips::WAVE_WARNING, 0.9f},
    {Clips::STAR, 0.4f},
    {Clips::LAST_STAR, 0.8f},
    {Clips::CRYSTAL_COLLECTED, 0.3f},
    {Clips::BIG_LIGHTNING, 1.2f},
    {Clips::CLICK, 0.08f},
    {Clips::CLICK_FAIL, 0.15f},
    {Clips::MUSIC_GAME, 46.08f},
    {Clips::MUSIC_GAME_2, 38.4f},
    {Clips::MUSIC_GAME_3, 38.4f},
    // The towers' one-shots: only their length is told here, for isPlaying.
    {"tower_shot_simple", 0.16f},
    {"tower_shot_rocket", 0.6f},
    {"tower_shot_laser", 0.28f},
    {"rocket_explosion", 0.9f},
};

const std::vector<std::string>& Tracks() {
    static const std::vector<std::string> tracks{
        std::string(Clips::MUSIC_GAME), std::string(Clips::MUSIC_GAME_2), std::string(Clips::MUSIC_GAME_3)};
    return tracks;
}

// --- builders --------------------------------------------------------------------------------------

GameObject* BuildSoundController(Scene& scene) {
    GameObject* root = scene.CreateGameObject(std::string(SOUND_CONTROLLER_OBJECT));
    auto* sound = root->AddComponent<SoundController>();
    sound->SetBuildTowerSound(std::string(Clips::TOWER_BUILD));
    sound->SetBuildUpgradeTowerSound(std::string(Clips::UPGRADE_TOWER_BUILD));
    sound->SetEnemyEndSound(std::string(Clips::ENEMY_END));
    sound->SetWaveWarningSound(std::string(Clips::WAVE_WARNING));
    sound->SetStarSound(std::string(Clips::STAR));
    sound->SetLastStarSound(std::string(Clips::LAST_STAR));
    sound->SetEnemyDeathSound(std::string(Clips::ENEMY_DEATH));
    sound->SetLevelWinSound(std::string(Clips::LEVEL_WIN));
    sound->SetLevelLoseSound(std::string(Clips::LEVEL_LOSE));
    sound->SetEventSound(SoundTypes::CrystallCollected, std::string(Clips::CRYSTAL_COLLECTED));
    sound->SetEventSound(SoundTypes::BigLightning, std::string(Clips::BIG_LIGHTNING));
    return root;
}

GameObject* BuildBackgroundMusic(Scene& scene) {
    GameObject* root = scene.CreateGameObject(MusicPlayer::OBJECT_NAME);
    auto* source = root->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = false;  // the player moves on to the next track itself
    source->volume = 1.0f;
    root->AddComponent<MusicPlayer>()->SetBackgroundMusic(Tracks());
    return root;
}

}  // namespace

void ApplyStoredSoundSwitch(Scene& scene) {
    // Without services (a bare engine test) there is no stored switch: leave the volume alone.
    if (!Services::IsInstalled()) return;
    // The switch and the player's two volumes.
    PlayerSettings::ApplySound(scene);
}

SoundObjects BuildSoundObjects(Scene& scene) {
    RegisterAudioTemplates();
    ApplyStoredSoundSwitch(scene);
    SoundObjects made;
    GameObject* controller = scene.Instantiate(BuildSoundController);
    made.soundController = controller ? controller->GetComponent<SoundController>() : nullptr;
    GameObject* music = scene.Instantiate(BuildBackgroundMusic);
    // The new player has woken by now: if an earlier scene's player survives, this one is on its way out.
    GameObject* survivor = MusicPlayer::Surviving(scene);
    if (!survivor) survivor = music;
    made.musicPlayer = survivor ? survivor->GetComponent<MusicPlayer>() : nullptr;
    return made;
}

ClickSound* AttachClickSound(GameObject& button, bool failSound) {
    auto* click = button.AddComponent<ClickSound>();
    click->SetSound(std::string(Clips::CLICK));
    if (failSound) click->SetSoundFail(std::string(Clips::CLICK_FAIL));
    return click;
}

void RegisterAudioTemplates() {
    for (const ClipLength& clip : CLIP_LENGTHS) Audio::RegisterClip({std::string(clip.name), clip.seconds});
    Templates::Register(std::string(AudioTemplateNames::SOUND_CONTROLLER), BuildSoundController);
    Templates::Register(std::string(AudioTemplateNames::BACKGROUND_MUSIC), BuildBackgroundMusic);
}

}  // namespace pellora
