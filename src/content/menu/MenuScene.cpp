/*
 * Builds the main menu scene: a demo of the game playing under the camera, and over it a canvas
 * with the main page, the level selection and the settings page. The builders run top down and
 * pass a shared MenuParts along, collecting the objects that the two page controllers need. Each
 * controller is added before its buttons, because their listeners capture it, and gets its layout
 * once the parts exist. Level buttons, level rows and the two fixed prompts are registered as
 * templates, while a choice prompt is built at once for its caller. Texts are localised while
 * building, so a change of language loads the scene again.
 */
#include "content/menu/MenuScene.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "audio/SoundButton.h"
#include "content/GameScene.h"
#include "content/audio/AudioContent.h"
#include "content/camera/CameraContent.h"
#include "content/menu/MenuDemo.h"
#include "content/scenery/SceneryContent.h"
#include "content/ui/SettingsPanel.h"
#include "content/ui/UiBlocks.h"
#include "menu/ChoicePromptController.h"
#include "menu/JoinCommunityScreenController.h"
#include "menu/LevelButtonController.h"
#include "menu/LevelButtonsBlockController.h"
#include "menu/MainMenuController.h"
#include "menu/RateUsScreenController.h"
#include "menu/SelectLevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Fader.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"
#include "scenery/BuildPlots.h"
#include "scenery/CameraFraming.h"
#include "scenery/MoveByDrag.h"
#include "ui/DragThresholdSetup.h"
#include "ui/GamepadPointer.h"
#include "ui/SettingsPanelController.h"
#include "ui/UiText.h"
#include "vocabulary/GameSession.h"

