/*
 * Builds the two panels for dealing with towers, both returned hidden. The selected tower's panel
 * lives on the screen canvas under the HUD, and its component receives pointers to the parts it
 * has to change through a Layout filled in at the end. The buying panel floats in the world on a
 * canvas of its own and hands back just its root, with its prices already written. In both, the
 * buttons do no work themselves: each press is passed on to the InterfaceController.
 */
#include "content/ui/GameHudParts.h"

#include <string>
#include <utility>
#include <vector>

#include "content/towers/TowerTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Upright.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"
#include "towers/TowerPrices.h"
#include "ui/InterfaceController.h"
#include "ui/SelectedTowerPanel.h"
#include "ui/UiText.h"

namespace pellora::GameHudParts {

namespace {

// Sizes inside the panel are in canvas units; the local scale turns them into world units, so a
// width of 560 becomes 560 * WORLD_PANEL_SCALE. The root also gets an Upright, and callers add
// their parts as its children.
GameObject* WorldPanel(Scene& scene, std::string_view name, Vec2 size) {
    Canvas* canvas = CreateCanvas(scene, std::string(name), RenderMode::WorldSpace);
    canvas->sortingOrder = 5;
    GameObject* root = &canvas->gameObject();
    Rect(root)->sizeDelta = size;
    root->transform().SetLocalScale({WORLD_PANEL_SCALE, WORLD_PANEL_SCALE, 1.0f});
    root->AddComponent<Upright>();
    return root;
}

}  // namespace

// The labels for figures and prices are made empty here, and the component is given pointers to
// them. ui is captured by the button handlers and used when they run, so it has to outlive the
// buttons.
SelectedTowerPanel* SelectedPanel(Scene& scene, Transform* hud, InterfaceController* ui,
                                  const std::vector<Ref<RectTransform>>& keepClearOf) {
    // On the screen canvas, so its buttons keep a finger's size at any zoom; the panel places
    // itself beside the tower.
    Image* back = CreateImage(scene, std::string(Names::SELECTED_TOWER_PANEL), hud, "ui_panel");
    back->color = POPUP_BOX_COLOR;  // over the field: the plots must not show through its figures
    GameObject* root = &back->gameObject();
    Place(root, {0.0f, 0.0f}, {}, {PANEL_WIDTH, PANEL_HEIGHT}, {0.0f, 0.0f});
    SelectedTowerPanel::Layout layout;

    // Top row: what the tower does.
    GameObject* top = CreateUIObject(scene, "TopPanel", &root->transform());
    // 12 narrower than the panel and centred, which leaves a margin of 6 on either side; the
    // bottom row does the same.
    Place(top, {0.5f, 1.0f}, {0.0f, -6.0f}, {PANEL_WIDTH - 12.0f, PANEL_STATS_HEIGHT}, {0.5f, 1.0f});
    Image* sword = Picture(scene, "SwordIcon", &top->transform(), "ui_icon_sword");
    Place(&sword->gameObject(), {0.0f, 0.5f}, {8.0f, 0.0f}, {40.0f, 40.0f}, {0.0f, 0.5f});
    // Sword, frost and upgrade icons share one spot, so no more than one of them should be active
    // at a time. The sword is the one left on here.
    Image* frost = Picture(scene, "FrostIcon", &top->transform(), "ui_icon_frost");
    Place(&frost->gameObject(), {0.0f, 0.5f}, {8.0f, 0.0f}, {40.0f, 40.0f}, {0.0f, 0.5f});
    frost->gameObject().SetActive(false);
    Image* gives = Picture(scene, "UpgradeGivesIcon", &top->transform(), "ui_upgrade");
    Place(&gives->gameObject(), {0.0f, 0.5f}, {8.0f, 0.0f}, {40.0f, 40.0f}, {0.0f, 0.5f});
    gives->gameObject().SetActive(false);
    Text* givesText = Label(scene, "UpgradeGivesText", &top->transform(), "", 26.0f, TextAnchor::MiddleLeft);
    // Begins 6 past the icon (8 + 40 + 6 = 54) and runs to 18 short of the row's end, over the
    // same stretch as the damage and reload figures. Showing it means hiding those first.
    Place(&givesText->gameObject(), {0.0f, 0.5f}, {54.0f, 0.0f}, {PANEL_WIDTH - 72.0f, 48.0f}, {0.0f, 0.5f});
    givesText->gameObject().SetActive(false);
    Text* damage = Label(scene, "DamageText", &top->transform(), "", 30.0f, TextAnchor::MiddleLeft);
    Place(&damage->gameObject(), {0.0f, 0.5f}, {54.0f, 0.0f}, {100.0f, 48.0f}, {0.0f, 0.5f});
    Image* reloadIcon = Picture(scene, "ReloadIcon", &top->transform(), "ui_icon_reload");
    // The damage text ends at 54 + 100 = 154, the reload icon takes 160 to 200 and its text starts
    // at 206. A wider damage text would run into the icon.
    Place(&reloadIcon->gameObject(), {0.0f, 0.5f}, {160.0f, 0.0f}, {40.0f, 40.0f}, {0.0f, 0.5f});
    Text* reload = Label(scene, "ReloadText", &top->transform(), "", 30.0f, TextAnchor::MiddleLeft);
    Place(&reload->gameObject(), {0.0f, 0.5f}, {206.0f, 0.0f}, {PANEL_WIDTH - 224.0f, 48.0f}, {0.0f, 0.5f});

    Text* note = Label(scene, "TowerNoteText", &root->transform(), "", 21.0f, TextAnchor::MiddleLeft);
    // Directly under the top row. The margin of 14 on each side lines its text up with the icons
    // above, which stand 6 + 8 = 14 from the panel's edge.
    Place(&note->gameObject(), {0.5f, 1.0f}, {0.0f, -6.0f - PANEL_STATS_HEIGHT},
          {PANEL_WIDTH - 28.0f, PANEL_NOTE_HEIGHT}, {0.5f, 1.0f});
    note->color = RULE_COLOR;
    note->gameObject().SetActive(false);

    // Bottom row: upgrade, sell (twice), close, each a finger's size.
    GameObject* bottom = CreateUIObject(scene, "BottomPanel", &root->transform());
    Place(bottom, {0.5f, 0.0f}, {0.0f, 6.0f}, {PANEL_WIDTH - 12.0f, PANEL_BUTTON_HEIGHT}, {0.5f, 0.0f});
    // The caption is left empty because the button carries its own icon, lock and price as
    // children, each placed separately.
    Button* upgrade = PressButton(scene, Names::UPGRADE_BUTTON, &bottom->transform(), "ui_button", "", 0.0f,
                                  ui, [ui] { ui->UpgradeButton(); });
    Place(&upgrade->gameObject(), {0.0f, 0.5f}, {0.0f, 0.0f}, {PANEL_UPGRADE_WIDTH, PANEL_BUTTON_HEIGHT},
          {0.0f, 0.5f});
    Image* arrow = Picture(scene, "UpgradeIcon", &upgrade->transform(), "ui_upgrade");
    Place(&arrow->gameObject(), {0.0f, 0.5f}, {6.0f, 0.0f}, {44.0f, 44.0f}, {0.0f, 0.5f});
    Image* upgradeLock = Picture(scene, "UpgradeLock", &upgrade->transform(), "ui_lock");
    // Held to the button's right edge, where it covers the end of the price's box; hidden until
    // the tower's upgrade is locked.
    Place(&upgradeLock->gameObject(), {1.0f, 0.5f}, {-10.0f, 0.0f}, {44.0f, 44.0f}, {1.0f, 0.5f});
    upgradeLock->gameObject().SetActive(false);
    Text* upgradePrice =
        Label(scene, "UpgradePriceText", &upgrade->transform(), "", 28.0f, TextAnchor::MiddleLeft);
    Place(&upgradePrice->gameObject(), {0.0f, 0.5f}, {54.0f, 0.0f}, {PANEL_UPGRADE_WIDTH - 58.0f, 48.0f},
          {0.0f, 0.5f});

    Button* sell = PressButton(scene, Names::SELL_BUTTON, &bottom->transform(), "ui_sell", "", 0.0f, ui,
                               [ui] { ui->SellButton(); });
    // The row is filled from the left by upgrade, a gap of 8 and sell, and from the right by
    // close. PANEL_UPGRADE_WIDTH + 8 + PANEL_SELL_WIDTH + PANEL_BUTTON_HEIGHT must stay within
    // PANEL_WIDTH - 12, or close will overlap sell.
    Place(&sell->gameObject(), {0.0f, 0.5f}, {PANEL_UPGRADE_WIDTH + 8.0f, 0.0f},
          {PANEL_SELL_WIDTH, PANEL_BUTTON_HEIGHT}, {0.0f, 0.5f});
    // "Sell 20": the word, no coin, so that the question it turns into fits on one line.
    Text* sellPrice = Label(scene, "SellPriceText", &sell->transform(), "", 22.0f);
    Place(&sellPrice->gameObject(), {0.5f, 0.5f}, {}, {PANEL_SELL_WIDTH - 8.0f, 48.0f});

    Button* close = PressButton(scene, Names::DESELECT_TOWER_BUTTON, &bottom->transform(), "ui_close", "",
                                0.0f, ui, [ui] { ui->DeselectCurrentTowerButton(); });
    // Square: the row's height serves as its width too.
    Place(&close->gameObject(), {1.0f, 0.5f}, {0.0f, 0.0f}, {PANEL_BUTTON_HEIGHT, PANEL_BUTTON_HEIGHT},
          {1.0f, 0.5f});

    // Pointers to parts built above, so a part that is renamed or moved keeps working, but one
    // that is removed must leave the layout as well.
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
    layout.noteText = note;

    // The component is added once its parts exist, and the root is switched off last, after the
    // layout is in place.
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
    // Kinds count from 1 while the sprite table counts from 0, hence the kind - 1 below. A fifth
    // kind needs a fifth sprite and a wider panel.
    for (int kind = 1; kind <= 4; ++kind) {
        // kind is captured by value, so each button keeps its own number after the loop has moved
        // on.
        Button* b = PressButton(scene, Names::BuyTowerKind(kind), &root->transform(), "ui_tower_button", "",
                                0.0f, ui, [ui, kind] { ui->SelectBuyTowerButton(kind); });
        // Centres fall at -195, -65, 65 and 195: a step of 130 for buttons 120 wide leaves gaps of
        // 10, and the row is symmetrical about the cell.
        Place(&b->gameObject(), {0.5f, 0.5f}, {-195.0f + 130.0f * static_cast<float>(kind - 1), 110.0f},
              {120.0f, 120.0f});
        Image* icon = Picture(scene, "Icon", &b->transform(),
                              std::string(TOWER_BASE_SPRITES[static_cast<size_t>(kind - 1)]));
        Place(&icon->gameObject(), {0.5f, 0.6f}, {}, {76.0f, 76.0f});
        // The price is read once, while the panel is built, so TowerPrices must already be able to
        // answer for all four kinds.
        Text* price =
            Label(scene, "PriceText", &b->transform(),
                  std::to_string(scene.SceneModule<TowerPrices>().GetPrice(static_cast<TowerTypes>(kind), 1)),
                  24.0f);
        Place(&price->gameObject(), {0.5f, 0.0f}, {0.0f, 4.0f}, {120.0f, 28.0f}, {0.5f, 0.0f});
    }
    Button* buy = PressButton(scene, Names::BUY_TOWER_BUTTON, &root->transform(), "ui_button",
                              UiText::Localised("buy"), 26.0f, ui, [ui] { ui->BuyTowerButton(); });
    // Buy and cancel stand 140 apart and are 120 wide, leaving 20 between them. With the kinds at
    // 110 and these at -100, the middle of the panel stays open over the cell.
    Place(&buy->gameObject(), {0.5f, 0.5f}, {-70.0f, -100.0f}, {120.0f, 60.0f});
    Button* cancel = PressButton(scene, Names::CANCEL_BUILD_BUTTON, &root->transform(), "ui_close", "", 0.0f,
                                 ui, [ui] { ui->CancelBuildButton(); });
    Place(&cancel->gameObject(), {0.5f, 0.5f}, {70.0f, -100.0f}, {120.0f, 60.0f});
    root->SetActive(false);
    return root;
}

}  // namespace pellora::GameHudParts
