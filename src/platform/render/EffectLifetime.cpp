#include "platform/render/EffectLifetime.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace pellora {

void EffectLifetime::Awake() {
    _sprite = GetComponent<SpriteRenderer>();
    if (_sprite) _startAlpha = _sprite->color.a;
    // A timer, not the Update count: a hit effect rides on its enemy, and when the enemy dies and
    // is switched off the effect stops updating; it must still be gone before the enemy's next life.
    Invoke("Remove", _lifetime, [this] { scene().Destroy(&gameObject()); });
}

void EffectLifetime::Update() {
    _age += time().deltaTime();
    if (_sprite && _lifetime > 0.0f) {
        float left = 1.0f - _age / _lifetime;
        _sprite->color.a = _startAlpha * (left > 0.0f ? left : 0.0f);
    }
}

}  // namespace pellora
