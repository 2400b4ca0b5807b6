/*
 * Builds the editor's column of code buttons from one template, a button for each entry of
 * _buttonTypes. Each copy is given its code and the controller its presses go to, then moved to
 * its place and kept in _buttons.
 */
#include "editor/EditorObjectsMenu.h"

#include <string>

#include "editor/EditorController.h"
#include "editor/EditorObjectButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/ui/RectTransform.h"
#include "vocabulary/EnumNames.h"

namespace pellora {

void EditorObjectsMenu::Start() {
    const Template* build = Templates::Find(_buttonPrefab);
    if (!build) {
        Log::Error("Editor: no button template \"" + _buttonPrefab + "\", the code column stays empty");
        return;
    }
    for (size_t i = 0; i < _buttonTypes.size(); ++i) {
        GameObject* object = scene().Instantiate(*build, &transform());
        // The index still advances, so a button that was not made leaves a gap.
        if (!object) continue;
        auto* button = object->GetComponent<EditorObjectButton>();
        if (!button) {
            Log::Error("Editor: button template \"" + _buttonPrefab + "\" has no EditorObjectButton");
            scene().Destroy(object);
            // Further copies of the same template would lack the component too.
            return;
        }
        button->SetBlockType(_buttonTypes[i]);
        button->Delegate = _editorController.Get();
        object->SetName("EditorObjectButton_" + NameOrNumber(_buttonTypes[i]));
        // Button 0 stays where the template puts it; button 3 moves by three steps.
        if (RectTransform* rect = object->GetComponent<RectTransform>())
            rect->anchoredPosition = rect->anchoredPosition + _buttonStep * static_cast<float>(i);
        _buttons.emplace_back(button);
    }
}

}  // namespace pellora
