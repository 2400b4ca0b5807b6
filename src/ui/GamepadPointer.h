#pragma once

// Playing with a gamepad: a pointer of its own, moved by the left stick and snapped by the
// d-pad to the next button or plot in that direction, with a frame around what it rests on.
// Its presses go into the scene as the mouse's would (Input::Inject), so every screen works the
// way it does under a mouse:
//   A       presses what the pointer is on; on a tower or the lightning button it picks it up,
//           and the next A drops it where the pointer is
//   B       back: drops what is carried back without building, else Escape (close, pause)
//   LB, RB  the previous / next tower button;   X the lightning button
//   Y       the speed;   Start pauses
//   right stick pans the field;   LT / RT zoom out / in
// Shown only while a gamepad is the last thing the player touched; a mouse, a finger or a key
// takes over again at once.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/InputEvent.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace pellora {

class RectTransform;

class GamepadPointer : public Component {
public:
    // The pointer's travel per second at full tilt, in shares of the screen's shorter side.
    static constexpr float STICK_SPEED = 0.9f;
    static constexpr float DEAD_ZONE = 0.25f;
    // Field units per second the right stick pans; wheel notches per second the triggers zoom.
    static constexpr float PAN_SPEED = 6.0f;
    static constexpr float ZOOM_REPEAT = 0.15f;

    // Places on the field the d-pad may snap to besides the buttons (the free plots), in world
    // coordinates.
    void SetWorldTargets(std::function<std::vector<Vec3>()> targets) { _worldTargets = std::move(targets); }
    // Where the pointer is, in screen pixels (y up).
    Vec2 Position() const { return _at; }
    bool Carrying() const { return _carrying; }
    bool Shown() const { return _shown; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Target {
        Vec2 at;
        Rect rect;  // the button's rectangle; a plot's cell on the screen
    };
    std::vector<Target> Targets();
    void SnapToward(Vec2 direction);
    void Focus(std::string_view elementName);
    void Click(Vec2 at);
    void MoveTo(Vec2 at);
    void Show(bool shown);
    void PlaceRing();
    bool OnDraggable(Vec2 at);

    std::function<std::vector<Vec3>()> _worldTargets;
    Vec2 _at{};
    bool _placed = false;
    bool _carrying = false;
    bool _pressHeld = false;
    bool _shown = false;
    float _zoomWait = 0.0f;
    std::optional<Rect> _focus;
    Ref<RectTransform> _ring;
    Ref<RectTransform> _dot;
};

}  // namespace pellora
