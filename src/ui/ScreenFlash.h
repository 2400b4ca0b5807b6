#pragma once

// A white flash over the whole field that fades out on real time: the lightning striking. It sits
// on the interface's canvas under the buttons and takes no presses.

#include "platform/core/Component.h"

namespace pellora {

class Scene;

class ScreenFlash : public Component {
public:
    static constexpr float FLASH_ALPHA = 0.55f;
    static constexpr float FLASH_SECONDS = 0.25f;

    // Flashes the scene's flash, when it has one.
    static void FlashScene(Scene& scene);
    void Flash();
    float GetAlpha() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();

    float _left = 0.0f;
};

}  // namespace pellora
