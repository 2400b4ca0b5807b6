#pragma once

// The player's settings, kept in the progress store next to the progress and written through on
// every change the same way: music and effects volume (0 to 100 in steps of ten), full screen, and
// the language (the system's, English or Russian). Values read back are kept in range, so a
// hand-edited or damaged entry gives a usable setting rather than a silent or broken game.
//
// The sound switch (SoundOn) stays the master switch. The two agree: raising a volume turns the
// sound on, and turning both volumes down to nothing turns it off.

#include <cstdint>
#include <string>

namespace pellora {

class Scene;

class PlayerSettings {
public:
    PlayerSettings() = delete;

    static constexpr const char* MUSIC_VOLUME_KEY = "MusicVolume";
    static constexpr const char* EFFECTS_VOLUME_KEY = "EffectsVolume";
    static constexpr const char* FULL_SCREEN_KEY = "FullScreen";
    static constexpr const char* LANGUAGE_KEY = "Language";
    static constexpr int32_t MAX_VOLUME = 100;
    static constexpr int32_t VOLUME_STEP = 10;

    enum class Language : int32_t { System = 0, English = 1, Russian = 2 };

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
    // The language code the texts use for a setting: "en", "ru", or systemLanguage for System.
    static std::string LanguageCode(Language language, const std::string& systemLanguage);

    // Master, music and effects volume of the scene's sound from the store.
    static void ApplySound(Scene& scene);

private:
    static int32_t Volume(const char* key);
    static void SetVolume(const char* key, int32_t volume, int32_t otherVolume);
};

}  // namespace pellora
