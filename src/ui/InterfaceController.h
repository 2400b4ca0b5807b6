#pragma once

// The one interface component of the game scene. It shows gold, lives, the wave count and the
// level title; runs the pause panel, the start-game hint and the first level's tutorial hand, the
// speed and music buttons, the tower bar with its prices, the buy-tower panel, the selected-tower
// panel with its two-press sell button, and the end-of-level screens over a still picture of the
// last frame. It owns no game state: presses go to the session through
// IInterfaceControllerDelegate, and the session calls the operations below to show what changed.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "ui/IDragButtonsDelegate.h"
#include "ui/IInterfaceControllerDelegate.h"
#include "ui/NewWavePanelController.h"
#include "ui/ResultFigures.h"
#include "ui/WaveWarning.h"
#include "vocabulary/Enums.h"

namespace pellora {

class Animator;
class GameButton;
class GameObject;
class GlowEffect;
class Image;
class Input;
class LooseGameScreenController;
class NewWavePanelController;
class NextWavePreview;
class ScaleInElementsAnimator;
class SelectedTowerPanel;
class SettingsPanelController;
class Text;
class WinGameScreenController;

// What the selected-tower panel shows of a tower: its prices and what it does.
struct TowerPanelFigures {
    int32_t upgradePrice = 0;  // -1: upgrades locked on this level; 0: no further level
    int32_t sellPrice = 0;
    float damage = 0.0f;
    float attackDelay = 0.0f;
    float slowRatio = 0.0f;
};

// A picture the speed button can show, with its size in pixels (the button keeps its height and
// takes the picture's aspect).
struct ButtonSprite {
    std::string name;
    Vec2 size{1, 1};
};

class InterfaceController : public Component, public IDragButtonsDelegate {
public:
    // The scene objects the component works on; set by the layout before the scene starts.
    // Entries marked optional may be left empty.
    struct Layout {
        Ref<Text> goldText, livesText, wavesText;
        Ref<NewWavePanelController> newWavePanelController;
        Ref<NextWavePreview> nextWavePreview;                   // optional
        float noticeBottom = 0.0f;                              // where the answer to a refused drop is shown
        Ref<ScaleInElementsAnimator> starsPanelForEndlessMode;  // optional
        Ref<Animator> bottomPanelAnimator;
        Ref<Animator> cancelActionPanelAnimator;
        Ref<Animator> speedButtonAnimator;
        Ref<GameObject> pausePanel;
        // optional: the settings page opened from the pause panel, which Escape closes first
        Ref<SettingsPanelController> settingsPanel;
        Ref<GameObject> startGameHint;  // optional; children "HintText", "HintText1".."HintText5"
        Ref<GameObject> tutorialNode;   // optional; child "TutorialHandRight"
        Ref<WinGameScreenController> winGameScreen, winGameScreenSurvival;
        Ref<GameObject> looseGameScreen;                // carries a LooseGameScreenController
        std::vector<ButtonSprite> speedButtonsSprites;  // index speed level - 1
        Ref<Text> levelNumberText;
        Ref<Text> levelNameText;  // the level's name, under its number
        std::vector<Ref<GameObject>> objectsToHideWhilePause;
        std::vector<Ref<GameObject>> objectsToHideWhilePauseAndDontShowBack;
        std::vector<Ref<GameObject>> objectsToHideWhilePopup;
        Ref<Image> popupBackgroundGeneratedImage;
        Ref<GlowEffect> glowEffect;  // optional
        // The tower block.
        Ref<GameObject> buyTowerPanel;
        // The buy-tower panel is the tower bar (drag mode): it stays while a tower's panel is
        // open, so the player can buy while looking at a tower.
        bool buyPanelIsTowerBar = false;
        Ref<SelectedTowerPanel> currentTowerPanel;
        // The captions of the pause and result screens' menu buttons, and the next-level button:
        // a play-test from the editor goes back to the editor instead, and has no next level.
        std::vector<Ref<Text>> menuButtonCaptions;
        Ref<GameObject> nextLevelButton;
        std::vector<Ref<GameObject>> towerButtons;  // entry i: the button of tower kind i + 1
    };
    void SetLayout(Layout layout);

