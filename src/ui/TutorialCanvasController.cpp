#include "ui/TutorialCanvasController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "ui/UiText.h"

namespace pellora {

void TutorialCanvasController::SetTapToContinueText(GameObject* text) { _tapToContinueText = text; }

void TutorialCanvasController::Start() {
    if (_tapToContinueText) _tapToContinueText->SetActive(false);
    // Real time: the overlay is read before the player has started anything, but it must not
    // depend on the game clock either way.
    InvokeRealtime("ShowTapToContinue", TAP_DELAY, [this] { ShowTapToContinue(); });
}

void TutorialCanvasController::ShowTapToContinue() {
    if (GameObject* text = _tapToContinueText.Get()) {
        // "Click" under a mouse, "Tap" under a finger, "Press A" with a gamepad: how the player
        // last pressed.
        if (Text* label = text->GetComponent<Text>())
            label->text = UiText::LocalisedForDevice(TEXT_KEY, scene().Module<Input>());
        text->SetActive(true);
    }
    _tapActive = true;
}

bool TutorialCanvasController::Close() {
    if (!_tapActive) return false;
    scene().Destroy(&gameObject());
    return true;
}

void TutorialCanvasController::Update() {
    if (scene().Module<Input>().GetMouseButtonDown(0)) Close();
}

}  // namespace pellora
