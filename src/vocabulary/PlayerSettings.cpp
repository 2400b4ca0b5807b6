/*
 * Keeps the player's settings in the preference store and turns stored numbers back into usable
 * values, clamping or falling back when one is out of range. The setters only write to the store;
 * ApplySound carries the sound settings to a scene's Audio, so it has to run after a change for
 * the change to be heard there. The sound switch lives in GameData, and SetVolume keeps it in step
 * with the music and effects volumes. Languages are saved as numbers counted from 1 in the order
 * of the Languages table.
 */
#include "vocabulary/PlayerSettings.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "vocabulary/GameData.h"
#include "vocabulary/Languages.h"

namespace pellora {

namespace {
Prefs& Store() { return Services::Current().GetPrefs(); }
// Settings read every frame by the scenery also run in tests without the services: defaults there.
int32_t StoredOr(const char* key, int32_t fallback) {
    return Services::IsInstalled() ? Store().GetInt(key, fallback) : fallback;
}
}  // namespace

int32_t PlayerSettings::Volume(const char* key) {
    return std::clamp(Store().GetInt(key, MAX_VOLUME), 0, MAX_VOLUME);
}

int32_t PlayerSettings::MusicVolume() { return Volume(MUSIC_VOLUME_KEY); }
int32_t PlayerSettings::EffectsVolume() { return Volume(EFFECTS_VOLUME_KEY); }

void PlayerSettings::SetVolume(const char* key, int32_t volume, int32_t otherVolume) {
    const int32_t v = std::clamp(volume, 0, MAX_VOLUME);
    Store().SetInt(key, v);
    // Raising either volume switches sound back on, while a zero switches it off only if the other
    // volume is 0 too. Music at 0 with effects still audible leaves the switch as it was.
    if (v > 0) {
        GameData::SetData(DataKey::SoundOn, 1);
    } else if (otherVolume == 0) {
        GameData::SetData(DataKey::SoundOn, 0);
    }
}

void PlayerSettings::SetMusicVolume(int32_t volume) { SetVolume(MUSIC_VOLUME_KEY, volume, EffectsVolume()); }
void PlayerSettings::SetEffectsVolume(int32_t volume) {
    SetVolume(EFFECTS_VOLUME_KEY, volume, MusicVolume());
}

bool PlayerSettings::SoundOn() { return GameData::GetData(DataKey::SoundOn) == 1; }

bool PlayerSettings::FullScreen() { return Store().GetInt(FULL_SCREEN_KEY, 0) == 1; }
void PlayerSettings::SetFullScreen(bool fullScreen) { Store().SetInt(FULL_SCREEN_KEY, fullScreen ? 1 : 0); }

PlayerSettings::Language PlayerSettings::GetLanguage() {
    const int32_t value = Store().GetInt(LANGUAGE_KEY, 0);
    const auto count = static_cast<int32_t>(Languages::All().size());
    // With twelve languages, 13 or a negative number reads as System, so a stored value cannot
    // index past the table.
    return value >= 1 && value <= count ? static_cast<Language>(value) : Language::System;
}

void PlayerSettings::SetLanguage(Language language) {
    Store().SetInt(LANGUAGE_KEY, static_cast<int32_t>(language));
}

std::string PlayerSettings::LanguageCode(Language language, const std::string& systemLanguage) {
    const auto index = static_cast<size_t>(language);
    const auto all = Languages::All();
    // Number 3 takes entry 2, "de"; a number outside the table goes by the system's language, then
    // by the fallback.
    if (index >= 1 && index <= all.size()) return std::string(all[index - 1].code);
    return Languages::Supported(systemLanguage).value_or(Localisation::FALLBACK_LANGUAGE);
}

PlayerSettings::Language PlayerSettings::NextLanguage(Language language) {
    // From the last language, 12, the next number 13 is past the table and the cycle returns to
    // System.
    const auto next = static_cast<size_t>(language) + 1;
    return next <= Languages::All().size() ? static_cast<Language>(next) : Language::System;
}

PlayerSettings::Language PlayerSettings::LanguageOfCode(std::string_view code) {
    const auto all = Languages::All();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].code == code) return static_cast<Language>(i + 1);
    return Language::System;
}

bool PlayerSettings::ReducedMotion() {
    if (!Services::IsInstalled()) return false;
    // HasKey separates "never chosen" from "chosen off", which a default of 0 would merge. Once
    // SetReducedMotion has written either choice, the system's preference is no longer asked.
    if (!Store().HasKey(REDUCED_MOTION_KEY))
        return Services::Current().GetApplication().SystemPrefersReducedMotion();
    return Store().GetInt(REDUCED_MOTION_KEY, 0) == 1;
}
void PlayerSettings::SetReducedMotion(bool reduced) { Store().SetInt(REDUCED_MOTION_KEY, reduced ? 1 : 0); }

PlayerSettings::ColourVision PlayerSettings::GetColourVision() {
    const int32_t value = StoredOr(COLOUR_VISION_KEY, 0);
    // SetColourVision writes the enumerator's own number, so RedGreen must stay 1 and BlueYellow
    // 2; other numbers read as Usual.
    return value == 1 ? ColourVision::RedGreen : value == 2 ? ColourVision::BlueYellow : ColourVision::Usual;
}
void PlayerSettings::SetColourVision(ColourVision vision) {
    Store().SetInt(COLOUR_VISION_KEY, static_cast<int32_t>(vision));
}
PlayerSettings::ColourVision PlayerSettings::NextColourVision(ColourVision vision) {
    return vision == ColourVision::Usual      ? ColourVision::RedGreen
           : vision == ColourVision::RedGreen ? ColourVision::BlueYellow
                                              : ColourVision::Usual;
}

void PlayerSettings::ApplySound(Scene& scene) {
    Audio& audio = scene.Module<Audio>();
    // The switch acts on the master volume alone, so both chosen volumes are kept for when sound
    // comes on again.
    audio.SetMasterVolume(SoundOn() ? 1.0f : 0.0f);
    audio.SetMusicVolume(static_cast<float>(MusicVolume()) / static_cast<float>(MAX_VOLUME));
    audio.SetEffectsVolume(static_cast<float>(EffectsVolume()) / static_cast<float>(MAX_VOLUME));
}

}  // namespace pellora
