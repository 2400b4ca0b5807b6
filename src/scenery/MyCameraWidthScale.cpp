#include "scenery/MyCameraWidthScale.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace pellora {

void MyCameraWidthScale::SetCamera(Camera* camera) { _camera = camera; }

float MyCameraWidthScale::SizeFor(float value, int screenWidth, int screenHeight) {
    // The screen module never reports less than one pixel; a caller passing 0 gets the widest view.
    if (screenWidth <= 0 || screenHeight <= 0) return MIN_CAMERA_ORTHOGRAPHIC_SIZE;
    float size = value * (static_cast<float>(screenHeight) / static_cast<float>(screenWidth)) * 0.5f;
    if (size > MAX_CAMERA_ORTHOGRAPHIC_SIZE) size = MAX_CAMERA_ORTHOGRAPHIC_SIZE;
    if (size < MIN_CAMERA_ORTHOGRAPHIC_SIZE) size = MIN_CAMERA_ORTHOGRAPHIC_SIZE;
    return size;
}

void MyCameraWidthScale::Start() {
    Camera* camera = _camera.Get();
    if (!camera) return;
    camera->orthographicSize = SizeFor(_value, camera->pixelWidth(), camera->pixelHeight());
}

}  // namespace pellora
