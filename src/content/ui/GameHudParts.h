#pragma once

// The pieces the in-game interface is built from, shared by the files that build it: the look
// (sizes in canvas units, colours), the small blocks every part uses, and one builder per part
// (the bars along the edges, the panels over the field, the pause and result boxes, the panels in
// the level). BuildGameHud puts them together; nothing outside src/content/ui includes this.

#include <string>
#include <string_view>
#include <vector>

#include "content/ui/GameHud.h"
#include "content/ui/UiBlocks.h"
#include "platform/render/Animator.h"
#include "platform/render/TextMesh.h"
#include "ui/InterfaceController.h"

namespace pellora {

class HudSides;
class Image;
class SelectedTowerPanel;
class SettingsPanelController;
class Transform;
class WinGameScreenController;

namespace GameHudParts {

namespace Names = GameHudNames;

// --- look ----------------------------------------------------------------------------------------
// Canvas units: the screen canvas is 720 units across its shorter side (ShortSideCanvasScaler);
// world-space panels are 100 units to a cell.

inline constexpr int HUD_SORTING_ORDER = 0;
inline constexpr int POPUP_SORTING_ORDER = 10;
inline constexpr int TUTORIAL_SORTING_ORDER = 20;
inline constexpr float WORLD_PANEL_SCALE = 0.01f;

inline constexpr float EDGE = 12.0f;
inline constexpr float TOWER_BUTTON_SIZE = 116.0f;
inline constexpr float TOWER_BUTTON_STEP = 126.0f;
inline constexpr float BOTTOM_PANEL_HEIGHT = 150.0f;
inline constexpr float TOP_BUTTON_SIZE = UiBlocks::FINGER_SIZE;
// A short landscape screen's columns: the counters' width on the left, two tower buttons on the right.
inline constexpr float LEFT_COLUMN_WIDTH = EDGE + 210.0f;
inline constexpr float RIGHT_COLUMN_WIDTH = EDGE + 2.0f * TOWER_BUTTON_STEP;
inline constexpr float POPUP_WIDTH = 560.0f;
inline constexpr float TOWER_INFO_WIDTH = 400.0f;
inline constexpr float TOWER_INFO_HEIGHT = 160.0f;
inline constexpr float POPUP_HEIGHT = 520.0f;
inline constexpr float POPUP_BUTTON_HEIGHT = UiBlocks::FINGER_SIZE;
// Buttons keep this far from a box's sides and bottom, clear of its rounded rim.
inline constexpr float POPUP_INSET = 40.0f;
inline constexpr float POPUP_BOTTOM = 36.0f;
inline constexpr float MAIN_BUTTON_HEIGHT = UiBlocks::FINGER_SIZE;
inline constexpr float RESULT_HEIGHT = 708.0f;
inline constexpr float LOSS_HEIGHT = 598.0f;
inline constexpr float FIGURES_WIDTH = 400.0f;
inline constexpr float FIGURE_ROW_HEIGHT = 36.0f;

// The selected-tower panel: a row of stats over a row of buttons.
inline constexpr float PANEL_WIDTH = 420.0f;
inline constexpr float PANEL_STATS_HEIGHT = 52.0f;
inline constexpr float PANEL_BUTTON_HEIGHT = UiBlocks::FINGER_SIZE;
// Two short lines under the stats: where the tower's level comes from, or what its upgrade gives.
inline constexpr float PANEL_NOTE_HEIGHT = 56.0f;
inline constexpr float PANEL_HEIGHT = PANEL_STATS_HEIGHT + PANEL_NOTE_HEIGHT + PANEL_BUTTON_HEIGHT + 18.0f;
inline constexpr float PANEL_UPGRADE_WIDTH = 118.0f;
inline constexpr float PANEL_SELL_WIDTH = 190.0f;

// The wave banner: the wave, then one block per kind of enemy (icon, count, heart, health).
inline constexpr float WAVE_BANNER_HEIGHT = 48.0f;
inline constexpr float WAVE_BLOCK1_LEFT = 146.0f;
inline constexpr float WAVE_BLOCK1_WIDTH = 196.0f;  // icon, "x12", heart, a health of five digits
inline constexpr float WAVE_BLOCK2_LEFT = WAVE_BLOCK1_LEFT + WAVE_BLOCK1_WIDTH + 8.0f;
inline constexpr float WAVE_BLOCK2_WIDTH = 134.0f;
inline constexpr float WAVE_BANNER_WIDTH_ONE = WAVE_BLOCK1_LEFT + WAVE_BLOCK1_WIDTH + 6.0f;
inline constexpr float WAVE_BANNER_WIDTH_TWO = WAVE_BLOCK2_LEFT + WAVE_BLOCK2_WIDTH + 6.0f;

// The row under the three counters: how far the running wave is.
inline constexpr float WAVE_PROGRESS_TOP = -EDGE - 48.0f * 3.0f;
inline constexpr float WAVE_PROGRESS_HEIGHT = 34.0f;
inline constexpr float HAND_BOBBING = 40.0f;  // canvas units per second: a bob of some 20 units

// The pause and result boxes are read over a still of the field: no see-through there.
inline constexpr Color POPUP_BOX_COLOR = Color::Hex(0x24324a);
inline constexpr Color CANCEL_COLOR = Color::Hex(0xb23a3a, 0.8f);
inline constexpr Color HINT_COLOR = Color::Hex(0x000000, 0.45f);
inline constexpr Color COUNTER_BAND_COLOR = Color::Hex(0x000000, 0.3f);
inline constexpr Color SECONDARY_ACTION_COLOR = Color::Hex(0x8c9ab4);
inline constexpr Color RULE_COLOR = Color::Hex(0xd8e2f0);
inline constexpr Color LOSS_COLOR = Color::Hex(0xff5a5a);
inline constexpr Color WARNING_COLOR = Color::Hex(0xb8322a, 0.92f);
inline constexpr float WARNING_LINE_HEIGHT = 34.0f;
inline constexpr Color TOWER_BUTTON_DIMMED{0.45f, 0.45f, 0.45f, 1.0f};

// --- building blocks ---------------------------------------------------------------------------------

// The shared blocks, by name: a using-directive would clash with the Rect record.
using UiBlocks::DIM_COLOR;
using UiBlocks::Fill;
using UiBlocks::FINGER_SIZE;
using UiBlocks::Label;
using UiBlocks::PANEL_COLOR;
using UiBlocks::Picture;
using UiBlocks::Place;
using UiBlocks::PressButton;
using UiBlocks::Rect;
using UiBlocks::ScreenCanvas;

// A band along the bottom edge, as wide as the screen.
RectTransform* BottomBand(GameObject* o, float height);
// A full-screen image that takes every press behind a popup.
Image* Blocker(Scene& scene, std::string name, Transform* parent, Color color);
// Shown and Hidden states on the bool "visible", on real time so they follow while paused.
Animator* VisibleAnimator(GameObject* o, bool visibleAtStart);
// A gentle pulse: the tutorial hand, the active speed button.
std::vector<AnimationKey> Pulse(float amount);

// What the builders fill in as they go.
struct Built {
    InterfaceController::Layout layout;
    GameHud hud;
    GameObject* towerBar = nullptr;
    // The wave banner and what it must keep off: the counters, the next-wave line, the top buttons.
    RectTransform* waveBanner = nullptr;
    std::vector<Ref<RectTransform>> bannerNeighbours;
};

// Along the edges: the counters, title and top buttons; the tower bar, crystals and ability button.
void BuildTopBar(Scene& scene, Transform* hud, InterfaceController* ui, Built& out);
void BuildBottomPanel(Scene& scene, Transform* hud, Built& out);
// The places of the bars' parts in columns at the sides, for a short landscape screen; once the
// rest is built.
HudSides* BuildSideColumns(GameObject* hud, Built& out);
// Under the wave counter, at WAVE_PROGRESS_TOP: how far the running wave is.
void BuildWaveProgress(Scene& scene, Transform* hud, Built& out);
// Over the field: the tower info, the start hint, the new-wave panel and next-wave preview.
void BuildTowerInfo(Scene& scene, Transform* hud, Built& out);
void BuildHints(Scene& scene, Transform* hud, Built& out);
void BuildNewWavePanel(Scene& scene, Transform* hud, Built& out);
GameObject* BuildTutorialOverlay(Scene& scene, int level);
// The popups: pause and the result screens.
GameObject* PausePanel(Scene& scene, Transform* popups, InterfaceController* ui,
                       Ref<SettingsPanelController>& settings);
WinGameScreenController* WinScreen(Scene& scene, Transform* popups, InterfaceController* ui, bool survival);
GameObject* LooseScreen(Scene& scene, Transform* popups, InterfaceController* ui);
// In the level: the selected-tower panel and the click mode's buy panel.
SelectedTowerPanel* SelectedPanel(Scene& scene, Transform* hud, InterfaceController* ui,
                                  const std::vector<Ref<RectTransform>>& keepClearOf);
GameObject* BuyPanel(Scene& scene, InterfaceController* ui);

}  // namespace GameHudParts
}  // namespace pellora
