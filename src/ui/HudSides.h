#pragma once

// On a short landscape screen (a phone held sideways) the bands of the HUD along the top and the
// bottom edges would take a third of the height from the field, which is what such a screen lacks.
// There the HUD moves into a column at each side: the counters, the next wave, the level's name and
// the start hint on the left; the top buttons, the tower buttons two by two, the crystals and the
// ability on the right. Elsewhere everything stays where it was built. Decided again on every
// change of the screen; the camera has it done just before it frames the level, so the field opens
// in the room the columns leave.

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace pellora {

class RectTransform;

class HudSides : public Component {
public:
    // A rectangle's place in its parent, as RectTransform keeps it.
    struct Placement {
        Vec2 anchorMin{};
        Vec2 anchorMax{};
        Vec2 pivot{};
        Vec2 anchoredPosition{};
        Vec2 sizeDelta{};
    };

    // Screens at least this much wider than tall, or at most this tall (pixels or inches), are
    // short landscape screens.
    static constexpr float WIDE_ASPECT = 1.95f;
    static constexpr int SHORT_PIXELS = 480;
    static constexpr float SHORT_INCHES = 3.2f;
    static bool WantsSides(int width, int height, float dpi);

    // The element goes to sides on a short landscape screen and back to where it is now otherwise.
    void Add(RectTransform* rect, Placement sides);
    // Lays the HUD out for the screen as it is now.
    void Layout();
    bool InSides() const { return _inSides; }

protected:
    void LateUpdate() override { Layout(); }

private:
    struct Entry {
        Ref<RectTransform> rect;
        Placement band;
        Placement sides;
    };
    std::vector<Entry> _entries;
    std::optional<bool> _laidOut;
    bool _inSides = false;
};

}  // namespace pellora