    // --- called by the session -----------------------------------------------------------------
    // A delegate that is a scene component is dropped when it is destroyed; a plain object
    // (a test recorder) must outlive the interface's use of it.
    void SetDelegate(IInterfaceControllerDelegate* newDelegate);
    void SetGold(int32_t gold);
    void SetLives(int32_t lives);
    // Wave 0 is the set-up call made once when the level starts (types EnemyType{} for none): it
    // removes the stars panel and shows no wave panel.
    void SetWave(const WaveAnnouncement& wave);
    // How many enemies the wave just announced sends, and what the next one brings (count 0:
    // none is left). Called after SetWave, and at the start of the level for the first wave.
    void SetWaveCounts(int32_t count, EnemyType nextType, int32_t nextCount);
    // The waves the rules make strong: the one just announced (on its banner) and the next (on the
    // next-wave line).
    void SetWaveWarnings(WaveWarning current, WaveWarning next);
    // A dragged tower was let go where it cannot stand: a short notice says where it can.
    void ShowRefusedDrop();
    // A dragged tower was let go on a plot where a tower already stands.
    void ShowPlotTaken();
    // A short notice in the place the answers to refused moves take.
    void ShowRefusal(std::string text);
    void ShowHintNumber(int32_t number);
    void ShowHintAboutStartGame();
    void HideHintAboutStartGame();
    // Destroys the start-game hint and the tutorial node: from then on the hint operations do nothing.
    void RemoveHintAboutStartGame();
    // The figures the result screens show; the session gives them just before it shows one.
    void SetResultFigures(const ResultFigures& figures);
    // The level's title and name line in the player's language (again after a language switch).
    void ShowLevelTitle();
    // A survival run's result: the best waves reached on the level, and whether this run set it.
    void SetSurvivalRecord(int32_t waves, bool isNew);
    // level: the level number as the session knows it (survival 1001..1020).
    void ShowWinScreen(int32_t stars, int32_t level, int32_t waveNumber);
    void ShowLooseScreen(int32_t level, int32_t waveNumber);

    // The tower block.
    void SetTowerOpened(int32_t number);
    void UpdateUpgradeTowerPrice(int32_t price);
    void ShowTowersPanel(bool show);
    // Opens the buy-tower panel over a cell (world units), kept inside the view.
    void ShowTowersPanel(Vec2 position);
    void HighlightTowerButton(int32_t buttonNumber);
    // A built tower was selected at position (world units), with its figures (upgradePrice -1:
    // upgrades locked here; 0: no further level).
    void ShowCurrentTowerPanelWithUpgradePrice(const TowerPanelFigures& figures, Vec2 position);
    // The same after an upgrade, leaving the panel where it is.
    void ShowCurrentTowerPanelWithUpgradePrice(const TowerPanelFigures& figures);
    // The panel without its upgrade part's price (that is set after it).
    void ShowCurrentTowerPanel(const TowerPanelFigures& figures, Vec2 position);
    void HideCurrentTowerPanel();
    // The selected tower's note under its stats (empty: none).
    void ShowSelectedTowerNote(std::string text);
    void SetSellButtonActive(bool active);
    // What the speed button reads at a speed level: "×1", "×4".
    static std::string SpeedText(int32_t speedLevel);
    // The kind of the tower whose panel opens next: it decides whether an upgrade is offered and
    // what the stats say (the Upgrade tower shows the level it gives, not a damage).
    void SetSelectedTowerKind(TowerTypes kind) { _selectedKind = kind; }
    // Levels the registry adds to every tower next to an Upgrade tower.
    static constexpr int32_t UPGRADE_TOWER_LEVELS_GIVEN = 1;
    // The level's title at the top: its size, and the characters it holds at that size; a longer
    // title ("Supervivencia 12", a level file's name) is set smaller to stay on one line.
    static constexpr float LEVEL_TITLE_SIZE = 34.0f;
    static constexpr size_t LEVEL_TITLE_ROOM = 12;

