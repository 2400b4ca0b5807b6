/*
 * Builds the parts of the in-game interface that lie over the field: tower info, start hint with
 * the tutorial hand, wave banner, next-wave preview and the per-level tutorial overlay. The hud
 * builders follow one path: create objects under the hud, place them by anchor, gather the pieces
 * a component needs in its Layout, hand that over with SetLayout, and register the result in
 * Built. Built is the shared state: its layout lists say what is hidden for a popup or a pause,
 * and its framingBlocks what the camera's framing leaves clear. Hud panels start switched off. The
 * tutorial overlay stands apart, on a canvas of its own.
 */
#include "content/ui/GameHudParts.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"
#include "scenery/MoveUpAndDown.h"
#include "ui/NewWavePanelController.h"
#include "ui/NextWavePreview.h"
#include "ui/TowerInfoPanel.h"
#include "ui/TutorialCanvasController.h"
#include "ui/UiText.h"

namespace pellora::GameHudParts {

namespace {

// The banner and the preview are given this same list in the same order, so the two cannot
// disagree about an icon. The first entry also serves as the picture both start with, before a
// wave has been set.
const std::vector<std::string> ENEMY_ICONS = {"enemy_normal", "enemy_fast", "enemy_strong_slow",
                                              "enemy_fast_and_strong", "enemy_route"};

}  // namespace

// What a tower does, over its button, while the pointer rests there.
void BuildTowerInfo(Scene& scene, Transform* hud, Built& out) {
    GameObject* panel = CreateUIObject(scene, std::string(Names::TOWER_INFO_PANEL), hud);
    // Anchor and pivot are both the lower left corner, with no offset: this is only a starting
    // place. The height above the buttons goes to the component as panelOffsetY.
    Place(panel, {0.0f, 0.0f}, {}, {TOWER_INFO_WIDTH, TOWER_INFO_HEIGHT}, {0.0f, 0.0f});
    Image* back = CreateImage(scene, "Background", &panel->transform(), "ui_panel");
    back->color = POPUP_BOX_COLOR;  // read over a busy field and the start hint: nothing shows through
    back->raycastTarget = false;    // never in the way of the button below the pointer
    Fill(&back->gameObject());
    Text* name = Label(scene, "TowerName", &panel->transform(), "", 30.0f, TextAnchor::MiddleLeft);
    name->bold = true;
    // Down the 160 units of height: the name takes 8 to 46 from the top, the description 48 to
    // 108, and the figures stand in the lowest 45, which leaves 7 units free above them.
    Place(&name->gameObject(), {0.0f, 1.0f}, {16.0f, -8.0f}, {TOWER_INFO_WIDTH - 32.0f, 38.0f}, {0.0f, 1.0f});
    Text* about = Label(scene, "TowerAbout", &panel->transform(), "", 21.0f, TextAnchor::UpperLeft);
    Place(&about->gameObject(), {0.0f, 1.0f}, {16.0f, -48.0f}, {TOWER_INFO_WIDTH - 32.0f, 60.0f},
          {0.0f, 1.0f});
    // The order counts: values is filled by the same index, and the layout below takes 0 as
    // damage, 1 as reload and 2 as range. A row moved here must be moved there too.
    const std::array<std::pair<const char*, const char*>, 3> figures = {{{"ui_icon_sword", "TowerDamage"},
                                                                         {"ui_icon_reload", "TowerReload"},
                                                                         {"range_circle", "TowerRange"}}};
    std::array<Text*, 3> values{};
    for (size_t i = 0; i < figures.size(); ++i) {
        // Three equal columns inside margins of 16: (400 - 32) / 3 is about 122.7, so they start
        // at 16, 138.7 and 261.3. A figure begins 36 units into its column and is 80 wide, ending
        // at 116, just short of the next column.
        const float x = 16.0f + (TOWER_INFO_WIDTH - 32.0f) / 3.0f * static_cast<float>(i);
        Image* icon = Picture(scene, "Icon", &panel->transform(), figures[i].first);
        Place(&icon->gameObject(), {0.0f, 0.0f}, {x, 12.0f}, {30.0f, 30.0f}, {0.0f, 0.0f});
        values[i] = Label(scene, figures[i].second, &panel->transform(), "", 24.0f, TextAnchor::MiddleLeft);
        Place(&values[i]->gameObject(), {0.0f, 0.0f}, {x + 36.0f, 9.0f}, {80.0f, 36.0f}, {0.0f, 0.0f});
    }
    panel->SetActive(false);
    // The component sits on the hud and not on the panel, so switching the panel off does not
    // switch off the object that has to bring it back.
    auto* info = hud->gameObject().AddComponent<TowerInfoPanel>();
    TowerInfoPanel::Layout layout;
    layout.panel = panel;
    layout.nameText = name;
    layout.aboutText = about;
    layout.damageText = values[0];
    layout.reloadText = values[1];
    layout.rangeText = values[2];
    // Read from out.layout at this moment, so the tower buttons must already be in it when this
    // builder runs.
    layout.towerButtons = out.layout.towerButtons;
    // 116 + 8 = 124 units: the height of a button and a small gap, so that the panel does not
    // cover the button it describes.
    layout.panelOffsetY = TOWER_BUTTON_SIZE + 8.0f;
    info->SetLayout(std::move(layout));
    out.layout.objectsToHideWhilePopup.emplace_back(panel);
}

void BuildHints(Scene& scene, Transform* hud, Built& out) {
    GameObject* hint = CreateUIObject(scene, std::string(Names::START_GAME_HINT), hud);
    // Stands on the middle of the bottom edge, 20 units above the bottom panel: 150 + 20 = 170.
    Place(hint, {0.5f, 0.0f}, {0.0f, BOTTOM_PANEL_HEIGHT + 20.0f}, {600.0f, 64.0f}, {0.5f, 0.0f});
    Image* back = CreateImage(scene, "Background", &hint->transform());
    back->color = HINT_COLOR;
    back->raycastTarget = false;
    Fill(&back->gameObject());
    Label(scene, "HintText", &hint->transform(), UiText::Localised("hint_start"), 30.0f);
    // The numbered lines share the hint with the general one and start switched off, so one text
    // shows at first. Object names and text keys both count from 1, HintText3 going with hint_3;
    // the two must keep the same numbering.
    for (int i = 1; i <= 5; ++i) {
        Text* t = Label(scene, "HintText" + std::to_string(i), &hint->transform(),
                        UiText::Localised("hint_" + std::to_string(i)), 30.0f);
        t->gameObject().SetActive(false);
    }
    hint->SetActive(false);
    out.layout.startGameHint = hint;
    // Counted by the camera's framing only while it shows: the level opens clear of it.
    out.hud.framingBlocks.emplace_back(Rect(hint));

    // The first level's pointing hand, over the first tower button.
    GameObject* node = CreateUIObject(scene, std::string(Names::TUTORIAL_NODE), hud);
    // The node covers the whole hud, so the lower left anchors of the hand and its room measure
    // from the hud's own corner.
    Fill(node);
    Image* hand = Picture(scene, "TutorialHandRight", &node->transform(), "ui_tutorial_hand");
    // The middle of the first button: 12 + 116 / 2 = 70 across, and 150 + 10 = 160 up. The pivot
    // is at the bottom centre, so the pulse grows the hand upwards and evenly to the sides, not
    // down into the button.
    Place(&hand->gameObject(), {0.0f, 0.0f}, {EDGE + TOWER_BUTTON_SIZE * 0.5f, BOTTOM_PANEL_HEIGHT + 10.0f},
          {90.0f, 90.0f}, {0.5f, 0.0f});
    auto* handAnimator = hand->gameObject().AddComponent<Animator>();
    // Real time, so the hand keeps pulsing while the game's clock is stopped.
    handAnimator->useUnscaledTime = true;
    // The 0.15 of the pulse comes back as the factor 1.15 in the height of the hand's room below;
    // change them together.
    handAnimator->states = {{"Point", 0.8f, true, {}, {}, Pulse(0.15f), {}}};
    hand->gameObject().AddComponent<MoveUpAndDown>()->SetAcceleration(HAND_BOBBING);
    // Switched off by itself as well as through the node: turning on the node alone does not show
    // the hand, though it does turn on the room.
    hand->gameObject().SetActive(false);
    // The room the hand takes as it bobs and pulses, which the level opens clear of on level 1.
    GameObject* room = CreateUIObject(scene, "TutorialHandRoom", &node->transform());
    // The height is the pulsed hand, 90 * 1.15 = 103.5, plus 0.6 * 40 = 24 units of bobbing at
    // either end, 151.5 in all. Starting 24 below the hand's 160, the room reaches from 136 to
    // 287.5. It follows HAND_BOBBING, but the hand's size is written out here again.
    Place(room, {0.0f, 0.0f},
          {EDGE + TOWER_BUTTON_SIZE * 0.5f, BOTTOM_PANEL_HEIGHT + 10.0f - HAND_BOBBING * 0.6f},
          {110.0f, 90.0f * 1.15f + HAND_BOBBING * 1.2f}, {0.5f, 0.0f});
    node->SetActive(false);
    // The still room is registered and not the hand, whose own rectangle moves and changes size
    // with the animation.
    out.hud.framingBlocks.emplace_back(Rect(room));
    out.layout.tutorialNode = node;
}

// A red band right under its parent, for the strong waves; hidden until one comes.
void WarningLine(Scene& scene, Transform* parent, float width, Ref<GameObject>& band, Ref<Text>& text) {
    // The band is a child of the panel it warns for, so it disappears together with that panel and
    // needs no entry of its own in the lists of things to hide.
    Image* back = CreateImage(scene, "WarningLine", parent);
    back->color = WARNING_COLOR;
    back->raycastTarget = false;
    // The band's top left corner hangs from the parent's bottom left one, 4 units lower, so it
    // covers 4 to 38 units below the parent without adding to the parent's height.
    Place(&back->gameObject(), {0.0f, 0.0f}, {0.0f, -4.0f}, {width, WARNING_LINE_HEIGHT}, {0.0f, 1.0f});
    Text* label = Label(scene, "WarningText", &back->transform(), "", 22.0f);
    label->bold = true;
    back->gameObject().SetActive(false);
    // Both results are written straight into the caller's layout, so this has to be called before
    // that layout is moved into its component.
    band = &back->gameObject();
    text = label;
}

// Makes two separate panels: the banner for the wave that comes, with its controller, and the
// small preview of the next one. Each gets its own layout and its own warning band.
void BuildNewWavePanel(Scene& scene, Transform* hud, Built& out) {
    // "Wave 10 | [kind] x1 [shield] 253 | [kind] [shield] 80": how many come and how tough each one
    // is, told apart. The health has an icon of its own: the heart is the player's lives. In the title's
    // band, one row: the framed level keeps clear of that band.
    GameObject* panel = CreateUIObject(scene, std::string(Names::NEW_WAVE_PANEL), hud);
    RectTransform* panelRect =
        Place(panel, {0.5f, 1.0f}, {0.0f, -EDGE}, {WAVE_BANNER_WIDTH_TWO, WAVE_BANNER_HEIGHT}, {0.5f, 1.0f});
    // Kept apart from bannerNeighbours, since this is the rectangle that has to stay off the ones
    // in that list.
    out.waveBanner = panelRect;
    Image* back = CreateImage(scene, "Background", &panel->transform(), "ui_panel");
    back->color = POPUP_BOX_COLOR;  // it lies over the title: nothing shows through
    back->raycastTarget = false;
    Fill(&back->gameObject());
    Text* caption = Label(scene, "WaveCaption", &panel->transform(), UiText::Localised("wave_caption"), 24.0f,
                          TextAnchor::MiddleLeft);
    // From the left: the caption takes 12 to 86, the wave number 88 to 144, and the first block
    // starts at 146. A longer caption has no room to grow without moving WAVE_BLOCK1_LEFT.
    Place(&caption->gameObject(), {0.0f, 0.5f}, {12.0f, 0.0f}, {74.0f, WAVE_BANNER_HEIGHT}, {0.0f, 0.5f});
    Text* wave = Label(scene, "WaveText", &panel->transform(), "", 30.0f, TextAnchor::MiddleLeft);
    Place(&wave->gameObject(), {0.0f, 0.5f}, {88.0f, 0.0f}, {56.0f, WAVE_BANNER_HEIGHT}, {0.0f, 0.5f});
    wave->bold = true;

    NewWavePanelController::Layout layout;
    layout.waveText = wave;
    layout.enemySprites = ENEMY_ICONS;
    // With one kind of enemy the banner ends after the first block, 146 + 196 + 6 = 348 units;
    // with two it is 350 + 134 + 6 = 490, the size it is built with.
    layout.widthOneKind = WAVE_BANNER_WIDTH_ONE;
    layout.widthTwoKinds = WAVE_BANNER_WIDTH_TWO;
    for (int block = 1; block <= 2; ++block) {
        GameObject* b = CreateUIObject(scene, "Block" + std::to_string(block), &panel->transform());
        const float left = block == 1 ? WAVE_BLOCK1_LEFT : WAVE_BLOCK2_LEFT;
        const float width = block == 1 ? WAVE_BLOCK1_WIDTH : WAVE_BLOCK2_WIDTH;
        Place(b, {0.0f, 0.5f}, {left, 0.0f}, {width, WAVE_BANNER_HEIGHT}, {0.0f, 0.5f});
        // A running left edge inside the block. In the first one the icon is at 0, the count at
        // 42, the health icon at 104 and the health at 134; in the second, without a count, the
        // last two are at 42 and 72. The health gets what is left, 196 - 134 or 134 - 72, so 62
        // units in both.
        float x = 0.0f;
        Image* icon = Picture(scene, "Image" + std::to_string(block), &b->transform(), ENEMY_ICONS[0]);
        Place(&icon->gameObject(), {0.0f, 0.5f}, {x, 0.0f}, {38.0f, 38.0f}, {0.0f, 0.5f});
        x += 42.0f;
        // Only the first block has a count; the second shows a kind and its health alone, and so
        // can be 62 units narrower.
        if (block == 1) {
            Text* count = Label(scene, "Count1Text", &b->transform(), "", 24.0f, TextAnchor::MiddleLeft);
            Place(&count->gameObject(), {0.0f, 0.5f}, {x, 0.0f}, {60.0f, WAVE_BANNER_HEIGHT}, {0.0f, 0.5f});
            layout.count1Text = count;
            x += 62.0f;
        }
        Image* toughness = Picture(scene, "Health" + std::to_string(block) + "Icon", &b->transform(),
                                   "ui_icon_enemy_health");
        Place(&toughness->gameObject(), {0.0f, 0.5f}, {x, 0.0f}, {28.0f, 28.0f}, {0.0f, 0.5f});
        x += 30.0f;
        Text* health = Label(scene, "Health" + std::to_string(block) + "Text", &b->transform(), "", 24.0f,
                             TextAnchor::MiddleLeft);
        Place(&health->gameObject(), {0.0f, 0.5f}, {x, 0.0f}, {width - x, WAVE_BANNER_HEIGHT}, {0.0f, 0.5f});
        if (block == 1) {
            layout.block1 = b;
            layout.image1 = icon;
            layout.health1Text = health;
        } else {
            layout.block2 = b;
            layout.image2 = icon;
            layout.health2Text = health;
        }
    }
    // Under the banner, for the waves the rules make strong.
    WarningLine(scene, &panel->transform(), WAVE_BANNER_WIDTH_ONE, layout.warningLine, layout.warningText);
    auto* controller = panel->AddComponent<NewWavePanelController>();
    // The layout is moved away here, so both blocks and the warning band must be in it by now. The
    // band has the one-kind width, 348 units, which fits under the banner at either of its widths.
    controller->SetLayout(std::move(layout));
    panel->SetActive(false);
    out.layout.newWavePanelController = controller;
    // Hidden by a pause and left hidden: its three seconds have passed by the time play resumes.
    out.layout.objectsToHideWhilePauseAndDontShowBack.emplace_back(panel);
    out.layout.objectsToHideWhilePopup.emplace_back(panel);

    // Below the counters and the running wave's progress: what the next wave brings.
    GameObject* next = CreateUIObject(scene, std::string(Names::NEXT_WAVE_PREVIEW), hud);
    RectTransform* nextRect =
        Place(next, {0.0f, 1.0f}, {EDGE, WAVE_PROGRESS_TOP - WAVE_PROGRESS_HEIGHT - 4.0f}, {210.0f, 40.0f},
              {0.0f, 1.0f});
    // Listed twice for two purposes: the banner has to keep off this row, and the camera's framing
    // has to leave it free.
    out.bannerNeighbours.emplace_back(nextRect);
    out.hud.framingBlocks.emplace_back(nextRect);
    Image* nextBack = CreateImage(scene, "Background", &next->transform());
    nextBack->color = HINT_COLOR;
    nextBack->raycastTarget = false;
    Fill(&nextBack->gameObject());
    Text* nextCaption = Label(scene, "NextCaption", &next->transform(), UiText::Localised("next_wave"), 22.0f,
                              TextAnchor::MiddleLeft);
    // Across the 210 units: caption 8 to 98, icon 100 to 134, count 138 to 208.
    Place(&nextCaption->gameObject(), {0.0f, 0.5f}, {8.0f, 0.0f}, {90.0f, 40.0f}, {0.0f, 0.5f});
    Image* nextIcon = Picture(scene, "NextIcon", &next->transform(), ENEMY_ICONS[0]);
    Place(&nextIcon->gameObject(), {0.0f, 0.5f}, {100.0f, 0.0f}, {34.0f, 34.0f}, {0.0f, 0.5f});
    Text* nextCount = Label(scene, "NextCountText", &next->transform(), "", 24.0f, TextAnchor::MiddleLeft);
    Place(&nextCount->gameObject(), {0.0f, 0.5f}, {138.0f, 0.0f}, {70.0f, 40.0f}, {0.0f, 0.5f});
    auto* preview = next->AddComponent<NextWavePreview>();
    // Filled by position, so the order must match the struct's members. The two null entries are
    // the warning band and its text, which the next call sets.
    NextWavePreview::Layout nextLayout{nextIcon, nextCount, ENEMY_ICONS, nullptr, nullptr};
    WarningLine(scene, &next->transform(), 210.0f, nextLayout.warningLine, nextLayout.warningText);
    preview->SetLayout(std::move(nextLayout));
    next->SetActive(false);
    out.layout.nextWavePreview = preview;
    out.layout.objectsToHideWhilePopup.emplace_back(next);
}

// The level number picks the canvas name, the picture and the text alike, so a level with an
// overlay needs both a ui_tutorial_ picture and a tutorial_ text of its number. The canvas sorts
// at 20, above the popups' 10. The root is returned still switched on; showing or hiding it is up
// to the caller.
GameObject* BuildTutorialOverlay(Scene& scene, int level) {
    Canvas* canvas = ScreenCanvas(scene, std::string(Names::TUTORIAL_OVERLAY_PREFIX) + std::to_string(level),
                                  TUTORIAL_SORTING_ORDER);
    GameObject* root = &canvas->gameObject();
    // The dim background takes every press: nothing is built through the overlay.
    Blocker(scene, "Dim", &root->transform(), DIM_COLOR);
    Image* box = CreateImage(scene, "Box", &root->transform(), "ui_popup");
    box->color = POPUP_BOX_COLOR;
    Place(&box->gameObject(), {0.5f, 0.5f}, {}, {600.0f, 420.0f});
    Image* picture = Picture(scene, "Picture", &box->transform(), "ui_tutorial_" + std::to_string(level));
    Place(&picture->gameObject(), {0.5f, 1.0f}, {0.0f, -24.0f}, {200.0f, 160.0f}, {0.5f, 1.0f});
    Text* text = Label(scene, "TutorialText", &box->transform(),
                       UiText::Localised("tutorial_" + std::to_string(level)), 30.0f);
    Place(&text->gameObject(), {0.5f, 0.5f}, {0.0f, -40.0f}, {560.0f, 150.0f});
    Text* tap = Label(scene, std::string(Names::TAP_TO_CONTINUE), &box->transform(),
                      UiText::Localised("tap_to_continue"), 26.0f);
    Place(&tap->gameObject(), {0.5f, 0.0f}, {0.0f, 20.0f}, {560.0f, 40.0f}, {0.5f, 0.0f});
    // The line starts hidden and the controller is handed its object, so that it can be shown
    // later, once a tap is meant to count.
    tap->gameObject().SetActive(false);
    auto* controller = root->AddComponent<TutorialCanvasController>();
    controller->SetTapToContinueText(&tap->gameObject());
    return root;
}

}  // namespace pellora::GameHudParts
