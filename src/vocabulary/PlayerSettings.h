#pragma once

// The player's settings, kept in the progress store next to the progress and written through on
// every change the same way: music and effects volume (0 to 100 in steps of ten), full screen, and
// the language (the system's, or one of those in vocabulary/Languages.h). Values read back are
// kept in range, so a hand-edited or damaged entry gives a usable setting rather than a silent or
// broken game.
//
// The sound switch (SoundOn) stays the master switch. The two agree: raising a volume turns the
// sound on, and turning both volumes down to nothing turns it off.

#include <cstdint>
#include <string>
#include <string_view>

namespace pellora {

class Scene;

class PlayerSettings {
public:
    PlayerSettings() = delete;

    static constexpr const char* MUSIC_VOLUME_KEY = "MusicVolume";
    static constexpr const char* EFFECTS_VOLUME_KEY = "EffectsVolume";
    static constexpr const char* FULL_SCREEN_KEY = "FullScreen";
    static constexpr const char* LANGUAGE_KEY = "Language";
    static constexpr const char* REDUCED_MOTION_KEY = "ReducedMotion";
    static constexpr const char* COLOUR_VISION_KEY = "ColourVision";

    static constexpr int32_t MAX_VOLUME = 100;
    static constexpr int32_t VOLUME_STEP = 10;

    // Stored as its number: 0 follows the system, 1.. are the shipped languages in the order of
    // Languages::All() (English 1 and Russian 2, as the progress has always kept them).
    enum class Language : int32_t {
        System = 0,
        English,
        Russian,
        German,
        French,
        Spanish,
        Portuguese,
        Italian,
        Polish,
        Turkish,
        Chinese,
        Japanese,
        Korean,
    };

    static int32_t MusicVolume();
    static int32_t EffectsVolume();
    // Clamped to 0..100; a volume above 0 switches the sound on, both at 0 switch it off.
    static void SetMusicVolume(int32_t volume);
    static void SetEffectsVolume(int32_t volume);
    static bool SoundOn();

    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);

    static Language GetLanguage();
    static void SetLanguage(Language language);
    // The language code the texts use for a setting: "en", "ru", ...; for System the shipped
    // language the system's stands for, English where the game has none of its texts.
    static std::string LanguageCode(Language language, const std::string& systemLanguage);
    // The setting that follows this one on the settings page: System, then each language, around.
    static Language NextLanguage(Language language);
    // The setting that picks a language code, System for a code the game does not ship.
    static Language LanguageOfCode(std::string_view code);

    // No camera shake, no drifting clouds or swaying treetops, no bobbing, and steady glows for
    // quick flashes. Until the player chooses, what the system asks for (a browser's
    // prefers-reduced-motion; off on the desktop).
    static bool ReducedMotion();
    static void SetReducedMotion(bool reduced);

    // The palette of the cues that tell apart may and may not, affordable and not, and the like:
    // the usual one, or one kept apart for red-green or blue-yellow colour-vision deficiency.
    enum class ColourVision : int32_t { Usual = 0, RedGreen = 1, BlueYellow = 2 };
    static ColourVision GetColourVision();
    static void SetColourVision(ColourVision vision);
    static ColourVision NextColourVision(ColourVision vision);

    // Master, music and effects volume of the scene's sound from the store.
    static void ApplySound(Scene& scene);

private:
    static int32_t Volume(const char* key);
    static void SetVolume(const char* key, int32_t volume, int32_t otherVolume);
};

}  // namespace pellora
