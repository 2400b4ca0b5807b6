#pragma once

// A text label laid out in its element's rectangle. fontSize is the height of a line in canvas
// units. Labels do not take presses unless raycastTarget is set, so a price written on a button
// never stands between the finger and the button.

#include <string>

#include "platform/render/TextMesh.h"
#include "platform/ui/Graphic.h"

namespace pellora {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string text_) : Text() { text = std::move(text_); }

    std::string text;
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    float lineSpacing = 1.0f;
};

}  // namespace pellora
