#pragma once

// Keeps a screen-space canvas 720 units across its shorter side, whichever way the screen is
// turned: the canvas matches the width on a portrait screen and the height on a landscape one.
// The HUD is laid out for a 720 x 720 square anchored to the edges, so it fits both.

#include "platform/core/Component.h"

namespace pellora {

class ShortSideCanvasScaler : public Component {
public:
    static constexpr float SHORT_SIDE_UNITS = 720.0f;

protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

}  // namespace pellora
