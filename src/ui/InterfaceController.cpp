#include "ui/InterfaceController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "audio/MusicPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/GlowEffect.h"
#include "platform/services/FrameCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "towers/TowerPrices.h"
#include "ui/DragButton.h"
#include "ui/GameButton.h"
#include "ui/LooseGameScreenController.h"
#include "ui/NewWavePanelController.h"
#include "ui/NextWavePreview.h"
#include "ui/NoticeLine.h"
#include "ui/ScaleInElementsAnimator.h"
#include "ui/SelectedTowerPanel.h"
#include "ui/SettingsPanelController.h"
#include "ui/TutorialCanvasController.h"
#include "ui/UiText.h"
#include "ui/WinGameScreenController.h"
#include "vocabulary/GameSession.h"
#include "vocabulary/Worlds.h"

namespace pellora {

namespace {

constexpr int32_t SURVIVAL_BASE = 1000;

void Write(const Ref<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->text = std::move(text);
}

void SetVisible(const Ref<Animator>& animator, bool visible) {
    if (Animator* a = animator.Get()) a->SetBool("visible", visible);
}

bool IsActive(const Ref<GameObject>& object) {
    GameObject* o = object.Get();
    return o && o->activeSelf();
}

}  // namespace

void InterfaceController::SetLayout(Layout layout) { _layout = std::move(layout); }

void InterfaceController::SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

int32_t InterfaceController::Level() const { return scene().Module<GameSession>().selectedLevel; }

void InterfaceController::SetDelegate(IInterfaceControllerDelegate* newDelegate) { _delegate = newDelegate; }

// --- the frame ---------------------------------------------------------------------------------

void InterfaceController::Start() {
    _buttonDefaultColor = Color::White();
    _buttonSelectedColor = Color{0.66f, 0.92f, 0.93f, 1.0f};
    _buttonRedColor = Color{1.0f, 0.58f, 0.58f, 1.0f};
    _gameOver = false;
    UpdateScreenSize();
    if (SelectedTowerPanel* panel = _layout.currentTowerPanel.Get())
        if (GameObject* upgrade = panel->GetLayout().upgradeTowerButton.Get())
            if (auto* button = upgrade->GetComponent<Button>())
                button->onRefusedClick.AddListener(this, [this] { UpgradeRefused(); });

    ShowLevelTitle();
}

void InterfaceController::ShowLevelTitle() {
    const int32_t level = Level();
    const GameSession& session = scene().Module<GameSession>();
    auto title = [this](std::string text) {
        if (Text* t = _layout.levelNumberText.Get())
            t->fontSize =
                LEVEL_TITLE_SIZE *
                std::min(1.0f, static_cast<float>(LEVEL_TITLE_ROOM) /
                                   static_cast<float>(std::max<size_t>(1, UiText::CharacterCount(text))));
        Write(_layout.levelNumberText, std::move(text));
    };
    if (session.playTest) {
        // The editor's level under its own name; its way out leads back to the editor.
        title(session.playTestName.empty() ? UiText::Localised("custom_level") : session.playTestName);
        for (const Ref<Text>& caption : _layout.menuButtonCaptions)
            Write(caption, UiText::Localised("back_to_editor"));
        SetActive(_layout.nextLevelButton, false);
    } else if (level >= SURVIVAL_BASE)
        title(UiText::Localised("survival") + " " + std::to_string(level - SURVIVAL_BASE));
    else
        title(UiText::Localised("level") + " " + std::to_string(level));
    // A level file played on its own (the editor's play-test) has no name of its own.
    Write(_layout.levelNameText, session.playTest
                                     ? std::string()
                                     : UiText::LocalisedIfAny(Worlds::LevelNameKey(level)).value_or(""));
}

void InterfaceController::UpdateScreenSize() {
    // Taken again whenever it is used: the camera's size is set up at start-up by another
    // component, and a window turned between portrait and landscape changes the width.
    if (Camera* camera = Camera::main(scene())) {
        const float s = camera->orthographicSize;
        _screenSize = {
            2.0f * s / static_cast<float>(camera->pixelHeight()) * static_cast<float>(camera->pixelWidth()),
            2.0f * s};
    }
}

void InterfaceController::Update() {
    Input& input = scene().Module<Input>();
    // An Escape on the settings page closes the page, back to the pause panel, and no more.
    const SettingsPanelController* settings = _layout.settingsPanel.Get();
    // A card over the level takes Escape: it closes once it invites the press, and until then
    // Escape does nothing; no page opens behind it.
    bool cardTakesEscape = false;
    if (input.GetKeyDown("Escape"))
        for (TutorialCanvasController* card : scene().FindObjectsOfType<TutorialCanvasController>()) {
            card->Close();
            cardTakesEscape = true;
        }
    if (!_gameOver && !cardTakesEscape && input.GetKeyDown("Escape") &&
        !(settings && settings->EscapeTaken())) {
        // Escape goes back one step: a drag is called off, an open tower panel closes, and only
        // then does the game pause.
        SelectedTowerPanel* panel = _layout.currentTowerPanel.Get();
        if (CancelPickedTower() || DragButton::CancelActiveDrags(scene())) {
            // nothing more
        } else if (IsActive(_layout.pausePanel)) {
            ResumeButton();
        } else if (panel && panel->gameObject().activeSelf()) {
            DeselectCurrentTowerButton();
        } else {
            PauseButton();
        }
    }
    if (!_gameOver && !cardTakesEscape) HandleShortcutKeys(input);
    // A picked kind lasts one click: the grid took the drop as the button went up, and a click
    // anywhere else (or the other mouse button) lets the pick go with nothing built.
    if (_pickedTower != 0 && (input.GetMouseButtonUp(0) || input.GetMouseButtonDown(1))) CancelPickedTower();
    // Development key: shows the campaign win screen of level 20 with three stars, once a press.
    if (scene().Module<GameSession>().developerMode && input.GetKeyDown("J")) ShowWinScreen(3, 20, 0);
}

void InterfaceController::HandleShortcutKeys(const Input& input) {
    // The settings page over the pause panel keeps its own keys.
    if (const SettingsPanelController* settings = _layout.settingsPanel.Get();
        settings && settings->gameObject().activeInHierarchy())
        return;
    // Space or P pauses and resumes; F switches the speed, as the buttons do (not while paused:
    // the pause panel hides the speed button).
    if (input.GetKeyDown("Space") || input.GetKeyDown("P")) {
        if (IsActive(_layout.pausePanel))
            ResumeButton();
        else
            PauseButton();
        return;
    }
    // 1-4 pick the bar's tower kinds, to be built by the next click on a plot.
    if (!IsActive(_layout.pausePanel))
        for (int32_t number = 1; number <= static_cast<int32_t>(_layout.towerButtons.size()); ++number)
            if (input.GetKeyDown(std::to_string(number))) {
                PickTower(number);
                return;
            }
    if (input.GetKeyDown("F") && !IsActive(_layout.pausePanel)) {
        Animator* speed = _layout.speedButtonAnimator.Get();
        SpeedButton(speed ? speed->gameObject().GetComponent<Image>() : nullptr);
    }
}

void InterfaceController::PickTower(int32_t number) {
    // A tower held on its button is that drag's; a second key picks another kind instead.
    for (DragButton* drag : scene().FindObjectsOfType<DragButton>())
        if (drag->IsDragActive()) return;
    CancelPickedTower();
    const GameButton* button = GetTowerButton(number);
    if (!button) return;
    if (IsTowerKindLocked(number) || !button->IsInteractable()) {
        ButtonRefused(number);
        return;
    }
    _pickedTower = number;
    ButtonSelected(number);
    if (auto* d = _delegate.Get()) d->TowerPicked(number);
}

bool InterfaceController::CancelPickedTower() {
    if (_pickedTower == 0) return false;
    const int32_t number = std::exchange(_pickedTower, 0);
    ButtonCancelled(number);
    return true;
}

// --- pause, speed, music, leaving ---------------------------------------------------------------

void InterfaceController::PauseButton() {
    SetActive(_layout.pausePanel, true);
    if (auto* d = _delegate.Get()) d->PauseGame(true);
    for (const auto& o : _layout.objectsToHideWhilePause) SetActive(o, false);
    for (const auto& o : _layout.objectsToHideWhilePauseAndDontShowBack) SetActive(o, false);
    SetActive(_layout.startGameHint, false);
}

void InterfaceController::ResumeButton() {
    SetActive(_layout.pausePanel, false);
    if (auto* d = _delegate.Get()) d->PauseGame(false);
    for (const auto& o : _layout.objectsToHideWhilePause) SetActive(o, true);
    if (GlowEffect* glow = _layout.glowEffect.Get()) glow->SetOn(true);
    if (Image* image = _layout.popupBackgroundGeneratedImage.Get()) image->gameObject().SetActive(false);
    // The hint stays hidden after a pause until the session shows it again.
    SetActive(_layout.startGameHint, false);
}

void InterfaceController::SpeedButton(Image* buttonImage) {
    IInterfaceControllerDelegate* d = _delegate.Get();
    if (!d) return;
    const int32_t level = d->ChangeSpeed();
    const auto& sprites = _layout.speedButtonsSprites;
    if (buttonImage && level >= 1 && level <= static_cast<int32_t>(sprites.size())) {
        const ButtonSprite& sprite = sprites[static_cast<size_t>(level - 1)];
        buttonImage->sprite = sprite.name;
        if (RectTransform* rect = buttonImage->rectTransform(); rect && sprite.size.y > 0.0f) {
            const float height = rect->sizeDelta.y;
            rect->sizeDelta = sprite.size * (height / sprite.size.y);
        }
    }
    if (Animator* a = _layout.speedButtonAnimator.Get()) a->SetBool("active", level > 1);
    // The speed the game now runs at, on the button.
    if (Text* label = buttonImage ? buttonImage->gameObject().GetComponentInChildren<Text>() : nullptr)
        label->text = SpeedText(level);
}

std::string InterfaceController::SpeedText(int32_t speedLevel) {
    return "\u00d7" + std::to_string((std::max(speedLevel, 1) - 1) * 3 + 1);
}

void InterfaceController::RestartButtonOnPause() {
    if (auto* d = _delegate.Get()) d->RestartClickedOnPause();
}

void InterfaceController::RestartButtonAfterGameOver() {
    if (auto* d = _delegate.Get()) d->RestartClickedAfterGameOver();
}

void InterfaceController::MainMenuButton() {
    if (auto* d = _delegate.Get()) d->MainMenuClicked();
}

void InterfaceController::NextLevelButton() {
    if (auto* d = _delegate.Get()) d->NextLevelClicked();
}

namespace {

MusicPlayer* FindMusicPlayer(Scene& scene) {
    GameObject* object = scene.Find(MusicPlayer::OBJECT_NAME);
    return object ? object->GetComponent<MusicPlayer>() : nullptr;
}

}  // namespace

void InterfaceController::NextTrackButton() {
    if (MusicPlayer* player = FindMusicPlayer(scene())) player->PlayNext();
}

void InterfaceController::PreviousTrackButton() {
    if (MusicPlayer* player = FindMusicPlayer(scene())) player->PlayPrevious();
}

// --- HUD values ----------------------------------------------------------------------------------

void InterfaceController::SetGold(int32_t gold) {
    Write(_layout.goldText, std::to_string(gold));
    _currentGold = gold;
    RefreshButtonsForGold();
}

void InterfaceController::RefreshButtonsForGold() {
    for (auto& [button, price] : _buttonPricesDictionary)
        if (GameButton* b = button.Get()) b->SetInteractable(price <= _currentGold);
    SelectedTowerPanel* panel = _layout.currentTowerPanel.Get();
    if (_upgradePrice > 0 && panel && panel->gameObject().activeSelf())
        panel->SetUpgradeEnabled(_currentGold >= _upgradePrice);
}

void InterfaceController::SetLives(int32_t lives) {
    // The last enemies through can take more lives than are left; nobody has fewer than none.
    Write(_layout.livesText, std::to_string(std::max(lives, 0)));
}

void InterfaceController::SetWave(const WaveAnnouncement& wave) {
    const int32_t waveNumber = wave.waveNumber;
    if (waveNumber == 0) {
        if (ScaleInElementsAnimator* stars = _layout.starsPanelForEndlessMode.Get())
            scene().Destroy(&stars->gameObject());
        _layout.starsPanelForEndlessMode.Reset();
    }
    if (wave.isEndlessMode)
        Write(_layout.wavesText, std::to_string(waveNumber));
    else
        Write(_layout.wavesText, std::to_string(waveNumber) + " / " + std::to_string(wave.maxWaveNumber));
    if (NewWavePanelController* panel = _layout.newWavePanelController.Get()) panel->SetEnemies(wave);
}

void InterfaceController::SetWaveCounts(int32_t count, EnemyType nextType, int32_t nextCount) {
    if (NewWavePanelController* panel = _layout.newWavePanelController.Get()) panel->SetEnemiesCount(count);
    if (NextWavePreview* preview = _layout.nextWavePreview.Get()) preview->Show(nextType, nextCount);
}

void InterfaceController::SetWaveWarnings(WaveWarning current, WaveWarning next) {
    if (NewWavePanelController* panel = _layout.newWavePanelController.Get())
        panel->SetWarning(WarningText(current, false));
    if (NextWavePreview* preview = _layout.nextWavePreview.Get())
        preview->SetWarning(WarningText(next, true));
}

void InterfaceController::ShowRefusal(std::string text) {
    NoticeLine::Show(scene(), std::move(text), {NoticeLine::SHORT_SECONDS, _layout.noticeBottom});
}

void InterfaceController::ShowRefusedDrop() { ShowRefusal(UiText::Localised("toast_build_on_plot")); }

void InterfaceController::ShowPlotTaken() { ShowRefusal(UiText::Localised("toast_plot_taken")); }

// --- hints -----------------------------------------------------------------------------------------

bool InterfaceController::HasStartGameHint() const { return static_cast<bool>(_layout.startGameHint); }

void InterfaceController::ShowTutorialHand() {
    GameObject* node = _layout.tutorialNode.Get();
    if (!node || scene().Module<GameSession>().playTest) return;
    node->SetActive(true);
    if (GameObject* hand = UiText::FindInChildren(*node, "TutorialHandRight")) hand->SetActive(true);
}

void InterfaceController::ShowHintAboutStartGame() {
    SetActive(_layout.startGameHint, true);
    if (Level() == 1) ShowTutorialHand();
}

void InterfaceController::HideHintAboutStartGame() {
    SetActive(_layout.startGameHint, false);
    const int32_t level = Level();
    if (level == 1 || level == 5) SetActive(_layout.tutorialNode, false);
}

void InterfaceController::RemoveHintAboutStartGame() {
    if (GameObject* hint = _layout.startGameHint.Get()) scene().Destroy(hint);
    if (GameObject* node = _layout.tutorialNode.Get()) scene().Destroy(node);
    _layout.startGameHint.Reset();
    _layout.tutorialNode.Reset();
}

void InterfaceController::ShowHintNumber(int32_t number) {
    GameObject* hint = _layout.startGameHint.Get();
    if (!hint) return;
    hint->SetActive(true);
    if (Level() == 1) ShowTutorialHand();
    // Text "HintText" belongs to number 0, "HintText<n>" to the numbers 1 to 5.
    static const char* const NAMES[] = {"HintText",  "HintText1", "HintText2",
                                        "HintText3", "HintText4", "HintText5"};
    if (number < 0 || number > 5) return;
    const Input& input = scene().Module<Input>();
    for (int32_t i = 0; i <= 5; ++i) {
        GameObject* text = UiText::FindInChildren(*hint, NAMES[i]);
        if (!text) continue;
        text->SetActive(i == number);
        // The hints that name a press say "Click" under a mouse, "Tap" under a finger and
        // "Press A" with a gamepad.
        if (Text* label = text->GetComponent<Text>(); label && (i == 3 || i == 5))
            label->text = UiText::LocalisedForDevice("hint_" + std::to_string(i), input);
    }
}

// --- dragging a tower button -------------------------------------------------------------------------

bool InterfaceController::IsTowerKindLocked(int32_t number) const {
    GameButton* button = GetTowerButton(number);
    return button && !button->IsEnabled();
}

void InterfaceController::ButtonSelected(int32_t number) {
    // A locked kind's button may follow the gold once the prices were rebuilt for every button;
    // it still must not start building a kind this level has not opened.
    if (IsTowerKindLocked(number)) return;
    IInterfaceControllerDelegate* d = _delegate.Get();
    // Buying from the bar while a tower's panel is open: the panel gives way to the new tower.
    if (SelectedTowerPanel* panel = _layout.currentTowerPanel.Get();
        d && panel && panel->gameObject().activeSelf())
        d->DeselectTower();
    if (d && _pickedTower == 0) d->TowerDragStarted(number);
    SetVisible(_layout.bottomPanelAnimator, false);
    SetVisible(_layout.cancelActionPanelAnimator, true);
    if (HasStartGameHint()) HideHintAboutStartGame();
}

void InterfaceController::ButtonDeselected(int32_t number) {
    if (IsTowerKindLocked(number)) return;
    SetVisible(_layout.bottomPanelAnimator, true);
    SetVisible(_layout.cancelActionPanelAnimator, false);
    if (HasStartGameHint()) ShowHintAboutStartGame();
}

void InterfaceController::ButtonRefused(int32_t number) {
    const auto kind = static_cast<TowerTypes>(number);
    if (IsTowerKindLocked(number)) {
        ShowRefusal(UiText::Format(UiText::Localised("toast_tower_locked"), {UiText::TowerKindName(kind)}));
        return;
    }
    const int32_t price = scene().SceneModule<TowerPrices>().GetPrice(kind, 1);
    ShowRefusal(UiText::Format(UiText::Localised("toast_no_gold_tower"),
                               {UiText::TowerKindName(kind), std::to_string(price)}));
}

void InterfaceController::ButtonCancelled(int32_t number) {
    if (IsTowerKindLocked(number)) return;
    if (auto* d = _delegate.Get()) d->TowerDragCancelled(number);
    ButtonDeselected(number);
}

void InterfaceController::ButtonTapped(int32_t number) {
    if (IsTowerKindLocked(number)) return;
    ShowRefusal(UiText::Format(UiText::Localised("toast_drag_tower"),
                               {UiText::TowerKindName(static_cast<TowerTypes>(number))}));
}

void InterfaceController::UpgradeRefused() {
    if (_upgradePrice < 0) {
        ShowRefusal(UiText::Localised("toast_upgrade_limit"));
    } else if (_upgradePrice == 0) {
        ShowRefusal(UiText::Localised("toast_upgrade_max"));
    } else if (_currentGold < _upgradePrice) {
        ShowRefusal(
            UiText::Format(UiText::Localised("toast_no_gold_upgrade"), {std::to_string(_upgradePrice)}));
    }
}

void InterfaceController::DragMovedTo(Vec2 /*position*/) {}

// --- result screens ---------------------------------------------------------------------------------------

void InterfaceController::StartPopup() {
    for (const auto& o : _layout.objectsToHideWhilePopup) SetActive(o, false);
    _gameOver = true;
    if (auto* d = _delegate.Get()) d->DeselectTower();
    RecordFrame();
}

void InterfaceController::RecordFrame() {
    // Once per result screen: a second screen over the first would capture the first one's
    // picture and darken it again.
    if (_frameRecorded) return;
    _frameRecorded = true;
    // After the frame is drawn, so the picture is the last frame of play without the screen on it.
    Ref<InterfaceController> self = this;
    scene().CallAfterFrame([self] {
        InterfaceController* ui = self.Get();
        if (!ui) return;
        const CapturedFrame& frame = ui->scene().Module<FrameCapture>().CaptureLastFrame();
        if (Image* image = ui->_layout.popupBackgroundGeneratedImage.Get(); image && !frame.empty()) {
            image->sprite = frame.spriteName;
            image->gameObject().SetActive(true);
        }
        if (GlowEffect* glow = ui->_layout.glowEffect.Get()) glow->SetOn(false);
    });
}

void InterfaceController::SetResultFigures(const ResultFigures& figures) {
    for (const Ref<WinGameScreenController>& screen : {_layout.winGameScreen, _layout.winGameScreenSurvival})
        if (WinGameScreenController* s = screen.Get()) s->SetFigures(figures);
    if (GameObject* screen = _layout.looseGameScreen.Get())
        if (auto* controller = screen->GetComponent<LooseGameScreenController>())
            controller->SetFigures(figures);
}

void InterfaceController::SetSurvivalRecord(int32_t waves, bool isNew) {
    if (WinGameScreenController* screen = _layout.winGameScreenSurvival.Get())
        screen->SetRecord(waves, isNew);
}

void InterfaceController::ShowWinScreen(int32_t stars, int32_t level, int32_t waveNumber) {
    StartPopup();
    const bool survival = level >= SURVIVAL_BASE;
    WinGameScreenController* screen =
        survival ? _layout.winGameScreenSurvival.Get() : _layout.winGameScreen.Get();
    if (!screen) {
        Log::Warning("the interface has no win screen to show");
        return;
    }
    screen->gameObject().SetActive(true);
    screen->Setup(stars, survival ? level - SURVIVAL_BASE : level, waveNumber);
}

void InterfaceController::ShowLooseScreen(int32_t level, int32_t waveNumber) {
    StartPopup();
    GameObject* screen = _layout.looseGameScreen.Get();
    if (!screen) {
        Log::Warning("the interface has no loss screen to show");
        return;
    }
    screen->SetActive(true);
    if (auto* controller = screen->GetComponent<LooseGameScreenController>())
        controller->Setup(level, waveNumber);
}

// --- the tower block
// ----------------------------------------------------------------------------------------

GameButton* InterfaceController::GetTowerButton(int32_t kind) const {
    if (kind < 1 || kind > static_cast<int32_t>(_layout.towerButtons.size())) return nullptr;
    GameObject* o = _layout.towerButtons[static_cast<size_t>(kind - 1)].Get();
    return o ? o->GetComponent<GameButton>() : nullptr;
}

void InterfaceController::SetTowerOpened(int32_t number) {
    std::vector<std::pair<Ref<GameButton>, int32_t>> prices;
    for (size_t i = 0; i < _layout.towerButtons.size(); ++i) {
        GameObject* o = _layout.towerButtons[i].Get();
        if (!o) continue;
        const auto kind = static_cast<int32_t>(i + 1);
        GameButton* button = o->GetComponent<GameButton>();
        if (button) button->SetEnabled(kind <= number);
        if (button && kind <= number) {
            const int32_t price =
                scene().SceneModule<TowerPrices>().GetPrice(static_cast<TowerTypes>(kind), 1);
            button->SetPrice(price);
            prices.emplace_back(button, price);
        }
        if (auto* drag = o->GetComponent<DragButton>()) drag->SetDelegate(this);
    }
    _buttonPricesDictionary = std::move(prices);
}

void InterfaceController::UpdateUpgradeTowerPrice(int32_t price) {
    if (GameButton* upgrade = GetTowerButton(static_cast<int32_t>(TowerTypes::Upgrade)))
        upgrade->SetPrice(price);
    UpdatePricesDictionary();
}

void InterfaceController::UpdatePricesDictionary() {
    std::vector<std::pair<Ref<GameButton>, int32_t>> prices;
    for (size_t i = 0; i < _layout.towerButtons.size(); ++i)
        if (GameButton* button = GetTowerButton(static_cast<int32_t>(i + 1)))
            prices.emplace_back(
                button, scene().SceneModule<TowerPrices>().GetPrice(static_cast<TowerTypes>(i + 1), 1));
    _buttonPricesDictionary = std::move(prices);
}

void InterfaceController::ShowTowersPanel(bool show) { SetActive(_layout.buyTowerPanel, show); }

void InterfaceController::ShowTowersPanel(Vec2 position) {
    HighlightTowerButton(0);
    UpdateScreenSize();
    const float halfW = _screenSize.x / 2.0f;
    const float halfH = _screenSize.y / 2.0f;
    const float x =
        std::min(std::max(TOWERS_PANEL_SIDE_MARGIN - halfW, position.x), halfW - TOWERS_PANEL_SIDE_MARGIN);
    const float y =
        position.y > halfH - TOWERS_PANEL_TOP_MARGIN ? position.y - TOWERS_PANEL_DROP : position.y;
    if (GameObject* panel = _layout.buyTowerPanel.Get()) {
        panel->transform().SetPosition({x, y, 0.0f});
        panel->SetActive(true);
    }
}

void InterfaceController::HighlightTowerButton(int32_t buttonNumber) {
    if (buttonNumber < 1 || buttonNumber > static_cast<int32_t>(_layout.towerButtons.size())) return;
    GameObject* o = _layout.towerButtons[static_cast<size_t>(buttonNumber - 1)].Get();
    if (Image* image = o ? o->GetComponent<Image>() : nullptr) image->color = _buttonSelectedColor;
}

void InterfaceController::ShowCurrentTowerPanel(const TowerPanelFigures& figures, Vec2 position) {
    SelectedTowerPanel* panel = _layout.currentTowerPanel.Get();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    if (!_layout.buyPanelIsTowerBar) ShowTowersPanel(false);
    SetSellButtonActive(false);
    panel->SetSellPrice(figures.sellPrice);
    if (_selectedKind == TowerTypes::Upgrade)
        panel->SetUpgradeTowerParameters(UPGRADE_TOWER_LEVELS_GIVEN);
    else
        panel->SetTowerParameters(figures.damage, figures.attackDelay, figures.slowRatio);
    // Only kinds with a price for a next level can be upgraded at all; not knowing the kind, the
    // button stays for the prices to decide.
    panel->SetUpgradeAvailable(_selectedKind == TowerTypes::None ||
                               scene().SceneModule<TowerPrices>().GetPrice(_selectedKind, 2) > 0);
    if (!panel->InWorldSpace) {
        panel->ShowBeside({position.x, position.y, 0.0f});
    } else {
        panel->transform().SetPosition({position.x, position.y, 0.0f});
        Camera* camera = Camera::main(scene());
        const float s = camera ? camera->orthographicSize : 0.0f;
        if (position.y > s - SELECTED_PANEL_EDGE)
            panel->SetBottomView();
        else if (position.y < SELECTED_PANEL_EDGE - s)
            panel->SetTopView();
        else
            panel->SetDefaultView();
    }
}

void InterfaceController::ShowCurrentTowerPanelWithUpgradePrice(const TowerPanelFigures& figures,
                                                                Vec2 position) {
    SelectedTowerPanel* panel = _layout.currentTowerPanel.Get();
    ShowCurrentTowerPanel(figures, position);
    const int32_t upgradePrice = figures.upgradePrice;
    _upgradePrice = upgradePrice;
    if (!panel) return;
    if (upgradePrice < 0) {
        panel->SetUpgradeLocked();
    } else {
        panel->SetUpgradePrice(upgradePrice);
        panel->SetUpgradeEnabled(upgradePrice != 0 && _currentGold >= upgradePrice);
    }
}

void InterfaceController::ShowCurrentTowerPanelWithUpgradePrice(const TowerPanelFigures& figures) {
    SelectedTowerPanel* panel = _layout.currentTowerPanel.Get();
    Vec2 where{};
    if (panel)
        where =
            panel->InWorldSpace ? panel->transform().position().xy() : panel->GetTowerWorldPosition().xy();
    ShowCurrentTowerPanelWithUpgradePrice(figures, where);
}

void InterfaceController::ShowSelectedTowerNote(std::string text) {
    if (SelectedTowerPanel* panel = _layout.currentTowerPanel.Get()) panel->SetNote(std::move(text));
}

void InterfaceController::HideCurrentTowerPanel() {
    if (SelectedTowerPanel* panel = _layout.currentTowerPanel.Get()) panel->gameObject().SetActive(false);
    _sellButtonClicked = false;
}

void InterfaceController::SetSellButtonActive(bool active) {
    _sellButtonClicked = active;
    if (SelectedTowerPanel* panel = _layout.currentTowerPanel.Get()) {
        panel->HighlightSellButton(active ? _buttonRedColor : _buttonDefaultColor);
        panel->SetSellArmed(active);
    }
}

// --- tower handlers
// ----------------------------------------------------------------------------------------------

void InterfaceController::BuyTowerButton() {
    if (auto* d = _delegate.Get()) d->BuySelectedTower();
}

void InterfaceController::SelectBuyTowerButton(int32_t type) {
    IInterfaceControllerDelegate* d = _delegate.Get();
    if (d && d->PreviewTower(type)) CancelBuildButton();
}

void InterfaceController::CancelBuildButton() {
    if (auto* d = _delegate.Get()) d->DeselectTower();
}

void InterfaceController::DeselectCurrentTowerButton() {
    if (auto* d = _delegate.Get()) d->DeselectTower();
}

void InterfaceController::UpgradeButton() {
    if (auto* d = _delegate.Get()) d->UpgradeTower();
    SetSellButtonActive(false);
}

void InterfaceController::SellButton() {
    if (_sellButtonClicked) {
        if (auto* d = _delegate.Get()) d->SellTower();
    } else {
        SetSellButtonActive(true);
    }
}

}  // namespace pellora
