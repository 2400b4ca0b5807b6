#pragma once

// One cloud: a random size and a random leftward drift when it starts; it goes once it has passed
// the left bound its generator gave it.

#include "platform/core/Component.h"

namespace pellora {

class Cloud : public Component {
public:
    static constexpr float MIN_SCALE = 1.0f;
    static constexpr float MAX_SCALE = 2.0f;
    static constexpr float MIN_SPEED = 0.2f;  // units per second, leftwards
    static constexpr float MAX_SPEED = 1.0f;

    float LeftBoundX = 0.0f;

    float GetSpeed() const { return _speed; }

protected:
    void Start() override;
    void Update() override;

private:
    float _speed = 0.0f;
};

}  // namespace pellora
