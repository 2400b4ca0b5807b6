/*
 * Builds the boxes that cover the stopped game: the pause panel, the win screens for levels and
 * for survival, and the loss screen. Each starts from the same hidden popup, has its contents
 * stacked at fixed distances from the top of the box and its buttons along the bottom, and the
 * result screens then pass their labels to a controller that fills them in. Presses go to the
 * InterfaceController, except that a replay button raises a flag in the GameSession and the
 * settings button swaps the pause panel for the settings page. The buttons keep plain pointers to
 * the interface and the scene, so both must outlive them.
 */
#include "content/ui/GameHudParts.h"

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/ui/SettingsPanel.h"
#include "game/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"
#include "ui/InterfaceController.h"
#include "ui/LooseGameScreenController.h"
#include "ui/ResultFigures.h"
#include "ui/ScaleInElementsAnimator.h"
#include "ui/SettingsPanelController.h"
#include "ui/UiText.h"
#include "ui/WinGameScreenController.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameSession.h"

namespace pellora::GameHudParts {

namespace {

constexpr Color MEDAL_COLOR = Color::Hex(0xffd35a);

// "3 stars: lose at most 1 life / 2 stars: at most 10 lives", from the thresholds the session uses.
std::string StarRuleText() {
    // The session counts lives kept, while the player reads lives lost, hence the subtraction.
    // With 20 lives at the start and 19 needed for three stars, for example, the text would say 1.
    const int32_t three = Constants::LIVES_COUNT - GameController::THREE_STARS_LIVES;
    const int32_t two = Constants::LIVES_COUNT - GameController::TWO_STARS_LIVES;
    // The number goes in twice, as digits and through LivesWord, so that the word can agree with
    // it.
    return UiText::Format(UiText::Localised("stars_rule_3"),
                          {std::to_string(three), UiText::LivesWord(three)}) +
           "\n" +
           UiText::Format(UiText::Localised("stars_rule_2"), {std::to_string(two), UiText::LivesWord(two)});
}

// --- popups -----------------------------------------------------------------------------------------------

GameObject* PopupBox(Scene& scene, std::string_view name, Transform* parent, const std::string& title,
                     float height = POPUP_HEIGHT) {
    // The shared frame of every popup here: a root over the whole parent, a dim layer that takes
    // the presses, and a box with a title. Callers get the root, reach the box through BoxOf and
    // add their own parts to it.
    GameObject* root = CreateUIObject(scene, std::string(name), parent);
    Fill(root);
    Blocker(scene, "Dim", &root->transform(), DIM_COLOR);
    // BoxOf finds the box by this name, so the two must change together.
    Image* box = CreateImage(scene, "Box", &root->transform(), "ui_popup");
    box->color = POPUP_BOX_COLOR;
    Place(&box->gameObject(), {0.5f, 0.5f}, {}, {POPUP_WIDTH, height});
    // WinScreen looks this heading up by its name, to give it to the controller.
    Text* heading = Label(scene, "Title", &box->transform(), title, 46.0f);
    heading->bold = true;
    // The title takes 20 to 84 units from the top; whatever a caller adds has to start below that.
    Place(&heading->gameObject(), {0.5f, 1.0f}, {0.0f, -20.0f}, {POPUP_WIDTH - 40.0f, 64.0f}, {0.5f, 1.0f});
    // Switched off before the callers add anything, so a popup is put together out of sight and
    // stays so until it is asked for.
    root->SetActive(false);
    return root;
}

// Meant for roots made by PopupBox: the callers use the result without checking it, so the root
// must have its box as a child.
Transform* BoxOf(GameObject* popup) { return popup->transform().Find("Box"); }

using ButtonEntry = std::tuple<std::string_view, std::string, std::function<void()>>;

// A row of buttons along the bottom of a popup box, left to right.
// Under a main action they are secondary and drawn subdued.
void ButtonRow(Scene& scene, Transform* box, InterfaceController* ui, const std::vector<ButtonEntry>& buttons,
               bool secondary = false, float y = POPUP_BOTTOM) {
    // The buttons share what the insets and the 12 unit gaps leave. Two get (560 - 80 - 12) / 2 =
    // 234 each, three get (560 - 80 - 24) / 3 = 152 and stand at 40, 204 and 368, the last ending
    // at 520, again 40 from the edge. The list must not be empty: the count is divided by, and one
    // less than it is taken unsigned.
    const float width = (POPUP_WIDTH - 2.0f * POPUP_INSET - 12.0f * static_cast<float>(buttons.size() - 1)) /
                        static_cast<float>(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& [name, caption, action] = buttons[i];
        Button* b = PressButton(scene, name, box, "ui_button", caption, 28.0f, ui, action);
        // The tint goes on the button's own image; the caption keeps its colour.
        if (secondary) b->GetComponent<Image>()->color = SECONDARY_ACTION_COLOR;
        Place(&b->gameObject(), {0.0f, 0.0f}, {POPUP_INSET + (width + 12.0f) * static_cast<float>(i), y},
              {width, POPUP_BUTTON_HEIGHT}, {0.0f, 0.0f});
    }
}

ButtonEntry WatchReplayEntry(std::string_view name, Scene& scene) {
    // The press only leaves a wish in the session; nothing is started from here. The session is
    // looked up when the button is pressed, not when it is built.
    return {name, UiText::Localised("watch_replay"),
            [&scene] { scene.Module<GameSession>().watchReplayWanted = true; }};
}

// The one thing to do next, wide and coloured above the other buttons.
void MainActionButton(Scene& scene, Transform* box, InterfaceController* ui, const ButtonEntry& entry) {
    // Stands right above the ButtonRow at its default height: the row's bottom margin, one button,
    // then 10 units. A row placed higher than POPUP_BOTTOM would run into it.
    const auto& [name, caption, action] = entry;
    Button* b = PressButton(scene, name, box, "ui_button", caption, 34.0f, ui, action);
    // The caption is found by name among the button's children; without one the button just stays
    // as it is.
    if (Transform* c = b->transform().Find("Caption")) c->gameObject().GetComponent<Text>()->bold = true;
    Place(&b->gameObject(), {0.5f, 0.0f}, {0.0f, POPUP_BOTTOM + POPUP_BUTTON_HEIGHT + 10.0f},
          {POPUP_WIDTH - 2.0f * POPUP_INSET, MAIN_BUTTON_HEIGHT}, {0.5f, 0.0f});
}

// Makes three empty slots with a full star over each, and returns the component that animates the
// stars. The slots are never handed to it, so a star that was not earned leaves its empty outline
// in view.
ScaleInElementsAnimator* StarsPanel(Scene& scene, Transform* box) {
    GameObject* panel = CreateUIObject(scene, "StarsPanel", box);
    Place(panel, {0.5f, 1.0f}, {0.0f, -90.0f}, {360.0f, 110.0f}, {0.5f, 1.0f});
    std::vector<Ref<GameObject>> stars;
    for (int i = 0; i < 3; ++i) {
        // The stars stand 120 units apart, at -120, 0 and 120, which leaves 20 between pictures
        // 100 wide. The middle one is raised by 10 to form a slight arch.
        const Vec2 at{-120.0f + 120.0f * static_cast<float>(i), i == 1 ? 10.0f : 0.0f};
        Image* empty =
            Picture(scene, "StarSlot" + std::to_string(i + 1), &panel->transform(), "ui_star_empty");
        Place(&empty->gameObject(), {0.5f, 0.5f}, at, {100.0f, 100.0f});
        Image* star = Picture(scene, "Star" + std::to_string(i + 1), &panel->transform(), "ui_star");
        Place(&star->gameObject(), {0.5f, 0.5f}, at, {100.0f, 100.0f});
        auto* animator = star->gameObject().AddComponent<Animator>();
        animator->useUnscaledTime = true;  // the game is stopped behind the screen
        // Each key is a time and a scale. Hidden holds the star at 0; ScaleIn grows it to 1.25 by
        // 0.25 seconds and settles at 1 by 0.4, then passes on to Shown, which holds it there. The
        // last scale of ScaleIn must equal that of Shown, or the star would jump.
        animator->states = {
            {"Hidden", 1.0f, true, {}, {}, {{0.0f, 0.0f}}, {}},
            {"ScaleIn", 0.4f, false, {}, {}, {{0.0f, 0.0f}, {0.25f, 1.25f}, {0.4f, 1.0f}}, "Shown"},
            {"Shown", 1.0f, true, {}, {}, {{0.0f, 1.0f}}, {}}};
        stars.emplace_back(&star->gameObject());
    }
    auto* animator = panel->AddComponent<ScaleInElementsAnimator>();
    // The stars go over from left to right, in the order they were made.
    animator->SetElements(std::move(stars));
    return animator;
}

// The level line ("Level 12" as one centred label) and the hidden wave line below it.
std::pair<Text*, Text*> ResultLabels(Scene& scene, Transform* box, float y) {
    // The two lines follow without a gap: the level line is 44 units high and the wave line starts
    // 44 below it, ending 84 below y. Callers leave that room even where the wave line stays
    // hidden.
    Text* level = Label(scene, "LevelText", box, "", 34.0f);
    Place(&level->gameObject(), {0.5f, 1.0f}, {0.0f, y}, {POPUP_WIDTH - 40.0f, 44.0f}, {0.5f, 1.0f});
    level->bold = true;
    Text* wave = Label(scene, "WaveText", box, "", 30.0f);
    Place(&wave->gameObject(), {0.5f, 1.0f}, {0.0f, y - 44.0f}, {POPUP_WIDTH - 40.0f, 40.0f}, {0.5f, 1.0f});
    wave->gameObject().SetActive(false);
    return {level, wave};
}

// Lives kept, gold, enemies killed and time played: a caption on the left, the figure on the right.
ResultFiguresLabels FiguresBlock(Scene& scene, Transform* box, float y) {
    // Builds four rows, 4 * 36 = 144 units in all, and returns the labels of the figures. The
    // captions are final here; the figures start empty, to be written by whoever gets the labels.
    GameObject* block = CreateUIObject(scene, "Figures", box);
    Place(block, {0.5f, 1.0f}, {0.0f, y}, {FIGURES_WIDTH, FIGURE_ROW_HEIGHT * 4.0f}, {0.5f, 1.0f});
    const std::array<std::pair<const char*, const char*>, 4> rows = {{{"result_lives", "ui_icon_lives"},
                                                                      {"result_gold", "ui_icon_gold"},
                                                                      {"result_killed", "enemy_normal"},
                                                                      {"result_time", "ui_icon_reload"}}};
    // Same order as the rows above, and as the result at the end: lives, gold, killed, time. All
    // three must be changed together, as the index alone ties them.
    static const std::array<const char*, 4> VALUE_NAMES = {"LivesKeptText", "GoldText", "KilledText",
                                                           "TimeText"};
    std::array<Text*, 4> values{};
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows go down from the top of the block: 0, -36, -72, -108. The icon is 30 high in a row
        // of 36, so 3 units lower puts it in the middle.
        const float rowY = -FIGURE_ROW_HEIGHT * static_cast<float>(i);
        Image* icon = Picture(scene, "Icon", &block->transform(), rows[i].second);
        Place(&icon->gameObject(), {0.0f, 1.0f}, {0.0f, rowY - 3.0f}, {30.0f, 30.0f}, {0.0f, 1.0f});
        Text* caption = Label(scene, "Caption", &block->transform(), UiText::Localised(rows[i].first), 26.0f,
                              TextAnchor::MiddleLeft);
        // The caption runs from 40 to 280 of the 400 units, and the figure takes the last 120, so
        // the two meet without overlapping.
        Place(&caption->gameObject(), {0.0f, 1.0f}, {40.0f, rowY},
              {FIGURES_WIDTH - 160.0f, FIGURE_ROW_HEIGHT}, {0.0f, 1.0f});
        values[i] = Label(scene, VALUE_NAMES[i], &block->transform(), "", 26.0f, TextAnchor::MiddleRight);
        values[i]->bold = true;
        Place(&values[i]->gameObject(), {1.0f, 1.0f}, {0.0f, rowY}, {120.0f, FIGURE_ROW_HEIGHT},
              {1.0f, 1.0f});
    }
    // Filled by position, so this order has to match the members of ResultFiguresLabels.
    return {values[0], values[1], values[2], values[3]};
}

// What earns the stars, from the rules' own thresholds.
void StarRule(Scene& scene, Transform* box, float y) {
    // The text holds two lines, one for three stars and one for two, which is what the 52 units of
    // height are for.
    Text* rule = Label(scene, "StarRule", box, StarRuleText(), 22.0f);
    rule->color = RULE_COLOR;
    Place(&rule->gameObject(), {0.5f, 1.0f}, {0.0f, y}, {POPUP_WIDTH - 40.0f, 52.0f}, {0.5f, 1.0f});
}

}  // namespace

