#pragma once

// One row of the level selection's list: a fixed number of level buttons made from a template,
// set up for the row's levels from the progress store every time the list (re)fills the row.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Templates.h"

namespace pellora {

class LevelButtonController;
class Text;

class LevelButtonsBlockController : public Component {
public:
    // Buttons show campaign levels as they are and survival levels as n for level 1000 + n.
    static constexpr int32_t CAMPAIGN_TYPE = 1;
    static constexpr int32_t SURVIVAL_TYPE = 2;
    // Every level button is named after its internal level number ("LevelButton12",
    // "LevelButton1003"), so scripts and tests can press the one they mean.
    static constexpr const char* BUTTON_NAME_PREFIX = "LevelButton";

    // --- values the template sets -------------------------------------------------------------------
    void SetButtonPrefab(Template prefab) { _buttonPrefab = std::move(prefab); }
    void SetButtonsCount(int32_t count) { _buttonsCount = count; }
    int32_t GetButtonsCount() const { return _buttonsCount; }
    // The label the row shows instead of its buttons when it heads a world.
    void SetHeaderText(Text* header);

    // Makes row index of mode type (1 campaign, 2 survival) and has every button call callFunc
    // with its internal level number. indexOpened is accepted and not used.
    void SetupBlock(int32_t type, int32_t index, int32_t indexOpened,
                    const std::function<void(int32_t)>& callFunc);
    void SetupBlock(int32_t type, int32_t index, const std::function<void(int32_t)>& callFunc) {
        SetupBlock(type, index, 0, callFunc);
    }

    // Shows the row as the header of a world: its title, no buttons.
    void ShowHeader(const std::string& title);

    // The row's buttons in creation order (empty until they are made).
    std::vector<LevelButtonController*> GetButtons() const;

protected:
    void Start() override { CreateButtons(); }

private:
    void CreateButtons();

    Template _buttonPrefab;
    int32_t _buttonsCount = 4;
    std::vector<Ref<LevelButtonController>> _buttons;
    Ref<Text> _header;
    bool _settedUp = false;
};

}  // namespace pellora
