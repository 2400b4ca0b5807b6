#pragma once

// Lays out the editor's buttons for the window's shape. Landscape: the code buttons in a column
// down the left edge, the path and Save buttons down the right, the key help along the top and the
// status line along the bottom, the level between them. Portrait, where side columns would leave
// the level a sliver: the help and a row of path and Save buttons along the top, the code buttons
// in a grid above the status line at the bottom, the level across the whole width between. Decided
// again whenever the window turns; the camera fit is told what the buttons take.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class EditorCameraFit;
class EditorController;
class RectTransform;

class EditorLayout : public Component {
public:
    Ref<RectTransform> codeButtons;               // the code buttons are its children
    std::vector<Ref<RectTransform>> sideButtons;  // path 1 to 4, then Save
    Ref<RectTransform> help;
    Ref<RectTransform> status;
    Ref<EditorCameraFit> fit;
    Ref<EditorController> controller;

    // Canvas units (720 across the short side).
    static constexpr float EDGE = 8.0f;

protected:
    void LateUpdate() override;

private:
    void Landscape(const std::vector<RectTransform*>& codes);
    void Portrait(const std::vector<RectTransform*>& codes);

    int _laidOut = -1;  // 0 landscape, 1 portrait, -1 not yet
    size_t _codesLaidOut = 0;
};

}  // namespace pellora