// One builder for both win screens. They share the box, the level and wave lines and the figures;
// a level adds the stars and their rule, survival the record and the medal. The main button
// differs too: the next level in one, another try in the other. Returns the controller, not the
// root as the other two builders do.
WinGameScreenController* WinScreen(Scene& scene, Transform* popups, InterfaceController* ui, bool survival) {
    // The two screens have different names, so both can hang under the same parent and still be
    // told apart.
    GameObject* root = PopupBox(scene, survival ? Names::WIN_SCREEN_SURVIVAL : Names::WIN_SCREEN, popups,
                                UiText::Localised(survival ? "survival_result" : "victory"), RESULT_HEIGHT);
    Transform* box = BoxOf(root);
    WinGameScreenController::Layout layout;
    // Built for survival as well and switched off there, so the controller gets a stars panel in
    // either case.
    layout.starsPanel = StarsPanel(scene, box);
    // In survival no stars stand above the level line.
    const float top = survival ? -120.0f : -204.0f;
    // In a level the stars take 90 to 200 units from the top, so the lines start at 204; in
    // survival they move up to 120.
    auto [level, wave] = ResultLabels(scene, box, top);
    layout.levelText = level;
    layout.waveText = wave;
    layout.levelCaption = UiText::Localised(survival ? "survival" : "level");
    // The title's object goes along so that the controller can reach it; null if the box has none.
    layout.victoryText = box->Find("Title") ? &box->Find("Title")->gameObject() : nullptr;
    if (survival) {
        // No stars in survival: the waves reached, the record, then the figures.
        if (ScaleInElementsAnimator* stars = layout.starsPanel.Get()) stars->gameObject().SetActive(false);
        // Below the level and wave lines, which end at -204 in survival, come the record at -212,
        // the medal at -250 and the figures at -286. The record and the medal start empty and
        // hidden, and keep their places if they are never shown, so the figures do not move.
        Text* record = Label(scene, "RecordText", box, "", 30.0f);
        record->bold = true;
        Place(&record->gameObject(), {0.5f, 1.0f}, {0.0f, top - 92.0f}, {POPUP_WIDTH - 40.0f, 40.0f},
              {0.5f, 1.0f});
        record->gameObject().SetActive(false);
        layout.recordText = record;
        Text* medal = Label(scene, "MedalText", box, "", 24.0f);
        medal->color = MEDAL_COLOR;
        Place(&medal->gameObject(), {0.5f, 1.0f}, {0.0f, top - 130.0f}, {POPUP_WIDTH - 40.0f, 32.0f},
              {0.5f, 1.0f});
        medal->gameObject().SetActive(false);
        layout.medalText = medal;
        layout.figures = FiguresBlock(scene, box, top - 166.0f);
    } else {
        // The wave line ends at -204 - 84 = -288; the figures start 4 units below that.
        layout.figures = FiguresBlock(scene, box, -292.0f);
    }
    if (survival) {
        MainActionButton(scene, box, ui, {Names::SURVIVAL_RESTART_BUTTON, UiText::Localised("restart"), [ui] {
                                              ui->RestartButtonAfterGameOver();
                                          }});
        ButtonRow(scene, box, ui,
                  {WatchReplayEntry(Names::SURVIVAL_WATCH_REPLAY_BUTTON, scene),
                   {Names::SURVIVAL_MENU_BUTTON, UiText::Localised("menu"), [ui] { ui->MainMenuButton(); }}},
                  true);
    } else {
        // Directly under the four rows: -292 - 144 = -436. The rule ends at -488, which leaves 220
        // of the 708 units for the two layers of buttons.
        StarRule(scene, box, -292.0f - FIGURE_ROW_HEIGHT * 4.0f);
        MainActionButton(
            scene, box, ui,
            {Names::WIN_NEXT_LEVEL_BUTTON, UiText::Localised("next_level"), [ui] { ui->NextLevelButton(); }});
        // Three buttons here against two in survival, because restarting is not the main action of
        // a won level.
        ButtonRow(scene, box, ui,
                  {{Names::WIN_RESTART_BUTTON, UiText::Localised("restart"),
                    [ui] { ui->RestartButtonAfterGameOver(); }},
                   WatchReplayEntry(Names::WIN_WATCH_REPLAY_BUTTON, scene),
                   {Names::WIN_MENU_BUTTON, UiText::Localised("menu"), [ui] { ui->MainMenuButton(); }}},
                  true);
    }
    auto* controller = root->AddComponent<WinGameScreenController>();
    // The layout is moved away, so every label has to be in it before this point.
    controller->SetLayout(std::move(layout));
    return controller;
}

