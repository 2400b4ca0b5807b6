/*
 * Sets the canvas scaling afresh on each call, so a turned screen is picked up without any event.
 */
#include "platform/ui/ShortSideCanvasScaler.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace pellora {

void ShortSideCanvasScaler::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    const Screen& screen = scene().Module<Screen>();
    canvas->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {SHORT_SIDE_UNITS, SHORT_SIDE_UNITS};
    // A square screen takes 1; its sides are equal, so either match gives the same scale.
    canvas->matchWidthOrHeight = screen.width() < screen.height() ? 0.0f : 1.0f;
}

}  // namespace pellora
