/*
 * Works out, once at start, how many pixels a pointer must move before a press counts as a drag.
 */
#include "ui/DragThresholdSetup.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace pellora {

int32_t DragThresholdSetup::ThresholdForDpi(float dpi) {
    // Rounds up: 400 dpi gives 12.5, so 13.
    return static_cast<int32_t>(std::ceil(dpi * 10.0f / 320.0f));
}

void DragThresholdSetup::Start() {
    const float dpi = scene().Module<Screen>().dpi();
    scene().Module<EventSystem>().SetPixelDragThreshold(ThresholdForDpi(dpi));
}

}  // namespace pellora
