#include "scenery/CameraShaker.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/draw/RenderSystem.h"
#include "scenery/SceneryRandom.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {

Ref<CameraShaker> CameraShaker::s_Instance;

void CameraShaker::Shake() {
    if (CameraShaker* shaker = Instance()) shaker->ShakeInstance();
}

void CameraShaker::ShakeInstance() {
    if (!PlayerSettings::ReducedMotion()) _shake = SHAKE_TIME;
}

void CameraShaker::Start() {
    s_Instance = this;
    _cameraDeltaPosition = {0.0f, 0.0f};
    _cameraDefaultPosition = transform().localPosition();
}

void CameraShaker::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance = Ref<CameraShaker>();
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
