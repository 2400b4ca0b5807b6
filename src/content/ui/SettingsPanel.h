#pragma once

// The settings page's layout, shared by the main menu and the pause panel: a box over a dim
// screen with two tabs, "General" (a row each for the music and effects volume, full screen and
// the language) and "Comfort" (reduced motion and the colours of the cues), and a button that
// closes it.

#include <functional>
#include <string_view>

namespace pellora {

class Scene;
class SettingsPanelController;
class Transform;

namespace SettingsPanelNames {
inline constexpr std::string_view PANEL = "SettingsPanel";
inline constexpr std::string_view MUSIC_DOWN = "MusicDownButton";
inline constexpr std::string_view MUSIC_UP = "MusicUpButton";
inline constexpr std::string_view EFFECTS_DOWN = "EffectsDownButton";
inline constexpr std::string_view EFFECTS_UP = "EffectsUpButton";
inline constexpr std::string_view FULL_SCREEN = "FullScreenButton";
inline constexpr std::string_view LANGUAGE = "LanguageButton";
inline constexpr std::string_view CLOSE = "SettingsCloseButton";
inline constexpr std::string_view GENERAL_TAB = "SettingsGeneralTab";
inline constexpr std::string_view COMFORT_TAB = "SettingsComfortTab";
inline constexpr std::string_view GENERAL_SECTION = "SettingsGeneral";
inline constexpr std::string_view COMFORT_SECTION = "SettingsComfort";
inline constexpr std::string_view REDUCED_MOTION = "ReducedMotionButton";
inline constexpr std::string_view COLOUR_VISION = "ColourVisionButton";
// The button that opens the page, on the main menu and on the pause panel.
inline constexpr std::string_view OPEN = "SettingsButton";
}  // namespace SettingsPanelNames

// Hidden until opened. onLanguageChanged may be empty.
SettingsPanelController* BuildSettingsPanel(Scene& scene, Transform* parent,
                                            std::function<void()> onLanguageChanged,
                                            std::function<void()> onClose);

}  // namespace pellora
