/*
 * Shows the player's settings and changes them one press at a time. Each press follows the same
 * path: read the value from PlayerSettings, store the new one, apply it where something outside
 * the page must react, then call Refresh to write the labels again from the store. The page keeps
 * no copy of a setting, only the shown section and the frame in which Escape closed it. Changes
 * made elsewhere therefore need no more than a Refresh to appear.
 */
#include "ui/SettingsPanelController.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Application.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiText.h"
#include "vocabulary/Languages.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {

namespace {

// With the sound off the stored volume is kept but not shown, and the word for off stands in its
// place.
std::string VolumeText(int32_t volume, bool soundOn) {
    return soundOn ? std::to_string(volume) + "%" : UiText::Localised("settings_off");
}

std::string LanguageName(PlayerSettings::Language language) {
    // The language values count from 1 into a table that counts from 0, so value 2 reads entry 1.
    // Zero, or a value past the table's end, falls through to the system language's label.
    const auto index = static_cast<size_t>(language);
    const auto all = Languages::All();
    if (index >= 1 && index <= all.size()) return std::string(all[index - 1].ownName);
    return UiText::Localised("settings_system_language");
}

constexpr Color TAB_DIMMED{0.6f, 0.6f, 0.65f, 1.0f};

std::string ColourVisionName(PlayerSettings::ColourVision vision) {
    switch (vision) {
        case PlayerSettings::ColourVision::RedGreen:
            return UiText::Localised("settings_colours_red_green");
        case PlayerSettings::ColourVision::BlueYellow:
            return UiText::Localised("settings_colours_blue_yellow");
        // Takes the usual colours and any value not listed above.
        default:
            return UiText::Localised("settings_colours_usual");
    }
}

void Write(const Ref<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace

void SettingsPanelController::Open() {
    // Filled in before it is shown, since settings may have changed while the page was hidden.
    Refresh();
    gameObject().SetActive(true);
}

void SettingsPanelController::Close() {
    // Hidden before the callback runs, so code called from there already finds the page closed.
    gameObject().SetActive(false);
    if (_layout.onClose) _layout.onClose();
}

bool SettingsPanelController::IsOpen() const { return gameObject().activeInHierarchy(); }

void SettingsPanelController::FollowWindowFullScreen(Scene& scene) {
    // The listener holds the scene by reference, so it may run only while that scene exists. It
    // looks the pages up at each switch rather than keeping pointers to them.
    scene.Module<Screen>().SetFullScreenListener([&scene](bool fullScreen) {
        PlayerSettings::SetFullScreen(fullScreen);
        for (SettingsPanelController* page : scene.FindObjectsOfType<SettingsPanelController>())
            page->Refresh();
    });
}

// Needed because Close has already run when a screen updated later in the same frame asks. If
// Escape closes the page in frame 120, the answer is still true for the rest of frame 120 and
// false in 121. The initial -1 matches no frame.
bool SettingsPanelController::EscapeTaken() const {
    return IsOpen() || _closedOnEscapeFrame == time().frameCount();
}

void SettingsPanelController::Update() {
    if (!scene().Module<Input>().GetKeyDown("Escape")) return;
    // Noted before Close, whose callback may already ask EscapeTaken.
    _closedOnEscapeFrame = time().frameCount();
    Close();
}

void SettingsPanelController::Refresh() {
    const bool on = PlayerSettings::SoundOn();
    Write(_layout.musicText, VolumeText(PlayerSettings::MusicVolume(), on));
    Write(_layout.effectsText, VolumeText(PlayerSettings::EffectsVolume(), on));
    Write(_layout.fullScreenText,
          UiText::Localised(PlayerSettings::FullScreen() ? "settings_on" : "settings_off"));
    Write(_layout.languageText, LanguageName(PlayerSettings::GetLanguage()));
    Write(_layout.reducedMotionText,
          UiText::Localised(PlayerSettings::ReducedMotion() ? "settings_on" : "settings_off"));
    Write(_layout.colourVisionText, ColourVisionName(PlayerSettings::GetColourVision()));
    ShowSection(_shownSection);
}

void SettingsPanelController::ShowSection(size_t index) {
    // An index past the end falls back to the first section. With no sections the loop below does
    // nothing and the index is still 0.
    if (index >= _layout.sections.size()) index = 0;
    _shownSection = index;
    for (size_t i = 0; i < _layout.sections.size(); ++i)
        if (GameObject* section = _layout.sections[i].Get()) section->SetActive(i == index);
    // The shown section's tab stands out; the others are dimmed.
    for (size_t i = 0; i < _layout.tabs.size(); ++i)
        if (Image* tab = _layout.tabs[i].Get()) tab->color = i == index ? Color::White() : TAB_DIMMED;
}

void SettingsPanelController::ToggleReducedMotion() {
    PlayerSettings::SetReducedMotion(!PlayerSettings::ReducedMotion());
    Refresh();
}

void SettingsPanelController::NextColourVision() {
    PlayerSettings::SetColourVision(PlayerSettings::NextColourVision(PlayerSettings::GetColourVision()));
    Refresh();
}

// The shared last step of the four volume buttons: the new volume must be stored before this call,
// which takes it from the settings.
void SettingsPanelController::ApplySound() {
    PlayerSettings::ApplySound(scene());
    Refresh();
}

// With the sound switched off a press on "up" starts from silence rather than from the hidden value.
void SettingsPanelController::MusicDown() {
    // Steps down from the stored value even while the sound is off and the label hides it, unlike
    // the step up.
    PlayerSettings::SetMusicVolume(PlayerSettings::MusicVolume() - PlayerSettings::VOLUME_STEP);
    ApplySound();
}
void SettingsPanelController::MusicUp() {
    // With 70 stored and the sound off, the result is one VOLUME_STEP, not 70 plus a step.
    const int32_t from = PlayerSettings::SoundOn() ? PlayerSettings::MusicVolume() : 0;
    PlayerSettings::SetMusicVolume(from + PlayerSettings::VOLUME_STEP);
    ApplySound();
}
void SettingsPanelController::EffectsDown() {
    PlayerSettings::SetEffectsVolume(PlayerSettings::EffectsVolume() - PlayerSettings::VOLUME_STEP);
    ApplySound();
}
void SettingsPanelController::EffectsUp() {
    const int32_t from = PlayerSettings::SoundOn() ? PlayerSettings::EffectsVolume() : 0;
    PlayerSettings::SetEffectsVolume(from + PlayerSettings::VOLUME_STEP);
    ApplySound();
}

void SettingsPanelController::ToggleFullScreen() {
    // Flips the stored setting, not the window's own state, so the two must be kept in step by
    // FollowWindowFullScreen.
    const bool full = !PlayerSettings::FullScreen();
    PlayerSettings::SetFullScreen(full);
    scene().Module<Screen>().RequestFullScreen(full);
    Refresh();
}

void SettingsPanelController::NextLanguage() {
    const PlayerSettings::Language next = PlayerSettings::NextLanguage(PlayerSettings::GetLanguage());
    // Stored before the services are looked for, so the choice is kept even when none are
    // installed.
    PlayerSettings::SetLanguage(next);
    if (Services::IsInstalled()) {
        Services& services = Services::Current();
        Localisation& texts = services.GetLocalisation();
        // Every label of the scene, shown or not, that shows a text of the old language: written
        // again in the new one, so open pages and panels change at once and this page stays open.
        std::vector<std::pair<Ref<Text>, std::string>> labels;
        // The keys have to be collected before SetLanguage below, while the labels and the loaded
        // texts still share a language. A label with no key, such as a number, is left alone.
        for (Text* label : scene().FindObjectsOfType<Text>(true))
            if (std::optional<std::string> key = texts.KeyOfText(label->text))
                labels.emplace_back(label, *key);
        // The system's language is passed along for the choice that follows it.
        texts.SetLanguage(PlayerSettings::LanguageCode(next, services.GetApplication().SystemLanguage()));
        for (const auto& [label, key] : labels)
            if (Text* t = label.Get()) t->text = texts.Get(key);
    }
    // Comes after the switch, so the names and on/off words on this page are fetched in the new
    // language.
    Refresh();
    // Kept last: the callback may rebuild the screen this page belongs to, so nothing here should
    // touch the page after it.
    if (_layout.onLanguageChanged) _layout.onLanguageChanged();
}

}  // namespace pellora
