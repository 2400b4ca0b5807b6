/*
 * Lays out the settings page: a dimmed full-size layer, a box with a title and two tabs, a section
 * of rows for each tab, and a back button. Small helpers build the rows and return the text that
 * shows each value; those texts, the tab images and the sections are gathered in a Layout. The
 * controller is created before the rows, since their buttons call it, and receives the Layout once
 * everything is built. Rows are placed by fixed offsets from the box's top, so changing a height
 * means checking what lies below it.
 */
#include "content/ui/SettingsPanel.h"

#include <iterator>
#include <string>
#include <utility>

#include "content/ui/UiBlocks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"
#include "ui/SettingsPanelController.h"
#include "ui/UiText.h"

namespace pellora {

namespace {

namespace Names = SettingsPanelNames;
using UiBlocks::Fill;
using UiBlocks::Label;
using UiBlocks::Place;
using UiBlocks::PressButton;

constexpr float BOX_WIDTH = 600.0f;
constexpr float BOX_HEIGHT = 600.0f;
constexpr float ROW_HEIGHT = 76.0f;
constexpr float TAB_Y = -84.0f;
constexpr float TAB_HEIGHT = 68.0f;
// The tabs end at -84 - 68 = -152, so the first row starts 24 below them. Each further row is
// ROW_HEIGHT lower.
constexpr float FIRST_ROW_Y = -176.0f;
constexpr float STEP_BUTTON = 64.0f;
constexpr float VALUE_WIDTH = 180.0f;
// 2 * 64 + 180 = 308. Both kinds of row use this width, so their controls line up.
constexpr float CONTROL_WIDTH = 2 * STEP_BUTTON + VALUE_WIDTH;
constexpr Color DIM_COLOR{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color BOX_COLOR = Color::Hex(0x24324a, 0.96f);

// The width comes to 600 - 60 - 308 - 12 = 220: the caption ends at 250, and the control starts at
// 262. A longer translation has no more room than that.
Text* Caption(Scene& scene, Transform* box, const char* key, float y) {
    Text* t = Label(scene, "Caption", box, UiText::Localised(key), 30.0f, TextAnchor::MiddleLeft);
    // As wide as the row leaves beside its control.
    Place(&t->gameObject(), {0.0f, 1.0f}, {30.0f, y},
          {BOX_WIDTH - 2 * 30.0f - CONTROL_WIDTH - 12.0f, ROW_HEIGHT - 10.0f}, {0.0f, 1.0f});
    return t;
}

// "[-] 70% [+]" on the right of a row.
Text* StepperRow(Scene& scene, Transform* box, SettingsPanelController* panel, const char* key, float y,
                 std::string_view down, std::string_view up, void (SettingsPanelController::*onDown)(),
                 void (SettingsPanelController::*onUp)()) {
    Caption(scene, box, key, y);
    const float right = -30.0f;
    // Built from the right edge inwards: plus takes 30 to 94 from the edge, the value 94 to 274,
    // minus 274 to 338. Each offset is the sum of the widths already used.
    Button* plus =
        PressButton(scene, up, box, "ui_button", "+", 36.0f, panel, [panel, onUp] { (panel->*onUp)(); });
    Place(&plus->gameObject(), {1.0f, 1.0f}, {right, y}, {STEP_BUTTON, ROW_HEIGHT - 14.0f}, {1.0f, 1.0f});
    // Every row names its text "Value", so the returned pointer, not the name, is what tells them
    // apart.
    Text* value = Label(scene, "Value", box, "", 30.0f);
    value->bold = true;
    Place(&value->gameObject(), {1.0f, 1.0f}, {right - STEP_BUTTON, y}, {VALUE_WIDTH, ROW_HEIGHT - 14.0f},
          {1.0f, 1.0f});
    Button* minus = PressButton(scene, down, box, "ui_button", "-", 36.0f, panel,
                                [panel, onDown] { (panel->*onDown)(); });
    Place(&minus->gameObject(), {1.0f, 1.0f}, {right - STEP_BUTTON - VALUE_WIDTH, y},
          {STEP_BUTTON, ROW_HEIGHT - 14.0f}, {1.0f, 1.0f});
    return value;
}

// One wide button on the right of a row whose caption is the current value.
Text* ChoiceRow(Scene& scene, Transform* box, SettingsPanelController* panel, const char* key, float y,
                std::string_view name, void (SettingsPanelController::*onPress)()) {
    Caption(scene, box, key, y);
    Button* b = PressButton(scene, name, box, "ui_button", "", 0.0f, panel,
                            [panel, onPress] { (panel->*onPress)(); });
    Place(&b->gameObject(), {1.0f, 1.0f}, {-30.0f, y}, {CONTROL_WIDTH, ROW_HEIGHT - 14.0f}, {1.0f, 1.0f});
    // A child of the button, so the value moves with it; it stays empty until something writes to
    // the returned text.
    Text* value = Label(scene, "Value", &b->transform(), "", 28.0f);
    value->bold = true;
    return value;
}

// A section of the page: a layer over the whole box that holds its rows, shown while its tab is.
Transform* Section(Scene& scene, Transform* box, std::string_view name) {
    GameObject* section = CreateUIObject(scene, std::string(name), box);
    // Filling the box gives the section the same top edge, so row offsets measured from the box
    // hold inside it unchanged.
    Fill(section);
    return &section->transform();
}

}  // namespace

// Both callbacks are taken by value and moved into the controller's layout. The page comes back
// inactive.
SettingsPanelController* BuildSettingsPanel(Scene& scene, Transform* parent,
                                            std::function<void()> onLanguageChanged,
                                            std::function<void()> onClose) {
    GameObject* root = CreateUIObject(scene, std::string(Names::PANEL), parent);
    Fill(root);
    Image* dim = CreateImage(scene, "Dim", &root->transform());
    dim->color = DIM_COLOR;  // takes every press meant for what lies behind
    Fill(&dim->gameObject());
    Image* boxImage = CreateImage(scene, "Box", &root->transform(), "ui_popup");
    boxImage->color = BOX_COLOR;
    Place(&boxImage->gameObject(), {0.5f, 0.5f}, {}, {BOX_WIDTH, BOX_HEIGHT});
    Transform* box = &boxImage->transform();
    Text* title = Label(scene, "Title", box, UiText::Localised("settings"), 44.0f);
    title->bold = true;
    Place(&title->gameObject(), {0.5f, 1.0f}, {0.0f, -20.0f}, {BOX_WIDTH - 40.0f, 64.0f}, {0.5f, 1.0f});

    // Must come before the tabs and rows: their handlers capture this pointer.
    auto* panel = root->AddComponent<SettingsPanelController>();
    SettingsPanelController::FollowWindowFullScreen(scene);
    SettingsPanelController::Layout layout;

    // Two tabs under the title: the sound, screen and language, then what makes the game
    // easier to see and follow.
    const float tabWidth = (BOX_WIDTH - 2 * 30.0f - 12.0f) / 2.0f;
    const std::pair<std::string_view, const char*> tabs[] = {{Names::GENERAL_TAB, "settings_general"},
                                                             {Names::COMFORT_TAB, "settings_comfort"}};
    for (size_t i = 0; i < std::size(tabs); ++i) {
        // The index i ties a tab to its section: it is passed to ShowSection, so the sections have
        // to be added to the layout in the order of this table, general first and comfort second.
        // Tabs are children of the box, not of a section, so they stay visible whichever section
        // is shown.
        Button* tab = PressButton(scene, tabs[i].first, box, "ui_button", UiText::Localised(tabs[i].second),
                                  26.0f, panel, [panel, i] { panel->ShowSection(i); });
        Place(&tab->gameObject(), {0.0f, 1.0f}, {30.0f + static_cast<float>(i) * (tabWidth + 12.0f), TAB_Y},
              {tabWidth, TAB_HEIGHT}, {0.0f, 1.0f});
        layout.tabs.push_back(tab->gameObject().GetComponent<Image>());
    }

    Transform* general = Section(scene, box, Names::GENERAL_SECTION);
    layout.sections.push_back(&general->gameObject());
    layout.musicText =
        StepperRow(scene, general, panel, "settings_music", FIRST_ROW_Y, Names::MUSIC_DOWN, Names::MUSIC_UP,
                   &SettingsPanelController::MusicDown, &SettingsPanelController::MusicUp);
    layout.effectsText = StepperRow(
        scene, general, panel, "settings_effects", FIRST_ROW_Y - ROW_HEIGHT, Names::EFFECTS_DOWN,
        Names::EFFECTS_UP, &SettingsPanelController::EffectsDown, &SettingsPanelController::EffectsUp);
    layout.fullScreenText =
        ChoiceRow(scene, general, panel, "settings_full_screen", FIRST_ROW_Y - 2 * ROW_HEIGHT,
                  Names::FULL_SCREEN, &SettingsPanelController::ToggleFullScreen);
    // The fourth row is the last that fits: it starts at -404 and its button ends at -466, while
    // the back button's top lies at -494.
    layout.languageText = ChoiceRow(scene, general, panel, "settings_language", FIRST_ROW_Y - 3 * ROW_HEIGHT,
                                    Names::LANGUAGE, &SettingsPanelController::NextLanguage);

    Transform* comfort = Section(scene, box, Names::COMFORT_SECTION);
    // Second in the list, to match the comfort tab's index of 1.
    layout.sections.push_back(&comfort->gameObject());
    layout.reducedMotionText =
        ChoiceRow(scene, comfort, panel, "settings_reduced_motion", FIRST_ROW_Y, Names::REDUCED_MOTION,
                  &SettingsPanelController::ToggleReducedMotion);
    layout.colourVisionText =
        ChoiceRow(scene, comfort, panel, "settings_colour_vision", FIRST_ROW_Y - ROW_HEIGHT,
                  Names::COLOUR_VISION, &SettingsPanelController::NextColourVision);
    // The desktop's keys, listed under the rows, clear of the back button.
    Caption(scene, comfort, "settings_keys", FIRST_ROW_Y - 2 * ROW_HEIGHT + 14.0f);
    Text* keys = Label(scene, "KeysList", comfort, UiText::Localised("settings_keys_list"), 20.0f,
                       TextAnchor::UpperLeft);
    // Room for five lines of 25. The list runs from -366 to -491, 3 above the back button, so a
    // sixth line would need the layout moved.
    Place(&keys->gameObject(), {0.0f, 1.0f}, {30.0f, FIRST_ROW_Y - 2 * ROW_HEIGHT - 38.0f},
          {BOX_WIDTH - 2 * 30.0f, 5 * 25.0f}, {0.0f, 1.0f});
    Button* close = PressButton(scene, Names::CLOSE, box, "ui_button", UiText::Localised("back"), 30.0f,
                                panel, [panel] { panel->Close(); });
    // Clear of the box's rounded rim.
    Place(&close->gameObject(), {0.5f, 0.0f}, {0.0f, 36.0f}, {BOX_WIDTH - 80.0f, 70.0f}, {0.5f, 0.0f});
    layout.onLanguageChanged = std::move(onLanguageChanged);
    layout.onClose = std::move(onClose);
    // Handed over last, when every field has been set; layout is moved from and must not be read
    // afterwards.
    panel->SetLayout(std::move(layout));
    root->SetActive(false);
    return panel;
}

}  // namespace pellora
