/*
 * Once asked, lowers the sprite's alpha a little each frame and destroys the whole object at zero;
 * at the default speed that takes about 0.7 seconds.
 */
#include "enemies/SmoothDestroyingImage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace pellora {

void SmoothDestroyingImage::Update() {
    if (!_destroing) return;
    _opacity -= _speed * time().deltaTime();
    if (_opacity <= 0.0f) {
        scene().Destroy(&gameObject());
        return;
    }
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color = sprite->color.WithAlpha(_opacity);
}

}  // namespace pellora