namespace pellora {

namespace Names = MenuSceneNames;

// Numbers count from 1: the "more games" row passes its loop index plus one, so the first button
// ends in 1 while its click handler receives 0.
std::string MenuSceneNames::MoreGameButton(int number) {
    return std::string(MORE_GAME_BUTTON_PREFIX) + std::to_string(number);
}
// Uses the block controller's own prefix, so the names looked up here and the names of the buttons
// come from one constant. Level 7 gives the prefix followed by "7".
std::string MenuSceneNames::LevelButton(int level) {
    return LevelButtonsBlockController::BUTTON_NAME_PREFIX + std::to_string(level);
}

namespace {

// --- look ----------------------------------------------------------------------------------------
// Canvas units: 720 across the screen's shorter side (ShortSideCanvasScaler). The main page is a
// 720 x 720 square in the middle; the selection stretches over the whole height.

constexpr int MENU_SORTING_ORDER = 0;
// Prompts have canvases of their own; 20 against the menu's 0 puts them above every page on the
// menu canvas.
constexpr int PROMPT_SORTING_ORDER = 20;
// Margin to the screen's edge for the settings button, the version text and the bottom of the
// level list. HEADER_TOP is derived from it too, so changing it also moves the selection's header
// and list.
constexpr float EDGE = 12.0f;
constexpr float MODE_BUTTON_WIDTH = 420.0f;
constexpr float MODE_BUTTON_HEIGHT = 110.0f;
constexpr float SMALL_BUTTON_WIDTH = 128.0f;
constexpr float SMALL_BUTTON_HEIGHT = UiBlocks::FINGER_SIZE;
// Shared by the selection's header and its list so that both line up. On a canvas 720 wide it
// leaves 30 on each side.
constexpr float LIST_WIDTH = 660.0f;
constexpr float HEADER_HEIGHT = 120.0f;
constexpr float SETTINGS_BUTTON_WIDTH = 180.0f;
constexpr float SETTINGS_BUTTON_HEIGHT = UiBlocks::FINGER_SIZE;
// The selection's header starts under the settings button's band: on a narrow screen the header
// is as wide as the screen and its right end would lie under the button.
constexpr float HEADER_TOP = EDGE + SETTINGS_BUTTON_HEIGHT;
constexpr float LEVEL_BUTTON_SIZE = 136.0f;
// Wider than the button on purpose: 164 against 136 lets a name stick out 14 units on each side,
// so neighbouring buttons need at least 28 between them for full-width names not to touch.
constexpr float LEVEL_NAME_WIDTH = 164.0f;

constexpr Color SHADE_COLOR{0.0f, 0.0f, 0.0f, 0.3f};
constexpr Color TITLE_SHADOW_COLOR{0.0f, 0.0f, 0.0f, 0.55f};
// The main page's card: from under the title to under the "more games" row.
constexpr Color CARD_COLOR = Color::Hex(0x142030, 0.72f);
constexpr float CARD_WIDTH = 700.0f;
constexpr float CARD_BOTTOM = 6.0f;
// The page's 720 less the title's 140 at the top and the gap at the bottom: 720 - 140 - 6 = 574.
// The title's box starts 30 down and is 110 high, so it ends exactly where the card begins.
constexpr float CARD_HEIGHT = 720.0f - 140.0f - CARD_BOTTOM;
constexpr Color SELECTION_BACKGROUND = Color::Hex(0x101820, 0.85f);
constexpr Color LOCKED_BUTTON_COLOR{0.55f, 0.55f, 0.55f, 1.0f};
constexpr Color NOTICE_COLOR = Color::Hex(0xb23a3a, 0.92f);
constexpr Color SHARE_NOTICE_COLOR = Color::Hex(0x2f6e45, 0.94f);
constexpr Color STAR_NOT_EARNED{0.25f, 0.25f, 0.3f, 1.0f};
constexpr Color LEVEL_SELECTED{1.0f, 0.9f, 0.5f, 1.0f};

// Icons of the maker's other games on the "more games" row.
constexpr std::array<const char*, 3> OTHER_GAME_ICONS = {"tower_rocket_base", "tower_laser_base",
                                                         "tower_upgrade_base"};
// The survival record is counted in waves; the waves flag stands for it.
constexpr const char* SKULL_SPRITE = "ui_icon_waves";

// --- building blocks -------------------------------------------------------------------------------

// The shared blocks, by name: a using-directive would clash with the Rect record.
using UiBlocks::DIM_COLOR;
using UiBlocks::Fill;
using UiBlocks::FINGER_SIZE;
using UiBlocks::Label;
using UiBlocks::PANEL_COLOR;
using UiBlocks::Picture;
using UiBlocks::Place;
using UiBlocks::PressButton;
using UiBlocks::Rect;
using UiBlocks::ScreenCanvas;

// --- the level button and its row ------------------------------------------------------------------

GameObject* BuildLevelButton(Scene& scene) {
    // Builds one level button with a child group for each state it can be in: unlocked, unlocked
    // for survival, locked by stars, by progress or by development. It has no parent yet and bears
    // the bare name prefix, as the same builder serves every level.
    Button* button =
        CreateButton(scene, LevelButtonsBlockController::BUTTON_NAME_PREFIX, nullptr, "ui_tower_button");
    GameObject* root = &button->gameObject();
    Place(root, {0.5f, 0.5f}, {}, {LEVEL_BUTTON_SIZE, LEVEL_BUTTON_SIZE});
    Transform* t = &root->transform();

    // Left empty here, like the level's name below; both texts reach the controller through its
    // layout.
    Text* number = Label(scene, "NumberText", t, "", 46.0f);
    number->bold = true;
    Place(&number->gameObject(), {0.5f, 1.0f}, {0.0f, -10.0f}, {LEVEL_BUTTON_SIZE, 64.0f}, {0.5f, 1.0f});

    // The one state group left active; the others are switched off as they are built, so the
    // groups do not overlap in the shared bottom strip. The layout at the end holds texts and
    // colours but none of these groups, so code that wants them has to go through the object tree:
    // keep their names and nesting.
    GameObject* unlocked = CreateUIObject(scene, "Unlocked", t);
    Fill(unlocked);
    for (int i = 1; i <= 3; ++i) {
        Image* star = Picture(scene, "StarIcon" + std::to_string(i), &unlocked->transform(), "ui_star");
        // Spreads the stars around the middle: x is -38, 0 and 38 for i = 1, 2 and 3. At 36 wide
        // they stand 2 apart, and the middle one sits 4 higher.
        const float x = -38.0f + 38.0f * static_cast<float>(i - 1);
        Place(&star->gameObject(), {0.5f, 0.0f}, {x, i == 2 ? 18.0f : 14.0f}, {36.0f, 36.0f}, {0.5f, 0.0f});
    }

    GameObject* survival = CreateUIObject(scene, "UnlockedSurvival", t);
    Fill(survival);
    Image* flag = Picture(scene, "WavesIcon", &survival->transform(), SKULL_SPRITE);
    Place(&flag->gameObject(), {0.5f, 0.0f}, {-30.0f, 14.0f}, {34.0f, 34.0f}, {0.5f, 0.0f});
    Text* waves = Label(scene, "WavesNumber", &survival->transform(), "0", 28.0f, TextAnchor::MiddleLeft);
    // The pivot is the left edge here but the middle for the flag. The flag's right edge is at -30
    // + 17 = -13 and the text starts at -8, so a longer number grows to the right and never into
    // the flag.
    Place(&waves->gameObject(), {0.5f, 0.0f}, {-8.0f, 14.0f}, {70.0f, 34.0f}, {0.0f, 0.0f});
    // The best medal of the level's record, a star in the medal's colour in the corner.
    Image* medal = Picture(scene, "MedalIcon", &survival->transform(), "ui_star");
    Place(&medal->gameObject(), {0.0f, 1.0f}, {8.0f, -8.0f}, {34.0f, 34.0f}, {0.0f, 1.0f});
    // Hidden apart from its group, since a level can be open for survival without a medal to show.
    medal->gameObject().SetActive(false);
    survival->SetActive(false);

    // Same icon and number placement as the survival group, so the two states look alike in the
    // strip; move them together.
    GameObject* byStars = CreateUIObject(scene, "LockedByStars", t);
    Fill(byStars);
    Image* needIcon = Picture(scene, "StarIcon", &byStars->transform(), "ui_star");
    Place(&needIcon->gameObject(), {0.5f, 0.0f}, {-30.0f, 14.0f}, {34.0f, 34.0f}, {0.5f, 0.0f});
    Text* needed = Label(scene, "StarsNeededText", &byStars->transform(), "", 28.0f, TextAnchor::MiddleLeft);
    Place(&needed->gameObject(), {0.5f, 0.0f}, {-8.0f, 14.0f}, {70.0f, 34.0f}, {0.0f, 0.0f});
    byStars->SetActive(false);

    GameObject* byProgress = CreateUIObject(scene, "LockedByProgress", t);
    Fill(byProgress);
    Image* lock = Picture(scene, "Lock", &byProgress->transform(), "ui_lock");
    Place(&lock->gameObject(), {0.5f, 0.0f}, {0.0f, 10.0f}, {46.0f, 46.0f}, {0.5f, 0.0f});
    byProgress->SetActive(false);

    GameObject* byDevelop = CreateUIObject(scene, "LockedByDevelop", t);
    Fill(byDevelop);
    Text* soon = Label(scene, "SoonText", &byDevelop->transform(), UiText::Localised("level_soon"), 24.0f);
    Place(&soon->gameObject(), {0.5f, 0.0f}, {0.0f, 12.0f}, {LEVEL_BUTTON_SIZE, 36.0f}, {0.5f, 0.0f});
    byDevelop->SetActive(false);

    GameObject* marker = CreateUIObject(scene, "Flag", t);
    // Anchored and pivoted at the top right corner, then pushed 6 out both ways, so the marker
    // overhangs the button instead of covering its number.
    Place(marker, {1.0f, 1.0f}, {6.0f, 6.0f}, {48.0f, 36.0f}, {1.0f, 1.0f});
    Image* markerImage = Picture(scene, "FlagImage", &marker->transform(), "ui_panel");
    Fill(&markerImage->gameObject());
    Label(scene, "FlagText", &marker->transform(), "-", 22.0f);
    marker->SetActive(false);

    // The level's name under the button.
    Text* name = Label(scene, "NameText", t, "", 20.0f);
    // Anchored to the button's bottom edge but pivoted at its own top, so it hangs below the
    // button, from 4 to 34 units under it. The root's size does not include this, so a row has to
    // leave the room itself.
    Place(&name->gameObject(), {0.5f, 0.0f}, {0.0f, -4.0f}, {LEVEL_NAME_WIDTH, 30.0f}, {0.5f, 1.0f});

    // Added last, when the texts its layout points to exist. The colours for an earned star, a
    // missing star and the selected level go with it, which keeps the look in this file's
    // constants.
    auto* controller = root->AddComponent<LevelButtonController>();
    LevelButtonController::Layout layout;
    layout.nameText = name;
    layout.defaultStarColor = STAR_NOT_EARNED;
    layout.fullStarColor = Color::White();
    layout.selectedColor = LEVEL_SELECTED;
    layout.numberText = number;
    controller->SetLayout(layout);
    return root;
}

// Builds one row of the level list, which the scroll list uses as its item template. The row holds
// no level buttons yet: the block controller is given their builder and how many a row has.
GameObject* BuildLevelButtonsBlock(Scene& scene) {
    GameObject* row = CreateUIObject(scene, "LevelRow");
    auto* block = row->AddComponent<LevelButtonsBlockController>();
    block->SetButtonPrefab(BuildLevelButton);
    block->SetButtonsCount(LEVEL_BUTTONS_PER_ROW);
    // The world's name, shown instead of the buttons when the row heads a world.
    Text* header = Label(scene, "WorldHeader", &row->transform(), "", 34.0f);
    header->bold = true;
    // Starts hidden because a row normally shows buttons; the controller holds the text and can
    // bring it up when the row heads a world.
    header->gameObject().SetActive(false);
    block->SetHeaderText(header);
    return row;
}

// --- the main page ---------------------------------------------------------------------------------

struct MenuParts {
    // The two layouts are filled side by side because the pages refer to each other: the main
    // page's object goes into both, and the selection's controller ends up in the menu's. Neither
    // is handed over until its last part is set.
    MainMenuController::Layout menu;
    SelectLevelController::Layout selection;
};

// Fills the main page from back to front, as later children lie over earlier ones. The menu
// controller must already exist, since the buttons' listeners capture it, but its layout is not
// set here: the parts go into "out" for the caller to hand over.
void BuildMainPage(Scene& scene, Transform* canvas, MainMenuController* menu, MenuParts& out) {
    GameObject* page = CreateUIObject(scene, std::string(Names::MAIN_MENU_PANEL), canvas);
    Place(page, {0.5f, 0.5f}, {}, {720.0f, 720.0f});
    Transform* p = &page->transform();
    out.menu.mainMenuPanel = page;
    out.selection.mainMenuPanel = page;

    // A soft shadow under the title keeps it legible over the moving demo without a box around it.
    Text* shadow = Label(scene, "TitleShadow", p, "Pellora 3", 88.0f);
    shadow->bold = true;
    shadow->color = TITLE_SHADOW_COLOR;
    // The same text as the title, 4 to the right and 5 lower, made first so that it lies behind.
    // Change the wording, size or box of one and the other must follow.
    Place(&shadow->gameObject(), {0.5f, 1.0f}, {4.0f, -35.0f}, {680.0f, 110.0f}, {0.5f, 1.0f});
    Text* title = Label(scene, "TitleText", p, "Pellora 3", 88.0f);
    title->bold = true;
    Place(&title->gameObject(), {0.5f, 1.0f}, {0.0f, -30.0f}, {680.0f, 110.0f}, {0.5f, 1.0f});

    // A card behind the stars and the buttons: they read as one page over the field.
    Image* card = CreateImage(scene, std::string(Names::MAIN_MENU_CARD), p, "ui_popup");
    card->color = CARD_COLOR;
    // The card is decoration, so it is kept out of the press tests.
    card->raycastTarget = false;
    Place(&card->gameObject(), {0.5f, 0.0f}, {0.0f, CARD_BOTTOM}, {CARD_WIDTH, CARD_HEIGHT}, {0.5f, 0.0f});

    GameObject* stars = CreateUIObject(scene, "StarsCounter", p);
    Place(stars, {0.5f, 1.0f}, {0.0f, -150.0f}, {220.0f, 60.0f}, {0.5f, 1.0f});
    Image* starIcon = Picture(scene, "StarIcon", &stars->transform(), "ui_star");
    Place(&starIcon->gameObject(), {0.0f, 0.5f}, {}, {56.0f, 56.0f}, {0.0f, 0.5f});
    Text* starsText =
        Label(scene, std::string(Names::STARS_TEXT), &stars->transform(), "0", 44.0f, TextAnchor::MiddleLeft);
    Place(&starsText->gameObject(), {0.0f, 0.5f}, {66.0f, 0.0f}, {150.0f, 60.0f}, {0.0f, 0.5f});
    out.menu.starsText = starsText;

    Button* start = PressButton(scene, Names::START_BUTTON, p, "ui_button", UiText::Localised("play"), 46.0f,
                                menu, [menu] { menu->StartButton(); });
    // Positions are from the page's middle. The start button covers 5 to 115 and the survival
    // button, centred on -70, covers -125 to -15, which leaves 20 between them.
    Place(&start->gameObject(), {0.5f, 0.5f}, {0.0f, 60.0f}, {MODE_BUTTON_WIDTH, MODE_BUTTON_HEIGHT});
    out.menu.normalModeButton = &start->gameObject();

    // Made without a caption of its own, because the button's width is shared: a left-aligned
    // caption, then the icon and the record at the right end.
    Button* survival = PressButton(scene, Names::SURVIVAL_BUTTON, p, "ui_button", "", 0.0f, menu,
                                   [menu] { menu->SurvivalButton(); });
    Place(&survival->gameObject(), {0.5f, 0.5f}, {0.0f, -70.0f}, {MODE_BUTTON_WIDTH, MODE_BUTTON_HEIGHT});
    Text* survivalCaption = Label(scene, "Caption", &survival->transform(), UiText::Localised("survival"),
                                  42.0f, TextAnchor::MiddleLeft);
    Place(&survivalCaption->gameObject(), {0.0f, 0.5f}, {30.0f, 0.0f}, {240.0f, 80.0f}, {0.0f, 0.5f});
    Image* skull = Picture(scene, "SkullIcon", &survival->transform(), SKULL_SPRITE);
    Place(&skull->gameObject(), {1.0f, 0.5f}, {-100.0f, 0.0f}, {48.0f, 48.0f}, {1.0f, 0.5f});
    Text* skulls = Label(scene, std::string(Names::SKULLS_TEXT), &survival->transform(), "0", 36.0f,
                         TextAnchor::MiddleLeft);
    // Right-aligned to the button with 12 to spare, so its box starts 98 from the right edge. The
    // icon's right edge is at 100, which leaves 2 between them; widening this box means moving the
    // icon.
    Place(&skulls->gameObject(), {1.0f, 0.5f}, {-12.0f, 0.0f}, {86.0f, 60.0f}, {1.0f, 0.5f});
    out.menu.endlessModeButtonUnlocked = &survival->gameObject();
    out.menu.skullsText = skulls;

    // The grey twin of the survival button, in exactly the same place. Both objects go into the
    // layout so that the menu can show the one that applies; if both stayed active, this later one
    // would lie on top.
    Button* locked = PressButton(scene, Names::SURVIVAL_LOCKED_BUTTON, p, "ui_button", "", 0.0f, menu,
                                 [menu] { menu->SurvivalButtonLocked(); });
    locked->GetComponent<Image>()->color = LOCKED_BUTTON_COLOR;
    Place(&locked->gameObject(), {0.5f, 0.5f}, {0.0f, -70.0f}, {MODE_BUTTON_WIDTH, MODE_BUTTON_HEIGHT});
    Text* lockedCaption = Label(scene, "Caption", &locked->transform(), UiText::Localised("survival"), 42.0f,
                                TextAnchor::MiddleLeft);
    Place(&lockedCaption->gameObject(), {0.0f, 0.5f}, {30.0f, 0.0f}, {240.0f, 80.0f}, {0.0f, 0.5f});
    Image* lock = Picture(scene, "Lock", &locked->transform(), "ui_lock");
    Place(&lock->gameObject(), {1.0f, 0.5f}, {-24.0f, 0.0f}, {60.0f, 60.0f}, {1.0f, 0.5f});
    out.menu.endlessModeButtonLocked = &locked->gameObject();

    // Why survival is shut; a press on the notice closes it early.
    Button* notice = PressButton(scene, Names::SURVIVAL_LOCKED_NOTICE, p, "ui_panel", "", 0.0f, menu,
                                 [menu] { menu->DeactivateErrorPanel(); });
    notice->GetComponent<Image>()->color = NOTICE_COLOR;
    // Centred on -152 and 52 high, it covers -178 to -126, just under the survival button's lower
    // edge at -125.
    Place(&notice->gameObject(), {0.5f, 0.5f}, {0.0f, -152.0f}, {600.0f, 52.0f});
    Label(scene, "NoticeText", &notice->transform(), UiText::Localised("survival_locked"), 28.0f);
    notice->gameObject().SetActive(false);
    out.menu.errorPanel = &notice->gameObject();

    // Whether the share text went to the clipboard; a press closes it early.
    Button* shared = PressButton(scene, Names::SHARE_NOTICE, p, "ui_panel", "", 0.0f, menu,
                                 [menu] { menu->HideShareNotice(); });
    shared->GetComponent<Image>()->color = SHARE_NOTICE_COLOR;
    // Takes the same place as the survival notice, so the two are meant to be shown one at a time;
    // if both are up, this one covers the other.
    Place(&shared->gameObject(), {0.5f, 0.5f}, {0.0f, -152.0f}, {600.0f, 52.0f});
    out.menu.shareNoticeText = Label(scene, "NoticeText", &shared->transform(), "", 28.0f);
    shared->gameObject().SetActive(false);
    out.menu.shareNotice = &shared->gameObject();

    // The outside pages and the sound switch, in a row near the bottom.
    GameObject* row = CreateUIObject(scene, "LinksRow", p);
    // Five slots of 128 with four gaps of 10 make 680, which leaves 10 on each side inside the 700
    // wide card. A sixth button would not fit without narrower slots.
    Place(row, {0.5f, 0.0f}, {0.0f, 96.0f}, {5.0f * SMALL_BUTTON_WIDTH + 4.0f * 10.0f, SMALL_BUTTON_HEIGHT},
          {0.5f, 0.0f});
    // Left edge of slot i, in steps of 138: slot 4 starts at 552 and ends at 680, the row's full
    // width.
    const auto slot = [](int i) { return Vec2{(SMALL_BUTTON_WIDTH + 10.0f) * static_cast<float>(i), 0.0f}; };
    // Captures by reference, which is fine as it is called only while this function runs. The
    // action outlives the call and is moved into the button, so actions must capture the menu
    // pointer by value, as those below do.
    const auto small = [&](std::string_view name, const char* key, int i, std::function<void()> action) {
        Button* b = PressButton(scene, name, &row->transform(), "ui_button", UiText::Localised(key), 22.0f,
                                menu, std::move(action));
        Place(&b->gameObject(), {0.0f, 0.0f}, slot(i), {SMALL_BUTTON_WIDTH, SMALL_BUTTON_HEIGHT},
              {0.0f, 0.0f});
        return b;
    };
    small(Names::SHARE_BUTTON, "share", 0, [menu] { menu->ShareButton(); });
    small(Names::RATE_US_BUTTON, "rate_us", 1, [menu] { menu->RateUsButton(); });
    // The two community buttons share a place: one is shown, by the player's language.
    out.menu.vkButton =
        &small(Names::VK_BUTTON, "community", 2, [menu] { menu->VKButtonClicked(); })->gameObject();
    // Slot 2 again, on purpose. Both objects go into the layout, so the menu can hide one of them.
    out.menu.facebookButton = &small(Names::INSTAGRAM_BUTTON, "community", 2, [menu] {
                                   menu->InstagramButtonClicked();
                               })->gameObject();
    small(Names::SOUNDTRACK_BUTTON, "soundtrack", 3, [menu] { menu->SoundtracksClicked(); });

    // Built by hand instead of through the helper above, because it needs an icon and a changing
    // text, and its press goes to its own switch component instead of the menu.
    Button* sound = CreateButton(scene, std::string(Names::SOUND_BUTTON), &row->transform(), "ui_button");
    Place(&sound->gameObject(), {0.0f, 0.0f}, slot(4), {SMALL_BUTTON_WIDTH, SMALL_BUTTON_HEIGHT},
          {0.0f, 0.0f});
    Image* soundIcon = Picture(scene, "Icon", &sound->transform(), "ui_sound_on");
    Place(&soundIcon->gameObject(), {0.0f, 0.5f}, {8.0f, 0.0f}, {44.0f, 44.0f}, {0.0f, 0.5f});
    Text* soundText = Label(scene, "SoundText", &sound->transform(), "", 18.0f);
    Place(&soundText->gameObject(), {1.0f, 0.5f}, {-6.0f, 0.0f}, {70.0f, 56.0f}, {1.0f, 0.5f});
    auto* soundSwitch = sound->gameObject().AddComponent<SoundButton>();
    soundSwitch->SetIcon(soundIcon);
    // The text is created empty and given to the switch, which also holds the icon and the sprite
    // for sound off, so one component has all it needs to show the state.
    soundSwitch->SetText(soundText);
    soundSwitch->SetDisabledSprite("ui_sound_off");
    sound->onClick.AddListener(soundSwitch, [soundSwitch] { soundSwitch->ClickSound(); });
    AttachClickSound(sound->gameObject());

    // The maker's other games.
    GameObject* more = CreateUIObject(scene, "MoreGamesRow", p);
    Place(more, {0.5f, 0.0f}, {0.0f, 20.0f}, {540.0f, 68.0f}, {0.5f, 0.0f});
    Text* moreText = Label(scene, "MoreGamesText", &more->transform(), UiText::Localised("more_games"), 26.0f,
                           TextAnchor::MiddleRight);
    Place(&moreText->gameObject(), {0.0f, 0.5f}, {}, {250.0f, 60.0f}, {0.0f, 0.5f});
    for (int i = 0; i < 3; ++i) {
        Button* b = PressButton(scene, Names::MoreGameButton(i + 1), &more->transform(), "ui_tower_button",
                                "", 0.0f, menu, [menu, i] { menu->OtherGameClicked(i); });
        // Left edges at 270, 360 and 450, so the last button ends at 518 inside the 540 wide row.
        // The caption ends at 250, which leaves 20 before the first button.
        Place(&b->gameObject(), {0.0f, 0.5f}, {270.0f + 90.0f * static_cast<float>(i), 0.0f}, {68.0f, 68.0f},
              {0.0f, 0.5f});
        // The loop's count and the icon array's size must stay equal; a fourth pass would read
        // past the array's end.
        Image* icon = Picture(scene, "Icon", &b->transform(), OTHER_GAME_ICONS[static_cast<size_t>(i)]);
        Place(&icon->gameObject(), {0.5f, 0.5f}, {}, {50.0f, 50.0f});
    }
}

// --- the level selection ---------------------------------------------------------------------------

SelectLevelController* BuildSelectionPanel(Scene& scene, Transform* canvas, MenuParts& out) {
    // Builds the level selection and returns its controller without setting the layout, since the
    // caller still has a value to add. The background image's object is the panel itself, so
    // showing or hiding that object takes the whole selection with it.
    Image* background = CreateImage(scene, std::string(Names::SELECT_LEVEL_PANEL), canvas);
    background->color = SELECTION_BACKGROUND;
    GameObject* panel = &background->gameObject();
    Fill(panel);
    Transform* p = &panel->transform();
    out.selection.selectLevelPanel = panel;

    // The header: back on the left, the title in the middle, the mode's total on the right, on a
    // band as wide as the list so it lines up with the rows on a wide screen.
    GameObject* header = CreateUIObject(scene, "Header", p);
    RectTransform* h = Rect(header);
    // Anchored to a point at the top middle, so the band keeps its fixed width on any screen and
    // hangs HEADER_TOP below the edge.
    h->anchorMin = {0.5f, 1.0f};
    h->anchorMax = {0.5f, 1.0f};
    h->pivot = {0.5f, 1.0f};
    h->anchoredPosition = {0.0f, -HEADER_TOP};
    h->sizeDelta = {LIST_WIDTH, HEADER_HEIGHT};

    // Added before the back button because the button's listener captures it.
    SelectLevelController* selection = panel->AddComponent<SelectLevelController>();
    Button* back =
        PressButton(scene, Names::BACK_BUTTON, &header->transform(), "ui_button", UiText::Localised("back"),
                    30.0f, selection, [selection] { selection->BackButton(); });
    Place(&back->gameObject(), {0.0f, 0.5f}, {}, {140.0f, FINGER_SIZE}, {0.0f, 0.5f});

    Text* title = Label(scene, "LevelsText", &header->transform(), UiText::Localised("select_level"), 36.0f);
    title->bold = true;
    Place(&title->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 76.0f});
    out.selection.levelsText = title;

