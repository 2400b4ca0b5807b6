#pragma once

// The level editor scene (index 2) as data: a camera that shows the whole level beside the
// buttons, the game's grid and builder templates, the editor controller, and on a screen canvas
// the column of code buttons on the left, the path and Save buttons on the right and a line of
// key help along the top. A developer tool: the game never loads it by itself.
//
// Pressable elements have stable names: "EditorObjectButton_" + the code's name
// ("EditorObjectButton_Road", "EditorObjectButton_TowerSimple1"), "PathButton1".."PathButton4",
// "SaveButton".

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/math/Vec.h"
#include "vocabulary/GameSession.h"

namespace pellora {

class EditorController;
class Scene;

inline constexpr std::string_view EDITOR_SCENE_NAME = "Editor";

namespace EditorSceneNames {
inline constexpr std::string_view EDITOR_CONTROLLER_OBJECT = "EditorController";
inline constexpr std::string_view EDITOR_CANVAS = "EditorCanvas";
inline constexpr std::string_view OBJECTS_MENU = "EditorObjectsMenu";
inline constexpr std::string_view OBJECT_BUTTON_PREFIX = "EditorObjectButton_";
inline constexpr std::string_view PATH_BUTTON_PREFIX = "PathButton";
inline constexpr std::string_view SAVE_BUTTON = "SaveButton";
inline constexpr std::string_view STATUS_TEXT = "EditorStatusText";
inline constexpr std::string_view HELP_TEXT = "HelpText";
inline constexpr std::string_view PATH_MARKER_OBJECT = "PathMarker";

std::string PathButton(int number);  // "PathButton1".."PathButton4"
}  // namespace EditorSceneNames

namespace EditorTemplateNames {
inline constexpr std::string_view OBJECT_BUTTON = "Editor/objectButton";
inline constexpr std::string_view PATH_MARKER = "Editor/pathMarker";
}  // namespace EditorTemplateNames

struct EditorSceneOptions {
    int32_t level = 0;  // 0: blank
    Vec2Int blankSize{15, 11};
    bool autocomplete = true;
    std::filesystem::path saveFile{};  // empty: the data folder's Resources/Levels/new.json
};

// Registers scene 2 and the templates it uses (the game's level, tower and enemy templates too).
// Safe to call again.
void RegisterEditorScene();

// What the next build of scene 2 opens.
void SetEditorSceneOptions(EditorSceneOptions options);
const EditorSceneOptions& GetEditorSceneOptions();

// Builds the scene's objects into the scene (what loading index 2 does); the controller, which
// opens the level with the next frame.
EditorController* BuildEditorScene(Scene& scene);

}  // namespace pellora
