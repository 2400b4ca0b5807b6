#include "ui/TutorialCanvasController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace pellora {

void TutorialCanvasController::SetTapToContinueText(GameObject* text) { _tapToContinueText = text; }

void TutorialCanvasController::Start() {
    if (_tapToContinueText) _tapToContinueText->SetActive(false);
    // Real time: the overlay is read before the player has started anything, but it must not
    // depend on the game clock either way.
    InvokeRealtime("ShowTapToContinue", TAP_DELAY, [this] { ShowTapToContinue(); });
}

void TutorialCanvasController::ShowTapToContinue() {
    if (_tapToContinueText) _tapToContinueText->SetActive(true);
    _tapActive = true;
}

void TutorialCanvasController::Update() {
    if (_tapActive && scene().Module<Input>().GetMouseButtonDown(0)) scene().Destroy(&gameObject());
}

}  // namespace pellora
