#pragma once

// Keeps its object upright on the screen however the main camera is turned: labels, figures and
// bars that must read the right way up while the field under them turns. Its offset from its parent
// (the local position it starts with) keeps pointing the same way on the screen too, so a label in
// a cell's lower right corner stays in the lower right corner the player sees.

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace pellora {

class Upright : public Component {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    Vec3 _offset{};
};

}  // namespace pellora
