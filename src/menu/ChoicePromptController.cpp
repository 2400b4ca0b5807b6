#include "menu/ChoicePromptController.h"

#include <utility>

#include "platform/core/Scene.h"

namespace pellora {

void ChoicePromptController::YesClicked() { Answer(onYes); }

void ChoicePromptController::NoClicked() { Answer(onNo); }

void ChoicePromptController::Answer(std::function<void()>& answer) {
    if (IsDestroying()) return;  // a second press in the same frame
    // Taken out first: the answer may load another scene, which destroys this prompt.
    std::function<void()> call = std::exchange(answer, nullptr);
    onYes = nullptr;
    onNo = nullptr;
    scene().Destroy(&gameObject());
    if (call) call();
}

}  // namespace pellora
