/*
 * Shows the levels of one mode as a scrolling list grouped by world, and starts the one pressed.
 * Start hooks up the list's callbacks once and ResetList sizes it; OnHeightItem and OnFillItem
 * then turn an item index into a world header or a row of level buttons. A press comes back from
 * the row to LevelButton, which checks progress again before StartLevel puts the level in
 * GameSession and loads the game scene. Mode has to be set before the object is enabled, since
 * OnEnable picks the counters by it.
 */
#include "menu/SelectLevelController.h"

#include "ui/UiText.h"

#include <string>

#include "menu/LevelButtonsBlockController.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/math/Saturating.h"
#include "platform/ui/Fader.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "ui/NoticeLine.h"
#include "ui/SettingsPanelController.h"
#include "ui/UiText.h"
#include "ui/UnplayableLevelNotice.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameData.h"
#include "vocabulary/GameSession.h"
#include "vocabulary/Worlds.h"

namespace pellora {

namespace {
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}
void SetShown(const Ref<Text>& text, bool shown) {
    if (Text* t = text.Get()) t->gameObject().SetActive(shown);
}
}  // namespace

void SelectLevelController::OnEnable() {
    if (IsSurvival()) {
        if (Text* skulls = _layout.skullsText.Get())
            skulls->text = std::to_string(GameData::GetData(DataKey::TotalSurvivalLevelWaves));
    } else {
        _totalStars = GameData::GetData(DataKey::TotalStars);
        if (Text* stars = _layout.starsText.Get())
            stars->text = std::to_string(_totalStars) + " / " + std::to_string(MAX_TOTAL_STARS);
    }
    // The first enabling can come before Start has hooked up the list; Start then fills it itself.
    // Later ones refill it, so new progress or a changed mode shows.
    if (_scrollViewCreated) ResetList();
}

void SelectLevelController::Start() {
    time().SetTimeScale(1.0f);
    if (_scrollViewCreated) return;
    if (ScrollList* list = _layout.scroll.Get()) {
        // The list keeps these callbacks, so they hold a Ref and check it in case this controller
        // goes first. Both are set before ResetList calls Init.
        list->onFillItem = [self = Ref<SelectLevelController>(this)](int index, GameObject& item) {
            if (SelectLevelController* s = self.Get()) s->OnFillItem(index, item);
        };
        list->onHeightItem = [self = Ref<SelectLevelController>(this)](int index) {
            SelectLevelController* s = self.Get();
            return s ? s->OnHeightItem(index) : ROW_HEIGHT;
        };
        _scrollViewCreated = true;
        ResetList();
    } else {
        Log::Error("the level selection has no list to show the levels in");
    }
}

void SelectLevelController::SetSettingsPanel(SettingsPanelController* settings) { _settings = settings; }

void SelectLevelController::Update() {
    if (!scene().Module<Input>().GetKeyDown("Escape")) return;
    // While the settings claim the key, Escape must not also leave the selection.
    if (const SettingsPanelController* settings = _settings.Get(); settings && settings->EscapeTaken())
        return;
    BackButton();
}

void SelectLevelController::ResetList() {
    const bool survival = IsSurvival();
    if (ScrollList* list = _layout.scroll.Get()) list->Init(ListItems());
    if (Text* title = _layout.levelsText.Get())
        title->text = UiText::Localised(survival ? "survival" : "select_level");
    SetShown(_layout.starsText, !survival);
    SetShown(_layout.starIcon, !survival);
    SetShown(_layout.skullsText, survival);
    SetShown(_layout.skullIcon, survival);
}

int32_t SelectLevelController::RowsPerWorld() const {
    // Integer division: a row count that isn't a multiple of the world count would lose its
    // remainder from the list.
    return (IsSurvival() ? SURVIVAL_ROWS : CAMPAIGN_ROWS) / Worlds::COUNT;
}

int32_t SelectLevelController::ListItems() const { return Worlds::COUNT * (1 + RowsPerWorld()); }

// Finds the list item that holds a level, the reverse of OnFillItem. With five rows per world, for
// example, level 22 is in row 21 / 4 = 5, the first of the second world, so the item is 5 / 5 * 6
// + 1 + 0 = 7.
int32_t SelectLevelController::ItemOfLevel(int32_t level) const {
    const int32_t n = IsSurvival() ? level - Constants::SURVIVAL_LEVEL_BASE : level;
    const int32_t row = (n - 1) / (Constants::LEVELS_COUNT / CAMPAIGN_ROWS);  // four levels a row
    return row / RowsPerWorld() * (1 + RowsPerWorld()) + 1 + row % RowsPerWorld();
}

