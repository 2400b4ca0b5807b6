#pragma once

// The in-game interface of the game scene: the HUD on a screen canvas (gold, lives, waves, level
// title, pause and speed buttons, the tower bar with four drag buttons, the crystal counter and the
// ability button, the selected-tower panel), the buy-tower panel on a world-space canvas, the pause
// panel, the start-game hint, the new-wave panel and the result screens. The abilities logic is
// not wired here: the scene assembler hands the ability objects below to its component.
//
// Every pressable element has a stable object name (GameHudNames), so scripts and tests press
// them by name.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "vocabulary/Enums.h"

namespace pellora {

class Animator;
class GameObject;
class HudSides;
class InterfaceController;
class RectTransform;
class SelectedTowerPanel;
class Scene;
class StartHintPlacement;
class Text;

namespace GameHudNames {
// HUD
inline constexpr std::string_view PAUSE_BUTTON = "PauseButton";
inline constexpr std::string_view SPEED_BUTTON = "SpeedButton";
inline constexpr std::string_view NEXT_TRACK_BUTTON = "NextTrackButton";
inline constexpr std::string_view PREVIOUS_TRACK_BUTTON = "PreviousTrackButton";
// Tower bar: "TowerButton1".."TowerButton4" in tower-kind order.
inline constexpr std::string_view TOWER_BUTTON_PREFIX = "TowerButton";
inline constexpr std::string_view CANCEL_ACTION_PANEL = "CancelActionPanel";
// Abilities
inline constexpr std::string_view LIGHTNING_BUTTON = "LightningButton";
// Buy-tower panel: "BuyTowerKind1".."BuyTowerKind4", "BuyTowerButton", "CancelBuildButton".
inline constexpr std::string_view BUY_TOWER_KIND_PREFIX = "BuyTowerKind";
inline constexpr std::string_view BUY_TOWER_BUTTON = "BuyTowerButton";
inline constexpr std::string_view CANCEL_BUILD_BUTTON = "CancelBuildButton";
// Selected-tower panel
inline constexpr std::string_view UPGRADE_BUTTON = "UpgradeButton";
inline constexpr std::string_view SELL_BUTTON = "SellButton";
inline constexpr std::string_view DESELECT_TOWER_BUTTON = "DeselectTowerButton";
// Pause panel
inline constexpr std::string_view RESUME_BUTTON = "ResumeButton";
inline constexpr std::string_view PAUSE_RESTART_BUTTON = "PauseRestartButton";
inline constexpr std::string_view PAUSE_MENU_BUTTON = "PauseMenuButton";
// Result screens: win, survival win, loss
inline constexpr std::string_view WIN_NEXT_LEVEL_BUTTON = "NextLevelButton";
inline constexpr std::string_view WIN_RESTART_BUTTON = "WinRestartButton";
inline constexpr std::string_view WIN_MENU_BUTTON = "WinMenuButton";
inline constexpr std::string_view SURVIVAL_RESTART_BUTTON = "SurvivalRestartButton";
inline constexpr std::string_view SURVIVAL_MENU_BUTTON = "SurvivalMenuButton";
inline constexpr std::string_view LOOSE_RESTART_BUTTON = "RestartButton";
inline constexpr std::string_view LOOSE_MENU_BUTTON = "MenuButton";
// The result screens' way to see the level just played again, from its record.
inline constexpr std::string_view WIN_WATCH_REPLAY_BUTTON = "WinWatchReplayButton";
inline constexpr std::string_view SURVIVAL_WATCH_REPLAY_BUTTON = "SurvivalWatchReplayButton";
inline constexpr std::string_view LOOSE_WATCH_REPLAY_BUTTON = "WatchReplayButton";
// Panels, by object name
inline constexpr std::string_view PAUSE_PANEL = "PausePanel";
inline constexpr std::string_view START_GAME_HINT = "StartGameHint";
inline constexpr std::string_view TUTORIAL_NODE = "TutorialNode";
inline constexpr std::string_view NEW_WAVE_PANEL = "NewWavePanel";
inline constexpr std::string_view NEXT_WAVE_PREVIEW = "NextWavePreview";
inline constexpr std::string_view WAVE_PROGRESS = "WaveProgress";
inline constexpr std::string_view TOWER_INFO_PANEL = "TowerInfoPanel";
inline constexpr std::string_view WIN_SCREEN = "WinGameScreen";
inline constexpr std::string_view WIN_SCREEN_SURVIVAL = "WinGameScreenSurvival";
inline constexpr std::string_view LOOSE_SCREEN = "LooseGameScreen";
inline constexpr std::string_view BUY_TOWER_PANEL = "BuyTowerPanel";
inline constexpr std::string_view SELECTED_TOWER_PANEL = "SelectedTowerPanel";
inline constexpr std::string_view TOWER_BAR = "TowerBar";
inline constexpr std::string_view BOTTOM_PANEL = "BottomPanel";
inline constexpr std::string_view POPUP_BACKGROUND = "PopupBackground";
inline constexpr std::string_view EVENT_SYSTEM = "EventSystem";
inline constexpr std::string_view LIGHTNING_CURSOR = "LightningCursor";
// The tutorial overlay closes on any tap; it has nothing to press.
inline constexpr std::string_view TUTORIAL_OVERLAY_PREFIX = "TutorialOverlay";
inline constexpr std::string_view TAP_TO_CONTINUE = "TapToContinue";

std::string TowerButton(int kind);   // "TowerButton1".."TowerButton4"
std::string BuyTowerKind(int kind);  // "BuyTowerKind1".."BuyTowerKind4"
}  // namespace GameHudNames

// What BuildGameHud made, for the scene assembler.
struct GameHud {
    InterfaceController* interfaceController = nullptr;
    // For the abilities component: entry 0 of its skill buttons, its labels and the two panels
    // that the abilities switch while an ability is dragged (the same ones the tower bar uses).
    Ref<GameObject> lightningButton;  // carries a GameButton and a DragButton of number 1
    Ref<Text> crystalsCounterText;
    Ref<Text> lightningTimerText;     // hidden until a cooldown runs
    Ref<GameObject> lightningPrice;   // carries a Text
    Ref<GameObject> lightningCursor;  // world-space aiming cursor, hidden
    Ref<Animator> bottomPanelAnimator;
    Ref<Animator> cancelActionPanelAnimator;
    // The UI event system's object (carries the DragThresholdSetup).
    Ref<GameObject> eventSystem;
    Ref<GameObject> hudCanvas, popupCanvas;
    Ref<SelectedTowerPanel> selectedTowerPanel;
    Ref<GameObject> buyTowerPanel;  // the world-space panel (click mode) or the tower bar (drag mode)
    // What the camera keeps the level clear of: the counters, the next-wave line, title and top
    // buttons, the band of the tower bar and ability button (which the cancel target covers during
    // a drag), and while they show the start hint and the first level's pointing hand.
    std::vector<Ref<RectTransform>> framingBlocks;
    // Places the start hint; the camera has it place the hint before it frames the level.
    Ref<StartHintPlacement> startHintPlacement;
    // Moves the HUD to columns at the sides on a short landscape screen; laid out before the hint.
    Ref<HudSides> hudSides;
};

// Builds the whole in-game interface into the scene (once per game scene). In DragFromUI mode the
// "buy-tower panel" the session shows and hides is the tower bar itself (it hides while a tower is
// selected); in ClickOnCellAndChoose mode it is a world-space panel of kind buttons that opens
// over the chosen cell.
GameHud BuildGameHud(Scene& scene, BuildMode buildMode = BuildMode::DragFromUI);

// Template names of the tutorial overlays of levels 1 to 5 ("UI/tutorial1".."UI/tutorial5");
// empty for other levels.
std::string TutorialTemplateName(int level);

// Registers the interface's templates (the tutorial overlays). Harmless to call again.
void RegisterUiTemplates();

}  // namespace pellora
