/*
 * Both answers to the prompt go to analytics, true for going and false for declining, and then
 * destroy the prompt's object. Only going opens the community page, before the object is
 * destroyed.
 */
#include "menu/JoinCommunityScreenController.h"

#include "game/AnalyticsHelper.h"
#include "game/Constants.h"
#include "menu/MainMenuController.h"
#include "platform/core/Scene.h"

namespace pellora {

void JoinCommunityScreenController::GoClicked() {
    AnalyticsHelper::DeveloperCommunityScreenDone(true);
    MainMenuController::OpenPage(Constants::VK_GROUP_LINK);
    scene().Destroy(&gameObject());
}

void JoinCommunityScreenController::LazyClicked() {
    AnalyticsHelper::DeveloperCommunityScreenDone(false);
    scene().Destroy(&gameObject());
}

}  // namespace pellora