    Image* starIcon = Picture(scene, std::string(Names::TOTAL_STARS_ICON), &header->transform(), "ui_star");
    Place(&starIcon->gameObject(), {1.0f, 0.5f}, {-140.0f, 0.0f}, {44.0f, 44.0f}, {1.0f, 0.5f});
    Text* stars = Label(scene, std::string(Names::TOTAL_STARS_TEXT), &header->transform(), "", 30.0f,
                        TextAnchor::MiddleLeft);
    Place(&stars->gameObject(), {1.0f, 0.5f}, {0.0f, 0.0f}, {136.0f, 60.0f}, {1.0f, 0.5f});
    Image* skullIcon =
        Picture(scene, std::string(Names::TOTAL_SKULLS_ICON), &header->transform(), SKULL_SPRITE);
    // The skull icon and its text lie exactly over the star icon and its text. All four go into
    // the layout, so the controller can show the total of the chosen mode. Each text box is 136
    // wide and the icons end 140 from the right, 4 before it.
    Place(&skullIcon->gameObject(), {1.0f, 0.5f}, {-140.0f, 0.0f}, {44.0f, 44.0f}, {1.0f, 0.5f});
    Text* skulls = Label(scene, std::string(Names::TOTAL_SKULLS_TEXT), &header->transform(), "", 30.0f,
                         TextAnchor::MiddleLeft);
    Place(&skulls->gameObject(), {1.0f, 0.5f}, {0.0f, 0.0f}, {136.0f, 60.0f}, {1.0f, 0.5f});
    out.selection.starIcon = &starIcon->gameObject();
    out.selection.starsText = stars;
    out.selection.skullIcon = &skullIcon->gameObject();
    out.selection.skullsText = skulls;

