#pragma once

// Pans the game camera. With panning on, a one-finger drag over the field moves the camera so the
// field stays under the finger; a press that begins over the interface moves nothing until the
// next press. With panning off (a tower or ability is being dragged) the camera scrolls by itself
// while the pointer is near a screen edge, toward that edge only while the bounds leave room (the
// framing sets them so that part of the level is hidden that way), and toward the sides and the
// bottom only once the pointer has come up out of the bar where drags begin, and only after the
// pointer has rested in an edge zone for a moment (a finger passing near the edge on its way to a
// plot must not slide the field away under the drop). Once bounds are set
// the camera's centre stays inside them. Zoom is CameraFraming's; no inertia.

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

class MoveByDrag : public Component {
public:
    // Screen fractions of the edge-scroll zones and the scroll speed (world units per second).
    static constexpr float SIDE_ZONE = 0.17f;
    static constexpr float TOP_ZONE_START = 0.66f;
    static constexpr float BOTTOM_ZONE_END = 0.1f;
    // Drags start from the button bar at the bottom: scrolling down or sideways waits until the
    // pointer has been above this fraction of the height.
    static constexpr float LEAVE_START_AREA = 0.2f;
    static constexpr float EDGE_SCROLL_SPEED = 2.0f;
    // How long the pointer stays toward one edge (real seconds) before the field starts to scroll.
    static constexpr float EDGE_REST_SECONDS = 0.4f;

    // Factor on every movement, drag and edge scrolling alike.
    float speed = 1.0f;

    void SetActive(bool isActive);
    void SetBounds(Vec2 bottomLeft, Vec2 topRight);
    // Moves the camera by speed × moveVector in its own axes.
    void MoveByVector(Vec2 moveVector);

    bool IsActive() const { return _isActive; }
    bool HasBounds() const { return _hasBounds; }
    Vec2 GetBoundsBottomLeft() const { return _boundsBottomLeft; }
    Vec2 GetBoundsTopRight() const { return _boundsTopRight; }
    bool IsTouchCollidedWithUI() const { return _touchCollidedWithUI; }
    bool HasLeftStartDragArea() const { return _leaveStartDragArea; }

protected:
    void Start() override;
    void Update() override;

private:
    void FollowDrag();
    void ScrollAtEdges();
    void CheckBounds();

    bool _isActive = true;
    bool _touchCollidedWithUI = false;
    Vec2 _boundsBottomLeft{};
    Vec2 _boundsTopRight{};
    bool _hasBounds = false;
    bool _leaveStartDragArea = false;
    Vec2 _edgeDirection{};  // the zones the pointer was in last frame, as a direction
    float _edgeRest = 0.0f;
};

}  // namespace pellora
