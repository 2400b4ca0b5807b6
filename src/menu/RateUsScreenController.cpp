/*
 * Reports the player's answer to analytics, sends a willing player to the store page through the
 * main menu, and removes the prompt.
 */
#include "menu/RateUsScreenController.h"

#include "menu/MainMenuController.h"
#include "platform/core/Scene.h"
#include "vocabulary/AnalyticsHelper.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameData.h"

namespace pellora {

void RateUsScreenController::RateUsClicked() {
    AnalyticsHelper::DeveloperRateUsDone(true);
    AnalyticsHelper::RateUsClicked(GameData::GetData(DataKey::LevelFinished));
    // The menu says whether the page opened.
    if (auto* menu = scene().FindObjectOfType<MainMenuController>())
        menu->OpenPage(Constants::GetCurrentPlatformAppLink());
    // Outside the if: the prompt closes even when the scene has no menu to open the page.
    scene().Destroy(&gameObject());
}

void RateUsScreenController::LazyClicked() {
    AnalyticsHelper::DeveloperRateUsDone(false);
    scene().Destroy(&gameObject());
}

}  // namespace pellora
