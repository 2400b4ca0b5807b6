/*
 * Builds the two halves of the HUD that stay on screen in play, the top bar and the bottom panel,
 * and then lists a second arrangement of the same elements as columns at the sides. Objects go
 * under the HUD canvas, while references to them collect in the shared Built value: layout for the
 * interface controller, hud for the scene assembler, plus the tower bar and the banner's
 * neighbours. The order of calls matters: the top bar assigns the hide lists that the bottom panel
 * appends to, and the side columns read what both have stored.
 */
#include "content/ui/GameHudParts.h"

#include <array>
#include <string>
#include <utility>

#include "content/audio/AudioContent.h"
#include "content/towers/TowerTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"
#include "ui/DragButton.h"
#include "ui/FeedbackController.h"
#include "ui/GameButton.h"
#include "ui/HudSides.h"
#include "ui/InterfaceController.h"
#include "ui/UiText.h"

namespace pellora::GameHudParts {

namespace {

// Kinds count from 1, and kind - 1 serves as both the slot in the bar and the index into the
// sprite table. Kind 1 stands at x = EDGE and kind 3 at EDGE plus two steps. A kind of 0 would
// turn into a huge size_t index, so callers must start at 1.
GameObject* TowerButton(Scene& scene, Transform* bar, int kind) {
    GameObject* o = CreateUIObject(scene, Names::TowerButton(kind), bar);
    Place(o, {0.0f, 0.0f}, {EDGE + TOWER_BUTTON_STEP * static_cast<float>(kind - 1), EDGE},
          {TOWER_BUTTON_SIZE, TOWER_BUTTON_SIZE}, {0.0f, 0.0f});
    auto* background = o->AddComponent<Image>("ui_tower_button");
    Image* icon = Picture(scene, "Icon", &o->transform(),
                          std::string(TOWER_BASE_SPRITES[static_cast<size_t>(kind - 1)]));
    Place(&icon->gameObject(), {0.5f, 0.6f}, {}, {80.0f, 80.0f});

    // Two children of the button's full size hold its two looks, the price under Enabled and the
    // lock under Disabled. The button starts with only the price look active.
    GameObject* enabled = CreateUIObject(scene, "Enabled", &o->transform());
    Fill(enabled);
    Text* price = Label(scene, "PriceText", &enabled->transform(), "", 26.0f);
    Place(&price->gameObject(), {0.5f, 0.0f}, {0.0f, 4.0f}, {TOWER_BUTTON_SIZE, 30.0f}, {0.5f, 0.0f});

    GameObject* disabled = CreateUIObject(scene, "Disabled", &o->transform());
    Fill(disabled);
    Image* lock = Picture(scene, "Lock", &disabled->transform(), "ui_lock");
    Place(&lock->gameObject(), {0.5f, 0.5f}, {}, {56.0f, 56.0f});
    disabled->SetActive(false);

    auto* button = o->AddComponent<GameButton>();
    button->SetDefaultColor(Color::White());
    button->SetNoninteractingColor(TOWER_BUTTON_DIMMED);
    // The button's own image is listed, so the next gold update also clears a highlight.
    button->SetImagesToChangeColor({background, icon});

    auto* drag = o->AddComponent<DragButton>();
    // The kind doubles as the drag number, so it has to agree with the button's place in the bar
    // and its name.
    drag->SetType(kind);
    drag->SetSuccessSound(std::string(ClipNames::CLICK));
    drag->SetFailSound(std::string(ClipNames::CLICK_FAIL));
    return o;
}

}  // namespace

// Fills the counters, title and top buttons into out. Whatever goes into framingBlocks is kept
// clear by the camera; whatever goes into bannerNeighbours is passed to the wave banner's
// placement. The counters and the two buttons join both lists, the title and name only the first.
void BuildTopBar(Scene& scene, Transform* hud, InterfaceController* ui, Built& out) {
    // Gold, lives and waves stacked in the top-left corner.
    const std::array<std::pair<const char*, const char*>, 3> counters = {
        {{"GoldPanel", "ui_icon_gold"}, {"LivesPanel", "ui_icon_lives"}, {"WavesPanel", "ui_icon_waves"}}};
    // Both arrays share the index of the counters table: 0 is gold, 1 lives, 2 waves. The code
    // after the loop picks entries by these numbers, so reordering the table means changing those
    // lines too.
    std::array<Text*, 3> texts{};
    std::array<Image*, 3> icons{};
    for (size_t i = 0; i < counters.size(); ++i) {
        GameObject* panel = CreateUIObject(scene, counters[i].first, hud);
        // Rows are 44 high and step down by 48, leaving 4 units between them. The third row starts
        // 96 units below the first and ends 140 below the top of the stack; the side columns count
        // on the same step of 48.
        Place(panel, {0.0f, 1.0f}, {EDGE, -EDGE - 48.0f * static_cast<float>(i)}, {210.0f, 44.0f},
              {0.0f, 1.0f});
        // A soft band behind each counter, as behind the next-wave line: white figures over trees
        // and flowers need it.
        Image* band = CreateImage(scene, "Background", &panel->transform());
        band->color = COUNTER_BAND_COLOR;
        // The band is only a backdrop, so it must not take presses meant for what lies under it.
        // It is created before the icon and the text so that they draw over it.
        band->raycastTarget = false;
        Fill(&band->gameObject());
        Image* icon = Picture(scene, "Icon", &panel->transform(), counters[i].second);
        // Centre pivot: the heart pulses about its middle.
        Place(&icon->gameObject(), {0.0f, 0.5f}, {20.0f, 0.0f}, {40.0f, 40.0f});
        icons[i] = icon;
        static const std::array<const char*, 3> TEXT_NAMES = {"GoldText", "LivesText", "WavesText"};
        texts[i] = Label(scene, TEXT_NAMES[i], &panel->transform(), "0", 32.0f, TextAnchor::MiddleLeft);
        // The icon covers 0 to 40 across the panel. The text starts at 50 and is 160 wide, so it
        // ends at 210, the panel's right edge.
        Place(&texts[i]->gameObject(), {0.0f, 0.5f}, {50.0f, 0.0f}, {160.0f, 44.0f}, {0.0f, 0.5f});
        out.hud.framingBlocks.emplace_back(Rect(panel));
        out.bannerNeighbours.emplace_back(Rect(panel));
    }
    out.layout.goldText = texts[0];
    out.layout.livesText = texts[1];
    out.layout.wavesText = texts[2];
    BuildWaveProgress(scene, hud, out);

    // Lives lost: "-N" beside the lives and a pulse of the heart.
    Text* lost =
        Label(scene, "LivesLostText", texts[1]->transform().parent(), "", 32.0f, TextAnchor::MiddleLeft);
    // The label's parent is the lives panel, so it moves with that counter. It starts at 130,
    // which is 80 units right of where the lives figure begins.
    Place(&lost->gameObject(), {0.0f, 0.5f}, {130.0f, 0.0f}, {90.0f, 44.0f}, {0.0f, 0.5f});
    lost->color = LOSS_COLOR;
    lost->bold = true;
    lost->gameObject().SetActive(false);
    auto* feedback = hud->gameObject().AddComponent<FeedbackController>();
    // Index 1 again means lives: the pulse needs the heart's rectangle, not that of another
    // counter.
    feedback->SetLayout({icons[1]->GetComponent<RectTransform>(), lost});

    // The same band behind the level's number and name: white over snow and sand needs it too.
    Image* titleBand = CreateImage(scene, "TitleBand", hud);
    titleBand->color = COUNTER_BAND_COLOR;
    titleBand->raycastTarget = false;
    // One band backs two texts. The title takes the top 48 units and the name runs from 46 to 78,
    // so a height of 80 covers both, and the name's width of 370 leaves 5 units on each side.
    // BuildSideColumns looks this object up by its name, so renaming it here would leave the band
    // out of the side layout.
    Place(&titleBand->gameObject(), {0.5f, 1.0f}, {0.0f, -EDGE}, {380.0f, 80.0f}, {0.5f, 1.0f});
    Text* title = Label(scene, "LevelNumberText", hud, "", InterfaceController::LEVEL_TITLE_SIZE);
    Place(&title->gameObject(), {0.5f, 1.0f}, {0.0f, -EDGE}, {260.0f, 48.0f}, {0.5f, 1.0f});
    title->bold = true;
    out.layout.levelNumberText = title;
    out.hud.framingBlocks.emplace_back(Rect(&title->gameObject()));
    Text* name = Label(scene, "LevelNameText", hud, "", 24.0f);
    Place(&name->gameObject(), {0.5f, 1.0f}, {0.0f, -EDGE - 46.0f}, {370.0f, 32.0f}, {0.5f, 1.0f});
    out.layout.levelNameText = name;
    out.hud.framingBlocks.emplace_back(Rect(&name->gameObject()));

    Button* pause =
        PressButton(scene, Names::PAUSE_BUTTON, hud, "ui_pause", "", 0.0f, ui, [ui] { ui->PauseButton(); });
    Place(&pause->gameObject(), {1.0f, 1.0f}, {-EDGE, -EDGE}, {TOP_BUTTON_SIZE, TOP_BUTTON_SIZE},
          {1.0f, 1.0f});

    // The first entry has to match the sprite the button is created with and the text for speed 1
    // below, or the button would start out showing a mixed state.
    out.layout.speedButtonsSprites = {{"ui_speed_1", {100.0f, 100.0f}}, {"ui_speed_2", {130.0f, 100.0f}}};
    Button* speed = CreateButton(scene, std::string(Names::SPEED_BUTTON), hud, "ui_speed_1");
    // Counted from the right edge: one EDGE, the pause button, another EDGE, then this button. The
    // gap between the two therefore equals the margin at the screen's edge.
    Place(&speed->gameObject(), {1.0f, 1.0f}, {-EDGE * 2.0f - TOP_BUTTON_SIZE, -EDGE},
          {TOP_BUTTON_SIZE, TOP_BUTTON_SIZE}, {1.0f, 1.0f});
    Image* speedImage = speed->GetComponent<Image>();
    Text* speedText = Label(scene, "SpeedText", &speed->transform(), InterfaceController::SpeedText(1), 26.0f,
                            TextAnchor::LowerRight);
    speedText->bold = true;
    Place(&speedText->gameObject(), {1.0f, 0.0f}, {-4.0f, 2.0f}, {TOP_BUTTON_SIZE, 30.0f}, {1.0f, 0.0f});
    // The image is held as a Ref and looked up at each press, so the listener keeps no raw pointer
    // to it.
    speed->onClick.AddListener(ui, [ui, image = Ref<Image>(speedImage)] { ui->SpeedButton(image.Get()); });
    AttachClickSound(speed->gameObject());
    auto* speedAnimator = speed->gameObject().AddComponent<Animator>();
    // Real time keeps the pulse at one rate whatever speed the game runs at. Pulse(0.08f) goes
    // from 1 to 1.08 at 0.4 s and back to 1 at 0.8 s, the length of the Active state, so the loop
    // has no jump.
    speedAnimator->useUnscaledTime = true;
    speedAnimator->states = {{"Normal", 1.0f, true, {}, {}, {{0.0f, 1.0f}}, {}},
                             {"Active", 0.8f, true, {}, {}, Pulse(0.08f), {}}};
    speedAnimator->transitions = {{"", "Active", "active", true, false},
                                  {"", "Normal", "active", false, false}};
    out.layout.speedButtonAnimator = speedAnimator;

    out.hud.framingBlocks.emplace_back(Rect(&pause->gameObject()));
    out.hud.framingBlocks.emplace_back(Rect(&speed->gameObject()));
    out.bannerNeighbours.emplace_back(Rect(&pause->gameObject()));
    out.bannerNeighbours.emplace_back(Rect(&speed->gameObject()));
    // These two lines assign the whole list. BuildBottomPanel appends its own objects afterwards;
    // run the other way round, its entries would be lost.
    out.layout.objectsToHideWhilePause = {&pause->gameObject(), &speed->gameObject()};
    out.layout.objectsToHideWhilePopup = {&pause->gameObject(), &speed->gameObject()};
}

// Builds the band with the tower bar, ability button and crystal counter, all children of one
// object so that a single animator shows and hides them together. The cancel target is built last,
// as a separate child of the canvas.
void BuildBottomPanel(Scene& scene, Transform* hud, Built& out) {
    GameObject* bottom = CreateUIObject(scene, std::string(Names::BOTTOM_PANEL), hud);
    // The band stands in for everything inside it, so the buttons are not added to the framing
    // blocks one by one.
    out.hud.framingBlocks.emplace_back(BottomBand(bottom, BOTTOM_PANEL_HEIGHT));
    out.layout.bottomPanelAnimator = VisibleAnimator(bottom, true);

    GameObject* bar = CreateUIObject(scene, std::string(Names::TOWER_BAR), &bottom->transform());
    out.towerBar = bar;
    Place(bar, {0.0f, 0.0f}, {}, {EDGE + TOWER_BUTTON_STEP * 4.0f, BOTTOM_PANEL_HEIGHT}, {0.0f, 0.0f});
    // Buttons are stored in kind order, so entry i holds kind i + 1. The side columns work out
    // rows from that index, and the start hint takes the last entry as its left neighbour.
    for (int kind = 1; kind <= 4; ++kind)
        out.layout.towerButtons.emplace_back(TowerButton(scene, &bar->transform(), kind));

    // The ability: the lightning button in the bottom-right corner with the crystals above it.
    GameObject* lightning = CreateUIObject(scene, std::string(Names::LIGHTNING_BUTTON), &bottom->transform());
    Place(lightning, {1.0f, 0.0f}, {-EDGE, EDGE}, {TOWER_BUTTON_SIZE, TOWER_BUTTON_SIZE}, {1.0f, 0.0f});
    auto* lightningBack = lightning->AddComponent<Image>("ui_ability_button");
    Image* lightningIcon = Picture(scene, "Icon", &lightning->transform(), "ui_icon_lightning");
    Place(&lightningIcon->gameObject(), {0.5f, 0.6f}, {}, {76.0f, 76.0f});
    GameObject* enabled = CreateUIObject(scene, "Enabled", &lightning->transform());
    Fill(enabled);
    Text* price = Label(scene, "LightningPrice", &enabled->transform(), "", 26.0f);
    Place(&price->gameObject(), {0.5f, 0.0f}, {0.0f, 4.0f}, {TOWER_BUTTON_SIZE, 30.0f}, {0.5f, 0.0f});
    GameObject* disabled = CreateUIObject(scene, "Disabled", &lightning->transform());
    Fill(disabled);
    Image* lock = Picture(scene, "Lock", &disabled->transform(), "ui_lock");
    Place(&lock->gameObject(), {0.5f, 0.5f}, {}, {56.0f, 56.0f});
    disabled->SetActive(false);
    // The timer sits in the same spot as the price but hangs on the button itself, not on Enabled.
    // It can therefore show while Enabled is switched off.
    Text* timer = Label(scene, "LightningTimerText", &lightning->transform(), "", 28.0f);
    Place(&timer->gameObject(), {0.5f, 0.0f}, {0.0f, 4.0f}, {TOWER_BUTTON_SIZE, 30.0f}, {0.5f, 0.0f});
    timer->gameObject().SetActive(false);
    auto* lightningButton = lightning->AddComponent<GameButton>();
    lightningButton->SetNoninteractingColor(TOWER_BUTTON_DIMMED);
    lightningButton->SetImagesToChangeColor({lightningBack, lightningIcon});
    auto* lightningDrag = lightning->AddComponent<DragButton>();
    // This is the ability's number, not a tower kind. The first tower button also carries 1, so
    // the number alone does not tell the two apart.
    lightningDrag->SetType(1);
    lightningDrag->SetSuccessSound(std::string(ClipNames::CLICK));
    lightningDrag->SetFailSound(std::string(ClipNames::CLICK_FAIL));

    GameObject* crystals = CreateUIObject(scene, "CrystalsCounter", &bottom->transform());
    // The counter's lower edge is 6 units above the top of the ability button.
    Place(crystals, {1.0f, 0.0f}, {-EDGE, EDGE + TOWER_BUTTON_SIZE + 6.0f}, {TOWER_BUTTON_SIZE, 36.0f},
          {1.0f, 0.0f});
    Image* crystalIcon = Picture(scene, "Icon", &crystals->transform(), "crystal");
    Place(&crystalIcon->gameObject(), {0.0f, 0.5f}, {}, {32.0f, 32.0f}, {0.0f, 0.5f});
    Text* crystalsText =
        Label(scene, "CrystalsText", &crystals->transform(), "0", 28.0f, TextAnchor::MiddleLeft);
    Place(&crystalsText->gameObject(), {0.0f, 0.5f}, {40.0f, 0.0f}, {76.0f, 36.0f}, {0.0f, 0.5f});

    out.hud.lightningButton = lightning;
    out.hud.crystalsCounterText = crystalsText;
    out.hud.lightningTimerText = timer;
    out.hud.lightningPrice = &price->gameObject();

    // Where a dragged tower or ability is dropped to cancel it: over the bottom edge.
    Image* cancel = CreateImage(scene, std::string(Names::CANCEL_ACTION_PANEL), hud);
    // The cancel target is a sibling of the bottom panel, not its child, so it can be visible
    // while the panel's animator hides the panel. It covers the same band and starts hidden.
    cancel->color = CANCEL_COLOR;
    BottomBand(&cancel->gameObject(), BOTTOM_PANEL_HEIGHT);
    Label(scene, "CancelText", &cancel->transform(), UiText::Localised("drop_to_cancel"), 32.0f);
    out.layout.cancelActionPanelAnimator = VisibleAnimator(&cancel->gameObject(), false);

    // The hud copies are taken only here because both animators must exist first. Both holders
    // then refer to the same two animators.
    out.hud.bottomPanelAnimator = out.layout.bottomPanelAnimator;
    out.hud.cancelActionPanelAnimator = out.layout.cancelActionPanelAnimator;
    out.layout.objectsToHideWhilePause.emplace_back(bottom);
    out.layout.objectsToHideWhilePopup.emplace_back(bottom);
    // The cancel target joins only the popup list, while the bottom panel is in both.
    out.layout.objectsToHideWhilePopup.emplace_back(&cancel->gameObject());
}

// Gives HudSides a second placement for each element that moves. Everything is read from out, so
// the top bar, hints and bottom panel must be built before this call. Elements that were not made
// are skipped.
HudSides* BuildSideColumns(GameObject* hud, Built& out) {
    auto* sides = hud->AddComponent<HudSides>();
    using P = HudSides::Placement;
    // Used three times per placement, as both anchors and the pivot, so an offset measures from
    // the parent's top-left corner to the element's own.
    const Vec2 topLeft{0.0f, 1.0f};
    // Left, under the counters and the next wave: the level's number and name (room for two lines
    // each in the narrow column), and the start hint at the bottom, where its words wrap.
    // The band behind them goes with them.
    if (Transform* band = hud->transform().Find("TitleBand"))
        sides->Add(Rect(&band->gameObject()), P{topLeft,
                                                topLeft,
                                                topLeft,
                                                {EDGE, -EDGE - 48.0f * 3.0f - 40.0f - 8.0f},
                                                {210.0f, 88.0f + 64.0f}});
    // The offset adds three counter rows (144), 40 for the next-wave line and a gap of 8, so the
    // title starts 192 below EDGE and ends at 272. The band above starts at the same point and is
    // 152 high, ending at 344.
    if (Text* title = out.layout.levelNumberText.Get())
        sides->Add(title->GetComponent<RectTransform>(), P{topLeft,
                                                           topLeft,
                                                           topLeft,
                                                           {EDGE, -EDGE - 48.0f * 3.0f - 40.0f - 8.0f},
                                                           {210.0f, 2.0f * 40.0f}});
    // Starting 88 below the title, the name runs from 280 to 344 below EDGE. That leaves 8 units
    // after the title and ends level with the band, so these heights must change together.
    if (Text* name = out.layout.levelNameText.Get())
        sides->Add(name->GetComponent<RectTransform>(), P{topLeft,
                                                          topLeft,
                                                          topLeft,
                                                          {EDGE, -EDGE - 48.0f * 3.0f - 40.0f - 8.0f - 88.0f},
                                                          {210.0f, 64.0f}});
    // The hint is 200 high from the bottom margin, so it stays clear of the name above while the
    // canvas is taller than 544 plus two EDGEs.
    if (GameObject* hint = out.layout.startGameHint.Get())
        sides->Add(Rect(hint), P{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {EDGE, EDGE}, {210.0f, 200.0f}});
    // Right, the whole height: the top buttons stay in its top corner, the tower buttons two by
    // two under them, the crystals and the ability at its foot as in the band.
    const P column{{1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {}, {RIGHT_COLUMN_WIDTH, 0.0f}};
    if (GameObject* bar = out.towerBar) {
        // The panel is reached as the bar's parent, so the bar must stay its direct child. Its
        // anchors span the full height, which is why the column's height is given as 0. The
        // ability button and crystals need no entry, being anchored to the panel's bottom-right
        // corner.
        if (Transform* bottom = bar->transform().parent()) sides->Add(Rect(&bottom->gameObject()), column);
        // Inside the column the bar begins one EDGE below the top buttons and is two steps high,
        // for two rows of buttons.
        sides->Add(Rect(bar), P{topLeft,
                                topLeft,
                                topLeft,
                                {0.0f, -EDGE - TOP_BUTTON_SIZE - EDGE},
                                {RIGHT_COLUMN_WIDTH, 2.0f * TOWER_BUTTON_STEP}});
    }
    for (size_t i = 0; i < out.layout.towerButtons.size(); ++i) {
        // Two by two: the row and the column of the button in the block.
        const size_t row = i / 2;
        // For index 3, row and column are both 1, so the button lands one step right and one step
        // down. Within this loop the name column hides the placement of that name, which the
        // cancel target uses again below.
        const size_t column = i % 2;
        if (GameObject* button = out.layout.towerButtons[i].Get())
            sides->Add(Rect(button), P{topLeft,
                                       topLeft,
                                       topLeft,
                                       {EDGE + TOWER_BUTTON_STEP * static_cast<float>(column),
                                        -TOWER_BUTTON_STEP * static_cast<float>(row)},
                                       {TOWER_BUTTON_SIZE, TOWER_BUTTON_SIZE}});
    }
    // A drag is called off over the column, where it began.
    if (Animator* cancel = out.layout.cancelActionPanelAnimator.Get())
        sides->Add(Rect(&cancel->gameObject()), column);
    // The first level's hand: beside the first tower button, clear of the field's middle.
    if (GameObject* node = out.layout.tutorialNode.Get())
        sides->Add(Rect(node),
                   P{{1.0f, 1.0f},
                     {1.0f, 1.0f},
                     {0.0f, 0.0f},
                     {-RIGHT_COLUMN_WIDTH - 120.0f, -EDGE - TOP_BUTTON_SIZE - EDGE - 160.0f - 130.0f},
                     {200.0f, 200.0f}});
    // The caller also hands this to the start hint's placement, so it is needed before that
    // component is set up.
    return sides;
}

}  // namespace pellora::GameHudParts
