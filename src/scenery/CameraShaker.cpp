/*
 * Jolts a camera by random offsets while a countdown runs, then restores it. Start registers the
 * component in a per-scene module, through which the static calls find it, and OnDestroy withdraws
 * it. A request only sets the countdown; Update does the moving and, when the time has run out,
 * hands over to the reset.
 */
#include "scenery/CameraShaker.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/draw/RenderSystem.h"
#include "scenery/SceneryRandom.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {

namespace {

// The shaker of the scene that is loaded; gone with it.
struct SceneShaker {
    explicit SceneShaker(Scene&) {}
    Ref<CameraShaker> shaker;
};

}  // namespace

CameraShaker* CameraShaker::Of(Scene& scene) { return scene.SceneModule<SceneShaker>().shaker.Get(); }

void CameraShaker::Shake(Scene& scene) {
    if (CameraShaker* shaker = Of(scene)) shaker->ShakeInstance();
}

void CameraShaker::ShakeInstance() {
    // A request during a shake restarts the countdown rather than adding to it.
    if (!PlayerSettings::ReducedMotion()) _shake = SHAKE_TIME;
}

void CameraShaker::Start() {
    scene().SceneModule<SceneShaker>().shaker = this;
    _cameraDeltaPosition = {0.0f, 0.0f};
    _cameraDefaultPosition = transform().localPosition();
}

void CameraShaker::OnDestroy() {
    Ref<CameraShaker>& current = scene().SceneModule<SceneShaker>().shaker;
    // Another shaker may have registered since, and its entry must survive this one's end.
    if (current.Get() == this) current.Reset();
}

void CameraShaker::Update() {
    if (_shake <= 0.0f) return;
    // A view that nobody sees is not shaken: headless games, whose gestures aim through the
    // camera, then play exactly as they would without it.
    if (!scene().Module<RenderSystem>().backend()) {
        _shake = 0.0f;
        return;
    }
    const Vec2 offset = scene().Module<SceneryRandom>().random().InsideUnitCircle() * _shakeAmount;
    Vec3 p = transform().localPosition();
    if (_movableCamera) {
        // Offsets build up from frame to frame, so their sum is kept: x steps of 0.03 and -0.01
        // leave 0.02 for the reset to take off.
        _cameraDeltaPosition = _cameraDeltaPosition + offset;
        p.x += offset.x;
        p.y += offset.y;
    } else {
        p = Vec3(offset.x, offset.y, p.z);
    }
    transform().SetLocalPosition(p);
    _shake -= time().deltaTime() * _decreaseFactor;
    if (_shake <= 0.0f) SetCameraInitialPosition();
}

void CameraShaker::SetCameraInitialPosition() {
    if (!_movableCamera) {
        transform().SetLocalPosition(_cameraDefaultPosition);
        return;
    }
    Vec3 p = transform().localPosition();
    p.x -= _cameraDeltaPosition.x;
    p.y -= _cameraDeltaPosition.y;
    transform().SetLocalPosition(p);
    _cameraDeltaPosition = {0.0f, 0.0f};
}

}  // namespace pellora