    // The list fills the rest of the height; a clear image lets drags between rows scroll it.
    Image* window = CreateImage(scene, std::string(Names::LEVEL_LIST), p);
    window->color = Color::Clear();
    RectTransform* w = Rect(&window->gameObject());
    // Fixed in width but stretched over the panel's height, so the size's y is a difference, not a
    // height.
    w->anchorMin = {0.5f, 0.0f};
    w->anchorMax = {0.5f, 1.0f};
    w->pivot = {0.5f, 1.0f};
    w->anchoredPosition = {0.0f, -HEADER_TOP - HEADER_HEIGHT};
    // Takes off what the header uses above and the margin below. With a panel 1280 high and a
    // HEADER_TOP of 100, the list would start 220 down and be 1280 - 100 - 120 - 12 = 1048 high,
    // ending 12 above the bottom.
    w->sizeDelta = {LIST_WIDTH, -HEADER_TOP - HEADER_HEIGHT - EDGE};
    auto* list = window->gameObject().AddComponent<ScrollList>();
    // The list is given the row's builder, not finished rows, so there are none in the tree at
    // this point.
    list->itemTemplate = BuildLevelButtonsBlock;
    out.selection.scroll = list;

    out.selection.sound = std::string(ClipNames::CLICK);
    out.selection.soundFail = std::string(ClipNames::CLICK_FAIL);
    return selection;
}

// --- the prompts -----------------------------------------------------------------------------------

// A dim screen with a box, a message and two buttons: the first does what the prompt asks, the
// second puts it off.
template <typename Controller>
GameObject* BuildPrompt(Scene& scene, std::string_view name, const std::string& messageText,
                        std::pair<std::string_view, const char*> yes,
                        std::pair<std::string_view, const char*> no, void (Controller::*onYes)(),
                        void (Controller::*onNo)()) {
    // Each prompt gets its own canvas, whose object also carries the controller, so the returned
    // root is the whole prompt. The message comes ready worded, while the button pairs hold an
    // object name and a localisation key. The controller type must offer the two member functions
    // passed in; they are called on the instance added below.
    Canvas* canvas = ScreenCanvas(scene, name, PROMPT_SORTING_ORDER);
    GameObject* root = &canvas->gameObject();
    // Made before the box so that it lies behind it and darkens the rest of the screen.
    Image* dim = CreateImage(scene, "Dim", &root->transform());
    dim->color = DIM_COLOR;
    Fill(&dim->gameObject());
    Image* box = CreateImage(scene, "Box", &root->transform(), "ui_popup");
    box->color = PANEL_COLOR;
    Place(&box->gameObject(), {0.5f, 0.5f}, {}, {560.0f, 340.0f});
    Text* message = Label(scene, "MessageText", &box->transform(), messageText, 34.0f);
    Place(&message->gameObject(), {0.5f, 1.0f}, {0.0f, -30.0f}, {520.0f, 180.0f}, {0.5f, 1.0f});
    auto* controller = root->AddComponent<Controller>();
    Button* yesButton =
        PressButton(scene, yes.first, &box->transform(), "ui_button", UiText::Localised(yes.second), 30.0f,
                    controller, [controller, onYes] { (controller->*onYes)(); });
    // The two buttons meet around the box's middle: this one is pivoted at its right edge and
    // covers -260 to -10, the other is pivoted at its left and covers 10 to 260. That leaves 20
    // between them and 20 to each side of the 560 wide box.
    Place(&yesButton->gameObject(), {0.5f, 0.0f}, {-10.0f, 30.0f}, {250.0f, FINGER_SIZE}, {1.0f, 0.0f});
    Button* noButton =
        PressButton(scene, no.first, &box->transform(), "ui_button", UiText::Localised(no.second), 30.0f,
                    controller, [controller, onNo] { (controller->*onNo)(); });
    Place(&noButton->gameObject(), {0.5f, 0.0f}, {10.0f, 30.0f}, {250.0f, FINGER_SIZE}, {0.0f, 0.0f});
    return root;
}

// Has the plain builder signature that template registration takes, so the prompt's words are
// looked up when it is instantiated, in the language of that moment.
GameObject* BuildRateUsScreen(Scene& scene) {
    return BuildPrompt<RateUsScreenController>(
        scene, Names::RATE_US_SCREEN, UiText::Localised("rate_prompt"),
        {Names::RATE_US_NOW_BUTTON, "rate_us"}, {Names::RATE_US_LATER_BUTTON, "later"},
        &RateUsScreenController::RateUsClicked, &RateUsScreenController::LazyClicked);
}

// Same shape as the rating prompt, with its own controller; both use the "later" key for putting
// it off.
GameObject* BuildCommunityScreen(Scene& scene) {
    return BuildPrompt<JoinCommunityScreenController>(
        scene, Names::COMMUNITY_SCREEN, UiText::Localised("community_prompt"),
        {Names::COMMUNITY_GO_BUTTON, "join"}, {Names::COMMUNITY_LATER_BUTTON, "later"},
        &JoinCommunityScreenController::GoClicked, &JoinCommunityScreenController::LazyClicked);
}

}  // namespace

