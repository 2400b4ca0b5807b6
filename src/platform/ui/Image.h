#pragma once

// A sprite stretched over its element's rectangle (or kept at its proportions, centred, with
// preserveAspect). An empty sprite name draws a plain rectangle in the colour.

#include <string>

#include "platform/ui/Graphic.h"

namespace pellora {

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::string sprite_) : sprite(std::move(sprite_)) {}

    std::string sprite;
    bool preserveAspect = false;
};

}  // namespace pellora