// Like the win screen but without stars, so the lines start right below the title, at -90, and the
// box is lower. The star rule stays, to tell the player what to aim for.
GameObject* LooseScreen(Scene& scene, Transform* popups, InterfaceController* ui) {
    GameObject* root = PopupBox(scene, Names::LOOSE_SCREEN, popups, UiText::Localised("defeat"), LOSS_HEIGHT);
    Transform* box = BoxOf(root);
    auto [level, wave] = ResultLabels(scene, box, -90.0f);
    // Filled by position; the figures are left empty and set on the next line, once their block
    // exists.
    LooseGameScreenController::Layout layout{level, wave, UiText::Localised("level"), {}};
    layout.figures = FiguresBlock(scene, box, -176.0f);
    // Figures from -176 to -320, then 4 units of gap and the rule from -324 to -376. That leaves
    // 222 of the 598 units for the buttons.
    StarRule(scene, box, -176.0f - FIGURE_ROW_HEIGHT * 4.0f - 4.0f);
    MainActionButton(scene, box, ui, {Names::LOOSE_RESTART_BUTTON, UiText::Localised("restart"), [ui] {
                                          ui->RestartButtonAfterGameOver();
                                      }});
    ButtonRow(scene, box, ui,
              {WatchReplayEntry(Names::LOOSE_WATCH_REPLAY_BUTTON, scene),
               {Names::LOOSE_MENU_BUTTON, UiText::Localised("menu"), [ui] { ui->MainMenuButton(); }}},
              true);
    auto* controller = root->AddComponent<LooseGameScreenController>();
    controller->SetLayout(std::move(layout));
    return root;
}

