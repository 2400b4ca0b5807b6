#pragma once

// The overlay shown at the start of the first five levels. After two real seconds it invites a
// tap ("Click" under a mouse); the next press of the pointer, or Escape, closes it. Presses
// before that are ignored.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class GameObject;

class TutorialCanvasController : public Component {
public:
    static constexpr float TAP_DELAY = 2.0f;
    // The text that invites the press.
    static constexpr const char* TEXT_KEY = "tap_to_continue";

    void SetTapToContinueText(GameObject* text);

    void ShowTapToContinue();
    bool IsTapActive() const { return _tapActive; }
    // Closes the card once it invites the press (a press, or Escape); false before that.
    bool Close();

protected:
    void Start() override;
    void Update() override;

private:
    Ref<GameObject> _tapToContinueText;
    bool _tapActive = false;
};

}  // namespace pellora
