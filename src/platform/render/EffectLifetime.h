#pragma once

// Short-lived effects (an enemy's hit flash, its death burst): fades the sprite out and removes
// its object after a fixed stretch of game time, so a paused game keeps them on screen.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellora {

class SpriteRenderer;

class EffectLifetime : public Component {
public:
    explicit EffectLifetime(float lifetime = 0.3f) : _lifetime(lifetime) {}

    float GetLifetime() const { return _lifetime; }

protected:
    void Awake() override;
    void Update() override;

private:
    float _lifetime;
    float _age = 0.0f;
    float _startAlpha = 1.0f;
    Ref<SpriteRenderer> _sprite;
};

}  // namespace pellora
