#include "content/ui/GameHud.h"

#include <string>
#include <utility>
#include <vector>

#include "content/ui/GameHudParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/render/GlowEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"
#include "towers/LightningAim.h"
#include "ui/DragThresholdSetup.h"
#include "ui/HudElements.h"
#include "ui/HudSides.h"
#include "ui/InterfaceController.h"
#include "ui/ScreenFlash.h"
#include "ui/SelectedTowerPanel.h"
#include "ui/StartHintPlacement.h"
#include "ui/UiText.h"
#include "ui/WaveBannerPlacement.h"
#include "ui/WinGameScreenController.h"

namespace pellora {

std::string GameHudNames::TowerButton(int kind) {
    return std::string(TOWER_BUTTON_PREFIX) + std::to_string(kind);
}
std::string GameHudNames::BuyTowerKind(int kind) {
    return std::string(BUY_TOWER_KIND_PREFIX) + std::to_string(kind);
}

namespace GameHudParts {

// A band along the bottom edge, as wide as the screen.
RectTransform* BottomBand(GameObject* o, float height) {
    // The anchors span the parent's width, so a sizeDelta.x of 0 adds nothing to it; vertically
    // they meet at the bottom, so sizeDelta.y is the height itself.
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
    // The state that matches the starting flag goes first and the bool is set to the same value
    // below, so the animator does not begin in one state and switch at once to the other.
    a->states = visibleAtStart ? std::vector<AnimationState>{shown, hidden}
                               : std::vector<AnimationState>{hidden, shown};
    a->transitions = {{"", "Hidden", "visible", false, false}, {"", "Shown", "visible", true, false}};
    a->SetBool("visible", visibleAtStart);
    return a;
}

// A gentle pulse: the tutorial hand, the active speed button.
std::vector<AnimationKey> Pulse(float amount) { return {{0.0f, 1.0f}, {0.4f, 1.0f + amount}, {0.8f, 1.0f}}; }

}  // namespace GameHudParts

using namespace GameHudParts;

std::string TutorialTemplateName(int level) {
    if (level < 1 || level > 5) return {};
    return "UI/tutorial" + std::to_string(level);
}

void RegisterUiTemplates() {
    // The level is captured by value because the factory outlives this loop. Level 3, for example,
    // registers "UI/tutorial3" and builds the overlay of level 3.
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

        // First on the canvas, so under every counter and button.
        Image* flash = CreateImage(scene, "ScreenFlash", hud);
        flash->raycastTarget = false;
        Fill(&flash->gameObject());
        flash->gameObject().AddComponent<ScreenFlash>();

        BuildTopBar(scene, hud, ui, out);
        BuildNewWavePanel(scene, hud, out);
        BuildHints(scene, hud, out);
        BuildBottomPanel(scene, hud, out);
        out.layout.noticeBottom = BOTTOM_PANEL_HEIGHT + 96.0f;
        BuildTowerInfo(scene, hud, out);
        HudSides* sides = BuildSideColumns(hudObject, out);
        out.hud.hudSides = sides;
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
            placement->sides = sides;
            out.hud.startHintPlacement = placement;
        }

        if (out.waveBanner) {
            auto* placement = hudObject->AddComponent<WaveBannerPlacement>();
            placement->banner = out.waveBanner;
            placement->inTitleBand = out.waveBanner->anchoredPosition;
            placement->neighbours = out.bannerNeighbours;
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

        for (std::string_view name : {Names::PAUSE_MENU_BUTTON, Names::WIN_MENU_BUTTON,
                                      Names::SURVIVAL_MENU_BUTTON, Names::LOOSE_MENU_BUTTON})
            if (GameObject* button = UiText::FindInChildren(*popupObject, name))
                if (GameObject* caption = UiText::FindInChildren(*button, "Caption"))
                    out.layout.menuButtonCaptions.emplace_back(caption->GetComponent<Text>());
        out.layout.nextLevelButton = UiText::FindInChildren(*popupObject, Names::WIN_NEXT_LEVEL_BUTTON);

        SelectedTowerPanel* selected = SelectedPanel(scene, hud, ui, out.hud.framingBlocks);
        out.layout.currentTowerPanel = selected;
        out.hud.selectedTowerPanel = selected;
        out.layout.buyTowerPanel = buildMode == BuildMode::DragFromUI ? out.towerBar : BuyPanel(scene, ui);
        out.layout.buyPanelIsTowerBar = buildMode == BuildMode::DragFromUI;
        out.hud.buyTowerPanel = out.layout.buyTowerPanel;

        GameObject* cursor = scene.CreateGameObject(std::string(Names::LIGHTNING_CURSOR));
        cursor->AddComponent<SpriteRenderer>("lightning_cursor", Vec2(1.2f, 1.2f), 60);
        cursor->AddComponent<LightningAim>();
        cursor->SetActive(false);
        out.hud.lightningCursor = cursor;

        // The camera is made before the interface; without one the glow is simply not switched.
        out.layout.glowEffect = scene.FindObjectOfType<GlowEffect>(true);

        // What lies over the field, for scripts and tests: everything the camera keeps the level
        // clear of (the hand as it is drawn, not the room it takes), with the bottom band's own
        // buttons in place of the band, which hide with the bottom panel's animator; then what
        // shows over the field later: the cancel target (with its animator), the wave banner and
        // the tower panels.
        auto* elements = hudObject->AddComponent<HudElements>();
        const Ref<Animator> bottomShown = out.layout.bottomPanelAnimator;
        for (const Ref<RectTransform>& block : out.hud.framingBlocks) {
            const RectTransform* r = block.Get();
            const std::string& name = r ? r->gameObject().name() : std::string();
            if (name == Names::BOTTOM_PANEL || name == "TutorialHandRoom") continue;
            elements->Add(block);
        }
        const std::pair<std::string, Ref<Animator>> shownLater[] = {
            {Names::TowerButton(1), bottomShown},
            {Names::TowerButton(2), bottomShown},
            {Names::TowerButton(3), bottomShown},
            {Names::TowerButton(4), bottomShown},
            {std::string(Names::LIGHTNING_BUTTON), bottomShown},
            {"CrystalsCounter", bottomShown},
            {"TutorialHandRight", {}},
            {std::string(Names::CANCEL_ACTION_PANEL), out.layout.cancelActionPanelAnimator},
            {std::string(Names::NEW_WAVE_PANEL), {}},
            {std::string(Names::TOWER_INFO_PANEL), {}},
            {std::string(Names::SELECTED_TOWER_PANEL), {}},
        };
        for (const auto& [name, animator] : shownLater)
            if (GameObject* o = UiText::FindInChildren(*hudObject, name))
                elements->Add(o->GetComponent<RectTransform>(), animator);

        ui->SetLayout(out.layout);
        out.hud.interfaceController = ui;
        out.hud.hudCanvas = hudObject;
        out.hud.popupCanvas = popupObject;
        return out.hud;
    });
}

}  // namespace pellora
