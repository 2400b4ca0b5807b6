/*
 * Runs the menu page: it fills in the counters, carries out button presses and hands over to the
 * level selection. Start also consumes requests left in GameSession, so the selection or the
 * settings can reopen at once; KeepSelectionOpenOnReload leaves such a request. Update quits on
 * Escape only when neither the selection nor the settings claim the key, which needs LateUpdate's
 * record of the last frame. Outside pages and sharing report back through ShowNotice, which, like
 * the survival lock message, hides itself by a named timer.
 */
#include "menu/MainMenuController.h"
#include "ui/SettingsPanelController.h"

#include <string>

#include "menu/SelectLevelController.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Localisation.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "vocabulary/AnalyticsHelper.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameData.h"
#include "vocabulary/GameSession.h"

namespace pellora {

namespace {
// Does nothing for an empty reference, so the scene may leave layout objects unset.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void MainMenuController::Start() {
    time().SetTimeScale(1.0f);
    SetupPage();
    // Only a stored 1 means sound on; any other value mutes.
    scene().Module<Audio>().SetMasterVolume(GameData::GetData(DataKey::SoundOn) == 1 ? 1.0f : 0.0f);

    // Without installed services the language counts as not Russian, which shows the Facebook
    // button.
    const bool russian =
        Services::IsInstalled() && Services::Current().GetApplication().SystemLanguage() == "ru";
    SetShown(_layout.vkButton, russian);
    SetShown(_layout.facebookButton, !russian);

