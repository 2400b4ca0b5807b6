/*
 * Turns one list row into either a world's header or a strip of level buttons. Start, ShowHeader
 * and SetupBlock each go through CreateButtons, which builds the buttons once; after that the row
 * is only refilled. SetupBlock works out the row's level numbers, compares them with the finished
 * level and the star total from GameData, and locks or unlocks each button. The template, and a
 * button count other than the default, have to be set before the first of those calls.
 */
#include "menu/LevelButtonsBlockController.h"

#include <string>

#include "menu/LevelButtonController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/math/Saturating.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiText.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameData.h"
#include "vocabulary/Worlds.h"

namespace pellora {

void LevelButtonsBlockController::CreateButtons() {
    if (_settedUp) return;
    // Set before the template check, so a row without a template logs the error once and isn't
    // tried again on later refills.
    _settedUp = true;
    if (!_buttonPrefab) {
        Log::Error("level row " + gameObject().name() + " has no button template");
        return;
    }
    for (int32_t k = 0; k < _buttonsCount; ++k) {
        GameObject* button = scene().Instantiate(_buttonPrefab, &transform());
        if (!button) continue;
        // Spread evenly across the row, whatever its width.
        if (auto* rect = button->GetComponent<RectTransform>()) {
            // With four buttons the centres fall at 0.125, 0.375, 0.625 and 0.875 of the row's
            // width.
            const float x = (static_cast<float>(k) + 0.5f) / static_cast<float>(_buttonsCount);
            rect->anchorMin = rect->anchorMax = {x, 0.5f};
            rect->anchoredPosition = {};
        }
        if (auto* controller = button->GetComponent<LevelButtonController>())
            _buttons.emplace_back(controller);
    }
}

void LevelButtonsBlockController::SetHeaderText(Text* header) { _header = header; }

void LevelButtonsBlockController::ShowHeader(const std::string& title) {
    CreateButtons();
    // A reused row may still show level buttons; SetupBlock turns them on again and hides the
    // header.
    for (const auto& ref : _buttons)
        if (LevelButtonController* button = ref.Get()) button->gameObject().SetActive(false);
    if (Text* header = _header.Get()) {
        header->text = title;
        header->gameObject().SetActive(true);
    }
}

std::vector<LevelButtonController*> LevelButtonsBlockController::GetButtons() const {
    std::vector<LevelButtonController*> out;
    for (const auto& button : _buttons)
        if (LevelButtonController* b = button.Get()) out.push_back(b);
    return out;
}

void LevelButtonsBlockController::SetupBlock(int32_t type, int32_t index, int32_t /*indexOpened*/,
                                             const std::function<void(int32_t)>& callFunc) {
    CreateButtons();
    const bool survival = type == SURVIVAL_TYPE;
    // Row 2 of four buttons starts at 2 * 4 + 1 = 9 in the campaign and at 1009 in survival.
    const int32_t first = index * _buttonsCount + (survival ? Constants::SURVIVAL_LEVEL_BASE + 1 : 1);
    const int32_t opened =
        GameData::GetData(survival ? DataKey::LevelFinishedSurvival : DataKey::LevelFinished);
    const int32_t total = GameData::GetData(DataKey::TotalStars);
    const int32_t nextToOpen = SaturatingAdd(opened, 1);  // the store may hold any value

    if (Text* header = _header.Get()) header->gameObject().SetActive(false);
    int32_t k = 0;
    for (const auto& ref : _buttons) {
        LevelButtonController* button = ref.Get();
        // Counted for an empty ref too, so the buttons after it keep their level numbers.
        const int32_t n = first + k++;
        if (!button) continue;
        button->gameObject().SetActive(true);
        button->SetName(UiText::LocalisedIfAny(Worlds::LevelNameKey(n)).value_or(""));
        const int32_t needed = Constants::GetStarsNeededForLevel(n);
        const bool notDeveloped = n > Constants::LEVELS_COUNT && !survival;
        // With campaign level 7 finished, level 8 is within reach and can lock only for want of
        // stars, while level 9 locks for progress even if stars are short as well.
        const bool locked = n > nextToOpen || total < needed || notDeveloped;
        const int32_t shown = survival ? n - Constants::SURVIVAL_LEVEL_BASE : n;
        if (locked) {
            if (notDeveloped)
                button->Lock(shown, 0, LevelButtonController::LOCKED_BY_DEVELOP);
            else if (n <= nextToOpen)
                button->Lock(shown, needed, LevelButtonController::LOCKED_BY_STARS);
            else
                button->Lock(shown, 0, LevelButtonController::LOCKED_BY_PROGRESS);
        } else if (survival) {
            button->Unlock(shown, GameData::GetData(DataKey::SurvivalLevelWaves, n), type);
        } else {
            button->Unlock(shown, GameData::GetData(DataKey::LevelStars, n), type);
        }
        button->gameObject().SetName(BUTTON_NAME_PREFIX + std::to_string(n));
        if (Button* pressable = button->GetButton()) {
            // Rows are refilled while scrolling; without this a press would also report the levels
            // the button showed before.
            pressable->onClick.RemoveAllListeners();
            pressable->onClick.AddListener(this, [callFunc, n] {
                if (callFunc) callFunc(n);
            });
        }
    }
}

}  // namespace pellora
