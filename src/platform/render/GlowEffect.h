#pragma once

// The glow post-effect of a camera: bright parts of the picture bleed a soft halo. Pure data: it
// sits on the camera's object and the render backend applies it while the component is enabled
// (Component::SetEnabled switches it). The interface turns it off behind a captured still frame,
// which already has the glow in it.

#include "platform/core/Component.h"

namespace pellora {

class Camera;
class Scene;

class GlowEffect : public Component {
public:
    // Brightness above which a pixel glows, and how strongly, both 0..1.
    float threshold = 0.7f;
    float intensity = 0.6f;
    // Halo radius in screen pixels at 1x scale.
    float radius = 6.0f;

    bool IsOn() const { return isActiveAndEnabled(); }
    void SetOn(bool on) { SetEnabled(on); }

    // The effect the backend applies when drawing through this camera: the first one on its object
    // that is switched on, or nullptr.
    static GlowEffect* ActiveOn(const Camera& camera);
};

}  // namespace pellora
