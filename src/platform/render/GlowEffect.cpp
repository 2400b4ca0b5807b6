/*
 * Picks a camera's glow by walking its object's components in order, passing over those that are
 * not active.
 */
#include "platform/render/GlowEffect.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace pellora {

GlowEffect* GlowEffect::ActiveOn(const Camera& camera) {
    for (GlowEffect* glow : camera.gameObject().GetComponents<GlowEffect>())
        if (glow->IsOn()) return glow;
    return nullptr;
}

}  // namespace pellora