// Builds the prompt in the given scene at once, without a template, because its name and texts
// differ from call to call. The message must already be localised, but the second half of each
// pair is a key. The controller is returned so the caller can go on working with it.
ChoicePromptController* ShowChoicePrompt(Scene& scene, std::string_view name, const std::string& message,
                                         std::pair<std::string_view, const char*> yes,
                                         std::pair<std::string_view, const char*> no) {
    GameObject* root = BuildPrompt<ChoicePromptController>(scene, name, message, yes, no,
                                                           &ChoicePromptController::YesClicked,
                                                           &ChoicePromptController::NoClicked);
    return root->GetComponent<ChoicePromptController>();
}

// Registers builders without building anything. The menu demo registers its level, tower and enemy
// templates itself when the scene is built, so they are absent here.
void RegisterMenuScene() {
    RegisterAudioTemplates();
    RegisterCameraTemplates();
    Templates::Register(std::string(MenuTemplateNames::LEVEL_BUTTON), BuildLevelButton);
    Templates::Register(std::string(MenuTemplateNames::LEVEL_BUTTONS_BLOCK), BuildLevelButtonsBlock);
    Templates::Register(std::string(MenuTemplateNames::RATE_US_SCREEN), BuildRateUsScreen);
    Templates::Register(std::string(MenuTemplateNames::COMMUNITY_SCREEN), BuildCommunityScreen);
    // The lambda drops the returned controller, which a scene builder has no use for. The settings
    // page loads this same index to rebuild the menu.
    Scene::RegisterScene(MENU_SCENE_INDEX, std::string(MENU_SCENE_NAME),
                         [](Scene& scene) { BuildMenuScene(scene); });
}

