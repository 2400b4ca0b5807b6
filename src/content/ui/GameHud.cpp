#include "content/ui/GameHud.h"

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/audio/AudioContent.h"
#include "content/towers/TowerTemplates.h"
#include "content/ui/SettingsPanel.h"
#include "content/ui/UiBlocks.h"
#include "game/Constants.h"
#include "game/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/render/GlowEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"
#include "scenery/MoveUpAndDown.h"
#include "towers/TowerPrices.h"
#include "ui/DragButton.h"
#include "ui/DragThresholdSetup.h"
#include "ui/FeedbackController.h"
#include "ui/GameButton.h"
#include "ui/InterfaceController.h"
#include "ui/LooseGameScreenController.h"
#include "ui/NewWavePanelController.h"
#include "ui/NextWavePreview.h"
#include "ui/NoticeLine.h"
#include "ui/ResultFigures.h"
#include "ui/ScaleInElementsAnimator.h"
#include "ui/SelectedTowerPanel.h"
#include "ui/SettingsPanelController.h"
#include "ui/StartHintPlacement.h"
#include "ui/TowerInfoPanel.h"
#include "ui/TutorialCanvasController.h"
#include "ui/UiText.h"
#include "ui/WinGameScreenController.h"

namespace pellora {

namespace Names = GameHudNames;

std::string GameHudNames::TowerButton(int kind) {
    return std::string(TOWER_BUTTON_PREFIX) + std::to_string(kind);
}
std::string GameHudNames::BuyTowerKind(int kind) {
    return std::string(BUY_TOWER_KIND_PREFIX) + std::to_string(kind);
}

namespace {

// --- look ----------------------------------------------------------------------------------------
// Canvas units: the screen canvas is 720 units across its shorter side (ShortSideCanvasScaler);
// world-space panels are 100 units to a cell.

constexpr int HUD_SORTING_ORDER = 0;
constexpr int POPUP_SORTING_ORDER = 10;
constexpr int TUTORIAL_SORTING_ORDER = 20;
constexpr float WORLD_PANEL_SCALE = 0.01f;

constexpr float EDGE = 12.0f;
constexpr float TOWER_BUTTON_SIZE = 116.0f;
constexpr float TOWER_BUTTON_STEP = 126.0f;
constexpr float BOTTOM_PANEL_HEIGHT = 150.0f;
constexpr float TOP_BUTTON_SIZE = 80.0f;
constexpr float POPUP_WIDTH = 560.0f;
constexpr float TOWER_INFO_WIDTH = 400.0f;
constexpr float TOWER_INFO_HEIGHT = 160.0f;
constexpr float POPUP_HEIGHT = 470.0f;
constexpr float POPUP_BUTTON_HEIGHT = 70.0f;
constexpr float MAIN_BUTTON_HEIGHT = 80.0f;
constexpr float RESULT_HEIGHT = 690.0f;
constexpr float LOSS_HEIGHT = 580.0f;
constexpr float FIGURES_WIDTH = 400.0f;
constexpr float FIGURE_ROW_HEIGHT = 36.0f;

// The selected-tower panel: a row of stats over a row of buttons.
constexpr float PANEL_WIDTH = 392.0f;
constexpr float PANEL_STATS_HEIGHT = 52.0f;
constexpr float PANEL_BUTTON_HEIGHT = 64.0f;
constexpr float PANEL_HEIGHT = PANEL_STATS_HEIGHT + PANEL_BUTTON_HEIGHT + 18.0f;
constexpr float PANEL_UPGRADE_WIDTH = 130.0f;
constexpr float PANEL_SELL_WIDTH = 170.0f;

constexpr float HAND_BOBBING = 40.0f;  // canvas units per second: a bob of some 20 units

// The pause and result boxes are read over a still of the field: no see-through there.
constexpr Color POPUP_BOX_COLOR = Color::Hex(0x24324a);
constexpr Color CANCEL_COLOR = Color::Hex(0xb23a3a, 0.8f);
constexpr Color HINT_COLOR = Color::Hex(0x000000, 0.45f);
constexpr Color SECONDARY_ACTION_COLOR = Color::Hex(0x8c9ab4);
constexpr Color RULE_COLOR = Color::Hex(0xd8e2f0);
constexpr Color LOSS_COLOR = Color::Hex(0xff5a5a);
constexpr Color TOWER_BUTTON_DIMMED{0.45f, 0.45f, 0.45f, 1.0f};

const std::vector<std::string> ENEMY_ICONS = {"enemy_normal", "enemy_fast", "enemy_strong_slow",
                                              "enemy_fast_and_strong", "enemy_route"};

// "3 stars: lose at most 1 life / 2 stars: at most 10 lives", from the thresholds the session uses.
std::string StarRuleText() {
    const int32_t three = Constants::LIVES_COUNT - GameController::THREE_STARS_LIVES;
    const int32_t two = Constants::LIVES_COUNT - GameController::TWO_STARS_LIVES;
    return UiText::Format(UiText::Localised("stars_rule_3"),
                          {std::to_string(three), UiText::LivesWord(three)}) +
           "\n" +
           UiText::Format(UiText::Localised("stars_rule_2"), {std::to_string(two), UiText::LivesWord(two)});
}

// --- building blocks ---------------------------------------------------------------------------------

// The shared blocks, by name: a using-directive would clash with the Rect record.
using UiBlocks::DIM_COLOR;
using UiBlocks::Fill;
using UiBlocks::Label;
using UiBlocks::PANEL_COLOR;
using UiBlocks::Picture;
using UiBlocks::Place;
using UiBlocks::PressButton;
using UiBlocks::Rect;
using UiBlocks::ScreenCanvas;

// A band along the bottom edge, as wide as the screen.
RectTransform* BottomBand(GameObject* o, float height) {
    RectTransform* r = Rect(o);
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {1.0f, 0.0f};
    r->pivot = {0.5f, 0.0f};
    r->anchoredPosition = {};
    r->sizeDelta = {0.0f, height};
    return r;
}

// A full-screen image that takes every press behind a popup.
Image* Blocker(Scene& scene, std::string name, Transform* parent, Color color) {
    Image* i = CreateImage(scene, std::move(name), parent);
    i->color = color;
    Fill(&i->gameObject());
    return i;
}

// Shown and Hidden states on the bool "visible", on real time so they follow while paused.
Animator* VisibleAnimator(GameObject* o, bool visibleAtStart) {
    auto* a = o->AddComponent<Animator>();
    a->useUnscaledTime = true;
    AnimationState shown{"Shown", 1.0f, true, {}, {}, {{0.0f, 1.0f}}, {}};
    AnimationState hidden{"Hidden", 1.0f, true, {}, {}, {{0.0f, 0.0f}}, {}};
    a->states = visibleAtStart ? std::vector<AnimationState>{shown, hidden}
                               : std::vector<AnimationState>{hidden, shown};
    a->transitions = {{"", "Hidden", "visible", false, false}, {"", "Shown", "visible", true, false}};
    a->SetBool("visible", visibleAtStart);
    return a;
}

// A gentle pulse: the tutorial hand, the active speed button.
std::vector<AnimationKey> Pulse(float amount) { return {{0.0f, 1.0f}, {0.4f, 1.0f + amount}, {0.8f, 1.0f}}; }

// --- the HUD -----------------------------------------------------------------------------------------

struct Built {
    InterfaceController::Layout layout;
    GameHud hud;
    GameObject* towerBar = nullptr;
};

GameObject* TowerButton(Scene& scene, Transform* bar, int kind) {
    GameObject* o = CreateUIObject(scene, Names::TowerButton(kind), bar);
    Place(o, {0.0f, 0.0f}, {EDGE + TOWER_BUTTON_STEP * static_cast<float>(kind - 1), EDGE},
          {TOWER_BUTTON_SIZE, TOWER_BUTTON_SIZE}, {0.0f, 0.0f});
    auto* background = o->AddComponent<Image>("ui_tower_button");
    Image* icon = Picture(scene, "Icon", &o->transform(),
                          std::string(TOWER_BASE_SPRITES[static_cast<size_t>(kind - 1)]));
    Place(&icon->gameObject(), {0.5f, 0.6f}, {}, {80.0f, 80.0f});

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
    drag->SetType(kind);
    drag->SetSuccessSound(std::string(ClipNames::CLICK));
    drag->SetFailSound(std::string(ClipNames::CLICK_FAIL));
    return o;
}

void BuildTopBar(Scene& scene, Transform* hud, InterfaceController* ui, Built& out) {
    // Gold, lives and waves stacked in the top-left corner.
    const std::array<std::pair<const char*, const char*>, 3> counters = {
        {{"GoldPanel", "ui_icon_gold"}, {"LivesPanel", "ui_icon_lives"}, {"WavesPanel", "ui_icon_waves"}}};
    std::array<Text*, 3> texts{};
    std::array<Image*, 3> icons{};
    for (size_t i = 0; i < counters.size(); ++i) {
        GameObject* panel = CreateUIObject(scene, counters[i].first, hud);
        Place(panel, {0.0f, 1.0f}, {EDGE, -EDGE - 48.0f * static_cast<float>(i)}, {210.0f, 44.0f},
              {0.0f, 1.0f});
        Image* icon = Picture(scene, "Icon", &panel->transform(), counters[i].second);
        // Centre pivot: the heart pulses about its middle.
        Place(&icon->gameObject(), {0.0f, 0.5f}, {20.0f, 0.0f}, {40.0f, 40.0f});
        icons[i] = icon;
        static const std::array<const char*, 3> TEXT_NAMES = {"GoldText", "LivesText", "WavesText"};
        texts[i] = Label(scene, TEXT_NAMES[i], &panel->transform(), "0", 32.0f, TextAnchor::MiddleLeft);
        Place(&texts[i]->gameObject(), {0.0f, 0.5f}, {50.0f, 0.0f}, {160.0f, 44.0f}, {0.0f, 0.5f});
        out.hud.framingBlocks.emplace_back(Rect(panel));
    }
    out.layout.goldText = texts[0];
    out.layout.livesText = texts[1];
    out.layout.wavesText = texts[2];

    // Lives lost: "-N" beside the lives and a pulse of the heart.
    Text* lost =
        Label(scene, "LivesLostText", texts[1]->transform().parent(), "", 32.0f, TextAnchor::MiddleLeft);
    Place(&lost->gameObject(), {0.0f, 0.5f}, {130.0f, 0.0f}, {90.0f, 44.0f}, {0.0f, 0.5f});
    lost->color = LOSS_COLOR;
    lost->bold = true;
    lost->gameObject().SetActive(false);
    auto* feedback = hud->gameObject().AddComponent<FeedbackController>();
    feedback->SetLayout({icons[1]->GetComponent<RectTransform>(), lost});

    Text* title = Label(scene, "LevelNumberText", hud, "", 34.0f);
    Place(&title->gameObject(), {0.5f, 1.0f}, {0.0f, -EDGE}, {260.0f, 48.0f}, {0.5f, 1.0f});
    title->bold = true;
    out.layout.levelNumberText = title;
    out.hud.framingBlocks.emplace_back(Rect(&title->gameObject()));

    Button* pause =
        PressButton(scene, Names::PAUSE_BUTTON, hud, "ui_pause", "", 0.0f, ui, [ui] { ui->PauseButton(); });
    Place(&pause->gameObject(), {1.0f, 1.0f}, {-EDGE, -EDGE}, {TOP_BUTTON_SIZE, TOP_BUTTON_SIZE},
          {1.0f, 1.0f});

    out.layout.speedButtonsSprites = {{"ui_speed_1", {100.0f, 100.0f}}, {"ui_speed_2", {130.0f, 100.0f}}};
    Button* speed = CreateButton(scene, std::string(Names::SPEED_BUTTON), hud, "ui_speed_1");
    Place(&speed->gameObject(), {1.0f, 1.0f}, {-EDGE * 2.0f - TOP_BUTTON_SIZE, -EDGE},
          {TOP_BUTTON_SIZE, TOP_BUTTON_SIZE}, {1.0f, 1.0f});
    Image* speedImage = speed->GetComponent<Image>();
    Text* speedText = Label(scene, "SpeedText", &speed->transform(), InterfaceController::SpeedText(1), 26.0f,
                            TextAnchor::LowerRight);
    speedText->bold = true;
    Place(&speedText->gameObject(), {1.0f, 0.0f}, {-4.0f, 2.0f}, {TOP_BUTTON_SIZE, 30.0f}, {1.0f, 0.0f});
    speed->onClick.AddListener(ui, [ui, image = Ref<Image>(speedImage)] { ui->SpeedButton(image.Get()); });
    AttachClickSound(speed->gameObject());
    auto* speedAnimator = speed->gameObject().AddComponent<Animator>();
    speedAnimator->useUnscaledTime = true;
    speedAnimator->states = {{"Normal", 1.0f, true, {}, {}, {{0.0f, 1.0f}}, {}},
                             {"Active", 0.8f, true, {}, {}, Pulse(0.08f), {}}};
    speedAnimator->transitions = {{"", "Active", "active", true, false},
                                  {"", "Normal", "active", false, false}};
    out.layout.speedButtonAnimator = speedAnimator;

    out.hud.framingBlocks.emplace_back(Rect(&pause->gameObject()));
    out.hud.framingBlocks.emplace_back(Rect(&speed->gameObject()));
    out.layout.objectsToHideWhilePause = {&pause->gameObject(), &speed->gameObject()};
    out.layout.objectsToHideWhilePopup = {&pause->gameObject(), &speed->gameObject()};
}

void BuildBottomPanel(Scene& scene, Transform* hud, Built& out) {
    GameObject* bottom = CreateUIObject(scene, std::string(Names::BOTTOM_PANEL), hud);
    out.hud.framingBlocks.emplace_back(BottomBand(bottom, BOTTOM_PANEL_HEIGHT));
    out.layout.bottomPanelAnimator = VisibleAnimator(bottom, true);

    GameObject* bar = CreateUIObject(scene, std::string(Names::TOWER_BAR), &bottom->transform());
    out.towerBar = bar;
    Place(bar, {0.0f, 0.0f}, {}, {EDGE + TOWER_BUTTON_STEP * 4.0f, BOTTOM_PANEL_HEIGHT}, {0.0f, 0.0f});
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
    Text* timer = Label(scene, "LightningTimerText", &lightning->transform(), "", 28.0f);
    Place(&timer->gameObject(), {0.5f, 0.0f}, {0.0f, 4.0f}, {TOWER_BUTTON_SIZE, 30.0f}, {0.5f, 0.0f});
    timer->gameObject().SetActive(false);
    auto* lightningButton = lightning->AddComponent<GameButton>();
    lightningButton->SetNoninteractingColor(TOWER_BUTTON_DIMMED);
    lightningButton->SetImagesToChangeColor({lightningBack, lightningIcon});
    auto* lightningDrag = lightning->AddComponent<DragButton>();
    lightningDrag->SetType(1);
    lightningDrag->SetSuccessSound(std::string(ClipNames::CLICK));
    lightningDrag->SetFailSound(std::string(ClipNames::CLICK_FAIL));

    GameObject* crystals = CreateUIObject(scene, "CrystalsCounter", &bottom->transform());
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
    cancel->color = CANCEL_COLOR;
    BottomBand(&cancel->gameObject(), BOTTOM_PANEL_HEIGHT);
    Label(scene, "CancelText", &cancel->transform(), UiText::Localised("drop_to_cancel"), 32.0f);
    out.layout.cancelActionPanelAnimator = VisibleAnimator(&cancel->gameObject(), false);

    out.hud.bottomPanelAnimator = out.layout.bottomPanelAnimator;
    out.hud.cancelActionPanelAnimator = out.layout.cancelActionPanelAnimator;
    out.layout.objectsToHideWhilePause.emplace_back(bottom);
    out.layout.objectsToHideWhilePopup.emplace_back(bottom);
    out.layout.objectsToHideWhilePopup.emplace_back(&cancel->gameObject());
}

// What a tower does, over its button, while the pointer rests there.
void BuildTowerInfo(Scene& scene, Transform* hud, Built& out) {
    GameObject* panel = CreateUIObject(scene, std::string(Names::TOWER_INFO_PANEL), hud);
    Place(panel, {0.0f, 0.0f}, {}, {TOWER_INFO_WIDTH, TOWER_INFO_HEIGHT}, {0.0f, 0.0f});
    Image* back = CreateImage(scene, "Background", &panel->transform(), "ui_panel");
    back->color = PANEL_COLOR;
    back->raycastTarget = false;  // never in the way of the button below the pointer
    Fill(&back->gameObject());
    Text* name = Label(scene, "TowerName", &panel->transform(), "", 30.0f, TextAnchor::MiddleLeft);
    name->bold = true;
    Place(&name->gameObject(), {0.0f, 1.0f}, {16.0f, -8.0f}, {TOWER_INFO_WIDTH - 32.0f, 38.0f}, {0.0f, 1.0f});
    Text* about = Label(scene, "TowerAbout", &panel->transform(), "", 21.0f, TextAnchor::UpperLeft);
    Place(&about->gameObject(), {0.0f, 1.0f}, {16.0f, -48.0f}, {TOWER_INFO_WIDTH - 32.0f, 60.0f},
          {0.0f, 1.0f});
    const std::array<std::pair<const char*, const char*>, 3> figures = {{{"ui_icon_sword", "TowerDamage"},
                                                                         {"ui_icon_reload", "TowerReload"},
                                                                         {"range_circle", "TowerRange"}}};
    std::array<Text*, 3> values{};
    for (size_t i = 0; i < figures.size(); ++i) {
        const float x = 16.0f + (TOWER_INFO_WIDTH - 32.0f) / 3.0f * static_cast<float>(i);
        Image* icon = Picture(scene, "Icon", &panel->transform(), figures[i].first);
        Place(&icon->gameObject(), {0.0f, 0.0f}, {x, 12.0f}, {30.0f, 30.0f}, {0.0f, 0.0f});
        values[i] = Label(scene, figures[i].second, &panel->transform(), "", 24.0f, TextAnchor::MiddleLeft);
        Place(&values[i]->gameObject(), {0.0f, 0.0f}, {x + 36.0f, 9.0f}, {80.0f, 36.0f}, {0.0f, 0.0f});
    }
    panel->SetActive(false);
    auto* info = hud->gameObject().AddComponent<TowerInfoPanel>();
    TowerInfoPanel::Layout layout;
    layout.panel = panel;
    layout.nameText = name;
    layout.aboutText = about;
    layout.damageText = values[0];
    layout.reloadText = values[1];
    layout.rangeText = values[2];
    layout.towerButtons = out.layout.towerButtons;
    layout.panelOffsetY = TOWER_BUTTON_SIZE + 8.0f;
    info->SetLayout(std::move(layout));
    out.layout.objectsToHideWhilePopup.emplace_back(panel);
}

void BuildHints(Scene& scene, Transform* hud, Built& out) {
    GameObject* hint = CreateUIObject(scene, std::string(Names::START_GAME_HINT), hud);
    Place(hint, {0.5f, 0.0f}, {0.0f, BOTTOM_PANEL_HEIGHT + 20.0f}, {600.0f, 64.0f}, {0.5f, 0.0f});
    Image* back = CreateImage(scene, "Background", &hint->transform());
    back->color = HINT_COLOR;
    back->raycastTarget = false;
    Fill(&back->gameObject());
    Label(scene, "HintText", &hint->transform(), UiText::Localised("hint_start"), 30.0f);
    for (int i = 1; i <= 5; ++i) {
        Text* t = Label(scene, "HintText" + std::to_string(i), &hint->transform(),
                        UiText::Localised("hint_" + std::to_string(i)), 30.0f);
        t->gameObject().SetActive(false);
    }
    hint->SetActive(false);
    out.layout.startGameHint = hint;

    // The first level's pointing hand, over the first tower button.
    GameObject* node = CreateUIObject(scene, std::string(Names::TUTORIAL_NODE), hud);
    Fill(node);
    Image* hand = Picture(scene, "TutorialHandRight", &node->transform(), "ui_tutorial_hand");
    Place(&hand->gameObject(), {0.0f, 0.0f}, {EDGE + TOWER_BUTTON_SIZE * 0.5f, BOTTOM_PANEL_HEIGHT + 10.0f},
          {90.0f, 90.0f}, {0.5f, 0.0f});
    auto* handAnimator = hand->gameObject().AddComponent<Animator>();
    handAnimator->useUnscaledTime = true;
    handAnimator->states = {{"Point", 0.8f, true, {}, {}, Pulse(0.15f), {}}};
    hand->gameObject().AddComponent<MoveUpAndDown>()->SetAcceleration(HAND_BOBBING);
    hand->gameObject().SetActive(false);
    node->SetActive(false);
    out.layout.tutorialNode = node;
}

void BuildNewWavePanel(Scene& scene, Transform* hud, Built& out) {
    // "Wave 10 | [kind] x1 | [heart] 253": how many come and how tough each one is, told apart.
    GameObject* panel = CreateUIObject(scene, std::string(Names::NEW_WAVE_PANEL), hud);
    Place(panel, {0.5f, 1.0f}, {0.0f, -EDGE - 60.0f}, {470.0f, 76.0f}, {0.5f, 1.0f});
    Image* back = CreateImage(scene, "Background", &panel->transform());
    back->color = PANEL_COLOR;
    back->raycastTarget = false;
    Fill(&back->gameObject());
    Text* caption = Label(scene, "WaveCaption", &panel->transform(), UiText::Localised("wave_caption"), 26.0f,
                          TextAnchor::MiddleLeft);
    Place(&caption->gameObject(), {0.0f, 0.5f}, {14.0f, 0.0f}, {90.0f, 60.0f}, {0.0f, 0.5f});
    Text* wave = Label(scene, "WaveText", &panel->transform(), "", 34.0f, TextAnchor::MiddleLeft);
    Place(&wave->gameObject(), {0.0f, 0.5f}, {104.0f, 0.0f}, {60.0f, 60.0f}, {0.0f, 0.5f});
    wave->bold = true;

    NewWavePanelController::Layout layout;
    layout.waveText = wave;
    layout.enemySprites = ENEMY_ICONS;
    for (int block = 1; block <= 2; ++block) {
        GameObject* b = CreateUIObject(scene, "Block" + std::to_string(block), &panel->transform());
        Place(b, {0.0f, 0.5f}, {164.0f + 150.0f * static_cast<float>(block - 1), 0.0f}, {296.0f, 60.0f},
              {0.0f, 0.5f});
        float x = 0.0f;
        Image* icon = Picture(scene, "Image" + std::to_string(block), &b->transform(), ENEMY_ICONS[0]);
        Place(&icon->gameObject(), {0.0f, 0.5f}, {x, 0.0f}, {44.0f, 44.0f}, {0.0f, 0.5f});
        x += 48.0f;
        if (block == 1) {
            Text* count = Label(scene, "Count1Text", &b->transform(), "", 26.0f, TextAnchor::MiddleLeft);
            Place(&count->gameObject(), {0.0f, 0.5f}, {x, 0.0f}, {72.0f, 60.0f}, {0.0f, 0.5f});
            layout.count1Text = count;
            x += 76.0f;
        }
        Image* heart = Picture(scene, "Heart" + std::to_string(block), &b->transform(), "ui_icon_lives");
        Place(&heart->gameObject(), {0.0f, 0.5f}, {x, 0.0f}, {30.0f, 30.0f}, {0.0f, 0.5f});
        x += 34.0f;
        Text* health = Label(scene, "Health" + std::to_string(block) + "Text", &b->transform(), "", 26.0f,
                             TextAnchor::MiddleLeft);
        Place(&health->gameObject(), {0.0f, 0.5f}, {x, 0.0f}, {90.0f, 60.0f}, {0.0f, 0.5f});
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
    auto* controller = panel->AddComponent<NewWavePanelController>();
    controller->SetLayout(std::move(layout));
    panel->SetActive(false);
    out.layout.newWavePanelController = controller;
    // Hidden by a pause and left hidden: its three seconds have passed by the time play resumes.
    out.layout.objectsToHideWhilePauseAndDontShowBack.emplace_back(panel);
    out.layout.objectsToHideWhilePopup.emplace_back(panel);

    // Below the counters: what the next wave brings.
    GameObject* next = CreateUIObject(scene, std::string(Names::NEXT_WAVE_PREVIEW), hud);
    Place(next, {0.0f, 1.0f}, {EDGE, -EDGE - 48.0f * 3.0f}, {210.0f, 40.0f}, {0.0f, 1.0f});
    Image* nextBack = CreateImage(scene, "Background", &next->transform());
    nextBack->color = HINT_COLOR;
    nextBack->raycastTarget = false;
    Fill(&nextBack->gameObject());
    Text* nextCaption = Label(scene, "NextCaption", &next->transform(), UiText::Localised("next_wave"), 22.0f,
                              TextAnchor::MiddleLeft);
    Place(&nextCaption->gameObject(), {0.0f, 0.5f}, {8.0f, 0.0f}, {90.0f, 40.0f}, {0.0f, 0.5f});
    Image* nextIcon = Picture(scene, "NextIcon", &next->transform(), ENEMY_ICONS[0]);
    Place(&nextIcon->gameObject(), {0.0f, 0.5f}, {100.0f, 0.0f}, {34.0f, 34.0f}, {0.0f, 0.5f});
    Text* nextCount = Label(scene, "NextCountText", &next->transform(), "", 24.0f, TextAnchor::MiddleLeft);
    Place(&nextCount->gameObject(), {0.0f, 0.5f}, {138.0f, 0.0f}, {70.0f, 40.0f}, {0.0f, 0.5f});
    auto* preview = next->AddComponent<NextWavePreview>();
    preview->SetLayout({nextIcon, nextCount, ENEMY_ICONS});
    next->SetActive(false);
    out.layout.nextWavePreview = preview;
    out.layout.objectsToHideWhilePopup.emplace_back(next);
}

// --- popups -----------------------------------------------------------------------------------------------

GameObject* PopupBox(Scene& scene, std::string_view name, Transform* parent, const std::string& title,
                     float height = POPUP_HEIGHT) {
    GameObject* root = CreateUIObject(scene, std::string(name), parent);
    Fill(root);
    Blocker(scene, "Dim", &root->transform(), DIM_COLOR);
    Image* box = CreateImage(scene, "Box", &root->transform(), "ui_popup");
    box->color = POPUP_BOX_COLOR;
    Place(&box->gameObject(), {0.5f, 0.5f}, {}, {POPUP_WIDTH, height});
    Text* heading = Label(scene, "Title", &box->transform(), title, 46.0f);
    heading->bold = true;
    Place(&heading->gameObject(), {0.5f, 1.0f}, {0.0f, -20.0f}, {POPUP_WIDTH - 40.0f, 64.0f}, {0.5f, 1.0f});
    root->SetActive(false);
    return root;
}

Transform* BoxOf(GameObject* popup) { return popup->transform().Find("Box"); }

using ButtonEntry = std::tuple<std::string_view, std::string, std::function<void()>>;

// A row of buttons along the bottom of a popup box, left to right.
// Under a main action they are secondary and drawn subdued.
void ButtonRow(Scene& scene, Transform* box, InterfaceController* ui, const std::vector<ButtonEntry>& buttons,
               bool secondary = false, float y = 30.0f) {
    const float width = (POPUP_WIDTH - 40.0f - 12.0f * static_cast<float>(buttons.size() - 1)) /
                        static_cast<float>(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& [name, caption, action] = buttons[i];
        Button* b = PressButton(scene, name, box, "ui_button", caption, 28.0f, ui, action);
        if (secondary) b->GetComponent<Image>()->color = SECONDARY_ACTION_COLOR;
        Place(&b->gameObject(), {0.0f, 0.0f}, {20.0f + (width + 12.0f) * static_cast<float>(i), y},
              {width, POPUP_BUTTON_HEIGHT}, {0.0f, 0.0f});
    }
}

// The one thing to do next, wide and coloured above the other buttons.
void MainActionButton(Scene& scene, Transform* box, InterfaceController* ui, const ButtonEntry& entry) {
    const auto& [name, caption, action] = entry;
    Button* b = PressButton(scene, name, box, "ui_button", caption, 34.0f, ui, action);
    if (Transform* c = b->transform().Find("Caption")) c->gameObject().GetComponent<Text>()->bold = true;
    Place(&b->gameObject(), {0.5f, 0.0f}, {0.0f, 30.0f + POPUP_BUTTON_HEIGHT + 14.0f},
          {POPUP_WIDTH - 40.0f, MAIN_BUTTON_HEIGHT}, {0.5f, 0.0f});
}

ScaleInElementsAnimator* StarsPanel(Scene& scene, Transform* box) {
    GameObject* panel = CreateUIObject(scene, "StarsPanel", box);
    Place(panel, {0.5f, 1.0f}, {0.0f, -90.0f}, {360.0f, 110.0f}, {0.5f, 1.0f});
    std::vector<Ref<GameObject>> stars;
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{-120.0f + 120.0f * static_cast<float>(i), i == 1 ? 10.0f : 0.0f};
        Image* empty =
            Picture(scene, "StarSlot" + std::to_string(i + 1), &panel->transform(), "ui_star_empty");
        Place(&empty->gameObject(), {0.5f, 0.5f}, at, {100.0f, 100.0f});
        Image* star = Picture(scene, "Star" + std::to_string(i + 1), &panel->transform(), "ui_star");
        Place(&star->gameObject(), {0.5f, 0.5f}, at, {100.0f, 100.0f});
        auto* animator = star->gameObject().AddComponent<Animator>();
        animator->useUnscaledTime = true;  // the game is stopped behind the screen
        animator->states = {
            {"Hidden", 1.0f, true, {}, {}, {{0.0f, 0.0f}}, {}},
            {"ScaleIn", 0.4f, false, {}, {}, {{0.0f, 0.0f}, {0.25f, 1.25f}, {0.4f, 1.0f}}, "Shown"},
            {"Shown", 1.0f, true, {}, {}, {{0.0f, 1.0f}}, {}}};
        stars.emplace_back(&star->gameObject());
    }
    auto* animator = panel->AddComponent<ScaleInElementsAnimator>();
    animator->SetElements(std::move(stars));
    return animator;
}

// The level line ("Level 12" as one centred label) and the hidden wave line below it.
std::pair<Text*, Text*> ResultLabels(Scene& scene, Transform* box, float y) {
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
    GameObject* block = CreateUIObject(scene, "Figures", box);
    Place(block, {0.5f, 1.0f}, {0.0f, y}, {FIGURES_WIDTH, FIGURE_ROW_HEIGHT * 4.0f}, {0.5f, 1.0f});
    const std::array<std::pair<const char*, const char*>, 4> rows = {{{"result_lives", "ui_icon_lives"},
                                                                      {"result_gold", "ui_icon_gold"},
                                                                      {"result_killed", "enemy_normal"},
                                                                      {"result_time", "ui_icon_reload"}}};
    static const std::array<const char*, 4> VALUE_NAMES = {"LivesKeptText", "GoldText", "KilledText",
                                                           "TimeText"};
    std::array<Text*, 4> values{};
    for (size_t i = 0; i < rows.size(); ++i) {
        const float rowY = -FIGURE_ROW_HEIGHT * static_cast<float>(i);
        Image* icon = Picture(scene, "Icon", &block->transform(), rows[i].second);
        Place(&icon->gameObject(), {0.0f, 1.0f}, {0.0f, rowY - 3.0f}, {30.0f, 30.0f}, {0.0f, 1.0f});
        Text* caption = Label(scene, "Caption", &block->transform(), UiText::Localised(rows[i].first), 26.0f,
                              TextAnchor::MiddleLeft);
        Place(&caption->gameObject(), {0.0f, 1.0f}, {40.0f, rowY},
              {FIGURES_WIDTH - 160.0f, FIGURE_ROW_HEIGHT}, {0.0f, 1.0f});
        values[i] = Label(scene, VALUE_NAMES[i], &block->transform(), "", 26.0f, TextAnchor::MiddleRight);
        values[i]->bold = true;
        Place(&values[i]->gameObject(), {1.0f, 1.0f}, {0.0f, rowY}, {120.0f, FIGURE_ROW_HEIGHT},
              {1.0f, 1.0f});
    }
    return {values[0], values[1], values[2], values[3]};
}

// What earns the stars, from the rules' own thresholds.
void StarRule(Scene& scene, Transform* box, float y) {
    Text* rule = Label(scene, "StarRule", box, StarRuleText(), 22.0f);
    rule->color = RULE_COLOR;
    Place(&rule->gameObject(), {0.5f, 1.0f}, {0.0f, y}, {POPUP_WIDTH - 40.0f, 60.0f}, {0.5f, 1.0f});
}

WinGameScreenController* WinScreen(Scene& scene, Transform* popups, InterfaceController* ui, bool survival) {
    GameObject* root = PopupBox(scene, survival ? Names::WIN_SCREEN_SURVIVAL : Names::WIN_SCREEN, popups,
                                UiText::Localised(survival ? "survival_result" : "victory"), RESULT_HEIGHT);
    Transform* box = BoxOf(root);
    WinGameScreenController::Layout layout;
    layout.starsPanel = StarsPanel(scene, box);
    auto [level, wave] = ResultLabels(scene, box, -204.0f);
    layout.levelText = level;
    layout.waveText = wave;
    layout.levelCaption = UiText::Localised(survival ? "survival" : "level");
    layout.victoryText = box->Find("Title") ? &box->Find("Title")->gameObject() : nullptr;
    layout.figures = FiguresBlock(scene, box, -292.0f);
    if (survival) {
        MainActionButton(scene, box, ui, {Names::SURVIVAL_RESTART_BUTTON, UiText::Localised("restart"), [ui] {
                                              ui->RestartButtonAfterGameOver();
                                          }});
        ButtonRow(scene, box, ui,
                  {{Names::SURVIVAL_MENU_BUTTON, UiText::Localised("menu"), [ui] { ui->MainMenuButton(); }}},
                  true);
    } else {
        StarRule(scene, box, -292.0f - FIGURE_ROW_HEIGHT * 4.0f - 4.0f);
        MainActionButton(
            scene, box, ui,
            {Names::WIN_NEXT_LEVEL_BUTTON, UiText::Localised("next_level"), [ui] { ui->NextLevelButton(); }});
        ButtonRow(scene, box, ui,
                  {{Names::WIN_RESTART_BUTTON, UiText::Localised("restart"),
                    [ui] { ui->RestartButtonAfterGameOver(); }},
                   {Names::WIN_MENU_BUTTON, UiText::Localised("menu"), [ui] { ui->MainMenuButton(); }}},
                  true);
    }
    auto* controller = root->AddComponent<WinGameScreenController>();
    controller->SetLayout(std::move(layout));
    return controller;
}

GameObject* LooseScreen(Scene& scene, Transform* popups, InterfaceController* ui) {
    GameObject* root = PopupBox(scene, Names::LOOSE_SCREEN, popups, UiText::Localised("defeat"), LOSS_HEIGHT);
    Transform* box = BoxOf(root);
    auto [level, wave] = ResultLabels(scene, box, -90.0f);
    LooseGameScreenController::Layout layout{level, wave, UiText::Localised("level"), {}};
    layout.figures = FiguresBlock(scene, box, -176.0f);
    StarRule(scene, box, -176.0f - FIGURE_ROW_HEIGHT * 4.0f - 4.0f);
    MainActionButton(scene, box, ui, {Names::LOOSE_RESTART_BUTTON, UiText::Localised("restart"), [ui] {
                                          ui->RestartButtonAfterGameOver();
                                      }});
    ButtonRow(scene, box, ui,
              {{Names::LOOSE_MENU_BUTTON, UiText::Localised("menu"), [ui] { ui->MainMenuButton(); }}}, true);
    auto* controller = root->AddComponent<LooseGameScreenController>();
    controller->SetLayout(std::move(layout));
    return root;
}

GameObject* PausePanel(Scene& scene, Transform* popups, InterfaceController* ui,
                       Ref<SettingsPanelController>& settingsOut) {
    GameObject* root = PopupBox(scene, Names::PAUSE_PANEL, popups, UiText::Localised("paused"));
    Transform* box = BoxOf(root);
    Button* resume = PressButton(scene, Names::RESUME_BUTTON, box, "ui_button", UiText::Localised("resume"),
                                 34.0f, ui, [ui] { ui->ResumeButton(); });
    Place(&resume->gameObject(), {0.5f, 1.0f}, {0.0f, -110.0f}, {360.0f, 84.0f}, {0.5f, 1.0f});
    // The music: previous and next track.
    Button* previous = PressButton(scene, Names::PREVIOUS_TRACK_BUTTON, box, "ui_track_previous", "", 0.0f,
                                   ui, [ui] { ui->PreviousTrackButton(); });
    Place(&previous->gameObject(), {0.5f, 1.0f}, {-60.0f, -214.0f}, {90.0f, 70.0f}, {0.5f, 1.0f});
    Button* next = PressButton(scene, Names::NEXT_TRACK_BUTTON, box, "ui_track_next", "", 0.0f, ui,
                               [ui] { ui->NextTrackButton(); });
    Place(&next->gameObject(), {0.5f, 1.0f}, {60.0f, -214.0f}, {90.0f, 70.0f}, {0.5f, 1.0f});
    // The settings page takes the pause panel's place and gives it back when closed.
    SettingsPanelController* settings = BuildSettingsPanel(scene, popups, {}, [root = Ref<GameObject>(root)] {
        if (GameObject* pause = root.Get()) pause->SetActive(true);
    });
    Button* settingsButton =
        PressButton(scene, SettingsPanelNames::OPEN, box, "ui_button", UiText::Localised("settings"), 28.0f,
                    ui, [settings, root = Ref<GameObject>(root)] {
                        if (GameObject* pause = root.Get()) pause->SetActive(false);
                        settings->Open();
                    });
    Place(&settingsButton->gameObject(), {0.5f, 1.0f}, {0.0f, -296.0f}, {360.0f, 64.0f}, {0.5f, 1.0f});
    settingsOut = settings;
    ButtonRow(
        scene, box, ui,
        {{Names::PAUSE_RESTART_BUTTON, UiText::Localised("restart"), [ui] { ui->RestartButtonOnPause(); }},
         {Names::PAUSE_MENU_BUTTON, UiText::Localised("menu"), [ui] { ui->MainMenuButton(); }}});
    return root;
}

// --- world-space panels
// -------------------------------------------------------------------------------------

GameObject* WorldPanel(Scene& scene, std::string_view name, Vec2 size) {
    Canvas* canvas = CreateCanvas(scene, std::string(name), RenderMode::WorldSpace);
    canvas->sortingOrder = 5;
    GameObject* root = &canvas->gameObject();
    Rect(root)->sizeDelta = size;
    root->transform().SetLocalScale({WORLD_PANEL_SCALE, WORLD_PANEL_SCALE, 1.0f});
    return root;
}

SelectedTowerPanel* SelectedPanel(Scene& scene, Transform* hud, InterfaceController* ui,
                                  const std::vector<Ref<RectTransform>>& keepClearOf) {
    // On the screen canvas, so its buttons keep a finger's size at any zoom; the panel places
    // itself beside the tower.
    Image* back = CreateImage(scene, std::string(Names::SELECTED_TOWER_PANEL), hud, "ui_panel");
    back->color = PANEL_COLOR;
    GameObject* root = &back->gameObject();
    Place(root, {0.0f, 0.0f}, {}, {PANEL_WIDTH, PANEL_HEIGHT}, {0.0f, 0.0f});
    SelectedTowerPanel::Layout layout;

    // Top row: what the tower does.
    GameObject* top = CreateUIObject(scene, "TopPanel", &root->transform());
    Place(top, {0.5f, 1.0f}, {0.0f, -6.0f}, {PANEL_WIDTH - 12.0f, PANEL_STATS_HEIGHT}, {0.5f, 1.0f});
    Image* sword = Picture(scene, "SwordIcon", &top->transform(), "ui_icon_sword");
    Place(&sword->gameObject(), {0.0f, 0.5f}, {8.0f, 0.0f}, {40.0f, 40.0f}, {0.0f, 0.5f});
    Image* frost = Picture(scene, "FrostIcon", &top->transform(), "ui_icon_frost");
    Place(&frost->gameObject(), {0.0f, 0.5f}, {8.0f, 0.0f}, {40.0f, 40.0f}, {0.0f, 0.5f});
    frost->gameObject().SetActive(false);
    Image* gives = Picture(scene, "UpgradeGivesIcon", &top->transform(), "ui_upgrade");
    Place(&gives->gameObject(), {0.0f, 0.5f}, {8.0f, 0.0f}, {40.0f, 40.0f}, {0.0f, 0.5f});
    gives->gameObject().SetActive(false);
    Text* givesText = Label(scene, "UpgradeGivesText", &top->transform(), "", 26.0f, TextAnchor::MiddleLeft);
    Place(&givesText->gameObject(), {0.0f, 0.5f}, {54.0f, 0.0f}, {PANEL_WIDTH - 72.0f, 48.0f}, {0.0f, 0.5f});
    givesText->gameObject().SetActive(false);
    Text* damage = Label(scene, "DamageText", &top->transform(), "", 30.0f, TextAnchor::MiddleLeft);
    Place(&damage->gameObject(), {0.0f, 0.5f}, {54.0f, 0.0f}, {100.0f, 48.0f}, {0.0f, 0.5f});
    Image* reloadIcon = Picture(scene, "ReloadIcon", &top->transform(), "ui_icon_reload");
    Place(&reloadIcon->gameObject(), {0.0f, 0.5f}, {160.0f, 0.0f}, {40.0f, 40.0f}, {0.0f, 0.5f});
    Text* reload = Label(scene, "ReloadText", &top->transform(), "", 30.0f, TextAnchor::MiddleLeft);
    Place(&reload->gameObject(), {0.0f, 0.5f}, {206.0f, 0.0f}, {PANEL_WIDTH - 224.0f, 48.0f}, {0.0f, 0.5f});

    // Bottom row: upgrade, sell (twice), close, each a finger's size.
    GameObject* bottom = CreateUIObject(scene, "BottomPanel", &root->transform());
    Place(bottom, {0.5f, 0.0f}, {0.0f, 6.0f}, {PANEL_WIDTH - 12.0f, PANEL_BUTTON_HEIGHT}, {0.5f, 0.0f});
    Button* upgrade = PressButton(scene, Names::UPGRADE_BUTTON, &bottom->transform(), "ui_button", "", 0.0f,
                                  ui, [ui] { ui->UpgradeButton(); });
    Place(&upgrade->gameObject(), {0.0f, 0.5f}, {0.0f, 0.0f}, {PANEL_UPGRADE_WIDTH, PANEL_BUTTON_HEIGHT},
          {0.0f, 0.5f});
    Image* arrow = Picture(scene, "UpgradeIcon", &upgrade->transform(), "ui_upgrade");
    Place(&arrow->gameObject(), {0.0f, 0.5f}, {6.0f, 0.0f}, {44.0f, 44.0f}, {0.0f, 0.5f});
    Image* upgradeLock = Picture(scene, "UpgradeLock", &upgrade->transform(), "ui_lock");
    Place(&upgradeLock->gameObject(), {1.0f, 0.5f}, {-10.0f, 0.0f}, {44.0f, 44.0f}, {1.0f, 0.5f});
    upgradeLock->gameObject().SetActive(false);
    Text* upgradePrice =
        Label(scene, "UpgradePriceText", &upgrade->transform(), "", 28.0f, TextAnchor::MiddleLeft);
    Place(&upgradePrice->gameObject(), {0.0f, 0.5f}, {54.0f, 0.0f}, {PANEL_UPGRADE_WIDTH - 58.0f, 48.0f},
          {0.0f, 0.5f});

    Button* sell = PressButton(scene, Names::SELL_BUTTON, &bottom->transform(), "ui_sell", "", 0.0f, ui,
                               [ui] { ui->SellButton(); });
    Place(&sell->gameObject(), {0.0f, 0.5f}, {PANEL_UPGRADE_WIDTH + 8.0f, 0.0f},
          {PANEL_SELL_WIDTH, PANEL_BUTTON_HEIGHT}, {0.0f, 0.5f});
    Image* coin = Picture(scene, "SellIcon", &sell->transform(), "ui_icon_gold");
    Place(&coin->gameObject(), {0.0f, 0.5f}, {8.0f, 0.0f}, {32.0f, 32.0f}, {0.0f, 0.5f});
    Text* sellPrice = Label(scene, "SellPriceText", &sell->transform(), "", 26.0f);
    Place(&sellPrice->gameObject(), {0.5f, 0.5f}, {14.0f, 0.0f}, {PANEL_SELL_WIDTH - 30.0f, 48.0f});

    Button* close = PressButton(scene, Names::DESELECT_TOWER_BUTTON, &bottom->transform(), "ui_close", "",
                                0.0f, ui, [ui] { ui->DeselectCurrentTowerButton(); });
    Place(&close->gameObject(), {1.0f, 0.5f}, {0.0f, 0.0f}, {PANEL_BUTTON_HEIGHT, PANEL_BUTTON_HEIGHT},
          {1.0f, 0.5f});

    layout.topPanel = top;
    layout.bottomPanel = bottom;
    layout.sellTowerButtonImage = sell->GetComponent<Image>();
    layout.damageText = damage;
    layout.reloadText = reload;
    layout.sellPriceText = sellPrice;
    layout.swordIcon = &sword->gameObject();
    layout.frostIcon = &frost->gameObject();
    layout.upgradeTowerButton = &upgrade->gameObject();
    layout.upgradeLock = &upgradeLock->gameObject();
    layout.upgradePriceText = upgradePrice;
    layout.upgradeGivesIcon = &gives->gameObject();
    layout.upgradeGivesText = givesText;
    layout.keepClearOf = keepClearOf;
    layout.reloadIcon = &reloadIcon->gameObject();
    layout.sellIcon = &coin->gameObject();

    auto* panel = root->AddComponent<SelectedTowerPanel>();
    panel->InWorldSpace = false;
    panel->SetLayout(std::move(layout));
    root->SetActive(false);
    return panel;
}

// The click mode's panel over the chosen cell: a kind button for each tower above the cell, buy
// and cancel below it.
GameObject* BuyPanel(Scene& scene, InterfaceController* ui) {
    GameObject* root = WorldPanel(scene, Names::BUY_TOWER_PANEL, {560.0f, 340.0f});
    for (int kind = 1; kind <= 4; ++kind) {
        Button* b = PressButton(scene, Names::BuyTowerKind(kind), &root->transform(), "ui_tower_button", "",
                                0.0f, ui, [ui, kind] { ui->SelectBuyTowerButton(kind); });
        Place(&b->gameObject(), {0.5f, 0.5f}, {-195.0f + 130.0f * static_cast<float>(kind - 1), 110.0f},
              {120.0f, 120.0f});
        Image* icon = Picture(scene, "Icon", &b->transform(),
                              std::string(TOWER_BASE_SPRITES[static_cast<size_t>(kind - 1)]));
        Place(&icon->gameObject(), {0.5f, 0.6f}, {}, {76.0f, 76.0f});
        Text* price =
            Label(scene, "PriceText", &b->transform(),
                  std::to_string(scene.SceneModule<TowerPrices>().GetPrice(static_cast<TowerTypes>(kind), 1)),
                  24.0f);
        Place(&price->gameObject(), {0.5f, 0.0f}, {0.0f, 4.0f}, {120.0f, 28.0f}, {0.5f, 0.0f});
    }
    Button* buy = PressButton(scene, Names::BUY_TOWER_BUTTON, &root->transform(), "ui_button",
                              UiText::Localised("buy"), 26.0f, ui, [ui] { ui->BuyTowerButton(); });
    Place(&buy->gameObject(), {0.5f, 0.5f}, {-70.0f, -100.0f}, {120.0f, 60.0f});
    Button* cancel = PressButton(scene, Names::CANCEL_BUILD_BUTTON, &root->transform(), "ui_close", "", 0.0f,
                                 ui, [ui] { ui->CancelBuildButton(); });
    Place(&cancel->gameObject(), {0.5f, 0.5f}, {70.0f, -100.0f}, {120.0f, 60.0f});
    root->SetActive(false);
    return root;
}

// --- the tutorial overlays
// ---------------------------------------------------------------------------------------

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
    tap->gameObject().SetActive(false);
    auto* controller = root->AddComponent<TutorialCanvasController>();
    controller->SetTapToContinueText(&tap->gameObject());
    return root;
}

}  // namespace

