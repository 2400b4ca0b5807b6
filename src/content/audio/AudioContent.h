#pragma once

// The sound content: clip names (the sounds themselves are generated at build time under these
// names), the game scene's sound controller, and the background music object that survives scene
// loads.

#include <string_view>

namespace pellora {

class ClickSound;
class GameObject;
class MusicPlayer;
class Scene;
class SoundController;

namespace ClipNames {
inline constexpr std::string_view TOWER_BUILD = "tower_build";
inline constexpr std::string_view UPGRADE_TOWER_BUILD = "upgrade_tower_build";
inline constexpr std::string_view ENEMY_END = "enemy_end";
inline constexpr std::string_view WAVE_WARNING = "wave_warning";
inline constexpr std::string_view STAR = "star";
inline constexpr std::string_view LAST_STAR = "last_star";
inline constexpr std::string_view ENEMY_DEATH = "enemy_death";
inline constexpr std::string_view LEVEL_WIN = "level_win";
inline constexpr std::string_view LEVEL_LOSE = "level_lose";
inline constexpr std::string_view CRYSTAL_COLLECTED = "crystal_collected";
inline constexpr std::string_view BIG_LIGHTNING = "big_lightning";
inline constexpr std::string_view CLICK = "click";
inline constexpr std::string_view CLICK_FAIL = "click_fail";
inline constexpr std::string_view MUSIC_GAME = "music_game";
inline constexpr std::string_view MUSIC_GAME_2 = "music_game_2";
inline constexpr std::string_view MUSIC_GAME_3 = "music_game_3";
}  // namespace ClipNames

namespace AudioTemplateNames {
inline constexpr std::string_view SOUND_CONTROLLER = "Audio/soundController";
inline constexpr std::string_view BACKGROUND_MUSIC = "Audio/backgroundMusic";
}  // namespace AudioTemplateNames

inline constexpr std::string_view SOUND_CONTROLLER_OBJECT = "SoundController";

struct SoundObjects {
    SoundController* soundController = nullptr;
    // The surviving player: the one made here, or the one an earlier scene left.
    MusicPlayer* musicPlayer = nullptr;
};

// Makes the "SoundController" object and a "BackgroundMusic" object, and applies the stored sound
// switch. When a player already
// survives from an earlier scene the new one removes itself and the old one is returned.
SoundObjects BuildSoundObjects(Scene& scene);

// Sets the master volume from the stored sound switch (SoundOn 1: full, anything else: silent).
// The game scene does it when it is built, so a run started straight into a level honours the
// switch too; an option that mutes the whole run must be applied after it.
void ApplyStoredSoundSwitch(Scene& scene);

// Gives a UI button its click (and, when failSound, the fail click for a disabled button).
ClickSound* AttachClickSound(GameObject& button, bool failSound = true);

// Registers the two templates above. Safe to call again.
void RegisterAudioTemplates();

}  // namespace pellora
