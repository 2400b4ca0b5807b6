#pragma once

// The main menu (scene 0): the player's total stars, the campaign and survival buttons (survival
// stays locked below 100 stars and says so for five seconds when pressed), the version line, and
// the outside pages (sharing, rating, the community pages, the soundtrack, the maker's other
// games). It opens the level selection in the chosen mode, and at once when the game scene asked
// for it on the way back. The back key on the main page quits.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class GameObject;
class SelectLevelController;
class SettingsPanelController;
class Text;

class MainMenuController : public Component {
public:
    // The survival button opens at this many stars.
    static constexpr int32_t STARS_TO_OPEN_SURVIVAL = 100;
    static constexpr float ERROR_PANEL_SECONDS = 5.0f;
    static constexpr std::string_view DEACTIVATE_ERROR_PANEL = "DeactivateErrorPanel";
    static constexpr std::string_view SHARE_TITLE = "Pellora 3";
    static constexpr float SHARE_NOTICE_SECONDS = 3.0f;
    static constexpr std::string_view HIDE_SHARE_NOTICE = "HideShareNotice";
    // The maker's other games, on our own site.
    static constexpr std::string_view OTHER_GAME_LINKS[3] = {"https://pellora3.example.org/more-games/1",
                                                             "https://pellora3.example.org/more-games/2",
                                                             "https://pellora3.example.org/more-games/3"};

    // --- values the scene sets ----------------------------------------------------------------------
    struct Layout {
        Ref<GameObject> mainMenuPanel;
        Ref<SelectLevelController> selectLevelPanel;
        Ref<SettingsPanelController> settingsPanel;  // optional: Escape there closes the page only
        Ref<GameObject> vkButton;
        Ref<GameObject> facebookButton;
        Ref<GameObject> normalModeButton;
        Ref<GameObject> endlessModeButtonLocked;
        Ref<GameObject> endlessModeButtonUnlocked;
        Ref<GameObject> errorPanel;
        // Says whether the share text reached the clipboard.
        Ref<GameObject> shareNotice;
        Ref<Text> shareNoticeText;
        Ref<Text> starsText;
        Ref<Text> skullsText;
        Ref<Text> versionText;
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }

    // --- button handlers ----------------------------------------------------------------------------
    void StartButton();
    void SurvivalButton();
    void SurvivalButtonLocked();
    void DeactivateErrorPanel();
    void ShareButton();
    void RateUsButton();
    void VKButtonClicked();
    void InstagramButtonClicked();
    void SoundtracksClicked();
    // index 0 to 2
    void OtherGameClicked(int index);

    void HideShareNotice();
    // Before the menu is built again: the level selection, if open, opens again in its mode.
    void KeepSelectionOpenOnReload();

    // The text the share sheet would carry.
    static std::string ShareText();
    // Opens an outside page in the player's browser, and says so in the log and in a notice, or
    // says in the notice that it cannot.
    void OpenPage(std::string_view url);
    // The notice line under the menu's buttons, for a few seconds: the text for key.
    void ShowNotice(std::string_view key);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SetupPage();
    void OpenSelectLevelMenu(int32_t mode);
    bool SelectionShown() const;

    Layout _layout;
    // Whether the selection was showing when the last frame ended: the selection's own back key
    // may close it earlier in this frame, and that press must not also quit.
    bool _selectionShownAtFrameEnd = false;
};

}  // namespace pellora
