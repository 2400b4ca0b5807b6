#pragma once

// The editor's column of code buttons: when it starts, one button from the button template for
// each code, in order, each wired to the controller. Button i is placed `_buttonStep` × i from
// where the template puts it, so the column's look stays with the scene.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "vocabulary/Enums.h"

namespace pellora {

class EditorController;
class EditorObjectButton;

class EditorObjectsMenu : public Component {
public:
    // Template of an object with an EditorObjectButton.
    void SetButtonPrefab(std::string templateName) { _buttonPrefab = std::move(templateName); }
    void SetButtonTypes(std::vector<BlockType> types) { _buttonTypes = std::move(types); }
    void SetEditorController(EditorController* controller) { _editorController = controller; }
    // Offset from one button to the next, in canvas units.
    void SetButtonStep(Vec2 step) { _buttonStep = step; }

    const std::vector<BlockType>& GetButtonTypes() const { return _buttonTypes; }
    // The buttons made at start, in the order of the codes.
    const std::vector<Ref<EditorObjectButton>>& GetButtons() const { return _buttons; }

protected:
    void Start() override;

private:
    std::string _buttonPrefab;
    std::vector<BlockType> _buttonTypes;
    Ref<EditorController> _editorController;
    Vec2 _buttonStep{0.0f, -40.0f};
    std::vector<Ref<EditorObjectButton>> _buttons;
};

}  // namespace pellora