void SelectLevelController::OnFillItem(int index, GameObject& item) {
    auto* row = item.GetComponent<LevelButtonsBlockController>();
    if (!row) return;
    const int32_t perWorld = 1 + RowsPerWorld();
    // With five rows per world, item 7 gives world 2 and k 1. Worlds count from 1, but the row
    // index for SetupBlock counts from 0 across all worlds: (2 - 1) * 5 + 1 - 1 = 5.
    const int32_t world = index / perWorld + 1;
    const int32_t k = index % perWorld;
    if (k == 0) {
        row->ShowHeader(UiText::Localised(Worlds::NameKey(world)));
        return;
    }
    row->SetupBlock(Mode, (world - 1) * RowsPerWorld() + k - 1,
                    SaturatingAdd(GameData::GetData(DataKey::LevelFinished), 1),
                    [self = Ref<SelectLevelController>(this)](int32_t level) {
                        if (SelectLevelController* s = self.Get()) s->LevelButton(level);
                    });
}

float SelectLevelController::OnHeightItem(int index) const {
    // Must agree with OnFillItem on which items are headers; both take the multiples of 1 +
    // RowsPerWorld().
    return index % (1 + RowsPerWorld()) == 0 ? HEADER_ROW_HEIGHT : ROW_HEIGHT;
}

void SelectLevelController::LevelButton(int32_t levelNumber) {
    Log::Info(std::to_string(levelNumber) + " number");
    const int32_t finishedSurvival = GameData::GetData(DataKey::LevelFinishedSurvival);
    Log::Info(std::to_string(finishedSurvival));
    const bool survival = IsSurvival();
    const int32_t opened = survival ? finishedSurvival : GameData::GetData(DataKey::LevelFinished);
    // A button beyond the made levels (a row wider than four, after level 100) would pass the
    // progress check once everything is finished; it must not hand the game a level with no file.
    const bool exists =
        survival ? Constants::IsSurvivalLevel(levelNumber) : Constants::IsCampaignLevel(levelNumber);
    // A level with problems is not built: the selection stays, with a notice that says why.
    if (exists && SaturatingAdd(opened, 1) >= levelNumber && CheckLevelBeforePlaying(scene(), levelNumber)) {
        PlaySound(_layout.sound);
        StartLevel(levelNumber);
    } else {
        PlaySound(_layout.soundFail);
        // The level before the pressed one is the one to finish, in the numbering the list shows.
        const int32_t shown = survival ? levelNumber - Constants::SURVIVAL_LEVEL_BASE : levelNumber;
        // In survival with level 1004 finished, pressing 1006 asks for level 5. When the level
        // exists and is within reach, CheckLevelBeforePlaying was what refused, and no second
        // notice is added here.
        if (exists && !(SaturatingAdd(opened, 1) >= levelNumber))
            NoticeLine::Show(
                scene(), UiText::Format(UiText::Localised("toast_finish_level"), {std::to_string(shown - 1)}),
                {NoticeLine::SHORT_SECONDS, _layout.noticeBottom});
        else if (!exists)
            NoticeLine::Show(scene(), UiText::Localised("level_soon"),
                             {NoticeLine::SHORT_SECONDS, _layout.noticeBottom});
    }
}

void SelectLevelController::StartLevel(int32_t levelNumber) {
    GameSession& session = scene().Module<GameSession>();
    // The session carries the choice to the game scene, so it is written before the load is
    // started.
    session.selectedLevel = levelNumber;
    session.levelFile.clear();  // a level of the list plays its own field
    Fader::LoadSceneWithFade(scene(), GAME_SCENE_INDEX);
}

void SelectLevelController::BackButton() {
    SetShown(_layout.mainMenuPanel, true);
    SetShown(_layout.selectLevelPanel, false);
}

void SelectLevelController::PlaySound(const std::string& clip) {
    // An empty clip name means no sound.
    if (clip.empty()) return;
    scene().Module<Audio>().PlayClipAtPoint(clip, Vec3{0.0f, 0.0f, 0.0f}, LEVEL_SOUND_VOLUME);
}

}  // namespace pellora
