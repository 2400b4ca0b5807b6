#include "vocabulary/PlayerSettings.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "vocabulary/GameData.h"

namespace pellora {

namespace {
Prefs& Store() { return Services::Current().GetPrefs(); }
}  // namespace

int32_t PlayerSettings::Volume(const char* key) {
    return std::clamp(Store().GetInt(key, MAX_VOLUME), 0, MAX_VOLUME);
}

int32_t PlayerSettings::MusicVolume() { return Volume(MUSIC_VOLUME_KEY); }
int32_t PlayerSettings::EffectsVolume() { return Volume(EFFECTS_VOLUME_KEY); }

void PlayerSettings::SetVolume(const char* key, int32_t volume, int32_t otherVolume) {
    const int32_t v = std::clamp(volume, 0, MAX_VOLUME);
    Store().SetInt(key, v);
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
    return value == 1 ? Language::English : value == 2 ? Language::Russian : Language::System;
}

void PlayerSettings::SetLanguage(Language language) {
    Store().SetInt(LANGUAGE_KEY, static_cast<int32_t>(language));
}

std::string PlayerSettings::LanguageCode(Language language, const std::string& systemLanguage) {
    switch (language) {
        case Language::English:
            return "en";
        case Language::Russian:
            return "ru";
        default:
            return systemLanguage;
    }
}

void PlayerSettings::ApplySound(Scene& scene) {
    Audio& audio = scene.Module<Audio>();
    audio.SetMasterVolume(SoundOn() ? 1.0f : 0.0f);
    audio.SetMusicVolume(static_cast<float>(MusicVolume()) / static_cast<float>(MAX_VOLUME));
    audio.SetEffectsVolume(static_cast<float>(EffectsVolume()) / static_cast<float>(MAX_VOLUME));
}

}  // namespace pellora
