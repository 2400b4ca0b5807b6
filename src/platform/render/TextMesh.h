#pragma once

// Text standing in the world (a tower's level label). characterSize is the height of a line in
// world units.

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 0.3f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = false;
    int sortingOrder = 10;
};

}  // namespace pellora
