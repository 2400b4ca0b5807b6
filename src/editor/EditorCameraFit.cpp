/*
 * Sizes and moves the camera so that the level, with its margin, fits the part of the window the
 * buttons leave free. LateUpdate compares the level, window and reserved strips with those of the
 * last fit and goes on only when one differs. It then turns the strips into pixels, picks the
 * scale and shifts the camera.
 */
#include "editor/EditorCameraFit.h"

#include <algorithm>
#include <iterator>

#include "editor/EditorController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/ShortSideCanvasScaler.h"

namespace pellora {

void EditorCameraFit::LateUpdate() {
    Camera* cam = camera.Get();
    EditorController* editor = controller.Get();
    if (!cam || !editor) return;
    const Vec2Int level = editor->GetOpenedLevelSize();
    const int w = cam->pixelWidth();
    const int h = cam->pixelHeight();
    const float reserved[4] = {leftReserved, rightReserved, topReserved, bottomReserved};
    const bool sameReserved =
        std::equal(std::begin(reserved), std::end(reserved), std::begin(_fittedReserved));
    // Nothing is recorded for a level without cells, so the fit takes place on the first frame
    // that has a real size.
    if (level.x < 1 || level.y < 1 ||
        (level == _fittedLevel && w == _fittedWidth && h == _fittedHeight && sameReserved))
        return;
    std::copy(std::begin(reserved), std::end(reserved), std::begin(_fittedReserved));
    _fittedLevel = level;
    _fittedWidth = w;
    _fittedHeight = h;

    const float pixelsPerCanvasUnit =
        static_cast<float>(std::min(w, h)) / ShortSideCanvasScaler::SHORT_SIDE_UNITS;
    const float left = leftReserved * pixelsPerCanvasUnit;
    const float right = rightReserved * pixelsPerCanvasUnit;
    const float top = topReserved * pixelsPerCanvasUnit;
    // On a screen too narrow for the columns the level goes under them rather than vanish.
    const float freeWidth = std::max(static_cast<float>(w) - left - right, static_cast<float>(w) * 0.25f);
    const float bottom = bottomReserved * pixelsPerCanvasUnit;
    const float freeHeight = std::max(static_cast<float>(h) - top - bottom, static_cast<float>(h) * 0.25f);
    // The tighter direction decides. A 10 by 8 level with margin 0.5 in a free area of 1040 by 640
    // pixels needs 11 / 1040 = 0.0106 across and 9 / 640 = 0.0141 up, so 0.0141 is taken.
    const float unitsPerPixel = std::max((static_cast<float>(level.x) + 2 * levelMargin) / freeWidth,
                                         (static_cast<float>(level.y) + 2 * levelMargin) / freeHeight);
    // Half the height of the view in world units, hence the 0.5.
    cam->orthographicSize = static_cast<float>(h) * unitsPerPixel * 0.5f;
    // The level is centred on the origin: put the origin in the middle of the free area.
    const float freeCentreX = left + freeWidth * 0.5f;
    const float freeCentreY = bottom + freeHeight * 0.5f;
    Vec3 position = cam->transform().position();
    // The camera moves against the wanted shift: a free area centred 100 pixels right of the
    // window's centre moves it left by 100 pixels' worth of units.
    position.x = -(freeCentreX - static_cast<float>(w) * 0.5f) * unitsPerPixel;
    position.y = -(freeCentreY - static_cast<float>(h) * 0.5f) * unitsPerPixel;
    cam->transform().SetPosition(position);
}

}  // namespace pellora
