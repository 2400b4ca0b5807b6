/*
 * Registers the level editor as a loadable scene and builds its objects. The options set
 * beforehand wait in a file-wide value until a build hands them to the controller. The build goes
 * from camera to controller to camera fit to canvas, since each later piece holds pointers to
 * earlier ones. On the canvas, path and Save buttons call the controller directly, the menu makes
 * the code buttons from a registered template, and the status line asks the controller for its
 * text every frame. Positions are left to EditorLayout, which also tells the camera fit how much
 * room the buttons take.
 */
#include "content/editor/EditorScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/audio/AudioContent.h"
#include "content/camera/CameraContent.h"
#include "content/editor/EditorLayout.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/level/LevelTemplates.h"
#include "content/towers/TowerTemplates.h"
#include "content/ui/UiBlocks.h"
#include "editor/EditorCameraFit.h"
#include "editor/EditorController.h"
#include "editor/EditorObjectButton.h"
#include "editor/EditorObjectsMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShortSideCanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"
#include "scenery/MoveByDrag.h"
#include "scenery/MyCameraWidthScale.h"
#include "ui/DragThresholdSetup.h"
#include "ui/SettingsPanelController.h"
#include "ui/UiText.h"

namespace pellora {

namespace Names = EditorSceneNames;

std::string EditorSceneNames::PathButton(int number) {
    return std::string(PATH_BUTTON_PREFIX) + std::to_string(number);
}

namespace {

using UiBlocks::Label;
using UiBlocks::Place;
using UiBlocks::PressButton;

// --- look ------------------------------------------------------------------------------------------
// Where the buttons go is EditorLayout's; what is left to the level, the camera fit's.

// World units kept free around the level.
constexpr float LEVEL_MARGIN = 0.5f;

constexpr Color PATH_MARKER_COLOR = Color::Hex(0x4FC3F7, 0.8f);
// World units, where a cell is 1, so the marker covers the middle half of a cell each way.
constexpr float PATH_MARKER_SIZE = 0.5f;
constexpr int PATH_MARKER_SORTING_ORDER = 30;  // over cells and towers, under the grid's outline

// Every code a cell or tower of a level file can have that the game builds.
const std::vector<BlockType> BUTTON_TYPES = {
    BlockType::Road,
    BlockType::PlaceToBuild,
    BlockType::StartPoint1,
    BlockType::StartPoint2,
    BlockType::StartPoint3,
    BlockType::StartPoint4,
    BlockType::EndPoint,
    BlockType::None,
    BlockType::TowerSimple1,
    BlockType::TowerSimple2,
    BlockType::TowerSimple3,
    BlockType::TowerBig1,
    BlockType::TowerBig2,
    BlockType::TowerBig3,
    BlockType::TowerFrost1,
    BlockType::TowerFrost2,
    BlockType::TowerFrost3,
    BlockType::TowerLightning1,
    BlockType::TowerLightning2,
    BlockType::TowerLightning3,
};

// Building the scene reads this without clearing it, so loading the scene again opens the same
// choice until new options are set.
EditorSceneOptions s_options;

// The line along the bottom saying what a click does now.
class EditorStatusLine : public Component {
public:
    Ref<Text> text;
    Ref<EditorController> controller;

protected:
    // The text is pulled every frame, so the controller need not know about this line or announce
    // changes. If either reference is empty, the text stays as it was.
    void Update() override {
        if (Text* t = text.Get())
            if (EditorController* editor = controller.Get()) t->text = editor->StatusText();
    }
};

// --- templates -------------------------------------------------------------------------------------

GameObject* BuildObjectButton(Scene& scene) {
    // Made without a parent or a caption text: the same template serves every code, and whoever
    // instantiates it supplies both.
    Button* button = CreateButton(scene, "EditorObjectButton", nullptr, "ui_button");
    GameObject* root = &button->gameObject();
    // Placed and sized by EditorLayout once the menu has made it.
    Place(root, {0.0f, 1.0f}, {}, {170.0f, 30.0f}, {0.0f, 1.0f});
    Label(scene, "Caption", &root->transform(), "", 18.0f);
    auto* objectButton = root->AddComponent<EditorObjectButton>();
    // The captured pointer is to a component on the button's own object, so the handler does not
    // reach into another object's lifetime.
    button->onClick.AddListener(objectButton, [objectButton] { objectButton->Click(); });
    AttachClickSound(*root);
    return root;
}

GameObject* BuildPathMarker(Scene& scene) {
    GameObject* marker = scene.CreateGameObject(std::string(Names::PATH_MARKER_OBJECT));
    auto* sprite = marker->AddComponent<SpriteRenderer>(
        "cursor_cell", Vec2(PATH_MARKER_SIZE, PATH_MARKER_SIZE), PATH_MARKER_SORTING_ORDER);
    sprite->color = PATH_MARKER_COLOR;
    return marker;
}

// --- the canvas ------------------------------------------------------------------------------------

void BuildEditorCanvas(Scene& scene, EditorController* controller, EditorCameraFit* fit) {
    scene.Build([&] {
        scene.CreateGameObject("EventSystem")->AddComponent<DragThresholdSetup>();
        Canvas* canvas = UiBlocks::ScreenCanvas(scene, Names::EDITOR_CANVAS);
        Transform* root = &canvas->transform();
        // Where each piece goes is the layout's to say, by the window's shape.
        auto* layout = canvas->gameObject().AddComponent<EditorLayout>();
        // May be null when no camera was built; the layout tests it before writing the reserved
        // space.
        layout->fit = fit;
        layout->controller = controller;

        GameObject* column = CreateUIObject(scene, std::string(Names::OBJECTS_MENU), root);
        // The menu must sit on this same object, because the layout finds the code buttons by
        // walking its children.
        layout->codeButtons = column->GetComponent<RectTransform>();
        auto* menu = column->AddComponent<EditorObjectsMenu>();
        // Passed by name, so RegisterEditorScene must have registered the template before the menu
        // makes its buttons.
        menu->SetButtonPrefab(std::string(EditorTemplateNames::OBJECT_BUTTON));
        menu->SetButtonTypes(BUTTON_TYPES);
        menu->SetEditorController(controller);

        const std::string path = UiText::Localised("editor_path");
        // The order of sideButtons matters: the layout places them by index, so the paths go in as
        // 1 to 4 and Save follows.
        for (int number = 1; number <= 4; ++number) {
            // The number is captured by value, giving each handler its own; a reference would
            // point at a loop variable that is gone by the time of a click. The layout does not
            // touch these captions, so the font sizes given here for the paths and Save are final.
            Button* b = PressButton(scene, Names::PathButton(number), root, "ui_button",
                                    path + " " + std::to_string(number), 22.0f, controller,
                                    [controller, number] { controller->PathButtonClicked(number); });
            layout->sideButtons.emplace_back(b->GetComponent<RectTransform>());
        }
        Button* save =
            PressButton(scene, Names::SAVE_BUTTON, root, "ui_button", UiText::Localised("editor_save"), 24.0f,
                        controller, [controller] { controller->Save(); });
        // Has to stay the last entry, since the layout sets the last one apart by half a step in
        // landscape.
        layout->sideButtons.emplace_back(save->GetComponent<RectTransform>());

        // The font sizes of the help and the status are only starting values: the layout
        // overwrites them on its first pass and whenever the window's shape changes.
        Text* help =
            Label(scene, std::string(Names::HELP_TEXT), root, UiText::Localised("editor_help"), 15.0f);
        layout->help = help->GetComponent<RectTransform>();

        // Starts empty and is filled by the EditorStatusLine added below.
        Text* status = Label(scene, std::string(Names::STATUS_TEXT), root, "", 22.0f);
        status->bold = true;
        layout->status = status->GetComponent<RectTransform>();
        auto* line = status->gameObject().AddComponent<EditorStatusLine>();
        line->text = status;
        line->controller = controller;
        return 0;
    });
}

}  // namespace

// Takes effect at the next build of the scene; the controller of an editor already open is not
// told.
void SetEditorSceneOptions(EditorSceneOptions options) { s_options = std::move(options); }
const EditorSceneOptions& GetEditorSceneOptions() { return s_options; }

// The build refers to grids, builders, markers and buttons by template name only, so the templates
// are registered along with the scene, ahead of any load.
void RegisterEditorScene() {
    RegisterEnemyTemplates();
    RegisterTowerTemplates();
    RegisterLevelTemplates();
    RegisterAudioTemplates();
    RegisterCameraTemplates();
    Templates::Register(std::string(EditorTemplateNames::OBJECT_BUTTON), BuildObjectButton);
    Templates::Register(std::string(EditorTemplateNames::PATH_MARKER), BuildPathMarker);
    Scene::RegisterScene(EDITOR_SCENE_INDEX, std::string(EDITOR_SCENE_NAME),
                         [](Scene& scene) { BuildEditorScene(scene); });
}

// Needs the templates from RegisterEditorScene, apart from the camera's, which the rig registers
// itself. The returned controller is for callers that build directly; the registered scene
// function drops it.
EditorController* BuildEditorScene(Scene& scene) {
    SettingsPanelController::FollowWindowFullScreen(scene);  // the editor has no page, but F11 is stored
    // Any member of the rig can be null if the camera could not be made, hence the tests below.
    const CameraRig camera = BuildCameraRig(scene);
    // The editor frames the whole level itself; nothing pans or resizes the view behind its back.
    if (camera.moveByDrag) camera.moveByDrag->SetEnabled(false);
    if (camera.widthScale) camera.widthScale->SetEnabled(false);

    GameObject* object = scene.CreateGameObject(std::string(Names::EDITOR_CONTROLLER_OBJECT));
    auto* controller = object->AddComponent<EditorController>();
    controller->SetEditorGridPrefab(std::string(LevelTemplateNames::LEVEL_GRID));
    controller->SetLevelBuilderPrefab(std::string(LevelTemplateNames::LEVEL_BUILDER));
    controller->SetTemporaryObjectPrefab(std::string(EditorTemplateNames::PATH_MARKER));
    controller->SetTowersHelper(TowersHelper{});
    // Level 0 opens a blank level of the size given next, 15 by 11 unless the options say
    // otherwise. The controller opens the level with the next frame, so all these settings have to
    // be in place before this function returns.
    controller->SetLevel(s_options.level);
    controller->SetLevelSize(s_options.blankSize);
    controller->SetAutocompleteLevel(s_options.autocomplete);
    controller->SetSaveFile(s_options.saveFile);

    // Stays null without a camera; the canvas is still built and the layout then has no fit to
    // inform.
    EditorCameraFit* fitRef = nullptr;
    if (camera.camera) {
        auto* fit = object->AddComponent<EditorCameraFit>();
        fit->camera = camera.camera;
        fit->controller = controller;
        // This margin is in world units, whereas the reserved borders are in canvas units and are
        // written later by the layout, on its first pass.
        fit->levelMargin = LEVEL_MARGIN;
        fitRef = fit;
    }
    // Comes last because the button handlers capture the controller and the layout keeps both
    // pointers.
    BuildEditorCanvas(scene, controller, fitRef);
    return controller;
}

}  // namespace pellora