// Builds the pause box together with the settings page it opens. The page hangs under popups
// beside the pause panel and not inside it, since it has to show while the panel is switched off.
// Returns the root, and the settings controller through settingsOut.
GameObject* PausePanel(Scene& scene, Transform* popups, InterfaceController* ui,
                       Ref<SettingsPanelController>& settingsOut) {
    GameObject* root = PopupBox(scene, Names::PAUSE_PANEL, popups, UiText::Localised("paused"));
    Transform* box = BoxOf(root);
    Button* resume = PressButton(scene, Names::RESUME_BUTTON, box, "ui_button", UiText::Localised("resume"),
                                 34.0f, ui, [ui] { ui->ResumeButton(); });
    // Down the box: resume from -110 to -194, the track buttons from -204, settings from -298.
    Place(&resume->gameObject(), {0.5f, 1.0f}, {0.0f, -110.0f}, {360.0f, 84.0f}, {0.5f, 1.0f});
    // The music: previous and next track.
    Button* previous = PressButton(scene, Names::PREVIOUS_TRACK_BUTTON, box, "ui_track_previous", "", 0.0f,
                                   ui, [ui] { ui->PreviousTrackButton(); });
    // Offsets of 60 to either side with buttons 90 wide leave 30 units between the two. They have
    // pictures and no caption, hence the empty text and the size of 0.
    Place(&previous->gameObject(), {0.5f, 1.0f}, {-60.0f, -204.0f}, {90.0f, FINGER_SIZE}, {0.5f, 1.0f});
    Button* next = PressButton(scene, Names::NEXT_TRACK_BUTTON, box, "ui_track_next", "", 0.0f, ui,
                               [ui] { ui->NextTrackButton(); });
    Place(&next->gameObject(), {0.5f, 1.0f}, {60.0f, -204.0f}, {90.0f, FINGER_SIZE}, {0.5f, 1.0f});
    // The settings page takes the pause panel's place and gives it back when closed.
    // A new language rewrites the open pages' labels; the title is put together, so it is
    // written again.
    SettingsPanelController* settings = BuildSettingsPanel(
        scene, popups, [ui] { ui->ShowLevelTitle(); },
        [root = Ref<GameObject>(root)] {
            // Runs when the settings close. The panel is held through a Ref and checked, so
            // nothing is done if it is gone by then.
            if (GameObject* pause = root.Get()) pause->SetActive(true);
        });
    // Made after the settings page because the press needs its controller. The panel is switched
    // off first and the page opened second, so the two are not shown over each other.
    Button* settingsButton =
        PressButton(scene, SettingsPanelNames::OPEN, box, "ui_button", UiText::Localised("settings"), 28.0f,
                    ui, [settings, root = Ref<GameObject>(root)] {
                        if (GameObject* pause = root.Get()) pause->SetActive(false);
                        settings->Open();
                    });
    Place(&settingsButton->gameObject(), {0.5f, 1.0f}, {0.0f, -298.0f}, {360.0f, FINGER_SIZE}, {0.5f, 1.0f});
    settingsOut = settings;
    // Drawn in the normal colour, not subdued: resume stands apart at the top, so this row is not
    // under a main action button.
    ButtonRow(
        scene, box, ui,
        {{Names::PAUSE_RESTART_BUTTON, UiText::Localised("restart"), [ui] { ui->RestartButtonOnPause(); }},
         {Names::PAUSE_MENU_BUTTON, UiText::Localised("menu"), [ui] { ui->MainMenuButton(); }}});
    return root;
}

}  // namespace pellora::GameHudParts
