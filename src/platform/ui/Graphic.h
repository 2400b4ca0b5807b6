#pragma once

// Something an interface element shows: the base of Image and Text. Pure data for the render
// system, plus what the EventSystem needs to hit-test it. An element is hit where its
// RectTransform's rectangle is, when raycastTarget is set; colour and alpha do not matter (a
// fully transparent image still takes presses, which is how invisible blockers work).
//
// color is the game's colour; the tint is a second factor owned by a Button's state (normal,
// pressed, disabled), so a button can dim an image whose colour the game also sets.

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    Color tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    // What to draw with: color times the tint, its alpha times that of the canvas groups above.
    Color drawColor() const;

private:
    Color _tint = Color::White();
};

}  // namespace pellora
