/*
 * Reports the answer to analytics, true for going and false for declining, then destroys the
 * prompt.
 */
#include "menu/JoinCommunityScreenController.h"

#include "menu/MainMenuController.h"
#include "platform/core/Scene.h"
#include "vocabulary/AnalyticsHelper.h"
#include "vocabulary/Constants.h"

namespace pellora {

void JoinCommunityScreenController::GoClicked() {
    AnalyticsHelper::DeveloperCommunityScreenDone(true);
    // The menu says whether the page opened.
    if (auto* menu = scene().FindObjectOfType<MainMenuController>()) menu->OpenPage(Constants::VK_GROUP_LINK);
    // The prompt closes even when no menu was found, in which case no page is opened.
    scene().Destroy(&gameObject());
}

void JoinCommunityScreenController::LazyClicked() {
    AnalyticsHelper::DeveloperCommunityScreenDone(false);
    scene().Destroy(&gameObject());
}

}  // namespace pellora
