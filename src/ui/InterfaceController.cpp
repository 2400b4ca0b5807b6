#include "ui/InterfaceController.h"

// The interface's frame, the pause panel, the speed and music buttons, the readouts and the hints.
// The tower bar and the selected-tower panel are in InterfaceTowerBlock.cpp, the result screens
// in InterfaceResultScreens.cpp.

#include <algorithm>
#include <string>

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
#include "ui/SpecialAbilitiesController.h"
#include "ui/TutorialCanvasController.h"
#include "ui/UiText.h"
#include "ui/WinGameScreenController.h"
#include "vocabulary/GameSession.h"
#include "vocabulary/Worlds.h"

namespace pellora {

namespace {

// Level numbers from here up are survival levels and are shown without the base: 1003 reads as
// survival 3.
constexpr int32_t SURVIVAL_BASE = 1000;

void Write(const Ref<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->text = std::move(text);
}

// An absent object counts as not active, so a layout without a pause panel goes on to the next
// case for Escape.
bool IsActive(const Ref<GameObject>& object) {
    GameObject* o = object.Get();
    return o && o->activeSelf();
}

}  // namespace

void InterfaceController::SetLayout(Layout layout) { _layout = std::move(layout); }

void InterfaceController::SetVisible(const Ref<Animator>& animator, bool visible) {
    if (Animator* a = animator.Get()) a->SetBool("visible", visible);
}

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
        // orthographicSize is half the visible height, so the height is 2 * s and the width
        // follows from the pixel aspect: s = 5 at 1920 by 1080 gives 10 high and about 17.8 wide.
        // Without a camera the last size is kept.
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
        SpecialAbilitiesController* abilities = scene().FindObjectOfType<SpecialAbilitiesController>();
        if (CancelPickedTower() || (abilities && abilities->CancelPickedLightning()) ||
            DragButton::CancelActiveDrags(scene())) {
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
    // L picks the lightning, cast by the next click on the field.
    if (input.GetKeyDown("L") && !IsActive(_layout.pausePanel)) {
        for (DragButton* drag : scene().FindObjectsOfType<DragButton>())
            if (drag->IsDragActive()) return;
        CancelPickedTower();
        if (auto* abilities = scene().FindObjectOfType<SpecialAbilitiesController>())
            abilities->PickLightning();
        return;
    }
    if (input.GetKeyDown("F") && !IsActive(_layout.pausePanel)) {
        Animator* speed = _layout.speedButtonAnimator.Get();
        SpeedButton(speed ? speed->gameObject().GetComponent<Image>() : nullptr);
    }
}

// --- pause, speed, music, leaving ---------------------------------------------------------------

void InterfaceController::PauseButton() {
    SetActive(_layout.pausePanel, true);
    if (auto* d = _delegate.Get()) d->PauseGame(true);
    for (const auto& o : _layout.objectsToHideWhilePause) SetActive(o, false);
    // ResumeButton does not bring this second list back, while the first list is shown again.
    for (const auto& o : _layout.objectsToHideWhilePauseAndDontShowBack) SetActive(o, false);
    SetActive(_layout.startGameHint, false);
}

void InterfaceController::ResumeButton() {
    SetActive(_layout.pausePanel, false);
    if (auto* d = _delegate.Get()) d->PauseGame(false);
    // Everything in this list is shown, whatever its state was before the pause. Something that
    // play itself hides at times belongs in the other list.
    for (const auto& o : _layout.objectsToHideWhilePause) SetActive(o, true);
    // RecordFrame is where the glow goes off and the captured picture appears; resuming puts both
    // back as they are during play.
    if (GlowEffect* glow = _layout.glowEffect.Get()) glow->SetOn(true);
    if (Image* image = _layout.popupBackgroundGeneratedImage.Get()) image->gameObject().SetActive(false);
    // The hint stays hidden after a pause until the session shows it again.
    SetActive(_layout.startGameHint, false);
}

void InterfaceController::SpeedButton(Image* buttonImage) {
    IInterfaceControllerDelegate* d = _delegate.Get();
    if (!d) return;
    // The session picks the new level, and the sprite, the animator and the label then follow it.
    // Levels count from 1, so level 1 uses the first sprite; a level beyond the list leaves the
    // sprite unchanged.
    const int32_t level = d->ChangeSpeed();
    const auto& sprites = _layout.speedButtonsSprites;
    if (buttonImage && level >= 1 && level <= static_cast<int32_t>(sprites.size())) {
        const ButtonSprite& sprite = sprites[static_cast<size_t>(level - 1)];
        buttonImage->sprite = sprite.name;
        if (RectTransform* rect = buttonImage->rectTransform(); rect && sprite.size.y > 0.0f) {
            const float height = rect->sizeDelta.y;
            // The button keeps its height and its width follows the new sprite: a 120 by 60 sprite
            // on a button 30 high is scaled by 0.5 to 60 by 30. The test for a positive height
            // above keeps the division from dividing by zero.
            rect->sizeDelta = sprite.size * (height / sprite.size.y);
        }
    }
    if (Animator* a = _layout.speedButtonAnimator.Get()) a->SetBool("active", level > 1);
    // The speed the game now runs at, on the button.
    if (Text* label = buttonImage ? buttonImage->gameObject().GetComponentInChildren<Text>() : nullptr)
        label->text = SpeedText(level);
}

std::string InterfaceController::SpeedText(int32_t speedLevel) {
    // Level 1 gives 0 * 3 + 1 = 1 and level 2 gives 1 * 3 + 1 = 4, so the label reads ×1 or ×4.
    // Levels below 1 are treated as 1.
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

// The player is looked up by its object's name on each press and not kept; when the scene has
// none, the track buttons do nothing.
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
    // Must be stored before the refresh, which compares the prices with _currentGold.
    _currentGold = gold;
    RefreshButtonsForGold();
}

void InterfaceController::RefreshButtonsForGold() {
    // A price equal to the gold is still affordable: 100 gold lights a button priced 100 and 99
    // dims it. A button that is not in the list keeps its state.
    for (auto& [button, price] : _buttonPricesDictionary)
        if (GameButton* b = button.Get()) b->SetInteractable(price <= _currentGold);
    SelectedTowerPanel* panel = _layout.currentTowerPanel.Get();
    // Only a price above 0 is an amount to compare. 0 (no further level) and negative values
    // (locked) keep the state they were given when the panel was shown, and a hidden panel gets
    // its state when it is next shown with a price.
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
    // The notices of this class all pass through here, so they share one duration and one height
    // on the screen.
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
    // The node is hidden on level 5 as well, but ShowHintAboutStartGame brings it back only on
    // level 1.
    if (level == 1 || level == 5) SetActive(_layout.tutorialNode, false);
}

void InterfaceController::RemoveHintAboutStartGame() {
    if (GameObject* hint = _layout.startGameHint.Get()) scene().Destroy(hint);
    if (GameObject* node = _layout.tutorialNode.Get()) scene().Destroy(node);
    // With the reference cleared, HasStartGameHint is false, so the end of a drag no longer brings
    // the hint back and later calls to show or hide it do nothing.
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

}  // namespace pellora
