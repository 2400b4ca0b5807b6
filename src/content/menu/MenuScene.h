#pragma once

// The main menu scene (index 0) as data: the camera that the demo game behind the menu plays
// under, the sound objects and the surviving music, the demo itself, and on a screen canvas the
// main page and the level selection panel, laid out on a 720-unit square that fits portrait and
// landscape screens alike. Also the two prompt templates (rate the game, join the community),
// which no step of the game shows yet.
//
// Every pressable element has a stable object name (MenuSceneNames), so scripts and tests press
// them by name. Level buttons are named after their internal level number: "LevelButton12",
// "LevelButton1003" (survival level 3).

#include <string>
#include <string_view>
#include <utility>

#include "vocabulary/GameSession.h"

namespace pellora {

class ChoicePromptController;
class MainMenuController;
class Scene;

inline constexpr std::string_view MENU_SCENE_NAME = "Menu";

namespace MenuSceneNames {
inline constexpr std::string_view MENU_CANVAS = "MenuCanvas";
// Main page
inline constexpr std::string_view MAIN_MENU_PANEL = "MainMenuPanel";
inline constexpr std::string_view MAIN_MENU_CARD = "MainMenuCard";  // the backing behind the buttons
inline constexpr std::string_view START_BUTTON = "StartButton";
inline constexpr std::string_view SURVIVAL_BUTTON = "SurvivalButton";
inline constexpr std::string_view SURVIVAL_LOCKED_BUTTON = "SurvivalLockedButton";
inline constexpr std::string_view SURVIVAL_LOCKED_NOTICE = "SurvivalLockedNotice";  // pressing it closes it
inline constexpr std::string_view SHARE_NOTICE = "ShareNotice";                     // pressing it closes it
inline constexpr std::string_view SHARE_BUTTON = "ShareButton";
inline constexpr std::string_view RATE_US_BUTTON = "RateUsButton";
inline constexpr std::string_view VK_BUTTON = "VKButton";                // Russian-language players
inline constexpr std::string_view INSTAGRAM_BUTTON = "InstagramButton";  // everyone else
inline constexpr std::string_view SOUNDTRACK_BUTTON = "SoundtrackButton";
inline constexpr std::string_view SOUND_BUTTON = "SoundButton";
// "MoreGameButton1".."MoreGameButton3"
inline constexpr std::string_view MORE_GAME_BUTTON_PREFIX = "MoreGameButton";
inline constexpr std::string_view STARS_TEXT = "StarsText";
inline constexpr std::string_view SKULLS_TEXT = "SkullsText";
inline constexpr std::string_view VERSION_TEXT = "VersionText";
// Level selection
inline constexpr std::string_view SELECT_LEVEL_PANEL = "SelectLevelPanel";
inline constexpr std::string_view BACK_BUTTON = "BackButton";
inline constexpr std::string_view LEVEL_LIST = "LevelList";
inline constexpr std::string_view TOTAL_STARS_TEXT = "TotalStarsText";
inline constexpr std::string_view TOTAL_STARS_ICON = "TotalStarsIcon";
inline constexpr std::string_view TOTAL_SKULLS_TEXT = "TotalSkullsText";
inline constexpr std::string_view TOTAL_SKULLS_ICON = "TotalSkullsIcon";
// Prompts
inline constexpr std::string_view RATE_US_SCREEN = "DeveloperRateUsScreen";
inline constexpr std::string_view RATE_US_NOW_BUTTON = "RateUsNowButton";
inline constexpr std::string_view RATE_US_LATER_BUTTON = "RateUsLaterButton";
inline constexpr std::string_view COMMUNITY_SCREEN = "DeveloperCommunityJoinScreen";
inline constexpr std::string_view COMMUNITY_GO_BUTTON = "JoinCommunityButton";
inline constexpr std::string_view COMMUNITY_LATER_BUTTON = "JoinCommunityLaterButton";
inline constexpr std::string_view RESUME_PROMPT = "ResumeLevelPrompt";
inline constexpr std::string_view RESUME_LEVEL_BUTTON = "ResumeLevelButton";
inline constexpr std::string_view DISCARD_LEVEL_BUTTON = "DiscardLevelButton";

std::string MoreGameButton(int number);  // "MoreGameButton1".."MoreGameButton3"
std::string LevelButton(int level);      // "LevelButton12", "LevelButton1003"
}  // namespace MenuSceneNames

namespace MenuTemplateNames {
inline constexpr std::string_view LEVEL_BUTTON = "Menu/levelButton";
inline constexpr std::string_view LEVEL_BUTTONS_BLOCK = "Menu/levelButtonsBlock";
inline constexpr std::string_view RATE_US_SCREEN = "UI/developerRateUsScreen";
inline constexpr std::string_view COMMUNITY_SCREEN = "UI/developerCommunityJoinScreen";
}  // namespace MenuTemplateNames

// Level buttons per row of the selection: 25 campaign rows and 5 survival rows hold every level.
inline constexpr int LEVEL_BUTTONS_PER_ROW = 4;

// Registers the menu's templates and scene 0. Safe to call again.
void RegisterMenuScene();

// Builds the scene's objects into the scene (what loading index 0 does); the controller, which
// starts with the next frame.
MainMenuController* BuildMenuScene(Scene& scene);

// A prompt over the menu: the message and two buttons (their object names and the keys of their
// labels); the caller sets what each answer does on the controller.
ChoicePromptController* ShowChoicePrompt(Scene& scene, std::string_view name, const std::string& message,
                                         std::pair<std::string_view, const char*> yes,
                                         std::pair<std::string_view, const char*> no);

}  // namespace pellora
