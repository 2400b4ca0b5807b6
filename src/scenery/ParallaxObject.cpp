#include "scenery/ParallaxObject.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "vocabulary/PlayerSettings.h"

namespace pellora {

void ParallaxObject::Start() {
    if (Camera* camera = Camera::main(scene())) {
        _cameraPreviousPosition = camera->transform().position();
        _hasCamera = true;
    }
}

void ParallaxObject::LateUpdate() {
    Camera* camera = Camera::main(scene());
    if (!camera) return;
    const Vec3 position = camera->transform().position();
    // A camera that appears later is taken as the reference from then on, not as a jump.
    // With reduced motion the layer stays put on the field like everything else.
    if (_hasCamera && !PlayerSettings::ReducedMotion()) {
        const Vec3 delta = position - _cameraPreviousPosition;
        transform().SetPosition(transform().position() + delta * _parallaxFactor);
    }
    _cameraPreviousPosition = position;
    _hasCamera = true;
}

}  // namespace pellora
