/*
 * Passes a press on to the controller as a code choice. The caption is taken from the code once,
 * in Start, so the code must be set before then.
 */
#include "editor/EditorObjectButton.h"

#include "editor/EditorController.h"
#include "editor/EditorNames.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace pellora {

void EditorObjectButton::Start() {
    if (Text* label = gameObject().GetComponentInChildren<Text>(true))
        label->text = EditorCaption(_blockType);
}

void EditorObjectButton::Click() {
    if (EditorController* controller = Delegate.Get()) controller->ChooseObjectType(_blockType);
}

}  // namespace pellora
