#pragma once

// A prompt of two buttons whose answers the program around the menu decides (resume a level
// left in play, or let it go): either button calls its answer once and closes the prompt.

#include <functional>

#include "platform/core/Component.h"

namespace pellora {

class ChoicePromptController : public Component {
public:
    std::function<void()> onYes;
    std::function<void()> onNo;

    void YesClicked();
    void NoClicked();

private:
    void Answer(std::function<void()>& answer);
};

}  // namespace pellora