// Sets up the world first (camera, sounds, demo, plots, scenery), then the interface, then the
// fader. The returned controller has its full layout by then.
MainMenuController* BuildMenuScene(Scene& scene) {
    // The demo plays under the menu's camera; the menu lies over it and the field is not panned.
    const CameraRig camera = BuildCameraRig(scene);
    // Parts of the rig may be null, so each is checked before use.
    if (camera.moveByDrag) camera.moveByDrag->SetEnabled(false);
    // The demo's level is framed whole, but the wheel belongs to the menu's lists.
    if (camera.framing) camera.framing->SetZoomByInput(false);
    BuildSoundObjects(scene);
    BuildMenuDemo(scene);
    // The demo's free cells read as plots, as in the game.
    scene.CreateGameObject(std::string(BUILD_PLOTS_OBJECT))->AddComponent<BuildPlots>();
    // And the land around it, so the menu's wide view shows no void either.
    BuildScenery(scene);

    MainMenuController* controller = scene.Build([&] {
        scene.CreateGameObject("EventSystem")->AddComponent<DragThresholdSetup>();
        scene.CreateGameObject("GamepadInput")->AddComponent<GamepadPointer>();
        Canvas* canvas = ScreenCanvas(scene, Names::MENU_CANVAS, MENU_SORTING_ORDER);
        GameObject* root = &canvas->gameObject();
        // Goes on the canvas object before any page is built, because the buttons need it for
        // their listeners. Until SetLayout near the end it has no parts to work with.
        auto* menu = root->AddComponent<MainMenuController>();
        // A light shade over the demo, so the page reads over a busy field.
        Image* shade = CreateImage(scene, "Shade", &root->transform());
        shade->color = SHADE_COLOR;
        // The shade covers the whole screen, so it must not count as a target for presses.
        shade->raycastTarget = false;
        Fill(&shade->gameObject());
        MenuParts parts;
        // Version in the screen's corner, clear of the page on any shape of screen; made before the
        // level selection, whose list scrolls over that corner on a tall screen and hides it.
        Text* version = Label(scene, std::string(Names::VERSION_TEXT), &root->transform(), "", 22.0f,
                              TextAnchor::LowerRight);
        Place(&version->gameObject(), {1.0f, 0.0f}, {-EDGE, EDGE}, {260.0f, 30.0f}, {1.0f, 0.0f});
        parts.menu.versionText = version;
        // The main page comes before the selection: the selection then lies over it, and the main
        // page's object is already in the selection's layout when that is set.
        BuildMainPage(scene, &root->transform(), menu, parts);
        SelectLevelController* selection = BuildSelectionPanel(scene, &root->transform(), parts);
        parts.selection.noticeBottom = 40.0f;
        selection->SetLayout(parts.selection);
        // Hidden after its layout is set; the menu receives the controller below and can open the
        // selection from there.
        selection->gameObject().SetActive(false);
        parts.menu.selectLevelPanel = selection;
        // These come before the page so the page's dim lies over them and takes their presses.
        Button* settingsButton =
            CreateButton(scene, std::string(SettingsPanelNames::OPEN), &root->transform(), "ui_button");
        Label(scene, "Caption", &settingsButton->transform(), UiText::Localised("settings"), 26.0f);
        AttachClickSound(settingsButton->gameObject());
        Place(&settingsButton->gameObject(), {1.0f, 1.0f}, {-EDGE, -EDGE},
              {SETTINGS_BUTTON_WIDTH, SETTINGS_BUTTON_HEIGHT}, {1.0f, 1.0f});
        // The settings page over everything; a new language builds the menu again in it, with the
        // page and the level selection open again as they were.
        SettingsPanelController* settings =
            BuildSettingsPanel(scene, &root->transform(),
                               [&scene, menu = Ref<MainMenuController>(menu)] {
                                   // The callback runs long after this function, so it holds the
                                   // menu through a Ref and skips this step if the menu is gone.
                                   // Both this and the session's flag must be set before the load,
                                   // since the load replaces the menu that knows what was open.
                                   if (MainMenuController* m = menu.Get()) m->KeepSelectionOpenOnReload();
                                   GameSession& session = scene.Module<GameSession>();
                                   session.reopenSettings = true;
                                   scene.LoadScene(MENU_SCENE_INDEX);
                               },
                               {});
        settingsButton->onClick.AddListener(settings, [settings] { settings->Open(); });
        parts.menu.settingsPanel = settings;
        // Passed apart from the selection's layout, which was already set before the settings page
        // existed.
        selection->SetSettingsPanel(settings);
        // Must stay last: the main page, the selection and the settings page have all put their
        // parts into the layout by now, and anything added to it later would be missed.
        menu->SetLayout(parts.menu);
        return menu;
    });
    Fader::Create(scene);
    return controller;
}

}  // namespace pellora