std::string TutorialTemplateName(int level) {
    if (level < 1 || level > 5) return {};
    return "UI/tutorial" + std::to_string(level);
}

void RegisterUiTemplates() {
    for (int level = 1; level <= 5; ++level)
        Templates::Register(TutorialTemplateName(level),
                            [level](Scene& scene) { return BuildTutorialOverlay(scene, level); });
}

GameHud BuildGameHud(Scene& scene, BuildMode buildMode) {
    // One build: every component wakes with its values and references already set.
    return scene.Build([&] {
        Built out;

        GameObject* events = scene.CreateGameObject(std::string(Names::EVENT_SYSTEM));
        events->AddComponent<DragThresholdSetup>();
        out.hud.eventSystem = events;

        GameObject* hudObject = &ScreenCanvas(scene, "HudCanvas", HUD_SORTING_ORDER)->gameObject();
        auto* ui = hudObject->AddComponent<InterfaceController>();
        Transform* hud = &hudObject->transform();

        BuildTopBar(scene, hud, ui, out);
        BuildNewWavePanel(scene, hud, out);
        BuildHints(scene, hud, out);
        BuildBottomPanel(scene, hud, out);
        out.layout.noticeBottom = BOTTOM_PANEL_HEIGHT + 96.0f;
        BuildTowerInfo(scene, hud, out);
        // The start hint keeps off the field: in the band beside the tower bar where it fits.
        if (GameObject* hint = out.layout.startGameHint.Get()) {
            auto* placement = hudObject->AddComponent<StartHintPlacement>();
            placement->hint = hint->GetComponent<RectTransform>();
            placement->aboveBand = placement->hint.Get()->anchoredPosition;
            if (!out.layout.towerButtons.empty())
                if (GameObject* last = out.layout.towerButtons.back().Get())
                    placement->leftNeighbour = last->GetComponent<RectTransform>();
            if (GameObject* lightning = out.hud.lightningButton.Get())
                placement->rightNeighbour = lightning->GetComponent<RectTransform>();
        }

        GameObject* popupObject = &ScreenCanvas(scene, "PopupCanvas", POPUP_SORTING_ORDER)->gameObject();
        Transform* popups = &popupObject->transform();
        // The still picture of the last frame, behind the result screens.
        Image* background = CreateImage(scene, std::string(Names::POPUP_BACKGROUND), popups);
        background->raycastTarget = false;
        Fill(&background->gameObject());
        background->gameObject().SetActive(false);
        out.layout.popupBackgroundGeneratedImage = background;
        out.layout.pausePanel = PausePanel(scene, popups, ui, out.layout.settingsPanel);
        out.layout.winGameScreen = WinScreen(scene, popups, ui, false);
        out.layout.winGameScreenSurvival = WinScreen(scene, popups, ui, true);
        out.layout.looseGameScreen = LooseScreen(scene, popups, ui);

        SelectedTowerPanel* selected = SelectedPanel(scene, hud, ui, out.hud.framingBlocks);
        out.layout.currentTowerPanel = selected;
        out.hud.selectedTowerPanel = selected;
        out.layout.buyTowerPanel = buildMode == BuildMode::DragFromUI ? out.towerBar : BuyPanel(scene, ui);
        out.hud.buyTowerPanel = out.layout.buyTowerPanel;

        GameObject* cursor = scene.CreateGameObject(std::string(Names::LIGHTNING_CURSOR));
        cursor->AddComponent<SpriteRenderer>("lightning_cursor", Vec2(1.2f, 1.2f), 60);
        cursor->SetActive(false);
        out.hud.lightningCursor = cursor;

        // The camera is made before the interface; without one the glow is simply not switched.
        out.layout.glowEffect = scene.FindObjectOfType<GlowEffect>(true);

        ui->SetLayout(out.layout);
        out.hud.interfaceController = ui;
        out.hud.hudCanvas = hudObject;
        out.hud.popupCanvas = popupObject;
        return out.hud;
    });
}

}  // namespace pellora
