#pragma once

// A named sprite drawn at its object's position. Pure data: the render system reads it each frame.
// size is in world units before the object's scale (one cell is one unit).

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite_, Vec2 size_ = {1, 1}, int sortingOrder_ = 0)
        : sprite(std::move(sprite_)), size(size_), sortingOrder(sortingOrder_) {}

    std::string sprite;
    Color color = Color::White();
    Vec2 size{1, 1};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;  // higher draws later, on top
    // Part of the field that does not move (ground, road, plots): the render system may keep it
    // in a static layer drawn once and put down each frame. Moving one only costs that redraw.
    bool isStatic = false;
};

}  // namespace pellora
