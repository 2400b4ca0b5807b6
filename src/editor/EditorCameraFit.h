#pragma once

// Keeps the whole level in view between the editor's button columns, whatever the window's shape.
// Runs after the controller has opened the level, and again whenever the window or the level
// changes size or the reserved strips change (a turned window lays the buttons out anew). The
// reserved strips are in canvas units of the short-side canvas.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class Camera;
class EditorController;

class EditorCameraFit : public Component {
public:
    Ref<Camera> camera;
    Ref<EditorController> controller;
    // Canvas units the button columns, the help line and the status line take on the left, right,
    // top and bottom.
    float leftReserved = 0.0f;
    float rightReserved = 0.0f;
    float topReserved = 0.0f;
    float bottomReserved = 0.0f;
    // World units kept free around the level.
    float levelMargin = 0.5f;

protected:
    void LateUpdate() override;

private:
    Vec2Int _fittedLevel{};
    int _fittedWidth = 0;
    int _fittedHeight = 0;
    // What was reserved at the last fit: a turned layout reserves other strips.
    float _fittedReserved[4] = {};
};

}  // namespace pellora