    if (GameSession& session = scene().Module<GameSession>(); session.shouldOpenLevelSelect) {
        // Cleared as it is used, so the next start of the menu doesn't open the selection again.
        session.shouldOpenLevelSelect = false;
        // Only the two modes exist; anything else the way back left behind means the campaign.
        const int32_t page = session.levelSelectPage == SelectLevelController::SURVIVAL_MODE
                                 ? SelectLevelController::SURVIVAL_MODE
                                 : SelectLevelController::CAMPAIGN_MODE;
        OpenSelectLevelMenu(page);
    }
    if (Text* version = _layout.versionText.Get()) version->text = "v." + Application::Version();
    if (GameSession& session = scene().Module<GameSession>(); session.reopenSettings) {
        session.reopenSettings = false;
        if (SettingsPanelController* settings = _layout.settingsPanel.Get()) settings->Open();
    }
    // The selection may just have been opened above; recording it here keeps an Escape that closes
    // it in the first frame, before LateUpdate has run, from quitting.
    _selectionShownAtFrameEnd = SelectionShown();
}

bool MainMenuController::SelectionShown() const {
    SelectLevelController* selection = _layout.selectLevelPanel.Get();
    return selection && selection->gameObject().activeInHierarchy();
}

void MainMenuController::Update() {
    if (!scene().Module<Input>().GetKeyDown("Escape")) return;
    // Both checks are needed, as either Update may run first: before the selection closes itself
    // SelectionShown holds, afterwards only last frame's record does.
    if (SelectionShown() || _selectionShownAtFrameEnd) return;
    if (const SettingsPanelController* settings = _layout.settingsPanel.Get();
        settings && settings->EscapeTaken())
        return;
    if (Services::IsInstalled()) {
        Log::Debug("Quit from the main menu");
        Services::Current().GetApplication().Quit();
    }
}

// Update relies on this being taken after the frame's Update calls, so a selection closed by
// Escape counts as closed from the next frame on.
void MainMenuController::LateUpdate() { _selectionShownAtFrameEnd = SelectionShown(); }

void MainMenuController::SetupPage() {
    const int32_t total = GameData::GetData(DataKey::TotalStars);
    if (Text* stars = _layout.starsText.Get()) stars->text = std::to_string(total);
    // At 99 stars the locked button shows, at 100 the unlocked one. Both branches set both
    // objects, so it doesn't matter which the scene had active.
    if (total >= STARS_TO_OPEN_SURVIVAL) {
        SetShown(_layout.endlessModeButtonUnlocked, true);
        if (Text* skulls = _layout.skullsText.Get())
            skulls->text = std::to_string(GameData::GetData(DataKey::TotalSurvivalLevelWaves));
        SetShown(_layout.endlessModeButtonLocked, false);
    } else {
        SetShown(_layout.endlessModeButtonUnlocked, false);
        SetShown(_layout.endlessModeButtonLocked, true);
    }
}

void MainMenuController::OpenSelectLevelMenu(int32_t mode) {
    SetShown(_layout.errorPanel, false);
    CancelInvoke(DEACTIVATE_ERROR_PANEL);
    SetShown(_layout.mainMenuPanel, false);
    if (SelectLevelController* selection = _layout.selectLevelPanel.Get()) {
        // Set before the panel is activated, because the selection's OnEnable fills in its
        // counters for the mode.
        selection->Mode = mode;
        selection->gameObject().SetActive(true);
    }
}

void MainMenuController::StartButton() { OpenSelectLevelMenu(SelectLevelController::CAMPAIGN_MODE); }

void MainMenuController::SurvivalButton() { OpenSelectLevelMenu(SelectLevelController::SURVIVAL_MODE); }

void MainMenuController::KeepSelectionOpenOnReload() {
    SelectLevelController* selection = _layout.selectLevelPanel.Get();
    // A closed selection leaves the session as it is, so no reopening is requested.
    if (!selection || !selection->gameObject().activeInHierarchy()) return;
    GameSession& session = scene().Module<GameSession>();
    session.shouldOpenLevelSelect = true;
    session.levelSelectPage = selection->Mode;
}

void MainMenuController::SurvivalButtonLocked() {
    SetShown(_layout.errorPanel, true);
    // Pressing again restarts the wait: presses at 0 and 3 seconds hide the panel at 8, not at 5.
    CancelInvoke(DEACTIVATE_ERROR_PANEL);
    Invoke(std::string(DEACTIVATE_ERROR_PANEL), ERROR_PANEL_SECONDS, [this] { DeactivateErrorPanel(); });
}

void MainMenuController::DeactivateErrorPanel() { SetShown(_layout.errorPanel, false); }

std::string MainMenuController::ShareText() {
    return "Pellora 3. Android: " + std::string(Constants::GetCurrentPlatformAppLink()) + " and iOS: ";
}

void MainMenuController::OpenPage(std::string_view url) {
    Log::Info("Opening " + std::string(url));
    // The page opens outside the game, or not at all: either way the player hears of it.
    const bool opened = Services::IsInstalled() && Services::Current().GetApplication().OpenURL(url);
    if (!opened) Log::Warning("The page could not be opened: " + std::string(url));
    ShowNotice(opened ? "page_opening" : "page_not_opened");
}

void MainMenuController::ShowNotice(std::string_view key) {
    // Without services there is no text to look up, and the notice appears with an empty label.
    if (Text* label = _layout.shareNoticeText.Get())
        label->text = Services::IsInstalled() ? Services::Current().GetLocalisation().Get(std::string(key))
                                              : std::string();
    SetShown(_layout.shareNotice, true);
    // A newer notice gets its full three seconds instead of being hidden by the timer of the one
    // before.
    CancelInvoke(HIDE_SHARE_NOTICE);
    Invoke(std::string(HIDE_SHARE_NOTICE), SHARE_NOTICE_SECONDS, [this] { HideShareNotice(); });
}

void MainMenuController::ShareButton() {
    AnalyticsHelper::ShareClicked(GameData::GetData(DataKey::LevelFinished));
    // A phone's share sheet where there is one, else the clipboard for the player to paste where
    // they like; a notice says which, or that neither worked. A sheet the player closed says
    // nothing. The answer may come frames later, after this menu has gone.
    const std::string text = ShareText();
    Log::Info("Share \"" + std::string(SHARE_TITLE) + "\": " + text);
    // The callback holds a Ref rather than a bare this, so an answer that arrives after the menu
    // has gone finds null.
    scene().Module<Clipboard>().Share(text, [self = Ref<MainMenuController>(this)](
                                                IClipboardBackend::Shared outcome, const std::string& why) {
        MainMenuController* menu = self.Get();
        // Logged before the menu check, so a failure is recorded even when no menu is left to show
        // it.
        if (outcome == IClipboardBackend::Shared::Failed)
            Log::Warning("The share text reached neither a share sheet nor the clipboard: " + why);
        if (!menu) return;
        switch (outcome) {
            case IClipboardBackend::Shared::Sheet:
                menu->ShowNotice("share_sent");
                break;
            case IClipboardBackend::Shared::Copied:
                menu->ShowNotice("share_copied");
                break;
            case IClipboardBackend::Shared::Failed:
                menu->ShowNotice("share_not_copied");
                break;
            case IClipboardBackend::Shared::Cancelled:
                break;
        }
    });
}

void MainMenuController::HideShareNotice() { SetShown(_layout.shareNotice, false); }

void MainMenuController::RateUsButton() {
    AnalyticsHelper::RateUsClicked(GameData::GetData(DataKey::LevelFinished));
    OpenPage(Constants::GetCurrentPlatformAppLink());
}

void MainMenuController::VKButtonClicked() { OpenPage(Constants::VK_GROUP_LINK); }

void MainMenuController::InstagramButtonClicked() { OpenPage(Constants::INSTAGRAM_LINK); }

void MainMenuController::SoundtracksClicked() { OpenPage(Constants::SOUNDCLOUD_LINK); }

void MainMenuController::OtherGameClicked(int index) {
    // The array has three links; any other index is ignored rather than read past its end.
    if (index < 0 || index >= 3) return;
    OpenPage(OTHER_GAME_LINKS[index]);
}

}  // namespace pellora
