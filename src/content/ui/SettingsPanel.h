#pragma once

// The settings page's layout, shared by the main menu and the pause panel: a box over a dim
// screen with a row each for the music and effects volume, full screen and the language, and a
// button that closes it.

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
// The button that opens the page, on the main menu and on the pause panel.
inline constexpr std::string_view OPEN = "SettingsButton";
}  // namespace SettingsPanelNames

// Hidden until opened. onLanguageChanged may be empty.
SettingsPanelController* BuildSettingsPanel(Scene& scene, Transform* parent,
                                            std::function<void()> onLanguageChanged,
                                            std::function<void()> onClose);

}  // namespace pellora
