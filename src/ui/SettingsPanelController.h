#pragma once

// The settings page, opened from the main menu and from the pause panel: music and effects volume
// with a step down and up, full screen on or off, the language, reduced motion and the colours of
// the cues, in two sections. Every press is stored at once
// (PlayerSettings) and takes effect at once: the volumes on the sound, full screen on the window,
// the language on the texts (the menu is built again in the new language; in a level the new
// texts come with the next screen). Escape closes the page; the screens under it leave that
// Escape alone (EscapeTaken), so it neither pauses the game again nor leaves the menu.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class GameObject;
class Image;
class Scene;
class Text;

class SettingsPanelController : public Component {
public:
    struct Layout {
        Ref<Text> musicText, effectsText, fullScreenText, languageText, reducedMotionText, colourVisionText;
        // The page's sections and the tab that shows each, in the same order.
        std::vector<Ref<GameObject>> sections;
        std::vector<Ref<Image>> tabs;
        // Set where a language change should rebuild the screen (the menu) at once.
        std::function<void()> onLanguageChanged;
        std::function<void()> onClose;
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }
    const Layout& GetLayout() const { return _layout; }

    void Open();
    void Close();
    bool IsOpen() const;
    // Whether this frame's Escape is the page's: it is open, or it closed on the key this frame.
    bool EscapeTaken() const;
    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void ToggleFullScreen();
    // System, then every shipped language, and round again.
    void NextLanguage();
    void ToggleReducedMotion();
    // Usual, red-green, blue-yellow, and round again.
    void NextColourVision();
    // Shows one section of the page and marks its tab.
    void ShowSection(size_t index);
    size_t ShownSection() const { return _shownSection; }

    // Writes the current settings into the labels.
    void Refresh();

    // From now on a switch the window makes by itself (F11) is stored as the player's full screen
    // setting, and a settings page on screen shows it. Every scene that can be on screen calls it.
    static void FollowWindowFullScreen(Scene& scene);

protected:
    void Update() override;

private:
    void ApplySound();

    Layout _layout;
    int64_t _closedOnEscapeFrame = -1;
    size_t _shownSection = 0;
};

}  // namespace pellora
