#pragma once

// Sets the UI event system's drag threshold from the screen's density when it starts: 10 pixels
// at 320 dpi, scaled with the density, so a drag feels the same length on every screen.

#include <cstdint>

#include "platform/core/Component.h"

namespace pellora {

class DragThresholdSetup : public Component {
public:
    static int32_t ThresholdForDpi(float dpi);

protected:
    void Start() override;
};

}  // namespace pellora
