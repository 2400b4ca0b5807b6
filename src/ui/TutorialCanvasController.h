#pragma once

// The overlay shown at the start of the first five levels. After two real seconds it invites a
// tap; the next press of the pointer closes it. Presses before that are ignored.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class GameObject;

class TutorialCanvasController : public Component {
public:
    static constexpr float TAP_DELAY = 2.0f;

    void SetTapToContinueText(GameObject* text);

    void ShowTapToContinue();
    bool IsTapActive() const { return _tapActive; }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<GameObject> _tapToContinueText;
    bool _tapActive = false;
};

}  // namespace pellora