    // --- button handlers -----------------------------------------------------------------------
    void PauseButton();
    void ResumeButton();
    // The speed button passes its own image, which takes the picture of the new speed.
    void SpeedButton(Image* buttonImage);
    void RestartButtonOnPause();
    void RestartButtonAfterGameOver();
    void MainMenuButton();
    void NextLevelButton();
    void NextTrackButton();
    void PreviousTrackButton();
    void BuyTowerButton();
    // The buy-tower panel's kind buttons pass their TowerTypes value.
    void SelectBuyTowerButton(int32_t type);
    void CancelBuildButton();
    void DeselectCurrentTowerButton();
    void UpgradeButton();
    // First press arms, second press sells.
    void SellButton();

    // --- IDragButtonsDelegate (the tower bar) ----------------------------------------------------
    void DragMovedTo(Vec2 position) override;
    void ButtonSelected(int32_t number) override;
    void ButtonDeselected(int32_t number) override;
    // A press on a greyed or locked tower button: a short notice says what it needs.
    void ButtonRefused(int32_t number) override;
    void ButtonCancelled(int32_t number) override;
    // A tap on a tower button: a short notice says to drag it.
    void ButtonTapped(int32_t number) override;
    // A press on the greyed upgrade button: short of gold, or at this level's limit.
    void UpgradeRefused();

    // --- state, for the session's reports and tests ----------------------------------------------
    IInterfaceControllerDelegate* GetDelegate() const { return _delegate.Get(); }
    bool IsGameOver() const { return _gameOver; }
    int32_t GetCurrentGold() const { return _currentGold; }
    Vec2 GetScreenSize() const { return _screenSize; }
    int32_t GetUpgradePrice() const { return _upgradePrice; }
    bool IsSellButtonArmed() const { return _sellButtonClicked; }
    // Tower buttons whose interactable state follows the gold, with the price each needs.
    const std::vector<std::pair<Ref<GameButton>, int32_t>>& GetButtonPrices() const {
        return _buttonPricesDictionary;
    }
    GameButton* GetTowerButton(int32_t kind) const;  // 1..4, or nullptr
    bool HasStartGameHint() const;
    Color GetButtonDefaultColor() const { return _buttonDefaultColor; }
    Color GetButtonSelectedColor() const { return _buttonSelectedColor; }
    Color GetButtonRedColor() const { return _buttonRedColor; }
    const Layout& GetLayout() const { return _layout; }

    static constexpr float TOWERS_PANEL_SIDE_MARGIN = 3.2f;
    static constexpr float TOWERS_PANEL_TOP_MARGIN = 2.35f;
    static constexpr float TOWERS_PANEL_DROP = 2.65f;
    static constexpr float SELECTED_PANEL_EDGE = 2.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void UpdatePricesDictionary();
    void RefreshButtonsForGold();
    void StartPopup();
    void RecordFrame();
    void ShowTutorialHand();
    void UpdateScreenSize();
    // The desktop's keys for the pause and the speed.
    void HandleShortcutKeys(const Input& input);
    // 1-4: the kind the next click on a plot builds, with the refusals of a press on its button.
    void PickTower(int32_t number);
    // Lets the picked kind go, nothing built; false when none was picked.
    bool CancelPickedTower();
    bool IsTowerKindLocked(int32_t number) const;
    static void SetActive(const Ref<GameObject>& object, bool active);
    static void SetVisible(const Ref<Animator>& animator, bool visible);
    int32_t Level() const;

    Layout _layout;
    InterfaceRef<IInterfaceControllerDelegate> _delegate;
    // Replaced whole, never edited; in tower-kind order.
    std::vector<std::pair<Ref<GameButton>, int32_t>> _buttonPricesDictionary;
    int32_t _upgradePrice = 0;
    TowerTypes _selectedKind = TowerTypes::None;
    bool _sellButtonClicked = false;
    int32_t _currentGold = 0;
    Vec2 _screenSize{};
    bool _gameOver = false;
    bool _frameRecorded = false;  // the still behind the result screens is taken once
    Color _buttonDefaultColor = Color::White();
    Color _buttonSelectedColor{0.66f, 0.92f, 0.93f, 1.0f};
    int32_t _pickedTower = 0;  // the kind a key picked, 0 for none
    Color _buttonRedColor{1.0f, 0.58f, 0.58f, 1.0f};
};

}  // namespace pellora
