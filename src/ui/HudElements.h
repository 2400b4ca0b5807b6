#pragma once

// The elements of the in-game interface that lie over the field, as the player sees them: the
// counters, title and corner buttons, the tower bar and ability button, the hints, the wave
// banner and preview, the tower panels. Scripts and tests read their screen rectangles to check
// that nothing of the field that matters hides under the interface.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"

namespace pellora {

class Animator;
class RectTransform;
class Scene;

class HudElements : public Component {
public:
    struct Element {
        Ref<RectTransform> rect;
        // Shown and hidden by an animator's bool "visible" rather than by switching it off.
        Ref<Animator> visibleAnimator;
    };

    void Add(Ref<RectTransform> rect, Ref<Animator> visibleAnimator = {});
    // Screen rectangles (pixels, y up) of the elements shown now, in the order they were added.
    std::vector<Rect> ShownScreenRects() const;

    static const HudElements* Find(Scene& scene);

private:
    std::vector<Element> _elements;
};

}  // namespace pellora
