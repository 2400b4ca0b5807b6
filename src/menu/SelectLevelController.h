#pragma once

// The level selection panel of the main menu: the levels of one mode (campaign 1 to 100 or
// survival 1001 to 1020) as rows of level buttons in a scrolling list, the player's total stars
// or survival waves above it, and the start of the chosen level in the game scene. The main menu
// sets Mode and then shows the panel; showing it reads the progress store again, so a level
// finished in the game scene shows as open on the next visit.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class GameObject;
class ScrollList;
class Text;
class SettingsPanelController;

class SelectLevelController : public Component {
public:
    static constexpr int32_t BUTTONS_PER_PAGE = 5;
    static constexpr int32_t MAX_PAGE_NUMBER = 20;
    static constexpr int32_t CAMPAIGN_MODE = 1;
    static constexpr int32_t SURVIVAL_MODE = 2;
    static constexpr int32_t CAMPAIGN_ROWS = 25;
    static constexpr int32_t SURVIVAL_ROWS = 5;
    static constexpr float ROW_HEIGHT = 176.0f;        // a row of buttons with the levels' names under them
    static constexpr float HEADER_ROW_HEIGHT = 72.0f;  // the name of a world above its rows
    static constexpr int32_t MAX_TOTAL_STARS = 300;
    static constexpr float LEVEL_SOUND_VOLUME = 0.4f;

    // --- values the scene sets ----------------------------------------------------------------------
    struct Layout {
        Ref<GameObject> mainMenuPanel;
        Ref<GameObject> selectLevelPanel;
        Ref<Text> starsText;
        Ref<Text> skullsText;
        Ref<GameObject> starIcon;
        Ref<GameObject> skullIcon;
        Ref<Text> levelsText;
        std::vector<Ref<GameObject>> levelButtons;
        Ref<ScrollList> scroll;
        std::string sound;          // played when a level starts
        std::string soundFail;      // played when a locked level is pressed
        float noticeBottom = 0.0f;  // where the notice of why a locked level does not open goes
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }
    // The menu's settings page, which takes an Escape pressed while it is open.
    void SetSettingsPanel(SettingsPanelController* settings);

    // 1 campaign, 2 survival.
    int32_t Mode = SURVIVAL_MODE;

    // The list item holding the level's button (in the mode shown).
    int32_t ItemOfLevel(int32_t level) const;

    // Every level button calls this with its internal level number.
    void LevelButton(int32_t levelNumber);
    // Hands the level to the game scene and loads it.
    void StartLevel(int32_t levelNumber);
    void BackButton();
    void PreviousButton() {}
    void NextButton() {}

    // The list's callbacks.
    void OnFillItem(int index, GameObject& item);
    float OnHeightItem(int index) const;

    int32_t GetTotalStars() const { return _totalStars; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    bool IsSurvival() const { return Mode == SURVIVAL_MODE; }
    // The list holds, world by world, a header and then the world's rows of buttons.
    int32_t RowsPerWorld() const;
    int32_t ListItems() const;

    void ResetList();
    void PlaySound(const std::string& clip);

    Layout _layout;
    Ref<SettingsPanelController> _settings;
    int32_t _currentPage = 0;
    int32_t _selectedLevel = 0;
    int32_t _totalStars = 0;
    bool _scrollViewCreated = false;
};

}  // namespace pellora
