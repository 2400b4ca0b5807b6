#pragma once

// Fades a sprite out and then removes its object, once asked: the start arrows go this way when
// the first wave sets off.

#include "platform/core/Component.h"

namespace pellora {

class SmoothDestroyingImage : public Component {
public:
    static constexpr float DEFAULT_SPEED = 1.4f;  // opacity per second

    void StartDestroying() { _destroing = true; }
    bool IsDestroying() const { return _destroing; }
    float GetOpacity() const { return _opacity; }
    void SetSpeed(float speed) { _speed = speed; }

protected:
    void Update() override;

private:
    float _opacity = 1.0f;
    float _speed = DEFAULT_SPEED;
    bool _destroing = false;
};

}  // namespace pellora
