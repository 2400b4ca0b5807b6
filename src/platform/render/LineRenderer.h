#pragma once

// A polyline (lasers, lightning bolts). Points are world positions when useWorldSpace is set,
// otherwise local to the object.

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

class LineRenderer : public Component {
public:
    std::vector<Vec3> points;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first (frames and outlines)
    int sortingOrder = 0;
    std::string texture;  // optional sprite stretched along the line

    int positionCount() const { return static_cast<int>(points.size()); }
    void SetPositionCount(int n) { points.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
    void SetPosition(int index, Vec3 p) {
        if (index >= 0 && index < positionCount()) points[static_cast<size_t>(index)] = p;
    }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }
    // The points in world space, whichever way they are stored.
    std::vector<Vec3> WorldPoints() const;
};

}  // namespace pellora
