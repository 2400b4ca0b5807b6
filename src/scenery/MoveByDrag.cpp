#include "scenery/MoveByDrag.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace pellora {

namespace {

bool PointerOverUI(Scene& scene, Vec2 screenPoint) {
    // Without an event system there is no canvas, so nothing of the interface to hit.
    EventSystem* events = scene.FindModule<EventSystem>();
    return events && !events->RaycastAll(screenPoint).empty();
}

Camera* ViewCamera(const Component& self) {
    if (auto* own = self.GetComponent<Camera>()) return own;
    return Camera::main(self.scene());
}

}  // namespace

void MoveByDrag::SetActive(bool isActive) {
    _isActive = isActive;
    _leaveStartDragArea = false;
    _edgeDirection = {};
    _edgeRest = 0.0f;
}

void MoveByDrag::SetBounds(Vec2 bottomLeft, Vec2 topRight) {
    _boundsBottomLeft = bottomLeft;
    _boundsTopRight = topRight;
    _hasBounds = true;
}

void MoveByDrag::MoveByVector(Vec2 moveVector) {
    Transform& tr = transform();
    Vec3 delta = tr.right() * (speed * moveVector.x) + tr.up() * (speed * moveVector.y);
    tr.Translate(delta);
}

void MoveByDrag::Start() {
    if (Camera* camera = Camera::main(scene()))
        Log::Info("Camera = " + std::to_string(camera->pixelWidth()) + " " +
                  std::to_string(camera->pixelHeight()));
}

void MoveByDrag::Update() {
    if (_isActive)
        FollowDrag();
    else
        ScrollAtEdges();
}

void MoveByDrag::FollowDrag() {
    Input& input = scene().Module<Input>();
    if (input.GetMouseButtonDown(0)) _touchCollidedWithUI = PointerOverUI(scene(), input.mousePosition());
    // A press that began on a button or panel belongs to the interface until it ends.
    if (_touchCollidedWithUI) return;
    if (input.GetMouseButton(0)) {
        Camera* camera = ViewCamera(*this);
        if (camera) {
            // A finger if there is one; a mouse held on the desktop pans the same way.
            Vec2 position = input.mousePosition();
            // On the press itself the pointer may have jumped from wherever it was before: no movement yet.
            Vec2 movement = input.GetMouseButtonDown(0) ? Vec2{} : input.mousePositionDelta();
            if (input.touchCount() > 0) {
                Touch touch = input.GetTouch(0);
                position = touch.position;
                movement = touch.phase == TouchPhase::Began ? Vec2{} : touch.deltaPosition;
            }
            Vec3 a = camera->ScreenToWorldPoint(Vec3{position.x, position.y, 0.0f});
            Vec3 b = camera->ScreenToWorldPoint(Vec3{position.x - movement.x, position.y - movement.y, 0.0f});
            // Moving the camera against the finger keeps the field under it. The camera has not
            // moved yet this frame, so both points come from the same view; they are world
            // points already, so a turned camera moves by them as they are.
            transform().Translate(Vec3{-(a.x - b.x) * speed, -(a.y - b.y) * speed, 0.0f});
        }
    }
    CheckBounds();
}

void MoveByDrag::ScrollAtEdges() {
    Input& input = scene().Module<Input>();
    Camera* camera = ViewCamera(*this);
    float width =
        camera ? static_cast<float>(camera->pixelWidth()) : static_cast<float>(Screen::DEFAULT_WIDTH);
    float height =
        camera ? static_cast<float>(camera->pixelHeight()) : static_cast<float>(Screen::DEFAULT_HEIGHT);
    Vec2 pointer = input.mousePosition();
    float fx = pointer.x / width;
    float fy = pointer.y / height;
    Vec2 direction{};
    if (fy > LEAVE_START_AREA) _leaveStartDragArea = true;
    // Drags start on the bar at the bottom, whose first buttons lie in the left zone: the side and
    // bottom zones wait until the pointer has come up out of it.
    if (_leaveStartDragArea) {
        if (fx < SIDE_ZONE)
            direction.x = -1.0f;
        else if (fx > 1.0f - SIDE_ZONE)
            direction.x = 1.0f;
    }
    if (fy < BOTTOM_ZONE_END && _leaveStartDragArea)
        direction.y = -1.0f;
    else if (fy > TOP_ZONE_START)
        direction.y = 1.0f;
    // The rest starts again whenever the pointer leaves the zone or turns toward another edge.
    _edgeRest = direction == _edgeDirection ? _edgeRest + time().unscaledDeltaTime() : 0.0f;
    _edgeDirection = direction;
    if (direction != Vec2{} && _edgeRest >= EDGE_REST_SECONDS)
        MoveByVector(direction * (EDGE_SCROLL_SPEED * time().deltaTime()));
    CheckBounds();
}

void MoveByDrag::CheckBounds() {
    if (!_hasBounds) return;
    Transform& tr = transform();
    Vec3 p = tr.position();
    p.x = std::min(std::max(p.x, _boundsBottomLeft.x), _boundsTopRight.x);
    p.y = std::min(std::max(p.y, _boundsBottomLeft.y), _boundsTopRight.y);
    tr.SetPosition(p);
}

}  // namespace pellora
