/*
 * Pins down how the player's settings behave when read back: their defaults, their survival over a
 * restart, and what damaged stored values turn into. The settings calls are static and take no
 * store, so each test sets up a TestServices before it makes one. In the storage tests
 * RestartPrefs() loads the progress file again, and the getters must then answer from what it
 * held. The sound tests follow the volumes on into a scene's Audio and check how it multiplies
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/services/TestServices.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Prefs.h"
#include "vocabulary/GameData.h"
#include "vocabulary/Languages.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {
namespace {

using Language = PlayerSettings::Language;

TEST(PlayerSettings, AFreshInstallationIsLoudWindowedAndInTheSystemsLanguage) {
    TestServices services;
    EXPECT_EQ(PlayerSettings::MusicVolume(), 100);
    EXPECT_EQ(PlayerSettings::EffectsVolume(), 100);
    EXPECT_FALSE(PlayerSettings::FullScreen());
    EXPECT_EQ(PlayerSettings::GetLanguage(), Language::System);
    // The second argument is the system's language and counts for Language::System alone: with
    // "ru" there, English still gives "en".
    EXPECT_EQ(PlayerSettings::LanguageCode(Language::System, "ru"), "ru");
    EXPECT_EQ(PlayerSettings::LanguageCode(Language::English, "ru"), "en");
    EXPECT_EQ(PlayerSettings::LanguageCode(Language::Russian, "en"), "ru");
}

// The settings page steps through every shipped language by its stored number and back to the
// system's; the system's language maps to a shipped table, or to English.
TEST(PlayerSettings, TheLanguageSettingCoversEveryShippedLanguage) {
    TestServices services;
    std::vector<std::string> codes;
    Language language = Language::System;
    for (size_t step = 0; step < Languages::All().size(); ++step) {
        language = PlayerSettings::NextLanguage(language);
        PlayerSettings::SetLanguage(language);
        // Restarting in every round sends each language's number through the file, so one that
        // cannot be read back fails at its own step.
        services.RestartPrefs();
        ASSERT_EQ(PlayerSettings::GetLanguage(), language) << step;
        codes.push_back(PlayerSettings::LanguageCode(language, "ru"));
        EXPECT_EQ(PlayerSettings::LanguageOfCode(codes.back()), language);
    }
    // The order is that of the stored numbers, en being 1 and ru 2. A language put in before ru
    // would shift it and turn a saved Russian into something else.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "ru", "de", "fr", "es", "pt", "it", "pl", "tr", "zh",
                                               "ja", "ko"}));
    EXPECT_EQ(PlayerSettings::NextLanguage(language), Language::System);
    EXPECT_EQ(static_cast<int>(Language::Russian), 2) << "the number kept in existing progress files";

    struct Case {
        const char* system;
        const char* code;
    };
    // A region or script after _ or - is dropped, so pt_BR and pt-BR both give pt. A language with
    // no table, such as nl, falls back to en, as does C, the POSIX default locale.
    for (const Case& c : std::vector<Case>{{"pt_BR", "pt"},
                                           {"pt-BR", "pt"},
                                           {"zh-Hans", "zh"},
                                           {"ja", "ja"},
                                           {"nl", "en"},
                                           {"", "en"},
                                           {"C", "en"}})
        EXPECT_EQ(PlayerSettings::LanguageCode(Language::System, c.system), c.code) << c.system;
}

// Reduced motion follows the system's wish (a browser's) until the player chooses, either way; a
// damaged colour choice reads as the usual one.
TEST(PlayerSettings, ReducedMotionFollowsTheSystemUntilChosen) {
    TestServices services;
    EXPECT_FALSE(PlayerSettings::ReducedMotion());
    services.GetApplication().SetSystemPrefersReducedMotion(true);
    EXPECT_TRUE(PlayerSettings::ReducedMotion());
    // Reading must not write: a stored value would count as the player's choice and stop the
    // setting from following the system.
    EXPECT_FALSE(services.GetPrefs().HasKey(PlayerSettings::REDUCED_MOTION_KEY)) << "nothing stored for it";
    // False is chosen while the system asks for true, since only a choice that differs from the
    // system's shows which one wins.
    PlayerSettings::SetReducedMotion(false);
    EXPECT_FALSE(PlayerSettings::ReducedMotion()) << "the player's choice over the system's";
    services.RestartPrefs();
    EXPECT_FALSE(PlayerSettings::ReducedMotion());

    EXPECT_EQ(PlayerSettings::GetColourVision(), PlayerSettings::ColourVision::Usual);
    services.GetPrefs().SetInt(PlayerSettings::COLOUR_VISION_KEY, 9);
    EXPECT_EQ(PlayerSettings::GetColourVision(), PlayerSettings::ColourVision::Usual) << "a damaged value";
}

TEST(PlayerSettings, SettingsSurviveARestartInTheProgressFile) {
    TestServices services;
    // Each value differs from its default (100, 100, windowed, System), so a setting that was lost
    // cannot pass by falling back.
    PlayerSettings::SetMusicVolume(30);
    PlayerSettings::SetEffectsVolume(70);
    PlayerSettings::SetFullScreen(true);
    PlayerSettings::SetLanguage(Language::Russian);
    GameData::SetData(DataKey::LevelFinished, 4);
    services.RestartPrefs();
    EXPECT_EQ(PlayerSettings::MusicVolume(), 30);
    EXPECT_EQ(PlayerSettings::EffectsVolume(), 70);
    EXPECT_TRUE(PlayerSettings::FullScreen());
    EXPECT_EQ(PlayerSettings::GetLanguage(), Language::Russian);
    EXPECT_EQ(GameData::GetData(DataKey::LevelFinished), 4) << "next to the progress, which is untouched";
}

TEST(PlayerSettings, ADamagedOrHandEditedFileGivesUsableSettings) {
    TestServices services;
    // 40 is not the default, so reading 100 after the restart shows that the earlier value is gone
    // and the default took over.
    PlayerSettings::SetMusicVolume(40);
    // A file cut off in the middle: the store keeps it aside and starts from defaults.
    ASSERT_TRUE(FileIO::WriteAtomically(services.DataFolder() / Prefs::FILE_NAME,
                                        "{\"version\": 1, \"values\": {\"Mus"));
    services.RestartPrefs();
    EXPECT_EQ(PlayerSettings::MusicVolume(), 100);
    EXPECT_EQ(PlayerSettings::GetLanguage(), Language::System);
    PlayerSettings::SetEffectsVolume(50);  // and settings can be changed again
    EXPECT_EQ(PlayerSettings::EffectsVolume(), 50);

    // Values out of range, as a hand edit could leave them, read back in range.
    struct Case {
        const char* key;
        int32_t stored;
    };
    // Volumes are pulled to the nearer end, 900 to 100 and -5 to 0. The others fall back to their
    // defaults: 13 is one past the last language, ko at 12, and 3 does not count as true.
    for (const Case& c : std::vector<Case>{{PlayerSettings::MUSIC_VOLUME_KEY, 900},
                                           {PlayerSettings::EFFECTS_VOLUME_KEY, -5},
                                           {PlayerSettings::LANGUAGE_KEY, 13},
                                           {PlayerSettings::FULL_SCREEN_KEY, 3}}) {
        SCOPED_TRACE(c.key);
        services.GetPrefs().SetInt(c.key, c.stored);
    }
    EXPECT_EQ(PlayerSettings::MusicVolume(), 100);
    EXPECT_EQ(PlayerSettings::EffectsVolume(), 0);
    EXPECT_EQ(PlayerSettings::GetLanguage(), Language::System);
    EXPECT_FALSE(PlayerSettings::FullScreen());
}

TEST(PlayerSettings, TheVolumesAndTheSoundSwitchAgree) {
    TestServices services;
    Scene scene;
    PlayerSettings::SetMusicVolume(60);
    PlayerSettings::SetEffectsVolume(0);
    EXPECT_TRUE(PlayerSettings::SoundOn()) << "music alone keeps the sound on";
    // Percentages become fractions, 60 / 100 = 0.6, while the master volume is just the switch, 1
    // or 0.
    PlayerSettings::ApplySound(scene);
    EXPECT_FLOAT_EQ(scene.Module<Audio>().masterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(scene.Module<Audio>().musicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(scene.Module<Audio>().effectsVolume(), 0.0f);

    PlayerSettings::SetMusicVolume(0);
    EXPECT_FALSE(PlayerSettings::SoundOn()) << "both at nothing is the switch off";
    PlayerSettings::ApplySound(scene);
    EXPECT_FLOAT_EQ(scene.Module<Audio>().masterVolume(), 0.0f);

    PlayerSettings::SetEffectsVolume(20);
    EXPECT_TRUE(PlayerSettings::SoundOn()) << "raising a volume switches the sound on";
    // The switch turned off by hand keeps the volumes for when it comes on again.
    GameData::SetData(DataKey::SoundOn, 0);
    EXPECT_EQ(PlayerSettings::EffectsVolume(), 20);
}

TEST(AudioVolumes, EffectsScaleOneShotsAndMusicScalesVoices) {
    TestServices services;
    Scene scene;
    Audio& audio = scene.Module<Audio>();
    audio.SetMasterVolume(0.5f);
    audio.SetEffectsVolume(0.4f);
    audio.SetMusicVolume(0.8f);
    audio.PlayOneShot("click", 1.0f);
    audio.StartVoice("music_game", 0.5f, true);
    // Both kinds of sound land in one list in the order of the calls. The assertion ends the test
    // before the indexing below could run past the end.
    ASSERT_EQ(audio.plays().size(), 2u);
    // One-shot: master 0.5 * effects 0.4 * its own 1.0 = 0.2. Voice: master 0.5 * music 0.8 * its
    // own 0.5 = 0.2.
    EXPECT_FLOAT_EQ(audio.plays()[0].volume, 0.5f * 0.4f);
    EXPECT_FLOAT_EQ(audio.plays()[1].volume, 0.5f * 0.8f * 0.5f);
    audio.SetEffectsVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f) << "kept in range";
}

}  // namespace
}  // namespace pellora
